/*
 * Runs the cheat console in a small app and works it as a tester would, by taps, typing and held
 * fingers. One cheat set declares the sample entries and reads and writes a global state, which
 * the tests inspect or change in turn. Launching the context builds the screen, a tap on the
 * class's button opens its page, and only then can the views of that page be found.
 */
#include "cheats/api/cheat_set.h"
#include "cheats/cheat_package_installer.h"
#include "cheats/console/cheat_screen_view.h"
#include "cheats/console/console_layouts.h"
#include "cheats/console/entry_views.h"
#include "cheats/console/utility_views.h"
#include "engine/scene/scene.h"
#include "framework/app/game_context.h"
#include "framework/boot/installer_context.h"
#include "platform/preferences.h"
#include "support/fingers.h"

namespace orbika::cheats {
namespace {

// The cheat set and the fixture reach the same instance through Global, so a test can change what
// a getter returns and see what an entry did.
struct SampleState {
    std::vector<std::string> Calls;
    std::string Fruit = "pear";
    CheatMessageData Message{CheatMessageTypes::Warning, "Low on fuel"};
    Event<> OnChanged;
};

// One entry of every kind that the game's own pages do not cover.
class EveryKindCheats : public CheatSet {
public:
    static CheatClass Class() { return {.Name = "Every Kind", .ColorScheme = CheatColorSchemes::OrangeAndBlack}; }

private:
    void Declare() override {
        SampleState* state = &Global<SampleState>();
        const auto give = [state](int count, bool loud, std::string note) {
            state->Calls.push_back(fmt::format("{} {} [{}]", count, loud, note));
        };
        const auto feed = [state](std::string pet, int meals) { state->Calls.push_back(pet + std::to_string(meals)); };
        auto group = Group("general", "General");
        // Only loud has a default here, so count has to be typed in before the operation can run,
        // while an empty note is accepted.
        group.Operation("give", "Give", give).Takes({{"count"}, {"loud", true}, {"note"}});
        group.Message("status", "Status", [state] { return state->Message; }).DependsOn("changed").QuickAccess();
        group.ImageGetter("picture", "Picture", [] { return "UI/Nowhere"; }).CustomView("Missing/View");
        group.Dropdown("fruit", "Fruit",
                       [] {
                           return std::vector<std::string>{"apple", "pear"};
                       })
            .DependsOn("is_fruit", "set_fruit");
        group.DataGetter("is_fruit", "", [state](std::string fruit) { return fruit == state->Fruit; }).Hidden();
        group.Operation("set_fruit", "", [state](std::string fruit) { state->Fruit = fruit; }).Hidden();
        group.Enumerator("pets", "", [] { return std::vector<std::string>{"cat", "dog"}; }).DependsOn("feed");
        // Linked lets the listed pet fill the first parameter, so a copy such as "Feed cat" asks
        // only for meals.
        group.Operation("feed", "Feed {0}", feed).Takes({{"pet"}, {"meals", 2}}).Linked().Hidden();
        group.Listener("changed", state->OnChanged);
    }
};

class ConsoleTest : public test::WorldTest {
protected:
    ConsoleTest() {
        RegisterCheatViewConfig();
        // The class is registered before the launch below, so that its cheats are there when the
        // console is built.
        RegisterCheatClass<EveryKindCheats>();
        AddCheatsRoot(Root.GetObject());
        Root.AddInstaller<CheatPackageInstaller>(true);
        Root.CreateContext<framework::InstallerContext>().Launch();
        StepFrames(2);
    }

    // Needed before any test looks for the views of a page; the two frames let them be built and
    // laid out.
    void OpenPage() {
        Hand.Tap(*FindComponent<CheatButtonView>());
        StepFrames(2);
    }
    void Apply(const Ref<CheatOperationView>& operation) { Hand.Tap(*operation->GetObject().Find("Apply")); }

    framework::InstallerContextView& Root = SceneObject::Create("App").AddComponent<framework::InstallerContextView>();
    SampleState& State = Global<SampleState>();
    test::Fingers Hand{*this};
};

TEST_F(ConsoleTest, ThreeFingersHeldForASecondOpenIt) {
    const Ref<CheatScreenView> screen = FindComponent<CheatScreenView>();
    EXPECT_TRUE(screen->IsActive());
    Global<Cheats>().ClosePanel();
    int openings = 0;
    // OnShow also reports hiding, with false, so only true adds to the count.
    screen->OnShow.Add(this, [&](bool isShown) { openings += isShown; });

    Hand.Down({100, 100}, 0);
    Hand.Down({200, 100}, 1);
    // Two fingers stay down all the time and the third is held for 0.8 s twice. The 1.6 s in all
    // must not add up to the second that opens the screen.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Hand.Down({300, 100}, 2);
        StepSeconds(0.8);
        Hand.Up({300, 100}, 2);
        StepSeconds(2);
    }
    EXPECT_EQ(openings, 0);
    Hand.Down({300, 100}, 2);
    // Held for three seconds, the fingers open the screen once, not once a second.
    StepSeconds(3);
    EXPECT_EQ(openings, 1);
}

TEST_F(ConsoleTest, AnOperationRunsOnlyWithValidInputs) {
    OpenPage();
    const auto operations = FindComponents<CheatOperationView>();
    // Give, and one copy of Feed for each of the two pets; the hidden operations get no view.
    ASSERT_EQ(operations.size(), 3u);
    // The count is still empty, so this press records nothing, as the list of calls below shows.
    Apply(operations[0]);
    Hand.Tap(*FindComponent<CheatTextInputView>());
    // The number field drops the x and keeps 5.
    Hand.Type("5x");
    Apply(operations[0]);
    Hand.Tap(*FindComponent<CheatBooleanInputView>());
    Apply(operations[0]);
    Apply(operations[1]);
    // The tap on the switch turns loud from its default true to false, and "cat2" joins the linked
    // pet to the default of 2 meals.
    EXPECT_EQ(State.Calls, (std::vector<std::string>{"5 true []", "5 false []", "cat2"}));
    EXPECT_EQ(operations[2]->GetObject().GetComponentsInChildren<ACheatInputView>().size(), 1u);
    EXPECT_EQ(operations[2]->GetObject().Parent()->GetComponentsInChildren<CheatSplitterView>().size(), 4u);
}

TEST_F(ConsoleTest, EntriesFollowTheirGettersAndListeners) {
    OpenPage();
    EXPECT_EQ(Logs.Count("Couldn't find custom cheat view Missing/View!"), 1);
    const auto imageTexts = FindComponent<CheatImageGetterView>()->GetObject().GetComponentsInChildren<Text>();
    EXPECT_EQ(imageTexts.back()->GetText(), "Image \"UI/Nowhere\" not found!");

    const Ref<Dropdown> fruit = FindComponent<Dropdown>();
    // The pear of the state is the second option, so the getter makes the dropdown start at 1.
    EXPECT_EQ(fruit->Value(), 1);
    fruit->SetValue(0);
    EXPECT_EQ(State.Fruit, "apple");

    SceneObject& message = FindComponents<CheatMessageView>().back()->GetObject();
    EXPECT_TRUE(message.Find("Warning")->IsActiveInHierarchy());
    EXPECT_FALSE(message.Find("Info")->IsActiveInHierarchy());
    State.Message = {};
    // The view reads its message again when the event is raised. An empty message then hides the
    // whole entry.
    State.OnChanged.Invoke();
    EXPECT_FALSE(message.IsActiveSelf());
}

TEST_F(ConsoleTest, QuickAccessFollowsTheClassesThatAreShown) {
    const Ref<SceneObject> quickAccess = Root.GetObject().FindDescendant("QuickAccess");
    EXPECT_TRUE(quickAccess->IsActiveSelf());
    // No page is open yet, so the one listener is that of the status message in quick access.
    EXPECT_EQ(State.OnChanged.Count(), 1);

    Injector& injections = Root.GetContext()->Injections();
    // Classes that are on show cannot be displayed a second time.
    EXPECT_THROW(injections.Get<IMainCheatView>().DisplayCheats(injections.Get<ICheatService>().CheatGroupsRegister()),
                 std::invalid_argument);
    static_cast<Command&>(*injections.Create<ReleaseContextCheatsCommand>()).Execute();
    StepFrames();
    EXPECT_FALSE(quickAccess->IsActiveSelf());
    EXPECT_FALSE(FindComponent<CheatButtonView>());
    // The state outlives the views, so releasing them must also take their listener off its event.
    EXPECT_EQ(State.OnChanged.Count(), 0);
}

TEST_F(ConsoleTest, AUtilityShowsOnlyWhenItsPreferenceIsSet) {
    // Builds a new overlay for each call, so the preference as it stands then decides whether it
    // shows.
    const auto isShown = [this] {
        SceneObject& overlay = Root.GetObject().AddChild("Overlay");
        overlay.AddComponent<PerformanceMonitorUtilityView>();
        StepFrames();
        return overlay.IsActiveSelf();
    };
    EXPECT_FALSE(isShown());
    // The fallback of -1 would show a missing key, so reading 0 proves that the preference was
    // written with its default.
    EXPECT_EQ(Host.Preferences().GetInt(framework::kPerformanceMonitorKey, -1), 0);
    Host.Preferences().SetInt(framework::kPerformanceMonitorKey, 1);
    EXPECT_TRUE(isShown());
}

}  // namespace
}  // namespace orbika::cheats
