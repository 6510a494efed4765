/*
 * Works out how much a module, a shuttle pilot or a single member adds to production. A member's
 * total is a base bonus for the job, a share of that base set by morale, and what rarity, level
 * and rank have earned. Module questions find the module and add up the totals of its crew, while
 * the shuttle question counts the pilot alone. They answer 0 outside the work phase, except
 * GetModuleProductivityBonus when told not to check it. Until Init has supplied the cycle manager,
 * IsWorkTime is false and those questions answer 0 too.
 */
#include "crew/growth/productivity_service.h"

#include "crew/api/crew_cycle.h"
#include "crew/api/crew_initial_config.h"
#include "crew/api/crew_member_extender.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_station.h"

namespace orbika::crew {
namespace {

// Turns the morale ratio into percent in GetMoraleBonus, and a percent bonus back into a factor in
// MoraleShare.
constexpr float kMaxPercentValue = 100;

}  // namespace

void ProductivityService::Init(ICrewCycleManager& cycleManager) { _cycleManager = cycleManager; }

float ProductivityService::GetModuleTotalProductivityBonus(const std::string& moduleId, int moduleIndex,
                                                           ECrewMemberOccupation job) const {
    // The job only rates members whose place has no recommended occupation: with two recommended
    // jobs and three members, only the third is rated by it.
    return IsWorkTime() ? SumOverPlaces(_station->FindModule(moduleId, moduleIndex), job) : 0;
}

float ProductivityService::GetModuleProductivityBonus(const std::string& moduleId, bool checkPhase) const {
    if (checkPhase && !IsWorkTime()) return 0;
    // With no spare job, members beyond the recommended places are rated by their own occupation.
    return SumOverPlaces(FindByStationModuleId(moduleId), std::nullopt);
}

float ProductivityService::GetMiningModuleProductivityBonus(const std::string& moduleId,
                                                            ECrewMemberOccupation job) const {
    const CrewModulePtr module = IsWorkTime() ? FindByStationModuleId(moduleId) : nullptr;
    if (!module) return 0;

    float sum = 0;
    // Everyone is rated for the one job asked about, whatever the module recommends for their
    // place.
    for (const CrewMemberPtr& member : module->AllCrew) sum += GetCrewMemberTotalProductivity(*member, job);
    return sum;
}

float ProductivityService::GetShuttleProductivityBonus(const std::string& moduleId, int shuttleIndex,
                                                       ECrewMemberOccupation job) const {
    const CrewModulePtr module = IsWorkTime() ? FindByStationModuleId(moduleId) : nullptr;
    const CrewMemberPtr pilot = module ? module->PilotOf(shuttleIndex) : nullptr;
    return pilot ? GetCrewMemberTotalProductivity(*pilot, job) : 0;
}

float ProductivityService::GetCrewMemberTotalProductivity(const CrewMember& member, ECrewMemberOccupation job,
                                                          bool includeDead) const {
    // With includeDead the sum goes on as for the living, but GetMoraleBonus then takes the dead
    // member's morale.
    if (!member.IsAlive() && !includeDead) return 0;
    const ProductivityBonuses earned =
        _progression->GetProductivityBonuses(member.Rarity, member.CurrentLevel, member.CurrentRank);
    const float earnedForJob = job == member.Occupation ? earned.primaryBonus : earned.secondaryBonus;
    // A base of 20, a morale bonus of 10 percent and 5 earned give 20 + 2 + 5 = 27.
    return GetBaseProductivityBonus(member, job) + MoraleShare(member, job) + earnedForJob;
}

float ProductivityService::GetBaseProductivityBonus(const CrewMember& member, ECrewMemberOccupation job) const {
    const auto found = member.ProductionBonuses.find(job);
    // A job the member has no bonus for counts as 0, which also makes its morale share 0; the
    // earned bonus still applies.
    return found == member.ProductionBonuses.end() ? 0 : found->second;
}

float ProductivityService::GetMoraleProductivity(const CrewMember& member, ECrewMemberOccupation job) const {
    return member.IsAlive() ? MoraleShare(member, job) : 0;
}

float ProductivityService::GetMoraleBonus(const CrewMember& member) const {
    const float morale =
        member.IsAlive() ? CrewMemberExtender::GetMorale(member) : CrewMemberExtender::GetDeadMorale(member);
    // Below the neutral value the bonus turns negative and lowers production. With a neutral value
    // of 50 and 0.5 per point, a morale of 0.8 gives (80 - 50) * 0.5 = 15, and 0.3 gives -10.
    return (morale * kMaxPercentValue - _config->NeutralMoraleValue) * _config->ProductivityPerMorale;
}

bool ProductivityService::IsWorkTime() const {
    return _cycleManager && _cycleManager->CurrentPhase() == ECrewMemberCyclePhase::Work;
}

CrewModulePtr ProductivityService::FindByStationModuleId(const std::string& moduleId) const {
    for (const CrewModulePtr& module : _station->Modules) {
        // The model is tested before the id is asked for, and the first module with the id wins.
        if (module->Model() && module->ModuleId() == moduleId) return module;
    }
    return nullptr;
}

float ProductivityService::SumOverPlaces(const CrewModulePtr& module,
                                         std::optional<ECrewMemberOccupation> spareJob) const {
    if (!module) return 0;

    const std::vector<ECrewMemberOccupation> jobs = module->RecommendedOccupations();
    float sum = 0;
    for (size_t place = 0; place < module->AllCrew.size(); ++place) {
        const CrewMember& member = *module->AllCrew[place];
        // A member's index in AllCrew is the place, so the order of the crew decides which
        // recommended job rates whom.
        sum += GetCrewMemberTotalProductivity(member,
                                              place < jobs.size() ? jobs[place] : spareJob.value_or(member.Occupation));
    }
    return sum;
}

float ProductivityService::MoraleShare(const CrewMember& member, ECrewMemberOccupation job) const {
    return GetBaseProductivityBonus(member, job) * GetMoraleBonus(member) / kMaxPercentValue;
}

}  // namespace orbika::crew
