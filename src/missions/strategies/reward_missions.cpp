#include "missions/strategies/reward_missions.h"

#include <vector>

#include "missions/model/missions_service.h"
#include "persistence/api/save_data.h"
#include "persistence/api/save_service.h"
#include "platform/log.h"

namespace orbika::missions {
namespace {

constexpr int kDaysInAWeek = 7;

}  // namespace

void CompleteDailyMissionInDifferentDay::OnInitializeDefaultValue() {
    _days.clear();
    _saves->DeleteSave(kSaveKey);
}

// A day of the week is numbered from 0 to 6, as the calendar numbers them: any other is none that the game wrote, and
// is left out with a warning, where each counted as a day of claims and one claim completed the mission at once. The
// list lands without it at once, where it was told of at every start until the next claim wrote the list.
void CompleteDailyMissionInDifferentDay::Loaded() {
    std::vector<int> saved;
    if (!_saves->TryToLoad(kSaveKey, saved)) return;
    for (const int day : saved) {
        if (day >= 0 && day < kDaysInAWeek) {
            _days.insert(day);
        } else {
            Log::Warning("{}/{}{}: {} is no day of the week; it is left out", persistence::SavePath::SavePathString(),
                         kSaveKey, persistence::kSaveExtension, day);
        }
    }
    if (_days.size() != saved.size()) _saves->Save(std::vector<int>(_days.begin(), _days.end()), kSaveKey);
}

void CompleteDailyMissionInDifferentDay::OnDailyMissionCompleted(AMissionStrategy&) {
    // The calendar day, not the mission day that begins at 06:00.
    if (!_days.insert(MissionUtils::NowDateTime().DayOfWeek()).second) return;
    Save().CurrentValue = static_cast<double>(_days.size());
    _saves->Save(std::vector<int>(_days.begin(), _days.end()), kSaveKey);
    OnValueChanged();
}

void CompletedAllDailyMission::OnInitializeDefaultValue() {
    _saves->Save(_missions->Daily().PeriodStartStamp(), kCurrentDayKey);
    _saves->DeleteSave(kCompleteDayKey);
}

void CompletedAllDailyMission::Loaded() {
    int64_t savedDay = 0;
    if (!_saves->TryToLoad(kCurrentDayKey, savedDay)) return;
    DateTime day = MissionUtils::FromStamp(savedDay);
    if (_missions->Daily().IsContinueLoadedMission(day, MissionUtils::NowUtc())) {
        if (MissionUtils::ToStamp(day) != savedDay) _saves->Save(MissionUtils::ToStamp(day), kCurrentDayKey);
        return;
    }
    int64_t completed = 0;
    if (_saves->TryToLoad(kCompleteDayKey, completed)) return;
    Save().CurrentValue = Save().BaseValue = 0;
    _saves->Save(_missions->Daily().PeriodStartStamp(), kCurrentDayKey);
}

void CompletedAllDailyMission::OnDailyMissionCompleted(AMissionStrategy&) {
    ++Save().CurrentValue;
    OnValueChanged();
}

void CompletedAllDailyMission::CompleteMission() {
    AMissionStrategy::CompleteMission();
    _saves->Save(_missions->Weekly().PeriodStartStamp(), kCompleteDayKey);
}

}  // namespace orbika::missions
