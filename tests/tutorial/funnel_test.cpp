/*
 * Plays a scripted tutorial with timed waits and compares the analytics calls it makes, which a
 * recording provider turns into lines of text. Starting leaves one preference key for the tutorial
 * and one for the step, and finishing removes the keys of the tutorial and of the step it names.
 */
#include <fmt/format.h>

#include "platform/host.h"
#include "platform/preferences.h"
#include "sdk/api/tutorial_analytics.h"
#include "tutorial_test.h"

namespace orbika::tutorial {
namespace {

class FunnelRecorder : public sdk::ITutorialAnalyticsServiceProvider {
public:
    void OnTutorialStart(const std::string& name, const std::string& step, int id, int steps) override {
        Events.push_back(fmt::format("start {} {} {} of {}", name, step, id, steps));
    }
    void OnTutorialEnd(const std::string& name, const std::string& step, int id, int steps, float spent) override {
        // Rounding to whole seconds keeps the small overshoot of frame stepping out of the
        // comparison.
        Events.push_back(fmt::format("complete {} {} {} of {} in {:.0f}", name, step, id, steps, spent));
    }
    void OnTutorialStepStart(const std::string& name, const std::string& step, int id) override {
        Events.push_back(fmt::format("step {} {} {}", name, step, id));
    }
    void OnTutorialStepEnd(const std::string& name, const std::string& step, int id, float spent) override {
        Events.push_back(fmt::format("step done {} {} {} in {:.0f}", name, step, id, spent));
    }
    // Not recorded, so a call to it would not show up in Events.
    void OnFtueTutorialEnd(const std::string&, const std::string&, int) override {}

    std::vector<std::string> Events;
};

class FunnelTest : public TutorialTest {
protected:
    FunnelRecorder& Funnel = Fake<FunnelRecorder, sdk::ITutorialAnalyticsServiceProvider>();
};

TEST_F(FunnelTest, ATutorialAndItsStepsReportTheirTimeFromTheirOwnStart) {
    BootWith({R"({"action": "StartTutorialEventAction", "TutorialName": "NEEDS", "TutorialFirstStepName": "intro",
                  "TutorialStepId": 1, "TutorialNumberOfSteps": 4})",
              R"({"action": "Wait", "Seconds": 3})",
              R"({"action": "SendTutorialStepAnalyticsEventAction", "TutorialName": "NEEDS", "TutorialStepId": 4,
                  "TutorialFirstStepName": "card"})",
              R"({"action": "Wait", "Seconds": 2})",
              R"({"action": "FinishTutorialEventAction", "TutorialName": "NEEDS", "TutorialStepName": "card",
                  "TutorialStepId": 4, "TutorialNumberOfSteps": 4})"});
    auto& preferences = CurrentHost().Preferences();
    Play();
    EXPECT_TRUE(preferences.HasKey("NEEDS"));
    EXPECT_TRUE(preferences.HasKey("NEEDS_1"));
    // The waits add up to 5 seconds; the sixth leaves room for the frames between states.
    StepSeconds(6);
    EXPECT_EQ(State(), "End");
    // Step 4 opens at 3 seconds and the finish comes at 5, so the tutorial took 5 and the step 5 -
    // 3 = 2. The start action reports the tutorial and its first step, and the finish action
    // reports the tutorial before the step.
    EXPECT_EQ(Funnel.Events,
              (std::vector<std::string>{"start NEEDS intro 1 of 4", "step NEEDS intro 1", "step NEEDS card 4",
                                        "complete NEEDS card 4 of 4 in 5", "step done NEEDS card 4 in 2"}));
    EXPECT_FALSE(preferences.HasKey("NEEDS"));
    EXPECT_FALSE(preferences.HasKey("NEEDS_4"));
    // Opening step 4 does not close step 1, so no end is reported for step 1 and its key stays.
    EXPECT_TRUE(preferences.HasKey("NEEDS_1"));
}

}  // namespace
}  // namespace orbika::tutorial
