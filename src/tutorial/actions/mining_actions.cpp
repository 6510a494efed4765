// Steps that stage mining: an asteroid and a shuttle of the tutorial's own, flown between the rock and a mining bay,
// boosted by a double tap, and the glow of the shuttles, none of which ends its state; and an asteroid of the field,
// brought into view and waited for until the player taps one.
#include "camera/api/camera_controller.h"
#include "engine/input/pointer_event.h"
#include "engine/records/archive.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/steps/step_action.h"
#include "engine/steps/step_registry.h"
#include "mining/api/asteroid.h"
#include "mining/api/fleet.h"
#include "mining/api/mining_manager.h"
#include "mining/api/mining_signals.h"
#include "mining/api/shuttle.h"
#include "mining/api/template_paths.h"
#include "platform/log.h"
#include "tutorial/actions/action_table.h"
#include "tutorial/actions/base_action.h"
#include "tutorial/api/markers.h"
#include "tutorial/api/tutorial_signals.h"
#include "tutorial/views/scene_components.h"

namespace orbika::tutorial {
namespace {

constexpr const char* kAsteroidTag = "TutorialAsteroid";
constexpr const char* kShuttleTag = "TutorialShuttle";
constexpr const char* kMiningModuleTag = "mining-module-0";
constexpr const char* kFieldAsteroidTag = "FieldAsteroid";
constexpr const char* kShuttleTagPart = "Shuttle";
constexpr float kPauseAtModule = 2;

Ref<SceneObject> FirstTagged(std::string_view tag) {
    const auto markers = MarkersTagged(tag);
    return markers.empty() ? nullptr : &markers.front()->GetObject();
}

template <class T>
Ref<T> FirstTaggedWith(std::string_view tag) {
    const Ref<SceneObject> object = FirstTagged(tag);
    return object ? object->GetComponent<T>() : Ref<T>();
}

// The active objects of the markers with exactly this tag.
std::vector<Ref<SceneObject>> ActiveTagged(std::string_view tag) {
    std::vector<Ref<SceneObject>> objects;
    for (const auto& marker : MarkersTagged(tag)) {
        if (marker->GetObject().IsActiveInHierarchy()) objects.emplace_back(marker->GetObject());
    }
    return objects;
}

// Builds a template at a place, turned towards the middle of the station, and tags it.
SceneObject* Stage(std::string_view path, Vec3 place, bool facesStation, const std::string& tag) {
    const Template recipe = Resources::LoadTemplate(path);
    if (!recipe) return nullptr;
    SceneObject& object = Instantiate(recipe, place, glm::identity<Quat>());
    if (facesStation && place != Vec3(0)) object.LookAt(Vec3(0));
    object.GetOrAddComponent<PointerMarkerView>().Tag = tag;
    return &object;
}

// Promises the shuttle's load to the asteroid, gives it a mining point if it has none, and sends it there. The rock
// stops turning when the shuttle arrives.
void SendToAsteroid(Object& owner, mining::ISpaceShuttle& shuttle, mining::IAsteroid& asteroid, bool reservesOre) {
    if (reservesOre) asteroid.ReservedOreAmount += shuttle.OreCapacity;
    if (!shuttle.AsteroidSpotLocation) {
        shuttle.AsteroidSpotLocation = asteroid.GetAvailableSpot();
        if (shuttle.AsteroidSpotLocation) shuttle.AsteroidSpotLocation->SetOccupied(true);
    }
    const Ref<mining::IAsteroid> rock(&asteroid);
    shuttle.LoadAt({&owner, [rock] {
                        if (rock) rock->DisableRotation();
                    }});
}

// The landing places of a mining bay. The marker may sit on the module, or on one of its parts.
void SendToModule(mining::ISpaceShuttle& shuttle, const SceneObject& module) {
    std::vector<Ref<mining::IInteractionLocation>> places =
        module.GetComponentsInChildren<mining::IInteractionLocation>();
    if (places.empty() && module.Parent()) {
        places = module.Parent()->GetComponentsInChildren<mining::IInteractionLocation>();
    }
    for (const auto& place : places) {
        if (!place->IsOccupied()) return shuttle.UnloadAt(*place);
    }
    // With every place taken the shuttle is still sent, and its own rules decide.
    if (!places.empty()) shuttle.UnloadAt(*places.front());
}

}  // namespace

// An asteroid of the tutorial's own, with its ore bar and its row of mining points. A tap on it can be waited for.
class SpawnAsteroidTutorialAction : public StepAction {
    void Fields(Archive& archive) override {
        archive("AsteroidPrefab", _asteroidPrefab);
        archive("AssignViewPrefab", _assignViewPrefab);
        archive("CapacityViewPrefab", _capacityViewPrefab);
        archive("AsteroidSpawnPoint", _asteroidSpawnPoint);
        archive("AsteroidPointerTag", _asteroidPointerTag);
        archive("SetSelectionSignal", _setSelectionSignal);
    }

    void OnEnter() override {
        const std::string path = _asteroidPrefab.empty() ? mining::kTutorialAsteroidPath : _asteroidPrefab;
        SceneObject* object = Stage(path, _asteroidSpawnPoint, true, _asteroidPointerTag);
        if (!object) return;
        _asteroid = object->GetComponent<mining::IAsteroid>();
        if (!_asteroid) return;
        _asteroid->HasToShowCapacity = true;
        _asteroid->OnAsteroidTap.Add(this, &SpawnAsteroidTutorialAction::OnSelected);

        if (const Template bar = LoadOr(_capacityViewPrefab, mining::kCapacityViewPath)) {
            SceneObject& view = Instantiate(bar, object);
            view.SetActive(false);
            view.SetPosition(_asteroid->Position() + _asteroid->CapacityViewPosition());
            _capacityView = view.GetComponent<mining::IAsteroidCapacityView>();
            if (_capacityView) _capacityView->Initialize(_asteroid->MaxOreCapacity());
        }
        if (const Template row = LoadOr(_assignViewPrefab, mining::kAssigningViewPath)) {
            SceneObject& view = Instantiate(row, object);
            view.SetPosition(_asteroid->Position() + _asteroid->AssignedShuttlesViewPosition());
            _assignView = view.GetComponent<mining::IAsteroidAssigningView>();
            if (_assignView) {
                _assignView->Initialize(_asteroid->MaxMiningPoints());
                const Ref<mining::IAsteroidAssigningView> assignView = _assignView;
                _asteroid->OnChangeMiningPoint.Add(this, [assignView](int used, int automatic) {
                    if (assignView) assignView->SetShuttlesAmount(used, automatic);
                });
            }
        }
        if (_setSelectionSignal) {
            object->GetOrAddComponent<TutorialSelectableMeshComponent>().Signal = _meshSelection.Get();
        }
    }

    static Template LoadOr(const std::string& path, std::string_view fallback) {
        return Resources::LoadTemplate(path.empty() ? fallback : std::string_view(path));
    }

    void OnSelected(mining::IAsteroid&) {
        if (!_assignView || _assignView->CheckFullyAssigned()) return;
        _asteroid->HighlightAsteroid();
        StartRoutine(RevealCapacity());
    }

    // Once a shuttle has taken a point, the ore bar comes up.
    Routine RevealCapacity() {
        co_await EndOfFrame();
        while (_assignView && _assignView->ShuttlesAmount() <= 0) co_await NextFrame();
        if (_capacityView && _asteroid) _capacityView->ShowCapacityView(_asteroid->IsActive());
    }

    InjectOptional<TutorialMeshSelectionSignal> _meshSelection{this};
    std::string _asteroidPrefab;
    std::string _assignViewPrefab;
    std::string _capacityViewPrefab;
    Vec3 _asteroidSpawnPoint{0};
    std::string _asteroidPointerTag = kAsteroidTag;
    bool _setSelectionSignal = false;

    Ref<mining::IAsteroid> _asteroid;
    Ref<mining::IAsteroidCapacityView> _capacityView;
    Ref<mining::IAsteroidAssigningView> _assignView;
};

class SpawnShuttleTutorialAction : public StepAction {
    void Fields(Archive& archive) override {
        archive("ShuttlePrefab", _shuttlePrefab);
        archive("ShuttleSpawnPoint", _shuttleSpawnPoint);
        archive("ShuttlePointerTag", _shuttlePointerTag);
    }

    void OnEnter() override {
        Stage(_shuttlePrefab.empty() ? mining::kTutorialShuttlePath : _shuttlePrefab, _shuttleSpawnPoint, true,
              _shuttlePointerTag);
    }

    std::string _shuttlePrefab;
    Vec3 _shuttleSpawnPoint{0};
    std::string _shuttlePointerTag = kShuttleTag;
};

// The two at once, from the usual templates; the shuttle keeps its template's heading.
class SpawnShuttleAndAsteroidTutorialAction : public StepAction {
    void Fields(Archive& archive) override {
        archive("AsteroidSpawnPoint", _asteroidSpawnPoint);
        archive("ShuttleSpawnPoint", _shuttleSpawnPoint);
        archive("AsteroidPointerTag", _asteroidPointerTag);
        archive("ShuttlePointerTag", _shuttlePointerTag);
    }

    void OnEnter() override {
        Stage(mining::kTutorialAsteroidPath, _asteroidSpawnPoint, true, _asteroidPointerTag);
        Stage(mining::kTutorialShuttlePath, _shuttleSpawnPoint, false, _shuttlePointerTag);
    }

    Vec3 _asteroidSpawnPoint{0};
    Vec3 _shuttleSpawnPoint{0};
    std::string _asteroidPointerTag = kAsteroidTag;
    std::string _shuttlePointerTag = kShuttleTag;
};

class SendShuttleToAsteroidTutorialAction : public StepAction {
    void Fields(Archive& archive) override {
        archive("AsteroidPointerTag", _asteroidPointerTag);
        archive("ShuttlePointerTag", _shuttlePointerTag);
    }

    void OnEnter() override {
        const auto shuttle = FirstTaggedWith<mining::ISpaceShuttle>(_shuttlePointerTag);
        const auto asteroid = FirstTaggedWith<mining::IAsteroid>(_asteroidPointerTag);
        if (shuttle && asteroid) SendToAsteroid(*this, *shuttle, *asteroid, true);
    }

    std::string _asteroidPointerTag = kAsteroidTag;
    std::string _shuttlePointerTag = kShuttleTag;
};

class SendShuttleToMiningModuleTutorialAction : public StepAction {
    void Fields(Archive& archive) override {
        archive("TargetMiningModuleTag", _targetMiningModuleTag);
        archive("ShuttlePointerTag", _shuttlePointerTag);
        archive("SendUnloadFinishSignal", _sendUnloadFinishSignal);
    }

    void OnEnter() override {
        const auto shuttle = FirstTaggedWith<mining::ISpaceShuttle>(_shuttlePointerTag);
        const Ref<SceneObject> module = FirstTagged(_targetMiningModuleTag);
        if (!shuttle || !module) return;
        SendToModule(*shuttle, *module);
        if (!_sendUnloadFinishSignal) return;
        shuttle->OnUnloadingComplete.Remove(this, &SendShuttleToMiningModuleTutorialAction::OnUnloaded);
        shuttle->OnUnloadingComplete.Add(this, &SendShuttleToMiningModuleTutorialAction::OnUnloaded);
    }

    void OnUnloaded() {
        if (_unloaded) _unloaded->Dispatch();
    }

    InjectOptional<TutorialShuttleUnloadedSignal> _unloaded{this};
    std::string _targetMiningModuleTag = kMiningModuleTag;
    std::string _shuttlePointerTag = kShuttleTag;
    bool _sendUnloadFinishSignal = false;
};

// Keeps the shuttle going between the asteroid and the bay for as long as both are there, and can report each load
// and each unloading.
class SendAndReturnShuttleToAsteroidAction : public StepAction {
    void Fields(Archive& archive) override {
        archive("AsteroidPointerTag", _asteroidPointerTag);
        archive("ShuttlePointerTag", _shuttlePointerTag);
        archive("ModulePointerTag", _modulePointerTag);
        archive("SendLoadingFinishSignal", _sendLoadingFinishSignal);
        archive("SendUnloadingFinishSignal", _sendUnloadingFinishSignal);
    }

    void OnEnter() override {
        _asteroid = FirstTaggedWith<mining::IAsteroid>(_asteroidPointerTag);
        _shuttle = FirstTaggedWith<mining::ISpaceShuttle>(_shuttlePointerTag);
        _module = FirstTagged(_modulePointerTag);
        if (_asteroid && _shuttle) _asteroid->ReservedOreAmount += _shuttle->OreCapacity;
        if (_shuttle) {
            _shuttle->OnMiningComplete.Remove(this, &SendAndReturnShuttleToAsteroidAction::OnMined);
            _shuttle->OnMiningComplete.Add(this, &SendAndReturnShuttleToAsteroidAction::OnMined);
            _shuttle->OnUnloadingComplete.Remove(this, &SendAndReturnShuttleToAsteroidAction::OnUnloaded);
            _shuttle->OnUnloadingComplete.Add(this, &SendAndReturnShuttleToAsteroidAction::OnUnloaded);
        }
        GoToAsteroid();
    }

    void OnMined() {
        if (_sendLoadingFinishSignal && _loaded) _loaded->Dispatch();
        if (_shuttle && _module) SendToModule(*_shuttle, *_module);
    }

    void OnUnloaded() {
        if (_sendUnloadingFinishSignal && _unloaded) _unloaded->Dispatch();
        StartRoutine(ReturnLater());
    }

    Routine ReturnLater() {
        co_await WaitSeconds(kPauseAtModule);
        GoToAsteroid();
    }

    void GoToAsteroid() {
        if (_asteroid && _shuttle) SendToAsteroid(*this, *_shuttle, *_asteroid, false);
    }

    InjectOptional<TutorialShuttleLoadedSignal> _loaded{this};
    InjectOptional<TutorialShuttleUnloadedSignal> _unloaded{this};
    std::string _asteroidPointerTag = kAsteroidTag;
    std::string _shuttlePointerTag = kShuttleTag;
    std::string _modulePointerTag = kMiningModuleTag;
    bool _sendLoadingFinishSignal = false;
    bool _sendUnloadingFinishSignal = false;

    Ref<mining::IAsteroid> _asteroid;
    Ref<mining::ISpaceShuttle> _shuttle;
    Ref<SceneObject> _module;
};

// Taps the marked shuttle twice, as a finger would, which boosts it.
class DoubleClickSimulationAction : public StepAction {
    void Fields(Archive& archive) override { archive("ShuttlePointerTag", _shuttlePointerTag); }

    void OnEnter() override {
        const Ref<SceneObject> shuttle = FirstTagged(_shuttlePointerTag);
        if (!shuttle) return;
        const auto downs = shuttle->GetComponents<IPointerDownHandler>();
        const auto ups = shuttle->GetComponents<IPointerUpHandler>();
        PointerEvent event;
        event.Hit = shuttle;
        for (int tap = 0; tap < 2; ++tap) {
            for (const auto& down : downs) down->OnPointerDown(event);
            for (const auto& up : ups) up->OnPointerUp(event);
        }
    }

    std::string _shuttlePointerTag = kShuttleTag;
};

class ShuttleSpeedUpAction : public StepAction {
    void Fields(Archive& archive) override { archive("ObjectsTagSubstring", _objectsTagSubstring); }

    void OnEnter() override {
        for (const auto& object : ActiveTagged(_objectsTagSubstring)) {
            if (const auto accelerator = object->GetComponent<mining::IAccelerator>()) accelerator->Accelerate(false);
        }
    }

    std::string _objectsTagSubstring = kShuttleTagPart;
};

// Every marked shuttle is offered to the fleets in turn, and the one that owns it puts its glow out.
class DisableAllShuttlesGlowAction : public StepAction {
    void OnEnter() override {
        const auto fleets = FindComponents<mining::ISpaceShuttlesManager>();
        if (fleets.empty()) return;
        for (const auto& marker : MarkersWhoseTagContains(kShuttleTagPart)) {
            if (!marker->GetObject().IsActiveInHierarchy()) continue;
            const auto shuttle = marker->GetObject().GetComponent<mining::ISpaceShuttle>();
            if (!shuttle) continue;
            for (const auto& fleet : fleets) {
                if (fleet->DisableGlowEffect(*shuttle)) break;
            }
        }
    }
};

class DisableShuttlesGlowByIdAction : public StepAction {
    void Fields(Archive& archive) override { archive("ObjectsTagSubstring", _objectsTagSubstring); }

    void OnEnter() override {
        if (!FindComponent<mining::ISpaceShuttlesManager>()) return;
        for (const auto& object : ActiveTagged(_objectsTagSubstring)) {
            if (const auto shuttle = object->GetComponent<mining::ISpaceShuttle>()) shuttle->DisableGlowEffect();
        }
    }

    std::string _objectsTagSubstring = kShuttleTagPart;
};

// Lights the glow of the marked shuttles through a fleet.
class EnableShuttleGlowByIdAction : public StepAction {
    void Fields(Archive& archive) override { archive("ObjectsTagSubstring", _objectsTagSubstring); }

    void OnEnter() override {
        const auto fleet = FindComponent<mining::ISpaceShuttlesManager>();
        if (!fleet) return;
        for (const auto& object : ActiveTagged(_objectsTagSubstring)) {
            if (const auto shuttle = object->GetComponent<mining::ISpaceShuttle>()) fleet->EnableGlowEffect(*shuttle);
        }
    }

    std::string _objectsTagSubstring = kShuttleTagPart;
};

// Tags the asteroid of the field that a shuttle can still mine nearest to a marked object, or to the middle of the
// station, and brings the camera over it, so that the next steps can point at it in the middle of the screen, whatever
// the window's shape. The middle of the station is the place to measure from: the camera can always centre what lies
// near it. Finishes when the camera is there, or at once when the field has no such asteroid.
class FocusMineableAsteroidAction : public StepAction {
    void Fields(Archive& archive) override {
        archive("NearTag", _nearTag);
        archive("AsteroidTag", _asteroidTag);
        archive("ZoomValue", _zoomValue);
    }

    void OnEnter() override {
        const Ref<mining::IAsteroidsManager> field = _mining->AsteroidsManager();
        const Ref<SceneObject> near = _nearTag.empty() ? nullptr : FirstTagged(_nearTag);
        const Ref<mining::IAsteroid> asteroid =
            field ? field->TryGetNearestMineableAsteroid(near ? near->Position() : Vec3(0)) : nullptr;
        const auto view = asteroid.As<Component>();
        if (!view) {
            Log::Warning("{}", ActionLogLine(*this, "No asteroid can be mined"));
            return Finish();
        }
        view->GetObject().GetOrAddComponent<PointerMarkerView>().Tag = _asteroidTag;
        if (!_camera) return Finish();
        const Vec3 position = asteroid->Position();
        _camera->ZoomTo(_zoomValue, Callback<>(this, [this, position] {
                            _camera->FocusAt(position, Callback<>(this, [this] { Finish(); }));
                        }));
    }

    Inject<mining::IMiningManager> _mining{this};
    InjectOptional<camera::ICameraController> _camera{this};
    std::string _nearTag;
    std::string _asteroidTag = kFieldAsteroidTag;
    float _zoomValue = 24;
};

// Ends its state when the player taps an asteroid of the field, which sends a shuttle there.
class WaitForAsteroidTapAction : public StepAction {
    void OnEnter() override { _tap->AddListener(this, &WaitForAsteroidTapAction::OnTap); }
    void OnExit() override { _tap->RemoveListener(this, &WaitForAsteroidTapAction::OnTap); }

    void OnTap(Ref<mining::IAsteroid>) {
        _tap->RemoveListener(this, &WaitForAsteroidTapAction::OnTap);
        SendEvent(kFinishedEvent);
    }

    Inject<mining::OnAsteroidTapSignal> _tap{this};
};

void AddMiningActions(StepRegistry& registry) {
    registry.AddActions<SpawnAsteroidTutorialAction, SpawnShuttleTutorialAction, SpawnShuttleAndAsteroidTutorialAction,
                        SendShuttleToAsteroidTutorialAction, SendShuttleToMiningModuleTutorialAction,
                        SendAndReturnShuttleToAsteroidAction, FocusMineableAsteroidAction, WaitForAsteroidTapAction>();
    registry.AddActions<DoubleClickSimulationAction, ShuttleSpeedUpAction, DisableAllShuttlesGlowAction,
                        DisableShuttlesGlowByIdAction, EnableShuttleGlowByIdAction>();
}

}  // namespace orbika::tutorial
