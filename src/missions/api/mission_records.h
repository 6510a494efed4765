#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/archive.h"
#include "engine/records/kept_copy.h"
#include "engine/records/named_content.h"
#include "framework/utilities/reward_data.h"
#include "persistence/api/time_provider.h"

// What the missions keep: their tuning, read at boot, and the player's progress on the three tracks.
namespace orbika::missions {

using framework::RewardData;
using framework::RewardType;

// The track a mission runs in, also called its period.
enum class ETimePeriodMission : int32_t { Daily, Weekly, Chapter };
ORBIKA_ENUM(ETimePeriodMission, Daily, Weekly, Chapter)

// The draw group: a day draws from A, B and C; a week one Completion, one ActionBased and one more of any group.
enum class MissionGlobalType : uint8_t { TypeA, TypeB, TypeC, ActionBased, Completion, Chapter };
ORBIKA_ENUM(MissionGlobalType, TypeA, TypeB, TypeC, ActionBased, Completion, Chapter)

// What a row of the missions window shows.
enum class EMissionCatalogItem : int32_t { InProgress, Claim, Claimed };

enum class IconType : int32_t {
    Collect,
    Speed,
    Mining,
    Upgrade,
    Build,
    Hire,
    Automatize,
    Emergency,
    Revive,
    ReachAnxiety,
    ActionBased,
    Completion,
    Oxygen,
    Power,
    PowerStorage,
    ReviveCrew,
    Food,
    Capsule,
    IncreaseCrewNumber,
    UpgradeAstronautRank,
    OpenLootBoxes,
    IncreaseStorage,
    AssignCrew,
    UpgradeModuleRank1,
    UpgradeModuleRank2,
    UpgradeModuleRank3,
    UpgradeModuleRank4,
    UpgradeModuleRank5,
    ExpeditionComplete,
    ExpeditionLaunch,
};

// The group of the terms that a mission's config names.
inline constexpr const char* kMissionTermsGroup = "Missions/";

// One mission of a track's list. `Id` is the mission's kind within its track.
struct MissionConfig {
    int Id = 0;
    MissionGlobalType GlobalType = MissionGlobalType::TypeA;
    int ObjectiveQuantity = 0;
    std::string ObjectiveLocalizationKey;
    std::vector<RewardData> Rewards;
    std::string DetailsLocalizationKey;
    float RewardMultiplier = 0;
    bool CalculateRewardQuantity = false;
    bool UseObjectiveMultiplier = false;

    void Fields(Archive& a) {
        a("Id", Id);
        a("GlobalType", GlobalType);
        // A target below 1 is a mission done as it is drawn, claimed for nothing.
        a("ObjectiveQuantity", ObjectiveQuantity, AtLeast(1));
        // What the mission's card says, and the details below it, which a mission may go without: one that names a
        // term with no text keeps the one read over.
        a("ObjectiveLocalizationKey", ObjectiveLocalizationKey, ATerm(kMissionTermsGroup));
        a("Rewards", Rewards);
        a("DetailsLocalizationKey", DetailsLocalizationKey, ATermOrNone(kMissionTermsGroup));
        a("RewardMultiplier", RewardMultiplier, AtLeast(0.f));
        a("CalculateRewardQuantity", CalculateRewardQuantity);
        a("UseObjectiveMultiplier", UseObjectiveMultiplier);
    }
};

// One track's list; the track is told by where it was read from.
struct MissionsConfig {
    std::vector<MissionConfig> Missions;

    void Fields(Archive& a) { a("Missions", Missions); }
};

struct MissionsEconomicConfig {
    std::vector<RewardData> DailyGroupReward;
    std::vector<RewardData> WeeklyGroupReward;
    int RerollMissionCost = 0;

    void Fields(Archive& a) {
        a("DailyGroupReward", DailyGroupReward);
        a("WeeklyGroupReward", WeeklyGroupReward);
        a("RerollMissionCost", RerollMissionCost, AtLeast(0));
    }
};

// Chapters are numbered from 1; their missions are chapter kinds, in the order shown, each once.
struct Chapter {
    int Id = 0;
    std::vector<int> MissionsIds;
    std::vector<RewardData> Rewards;

    void Fields(Archive& a) {
        a("Id", Id);
        a("MissionsIds", MissionsIds);
        if (a.IsReading()) LeaveOutCopies(a.Source());
        a("Rewards", Rewards);
    }

private:
    // A mission listed again is the chapter's once: the copy is left out with a warning, so that the chapter begins
    // it once and its goal counts it once, where it began twice, one shown, and the goal waited for one more.
    void LeaveOutCopies(const Json& source) {
        // Each entry read stands at its place in the file, unless one was left out.
        const Json* listed = source.Find("MissionsIds");
        const bool isInPlace = listed && listed->IsArray() && listed->Size() == std::ssize(MissionsIds);
        std::vector<int> held;
        for (int i = 0; i < std::ssize(MissionsIds); ++i) {
            const int id = MissionsIds[i];
            if (std::ranges::find(held, id) == held.end()) {
                held.push_back(id);
                continue;
            }
            const std::string text = fmt::format("mission {} is listed twice; the copy is left out", id);
            if (isInPlace) {
                (*listed)[i].Warn(text);
            } else {
                source.Warn("MissionsIds: " + text);
            }
        }
        MissionsIds = std::move(held);
    }
};

struct ChaptersConfig {
    std::vector<Chapter> Chapters;

    // A chapter of an id below 1, which no player reaches, or of no mission, whose reward was there at once for nothing
    // and which began none, is left out with a warning, and so is one of an id that a chapter before it has, which no
    // player reaches either: the first of the id is the one played. A published list of no chapter has none to play or
    // to show a saved chapter as, which offered a reward of no chapter: it keeps the chapters that it is read over.
    void Fields(Archive& a) {
        std::vector<Chapter> kept;
        if (a.IsReading()) kept = Chapters;
        a("Chapters", Chapters);
        if (a.IsReading()) LeaveOutUnplayable(a.Source());
        if (a.IsReading() && Chapters.empty() && !kept.empty()) {
            a.Source().Warn("Chapters: the list is empty; the chapters that it is read over are kept");
            Chapters = std::move(kept);
        }
    }

private:
    void LeaveOutUnplayable(const Json& source) {
        // Each entry read stands at its place in the file, unless one was left out.
        const Json* listed = source.Find("Chapters");
        const bool isInPlace = listed && listed->IsArray() && listed->Size() == std::ssize(Chapters);
        std::vector<Chapter> playable;
        for (int i = 0; i < std::ssize(Chapters); ++i) {
            Chapter& chapter = Chapters[i];
            const bool isNumbered = chapter.Id >= 1;
            const bool isACopy = std::ranges::find(playable, chapter.Id, &Chapter::Id) != playable.end();
            if (isNumbered && !chapter.MissionsIds.empty() && !isACopy) {
                playable.push_back(std::move(chapter));
                continue;
            }
            const char* member = isNumbered && !isACopy ? "MissionsIds" : "Id";
            const std::string text =
                !isNumbered
                    ? fmt::format("{} names no chapter, which are numbered from 1; the chapter is left out", chapter.Id)
                : isACopy ? fmt::format(
                                "{} is the id of a chapter before it, which is the one played; this one is "
                                "left out",
                                chapter.Id)
                          : std::string("the chapter holds no mission; it is left out");
            const Json* place = isInPlace ? (*listed)[i].Find(member) : nullptr;
            if (place) {
                place->Warn(text);
            } else {
                source.Warn(fmt::format("Chapters[{}].{}: {}", i, member, text));
            }
        }
        Chapters = std::move(playable);
    }
};

// One started mission. Progress is `CurrentValue` minus `BaseValue`.
struct MissionSave {
    int Id = 0;
    double CurrentValue = 0;
    double ObjectiveQuantity = 0;
    double BaseValue = 0;
    std::vector<RewardData> CalculatedReward;
    int CommandModuleLevel = 0;
    bool IsFocused = false;
    bool IsManualFocused = false;
    bool RewardReceived = false;
    bool IsComplete = false;
    // As read: the record tells no target, none or one below nothing. Never written.
    bool TargetUnread = false;

    // The amounts that progress counts and starts from reach what the wallet holds, any finite number; a target is a
    // config's whole number, 1 at least, times its multiplier, below 2^62, and one of nothing that an earlier release
    // drew under a published target below 1 is read as written. A start below nothing, or a value past these, is no
    // mission the game started, and neither is an id below nothing: it is left out of its track. A target below
    // nothing, or none, which no release wrote, is told by its mission's config (`StartLoadedMissions`).
    static constexpr double kMostAmount = std::numeric_limits<double>::max();
    static constexpr double kMostTarget = 0x1p62;

    void Fields(Archive& a) {
        a("Id", Id, Range{0, std::numeric_limits<int>::max(), OutOfRange::Damages});
        a("CurrentValue", CurrentValue, Range{-kMostAmount, kMostAmount, OutOfRange::Damages});
        a("ObjectiveQuantity", ObjectiveQuantity, Range{-kMostTarget, kMostTarget, OutOfRange::Damages});
        if (a.IsReading()) TargetUnread = !a.Source().Find("ObjectiveQuantity") || ObjectiveQuantity < 0;
        a("BaseValue", BaseValue, Range{0.0, kMostAmount, OutOfRange::Damages});
        a("CalculatedReward", CalculatedReward);
        a("CommandModuleLevel", CommandModuleLevel);
        a("IsFocused", IsFocused);
        a("IsManualFocused", IsManualFocused);
        a("RewardReceived", RewardReceived);
        a("IsComplete", IsComplete);
    }
};
using MissionSavePtr = std::shared_ptr<MissionSave>;

// One track's period. `StartMissions` is its start in Unix seconds, 0 for chapters; an earlier build saved the local
// reading, which is off by the zone's offset. `Begun` names the days or weeks whose missions have begun, this one last,
// by the local reading of their starts (`persistence::PeriodsBegun`), so that none begins twice; an earlier build's
// record lacks it, and its start then names its period. `HeldLeft` is what was left, in seconds, of a wait that a clock
// put back held to end before the period's own end, so that the next start holds it no longer than the time away
// leaves of it; negative when nothing held it. `EndLeft` is what was left, in seconds by the calendar, until the wait's
// end, so that the next start tells an end that came in the time away from a calendar moved forward; negative when the
// wait had no end, or in an earlier build's record. `DrawnAhead` tells a set drawn while the calendar was ahead of the
// game's reckoning of the moment, which a clock put right ends at its next period; an earlier build's record lacks it.
// `HeldBack` tells a set whose own end a clock put back left more than its length away, which a clock put right places
// on the local clock; an earlier build's record lacks it. `SavedAt` is the game's reckoning of the moment at which the
// record was written, in Unix seconds, which `HeldLeft` and `EndLeft` are as of: the next start takes off them the
// time that has passed since, and not the time away, which may count from an earlier moment, as the last leave to the
// background; negative in an earlier build's record, which takes off the time away. `WrittenAhead` tells a record
// written while the calendar read an hour or more ahead of that reckoning, whose hold a clock put right before the next
// start tells nothing of; an earlier build's record lacks it. `HeldFastBy` is how far, in seconds, the calendar read
// ahead of that reckoning as the hold that `HeldLeft` keeps was set, as a clock set fast by hand leaves it: the hold
// was measured to the end as that clock read it, which a start with the calendar right over a power cut, a kill or a
// quit tells from the set's own end; 0 where it read no further ahead, or nothing held the set, and in a record that
// lacks it. `GroupReward` is the set's own
// reward as it stood when the set was completed, which its claim pays whatever a config published since says; an
// earlier build's record, or one of a set not yet completed, lacks it, and the config in use pays. `Track` names the
// track's save, whose record this is (`kDailySaveKey`, `kWeeklySaveKey`, `kChapterSaveKey`): the three tracks share
// this record, and their missions' ids too, so that one track's file put in another's place, read as that one's, gave
// a week's missions done as a day's, or a chapter's reward ready without its missions. Such a file reads as none; an
// earlier build's record lacks it. `NoneInPlay` tells a chapter's record of which no mission was in play when it was
// written, as under a published config that lacks them, so that the start at which they are in play again begins them
// as a chapter begins in play; an earlier build's record lacks it.
struct MissionsSave {
    std::string Track;
    std::vector<MissionSavePtr> CurrentMissions;
    bool ClaimedGroup = false;
    int64_t StartMissions = 0;
    // The start as the file has it where it is no whole number ("NaN", 1.5), which is never written: its track holds
    // it as it holds one outside its range.
    std::string StartMissionsUnread;
    std::vector<int64_t> Begun;
    double HeldLeft = -1;
    double EndLeft = -1;
    bool DrawnAhead = false;
    bool HeldBack = false;
    double SavedAt = -1;
    bool WrittenAhead = false;
    double HeldFastBy = 0;
    KeptCopy<std::vector<RewardData>> GroupReward;
    bool NoneInPlay = false;

    void Fields(Archive& a) {
        a.OwnName("Track", Track);
        a("CurrentMissions", CurrentMissions);
        a("ClaimedGroup", ClaimedGroup);
        // A start lies within the Unix epoch and the calendar's end, where the game's clock stops: one outside them
        // is held by its track, which tells it by the periods begun and says what comes back (`LoadSaves`). A period
        // named outside them is none that began: it is left out, where it stopped every later one from beginning.
        a.Wide("StartMissions", StartMissions, StartMissionsUnread);
        a("Begun", Begun, Range<int64_t>{0, persistence::ITimeProvider::kNever, OutOfRange::Damages});
        a("HeldLeft", HeldLeft);
        a("EndLeft", EndLeft);
        a("DrawnAhead", DrawnAhead);
        a("HeldBack", HeldBack);
        a("SavedAt", SavedAt);
        a("WrittenAhead", WrittenAhead);
        // No further than the calendar's span: one outside it, or no number, is no lead that a clock had, and costs
        // this field alone, which then tells nothing of the hold.
        a("HeldFastBy", HeldFastBy, Within(0.0, static_cast<double>(persistence::ITimeProvider::kNever)));
        GroupReward.Field(a, "GroupReward");
        a("NoneInPlay", NoneInPlay);
    }
};

struct FocusedMissionData {
    int IdMission = 0;
    ETimePeriodMission TimePeriod = ETimePeriodMission::Daily;

    void Fields(Archive& a) {
        a("IdMission", IdMission);
        a("TimePeriod", TimePeriod);
    }
};

// The chapters whose reward was claimed, by their missions: a chapter all of whose missions are here was played.
struct ChaptersPlayed {
    std::vector<int> Missions;

    void Fields(Archive& a) { a("Missions", Missions); }
};

// Save keys.
inline constexpr const char* kDailySaveKey = "DailyMission";
inline constexpr const char* kWeeklySaveKey = "WeeklyMission";
inline constexpr const char* kChapterSaveKey = "ChapterMissions";
inline constexpr const char* kChapterNumberKey = "ChapterNumber";
inline constexpr const char* kChaptersPlayedKey = "ChaptersPlayed";
inline constexpr const char* kFocusedMissionKey = "FocusedMissionData";
inline constexpr const char* kUpgradedCrewMembersKey = "UpgradedCrewMembers";
inline constexpr const char* kMiningEquipmentUpgradeKey = "MiningEquipmentUpgrade";
// Days added to the missions' clock by the console.
inline constexpr const char* kAdditionalDaysKey = "AdditionalKey";

}  // namespace orbika::missions
