/*
 * Follows the popup of a module under construction, from its price to the ways of cutting the wait
 * short. The fixture starts a canteen in its constructor, so the timer is already running when a
 * test begins, and every step the test takes shortens it. Tests open the popup through the timer's
 * own button, tap by the end of an object's path, and then compare the module, the gems, the
 * robots and the windows.
 */
#include "balance/api/construction_economics.h"
#include "engine/controls/button.h"
#include "engine/text/text.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "sdk/api/advertising_service.h"
#include "shop/api/shop_signals.h"
#include "station/api/builder_windows.h"
#include "station/api/robots.h"
#include "station/api/station_signals.h"
#include "station/construction/build_progress_view.h"
#include "support/fake_advertising.h"
#include "support/station_test.h"
#include "ui/api/window_services.h"

namespace orbika::station {
namespace {

using enum EModuleType;

// A canteen under construction and its popup, opened from the timer's skip button as the player does.
class UnderConstructionTest : public test::StationTest {
protected:
    UnderConstructionTest() {
        Boot();
        _module = StartBuilding(FoodModule, {1, 1});
    }

    const ModulePtr& Module() const { return _module; }
    balance::ICurrency& Gems() { return Get<balance::ICurrencyBalance>().GetCurrency<balance::HardCurrency>(); }
    bool IsOpen() { return Get<ui::IWindowsModel>().IsWindowOpened(TypeId::Of<UnderConstructionPopUpWindow>()); }

    void OpenPopup() {
        // The click raises the request as a player's would, and half a second lets the window
        // open. A failed assertion leaves just this helper, and the test that called it goes on.
        FindComponent<BuildProgressView>()->GetObject().GetComponentInChildren<Button>()->OnClick.Invoke();
        StepSeconds(0.5);
        ASSERT_TRUE(IsOpen());
    }
    // Searches by way of text components, so it finds only objects that carry a text. Inactive
    // ones are passed over, which is how a label that is switched off counts as absent.
    static Ref<SceneObject> Find(std::string_view path) {
        for (const Ref<Text>& text : FindComponents<Text>()) {
            const Ref<SceneObject> object = text->GetObject();
            if (object->Path().ends_with(path) && object->IsActiveInHierarchy()) return object;
        }
        return {};
    }
    // The price as the player reads it, and whether it shows in red.
    static std::pair<std::string, bool> Price() {
        // The red label is looked for first, because its being active is what marks the price as
        // too high. With neither label showing, the price reads as empty.
        if (const auto red = Find("Gems/Face/Price/RedPrice")) return {red->GetComponent<Text>()->GetText(), true};
        const auto normal = Find("Gems/Face/Price/Label");
        return {normal ? normal->GetComponent<Text>()->GetText() : "", false};
    }
    static void Tap(std::string_view button) {
        // Invokes the first button whose path ends this way, without asking whether it is active
        // or covered. A missing button is reported as a failure.
        for (const Ref<Button>& found : FindComponents<Button>()) {
            if (found->GetObject().Path().ends_with(button)) return found->OnClick.Invoke();
        }
        FAIL() << button;
    }

private:
    ModulePtr _module;
};

TEST_F(UnderConstructionTest, ThePriceFollowsTheTimerEveryFifthSecond) {
    // The price table charges 2 gems above 30 s left and 1 below.
    ASSERT_TRUE(StepUntil([&] { return Module()->TimeLeft() <= 33; }));
    Gems().SetAmount(1);
    OpenPopup();
    EXPECT_EQ(Price(), std::pair(std::string("2"), true));

    Gems().SetAmount(50);
    // About 29.5 seconds are left, so the table already says 1 gem, and 50 gems would pay for it.
    // Both the number and the red colour must still be those of the opening.
    StepSeconds(3);
    EXPECT_LT(Module()->TimeLeft(), 30);
    EXPECT_EQ(Price(), std::pair(std::string("2"), true)) << "shown as at the opening until the fifth second";
    // Another 1.2 seconds pass the next refresh, which brings in the new price and the new balance
    // together.
    StepSeconds(1.2);
    EXPECT_EQ(Price(), std::pair(std::string("1"), false));
}

TEST_F(UnderConstructionTest, GemsFinishTheConstructionOnlyWhenThereAreEnough) {
    OpenPopup();
    // The cost is read once and serves both tries, so the price must stay on the same step of the
    // table for the few seconds between them.
    const int cost = Get<balance::IConstructionEconomics>().GetCost(Module()->TimeLeft());
    ASSERT_GT(cost, 0);

    // One gem short: the other popup opens, no gem is taken and the construction goes on.
    Gems().SetAmount(cost - 1);
    Tap("Buttons/Gems");
    StepSeconds(0.5);
    EXPECT_TRUE(Get<ui::IWindowsModel>().IsWindowOpened(TypeId::Of<shop::NotEnoughGemsPopUpView>()));
    EXPECT_TRUE(Module()->IsInUnlockProcess());
    EXPECT_DOUBLE_EQ(Gems().Amount(), cost - 1);
    // The layer has to be closed, and given a second to clear, before the popup can be opened
    // again.
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::NotificationPopUp);
    StepSeconds(1);

    OpenPopup();
    // With exactly the cost in hand the balance must end at 0, which shows that it was charged
    // once.
    Gems().SetAmount(cost);
    Tap("Buttons/Gems");
    StepSeconds(0.5);
    EXPECT_FALSE(IsOpen());
    EXPECT_DOUBLE_EQ(Gems().Amount(), 0);
    EXPECT_EQ(Module()->Level(), 1);
    EXPECT_EQ(Module()->ModuleState, EModuleState::Working);
    EXPECT_EQ(Get<IAIAgent>().BusyBots(), 0);
    // The mark of the skip was read as the construction ended, and is gone.
    EXPECT_FALSE(CurrentHost().Preferences().HasKey(Module()->Id()));
}

TEST_F(UnderConstructionTest, AVideoCutThatCoversTheRestEndsTheConstructionAndClosesThePopup) {
    // Waiting for a video uses up construction time too, which only shortens what the cut has to
    // cover.
    ASSERT_TRUE(StepUntil([&] { return Get<sdk::IAdvertisingService>().IsRewardedVideoReady(); }, 30));
    OpenPopup();
    // The test depends on the cut being longer than the rest of the wait; a shorter one would
    // leave the timer running.
    ASSERT_GT(Get<balance::IConstructionEconomics>().RVSkipTimeAmount(), Module()->TimeLeft());
    const double gems = Gems().Amount();

    Tap("Buttons/Video");
    StepSeconds(0.5);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Module()->Level(), 1);
    EXPECT_EQ(Module()->RvUsedCount(), 0) << "the count belongs to the timer that ended";
    // The video is the payment, so the gems stay as they were.
    EXPECT_DOUBLE_EQ(Gems().Amount(), gems);
    EXPECT_EQ(Get<IAIAgent>().BusyBots(), 0);
    EXPECT_FALSE(CurrentHost().Preferences().HasKey(Module()->Id())) << "a cut is no skip";
}

// A video that pays only after the popup has closed, the construction has ended and an upgrade has begun cuts nothing
// from the upgrade's wait: its cut belonged to the construction.
TEST_F(UnderConstructionTest, AVideoThatPaysAfterItsConstructionHasEndedCutsNothingElse) {
    test::FakeAdvertising ads;
    // The reward is held back until PayPending, and the fake is bound before the popup opens so
    // that the tap below reaches it.
    ads.PayLater();
    Injections().BindValue<sdk::IAdvertisingService>(ads);
    OpenPopup();
    Tap("Buttons/Video");
    StepSeconds(0.5);
    // The video has been asked for but not paid, so the module is still at level 0.
    ASSERT_EQ(ads.PendingCount(), 1u);
    EXPECT_EQ(Module()->Level(), 0);
    FindComponent<UnderConstructionPopUpWindow>()->CloseButton->OnClick.Invoke();
    StepSeconds(1);
    EXPECT_FALSE(IsOpen());

    // The construction ends by its timer, and an upgrade then begins on the same module. The late
    // reward thus meets a running timer on the very module it was asked for.
    FinishTimer(Module());
    StepSeconds(1);
    ASSERT_EQ(Module()->Level(), 1);
    ASSERT_TRUE(StartUpgrade(Module()));
    StepFrames();
    // Read right before the payment, so just one frame lies between the two readings and a margin
    // of 0.1 seconds is enough.
    const float left = Module()->TimeLeft();
    ads.PayPending();
    StepFrames();
    EXPECT_NEAR(Module()->TimeLeft(), left, 0.1);
    EXPECT_EQ(Module()->RvUsedCount(), 0);
}

}  // namespace
}  // namespace orbika::station
