/*
 * Averages six needs over the living assigned crew and derives the station's anxiety from five of
 * them. The totals change only when RecalculateParameters runs, and listeners are told after each
 * run.
 */
#include "crew/needs/anxiety_manager.h"

#include "crew/api/crew_initial_config.h"
#include "crew/api/crew_member_extender.h"
#include "crew/api/crew_station.h"
#include "engine/data/numbers.h"

namespace orbika::crew {
namespace {

// Must match the number of ratios added up in met; health is averaged but not among them.
constexpr float kNeedsThatWorry = 5;
constexpr int kAnxietyDecimals = 2;

float MeanRatio(const CrewList& members, Parameter CrewMember::*need) {
    // Keeps an empty crew from dividing by zero.
    if (members.empty()) return 0;
    float sum = 0;
    for (const CrewMemberPtr& member : members) sum += CrewMemberExtender::GetParameterRatio((*member).*need);
    return sum / static_cast<float>(members.size());
}

}  // namespace

float AnxietyManager::CriticalLevel() const { return _config->StationAnxietyCriticalLevel; }

void AnxietyManager::RecalculateParameters() {
    const CrewList counted = Living(_station->GetAllAssignedCrew());
    TotalHealthRatio = MeanRatio(counted, &CrewMember::Health);
    TotalComfortRatio = MeanRatio(counted, &CrewMember::Comfort);
    TotalFunRatio = MeanRatio(counted, &CrewMember::Fun);
    TotalSleepRatio = MeanRatio(counted, &CrewMember::Sleep);
    TotalFoodRatio = MeanRatio(counted, &CrewMember::Food);
    TotalHygieneRatio = MeanRatio(counted, &CrewMember::Hygiene);

    const float met = TotalSleepRatio + TotalComfortRatio + TotalFunRatio + TotalFoodRatio + TotalHygieneRatio;
    // Ratios that add up to 3.5 give 1 - 3.5 / 5 = 0.3. With nobody counted met is 0, which would
    // read as full anxiety, so that case is set to 0.
    const float anxiety = counted.empty() ? 0 : 1 - met / kNeedsThatWorry;
    TotalAnxietyRatio = static_cast<float>(RoundHalfEven(anxiety, kAnxietyDecimals));
    // Raised last, so listeners see all the totals from the same count.
    OnParametersChange.Invoke();
}

}  // namespace orbika::crew
