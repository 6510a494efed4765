/*
 * Runs the rule that lets an anxious crew start a critical event through a table of cases. Two
 * stubs stand in for the crew's managers, one fixed at an anxiety ratio and one at a phase, and
 * the rule reads them together with the service's chance and its flag for an event in progress.
 * Each case builds all three anew, so nothing carries over.
 */
#include "crew/api/crew_cycle.h"
#include "crew/api/crew_needs.h"
#include "critical_events/service/anxiety_services.h"
#include "support/world_test.h"

namespace orbika::critical_events {
namespace {

// Only the ratio varies; the critical level stays at 0.6, the value around which the cases are
// laid.
class AnxietyAt : public crew::IAnxietyManager {
public:
    explicit AnxietyAt(float ratio) { TotalAnxietyRatio = ratio; }
    float CriticalLevel() const override { return 0.6f; }
    void RecalculateParameters() override {}
};

class PhaseAt : public crew::ICrewCycleManager {
public:
    explicit PhaseAt(crew::ECrewMemberCyclePhase phase) : _phase(phase) {}
    std::vector<crew::Phase> PhasesConfig() const override { return {}; }
    crew::ECrewMemberCyclePhase CurrentPhase() const override { return _phase; }
    crew::Phase GetCurrState() const override { return {}; }
    void SetPhase(crew::ECrewMemberCyclePhase phase) override { _phase = phase; }
    TimeSpan CurrentInGameTime() const override { return {}; }
    float RealTimeToCrew(float realSeconds) const override { return realSeconds; }

private:
    crew::ECrewMemberCyclePhase _phase;
};

using StartRules = test::WorldTest;

TEST_F(StartRules, TheAnxietyRuleNeedsTheChanceAnAnxiousCrewTheWorkPhaseAndNoFire) {
    using crew::ECrewMemberCyclePhase;
    struct Case {
        float Chance;
        float Anxiety;
        ECrewMemberCyclePhase Phase;
        bool Burning;
        bool Starts;
    };
    // The second row starts because a ratio equal to the critical level is enough. Each later row
    // changes one value of the first, so a failure points to a single condition.
    for (const Case& c : std::vector<Case>{
             {1, 0.7f, ECrewMemberCyclePhase::Work, false, true},
             {1, 0.6f, ECrewMemberCyclePhase::Work, false, true},
             {1, 0.5f, ECrewMemberCyclePhase::Work, false, false},
             {1, 0.7f, ECrewMemberCyclePhase::Sleep, false, false},
             {1, 0.7f, ECrewMemberCyclePhase::Work, true, false},
             {-1, 0.7f, ECrewMemberCyclePhase::Work, false, false},
         }) {
        AnxietyCritEventService service;
        service.Config.ActivationChance = c.Chance;
        service.EventInProgress = c.Burning;
        const AnxietyAt anxiety(c.Anxiety);
        const PhaseAt cycle(c.Phase);
        EXPECT_EQ(AnxietyCondition(service, &anxiety, &cycle), c.Starts) << c.Anxiety << " " << c.Burning;
    }
}

}  // namespace
}  // namespace orbika::critical_events
