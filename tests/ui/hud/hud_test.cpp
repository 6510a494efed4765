#include "camera/rig/camera_rig.h"
#include "camera/top_down_camera_installer.h"
#include "engine/drawing/gpu.h"
#include "engine/drawing/png.h"
#include "engine/drawing/render_pipeline.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "framework/providers/utilities_installer.h"
#include "framework/services/logger_installer.h"
#include "framework/services/tutorial.h"
#include "platform/desktop/offscreen_context.h"
#include "platform/preferences.h"
#include "resources/api/station_resources.h"
#include "support/windows_test.h"
#include "ui/hud/effects/floating_texts.h"
#include "ui/hud/effects/triggers.h"
#include "ui/hud/hider/conditions.h"
#include "ui/hud/hider/hud_hider.h"
#include "ui/hud/hud_layout.h"
#include "ui/hud/main_screen_installer.h"
#include "ui/toasts/toast_views.h"
#include "ui/windows/window_frames.h"

namespace orbika::ui {
namespace {

// Knows a single resource and refuses to register more. Any other id gets null, so code that asks
// for oxygen or food has to do without a store.
class OnlyPower : public Object, public resources::IStationResourceStorage {
public:
    bool TryRegisterResource(std::shared_ptr<resources::AStationResource>) override { return false; }
    resources::AStationResource* GetStationResource(std::string_view id) const override {
        return id == Power.Id ? &Power : nullptr;
    }

    // Mutable because the const getter hands out a pointer through which it can be changed. The
    // tests set its income and raise its events directly.
    mutable resources::PowerStationResource Power{150, 0};
};

class SheetWindow : public BaseAnimatedWindow {};
class NoticePopup : public BaseAnimatedWindow {};

class HudTest : public test::WindowsTest {
protected:
    HudTest() {
        // These functions run when a canvas is made from its template, so Top and Hud stay empty
        // until then, and the tests read them without a check. That is why the templates and
        // windows are registered before the launch.
        Resources::RegisterTemplate(kTopScreenCanvas, [this](SceneObject& root) { Top = LayOutTopScreen(root); });
        Resources::RegisterTemplate(kMainScreenCanvas, [this](SceneObject& root) { Hud = LayOutMainScreen(root); });
        RegisterWindow<SheetWindow>(WindowLayers::Popup,
                                    [](Ui root) { AddWindow<SheetWindow>(root, SheetFrame(root, "Sheet", 900)); });
        RegisterWindow<NoticePopup>(WindowLayers::NotificationPopUp,
                                    [](Ui root) { AddWindow<NoticePopup>(root, PopupFrame(root, "Notice")); });
        Root.AddInstaller<framework::LoggerInstaller>();
        Root.AddInstaller<framework::UtilitiesPackageInstaller>();
        Root.AddInstaller<AlertsInstaller>();
        Root.AddInstaller<camera::TopDownCameraInstaller>();
        Root.AddInstaller<MainScreenInstaller>();
        Launch();
        StepFrames();
    }

    // The launch is left to this class's constructor. While a base is still being constructed, a
    // virtual call does not reach this override, and Storage and Tutorials do not exist yet.
    void BindStandIns(Injector& injector) override {
        injector.BindValue<resources::IStationResourceStorage>(Storage);
        injector.BindValue<framework::ITutorialService>(Tutorials);
        camera::AddCameraRig(Root.GetObject());
    }

    // The texts on screen that begin like this, one after another.
    std::string Shown(std::string_view start) {
        // Texts are joined without a separator, so two toasts on screen at once would read "toast
        // 1toast 2" and fail a comparison with either. An empty string means that there is none.
        std::string shown;
        for (const Ref<Text>& text : Root.GetObject().GetComponentsInChildren<Text>()) {
            if (text->PlainText().starts_with(start)) shown += text->PlainText();
        }
        return shown;
    }
    std::vector<Ref<Image>> FlyingIcons(std::string_view collector) {
        // Returns the images that are under the collector at this moment, so the size of the list
        // is the number of icons in flight. The collector's object must exist even when nothing
        // flies, as it is used without a check.
        return Root.GetObject().FindDescendant(collector)->GetComponentsInChildren<Image>();
    }

    OnlyPower Storage;
    framework::NullTutorialService Tutorials;
    std::optional<TopScreen> Top;
    std::optional<MainScreen> Hud;
};

TEST_F(HudTest, ToastsTakeTurnsWithoutRepeatsAndAForcedOneCutsIn) {
    auto& toasts = Get<ShowNotificationSignal>();
    // All five are raised at once. The repeats of 1 and 2 are dropped while their twins are shown
    // or waiting, which leaves three turns of two seconds. Each check falls in the middle of a
    // turn, at 1, 3 and 5 seconds, and at 7 nothing is left.
    for (const char* message : {"toast 1", "toast 2", "toast 1", "toast 2", "toast 3"}) toasts.Show(this, message);
    for (const char* expected : {"toast 1", "toast 2", "toast 3", ""}) {
        StepSeconds(1);
        EXPECT_EQ(Shown("toast"), expected);
        StepSeconds(1);
    }

    // The forced toast takes the place of toast 4 and throws out the waiting toast 5, while toast
    // 6, raised after it, waits its turn. A hide request counts only for the toast of the same
    // sender: the one from this test leaves the forced toast up, and the one from Storage removes
    // it and brings toast 6 at once.
    toasts.Show(this, "toast 4");
    toasts.Show(this, "toast 5");
    const auto forced = std::make_shared<AlertNotificationOptions>(&Storage, "toast now");
    forced->Force = true;
    toasts.Dispatch(forced);
    toasts.Show(this, "toast 6");
    Get<HideNotificationSignal>().Dispatch(this);
    EXPECT_EQ(Shown("toast"), "toast now");
    Get<HideNotificationSignal>().Dispatch(&Storage);
    EXPECT_EQ(Shown("toast"), "toast 6");
}

// Options that the view let go, as a repeat or as a waiting toast that a forced one dropped, show when they are raised
// again, as a toast window that opens once more raises its own options.
TEST_F(HudTest, AToastThatWasLetGoShowsWhenRaisedAgain) {
    auto& toasts = Get<ShowNotificationSignal>();
    const auto repeat = std::make_shared<AlertNotificationOptions>(this, "toast 1");
    const auto dropped = std::make_shared<AlertNotificationOptions>(this, "toast 2");
    const auto forced = std::make_shared<AlertNotificationOptions>(&Storage, "toast now");
    forced->Force = true;
    toasts.Show(this, "toast 1");
    toasts.Dispatch(repeat);
    toasts.Dispatch(dropped);
    toasts.Dispatch(forced);
    ASSERT_EQ(Shown("toast"), "toast now");
    StepSeconds(3);
    ASSERT_EQ(Shown("toast"), "");

    EXPECT_EQ(repeat->Fate, ToastFate::Dropped);
    // The same objects are dispatched again, so a fate left from the first round must not keep a
    // toast from showing. Each is on screen after 1 second and counted as seen by 2.5.
    for (const ToastPtr& again : {repeat, dropped}) {
        toasts.Dispatch(again);
        StepSeconds(1);
        EXPECT_EQ(Shown("toast"), again->Message);
        StepSeconds(1.5);
        EXPECT_EQ(again->Fate, ToastFate::Seen);
    }
}

TEST_F(HudTest, TheToastWindowKeepsItsHeightAndClosesItself) {
    // The second round must show its own message at the same height, not something left over from
    // the first window. The height is 0.68 * 960 = 652.8, compared to within one unit, and the
    // window must be gone after six seconds without a call to close it.
    for (const char* message : {"toast 1", "toast 2"}) {
        const auto options = std::make_shared<AlertNotificationOptions>(this, message);
        Open<NotificationWindowView>({.WindowOptions = options, .IsShadingEnabled = false});
        StepSeconds(1);
        EXPECT_EQ(Shown("toast"), message);
        EXPECT_NEAR(options->YPosition, 0.68f * 960, 1);
        StepSeconds(5);
        EXPECT_FALSE(IsOpen<NotificationWindowView>());
    }
}

TEST_F(HudTest, ASheetTakesAwayTheMainButtonsThatTheTutorialHasRevealed) {
    Host.Preferences().SetInt("UICrewButton", 1);
    // Taken before the sheet opens, since hiding may move the button as well as fade it.
    // Afterwards it has to stand exactly where it was, not merely close by.
    const Vec3 place = Hud->Crew.Root.GetObject().Position();
    Open<SheetWindow>();
    StepSeconds(1);
    EXPECT_FALSE(Hud->Missions.Hider->IsVisible());
    EXPECT_EQ(Hud->Crew.Root.GetObject().GetComponent<CanvasGroup>()->Alpha(), 0);
    EXPECT_TRUE(Hud->Building.Hider->IsVisible());

    Hand.Tap(*Find<SheetWindow>()->CloseButton);
    StepSeconds(1);
    EXPECT_TRUE(Hud->Missions.Hider->IsVisible());
    EXPECT_EQ(Hud->Crew.Root.GetObject().Position(), place);
}

TEST_F(HudTest, AnElementShowsOnlyWhileEveryConditionAllows) {
    const HudButton button = SideButton(Hud->LeftSide, "Mail", IconOf(Reward::Soft));
    const Ui conditions = Hud->Overlay.Child("Conditions");
    button.Hider->AddHiderCondition(*conditions.Add<HUDHiderByTutorials>(OrderedSet<std::string>{"allowed"}));
    button.Hider->AddHiderCondition(*conditions.Add<HUDHiderByWindows>(HUDHiderByWindows::Operation::Hide,
                                                                       OrderedSet<TypeId>{TypeId::Of<SheetWindow>()}));
    StepFrames();
    std::vector<bool> changes;
    button.Hider->StateChanged.Add(this, [&](bool visible) { changes.push_back(visible); });

    // The tutorial on the list changes nothing, while "other" hides the button. The sheet then
    // adds a second reason to hide, which raises no second event. When "other" completes, the
    // sheet still holds the button back, so "true" comes only after the sheet has closed.
    Tutorials.OnTutorialBeginEvent.Invoke("allowed");
    EXPECT_TRUE(changes.empty());
    Tutorials.OnTutorialBeginEvent.Invoke("other");
    Open<SheetWindow>();
    StepSeconds(1);
    Tutorials.OnTutorialCompleteEvent.Invoke("other");
    EXPECT_EQ(changes, std::vector{false});
    Close(WindowLayers::Popup);
    StepSeconds(1);
    EXPECT_EQ(changes, (std::vector{false, true}));

    // Adding a condition that does not allow the element hides it within the call, and removing
    // the condition shows it again, with no frame stepped in between.
    const auto pending = conditions.Add<HUDHiderByCompletedTutorials>(std::vector<std::string>{"never"});
    StepFrames();
    button.Hider->AddHiderCondition(*pending);
    EXPECT_FALSE(button.Hider->IsVisible());
    button.Hider->RemoveHiderCondition(*pending);
    EXPECT_TRUE(button.Hider->IsVisible());
}

TEST_F(HudTest, AnInstantHiderSwitchesItsGroupAndAPlatformIsAskedOnlyOnEvaluation) {
    const Ui element = Hud->Overlay.Child("Element");
    const Ui content = element.Child("Content");
    const auto group = content.Add<CanvasGroup>();
    // The group sits on a child, so switching the content off leaves the hider's own object active
    // and able to bring it back.
    element.Add<HUDHiderInstantBehavior>(group);
    const auto hider = element.Add<HUDHider>();
    const auto platform = Hud->Overlay.Child("Platform").Add<HUDHiderByPlatform>();
    StepFrames();
    // A build for players on this platform is not among the defaults.
    hider->AddHiderCondition(*platform);
    EXPECT_FALSE(content.GetObject().IsActiveSelf());
    EXPECT_EQ(group->Alpha(), 0);

    // Changing the set announces nothing, so a stepped frame leaves the element hidden. Switching
    // the element off and on makes the hider ask its conditions again.
    platform->AllowedPlatform.insert(kRunningPlatform);
    StepFrames();
    EXPECT_FALSE(hider->IsVisible());
    element.GetObject().SetActive(false);
    element.GetObject().SetActive(true);
    EXPECT_TRUE(content.GetObject().IsActiveSelf());
    EXPECT_EQ(group->Alpha(), 1);
}

TEST_F(HudTest, TheCountersStayRaisedUntilTheLastRequesterWithdraws) {
    const Canvas& canvas = *Top->Soft.Root->RootCanvas();
    auto& signal = Get<TopScreenSignal>();
    // Requests are kept by type and not counted: int asks twice, yet one withdrawal is enough for
    // it. After that char alone keeps the canvas at order 7, and when it withdraws too the order
    // goes back to 0.
    for (const TypeId type : {TypeId::Of<int>(), TypeId::Of<int>(), TypeId::Of<char>()}) signal.Dispatch(type, true);
    signal.Dispatch(TypeId::Of<int>(), false);
    EXPECT_EQ(canvas.SortingOrder(), 7);
    signal.Dispatch(TypeId::Of<char>(), false);
    EXPECT_EQ(canvas.SortingOrder(), 0);
}

// The number is what came into the stock, truncated, and written from there as the bar writes the stock ("+3G" where
// past an int it read "+2147483647"); below one whole unit it has no sign, as "0" where nothing came, the stock full.
TEST_F(HudTest, ACollectedGeneratorSendsFiveIconsToItsGaugeAndANumberUp) {
    // Each collection uses up one entry from the front: 7.9 reads "+7", 0.6 reads "0", then come
    // "+3G" and "+1T". The 12 passed to the handler does not appear in the number.
    Storage.Power.LastIncomeAmount = {7.9f, 0.6f, 3e9f, 1e12f};
    UIEffectsTriggerView& generator = Root.GetObject().AddChild("Generator").AddComponent<UIEffectsTriggerView>();
    generator.OnResourceCollectionHandler("power", 12);
    StepSeconds(1.45);
    EXPECT_EQ(Shown("+"), "+7");
    EXPECT_TRUE(FlyingIcons("oxygenCollector").empty());
    ASSERT_EQ(FlyingIcons("powerCollector").size(), 5u);

    // At this moment the icons are arriving: the first is within 5 units of the gauge, and the
    // gauge's icon is already enlarged by the hit. A second later both icons and number are gone,
    // so the next collection starts from an empty screen.
    const Vec3 gauge = Hud->Resources.Power.Icon.GetObject().Position();
    EXPECT_LT(glm::distance(FlyingIcons("powerCollector").front()->GetObject().Position(), gauge), 5);
    EXPECT_LT(glm::distance(Get<ICollectCurrencyEffectService>().CollectPointByReward(Reward::Power).Target, gauge), 1);
    EXPECT_GT(Hud->Resources.Power.Icon.GetObject().LocalScale().x, 1);
    StepSeconds(1);
    EXPECT_TRUE(FlyingIcons("powerCollector").empty());
    EXPECT_EQ(Shown("+"), "");

    for (const char* shown : {"0", "+3G", "+1T"}) {
        generator.OnResourceCollectionHandler("power", 12);
        StepSeconds(1.45);
        // The text "0" has no sign to search for, and other texts of the HUD may begin with a zero
        // too, so only the texts under the collect effect are read here.
        std::string rising;
        for (const Ref<Text>& text : Root.GetObject().FindDescendant("CollectTexts")->GetComponentsInChildren<Text>())
            rising += text->PlainText();
        EXPECT_EQ(rising, shown);
        StepSeconds(1);
    }
}

TEST_F(HudTest, ACounterNeverFliesMoreIconsThanItsPoolHas) {
    // At five icons a collection, as for power and keys, six collections would need thirty, and
    // twenty fly. The second round gets its twenty only if the first has given all of its icons
    // back.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 6; ++i)
            Get<CurrencyCollectSignal>().Dispatch({.From = {270, 480, 0}, .ResourceId = "soft"});
        StepSeconds(1);
        EXPECT_EQ(FlyingIcons("softCollector").size(), 20u);
        StepSeconds(2);
    }
    // Many hits in quick succession enlarge the counter over and over; it must still end at its
    // plain size and not keep a remainder.
    EXPECT_EQ(Top->Soft.Root.GetObject().LocalScale(), Vec3(1));
}

TEST_F(HudTest, KeysFlyToTheShopButtonOnlyWhileItIsShown) {
    // Half a second is short enough to find the icons still in flight, so a count of zero means
    // that none were sent, not that they have already landed.
    const auto collectKey = [this] {
        Get<CurrencyCollectSignal>().Dispatch({.From = {270, 480, 0}, .ResourceId = "keyTitanium"});
        StepSeconds(0.5);
        return FlyingIcons("keyTitaniumCollector").size();
    };
    Open<SheetWindow>();
    StepSeconds(1);
    ASSERT_FALSE(Hud->Shop.Hider->IsVisible());
    EXPECT_EQ(collectKey(), 0u);

    Close(WindowLayers::Popup);
    StepSeconds(1);
    EXPECT_EQ(collectKey(), 5u);
}

TEST_F(HudTest, AMiningPayoutRaisesFiveNumbersFromAPoolOfTwenty) {
    const Ui view = Hud->Overlay.Child("Payouts");
    view.Add<UIEffectsModuleIncomeView>(UIEffectsModuleIncomeText::InColor(Color::White()));
    const auto rising = [&] { return view.GetObject().GetComponentsInChildren<UIEffectsModuleIncomeText>().size(); };
    // Each payout takes five: 5, 10, 15, then 20. The fifth finds the pool used up and adds
    // nothing. After 1.6 seconds all have been returned, and a new payout raises five again.
    for (const size_t expected : {5u, 10u, 15u, 20u, 20u}) {
        Get<WithdrawModuleIncomeSignal>().Dispatch({.From = Vec3(0), .Value = 1500});
        EXPECT_EQ(rising(), expected);
    }
    StepSeconds(1.6);
    EXPECT_EQ(rising(), 0u);
    Get<WithdrawModuleIncomeSignal>().Dispatch({.From = Vec3(0), .Value = 1500});
    EXPECT_EQ(rising(), 5u);
}

// The number that rises where a mining module's cash is collected is truncated and written as the bars write a stock:
// in full below a million, shortened from there, where a larger payout was written in every digit and ran off the
// screen.
TEST_F(HudTest, AMiningPayoutsNumberIsShortenedFromAMillionOn) {
    // Truncation shows in the values: 999999.9 stays below the million and in full, where rounding
    // would carry it over. In the same way 987.654 trillion is cut to "+987.6T", where rounding
    // would give 987.7.
    for (const auto& [value, shown] : std::vector<std::pair<double, std::string>>{
             {341.58, "+341"}, {999999.9, "+999999"}, {3e9, "+3G"}, {987654321098765, "+987.6T"}}) {
        Get<WithdrawModuleIncomeSignal>().Dispatch({.From = Vec3(0), .Value = value});
        StepSeconds(1.45);
        EXPECT_EQ(Shown("+"), shown) << value;
        StepSeconds(1);
    }
}

TEST_F(HudTest, AnElementStepsAsideForTheWindowsOfItsLayer) {
    const Ui hidden = Hud->Overlay.Child("Hidden");
    const Ui shown = Hud->Overlay.Child("Shown");
    Hud->Overlay.Child("HidingEffector")
        .Add<UIHideElementEffector>(UIHideElementEffector::Settings{.TargetObject = hidden.GetObject()});
    Hud->Overlay.Child("ShowingEffector")
        .Add<UIHideElementEffector>(
            UIHideElementEffector::Settings{.TargetObject = shown.GetObject(), .InvertHiding = true});
    const auto states = [&] { return std::pair(hidden.GetObject().IsActiveSelf(), shown.GetObject().IsActiveSelf()); };
    // InvertHiding turns the rule around, so the two targets are opposite at each check. The last
    // opening below is checked without stepping time: the switch happens within the call that
    // opens the window.
    EXPECT_EQ(states(), std::pair(false, true));

    Open<SheetWindow>();
    StepSeconds(1);
    Close(WindowLayers::Popup);
    StepSeconds(1);
    EXPECT_EQ(states(), std::pair(true, false));
    Open<SheetWindow>();
    EXPECT_EQ(states(), std::pair(false, true));
}

// A popup's top edge falls across the announcements on one screen or another; a dimmed screen takes them away whole.
TEST_F(HudTest, TheAnnouncementsStepAsideWhileAWindowDimsTheScreen) {
    const Ref<IHUDHider> hider = Hud->Announcements.GetObject().GetComponent<IHUDHider>();
    const Ref<CanvasGroup> group = Hud->Announcements.GetObject().GetComponent<CanvasGroup>();
    std::vector<bool> changes;
    hider->StateChanged.Add(this, [&](bool visible) { changes.push_back(visible); });

    Open<SheetWindow>({.IsShadingEnabled = false});
    StepSeconds(1);
    EXPECT_TRUE(changes.empty());

    // A dimmed window over the undimmed one on its layer, then another on a layer above it.
    Open<SheetWindow>({.QueueOptions = QueueOptions::Force});
    StepSeconds(1);
    EXPECT_EQ(group->Alpha(), 0);
    Open<NoticePopup>();
    StepSeconds(1);
    // The notice above still dims the screen when the sheet's layer is closed, so the list keeps
    // its single "false": passing from one dimmed window to another counts as no change.
    Close(WindowLayers::Popup);
    StepSeconds(1);
    EXPECT_EQ(changes, std::vector{false});

    // One that takes the place of another, as a tap in a frame asks for it, never lets them flash up between the two.
    World::Current().Post({&Root, [this] { Open<NoticePopup>({.QueueOptions = QueueOptions::Force}); }});
    StepSeconds(1);
    EXPECT_EQ(changes, std::vector{false});

    // An undimmed window on that layer takes its shading away, as closing it does.
    Open<SheetWindow>();
    StepSeconds(1);
    Close(WindowLayers::NotificationPopUp);
    StepSeconds(1);
    EXPECT_EQ(changes, std::vector{false});
    // Until here some dimmed window was open without a break, first the notice and then the sheet
    // beneath it. The undimmed sheet that now replaces the dimmed one is the first moment without
    // shading, so "true" arrives here and not earlier.
    Open<SheetWindow>({.QueueOptions = QueueOptions::Force, .IsShadingEnabled = false});
    StepSeconds(1);
    EXPECT_EQ(changes, (std::vector{false, true}));
    EXPECT_EQ(group->Alpha(), 1);
}

// A lesson that sets a dimmed window aside takes its shading with it: the announcements, a new phase's banner among
// them, are back for the lesson, and step aside again when the window returns after it.
TEST_F(HudTest, TheAnnouncementsComeBackWhileALessonSetsTheDimmedWindowAside) {
    const Ref<CanvasGroup> group = Hud->Announcements.GetObject().GetComponent<CanvasGroup>();
    Open<SheetWindow>();
    StepSeconds(1);
    ASSERT_EQ(group->Alpha(), 0);

    auto& lesson = Get<IWindowsTutorialModel>();
    // These calls put the window model into the state of a running lesson, and the two further
    // down take it back. The sheet is not closed in between: at the end it is open without having
    // been opened a second time.
    lesson.WindowsBlocked(true);
    lesson.BlockAll();
    lesson.TutorialRunning(true);
    StepSeconds(1);
    EXPECT_EQ(group->Alpha(), 1);

    lesson.WindowsBlocked(false);
    lesson.TutorialRunning(false);
    StepSeconds(1);
    EXPECT_TRUE(IsOpen<SheetWindow>());
    EXPECT_EQ(group->Alpha(), 0);
}

// A room that falls, as a level of less room under a published config, is no gain to show: it neither reads "+-5"
// nor cuts a gain's word short.
TEST_F(HudTest, AChangeOfCapacityShowsForThreeSecondsFromTheLatest) {
    // The second gain replaces the first and starts the three seconds anew. The check after 1 +
    // 1.9 = 2.9 seconds still finds "+50", cut from 50.5, and at 3.1 it is gone. Had the fall one
    // second in restarted the time, the text would still be there. The last fall shows that
    // nothing appears from rest either.
    Storage.Power.OnMaxAmountChanged.Invoke(10);
    StepSeconds(2);
    Storage.Power.OnMaxAmountChanged.Invoke(50.5f);
    StepSeconds(1);
    Storage.Power.OnMaxAmountChanged.Invoke(-5);
    StepSeconds(1.9);
    EXPECT_EQ(Shown("+"), "+50");
    EXPECT_EQ(Shown("-"), "");
    StepSeconds(0.2);
    EXPECT_EQ(Shown("+"), "");
    Storage.Power.OnMaxAmountChanged.Invoke(-5);
    StepSeconds(0.5);
    EXPECT_EQ(Shown("+"), "");
}

class HudLookTest : public HudTest, public ::testing::WithParamInterface<Vec2i> {
protected:
    // Puts a value into each part of the HUD so that crowding shows. Labels, chips and side
    // buttons are created here and not updated, so a second call in one test would add them again.
    void FillEverySlot() {
        Hud->Underlay.Picture({}, Color::Hex(0x2A2A6A));
        Top->Soft.Amount->SetText("123,456,789");
        Top->Hard.Amount->SetText("12,450");
        Hud->Robots.Amount->SetText("1/2");
        kit::Label(Hud->Income, "+12.5k / min", theme::OneLine(30), theme::kTextGood);
        for (const HudGauge& gauge : {Hud->Resources.Power, Hud->Resources.Oxygen, Hud->Resources.Food}) {
            gauge.Bar->SetValue(0.6f);
            gauge.Value->SetText("900/1500");
            gauge.CriticalPointer.GetRectTransform().SetAnchoredPosition({50, -14});
        }
        kit::Chip(Hud->Clock, "UI/Icons/ui_icn_phase_work", "09:30 Work");
        kit::Icon(Hud->Morale, "UI/Icons/ui_icn_morale_4", 84);
        kit::Chip(Hud->Announcements, "UI/Icons/ui_icn_fire", "Fire! 00:45");
        kit::Chip(Hud->IdleWarning, "UI/Icons/ui_icn_shuttle", "2 idle");
        SideButton(Hud->RightSide, "Settings", "UI/Icons/ui_icn_settings");
        SideButton(Hud->LeftSide, "Mail", "UI/Icons/ui_icn_mail").Pin->Enable();
        SideButton(Hud->LeftSide, "Investor", "UI/Icons/ui_icn_vip");
        Hud->Missions.Badge.Root.GetObject().SetActive(true);
        Hud->Missions.Badge.Value->SetText("3");
        Hud->Shop.Pin->Enable();
    }
};

// Two upright shapes, the second narrower and taller, and one that is wider than it is high.
INSTANTIATE_TEST_SUITE_P(Shapes, HudLookTest, ::testing::Values(Vec2i{540, 960}, Vec2i{450, 1000}, Vec2i{900, 700}));

// With ORBIKA_GALLERY set to a folder, the picture is saved there to be looked at.
TEST_P(HudLookTest, AFullHudFitsItsTextsAndCanBeTapped) {
    const Vec2i size = GetParam();
    TheWorld.SetScreenSize(size);
    FillEverySlot();
    StepFrames();
    // The toast, the icons and the gain of capacity are raised together and checked after 0.8
    // seconds, when toast and gain are still on screen, so their texts are measured along with the
    // rest.
    Get<ShowNotificationSignal>().Show(this, "The power storage is full. Upgrade a battery to hold more!");
    Get<CurrencyCollectSignal>().Dispatch({.From = {size.x / 2, size.y / 3, 0}, .ResourceId = "soft"});
    Storage.Power.OnMaxAmountChanged.Invoke(50);
    StepSeconds(0.8);

    platform::OffscreenContext context(size.x, size.y);
    const std::unique_ptr<Gpu> gpu = Gpu::Create();
    Global<RenderPipeline>().Draw(*gpu, size);
    if (const char* folder = std::getenv("ORBIKA_GALLERY")) {
        SavePng(gpu->ReadPixels(), fmt::format("{}/hud_{}x{}.png", folder, size.x, size.y));
    }
    // The texts are measured before the buttons are tapped, since a tap may change what is on
    // screen.
    for (const Ref<Text>& text : FindComponents<Text>()) EXPECT_FALSE(text->Overflows()) << text->GetText();
    for (const Ref<Button>& button : Root.GetObject().GetComponentsInChildren<Button>()) Hand.Tap(*button);
}

// At the start the top module's knob stands about half the clock panel's height under the panel, in every shape of
// window: the number of a collect there rises whole below the panel, where it rose under it.
TEST_P(HudLookTest, ANumberCollectedJustUnderTheClockRisesClearOfIt) {
    const Vec2i size = GetParam();
    TheWorld.SetScreenSize(size);
    FillEverySlot();
    StepFrames();
    const Rect clock = Hud->Clock.GetRectTransform().ScreenRect();
    // One entry for the single collection below. It is shortened to "+987.6G", a wide text for
    // this place.
    Storage.Power.LastIncomeAmount = {987654321098.0f};
    // Screen height grows upwards, so Min.y is the panel's lower edge. The number starts half a
    // panel's height beneath it and rises towards it.
    Get<CurrencyCollectSignal>().Dispatch({.From = {clock.Center().x, clock.Min.y - clock.Height() / 2, 0},
                                           .IsScreenPoint = true,
                                           .ResourceId = "power"});
    // Counts the texts found in each frame. Without this count the test would pass when no number
    // appeared at all, because minus infinity is below any edge.
    int shownFrames = 0;
    float highest = -INFINITY;
    for (int frame = 0; frame < 150; ++frame) {
        StepFrames();
        for (const Ref<Text>& text : Root.GetObject().FindDescendant("CollectTexts")->GetComponentsInChildren<Text>()) {
            ++shownFrames;
            // The top edge is followed through the whole rise, since checking the end alone would
            // miss a number that had been under the panel on its way.
            highest = std::max(highest, RectTransform::Of(text->GetObject()).ScreenRect().Max.y);
        }
    }
    EXPECT_GT(shownFrames, 60);
    EXPECT_LE(highest, clock.Min.y);
}

}  // namespace
}  // namespace orbika::ui
