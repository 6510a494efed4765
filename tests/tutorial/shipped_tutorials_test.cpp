#include <gtest/gtest.h>

#include "engine/steps/step_graph.h"
#include "rendering/installers.h"
#include "support/world_test.h"
#include "tutorial/api/tutorial_ids.h"
#include "tutorial/installers.h"

namespace orbika::tutorial {
namespace {

using ShippedTutorialsTest = test::WorldTest;

// A flaw in a lesson's file only shows when a player reaches it: every one must read, with actions and parameters
// that exist.
TEST_F(ShippedTutorialsTest, EveryLessonReads) {
    rendering::RegisterContent();
    RegisterContent();

    std::vector<std::string> names;
    for (const StepGraph& graph : StepGraph::LoadAll("Tutorials")) {
        names.push_back(graph.Name);
        // A step that waits in vain goes on in the last state, which must end the lesson.
        const auto& ending = graph.States.back().Actions;
        EXPECT_TRUE(std::ranges::any_of(ending, [](const Json& action) {
            return action["action"].AsString() == "FinishTutorial";
        })) << graph.Name;
    }

    EXPECT_EQ(names, (std::vector<std::string>{"CRITICAL_EVENT", "DEATH_TUTORIAL", kGreetingsTutorialId,
                                               "MISSIONS_TUTORIAL", kNeedsTutorialId, "OXYGEN_CONSUMPTION",
                                               "OXYGEN_POWER_COLLECTION", "POWER_SUPPLY"}));
}

}  // namespace
}  // namespace orbika::tutorial
