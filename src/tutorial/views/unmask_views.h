#pragma once

#include "engine/canvas/canvas.h"
#include "engine/canvas/raycaster.h"
#include "engine/drawing/camera.h"
#include "tutorial/views/base_views.h"

namespace orbika::tutorial {

// Where a target of an unmask step lives.
enum class IsolatedTargetSpace { None, Scene, UI, UIWorldSpace };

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

}  // namespace orbika::tutorial
