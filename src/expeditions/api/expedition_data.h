#pragma once

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "crew/api/occupation.h"
#include "engine/data/date_time.h"
#include "engine/records/archive.h"
#include "engine/records/kept_copy.h"
#include "station/api/requirements.h"

// The records of expeditions: what the tuning says about each one, and what the save keeps of each.
namespace orbika::expeditions {

inline constexpr const char* kExpeditionsDataKey = "ExpeditionsData";
inline constexpr const char* kExpeditionsDataPath = "DefaultConfig/ExpeditionsData";
inline constexpr const char* kExpeditionsGlobalKey = "ExpeditionsGlobalConfig";
inline constexpr const char* kExpeditionsGlobalPath = "DefaultConfig/ExpeditionsGlobalConfig";
inline constexpr const char* kExpeditionSaveKey = "ExpeditionSave";

enum class EExpeditionStatusType { Available = 1, Unavailable, Claimed, InProgress, Success, Failed, Locked };
ORBIKA_ENUM(EExpeditionStatusType, Available, Unavailable, Claimed, InProgress, Success, Failed, Locked)

// A run: under way, or ended and waiting for its claim.
inline bool HasRun(EExpeditionStatusType status) {
    return status == EExpeditionStatusType::InProgress || status == EExpeditionStatusType::Success ||
           status == EExpeditionStatusType::Failed;
}

// How a forced ending turns out: rolled against the success rate, or fixed.
enum class EExpeditionCompleteFlag { Original = 1, Success, Fail };
ORBIKA_ENUM(EExpeditionCompleteFlag, Original, Success, Fail)

enum class EExpeditionDifficultyType { Easy = 1, Normal, Hard, Boss };
ORBIKA_ENUM(EExpeditionDifficultyType, Easy, Normal, Hard, Boss)

// Which property of a crew member a slot tests.
enum class EExpeditionRequirementType { Job = 1, Level, Rank, Rarity };
ORBIKA_ENUM(EExpeditionRequirementType, Job, Level, Rank, Rarity)

// Mandatory: equal. Minimum: at least. Recommended: equal earns bonus points, and never blocks.
enum class EExpeditionRestrictionType { Mandatory = 1, Minimum, Recommended };
ORBIKA_ENUM(EExpeditionRestrictionType, Mandatory, Minimum, Recommended)

enum class EExpeditionSpaceSystemType { Locked = 1, Unlocked, Available, Completed };
ORBIKA_ENUM(EExpeditionSpaceSystemType, Locked, Unlocked, Available, Completed)

struct ExpeditionRequirementData {
    EExpeditionRequirementType Category = EExpeditionRequirementType::Job;
    EExpeditionRestrictionType RestrictionType = EExpeditionRestrictionType::Mandatory;
    // An occupation, a level, a rank or a rarity, by the category.
    int Value = 0;

    bool operator==(const ExpeditionRequirementData&) const = default;
    void Fields(Archive& a);
};

// A wallet currency ("soft", "hard", "keyTitanium", "keyGold") or, failing that, a station resource.
struct ExpeditionRewardData {
    std::string Type;
    double Value = 0;

    void Fields(Archive& a);
};
// Whether a claim pays a reward of this kind: a currency of the wallet or a resource of the station.
bool IsAKindThatIsPaid(std::string_view type);

// Rewards of one kind compare equal.
struct ExpeditionRewardDataTypeComparer {
    bool operator()(const ExpeditionRewardData& a, const ExpeditionRewardData& b) const { return a.Type < b.Type; }
};
// The number of distinct kinds among the rewards.
int DistinctRewardTypes(const std::vector<ExpeditionRewardData>& rewards);

// The crew seats that an expedition's windows show.
inline constexpr int kMostCrewSlots = 3;

struct ExpeditionData {
    std::string Id;
    std::string NameKey;
    std::string DescriptionKey;
    TimeSpan Duration;
    bool IsMandatory = false;
    int MaxCrewSlots = 0;
    int MinCrew = 0;
    int Period = 0;
    int RepeatCount = 0;
    // The crew points that make the success rate 1.
    int ExpeditionPoints = 0;
    EExpeditionDifficultyType Difficulty = EExpeditionDifficultyType::Normal;
    EExpeditionStatusType ExpeditionStatus = EExpeditionStatusType::Unavailable;
    float LaunchPrice = 0;
    std::vector<std::string> UnlockConditions;
    // Element i holds the requirements of slot i.
    std::vector<std::vector<ExpeditionRequirementData>> Requirements;
    std::vector<ExpeditionRewardData> Rewards;

    void Fields(Archive& a);
};

struct ExpeditionsDataConfig {
    std::vector<ExpeditionData> Expeditions;

    void Fields(Archive& a);
};

struct ExpeditionGlobalData {
    bool ShowExpeditionButton = true;
    std::vector<station::Requirement> Requirements;
    int MaxActiveExpeditions = 3;
    std::map<crew::ECrewMemberOccupation, float> AstronautTypeCoefficients;
    float PointsIfRequirementsMet = 0;
    float LowSuccessRate = 0;

    void Fields(Archive& a);
};

// The live state of one expedition.
struct ExpeditionSaveData {
    std::string Id;
    EExpeditionStatusType Status = EExpeditionStatusType::Unavailable;
    DateTime StartTime;
    DateTime FinishTime;
    TimeSpan SkippedTime;
    // In slot order, each id once; empty slots give one empty text between them all.
    std::vector<std::string> CrewIds;
    float CrewPoints = 0;
    int ReduceTimeByAdCount = 0;
    bool FinishEventWasSent = false;
    // Put away, claimed, by a turn of the board, until its group comes round again by a turn: a board that a count
    // changed since fills its places from the group that it shows, and such a one holds its place as claimed there.
    bool PutAwayAtATurn = false;
    // The expedition that a run under way, or waiting for its claim, is played on, from its launch to its end: a
    // later config that lacks it bounds the runs that may be launched, never this one. What of it cannot be read is
    // the config's of its id.
    KeptCopy<ExpeditionData> Expedition;
    // Not saved: the points read agree with their mark, and are those that the run was launched with.
    bool CrewPointsSound = false;
    // Not saved: the status read told nothing, nor did its mark, and it was told by the rest of the record.
    bool StatusToldByTheRest = false;
    // Not saved: the crew ids read lost a member of the run (an entry that was not text, or the list itself), and
    // the places of such entries.
    bool CrewIdsLost = false;
    std::vector<size_t> LostCrewPlaces;

    void Fields(Archive& a);

private:
    static constexpr auto kToldByTheRest = static_cast<EExpeditionStatusType>(0);
};

// Where a warning about the saved record of that expedition points: its file, and the record in it.
std::string SavedRecordPlace(const std::string& id);

struct SpaceSystemSaveData {
    std::string Id;
    EExpeditionSpaceSystemType Status = EExpeditionSpaceSystemType::Locked;

    void Fields(Archive& a) {
        a("Id", Id);
        a.ByName("Status", Status);
    }
};

struct ZoneSaveData {
    std::string Id;
    bool IsCompleted = false;

    void Fields(Archive& a) {
        a("Id", Id);
        a("IsCompleted", IsCompleted);
    }
};

struct ExpeditionSave {
    int TotalSuccessExpedition = 0;
    int ExpeditionOffsetIndex = 0;
    std::map<std::string, SpaceSystemSaveData> SpaceSystemsData;
    std::map<std::string, std::shared_ptr<ExpeditionSaveData>> ExpeditionsData;
    std::map<std::string, ZoneSaveData> ZonesData;

    void Fields(Archive& a) {
        // A count that the game writes from 0 up: one below nothing began a chapter's mission of successes below it.
        a("TotalSuccessExpedition", TotalSuccessExpedition, Range{0, std::numeric_limits<int>::max()});
        // The game writes none below nothing; one past the list's groups, as a config of more groups leaves it, is
        // taken round them.
        a("ExpeditionOffsetIndex", ExpeditionOffsetIndex, Range{0, std::numeric_limits<int>::max()});
        a("SpaceSystemsData", SpaceSystemsData);
        a("ExpeditionsData", ExpeditionsData);
        a("ZonesData", ZonesData);
    }
};

}  // namespace orbika::expeditions
