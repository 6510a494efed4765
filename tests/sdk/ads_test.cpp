/*
 * Follows rewarded videos, interstitials and banners from the game's advertising services to the
 * faked ads platform outside, and checks payments, event ids, retries, watch counts, the ad button
 * and view milestones. A test scripts how the platform behaves, boots with or without consent,
 * steps simulated time and then reads the events and stored counts. The clock and the network are
 * fakes that the fixture binds before the test body boots. They change only by hand, through their
 * fields and events, so a day or a connection ends exactly when a test says so.
 */
#include "engine/data/date_time.h"
#include "framework/services/advertising.h"
#include "persistence/api/network_service.h"
#include "persistence/api/time_provider.h"
#include "sdk/api/ads_button_view.h"
#include "sdk/api/ads_event_data.h"
#include "sdk/api/advertising_service.h"
#include "sdk/files/sdk_files.h"
#include "sdk_test.h"

namespace orbika::sdk {
namespace {

using framework::IAdvertising;

// Time stands still at stamp 0 here. A day ends only when a test invokes OnDayChange itself.
struct StandingClock : Object, persistence::ITimeProvider {
    void Initialize() override {}
    int64_t NextDayStartStamp() const override { return 0; }
    int64_t CurrentTimeStamp() const override { return 0; }
    DateTime CurrentDateTime() const override { return {}; }
};

// The two connection checks drop their callbacks unanswered; only the reachability getters follow
// IsOnline. Setting IsOnline tells nobody, so a test must also invoke OnReachabilityChange.
struct SwitchedNetwork : Object, persistence::INetworkService {
    bool IsInternetReachable() const override { return IsOnline; }
    void CheckInternetConnection(Callback<bool>, bool, CancellationToken, bool) override {}
    void CheckInternetConnectionWithPopUp(Callback<bool>, CancellationToken) override {}
    bool IsInternetConnectionLostPopupOpened() const override { return false; }
    bool CheckInternetReachability(bool) override { return IsOnline; }

    bool IsOnline = true;
};

class AdsTest : public SdkTest {
public:
    // Shows a video through the game's own interface and steps long enough for the faked video to
    // end, so callers can read payments and events as soon as this returns.
    void WatchVideo(const framework::EventParameters& parameters = {}) {
        Get<IAdvertising>().ShowRewardedVideo("callback_rv_received", "vip_bonus", parameters);
        StepSeconds(1.5);
    }

    // Each payment appends the id it was given, so Paid shows both how often placeholders were
    // paid and under which id.
    std::shared_ptr<AdvertisingPlaceholder> Placeholder(eAdsPlaceholderType type) {
        return std::make_shared<AdvertisingPlaceholder>(
            type, Callback<std::string>{this, [this](const std::string& id) { Paid.push_back(id); }});
    }

    StandingClock& Clock = Fake<StandingClock, persistence::ITimeProvider>();
    SwitchedNetwork& Network = Fake<SwitchedNetwork, persistence::INetworkService>();
    Names Paid;
};

TEST_F(AdsTest, WithoutConsentVideosStillLoadAndPayAtOnceAndOnce) {
    Start();
    Boot();
    StepSeconds(1);
    auto& ads = Get<IAdvertisingService>();
    EXPECT_EQ(Outside.Ads.Privacy.HasUserConsent, false);
    EXPECT_TRUE(ads.IsRewardedVideoReady());
    EXPECT_FALSE(Core().IsRewardedVideoReady("")) << "only a missing unit stands for the default";
    EXPECT_TRUE(Get<IAdvertising>().IsRewardedVideoReady(5));

    const auto placeholder = Placeholder(eAdsPlaceholderType::VipBonus);
    ads.ShowRewardedVideo(placeholder);
    // No time is stepped, so the payment comes inside the first call. Showing the same placeholder
    // again pays nothing more, and neither call counts as a watched video.
    ads.ShowRewardedVideo(placeholder);
    EXPECT_EQ(Paid, Names{""});
    EXPECT_EQ(ads.GetAdsWatchedCount(eAdsPlaceholderType::VipBonus), 0);
    EXPECT_TRUE(ads.IsRewardedVideoReady());
}

TEST_F(AdsTest, FailedLoadsBackOffUntilOneSucceeds) {
    Outside.Ads.Script = {.InitializeSeconds = 0, .LoadSeconds = 0, .LoadFails = true};
    Start();
    Boot();
    std::vector<float> failures;
    // Only the reports of not being ready are timed. The script sets both delays to zero, which
    // leaves the waits between attempts as the gaps.
    Get<IAdvertising>().OnRewardedVideoStatusChanged.Add(this, [&](bool isReady) {
        if (!isReady) failures.push_back(Time::Now());
    });
    StepSeconds(9);
    ASSERT_EQ(failures.size(), 5u);
    // The gaps double: 0.5, 1, 2 and 4 seconds for i = 1 to 4. Together they make 7.5, and the
    // next would be 8, so 9 seconds hold exactly five failures. The tolerance leaves room for the
    // length of a frame.
    for (size_t i = 1; i < failures.size(); ++i) EXPECT_NEAR(failures[i] - failures[i - 1], 0.25 * (1 << i), 0.06);

    Outside.Ads.Script.LoadFails = false;
    ASSERT_TRUE(StepUntil([&] { return Get<IAdvertising>().IsRewardedVideoReady(); }));
    WatchVideo();
    // Watching uses up a video, so being ready again shows that the next one was loaded without
    // being asked for.
    EXPECT_TRUE(Get<IAdvertising>().IsRewardedVideoReady());
}

TEST_F(AdsTest, AnOffersEventsShareItsId) {
    BootWithConsent();
    auto& ads = Get<IAdvertisingService>();
    ads.ReadyRewardedVideo("vip_bonus");
    StepFrames();
    ads.ProposeRewardedVideo("vip_bonus", "vip_bonus_button");
    WatchVideo();
    ads.RefuseRewardedVideo("vip_bonus");

    // The id belongs to the offer: the ready, propose, shown, end and refuse events all carry it,
    // and the last four also name the button given in the proposal.
    const std::string id = MorvixSDKCoreExtensions::GetAdsDataForID("vip_bonus")->AdId;
    EXPECT_TRUE(id.starts_with("R_"));
    EXPECT_EQ(AppText("ad_rewarded_ready", "rv_id"), id);
    for (const char* event : {"ad_rewarded_propose", "ad_rewarded_shown", "ad_rewarded_end", "ad_rewarded_refuse"}) {
        EXPECT_EQ(AppText(event, "rv_id"), id) << event;
        EXPECT_EQ(AppText(event, "open_source"), "vip_bonus_button") << event;
    }
    EXPECT_EQ(AppText("ad_rewarded_propose", "ad_filled"), "True");
    EXPECT_EQ(AppText("ad_impression", "currency"), "USD");
    // Impressions go to the app's analytics only; the social network must not receive them.
    EXPECT_EQ(std::ranges::count(NamesIn(Outside.SocialAnalytics.Events()), "ad_impression"), 0);

    // This unit was never announced as ready, so the proposal makes the id itself, with the prefix
    // P_ instead of R_. A later proposal gets a new one.
    ads.ProposeRewardedVideo("skip_timer", "a");
    const std::string first = AppText("ad_rewarded_propose", "rv_id");
    StepFrames();
    ads.ProposeRewardedVideo("skip_timer", "b");
    EXPECT_TRUE(first.starts_with("P_"));
    EXPECT_NE(AppText("ad_rewarded_propose", "rv_id"), first);
}

TEST_F(AdsTest, AShownVideoPaysEveryPlaceholderAndCountsTheFirstUntilTheDayEnds) {
    using enum eAdsPlaceholderType;
    BootWithConsent();
    Get<IAdvertisingService>();
    std::vector<bool> closes;
    Get<IAdvertising>().OnFullscreenAdClosed.Add(
        this, [&](framework::AdTypeEnum, bool hasReward) { closes.push_back(hasReward); });
    const std::shared_ptr<Object> first = Placeholder(FreeLootBox), second = Placeholder(VipBonus);

    Outside.Ads.Script.PlayerSkips = true;
    WatchVideo({{"a", first}});
    Outside.Ads.Script.PlayerSkips = false;
    // Both placeholders travel in the parameters and both are paid with the rv_id beside them,
    // hence R_1 twice. The skipped video before it closed without a reward and paid nobody.
    WatchVideo({{"a", first}, {"rv_id", "R_1"}, {"b", second}});
    EXPECT_EQ(closes, (std::vector{false, true}));
    EXPECT_EQ(Paid, (Names{"R_1", "R_1"}));

    TheWorld.SetFocus(false);
    Reboot();
    auto& ads = Get<IAdvertisingService>();
    // The count outlives the restart. It went to the first placeholder alone, although the second
    // was paid too.
    EXPECT_EQ(ads.GetAdsWatchedCount(FreeLootBox), 1);
    EXPECT_EQ(ads.GetAdsWatchedCount(VipBonus), 0);
    Clock.OnDayChange.Invoke();
    EXPECT_EQ(ads.GetAdsWatchedCount(FreeLootBox), 0);
}

TEST_F(AdsTest, InterstitialsAndAnEarlyBannerGoThroughTheChain) {
    Start({.ForceGrantConsent = true});
    Boot();
    auto& ads = Get<IAdvertising>();
    // The banner is asked for before any time has passed, so the request has to be kept until the
    // ads have started. The cast value ends up as the bottom centre.
    ads.CreateBanner(static_cast<framework::AdBannerPosition>(9), "menu");
    EXPECT_TRUE(Outside.Ads.Banners().empty());
    StepSeconds(1);
    EXPECT_EQ(Outside.Ads.Banners().at("banner").Place, platform::BannerPlace::BottomCenter);
    ads.RemoveBanner();
    EXPECT_TRUE(Outside.Ads.Banners().empty());

    ads.ShowInterstitial("break", "level_up");
    StepSeconds(1);
    EXPECT_EQ(AppText("ad_interstitial_end", "fs_id"), AppText("ad_interstitial_shown", "fs_id"));
    EXPECT_EQ(AppText("ad_interstitial_end", "impression_trigger"), "level_up");
}

TEST_F(AdsTest, TheButtonShowsLoadingLoadedAndOffline) {
    Start();
    Boot();
    const auto button = AdsButton(MakeScreenCanvas(Root().AddChild("Canvas")), "Free");
    const auto shows = [&](const char* sign) { return button.GetObject().FindDescendant(sign)->IsActiveSelf(); };
    EXPECT_TRUE(shows("AdLoading") && !shows("AdLoaded"));
    StepSeconds(1);
    EXPECT_TRUE(!shows("AdLoading") && shows("AdLoaded"));

    Network.IsOnline = false;
    // The button follows this event. Offline it shows the loading sign again, with the offline
    // icon, although a video had been loaded.
    Network.OnReachabilityChange.Invoke(false);
    EXPECT_TRUE(shows("AdLoading") && !shows("AdLoaded"));
    EXPECT_EQ(button->Icon()->GetSprite().Name(), "screen_offline");
}

// View is the number that the watched video will have, Hours is how long ago the first start was,
// and Event is the last attribution event expected.
struct MilestoneCase {
    int View;
    int Hours;
    std::string Event;
};

class MilestoneTest : public AdsTest, public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(MilestoneTest, ViewsAreCountedFromTheFirstStart) {
    // The first start is set back from the real UTC time, not from the faked clock. The stored
    // count is one short, so the single video watched below becomes number View.
    const auto firstStart = static_cast<int32_t>(DateTime::UtcNow().ToUnixSeconds() - GetParam().Hours * 3600);
    AdsEventInfos{GetParam().View - 1, firstStart}.Save();
    BootWithConsent();
    WatchVideo();
    EXPECT_EQ(Outside.Attribution.Events().back().Name, GetParam().Event);
    EXPECT_EQ(AdsEventInfos::Load()->RvShown, GetParam().View);
}

// The 10th view has its own event at 47 hours but not at 49, and the 11th has none. The 20th and
// 30th still have theirs after 500 hours.
INSTANTIATE_TEST_SUITE_P(
    Views, MilestoneTest,
    ::testing::Values(MilestoneCase{10, 47, "10th_rv_first_48h"}, MilestoneCase{10, 49, "ad_rewarded_shown"},
                      MilestoneCase{11, 1, "ad_rewarded_shown"}, MilestoneCase{15, 71, "15th_rv_first_72h"},
                      MilestoneCase{20, 500, "20th_rewarded"}, MilestoneCase{30, 500, "30th_rewarded"}));

}  // namespace
}  // namespace orbika::sdk
