/*
 * Drives the loading screens in a booted context and reads back what their widgets show. The
 * fixture boots first; a test then puts a screen under the root, sends boot or show and hide
 * signals, steps the clock and looks a widget up by its object name. The step lengths are part of
 * what is tested, since the checks before and after a step pin down how long a fade or slide
 * lasts.
 */
#include "engine/canvas/effects.h"
#include "engine/canvas/ui_builder.h"
#include "engine/controls/slider.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "engine/text/text.h"
#include "framework/keyed_loading/loading_screen.h"
#include "framework/loading/loader_view.h"
#include "framework/loading/loading_layouts.h"
#include "framework/loading/loading_screen_view.h"
#include "framework/loading/presets.h"
#include "framework/services/localization.h"
#include "platform/device.h"
#include "support/context_test.h"

namespace orbika::framework {
namespace {

// Each override works through a LoadingScreenBinder made for that one call, so the binder can
// carry nothing over from the injections to the commands.
class KeyedScreensInstaller : public Installer {
    void MapInjections(Injector& injector) override { LoadingScreenBinder().BindInjections(injector); }
    void MapCommands(CommandBinder& commands) override { LoadingScreenBinder().BindCommands(commands); }
};

class LoadingScreensTest : public test::ContextTest {
protected:
    LoadingScreensTest() {
        Install<KeyedScreensInstaller>();
        Boot();
    }

    template <class T>
    T& Widget(std::string_view name) {
        // Both lookups are dereferenced unchecked, so the name must belong to an object below the
        // root that carries a T. A screen has to be instantiated before its widgets are asked for.
        return *Root().FindDescendant(name)->GetComponent<T>();
    }
};

TEST_F(LoadingScreensTest, TheCoreScreenFollowsTheBootAndIsGoneAfterItsFade) {
    const Ref<SceneObject> screen = Instantiate({"Screen", BuildLoadingScreen}, &Root());
    Get<PreInstallersSignal>().Dispatch(10);

    // After 10 is sent up front, the slider shows cursor + 1 but stops at 9: cursor 6 gives 7,
    // while cursor 10 gives min(11, 9) = 9. The stage moves less evenly, reaching 3 at cursor 5
    // and staying at 4 from cursor 6 to 10.
    for (const auto& [cursor, stage] : {std::pair{1, 1}, {2, 2}, {5, 3}, {6, 4}, {10, 4}}) {
        Get<NextInstallerCommandSignal>().Dispatch(cursor);
        EXPECT_EQ(Widget<Slider>("Reached").Value(), std::min(cursor + 1, 9));
        EXPECT_EQ(Widget<Text>("Stage").GetText(),
                  Get<ILocalization>().GetTranslation(fmt::format("Menus/loader_stage_{}", stage)));
    }

    Get<PostInstallersSignal>().Dispatch();
    // The two steps bracket the end of the fade: the screen still exists after 1.7 s and is gone
    // by 1.8 s. The Ref turns false once its object is destroyed.
    StepSeconds(1.7);
    EXPECT_TRUE(screen);
    StepSeconds(0.1);
    EXPECT_FALSE(screen);
}

TEST_F(LoadingScreensTest, TheAnimatedBarGlidesFasterTheFurtherItHasToGo) {
    auto& view = Instantiate<LoadingScreenView>({"Screen", BuildLoadingScreen}, &Root());
    view.Initialize(10);
    Slider& bar = Widget<Slider>("Gliding");
    // Each pair holds a start value and the distance the bar covers in the next second. From 2 it
    // moves 1.5, from 4.5 only 0.05. The tolerance is a twentieth of that distance, so 0.075 for
    // the first pair, and setting the value anew keeps the rounds independent.
    for (const auto& [from, speed] : {std::pair{2.0f, 1.5f}, {3.0f, 0.5f}, {4.5f, 0.05f}}) {
        bar.SetValue(from);
        view.UpdateAnimatedSlider(5);
        StepSeconds(1);
        EXPECT_NEAR(bar.Value() - from, speed, speed / 20);
    }
}

TEST_F(LoadingScreensTest, TheLoaderRaisesItsHintThenSlidesAway) {
    auto& loader = Instantiate<LoaderView>({"Loader", BuildLoader}, &Root());
    const RectTransform& hint = Widget<RectTransform>("Hint");
    // The resting height must be read before the first frame, because that frame leaves the hint
    // about 100 lower, from where it climbs back within the next 0.75 s.
    const float rest = hint.AnchoredPosition().y;
    StepFrames();
    EXPECT_EQ(Widget<Text>("Version").GetText(), "Version " + Host.Device().ApplicationVersion);
    EXPECT_NEAR(hint.AnchoredPosition().y, rest - 100, 5);
    StepSeconds(0.75);
    EXPECT_FLOAT_EQ(hint.AnchoredPosition().y, rest);

    Get<PostInstallersSignal>().Dispatch();
    // The loader outlives its exit, unlike the core screen: after 0.55 s it can still be asked
    // whether it is showing, and its section has stopped near 960.
    StepSeconds(0.55);
    EXPECT_FALSE(loader.IsShowing());
    EXPECT_NEAR(Widget<RectTransform>("LoadSection").AnchoredPosition().y, 960, 1);
}

TEST_F(LoadingScreensTest, APresetRestylesTheScreen) {
    auto& presets = Instantiate<SelectionPresetView>({"Screen", BuildLoadingScreen}, &Root());
    const LoadingScreenPreset night{.TopColor = Color::Black(), .TextFont = FontWeight::Bold};
    presets.SetPreset(&night);
    // A null preset is logged and leaves the styling alone, which is why the checks below still
    // find the black and bold of the preset before it.
    presets.SetPreset(nullptr);

    EXPECT_EQ(Widget<GradientEffect>("Sky").TopColor(), Color::Black());
    EXPECT_EQ(Widget<Text>("Stage").Style().Font, FontWeight::Bold);
    EXPECT_TRUE(Logs.Contains("Input Preset is null"));
}

TEST_F(LoadingScreensTest, KeyedScreensAreMadeOnceAndHideReachesTheLastMade) {
    const auto build = [](SceneObject& root) {
        const Ui screen = Ui(root).With<CanvasGroup>();
        root.AddComponent<LoadingScreen>(screen.Background({}));
    };
    Resources::RegisterTemplate("A", build);
    Resources::RegisterTemplate("B", build);
    MakeScreenCanvas(Root().AddChild("Canvas"));

    // Hiding with no screen made yet has to be harmless.
    Get<HideLoadingScreenSignal>().Dispatch();
    // Four requests leave two children: A and B are made, the second A reuses the first one, and
    // the unregistered key adds nothing.
    for (const char* key : {"A", "B", "A", "Unknown"}) Get<ShowLoadingScreenSignal>().Dispatch(key);
    EXPECT_EQ(Root().Find("Canvas")->ChildCount(), 2);

    // B is hidden although A was shown after it, because hiding goes by the order of making and
    // not of showing.
    Get<HideLoadingScreenSignal>().Dispatch();
    StepSeconds(0.2);
    EXPECT_TRUE(Widget<LoadingScreen>("A").IsActiveAndEnabled());
    EXPECT_FALSE(Widget<LoadingScreen>("B").IsActiveAndEnabled());

    Get<ShowLoadingScreenSignal>().Dispatch("B");
    StepSeconds(0.2);
    EXPECT_EQ(Widget<CanvasGroup>("B").Alpha(), 1);
    // Progress below zero ends as an empty bar, not as a negative fill.
    Get<ILoadingStateModel>().SetProgress(-0.2f);
    EXPECT_EQ(Widget<Image>("B").FillAmount(), 0);
}

}  // namespace
}  // namespace orbika::framework
