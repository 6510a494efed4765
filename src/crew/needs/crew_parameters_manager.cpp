/*
 * Raises and lowers the crew's needs and has them saved. When a phase ends, OnPhaseFinished wears
 * the needs down after work, restores sleep and comfort after sleep, and restores fun and comfort
 * after the free hours. The Recover methods do the same for one member and the equipment used.
 * Apart from meals, recovery goes through Step, which adds the need's own recovery raised by a
 * multiplier. A separate service averages the recovery rates of the crew templates.
 */
#include "crew/needs/crew_parameters_manager.h"

#include "crew/api/beds_assignment_manager.h"
#include "crew/api/crew_cycle.h"
#include "crew/api/crew_member_extender.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_station.h"
#include "crew/needs/effectors.h"
#include "crew/roster/crew_save_service.h"
#include "framework/providers/app_events_provider.h"
#include "framework/services/logging.h"
#include "persistence/api/save_service.h"
#include "resources/api/food_consumption.h"
#include "tutorial/api/tutorial_service_provider.h"

namespace orbika::crew {
namespace {

using balance::EAbilityType;

constexpr std::string_view kNeedsLogTag = "CrewParamenter";

// No unit means a multiplier of 0, which leaves Step with the plain recovery.
float AbilityOf(const balance::UnitModel* unit, EAbilityType ability) {
    return unit ? static_cast<float>(unit->GetAbilityValueByType(ability)) : 0;
}

// Serves the module's and the dormitory's effector alike; a missing one adds no comfort beyond the
// plain recovery.
template <class Effector>
float ComfortOf(const Effector* effector) {
    return effector ? effector->ComfortReward.CalculateMultiplier(EAbilityType::ComfortProvider) : 0;
}

// The member pointer chooses the need, so one loop serves all four averages.
float AverageRecovery(const std::vector<CrewMemberConfig>& templates, Parameter CrewMemberConfig::*need) {
    std::vector<float> values;
    for (const CrewMemberConfig& config : templates) values.push_back((config.*need).Recovery());
    return CrewMemberExtender::GetAverage(values);
}

}  // namespace

void CrewParametersManager::Initialize() {
    _appEvents->OnApplicationQuitEvent.Add(_saves.Get(), &CrewSaveService::Save);
    _cycle->OnFinishState.Add(this, &CrewParametersManager::OnPhaseFinished);
    _appEvents->OnApplicationPauseEvent.Add(this, [this](bool isPaused) {
        // Saves on entering the pause and not on coming out of it.
        if (isPaused) _saves->Save();
    });
    // The needs move every frame, so they are written at each save point as well.
    _saveService->OnSaveAll.Add(_saves.Get(), &CrewSaveService::Save);
}

void CrewParametersManager::RecoverFood(CrewMember& member) {
    RecoverComfort(member, nullptr);
    // A meal adds the amount stored on the member, with no multiplier and not through Step.
    member.Food.Add(member.FoodRecoverAmount);
    Trace(member, "FOOD RECOVER", member.FoodRecoverAmount);
    // Cleared after it has been added and traced, so the same meal does not count twice.
    member.FoodRecoverAmount = 0;
}

void CrewParametersManager::RecoverSleep(CrewMember& member) {
    // The bunk is looked up by the member's dormitory and bed; without one, sleep recovers at the
    // plain rate.
    const auto bunk = _beds->GetBedsUnitModel(member.DormIndex, member.BedIndex);
    Step(member, member.Sleep, "SLEEP", AbilityOf(bunk.get(), EAbilityType::Sleep));
    RecoverDormitoryComfort(member);
}

void CrewParametersManager::RecoverComfort(CrewMember& member, const balance::UnitModel* equipment) {
    Step(member, member.Comfort, "COMFORT", AbilityOf(equipment, EAbilityType::ComfortProvider));
}

void CrewParametersManager::RecoverHygiene(CrewMember& member, const balance::UnitModel* sprayer) {
    Step(member, member.Hygiene, "HYGIENE", AbilityOf(sprayer, EAbilityType::HygieneImpactPositive));
    // Washing also restores comfort, but at the plain rate, as the sprayer has no say in it.
    RecoverComfort(member, nullptr);
}

void CrewParametersManager::RecoverFun(CrewMember& member, const balance::UnitModel* funEquipment,
                                       const balance::UnitModel* decoration) {
    Step(member, member.Fun, "FUN", AbilityOf(funEquipment, EAbilityType::FunProvider));
    // Comfort depends on the decoration here, not on the fun equipment.
    RecoverComfort(member, decoration);
}

float CrewParametersManager::TotalFoodAmount() const { return _food->GetFoodResourceAmount(); }

void CrewParametersManager::DecreaseStats(const CrewList& members) {
    // Filtered here as well, so the dead are left out whatever list is passed.
    for (const CrewMemberPtr& member : Living(members)) {
        const float strain = _progression->GetConsumingMultiplier(member->Rarity, member->CurrentLevel);
        for (Parameter* need : {&member->Sleep, &member->Hygiene, &member->Food, &member->Fun, &member->Comfort}) {
            // The multiplier scales the loss: a penalty of 10 at a strain of 1.5 takes 15 off the
            // need.
            need->Add(-strain * need->Penalty());
        }

        const float workplaceComfort = ComfortOf(_moduleEffectors->GetModuleParametersEffectorFor(member));
        Trace(*member, "COMFORT INCREASE MUL", workplaceComfort);
        // Gives back some comfort after the loss, even in a module without an effector, where the
        // multiplier is 0.
        Step(*member, member->Comfort, "COMFORT", workplaceComfort);
    }
}

void CrewParametersManager::OnPhaseFinished(const Phase& phase) {
    // Until the main tutorials are completed, the end of a phase leaves the needs alone.
    if (!_tutorials->IsMainTutorialsCompleted()) return;
    if (!IsEnumDefined(phase.Cycle)) throw std::out_of_range("phase");

    CrewList members = Living(_station->GetAllAssignedCrew());
    // Members in a critical event neither lose nor recover anything at the end of a phase.
    std::erase_if(members,
                  [](const CrewMemberPtr& member) { return member->CurrCritEventState != CriticalEventState::None; });

    // Done for the whole list before the loop, so that TraceNeeds logs the needs as they stand
    // after the loss.
    if (phase.Cycle == ECrewMemberCyclePhase::Work) DecreaseStats(members);
    for (const CrewMemberPtr& member : members) {
        if (phase.Cycle == ECrewMemberCyclePhase::Sleep) RecoverSleep(*member);
        // Those with RecoverFun set are passed over here, and get neither the plain fun nor the
        // dormitory's comfort from this step.
        if (phase.Cycle == ECrewMemberCyclePhase::AfterHours && !member->RecoverFun) RecoverEveningAtHome(*member);
        TraceNeeds(*member);
    }
}

void CrewParametersManager::RecoverEveningAtHome(CrewMember& member) {
    // A multiplier of 0 gives the plain recovery, as no equipment is involved.
    Step(member, member.Fun, "FUN", 0);
    RecoverDormitoryComfort(member);
}

void CrewParametersManager::RecoverDormitoryComfort(CrewMember& member) {
    Step(member, member.Comfort, "COMFORT", ComfortOf(_dormitoryEffectors->GetEffectorFor(member.DormIndex)));
}

void CrewParametersManager::Step(const CrewMember& member, Parameter& need, std::string_view label, float multiplier) {
    Trace(member, fmt::format("{} RECOVER MUL", label), multiplier);
    // A recovery of 8 with a multiplier of 0.25 adds 8 + 2 = 10, and with 0 it adds 8. The
    // multiplier is thus a bonus on top, not a factor for the whole.
    need.Add(need.Recovery() + need.Recovery() * multiplier);
}

void CrewParametersManager::Trace(const CrewMember& member, std::string_view what, float value) {
    _logger->PrintLog(fmt::format("{} - {} = {}", member.Name, what, value), kNeedsLogTag);
}

void CrewParametersManager::TraceNeeds(const CrewMember& member) {
    const std::pair<const char*, const Parameter*> needs[] = {
        {"Health", &member.Health}, {"Comfort", &member.Comfort}, {"Food", &member.Food},
        {"Sleep", &member.Sleep},   {"Hygiene", &member.Hygiene}, {"Fun", &member.Fun}};

    std::string line = member.Name;
    for (const auto& [name, need] : needs)
        line += fmt::format(" {}-{}/{}", name, need->CurrentValue(), need->MaxValue());
    _logger->PrintLog(line, kNeedsLogTag);
}

void CrewParametersMultiplierService::CalculateAverageValue() {
    const std::vector<CrewMemberConfig>& templates = _station->CrewConfigs;
    // An average over no templates would mean nothing, so an empty list stops the calculation
    // before any of the averages is changed.
    if (templates.empty()) throw std::logic_error("There are no crew member templates");

    // These come from the configured templates, not from the members on the station, so hiring
    // does not shift them.
    AverageComfortMultiplier = AverageRecovery(templates, &CrewMemberConfig::comfort);
    AverageFunMultiplier = AverageRecovery(templates, &CrewMemberConfig::fun);
    AverageSleepMultiplier = AverageRecovery(templates, &CrewMemberConfig::sleep);
    AverageHygieneMultiplier = AverageRecovery(templates, &CrewMemberConfig::hygiene);
}

}  // namespace orbika::crew
