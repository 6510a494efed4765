#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/masks.h"
#include "engine/canvas/raycaster.h"
#include "engine/data/enums.h"
#include "engine/drawing/camera.h"
#include "tutorial/views/base_views.h"

namespace orbika::tutorial {

// Where a target of an unmask step lives.
enum class IsolatedTargetSpace { None, Scene, UI, UIWorldSpace };
ORBIKA_ENUM(IsolatedTargetSpace, None, Scene, UI, UIWorldSpace)

struct IsolatedItemSetup {
    IsolatedTargetSpace ItemSpace = IsolatedTargetSpace::None;
    bool Interactable = false;
};

// The render layer that the mask camera films.
inline constexpr const char* kUnmaskLayerName = "TutorialUnmask";

// Lifts an item out from under the mask for one step, and removes itself when released.
class TutorialItemIsolator : public View {
public:
    void Isolate(const IsolatedItemSetup& setup);
    void Release();
    bool IsIsolated() const { return _isIsolated; }

protected:
    virtual void ProcessIsolate() {}
    virtual void ProcessRelease() {}

    IsolatedItemSetup _itemSetup;

private:
    bool _isIsolated = false;
};

// Gives an interface element a canvas that sorts above the mask (2100), and takes back what it added.
class TutorialUIItemIsolator : public TutorialItemIsolator {
public:
    static constexpr int kIsolatedSortingOrder = 2100;

private:
    void ProcessIsolate() override;
    void ProcessRelease() override;

    bool _hasCanvasByDefault = false;
    bool _sortingOrderOverridenByDefault = false;
    int _defaultSortingOrder = 0;
    bool _hasGraphicRaycasterByDefault = false;
    std::optional<bool> _pixelPerfectByDefault;
    Ref<GraphicRaycaster> _raycaster;
    Ref<Canvas> _canvas;
};

// The mask camera: films only the unmask layer, with the main camera's lens.
class CameraFollower : public BaseTutorialUtilityView {
public:
    void SetTargetCamera(Ref<Camera> camera) {
        if (camera) _targetCamera = camera;
    }
    void SetCameraData(bool isOrthographic, bool isDynamic);
    void Activate() override;

    Ref<Camera> CurrentCamera() const { return _currentCamera; }

private:
    void Start() override;
    void LateUpdate() override;
    void CopyTarget();

    Ref<Camera> _targetCamera;
    Ref<Camera> _currentCamera;
    bool _isOrthographic = true;
    bool _isDynamic = true;
};

// Cuts the shape of the graphic on its object out of the masks around it, so that what they show stays hidden there.
// It can lie over another rectangle and follow it.
class UnmaskView : public UiComponent, public IStencilWriter {
public:
    StencilUse UseStencil(int depth) const override;

    const Ref<RectTransform>& FitTarget() const { return _fitTarget; }
    // Fits at once.
    void SetFitTarget(Ref<RectTransform> target);
    // Takes the target's pivot, place, turn, scale and size.
    void FitOnTarget();
    // Fits again every frame, after the updates.
    bool m_FitOnLateUpdate = false;

    // Whether the graphic itself shows.
    bool ShowUnmaskGraphic() const { return _showUnmaskGraphic; }
    void SetShowUnmaskGraphic(bool isShown);
    // Whether only its own children are kept out of the mask: the hole is closed again after them.
    bool OnlyForChildren() const { return _onlyForChildren; }
    void SetOnlyForChildren(bool isOnlyForChildren);

private:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    Ref<RectTransform> _fitTarget;
    bool _showUnmaskGraphic = false;
    bool _onlyForChildren = false;
};

// On a graphic that stops pointers: lets them through where its unmask view lies, to what is below.
class UnmaskRaycastFilterView : public UiComponent, public IRaycastFilter {
public:
    bool IsRaycastLocationValid(Vec2 screenPoint) const override;

    Ref<UnmaskView> TargetUnmaskView;
};

}  // namespace orbika::tutorial
