#pragma once

#include <optional>

#include "crew/api/parameter.h"
#include "crew/api/vocabulary.h"
#include "engine/core/math.h"
#include "engine/records/json.h"

// The crew as it is saved, and as the initial config describes a new game's.
namespace orbika::crew {

// A position that is saved under the keys "X", "Y" and "Z".
struct Vector3Serializable {
    Vector3Serializable() = default;
    Vector3Serializable(float x, float y, float z) : X(x), Y(y), Z(z) {}
    Vector3Serializable(Vec3 position) : X(position.x), Y(position.y), Z(position.z) {}
    Vec3 ToVec3() const { return {X, Y, Z}; }

    float X = 0, Y = 0, Z = 0;

    void Fields(Archive& a);
};

// The index of a crew module or a post that names no module, as one that a save cannot read does.
inline constexpr int kNoCrewModuleIndex = -1;
// A saved dormitory or bed index that names none, as one that the record lacks or cannot read does.
inline constexpr int kNoBedIndex = -1;

// The place that a member held in a module that a start left out, or whose dormitory it left out, to which it goes back
// when that module and that dormitory stand again.
struct CrewPost {
    // The crew module's id and index; an index that cannot be read names no module.
    std::string Id;
    int Index = kNoCrewModuleIndex;
    // As a pilot.
    bool Special = false;
    // The index of the dormitory that held the member's bed, where the start left that one out; written only then.
    int Dormitory = kNoCrewModuleIndex;

    bool operator==(const CrewPost&) const = default;
    void Fields(Archive& a);
};

// A member's progress. Whatever describes the member comes from its template, as does a need that is left out. A need
// is kept as it was written, to be laid over the template's when the member is rebuilt.
struct CrewMemberRecord {
    std::string Id;
    std::optional<Json> Health, Fun, Comfort, Hygiene, Food, Sleep;
    bool RecoverFun = false;
    Vector3Serializable DeathPosition;
    // None where the record lacks them or cannot read them, so that such a member is given a free bed at the start
    // rather than one of dormitory 0 that may be another's.
    int DormIndex = kNoBedIndex;
    int BedIndex = kNoBedIndex;
    int ShuttleIndex = 0;
    CrewMemberState CurrentState = CrewMemberState::None;
    bool WasAssigned = false;
    ECrewMemberCyclePhase CyclePhase = ECrewMemberCyclePhase::None;
    // A member comes back with at least one of each, so a value that the file lacks or damages is one.
    int CardAmount = 1;
    int CurrentRank = 1;
    int CurrentLevel = 1;
    bool Discovered = false;
    // Written only for a member that waits for its module.
    std::optional<CrewPost> ReturnsTo;
    // Not saved: whether the record read holds its id as the game writes it, as text, which one of another type, or
    // none at all, is not.
    bool IdIsText = true;
    // Not written: its place in its list as the file has it, counting the records left out before it.
    int PlaceAsWritten = -1;

    void Fields(Archive& a);
};

struct CrewModuleRecord {
    std::string Id;
    // A save's module whose index cannot be read names no module (kNoCrewModuleIndex); a config's is 0.
    int Index = 0;
    std::vector<CrewMemberRecord> AllCrew;
    std::vector<CrewMemberRecord> AllSpecialCrew;
    bool HasAliveAssignedCrew = false;
    bool HasAliveAssignedSpecialCrew = false;
    // Not written: its place in the save's list, counting the records left out before it. The game writes the modules
    // in the order of their kinds, then of their indexes.
    int PlaceAsWritten = -1;

    void Fields(Archive& a);
};

struct CrewStationRecord {
    int CrewConfigCounter = 0;
    std::vector<CrewModuleRecord> Modules;
    std::vector<CrewMemberRecord> UnassignedCrew;
    std::vector<CrewMemberRecord> InExpeditionCrew;
    int AllCrewCount = 0;
    int AllAssignedCrewCount = 0;

    void Fields(Archive& a);
};

}  // namespace orbika::crew
