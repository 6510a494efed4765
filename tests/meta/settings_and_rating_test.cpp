/*
 * Drives the settings popup, the store rating response and the rating delays from the outside. The
 * switches are checked by flipping them, rebooting on the same saves and reading them again, with
 * the device's haptics following the vibration switch. The rating test dispatches responses on a
 * signal and reads the pages that the fake shell opened, while the delay test calls static
 * functions and needs no game.
 */
#include "engine/controls/toggle.h"
#include "meta/api/rate_application.h"
#include "meta/rate_us/rate_application.h"
#include "meta/rate_us/rate_us.h"
#include "meta/settings/settings.h"
#include "meta_test.h"
#include "platform/services/services.h"

namespace orbika::meta {
namespace {

class StoreRating : public RateApplicationInstaller {
public:
    StoreRating() : RateApplicationInstaller({.GooglePlayStoreAppId = "game.orbika.station"}) {}
};

class SettingsTest : public test::MetaTest {
public:
    SettingsTest() {
        Install<StoreRating, SettingInstaller>();
        BootWithWindows();
    }
    // The popup must be open, since the toggle is looked up in its window on each call.
    Toggle& Switch(const char* row) {
        return *Find<SettingsPopup>().GetObject().FindDescendant(row)->GetComponentInChildren<Toggle>();
    }
};

TEST_F(SettingsTest, TheSwitchesAreSavedOnlyWhenTouchedAndVibrationDrivesTheHaptics) {
    Get<ui::OpenWindowSignal>().Open<SettingsPopup>();
    StepSeconds(1);
    // Opening the popup alone must write no record.
    EXPECT_FALSE(Saves.Has("Settings"));
    EXPECT_TRUE(Switch("music").IsOn());

    Switch("vibration").SetIsOn(false);
    Switch("music").SetIsOn(false);
    EXPECT_FALSE(Host.Services().Haptics.IsEnabled());
    Reboot();
    ui::AddWindowLayers(Root());
    StepFrames();
    Get<ui::OpenWindowSignal>().Open<SettingsPopup>();
    StepSeconds(1);
    EXPECT_FALSE(Switch("music").IsOn());
    EXPECT_TRUE(Switch("sound").IsOn());
    EXPECT_FALSE(Switch("vibration").IsOn());
    EXPECT_FALSE(Host.Services().Haptics.IsEnabled());
}

TEST_F(SettingsTest, AFiveStarRatingOpensTheStorePageOncePerRun) {
    Get<RateApplicationService>();
    auto& response = Get<RateApplicationResponseSignal>();
    response.Dispatch(RateApplicationResponse::Rate, 4);
    response.Dispatch(RateApplicationResponse::Later, 0);
    EXPECT_TRUE(Host.Shell().Pages.empty());
    response.Dispatch(RateApplicationResponse::Rate, 5);
    response.Dispatch(RateApplicationResponse::Rate, 5);
    EXPECT_EQ(Host.Shell().Pages,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=game.orbika.station"});
}

TEST(RateUsDelayTest, TheFirstPromptComesSoonAfterTheTutorialAndRetriesAfterHours) {
    // The first two give the gap between the arguments, 150 - 100 = 50 and 170 - 125 = 45; in the
    // third the gap is 70, yet the second argument, 130, comes back.
    EXPECT_FLOAT_EQ(ApplicationRatingService::FirstPromptDelay(100, 150), 50);
    EXPECT_FLOAT_EQ(ApplicationRatingService::FirstPromptDelay(170, 125), 45);
    EXPECT_FLOAT_EQ(ApplicationRatingService::FirstPromptDelay(200, 130), 130);
    // The hours follow the rejections but stay within 1 to 3, so 7 rejections wait 3 * 3600 =
    // 10800 s.
    for (const auto& [rejects, hours] : std::vector<std::pair<int, float>>{{0, 1}, {1, 1}, {2, 2}, {3, 3}, {7, 3}}) {
        EXPECT_FLOAT_EQ(ApplicationRatingService::RetryDelay(rejects), hours * 3600) << rejects;
    }
}

}  // namespace
}  // namespace orbika::meta
