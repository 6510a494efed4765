/*
 * Sets up the tutorial tests: a world with the tutorial installers, the shipped graphs overridden
 * with nothing and the greetings tutorial saved as done. A test writes its graphs and saves first,
 * then boots, starts a lesson by Play or by what it is testing, and reads the outcome through the
 * service, the active state and the saved list.
 */
#pragma once

#include <fmt/format.h>

#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/steps/step_machine.h"
#include "framework/services/tutorial.h"
#include "rendering/installers.h"
#include "support/context_test.h"
#include "support/fingers.h"
#include "tutorial/api/markers.h"
#include "tutorial/api/tutorial_ids.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "tutorial/api/tutorial_signals.h"
#include "tutorial/installers.h"
#include "ui/api/window_services.h"
#include "ui/windows/windows_installer.h"

namespace orbika::tutorial {

// The tutorial's installers over graphs that the test writes. The player has completed the main tutorial.
class TutorialTest : public test::ContextTest {
protected:
    class SystemWithCanvases : public TutorialSystemInstaller {
        void OnCreate() override { AddCanvases(); }
    };

    TutorialTest() {
        rendering::RegisterContent();
        RegisterContent();
        for (const auto& file : Resources::ListFiles("Tutorials")) Resources::Override(file.Path, std::nullopt);
        Saves.Save(std::vector<std::string>{kGreetingsTutorialId}, kTutorialSaveName);
        Install<ui::WindowsPackageInstaller, TutorialSignalInstaller, SystemWithCanvases,
                OrbikaTutorialServiceInstaller>();
    }

    // A start state, then a state for each list of actions, named "1", "2"... and last an empty one, named "End".
    static void Author(const std::string& id, const std::vector<std::string>& steps = {},
                       const std::string& trigger = "Tutorial0100Signal") {
        std::string states = R"({"name": "Start", "actions": [{"action": "StartTutorialCondition", )"
                             R"("SignalTypesArray": [")" +
                             trigger + R"("]}]})";
        for (size_t i = 0; i < steps.size(); ++i) {
            // Doubled braces are fmt's escape for a single one. The step's text goes between the
            // brackets unchanged, so one string may hold several actions parted by commas.
            states += fmt::format(R"(, {{"name": "{}", "actions": [{}]}})", i + 1, steps[i]);
        }
        // Each added state brings its own leading comma, so the list stays valid with no steps at
        // all, when it is just Start and End.
        Resources::Override("Tutorials/" + id, R"({"states": [)" + states + R"(, {"name": "End", "actions": []}]})");
    }
    // Boots with one tutorial, which `Play` starts.
    void BootWith(const std::vector<std::string>& steps) {
        Author("Lesson", steps);
        Boot();
    }
    void Play() { Service().TryStartTutorial("Lesson", false); }

    framework::ITutorialService& Service() { return Get<framework::ITutorialService>(); }
    ITutorialServiceProvider& Gate() { return Get<ITutorialServiceProvider>(); }
    std::string State(const std::string& id = "Lesson") {
        // The machine is looked up on an object named after the tutorial and used without a check,
        // so this may be asked only while that object exists.
        return Root().FindDescendant(id)->GetComponent<StepMachine>()->ActiveStateName();
    }
    std::string SavedIds() {
        // Reads the list from the saves, not from the service, and keeps its stored order, so a
        // test can check the order of completion too.
        return fmt::format("{}", fmt::join(*Saves.Load<std::vector<std::string>>(kTutorialSaveName), " "));
    }
    void Tap() { Hand.TapAt({100, 600}); }

    test::Fingers Hand{*this};
};

}  // namespace orbika::tutorial
