/*
 * Two sets of console cheats that act on the game's tutorials and look up the game's services
 * again when a row is used. The first shows and skips the running tutorial. The second switches
 * tutorials through TutorialService's completed list, mirrors their state in the preferences (0
 * for on, 1 for completed) and raises one shared event, to which its rows are tied, after a
 * change. Switching all of them also asks the world to quit.
 */
#include "tutorial/core/tutorials_cheats.h"

#include "crew/api/crew_station.h"
#include "engine/core/world.h"
#include "engine/data/random.h"
#include "engine/injection/injector.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "tutorial/api/tutorial_ids.h"
#include "tutorial/api/tutorial_signals.h"
#include "tutorial/core/tutorial_service.h"

namespace orbika::tutorial {

// Made in the game, it follows the game's tutorials; made earlier, it reads them when asked.
void TutorialsCheats::OnInjected() {
    auto* tutorials = Find<framework::ITutorialService>();
    if (!tutorials) return;
    tutorials->OnTutorialBeginEvent.Add(this, [this] { _onTutorialStartEvent.Invoke(); });
    tutorials->OnTutorialCompleteEvent.Add(this, [this] { _onTutorialCompleteEvent.Invoke(); });
}

void TutorialsCheats::Declare() {
    auto group = Group("tutorial_settings", "Tutorial Settings");

    // DependsOn names entries by id, so these two strings have to match the hidden getter and
    // listener declared below.
    group
        .Toggle("toggle_tutorial_as_completed", "Mark Tutorial As Completed",
                &TutorialsCheats::ToggleTutorialAsCompleted)
        .DependsOn("tutorial_mark_as_completed_get", "tutorial_mark_as_completed_listen");
    group.DataGetter("tutorial_mark_as_completed_get", "", &TutorialsCheats::GetTutorialMarkState).Hidden();
    group.Listener("tutorial_mark_as_completed_listen", _onTutorialMarkChangeEvent).Hidden();

    group.Operation("tutorial_skip_operation", "Skip Current Tutorial", &TutorialsCheats::SkipTutorialButton);

    group.Message("current_tutorial_message", "", &TutorialsCheats::CurrentTutorialMessage)
        .DependsOn("tutorial_start_listen", "tutorial_complete_listen");
    group.Listener("tutorial_start_listen", _onTutorialStartEvent).Hidden().Linked();
    group.Listener("tutorial_complete_listen", _onTutorialCompleteEvent).Hidden().Linked();
}

void TutorialsCheats::ToggleTutorialAsCompleted() {
    _markTutorialAsCompleted = !_markTutorialAsCompleted;
    _onTutorialMarkChangeEvent.Invoke();
}

// Passing the running id satisfies the unforced check in TryCompleteTutorial. When nothing runs
// the id is empty, and the call only logs an error.
void TutorialsCheats::SkipTutorialButton() {
    if (auto* tutorials = Find<framework::ITutorialService>()) {
        tutorials->TryCompleteTutorial(tutorials->CurrentTutorialId(), _markTutorialAsCompleted, false);
    }
}

cheats::CheatMessageData TutorialsCheats::CurrentTutorialMessage() const {
    const auto* tutorials = Find<framework::ITutorialService>();
    const bool isRunning = tutorials && tutorials->IsRunning();
    return {cheats::CheatMessageTypes::Info, isRunning ? "Current tutorial id: " + tutorials->CurrentTutorialId()
                                                       : "There is no tutorial at the moment"};
}

}  // namespace orbika::tutorial

namespace orbika::tutorial {
namespace {

constexpr const char* kAllTutorials[] = {kGreetingsTutorialId, kDeathTutorialId, kMissionsTutorialId,
                                         kOxygenConsumptionId, kPowerSupplyId,   kResourceCollectionId,
                                         kNeedsTutorialId};

platform::Preferences& Prefs() { return CurrentHost().Preferences(); }

}  // namespace

// MarkCompleted and MarkNotCompleted are declared on the class, hence the cast. The result is null
// without a game service and also for another implementation of the interface, so callers check
// it.
TutorialService* TutorialCheatsExtend::Service() const {
    return dynamic_cast<TutorialService*>(Find<framework::ITutorialService>());
}

// Without the game's service the state is unknown, and the preference is left as it is.
bool TutorialCheatsExtend::IsTutorialEnabled(const std::string& id) const {
    // An empty id or an absent service counts as enabled. Although const, the method writes the
    // preference, so a row that asks for its state also brings that key in line with the completed
    // list.
    const TutorialService* service = Service();
    const bool isEnabled = id.empty() || !service || !service->IsTutorialDone(id);
    if (!id.empty() && service) Prefs().SetInt(id, isEnabled ? 0 : 1);
    return isEnabled;
}

// The service's own list is changed, so that a running tutorial, the saved list and the next start all agree.
void TutorialCheatsExtend::SetTutorialEnabled(const std::string& id, bool isEnabled) {
    TutorialService* service = Service();
    // Stops when the state is already right, so switching on a tutorial that is on doesn't ask for
    // its start again.
    if (!service || IsTutorialEnabled(id) == isEnabled) return;
    Prefs().SetInt(id, isEnabled ? 0 : 1);
    if (isEnabled) {
        service->MarkNotCompleted(id);
    } else {
        service->MarkCompleted(id);
    }
    _onStateChange.Invoke();
}

void TutorialCheatsExtend::SwitchTutorial(const std::string& id) { SetTutorialEnabled(id, !IsTutorialEnabled(id)); }

void TutorialCheatsExtend::SetFtueSteps(bool areDone) {
    for (const char* key : kMainTutorialMarks) Prefs().SetInt(key, areDone ? 1 : 0);
}

// isEnabled is the new state and the marks hold its opposite: if the greetings tutorial is done,
// the marks become 0 and it is made new. The marks come first because SetTutorialEnabled may start
// the tutorial at once.
void TutorialCheatsExtend::SwitchFtue() {
    const bool isEnabled = !IsTutorialEnabled(kGreetingsTutorialId);
    SetFtueSteps(!isEnabled);
    SetTutorialEnabled(kGreetingsTutorialId, isEnabled);
}

// Every tutorial goes the chosen way, whichever way it went before; the change shows at the next start.
void TutorialCheatsExtend::SwitchAll() {
    // A stored 0, also the default, means on, so the value read is the old state and isEnabled the
    // new one. The first press reads 0, gives false, stores 1 and completes the listed tutorials;
    // the next reads 1, gives true, stores 0 and makes them new.
    const bool isEnabled = Prefs().GetInt(kFtuePreference, 0) != 0;
    Prefs().SetInt(kFtuePreference, isEnabled ? 0 : 1);
    SetFtueSteps(!isEnabled);
    // Calls the service directly, since SetTutorialEnabled would raise the event for each changed
    // id. A changed list goes to the save service at once, before the quit is requested.
    if (TutorialService* service = Service()) {
        for (const char* id : kAllTutorials) {
            if (isEnabled) {
                service->MarkNotCompleted(id);
            } else {
                service->MarkCompleted(id);
            }
        }
    }
    _onStateChange.Invoke();
    World::Current().RequestQuit();
}

// A done tutorial has to be switched on first. A missing signal does nothing, while a missing
// service doesn't stop the dispatch.
void TutorialCheatsExtend::ForceStart(const std::string& id, Signal<>* start) {
    if (const TutorialService* service = Service(); service && service->IsTutorialDone(id)) return;
    if (start) start->Dispatch();
}

// The signal is sent only with a tombstone, so a random living crew member of the running game
// loses all health to bring one about. The checks come before that, so a done tutorial or a
// missing service costs no one's life.
void TutorialCheatsExtend::ForceStartDeathTutorial() {
    const TutorialService* service = Service();
    auto* station = Find<crew::CrewStation>();
    auto* tombstones = Find<TutorialTombstoneStartSignal>();
    if (!service || !station || !tombstones || service->IsTutorialDone(kDeathTutorialId)) return;
    crew::CrewList living = station->GetAllAssignedCrew();
    std::erase_if(living, [](const crew::CrewMemberPtr& member) { return !member->IsAlive(); });
    if (living.empty()) return;
    // The crew agents leave the tombstone and announce it.
    Random::Pick(living)->Health.SetCurrentValue(0);
    if (tombstones->Tombstone) tombstones->Dispatch();
}

void TutorialCheatsExtend::DeclareSwitch(cheats::CheatGroupBuilder& group, const std::string& id,
                                         const std::string& label, const std::string& getter,
                                         const std::string& listener) {
    // The lambdas hold their own copy of id, because they are called after this call's arguments
    // are gone.
    group.Toggle("ui_toggle_" + id, label, [this, id] { SwitchTutorial(id); }).DependsOn(getter, listener);
    group.DataGetter(getter, "", [this, id] { return IsTutorialEnabled(id); }).Hidden();
    group.Listener(listener, _onStateChange).Hidden();
}

void TutorialCheatsExtend::Declare() {
    auto general = Group("general", "General");
    general.Toggle("ui_toggle", "[Enable/Disable] Tutorial Service (ALL TUTORIALS)", &TutorialCheatsExtend::SwitchAll)
        .DependsOn("get_tutorial_state", "set_tutorial_state");
    // Reads the preference and not the service, so the row has a state outside the game too.
    general.DataGetter("get_tutorial_state", "", [] { return Prefs().GetInt(kFtuePreference, 0) == 0; }).Hidden();
    general.Listener("set_tutorial_state", _onStateChange).Hidden();
    // Written out instead of using DeclareSwitch, whose toggle would change the tutorial but leave
    // the main tutorial marks alone.
    general.Toggle("ui_toggle_ftue", "[On/Off] FTUE Tutorial", &TutorialCheatsExtend::SwitchFtue)
        .DependsOn("get_ftue_tutorial_state", "set_ftue_tutorial_state");
    general.DataGetter("get_ftue_tutorial_state", "", [this] { return IsTutorialEnabled(kGreetingsTutorialId); })
        .Hidden();
    general.Listener("set_ftue_tutorial_state", _onStateChange).Hidden();

    auto crew = Group("crew", "Crew");
    DeclareSwitch(crew, kDeathTutorialId, "[On/Off] Death Tutorial", "get_death_tutorial_state",
                  "set_death_tutorial_state");
    crew.Operation("force_start_death", "Try Start Tutorial", &TutorialCheatsExtend::ForceStartDeathTutorial);
    DeclareSwitch(crew, kNeedsTutorialId, "[On/Off] Needs Tutorial", "get_work_tutorial_state",
                  "set_work_tutorial_state");
    // The signal is looked up when the button is pressed, not while declaring, so it comes from
    // the context of that moment. The resource starts below do the same.
    crew.Operation("force_start_needs", "Try Start Tutorial",
                   [this] { ForceStart(kNeedsTutorialId, Find<NeedsStartTutorialSignal>()); });

    auto missions = Group("missions", "Missions");
    DeclareSwitch(missions, kMissionsTutorialId, "[On/Off] Missions Tutorial", "get_missions_tutorial_state",
                  "set_missions_tutorial_state");

    auto resources = Group("resources", "Resources");
    DeclareSwitch(resources, kOxygenConsumptionId, "[On/Off] Oxygen Tutorial", "get_oxygen_tutorial_state",
                  "set_oxygen_tutorial_state");
    resources.Operation("force_start_oxygen", "Try Start Tutorial",
                        [this] { ForceStart(kOxygenConsumptionId, Find<TutorialOxygenSupplySignal>()); });
    DeclareSwitch(resources, kPowerSupplyId, "[On/Off] Power Tutorial", "get_power_tutorial_state",
                  "set_power_tutorial_state");
    resources.Operation("force_start_power", "Try Start Tutorial",
                        [this] { ForceStart(kPowerSupplyId, Find<TutorialPowerSupplySignal>()); });
    DeclareSwitch(resources, kResourceCollectionId, "[On/Off] Resource Collection Tutorial", "get_r_tutorial_state",
                  "set_r_tutorial_state");
    resources.Operation("force_start_collection", "Try Start Tutorial",
                        [this] { ForceStart(kResourceCollectionId, Find<TutorialOxygenPowerCollectionSignal>()); });
}

}  // namespace orbika::tutorial
