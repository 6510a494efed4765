// Dimming the game, pointing at things and framing them.
#include "engine/records/archive.h"
#include "engine/resources/resources.h"
#include "engine/steps/step_registry.h"
#include "tutorial/actions/action_table.h"
#include "tutorial/actions/base_action.h"
#include "tutorial/api/markers.h"
#include "tutorial/views/overlay_views.h"

namespace orbika::tutorial {

// Each action here obtains an overlay view on entering its state, sets it up from its own fields,
// and shows or hides it. Shading, framing and hiding finish within OnEnter, whether or not the
// view or target was found, so a missing piece leaves the step without its overlay but doesn't
// hold it up. Pointer is the exception: it keeps its view and target as members, may move the view
// on every update, and hides it in OnExit. Targets are looked up by marker name in the markers
// model.
class ScreenShading : public BaseTutorialAction {
    void Fields(Archive& archive) override { archive("Color", _color); }

    void OnEnter() override {
        if (Ref<TutorialScreenShadingView> view; TrySetupComponent(view)) {
            view->SetColor(_color);
            view->Show();
        }
        Finish();
    }

    Color _color = Color::Clear();
};

// Points at a marker for as long as its state lasts. It finishes only when there is nothing to point at.
class Pointer : public BaseTutorialAction {
    // The quoted keys are the names the archive knows these fields by, so a member can be renamed
    // freely but a key can't without touching the data that uses it.
    void Fields(Archive& archive) override {
        archive("TargetMarkerName", _targetMarkerName);
        archive("PointerPrefabReference", _pointerPrefabReference);
        archive("Flip", _flip);
        archive("PointerOffset", _pointerOffset);
        archive("PointerRotation", _pointerRotation);
        archive("PulsePrefabReference", _pulsePrefabReference);
        archive("PulseOffset", _pulseOffset);
        archive("IsTargetMovable", _isTargetMovable);
    }

    void OnEnter() override {
        _target = FindTarget();
        // The view is set up before the target is tested, so OnExit has a view to hide even when
        // the marker is missing. Either one missing finishes the action with nothing shown.
        if (!TrySetupComponent(_view) || !_target) return Finish();
        AddPulse();
        AddHand();
        PlaceOnTarget();
        _view->Show();
    }

    void OnUpdate() override {
        // A target not marked as movable is placed once, in OnEnter, and the pointer then stays
        // put if the target moves.
        if (_isTargetMovable) PlaceOnTarget();
    }

    void OnExit() override {
        if (!_view) return _log->LogError("Tutorial pointer view is null");
        _view->Hide();
    }

    // Returns null both for an empty name, which is logged, and for a name the model has no marker
    // for, which is not logged here.
    Ref<SceneObject> FindTarget() {
        if (_targetMarkerName.empty()) {
            _log->LogError("Target marker name is null or empty");
            return nullptr;
        }
        const Ref<PointerMarkerView> marker = _markers->GetMarker(_targetMarkerName);
        return marker ? &marker->GetObject() : nullptr;
    }

    void AddPulse() {
        const Template recipe = Resources::LoadTemplate(_pulsePrefabReference);
        // The pulse is optional, so its absence is silent, whereas a missing hand logs a warning.
        if (!recipe) return;
        _view->SetPulseView(recipe);
        // PulseView is read only after SetPulseView has been given the template.
        _view->PulseView->GetObject().SetLocalPosition(Vec3(_pulseOffset, 0));
    }

    void AddHand() {
        const Template recipe = Resources::LoadTemplate(_pointerPrefabReference);
        if (!recipe) return _log->LogWarning("Pointer prefab reference or/and tutorial pointer view is null");
        _view->SetPointerView(recipe);

        SceneObject& hand = _view->PointerView->GetObject();
        hand.SetLocalPosition(Vec3(_pointerOffset, 0));
        // A scale of -1 on x mirrors the hand left to right; y and z keep their size.
        hand.SetLocalScale({_flip ? -1 : 1, 1, 1});
        hand.SetLocalEulerAngles({0, 0, _pointerRotation});
    }

    // On the tutorial's canvas, a world position is a screen point.
    void PlaceOnTarget() {
        if (!_view) return _log->LogWarning("Pointer transform is null");
        if (!_target) return _log->LogWarning("Target marker is null");

        const RectTransform* rect = RectTransform::Find(*_target);
        // An interface target is converted by its root canvas. Anything else, including a rect
        // without a canvas, goes through the main camera, and with no camera either the view stays
        // where it was.
        if (const Canvas* canvas = rect ? rect->RootCanvas() : nullptr) {
            _view->GetObject().SetPosition(Vec3(canvas->ToScreen(_target->Position()), 0));
        } else if (const Ref<Camera> camera = Camera::Main()) {
            // The depth is dropped: a screen point of (640, 360, 12) places the view at (640, 360,
            // 0).
            _view->GetObject().SetPosition(Vec3(Vec2(camera->WorldToScreenPoint(_target->Position())), 0));
        }
    }

    Inject<ITutorialMarkersModel> _markers{this};

    std::string _targetMarkerName;
    std::string _pointerPrefabReference;
    bool _flip = false;
    Vec2 _pointerOffset;
    float _pointerRotation = 0;
    std::string _pulsePrefabReference;
    Vec2 _pulseOffset;
    bool _isTargetMovable = true;

    Ref<SceneObject> _target;
    Ref<TutorialPointerView> _view;
};

// Frames a marked interface element.
class ShowUiHighlighter : public BaseTutorialAction {
    void Fields(Archive& archive) override {
        archive("TargetMarkerName", _targetMarkerName);
        archive("Sprite", _sprite);
        archive("OffsetPosition", _offsetPosition);
        archive("OffsetSize", _offsetSize);
        archive("RenderOrder", _renderOrder);
    }

    void OnEnter() override {
        const Ref<PointerMarkerView> marker = _markers->GetMarker(_targetMarkerName);
        const RectTransform* rect = marker ? RectTransform::Find(marker->GetObject()) : nullptr;
        if (Ref<TutorialUiHighlighterView> view; TrySetupComponent(view) && rect) {
            view->Show();
            // The position offset is added here, so a marker at (300, 200) with an offset of (10,
            // -5) gives (310, 195). The size offset is passed on separately.
            view->Initialize({.Sprite = _sprite,
                              .Position = Vec2(marker->GetObject().Position()) + _offsetPosition,
                              .Pivot = rect->Pivot(),
                              .ViewSize = rect->Size(),
                              .OverlapSize = _offsetSize,
                              .RenderOrder = _renderOrder});
        }
        Finish();
    }

    Inject<ITutorialMarkersModel> _markers{this};
    std::string _targetMarkerName;
    std::string _sprite;
    Vec2 _offsetPosition;
    Vec2 _offsetSize;
    int _renderOrder = 2199;
};

class HideUiHighlighter : public BaseTutorialAction {
    void OnEnter() override {
        if (Ref<TutorialUiHighlighterView> view; TrySetupComponent(view)) view->Hide();
        Finish();
    }
};

// The archive's number is cast straight to this enum, so the order matters: 4 means UIHighlighter,
// and a value inserted earlier would shift what existing steps hide.
enum class TutorialComponents { None, Character, TextDialogue, Character3D, UIHighlighter };

// Hides the overlay with this number.
class HideTutorialComponent : public StepAction {
    void Fields(Archive& archive) override { archive("TutorialComponent", _tutorialComponent); }

    void OnEnter() override {
        // A number outside the enum matches no case, so nothing is hidden and the action still
        // finishes.
        switch (static_cast<TutorialComponents>(ValueOf(_tutorialComponent))) {
            case TutorialComponents::Character: Hide<TutorialCharacterView>(); break;
            case TutorialComponents::TextDialogue: Hide<TutorialTextDialogView>(); break;
            case TutorialComponents::Character3D: Hide<Tutorial3DCharacterView>(); break;
            case TutorialComponents::UIHighlighter: Hide<TutorialUiHighlighterView>(); break;
            case TutorialComponents::None: break;
        }
        Finish();
    }

    template <class T>
    void Hide() {
        // The type of the reference selects which component is looked up; one that isn't found is
        // skipped.
        if (Ref<T> view; _components->TryGetComponent(view)) view->Hide();
    }

    Inject<framework::ITutorialComponentsService> _components{this};
    StepInt _tutorialComponent;
};

void AddOverlayActions(StepRegistry& registry) {
    registry.AddActions<ScreenShading, Pointer, ShowUiHighlighter, HideUiHighlighter, HideTutorialComponent>();
}

}  // namespace orbika::tutorial
