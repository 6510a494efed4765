// Darkening the screen except for chosen targets, which stay visible and may be pressed through the mask.
#include <algorithm>

#include "engine/canvas/masks.h"
#include "engine/drawing/renderer.h"
#include "engine/records/archive.h"
#include "engine/scene/layers.h"
#include "engine/steps/step_registry.h"
#include "tutorial/actions/action_table.h"
#include "tutorial/actions/base_action.h"
#include "tutorial/api/markers.h"
#include "tutorial/api/tutorial_signals.h"
#include "tutorial/views/overlay_views.h"
#include "tutorial/views/unmask_views.h"

namespace orbika::tutorial {

// Lights chosen targets through a dark mask that a second camera films into a texture. Entering
// the step finds the marked objects, points that camera at the view's texture and isolates each
// target: by layer in the scene or on a world canvas, by an added component for interface
// elements. The view appears on the first update, after the soft mask has been redrawn, and later
// updates follow the screen size and targets outside the interface. Leaving works from the lists
// filled on entry to put layers, isolators, hole and shading back. A signal that a window is about
// to open clears camera and texture earlier.
struct UnmaskTarget {
    std::string MarkerName;
    IsolatedTargetSpace IsolatedSpace = IsolatedTargetSpace::None;
    bool IsUnmaskAllTargets = false;

    // Compares all three fields, so the same marker with another space or another flag counts as a
    // different target when OnEnter looks for duplicates.
    bool operator==(const UnmaskTarget&) const = default;
    void Fields(Archive& archive) {
        archive("MarkerName", MarkerName);
        archive("IsolatedSpace", IsolatedSpace);
        archive("IsUnmaskAllTargets", IsUnmaskAllTargets);
    }
};

struct CameraData {
    bool IsDynamic = true;
    bool UseOrthographicCamera = true;

    void Fields(Archive& archive) {
        archive("IsDynamic", IsDynamic);
        archive("UseOrthographicCamera", UseOrthographicCamera);
    }
};

// An object moved to the mask's layer, and the layer it goes back to.
struct IsolatedData {
    std::vector<Ref<SceneObject>> Targets;
    int Layer = 0;
};

// Does not finish by itself: a tap or window wait of the same state ends it.
class Unmask : public BaseTutorialAction {
    void Fields(Archive& archive) override {
        archive("Target", _target);
        archive("IsInteractable", _isInteractable);
        archive("Softness", _softness);
        archive("TargetsToIsolate", _additionalTargets);
        archive("BackgroundColor", _backgroundColor);
        archive("CameraData", _cameraData);
    }

    // Each entry starts from cleared lists and flags. An early Finish leaves _isSetUp false, so
    // OnUpdate and OnExit then do nothing; that holds because no layer or isolator has been
    // touched by that point.
    void OnEnter() override {
        // Works on a copy, so that entering the step again does not add the main target to the
        // configured list a second time.
        _targetsToIsolate = _additionalTargets;
        if (std::ranges::find(_targetsToIsolate, _target) == _targetsToIsolate.end()) {
            _targetsToIsolate.push_back(_target);
        }
        _isolatedTargets.clear();
        _isolatedMainTargets.clear();
        _isolatedAdditionalTargets.clear();
        _softMask = nullptr;
        _isFirstUpdatePass = true;
        _isSetUp = false;
        _tutorialScreenShadingView = nullptr;

        const std::vector<Ref<SceneObject>> targets = FindMainTargets();
        // The view is set up only when there is a target to light, so a missing marker ends the
        // step before any darkening.
        if (targets.empty() || !TrySetupComponent(_unmaskView)) return Finish();
        if (!_utilities->TryGetComponent(_unmaskCamera)) {
            _log->LogError("Camera component is null");
            return Finish();
        }

        _unmaskView->SetInteractable(_isInteractable);
        if (_unmaskView->BackgroundMaskImage) _unmaskView->BackgroundMaskImage->SetColor(_backgroundColor);
        // Both arguments are bools, and their order is the reverse of the fields in CameraData; a
        // swap would still compile.
        _unmaskCamera->SetCameraData(_cameraData.UseOrthographicCamera, _cameraData.IsDynamic);
        _unmaskCamera->Activate();
        // The texture is fitted before the camera receives it, so that camera and view share the
        // same one.
        _unmaskView->FitMaskTexture();
        if (const Ref<Camera> camera = _unmaskCamera->CurrentCamera()) camera->TargetTexture = _unmaskView->MaskTexture;

        // The view may still be inactive here, since Show comes only with the first update; the
        // search has to include inactive children.
        _softMask = _unmaskView->GetObject().GetComponentInChildren<SoftMask>(Search::IncludeInactive);
        if (_softMask) _softMask->SetSoftness(_softness);

        // Runs before IsolateTargets, which also meets the main target in its list. An interface
        // target then already has its isolator, with the configured interactability, and Isolate
        // skips it instead of adding one that takes no presses.
        IsolateMainTargets(targets);
        IsolateTargets();
        // FitHole reads this list and returns at once while it is empty, so it must be filled
        // first.
        _mainTargets = targets;
        FitHole();
        _isSetUp = true;
        // The flag is not reset on exit, so a step entered several times still has one listener.
        if (!_listening) {
            _preWindowOpen->AddListener(this, &Unmask::ClearMask);
            _listening = true;
        }
    }

    void OnUpdate() override {
        if (!_isSetUp) return;
        FollowScreenSize();
        // An interface target was given to the hole as its fit target on entry. Other targets, or
        // the camera that sees them, may move, so their rectangle is measured again on each
        // update.
        if (_target.IsolatedSpace != IsolatedTargetSpace::UI) FitHole();
        if (!_softMask) return;
        _softMask->Redraw();
        // Show waits for the first redraw, so the view does not appear with a mask that has not
        // been drawn. Without a soft mask this point is not reached, and the view is not shown
        // here.
        if (!_isFirstUpdatePass) return;
        _isFirstUpdatePass = false;
        _unmaskView->Show();
        // The mask stands in for a shading that is up, and hands back to it; a shading that is down stays down.
        Ref<TutorialScreenShadingView> shading;
        if (_components->TryGetComponent(shading) && shading->GetObject().IsActiveSelf()) {
            _tutorialScreenShadingView = shading;
            _tutorialScreenShadingView->Hide();
        }
    }

    void OnExit() override {
        // Covers both an entry that finished early and a second exit: only a completed setup is
        // undone, and only once.
        if (!_isSetUp) return;
        _isSetUp = false;
        ClearMask();
        for (const IsolatedData& data : _isolatedTargets) {
            for (const Ref<SceneObject>& object : data.Targets) {
                // A target may have been destroyed while the step ran, hence the check.
                if (object) object->SetLayer(data.Layer);
            }
        }
        for (auto* list : {&_isolatedMainTargets, &_isolatedAdditionalTargets}) {
            for (const Ref<TutorialItemIsolator>& isolator : *list) {
                if (isolator) isolator->Release();
            }
            list->clear();
        }
        // Set only if OnUpdate hid a shading that was up. It comes back in the mask's background
        // colour, so the darkening carries on in the same tone.
        if (_tutorialScreenShadingView) {
            _tutorialScreenShadingView->SetColor(_backgroundColor);
            _tutorialScreenShadingView->Show();
            _tutorialScreenShadingView = nullptr;
        }
        if (_unmaskView && _unmaskView->Hole) {
            _unmaskView->Hole->SetFitTarget(nullptr);
            _unmaskView->Hole->GetRectTransform().SetSizeDelta({});
        }
        if (_unmaskView) _unmaskView->Hide();
        _mainTargets.clear();
    }

    // A window that has changed size gets a mask of its new shape, or the lit shapes would be stretched over it.
    void FollowScreenSize() {
        const RenderTexturePtr before = _unmaskView->MaskTexture;
        _unmaskView->FitMaskTexture();
        if (_unmaskView->MaskTexture == before) return;
        const Ref<Camera> camera = _unmaskCamera ? _unmaskCamera->CurrentCamera() : nullptr;
        // Only a camera still filming into the old texture gets the new one. A camera that
        // ClearMask has detached is not attached again by a change of size.
        if (camera && camera->TargetTexture == before) camera->TargetTexture = _unmaskView->MaskTexture;
    }

    // Taps pass through the mask over the main target only: an interface element's own rectangle, or the screen
    // rectangle round an element in the world or a station object's models.
    void FitHole() {
        if (!_unmaskView || !_unmaskView->Hole || _mainTargets.empty() || !_mainTargets.front()) return;
        UnmaskView& hole = *_unmaskView->Hole;
        SceneObject& target = *_mainTargets.front();
        if (_target.IsolatedSpace == IsolatedTargetSpace::UI) {
            RectTransform* rect = RectTransform::Find(target);
            if (rect && hole.FitTarget() != rect) hole.SetFitTarget(rect);
            return;
        }
        const std::optional<Rect> area = ScreenArea(target);
        // With nothing to measure, the hole keeps its last place and size.
        if (!area) return;
        SceneObject& object = hole.GetObject();
        const Vec3 parentScale = object.Parent() ? object.Parent()->WorldScale() : Vec3{1};
        object.SetLocalScale(1);
        object.SetPosition({area->Center(), 0});
        // The parent's scale multiplies the size again when drawn, so it is divided out: an area
        // of 200 by 100 under a parent scaled by 2 gets a size of 100 by 50. The local scale is
        // set to 1 above so that it adds no factor of its own.
        hole.GetRectTransform().SetSizeDelta(area->Size() / Vec2(parentScale));
    }

    // Round the object's models and interface elements, and those below it.
    static std::optional<Rect> ScreenArea(const SceneObject& target) {
        std::optional<Rect> area;
        // Grows the area to hold one more rectangle: (0, 0)-(10, 10) joined with (5, -5)-(20, 8)
        // gives (0, -5)-(20, 10). The first rectangle is taken as it is.
        const auto add = [&area](const Rect& more) {
            area = area ? Rect{glm::min(area->Min, more.Min), glm::max(area->Max, more.Max)} : more;
        };
        if (const Ref<Camera> camera = Camera::Main()) {
            for (const Ref<Renderer>& renderer : target.GetComponentsInChildren<Renderer>()) {
                const Bounds bounds = renderer->WorldBounds();
                // Starts inside out, so that the first corner replaces both limits.
                Rect projected{Vec2{INFINITY}, Vec2{-INFINITY}};
                for (int corner = 0; corner < 8; ++corner) {
                    // Bits 0, 1 and 2 of the index choose the maximum or minimum on x, y and z:
                    // corner 5, binary 101, is Max.x, Min.y, Max.z.
                    const Vec3 point{corner & 1 ? bounds.Max.x : bounds.Min.x, corner & 2 ? bounds.Max.y : bounds.Min.y,
                                     corner & 4 ? bounds.Max.z : bounds.Min.z};
                    const Vec2 screen(camera->WorldToScreenPoint(point));
                    projected = {glm::min(projected.Min, screen), glm::max(projected.Max, screen)};
                }
                add(projected);
            }
        }
        for (const Ref<RectTransform>& rect : target.GetComponentsInChildren<RectTransform>()) add(rect->ScreenRect());
        return area;
    }

    // Gives every object with the marker name or at most one, depending on the flag; an unknown
    // marker gives an empty list, which the callers handle.
    std::vector<Ref<SceneObject>> ObjectsOf(const UnmaskTarget& target) {
        std::vector<Ref<SceneObject>> objects;
        if (target.IsUnmaskAllTargets) {
            for (const Ref<PointerMarkerView>& marker : _markers->GetMarkers(target.MarkerName)) {
                if (marker) objects.emplace_back(&marker->GetObject());
            }
        } else if (const Ref<PointerMarkerView> marker = _markers->GetMarker(target.MarkerName)) {
            objects.emplace_back(&marker->GetObject());
        }
        return objects;
    }

    std::vector<Ref<SceneObject>> FindMainTargets() {
        // An empty name passes this test too, as all_of is true for no characters. The unsigned
        // char parameter keeps isspace away from negative values, for which it is undefined.
        if (std::ranges::all_of(_target.MarkerName, [](unsigned char c) { return std::isspace(c); })) {
            _log->LogWarning("Can't find a target by empty Tag");
            return {};
        }
        return ObjectsOf(_target);
    }

    // Only interface targets are handled here. Scene and world canvas targets change layer in
    // IsolateTargets, whose list includes the main target.
    void IsolateMainTargets(const std::vector<Ref<SceneObject>>& targets) {
        switch (_target.IsolatedSpace) {
            case IsolatedTargetSpace::UI:
                for (const Ref<SceneObject>& object : targets) {
                    auto& isolator = object->AddComponent<TutorialUIItemIsolator>();
                    isolator.Isolate({.ItemSpace = IsolatedTargetSpace::UI, .Interactable = _isInteractable});
                    _isolatedMainTargets.emplace_back(&isolator);
                }
                break;
            case IsolatedTargetSpace::None:
                _log->LogError("orbika::tutorial::IsolatedTargetSpace can't be None");
                break;
            case IsolatedTargetSpace::Scene:
            case IsolatedTargetSpace::UIWorldSpace: break;
        }
    }

    void IsolateTargets() {
        for (const UnmaskTarget& target : _targetsToIsolate) {
            const std::vector<Ref<SceneObject>> objects = ObjectsOf(target);
            if (objects.empty()) _log->LogWarning("Can't find target with " + target.MarkerName + " name");
            for (const Ref<SceneObject>& object : objects) Isolate(target, *object);
        }
        // Layers change only after all targets are recorded. If two entries cover the same object
        // on layer 0, both record 0; changing at once would make the second record the mask's
        // layer, and OnExit would leave the object there.
        const int layer = Layers::Index(kUnmaskLayerName);
        for (const IsolatedData& data : _isolatedTargets) {
            for (const Ref<SceneObject>& object : data.Targets) object->SetLayer(layer);
        }
    }

    void Isolate(const UnmaskTarget& target, SceneObject& object) {
        switch (target.IsolatedSpace) {
            case IsolatedTargetSpace::Scene: RecordWithDescendants(object, object.Layer()); break;
            case IsolatedTargetSpace::UI: {
                if (object.GetComponent<TutorialUIItemIsolator>()) break;
                auto& isolator = object.AddComponent<TutorialUIItemIsolator>();
                isolator.Isolate({.ItemSpace = _target.IsolatedSpace, .Interactable = false});
                _isolatedAdditionalTargets.emplace_back(&isolator);
                break;
            }
            case IsolatedTargetSpace::UIWorldSpace: {
                const Ref<Canvas> canvas = object.GetComponentInParent<Canvas>();
                // The whole canvas is moved, not just the marked element, but the layer recorded
                // for its return is the element's.
                if (canvas) RecordWithDescendants(canvas->GetObject(), object.Layer());
                break;
            }
            case IsolatedTargetSpace::None:
                _log->LogError(target.MarkerName + " IsolatedSpace can't be None, skipping isolating target");
                break;
        }
    }

    // Every descendant goes back to the target's own layer.
    void RecordWithDescendants(SceneObject& object, int layer) {
        IsolatedData data{.Targets = {&object}, .Layer = layer};
        std::vector<SceneObject*> pending(object.Children().begin(), object.Children().end());
        while (!pending.empty()) {
            SceneObject* child = pending.back();
            pending.pop_back();
            // An inactive child is skipped with everything below it, so those objects keep their
            // layer. The root is recorded even if inactive.
            if (!child->IsActiveSelf()) continue;
            data.Targets.emplace_back(child);
            pending.insert(pending.end(), child->Children().begin(), child->Children().end());
        }
        _isolatedTargets.push_back(std::move(data));
    }

    // The mask camera films nothing while no unmask step runs, and the mask holds no memory.
    void ClearMask() {
        if (_unmaskCamera) {
            if (const Ref<Camera> camera = _unmaskCamera->CurrentCamera()) camera->TargetTexture = nullptr;
            _unmaskCamera->Deactivate();
        }
        if (_unmaskView && _unmaskView->MaskTexture) _unmaskView->MaskTexture->Release();
    }

    Inject<ITutorialMarkersModel> _markers{this};
    Inject<framework::ITutorialUtilitiesService> _utilities{this};
    Inject<PreWindowOpenSignal> _preWindowOpen{this};

    UnmaskTarget _target;
    bool _isInteractable = true;
    float _softness = 1;
    std::vector<UnmaskTarget> _additionalTargets;
    Color _backgroundColor = Color::Clear();
    CameraData _cameraData;

    std::vector<UnmaskTarget> _targetsToIsolate;
    std::vector<Ref<SceneObject>> _mainTargets;
    std::vector<IsolatedData> _isolatedTargets;
    std::vector<Ref<TutorialItemIsolator>> _isolatedMainTargets;
    std::vector<Ref<TutorialItemIsolator>> _isolatedAdditionalTargets;
    Ref<TutorialUnmaskView> _unmaskView;
    Ref<TutorialScreenShadingView> _tutorialScreenShadingView;
    Ref<CameraFollower> _unmaskCamera;
    Ref<SoftMask> _softMask;
    bool _isFirstUpdatePass = true;
    bool _isSetUp = false;
    bool _listening = false;
};

void AddUnmaskActions(StepRegistry& registry) { registry.AddActions<Unmask>(); }

}  // namespace orbika::tutorial
