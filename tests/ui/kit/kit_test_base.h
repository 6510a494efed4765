#pragma once

#include "engine/injection/context.h"
#include "engine/scene/template.h"
#include "framework/services/logging.h"
#include "support/fingers.h"
#include "support/world_test.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/kit/kit.h"

namespace orbika::test {

// A screen canvas under a context that has what the kit's views ask for.
class KitTest : public WorldTest {
public:
    KitTest() {
        Injections.BindSingleton<framework::LoggerService, framework::ILoggerService>();
        Injections
            .BindSignals<tutorial::TutorialCrewTabSelectionSignal, tutorial::TutorialShuttlesTabSelectionSignal>();
    }

    // Counts an event's calls for as long as the test lasts.
    int& CountOf(Event<>& event) {
        int& count = _counts.emplace_back();
        event.Add(this, [&count] { ++count; });
        return count;
    }

    SceneObject& Root = SceneObject::Create("Root");
    Injector& Injections = Root.AddComponent<ContextView>().CreateContext().Injections();
    Ui Screen = MakeScreenCanvas(Root.AddChild("Screen"));
    Fingers Hand{*this};

private:
    std::deque<int> _counts;
};

}  // namespace orbika::test
