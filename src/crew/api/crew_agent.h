#pragma once

#include "crew/api/module_places.h"
#include "crew/api/vocabulary.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace orbika::framework {
class ICoroutineProvider;
class ILoggerService;
}  // namespace orbika::framework

namespace orbika::crew {

class ANegativeState;
class IFoodModuleRoutine;
class IHygieneModuleRoutine;

// The resource path of the agents' template, whose root carries a CrewAgent.
inline constexpr const char* kCrewMemberTemplate = "Crew Member";

enum class EEmojiType { Tired, NoOxygen, Health, Comfort, Fun, Hygiene, Food, Sleep, NoFood, NoHygiene };
ORBIKA_ENUM(EEmojiType, Tired, NoOxygen, Health, Comfort, Fun, Hygiene, Food, Sleep, NoFood, NoHygiene)

// A crew member's figure on the station floor, as the simulation knows it. The simulation tells it where it may go;
// a subclass follows the member's events and does the walking, the acting and the bubbles.
class CrewAgent : public Component {
public:
    // The spawner calls these two, in this order. An agent that is not yet `isPurchased` makes an entrance.
    void SetModel(CrewMemberPtr member);
    void Initialize(SceneObject& skin, Ref<IArea> stationArea, framework::ICoroutineProvider& routines,
                    bool isPurchased, framework::ILoggerService& logger);
    const CrewMemberPtr& Model() const { return _member; }
    Ref<SceneObject> Skin() const { return _skin; }
    // Unset until Initialize.
    const Ref<framework::ILoggerService>& LoggerService() const { return _logger; }

    // Where it works and sleeps. Being given no bed is logged, and leaves the earlier one.
    void SetModule(ModuleData module) { _workModule = std::move(module); }
    void SetSleepPhaseLocation(Ref<IInteractionLocation> bed);
    Ref<IInteractionLocation> SleepPhaseLocation() const { return _bed; }

    // Where it spends the other phases: written before the member's phase changes, and any may be unset.
    Ref<IArea> DormArea;
    Ref<IArea> SocialArea;
    Ref<IInteractionLocation> SocialModuleLocation;
    Ref<IFoodModuleRoutine> FoodModule;
    Ref<IHygieneModuleRoutine> HygieneModule;

    // The bubble. NoOxygen repeats until DisableInfiniteDialog.
    virtual void ShowDialog(EEmojiType emotion) = 0;
    virtual void DisableInfiniteDialog() = 0;

    // Negative states
    void SetNegativeState(ENegativeStateType type);
    void DeactivateNegativeState(ENegativeStateType type);
    void DeactivateAllNegativeStates() { DeactivateNegativeState(ENegativeStateType::OxygenDeprivation); }
    ANegativeState* GetNegativeState(ENegativeStateType type) const;

    // For the subclass to raise: the body has come to rest, also when it was restored dead; it was woken in the night;
    // it is leaving the station.
    Event<Vec3> OnKilled;
    Event<> OnForcedWakeUp;
    Event<> OnDiscarded;

protected:
    virtual void OnModelSet() = 0;
    virtual void OnInitialized(bool isPurchased) = 0;

    Ref<IArea> _stationArea;
    ModuleData _workModule;
    Ref<framework::ILoggerService> _logger;

private:
    CrewMemberPtr _member;
    Ref<SceneObject> _skin;
    Ref<IInteractionLocation> _bed;
    std::shared_ptr<ANegativeState> _oxygenDeprivation;
};

// Marks where the dead lie.
class ITombstoneManager {
public:
    virtual ~ITombstoneManager() = default;

    virtual void InstantiateTombstone(const CrewMemberPtr& member, Vec3 position) = 0;
    virtual void DestroyTombstoneFor(const CrewMemberPtr& member) = 0;
};

}  // namespace orbika::crew
