#pragma once

#include <string>
#include <vector>

#include "crew/agents/interaction_location.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/input/pointer_event.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace orbika {
class Camera;
class Renderer;
class Texture;
}  // namespace orbika

namespace orbika::crew {

// The bone that a body type's props hang on.
std::string_view GetBoneName(BodyType bodyType);

// A holder for props on one bone.
struct ItemContainerData {
    BodyType Id = BodyType::RightArm;
    Template ContainerPrefab;
    Ref<SceneObject> ContainerTransform;
    std::string_view BoneName() const { return GetBoneName(Id); }
};

// Props in an agent's hands or on its head, and those built into its body model that a spot shows.
class AnimationItemsUser : public Component {
public:
    explicit AnimationItemsUser(std::vector<ItemContainerData> containers) : _containers(std::move(containers)) {}

    void Initialize(SceneObject& skin);
    void SetItem(BodyType bodyType, SceneObject& item);
    void SetItemState(std::string_view itemName, bool isActive);

private:
    std::vector<ItemContainerData> _containers;
    std::vector<Ref<SceneObject>> _bakedIntoBonesItems;
};

// Taps on a tombstone or a bed. One accepted tap blocks the others for a second, but the second tap of a pair on the
// same object always passes.
class ClickableObject : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr float kSelectionDelay = 1.0f;

    bool DisabledOnCriticalEvent = false;
    float MinDragDelta = 20;
    float MaxClickTime = 0.5f;
    float IntervalBetweenClicks = 0.3f;

    Event<> OnClick;
    Event<> OnDoubleClick;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    // For tests: the lock that all of them share.
    static double& NextTimeClick();

private:
    Routine WaitForSecondClick();

    Vec2 _pos{0};
    float _time = 0;
    bool _isWaitingSecondClick = false;
    RoutineHandle _wait;
};

// Keeps facing the way the camera looks.
class ToCameraAligner : public Component {
private:
    void Start() override;
    void LateUpdate() override;
    void Init();

    Ref<Camera> _camera;
    Quat _cameraRotation{1, 0, 0, 0};
    bool _isInitialized = false;
};

// Bobs up and down for ever.
class FloatingAnimation : public Component {
public:
    float Offset = 1;
    float Duration = 1;

private:
    void Start() override;
};

// Lights a dance floor up for the evening, and dims it again.
class DancefloorMaterialChanger : public Component {
public:
    static constexpr const char* kMainTexture = "_MainTex";

    DancefloorMaterialChanger(std::shared_ptr<Texture> dark, std::shared_ptr<Texture> light,
                              Ref<Renderer> renderer = {})
        : _darkTexture(std::move(dark)), _lightTexture(std::move(light)), _renderer(renderer) {}

    void SetLightMaterial();
    void SetDarkMaterial();

private:
    void OnCreate() override;
    void Show(const std::shared_ptr<Texture>& texture);

    std::shared_ptr<Texture> _darkTexture;
    std::shared_ptr<Texture> _lightTexture;
    Ref<Renderer> _renderer;
};

}  // namespace orbika::crew
