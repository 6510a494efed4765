/*
 * Declares the console's mission cheats: Declare builds the entries, and the selected track and
 * the added days live here between presses.
 */
#pragma once

#include "cheats/api/cheat_set.h"
#include "engine/core/event.h"
#include "engine/routines/routine.h"
#include "missions/api/mission_records.h"

namespace orbika::framework {
class ICoroutineProvider;
}
namespace orbika::ui {
struct CloseWindowSignal;
}

namespace orbika::missions {

class MissionsService;

// For testers: days added to the missions' clock, missions completed or collected on one track, a chapter jump, and
// the mission saves cleared.
class MissionCheats : public cheats::CheatSet {
public:
    static cheats::CheatClass Class() { return {.Name = "Missions", .Context = cheats::kGameContext}; }

    static constexpr int kMinAddedDay = 0;
    static constexpr int kMaxAddedDay = 7;

    // These events carry no value, so a listener reads the state back itself.
    Event<> OnChangeDays;
    Event<> OnChapterStateChangeAction;
    Event<> OnDailyStateChangeAction;
    Event<> OnWeeklyStateChangeAction;

    ETimePeriodMission Period() const { return _timePeriod; }
    void SelectPeriod(ETimePeriodMission period);

private:
    void Declare() override;
    void OnInjected() override;
    Routine JumpToChapter(int number);

    // Held in memory until the save operation writes it; it starts at 0 whatever the preferences
    // hold.
    int _addedDay = 0;
    ETimePeriodMission _timePeriod = ETimePeriodMission::Chapter;
    // SelectPeriod keeps at most one of the three flags up, in step with _timePeriod.
    bool _isChaptersEnabled = false;
    bool _isDailyEnabled = false;
    bool _isWeeklyEnabled = false;

    Inject<MissionsService> _missions{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};
    Inject<framework::ICoroutineProvider> _routines{this};
};

}  // namespace orbika::missions
