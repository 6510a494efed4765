/*
 * Lifts chosen items out of a tutorial's mask, by sorting, by a second camera or by a hole in the
 * stencil. An isolator records an element's canvas state, changes it, and puts it back on release.
 * The camera part rides on the target camera and copies its lens, once per activation or every
 * frame. The unmask view clears stencil bits over its rectangle, and the raycast filter reads that
 * same rectangle, so pointers pass where the hole lies.
 */
#include "tutorial/views/unmask_views.h"

#include "engine/scene/layers.h"

namespace orbika::tutorial {

// A repeated call is ignored and keeps the first setup; otherwise the subclass would save its own
// changes as the defaults.
void TutorialItemIsolator::Isolate(const IsolatedItemSetup& setup) {
    if (_isIsolated) return;
    _itemSetup = setup;
    _isIsolated = true;
    ProcessIsolate();
}

// Destroys the component after restoring, so it serves for one isolation.
void TutorialItemIsolator::Release() {
    if (!_isIsolated) return;
    _isIsolated = false;
    ProcessRelease();
    Destroy();
}

void TutorialUIItemIsolator::ProcessIsolate() {
    SceneObject& object = GetObject();
    const bool wasActive = object.IsActiveSelf();
    object.SetActive(false);

    // The defaults are read before anything is added, or an added canvas would pass for the
    // element's own.
    _canvas = object.GetComponent<Canvas>();
    _hasCanvasByDefault = bool(_canvas);
    _sortingOrderOverridenByDefault = _canvas && _canvas->OverrideSorting();
    _defaultSortingOrder = _canvas ? _canvas->SortingOrder() : 0;
    _hasGraphicRaycasterByDefault = bool(object.GetComponent<GraphicRaycaster>());

    if (!_canvas) _canvas = object.AddComponent<Canvas>();
    if (!_hasGraphicRaycasterByDefault && _itemSetup.Interactable) _raycaster = object.AddComponent<GraphicRaycaster>();

    object.SetActive(wasActive);
    _pixelPerfectByDefault = _canvas->OwnPixelPerfect();
    _canvas->SetPixelPerfect(false);
    _canvas->SetOverrideSorting(true);
    _canvas->SetSortingOrder(kIsolatedSortingOrder);
}

void TutorialUIItemIsolator::ProcessRelease() {
    // Only a raycaster added by `ProcessIsolate` is held here, so one that the element already had
    // stays.
    if (_raycaster) _raycaster->DestroyImmediate();
    _raycaster = nullptr;
    if (!_canvas) return;
    if (!_hasCanvasByDefault) {
        _canvas->DestroyImmediate();
    } else {
        _canvas->SetPixelPerfect(_pixelPerfectByDefault);
        _canvas->SetOverrideSorting(_sortingOrderOverridenByDefault);
        _canvas->SetSortingOrder(_defaultSortingOrder);
    }
    _canvas = nullptr;
}

void CameraFollower::Start() {
    BaseTutorialUtilityView::Start();
    if (!_currentCamera) _currentCamera = GetObject().GetComponent<Camera>();
    if (!_targetCamera) _targetCamera = Camera::Main();
    if (!_currentCamera || !_targetCamera) {
        // Without both cameras no unmask step can run, and a lone camera would only film in vain.
        _utilities->RemoveComponent<CameraFollower>();
        return Deactivate();
    }

    // It rides with the camera that it copies.
    SceneObject& object = GetObject();
    if (object.Parent() != &_targetCamera->GetObject()) {
        object.SetParent(&_targetCamera->GetObject(), false);
        object.SetLocalPosition({});
        object.SetLocalEulerAngles({});
    }
    _currentCamera->CullingMask = Layers::Bit(Layers::Index(kUnmaskLayerName));
    Deactivate();
}

void CameraFollower::SetCameraData(bool isOrthographic, bool isDynamic) {
    _isOrthographic = isOrthographic;
    _isDynamic = isDynamic;
    if (_currentCamera) _currentCamera->Orthographic = isOrthographic;
}

// A static camera copies the lens once here; a dynamic one leaves it to `LateUpdate`.
void CameraFollower::Activate() {
    BaseTutorialUtilityView::Activate();
    if (!_isDynamic) CopyTarget();
}

void CameraFollower::LateUpdate() {
    if (_isDynamic) CopyTarget();
}

void CameraFollower::CopyTarget() {
    if (!_currentCamera || !_targetCamera) return;
    if (_isOrthographic) {
        _currentCamera->OrthographicSize = _targetCamera->OrthographicSize;
    } else {
        _currentCamera->FieldOfView = _targetCamera->FieldOfView;
    }
}

// At depth 2, `around` is (1 << 2) - 1 = 3, the bits 0 and 1; at depth 0 it is 0 and no bit
// changes.
StencilUse UnmaskView::UseStencil(int depth) const {
    // Clears the bits of every mask around it, so that their content fails the test there.
    const auto around = static_cast<uint8_t>((1 << depth) - 1);
    StencilUse use{.Before = {around, CompareFunction::Always, StencilOperation::Zero, 0, around},
                   .ShowsGraphic = _showUnmaskGraphic};
    if (_onlyForChildren) use.After = StencilState{around, CompareFunction::NotEqual, StencilOperation::Replace};
    return use;
}

void UnmaskView::SetFitTarget(Ref<RectTransform> target) {
    _fitTarget = std::move(target);
    FitOnTarget();
}

void UnmaskView::FitOnTarget() {
    if (!_fitTarget) return;
    RectTransform& own = GetRectTransform();
    SceneObject& object = GetObject();
    const SceneObject& target = _fitTarget->GetObject();
    // With both anchors in one point, the size delta equals the size, so the target's size can be
    // copied directly.
    own.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Set before the position, which places the pivot.
    own.SetPivot(_fitTarget->Pivot());
    object.SetPosition(target.Position());
    object.SetRotation(target.Rotation());
    // World scale is divided by the parent's to get the local one: 2 under a parent of 4 gives
    // 0.5. A parent scale of 0 gives 0 instead of a division by zero.
    const Vec3 parentScale = object.Parent() ? object.Parent()->WorldScale() : Vec3{1};
    const Vec3 scale = target.WorldScale();
    const auto ratio = [](float part, float whole) { return whole != 0 ? part / whole : 0; };
    object.SetLocalScale({ratio(scale.x, parentScale.x), ratio(scale.y, parentScale.y), ratio(scale.z, parentScale.z)});
    own.SetSizeDelta(_fitTarget->Size());
}

void UnmaskView::SetShowUnmaskGraphic(bool isShown) {
    _showUnmaskGraphic = isShown;
    MarkCanvasDirty();
}

void UnmaskView::SetOnlyForChildren(bool isOnlyForChildren) {
    _onlyForChildren = isOnlyForChildren;
    MarkCanvasDirty();
}

void UnmaskView::OnEnable() {
    UiComponent::OnEnable();
    FitOnTarget();
}

void UnmaskView::OnDisable() {
    UiComponent::OnDisable();
    MarkCanvasDirty();
}

void UnmaskView::LateUpdate() {
    if (m_FitOnLateUpdate) FitOnTarget();
}

bool UnmaskRaycastFilterView::IsRaycastLocationValid(Vec2 screenPoint) const {
    // True means that the graphic stops the pointer, so without an active unmask view it blocks
    // everywhere.
    if (!IsActiveAndEnabled() || !TargetUnmaskView || !TargetUnmaskView->IsActiveAndEnabled()) return true;
    return !TargetUnmaskView->GetRectTransform().ContainsScreenPoint(screenPoint);
}

}  // namespace orbika::tutorial
