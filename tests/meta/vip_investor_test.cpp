#include "meta/vip_investor/vip_investor.h"
#include "engine/resources/resources.h"
#include "engine/text/text.h"
#include "meta/offline/offline_income.h"
#include "meta/offline_time/offline_manager.h"
#include "meta_test.h"
#include "persistence/api/time_provider.h"
#include "support/named_row.h"

namespace orbika::meta {
namespace {

// The device's clock, in the time provider's stamps.
class DeviceClock : public Object, public persistence::ITimeProvider {
public:
    void Initialize() override {}
    int64_t NextDayStartStamp() const override { return CurrentTimeStamp() + 86400; }
    int64_t CurrentTimeStamp() const override { return DateTime::Now().ToWallSeconds(); }
    DateTime CurrentDateTime() const override { return DateTime::Now(); }
};

class VipInvestorTest : public test::MetaTest {
public:
    VipInvestorTest() {
        RegisterOfflineTimeContent();
        Install<OfflineSystemInstaller, OfflineIncomeManagerInstaller, VipInvestorInstaller>();
        Fake<DeviceClock, persistence::ITimeProvider>();
        Resources::Override("DefaultConfig/VIPInvestorConfig", R"({"Rewards": [{"Type": "Soft", "Value": 50}],
            "RewardCoefficient": 300, "VisibleDuration": 120, "Cooldown": 600, "LimitPerSession": 2})");
    }
    IVipInvestorService& Vip() { return Get<IVipInvestorService>(); }
    // Seconds until the next offer starts, or -1 within the limit given.
    double SecondsUntilOffer(double limit = 2000) {
        double waited = 0;
        for (; waited < limit && !Vip().IsVipOfferActive(); waited += 1) StepSeconds(1);
        return Vip().IsVipOfferActive() ? waited : -1;
    }
    // An offer made 10 s before the start with the game's own 120 s is shown to its end, and no longer.
    void ExpectShownToItsTime() {
        StepSeconds(2);
        EXPECT_TRUE(Vip().IsVipOfferActive());
        StepSeconds(104);
        EXPECT_TRUE(Vip().IsVipOfferActive());
        StepSeconds(8);
        EXPECT_FALSE(Vip().IsVipOfferActive());
    }
};

TEST_F(VipInvestorTest, OffersComeAfterTheCooldownStayTheirTimeAndStopAtTheSessionLimit) {
    BootWithWindows();
    const double first = SecondsUntilOffer();
    EXPECT_NEAR(first, 601, 2);
    EXPECT_DOUBLE_EQ(Vip().OfferAmount(), 50 * 300);

    StepSeconds(121);
    EXPECT_FALSE(Vip().IsVipOfferActive());
    EXPECT_NEAR(SecondsUntilOffer(), 601, 2);
    Vip().FinishBonusOffer();
    EXPECT_EQ(SecondsUntilOffer(1200), -1);

    // Half an hour away starts a new session, whose first offer waits a full cooldown.
    TheWorld.SetFocus(false);
    Host.Advance(1800);
    TheWorld.SetFocus(true);
    EXPECT_NEAR(SecondsUntilOffer(), 601, 2);
}

// An offer that stands when the game stops is the same offer at the next start, counted once, where each restart
// during it spent another of the session's offers, and at the limit the offer shown was gone.
TEST_F(VipInvestorTest, AnOfferThatStandsAcrossRestartsIsCountedOnce) {
    BootWithWindows();
    ASSERT_GE(SecondsUntilOffer(), 0);
    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(restart);
        Reboot();
        StepSeconds(2);
        EXPECT_TRUE(Vip().IsVipOfferActive());
    }
    StepSeconds(120);
    EXPECT_FALSE(Vip().IsVipOfferActive());
    // The session's second offer.
    EXPECT_NEAR(SecondsUntilOffer(), 601, 4);
    StepSeconds(121);
    EXPECT_EQ(SecondsUntilOffer(1200), -1);
}

struct PublishedOfferTime : test::NamedRow {
    int64_t Seconds;
};

class PublishedOfferTimeTest : public VipInvestorTest, public ::testing::WithParamInterface<PublishedOfferTime> {};

// A published offer time bounds the offers to come, never the one made: an offer on screen keeps the 120 s that it was
// made with over a restart under a shorter or a longer one, where a shorter one ended it at the next start and a
// longer one stretched it; the next offer is shown the published time.
TEST_P(PublishedOfferTimeTest, AnOfferMadeKeepsTheTimeItWasMadeWith) {
    const int64_t published = GetParam().Seconds;
    BootWithWindows();
    ASSERT_GE(SecondsUntilOffer(), 0);
    StepSeconds(10);
    RemoteConfig.Set("VIPInvestorConfig", fmt::format(R"({{"Rewards": [{{"Type": "Soft", "Value": 50}}],
        "RewardCoefficient": 300, "VisibleDuration": {}, "Cooldown": 600, "LimitPerSession": 2}})",
                                                      published));
    Reboot();
    ExpectShownToItsTime();

    ASSERT_NEAR(SecondsUntilOffer(), 601, 4);
    StepSeconds(static_cast<double>(published) - 3);
    EXPECT_TRUE(Vip().IsVipOfferActive());
    StepSeconds(5);
    EXPECT_FALSE(Vip().IsVipOfferActive());
    EXPECT_FALSE(Logs.Contains("VisibleDuration"));
}

INSTANTIATE_TEST_SUITE_P(VipInvestorTest, PublishedOfferTimeTest,
                         ::testing::Values(PublishedOfferTime{"Shorter", 5}, PublishedOfferTime{"Longer", 600}),
                         test::RowName<PublishedOfferTime>);

// An offer that stands in a record of an earlier build, which tells no time, is shown the longer of the published time
// and the game's own 120 s, so a shorter published one does not end it at the start.
TEST_F(VipInvestorTest, AnOfferOfARecordThatTellsNoTimeIsShownTheLongerOfThePublishedAndTheGamesOwn) {
    const int64_t now = DateTime::Now().ToWallSeconds();
    Saves.Save(VIPInvestorSaveData{.CompleteTimestamp = now - 700, .StartTimestamp = now - 10, .OffersCount = 1},
               VIPInvestorSaveData::kKeySave);
    RemoteConfig.Set("VIPInvestorConfig", R"({"VisibleDuration": 5})");
    BootWithWindows();
    ExpectShownToItsTime();
}

// A time to show an offer past the calendar's end, which no config makes, is told as damage and the offer is shown the
// game's own time: in the record, where 10^15 s kept the offer on screen for good and the largest a stamp holds ended
// it at once, past the end of the number; in a published config, which keeps the built-in's.
TEST_F(VipInvestorTest, AnOfferTimePastTheCalendarsEndIsShownTheGamesOwn) {
    constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
    bool booted = false;
    const auto start = [&] {
        if (booted)
            Reboot();
        else
            Boot();
        booted = true;
    };
    for (const int64_t length : {int64_t{1'000'000'000'000'000}, kLargest}) {
        SCOPED_TRACE(length);
        const int64_t now = DateTime::Now().ToWallSeconds();
        Saves.Save(VIPInvestorSaveData{.CompleteTimestamp = now - 700,
                                       .StartTimestamp = now - 10,
                                       .OffersCount = 1,
                                       .VisibleDuration = length},
                   VIPInvestorSaveData::kKeySave);
        start();
        EXPECT_TRUE(Logs.Claim("is outside 0 to 253402300799; 0 is kept")) << length;
        Logs.Claim("VisibleDuration: ");
        ExpectShownToItsTime();
    }
    RemoteConfig.Set("VIPInvestorConfig", fmt::format(R"({{"VisibleDuration": {}}})", kLargest));
    Saves.Save(VIPInvestorSaveData{.CompleteTimestamp = DateTime::Now().ToWallSeconds()},
               VIPInvestorSaveData::kKeySave);
    start();
    EXPECT_TRUE(Logs.Claim("published config VIPInvestorConfig: VisibleDuration: "));
    ASSERT_GE(SecondsUntilOffer(), 0);
    StepSeconds(117);
    EXPECT_TRUE(Vip().IsVipOfferActive());
    StepSeconds(5);
    EXPECT_FALSE(Vip().IsVipOfferActive());
}

// A count of the session's offers below nothing, which the game never writes, is held to none with a warning, where it
// was kept without a word and gave the session an offer past its limit.
TEST_F(VipInvestorTest, ACountOfOffersBelowNothingIsHeldToNone) {
    Saves.Save(VIPInvestorSaveData{.CompleteTimestamp = DateTime::Now().ToWallSeconds(), .OffersCount = -1},
               VIPInvestorSaveData::kKeySave);
    BootWithWindows();
    EXPECT_TRUE(Logs.Claim("OffersCount: -1 is outside 0 to"));
    for (int offer = 1; offer <= 2; ++offer) {
        SCOPED_TRACE(offer);
        EXPECT_NEAR(SecondsUntilOffer(), 601, 4);
        StepSeconds(121);
    }
    EXPECT_EQ(SecondsUntilOffer(1200), -1);
}

TEST_F(VipInvestorTest, NothingComesBeforeTheMainTutorialsOrWhileOfflineAndTheAmountFollowsTheIncome) {
    Gate->MainCompleted = false;
    BootWithWindows();
    EXPECT_EQ(SecondsUntilOffer(700), -1);
    Gate->MainCompleted = true;
    Network->Online = false;
    EXPECT_EQ(SecondsUntilOffer(10), -1);
    Network->Online = true;
    Income->PredictedPerTick = 4;
    EXPECT_GE(SecondsUntilOffer(10), 0);
    EXPECT_DOUBLE_EQ(Vip().OfferAmount(), 1200);
}

// The offer writes its amount in the core idle format, and the popup that pays it in the game's.
TEST_F(VipInvestorTest, WatchingPaysTheShownAmountAndEndsTheOffer) {
    const auto amountIn = [](const Component& window) {
        return window.GetObject().FindDescendant("Amount")->GetComponent<Text>()->GetText();
    };
    BootWithWindows();
    ASSERT_GE(SecondsUntilOffer(), 0);
    Get<ui::OpenWindowSignal>().Open<VipInvestorPopup>();
    StepSeconds(1);
    EXPECT_THAT(amountIn(Find<VipInvestorPopup>()), testing::EndsWith("> 15K"));
    Press(*Find<VipInvestorPopup>().GetObject().FindDescendant("Watch")->GetComponent<Button>());
    EXPECT_DOUBLE_EQ(Wallet->Soft().Amount(), 15000);
    EXPECT_FALSE(Vip().IsVipOfferActive());
    EXPECT_FALSE(IsOpen<VipInvestorPopup>());
    StepSeconds(3);
    EXPECT_EQ(amountIn(Find<WelcomeBackRewardPopupView>()), "x15k");
}

TEST_F(VipInvestorTest, AVideoThatPaysAfterThePopupHasClosedPaysTheShownAmountOnce) {
    Ads->PayLater();
    BootWithWindows();
    ASSERT_GE(SecondsUntilOffer(), 0);
    Get<ui::OpenWindowSignal>().Open<VipInvestorPopup>();
    StepSeconds(1);
    auto& popup = Find<VipInvestorPopup>();
    Press(*popup.GetObject().FindDescendant("Watch")->GetComponent<Button>());
    StepFrames(3);
    EXPECT_EQ(Wallet->Soft().Amount(), 0);
    Press(*popup.CloseButton);
    EXPECT_FALSE(IsOpen<VipInvestorPopup>());
    EXPECT_FALSE(Vip().IsVipOfferActive());

    Ads->PayPending();
    StepSeconds(1);
    Ads->PayPending();
    EXPECT_DOUBLE_EQ(Wallet->Soft().Amount(), 15000);
    EXPECT_TRUE(IsOpen<WelcomeBackRewardPopupView>());
    EXPECT_FALSE(IsOpen<VipInvestorPopup>());
}

// A video that ends only after a later offer has opened the popup pays the amount of its own offer, and leaves the
// later offer, its popup and its own video alone.
TEST_F(VipInvestorTest, AVideoThatPaysDuringALaterOfferLeavesThatOfferToItsOwnVideo) {
    Ads->PayLater();
    BootWithWindows();
    ASSERT_GE(SecondsUntilOffer(), 0);
    const auto watch = [&] {
        Get<ui::OpenWindowSignal>().Open<VipInvestorPopup>();
        StepSeconds(1);
        Press(*Find<VipInvestorPopup>().GetObject().FindDescendant("Watch")->GetComponent<Button>());
        StepFrames(3);
    };
    watch();
    Press(*Find<VipInvestorPopup>().CloseButton);
    StepSeconds(1);
    Income->PredictedPerTick = 4;
    ASSERT_GE(SecondsUntilOffer(), 0);
    Get<ui::OpenWindowSignal>().Open<VipInvestorPopup>();
    StepSeconds(1);
    ASSERT_EQ(Ads->PendingCount(), 1u);

    Ads->PayPending();
    StepSeconds(1);
    EXPECT_DOUBLE_EQ(Wallet->Soft().Amount(), 15000);
    EXPECT_TRUE(Vip().IsVipOfferActive());
    EXPECT_TRUE(IsOpen<VipInvestorPopup>());

    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::NotificationPopUp);
    StepSeconds(1);
    Press(*Find<VipInvestorPopup>().GetObject().FindDescendant("Watch")->GetComponent<Button>());
    StepFrames(3);
    Ads->PayPending();
    StepSeconds(1);
    EXPECT_DOUBLE_EQ(Wallet->Soft().Amount(), 15000 + 1200);
    EXPECT_FALSE(Vip().IsVipOfferActive());
    EXPECT_FALSE(IsOpen<VipInvestorPopup>());
}

}  // namespace
}  // namespace orbika::meta
