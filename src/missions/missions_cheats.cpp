/*
 * Fills the cheat console with three groups: clearing the mission saves, adding days, and
 * completing or claiming missions on a chosen track. The day slider changes a number in memory,
 * and a separate operation stores it in the preferences. The track operations act on the period
 * that SelectPeriod sets along with one of three flags, which hidden getters read back for the
 * toggles. The chapter jump runs as a coroutine.
 */
#include "missions/missions_cheats.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "framework/providers/coroutine_provider.h"
#include "missions/model/missions_service.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "ui/api/window_signals.h"

namespace orbika::missions {
namespace {

int StoredDays() { return CurrentHost().Preferences().GetInt(kAdditionalDaysKey, 0); }

}  // namespace

void MissionCheats::OnInjected() {
    CheatSet::OnInjected();
    // _timePeriod already starts as Chapter, but its flag starts false, so this call is what
    // raises the flag and the events.
    SelectPeriod(ETimePeriodMission::Chapter);
}

// Leaves exactly one flag up. All three events fire first with the flags down and _timePeriod
// still on the old track; then the chosen track's event fires again with its flag up, so a
// listener must read the state anew at each call.
void MissionCheats::SelectPeriod(ETimePeriodMission period) {
    bool& flag = period == ETimePeriodMission::Chapter ? _isChaptersEnabled
                 : period == ETimePeriodMission::Daily ? _isDailyEnabled
                                                       : _isWeeklyEnabled;
    // The toggles ignore their new value and call here, so switching off the active track does
    // nothing and one track stays selected.
    if (flag) return;
    _isChaptersEnabled = _isDailyEnabled = _isWeeklyEnabled = false;
    OnChapterStateChangeAction.Invoke();
    OnDailyStateChangeAction.Invoke();
    OnWeeklyStateChangeAction.Invoke();
    _timePeriod = period;
    flag = true;
    (period == ETimePeriodMission::Chapter ? OnChapterStateChangeAction
     : period == ETimePeriodMission::Daily ? OnDailyStateChangeAction
                                           : OnWeeklyStateChangeAction)
        .Invoke();
}

void MissionCheats::Declare() {
    auto missions = Group("missions", "Missions");
    missions.Operation("remove_missions_save", "Remove saves of mission", [this] {
        _missions->ClearSaves();
        CurrentHost().Preferences().DeleteKey(kAdditionalDaysKey);
        World::Current().RequestQuit();
    });

    auto days = Group("plusDaysMissions", "Plus Days Missions");
    days.Listener("GetAddedDays", OnChangeDays);
    days.Range("GetAddedDays", "Set Plus Day Mission: ",
               [this](float value) {
                   // Cuts the slider's fraction down to whole days: 0.5 * 7 is 3.5 and gives 3,
                   // and 7 days need the slider at its very top.
                   _addedDay = static_cast<int>(std::clamp(value, 0.0f, 1.0f) * kMaxAddedDay);
                   OnChangeDays.Invoke();
               })
        .QuickAccess()
        .DependsOn("GetAddedDaysNormalized");
    days.DataGetter("GetAddedDays", "Added days: ", [this] { return _addedDay; })
        .QuickAccess()
        .Order(250)
        .DependsOn("GetAddedDays");
    days.DataGetter("GetAddedDays", "Initial added days: ", [] { return StoredDays(); }).QuickAccess().Order(250);
    days.Operation("remove_missions_save", "Save added days", [this] {
        CurrentHost().Preferences().SetInt(kAdditionalDaysKey, _addedDay);
        World::Current().RequestQuit();
    });
    // The casts keep the fraction: 3 days read as 3 / 7, about 0.43, where integer division would
    // give 0.
    days.DataGetter("GetAddedDaysNormalized", "",
                    [this] { return static_cast<float>(_addedDay) / static_cast<float>(kMaxAddedDay); })
        .Hidden();

    auto skip = Group("skipMissions", "Skip Missions");
    skip.Operation("set_chapter", "Set chapter",
                   [this](int numberChapter) {
                       _closeWindow->Dispatch(ui::WindowLayers::Popup);
                       _routines->StartCoroutine(JumpToChapter(numberChapter));
                   })
        .Takes({{"numberChapter", 1}});
    const auto period = [&skip, this](const char* set, const char* name, const char* get, const char* listen,
                                      ETimePeriodMission value, bool& flag, Event<>& changed) {
        // The track is copied into the handler because the parameter is gone by the time the
        // toggle is used; the flag is a member taken by reference, so the getter reads its value
        // of that moment.
        skip.Toggle(set, name, [this, value](bool) { SelectPeriod(value); }).DependsOn(get, listen);
        skip.DataGetter(get, "", [&flag] { return flag; }).Hidden();
        skip.Listener(listen, changed).Hidden();
    };
    period("set_chapters_mission", "Chapters:", "get_chapters_mission", "Set chapters:", ETimePeriodMission::Chapter,
           _isChaptersEnabled, OnChapterStateChangeAction);
    period("set_daily_mission", "Daily:", "get_daily_mission", "Set daily:", ETimePeriodMission::Daily, _isDailyEnabled,
           OnDailyStateChangeAction);
    period("set_weekly_missions", "Weekly:", "get_weekly_missions", "Weekly: ", ETimePeriodMission::Weekly,
           _isWeeklyEnabled, OnWeeklyStateChangeAction);
    skip.Operation("complete_all_missions", "Complete all missions",
                   [this] { _missions->CompleteAllMissions(_timePeriod, false); });
    skip.Operation("collect_all_missions", "Collect all missions",
                   [this] { _missions->CollectAllMissions(_timePeriod); });
    skip.Operation("complete_mission", "Complete mission",
                   [this](int id) { _missions->CompleteMission(_timePeriod, id); })
        .Takes({{"id", 0}});
}

Routine MissionCheats::JumpToChapter(int number) {
    co_await WaitSeconds(0.2f);
    // The current chapter is finished and claimed before the jump. SetChapter comes last so that
    // the asked number stands whatever chapter the group's claim has opened.
    _missions->CompleteAllMissions(ETimePeriodMission::Chapter, true);
    _missions->CompleteGroupMission(ETimePeriodMission::Chapter, true);
    _missions->SetChapter(number);
}

}  // namespace orbika::missions
