// Steps that move the camera, fill or empty the station's stores, mark what to collect, and hand orders to the game.
#include "camera/api/camera_controller.h"
#include "camera/api/camera_signals.h"
#include "engine/core/world.h"
#include "engine/records/archive.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/steps/step_machine.h"
#include "engine/steps/step_registry.h"
#include "persistence/api/save_service.h"
#include "resources/api/resource_generation_manager.h"
#include "resources/api/resource_generator.h"
#include "resources/api/station_resources.h"
#include "tutorial/actions/action_table.h"
#include "tutorial/actions/base_action.h"
#include "tutorial/api/conditional_tutorials.h"
#include "tutorial/api/markers.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/window_services.h"
#include "ui/api/window_signals.h"

namespace orbika::tutorial {
namespace {

constexpr float kDefaultZoom = 40;
// How long an order to open a window may go unanswered before its step gives up.
constexpr float kWindowOrderPatience = 2;

Ref<SceneObject> FirstMarkedObject(std::string_view tag) {
    const auto markers = MarkersTagged(tag);
    return markers.empty() ? nullptr : &markers.front()->GetObject();
}

}  // namespace

// Camera

class CameraAction : public StepAction {
protected:
    InjectOptional<camera::ICameraController> _camera{this};
};

// Lets the player move the camera although a tutorial runs.
class CameraForceUnlockInput : public CameraAction {
    void OnEnter() override {
        if (_camera) {
            _camera->SetInputLockOverride(true);
            _camera->SetInputLocked(false);
        }
        Finish();
    }
};

class CameraResetLockToDefaults : public CameraAction {
    void OnEnter() override {
        if (_camera) {
            _camera->SetInputLockOverride(false);
            _camera->SetInputLocked(false);
        }
        Finish();
    }
};

// Glides to the marked object once, and does not wait for the camera.
class FollowObjectCameraAction : public CameraAction {
    void Fields(Archive& archive) override {
        archive("FollowTransform", _followTag);
        archive("Offset", _offset);
        archive("ZoomValue", _zoomValue);
    }

    void OnEnter() override {
        const Ref<SceneObject> target = FirstMarkedObject(_followTag);
        if (_camera && target) _camera->FocusAt(target->Position() + _offset, _zoomValue, {});
        Finish();
    }

    std::string _followTag;
    Vec3 _offset{0};
    float _zoomValue = 0;
};

// Glides to the marked object, and finishes once there; then, if asked, zooms back to the usual distance.
class MoveCameraAction : public CameraAction {
    void Fields(Archive& archive) override {
        archive("ZoomValue", _zoomValue);
        archive("Offset", _offset);
        archive("NeedResetFocus", _needResetFocus);
        archive("SetToDefaultZoom", _setToDefaultZoom);
        archive("target", _targetTag);
    }

    void OnEnter() override {
        if (_setToDefaultZoom) _zoomValue = kDefaultZoom;
        const Ref<SceneObject> target = FirstMarkedObject(_targetTag);
        if (!_camera || !target) return;
        _camera->FocusAt(target->Position() + _offset, _zoomValue, Callback<>(this, &MoveCameraAction::OnFocused));
    }

    void OnFocused() {
        if (_needResetFocus) _camera->ZoomTo(kDefaultZoom, {});
        Finish();
    }

    float _zoomValue = 0;
    Vec3 _offset{0};
    bool _needResetFocus = false;
    bool _setToDefaultZoom = false;
    std::string _targetTag;
};

class ZoomCameraToTutorialAction : public CameraAction {
    void Fields(Archive& archive) override {
        archive("ZoomValue", _zoomValue);
        archive("Offset", _offset);
        archive("targetPosition", _targetPosition);
    }

    void OnEnter() override {
        if (_camera) _camera->FocusAt(_targetPosition + _offset, _zoomValue, Callback<>(this, [this] { Finish(); }));
    }

    float _zoomValue = 0;
    Vec3 _offset{0};
    Vec3 _targetPosition{0};
};

// Never finishes when no marker has the id.
class ZoomCameraToTargetTutorialAction : public CameraAction {
    void Fields(Archive& archive) override {
        archive("ZoomValue", _zoomValue);
        archive("targetId", _targetId);
    }

    void OnEnter() override {
        const Ref<SceneObject> target = FirstMarkedObject(_targetId);
        if (!_camera || !target) return;
        const Vec3 position = target->Position();
        _camera->ZoomTo(_zoomValue, Callback<>(this, [this, position] {
                            _camera->FocusAt(position, Callback<>(this, [this] { Finish(); }));
                        }));
    }

    float _zoomValue = 0;
    std::string _targetId;
};

class ResetCameraFocusAction : public StepAction {
    void OnEnter() override {
        if (_resetFocus) _resetFocus->Dispatch();
        Finish();
    }

    InjectOptional<camera::ResetFocusCameraSignal> _resetFocus{this};
};

class StopFollowCameraAction : public CameraAction {
    void OnEnter() override {
        if (_camera) _camera->StopFollow();
        Finish();
    }
};

// Station resources

class AllowResourcesCollectionAction : public StepAction {
    void OnEnter() override {
        if (_gate) _gate->ResourceCollectionAllowed();
        Finish();
    }

    InjectOptional<ITutorialServiceProvider> _gate{this};
};

class DenyResourcesCollectionAction : public StepAction {
    void OnEnter() override {
        if (_gate) _gate->ResourceCollectionDeny();
        Finish();
    }

    InjectOptional<ITutorialServiceProvider> _gate{this};
};

// Empties or fills one store at once. None of them finishes.
template <class Kind, bool kFills>
class StoreAction : public StepAction {
    void OnEnter() override {
        if (!_storage || !_manager) return;
        resources::AStationResource* resource = _storage->template GetStationResource<Kind>();
        if (!resource) return;
        if (kFills) {
            _manager->InstantDeposit(*resource, resource->MaxAmount);
        } else {
            _manager->Withdraw(*resource, resource->Amount);
        }
    }

    InjectOptional<resources::IStationResourceStorage> _storage{this};
    InjectOptional<resources::IStationResourceManager> _manager{this};
};

class TutorialDrainOxygenAction : public StoreAction<resources::OxygenStationResource, false> {};
class TutorialDrainPowerAction : public StoreAction<resources::PowerStationResource, false> {};
class TutorialGainOxygenAction : public StoreAction<resources::OxygenStationResource, true> {};
class TutorialGainPowerAction : public StoreAction<resources::PowerStationResource, true> {};

// Marks every generator that can be collected now, and finishes when the player has collected them all. The markers
// still up when the lesson leaves the step, or ends, go with it.
class TutorialProcessingOxygenPowerCollectMarkerAction : public StepAction {
    void Fields(Archive& archive) override {
        archive("MarkerPrefab", _markerPrefab);
        archive("HorizontalOffset", _horizontalOffset);
        archive("VerticalOffset", _verticalOffset);
    }

    void OnEnter() override {
        _generators.clear();
        if (_generation) _generation->GetCollectableResourceGenerators(_generators);
        if (_generators.empty()) return Finish();

        const Template recipe = Resources::LoadTemplate(_markerPrefab);
        for (const auto& generator : _generators) {
            const Vec3 place = generator->LocationInSpace + Vec3(0, _verticalOffset, 0) + Vec3(_horizontalOffset, 0, 0);
            Ref<SceneObject> marker = recipe ? &Instantiate(recipe, place, Quat()) : nullptr;
            generator->OnResourceCollected.Add(this, &TutorialProcessingOxygenPowerCollectMarkerAction::OnCollected);
            _markers.emplace_back(generator.get(), marker);
        }
    }

    void OnCollected(resources::ResourceGenerator& generator) {
        const auto found = std::ranges::find(_markers, &generator, [](const auto& entry) { return entry.first; });
        if (found == _markers.end()) return;
        if (found->second) found->second->Destroy();
        _markers.erase(found);
        if (_markers.empty()) Finish();
    }

    void OnExit() override {
        for (const auto& [generator, marker] : _markers) {
            if (marker) marker->Destroy();
        }
        _markers.clear();
    }

    InjectOptional<resources::IResourceGenerationManager> _generation{this};
    std::string _markerPrefab;
    float _horizontalOffset = -2;
    float _verticalOffset = 16;
    std::vector<resources::GeneratorPtr> _generators;
    std::vector<std::pair<resources::ResourceGenerator*, Ref<SceneObject>>> _markers;
};

// Marks the first tombstone until the player taps it or asks for a revive, or until the lesson leaves the step: a
// lesson that moves on at any tap would otherwise leave the hand over the tombstone, and over the empty floor once the
// member is revived or let go.
class TutorialProcessingTombstoneMarkerAction : public StepAction {
    void Fields(Archive& archive) override {
        archive("MarkerPrefab", _markerPrefab);
        archive("YOffset", _yOffset);
    }

    void OnEnter() override {
        if (const Ref<SceneObject> tombstone = _start->Tombstone; tombstone && !_marker) {
            if (const Template recipe = Resources::LoadTemplate(_markerPrefab)) {
                _marker = &Instantiate(recipe, tombstone->Position() + Vec3(0, _yOffset, 0), Quat());
            }
        }
        _end->AddOnce(this, &TutorialProcessingTombstoneMarkerAction::OnTombstoneDone);
    }

    void OnTombstoneDone() {
        RemoveMarker();
        Finish();
    }

    void OnExit() override {
        _end->RemoveListener(this, &TutorialProcessingTombstoneMarkerAction::OnTombstoneDone);
        RemoveMarker();
    }

    void RemoveMarker() {
        if (_marker) _marker->Destroy();
        _marker = nullptr;
    }

    Inject<TutorialTombstoneStartSignal> _start{this};
    Inject<TutorialTombstoneEndSignal> _end{this};
    std::string _markerPrefab;
    float _yOffset = 3;
    Ref<SceneObject> _marker;
};

// Orders

class TutorialAllowGameSaveAction : public StepAction {
    void OnEnter() override { _saves->SetSaveState(true); }

    Inject<persistence::ISaveService> _saves{this};
};

// The tutorial goes on, but any window may open.
class UnlockAllWindows : public StepAction {
    void OnEnter() override {
        _windows->WindowsBlocked(false);
        Finish();
    }

    Inject<ui::IWindowsTutorialModel> _windows{this};
};

class PutTutorialToQueue : public StepAction {
    void OnEnter() override {
        _queue->PutTutorialInQueue(Machine().Name());
        Finish();
    }

    Inject<IConditionalTutorialManager> _queue{this};
};

class ChangeBioPopupPage : public StepAction {
    void Fields(Archive& archive) override { archive("Page", _page); }

    void OnEnter() override {
        if (_changePage) _changePage->Dispatch(_page);
        Finish();
    }

    InjectOptional<ChangeCrewBioPopupScrollPageSignal> _changePage{this};
    int _page = 0;
};

// Orders a window, and finishes when any window opens. An order that no window answers ends the tutorial, which
// would otherwise wait with every other window blocked: it goes on in the graph's last state, so that whatever the
// tutorial's end unlocks, shows or records is done as well.
template <class Order>
class WindowOrderAction : public StepAction {
    void OnEnter() override {
        _opened = false;
        _orderedAt = Time::Unscaled();
        _openWindow->AddOnce(this, &WindowOrderAction::OnWindowOpened);
        if (_order) _order->Dispatch();
    }

    void OnUpdate() override {
        if (_opened || Time::Unscaled() - _orderedAt < kWindowOrderPatience) return;
        _openWindow->RemoveListener(this, &WindowOrderAction::OnWindowOpened);
        const std::string id = _tutorials->CurrentTutorialId();
        Log::Error("{}", ActionLogLine(*this, "No window opened; tutorial " + id + " goes on at its end"));
        Machine().EnterLast();
        if (_tutorials->CurrentTutorialId() == id) _complete->Dispatch(id);
    }

    void OnWindowOpened(Ref<ui::IBaseWindow>) {
        _opened = true;
        Finish();
    }

    Inject<ui::HandleOpenWindowSignal> _openWindow{this};
    InjectOptional<Order> _order{this};
    Inject<framework::ITutorialService> _tutorials{this};
    Inject<TutorialCompleteSignal> _complete{this};
    bool _opened = false;
    float _orderedAt = 0;
};

class OpenBioPopup : public WindowOrderAction<OpenBioPopupSignal> {};
class OpenTutorialLootBox : public WindowOrderAction<OpenTutorialLootBoxSignal> {};

class ShowPointerOnMissionButtonAction : public StepAction {
    void OnEnter() override {
        if (_showPointer) _showPointer->Dispatch();
    }

    InjectOptional<ShowMissionPointerSignal> _showPointer{this};
};

void AddStationActions(StepRegistry& registry) {
    registry.AddActions<CameraForceUnlockInput, CameraResetLockToDefaults, FollowObjectCameraAction, MoveCameraAction,
                        ZoomCameraToTutorialAction, ZoomCameraToTargetTutorialAction, ResetCameraFocusAction,
                        StopFollowCameraAction>();
    registry.AddActions<AllowResourcesCollectionAction, DenyResourcesCollectionAction, TutorialDrainOxygenAction,
                        TutorialDrainPowerAction, TutorialGainOxygenAction, TutorialGainPowerAction,
                        TutorialProcessingOxygenPowerCollectMarkerAction, TutorialProcessingTombstoneMarkerAction>();
    registry.AddActions<TutorialAllowGameSaveAction, UnlockAllWindows, PutTutorialToQueue, ChangeBioPopupPage,
                        OpenBioPopup, OpenTutorialLootBox, ShowPointerOnMissionButtonAction>();
}

}  // namespace orbika::tutorial
