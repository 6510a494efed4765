#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/injection/inject.h"
#include "engine/records/archive.h"
#include "persistence/api/time_provider.h"
#include "station/api/module_type.h"

namespace orbika::persistence {
class ISaveService;
}

namespace orbika::critical_events {

// A module's index is never below 0: one outside an int is damage to the fire's record, which then reads as none,
// never a fire on another module.
inline constexpr Range<int> kModuleIndexRange{0, std::numeric_limits<int>::max(), OutOfRange::Damages};

class ACritEventService;
class ITimer;

// The fire under way, and the play time since the last one.
struct CritEventSaveData {
    // The length of the countdown that the fire broke out with; an earlier build wrote the config's in use. One past
    // what a config may give tells none.
    float TotalDuration = 0;
    int MinigameProgress = 0;
    bool InProgress = false;
    // The alert was still open.
    bool IsPaused = false;
    station::EModuleType ModuleType = station::EModuleType::None;
    int ModuleIndex = 0;
    float TimeLeft = 0;
    float Time = 0;

    void Fields(Archive& a) {
        a("TotalDuration", TotalDuration, Within(0.f, persistence::kLongestWait<float>));
        a("MinigameProgress", MinigameProgress);
        a("InProgress", InProgress);
        a("IsPaused", IsPaused);
        a("ModuleType", ModuleType);
        a("ModuleIndex", ModuleIndex, kModuleIndexRange);
        a("TimeLeft", TimeLeft);
        // The play since the last fire, which the game counts from 0: below nothing, where a second added is lost, no
        // fire came again.
        a("Time", Time, Range{0.f, persistence::kLongestWait<float>});
    }
};

// The boost or penalty that follows a fire, while it lasts.
struct CritEventBonusData {
    float TimeLeft = 0;
    station::EModuleType ModuleType = station::EModuleType::None;
    int ModuleIndex = 0;
    bool Success = false;
    // The length that it was earned at; none in a record of an earlier build, nor in one past what a config may give.
    float ProductionDuration = 0;

    void Fields(Archive& a) {
        a("TimeLeft", TimeLeft);
        a("ModuleType", ModuleType);
        a("ModuleIndex", ModuleIndex, kModuleIndexRange);
        a("Success", Success);
        a("ProductionDuration", ProductionDuration, Above(0.f, persistence::kLongestWait<float>));
    }
};

// The fires under way, and the boosts or penalties after one, on modules that a start left out while their saves keep
// them, each as it was read: play neither shows nor counts them, and the start that stands a module again takes up
// what waits for it.
struct CritEventsWaiting {
    std::vector<CritEventSaveData> Fires;
    std::vector<CritEventBonusData> Bonuses;

    bool Empty() const { return Fires.empty() && Bonuses.empty(); }
    void Fields(Archive& a) {
        a("Fires", Fires);
        a("Bonuses", Bonuses);
    }
};

class CritEventSaveService : public Object {
public:
    static constexpr const char* kSavePath = "Critical Event Save";
    static constexpr const char* kSaveBonusPath = "Critical Bonus Event Save";
    static constexpr const char* kWaitingPath = "Critical Events Waiting";

    void Save();
    std::optional<CritEventSaveData> Load();
    std::optional<CritEventBonusData> LoadBonusData();
    // Writes the boost or penalty as a start left it.
    void SaveBonus(const CritEventBonusData& bonus);
    void DeleteBonusKey();

    // What waits for its module, read at the start and written at every save.
    CritEventsWaiting& Waiting() { return _waiting; }
    void LoadWaiting();
    // Writes at once, in one frame, what the start moved between the fire's, the boost's and the waiting records: the
    // fire and the boost as the start leaves them (none for no boost), and those that wait.
    void LandTheStart(const std::optional<CritEventSaveData>& fire, const std::optional<CritEventBonusData>& bonus);

private:
    void SaveWaiting();

    InjectOptional<persistence::ISaveService> _saveService{this};
    Inject<ACritEventService> _service{this};
    Inject<ITimer> _timer{this};
    CritEventSaveData _data;
    std::optional<CritEventBonusData> _loadDataBonus;
    CritEventsWaiting _waiting;
};

}  // namespace orbika::critical_events
