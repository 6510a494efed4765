#pragma once

#include <memory>
#include <string>
#include <vector>

#include "crew/api/occupation.h"
#include "engine/data/enums.h"

// The small words of the crew simulation. The enums' numbers are stored in saves.
namespace orbika::crew {

class CrewMember;
class CrewModule;
using CrewMemberPtr = std::shared_ptr<CrewMember>;
using CrewModulePtr = std::shared_ptr<CrewModule>;
using CrewList = std::vector<CrewMemberPtr>;

enum class RarityType { Common, Rare, Epic, Legendary };
ORBIKA_ENUM(RarityType, Common, Rare, Epic, Legendary)

enum class ECrewMemberCyclePhase { None, Sleep, Eat, Work, AfterHours, Decontamination };
ORBIKA_ENUM(ECrewMemberCyclePhase, None, Sleep, Eat, Work, AfterHours, Decontamination)

// Where a member is. None: not hired. Dismissed: hired, but in no module.
enum class CrewMemberState { None, Assigned, Dismissed, InExpedition };
ORBIKA_ENUM(CrewMemberState, None, Assigned, Dismissed, InExpedition)

// A member's role in a module fire.
enum class CriticalEventState { None, Panic, Firefight, Win, Fail };
ORBIKA_ENUM(CriticalEventState, None, Panic, Firefight, Win, Fail)

enum class ENegativeStateType { OxygenDeprivation };

// One stretch of the crew's day, in real seconds from the day's start.
struct Phase {
    ECrewMemberCyclePhase Cycle = ECrewMemberCyclePhase::None;
    float StartTime = 0;
    float Duration = 0;
};

// What level and rank add to productivity, in percent: in the member's own job, and in any other.
struct ProductivityBonuses {
    float primaryBonus = 0;
    float secondaryBonus = 0;
};

namespace ECrewMemberOccupationExtender {

// Empty for a value that is no job.
std::string GetLocalizationKey(ECrewMemberOccupation occupation);

}  // namespace ECrewMemberOccupationExtender
}  // namespace orbika::crew
