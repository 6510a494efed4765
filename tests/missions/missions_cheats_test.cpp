#include "missions/missions_cheats.h"

#include <cstdint>
#include <string>

#include "engine/core/world.h"
#include "missions/api/mission_signals.h"
#include "missions/model/missions_service.h"
#include "platform/files.h"
#include "shop/api/loot_boxes.h"
#include "shop/api/shop_catalogue.h"
#include "support/game_test.h"

namespace orbika::test {
namespace {

using missions::AMissionStrategy;
using missions::ETimePeriodMission;
using missions::MissionsService;

class MissionCheatsTest : public GameTest {
protected:
    MissionCheatsTest() { Options.Cheats = true; }
    MissionsService& Service() { return Get<MissionsService>(); }
    std::vector<int> ChapterIds() {
        std::vector<int> ids;
        for (const auto& mission : Service().Chapters().MissionsList()) ids.push_back(mission->Id());
        return ids;
    }
};

// The jump finishes the running chapter with its rewards, then starts the chosen one; the chapter left behind listens
// no more, so its missions cannot finish unseen.
TEST_F(MissionCheatsTest, SetChapterFinishesTheRunningChapterAndLeavesNothingOfItListening) {
    Boot();
    ASSERT_EQ(Service().NumberChapter(), 1);
    const double soft = Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId).Amount();

    Cheat("Missions", "Set chapter", {"1"});
    StepSeconds(0.5);
    EXPECT_EQ(Service().NumberChapter(), 1);
    EXPECT_EQ(ChapterIds(), (std::vector<int>{1, 48, 3}));
    for (const auto& mission : Service().Chapters().MissionsList()) EXPECT_FALSE(mission->RewardWasReceived());
    // Chapter 1's missions and group were paid on the way.
    EXPECT_GT(Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId).Amount(), soft);

    // Chapter 2 was started by the claim and left at once: its free-chest mission hears no chest.
    std::vector<AMissionStrategy*> completed;
    Get<missions::CompleteMissionSignal>().AddListener(
        this, [&](AMissionStrategy* mission) { completed.push_back(mission); });
    shop::LootBoxConfig chest;
    chest.TypeOfChest = shop::EChestType::Free;
    for (int i = 0; i < 10; ++i) Get<shop::ILootBoxService>().CallOnOpenLootBox(chest);
    for (AMissionStrategy* mission : completed)
        EXPECT_NE(mission->TimePeriodMission, ETimePeriodMission::Chapter) << mission->Id();

    // A jump ahead skips to the chosen chapter.
    Cheat("Missions", "Set chapter", {"3"});
    StepSeconds(0.5);
    EXPECT_EQ(Service().NumberChapter(), 3);
    EXPECT_EQ(ChapterIds(), (std::vector<int>{5, 2, 50}));

    // A number past the last chapter sets the last, and one below the first the first, with a line that says so, where
    // one past them left the player on the chapter after the running one.
    const struct {
        const char* Number;
        int Set;
    } cases[] = {{"16", 15}, {"2147483647", 15}, {"0", 1}, {"-5", 1}};
    for (const auto& c : cases) {
        Cheat("Missions", "Set chapter", {c.Number});
        StepSeconds(0.5);
        EXPECT_EQ(Service().NumberChapter(), c.Set) << c.Number;
        EXPECT_FALSE(ChapterIds().empty()) << c.Number;
        EXPECT_TRUE(Logs.Claim(fmt::format("There is no chapter {}; chapter {} is set", c.Number, c.Set))) << c.Number;
    }
    Restart();
    EXPECT_EQ(Service().NumberChapter(), 1);
}

// The slider picks whole days from 0 to 7; "Save added days" stores them and quits, and the next launch's missions
// clock runs that many days ahead; removing the saves forgets the offset too.
TEST_F(MissionCheatsTest, TheDaySliderStoresWholeDaysThatTheNextLaunchAdds) {
    Boot();
    const struct {
        const char* Slider;
        const char* Days;
    } cases[] = {{"0.5", "3"}, {"1", "7"}, {"1.7", "7"}, {"-0.3", "0"}, {"0.43", "3"}};
    for (const auto& c : cases) {
        Cheat("Missions", "Set Plus Day Mission: ", {c.Slider});
        EXPECT_EQ(Cheat("Missions", "Added days: "), c.Days) << c.Slider;
    }
    Cheat("Missions", "Set Plus Day Mission: ", {"0.5"});
    EXPECT_EQ(Cheat("Missions", "Initial added days: "), "0");
    const DateTime before = missions::MissionUtils::NowDateTime();
    Cheat("Missions", "Save added days");
    StepFrames(2);
    EXPECT_TRUE(World::Current().IsQuitRequested());

    Restart();
    EXPECT_EQ(Cheat("Missions", "Initial added days: "), "3");
    EXPECT_NEAR((missions::MissionUtils::NowDateTime() - before).TotalSeconds(), 3 * 24 * 3600, 60);

    Cheat("Missions", "Remove saves of mission");
    Restart();
    EXPECT_EQ(Cheat("Missions", "Initial added days: "), "0");
}

// The period toggles act as radio buttons, the chapter first; complete and collect act on the chosen period only.
TEST_F(MissionCheatsTest, ThePeriodTogglesChooseWhatCompleteAndCollectActOn) {
    Boot();
    // A second tap keeps it on.
    Cheat("Missions", "Weekly:", {"true"});
    Cheat("Missions", "Weekly:", {"true"});
    Cheat("Missions", "Complete all missions");
    for (const auto& mission : Service().Weekly().MissionsList()) {
        EXPECT_TRUE(mission->IsCompleted());
        EXPECT_FALSE(mission->RewardWasReceived());
    }
    for (const auto& mission : Service().Daily().MissionsList()) EXPECT_FALSE(mission->IsCompleted());
    for (const auto& mission : Service().Chapters().MissionsList()) EXPECT_FALSE(mission->IsCompleted());
    Cheat("Missions", "Collect all missions");
    for (const auto& mission : Service().Weekly().MissionsList()) EXPECT_TRUE(mission->RewardWasReceived());
}

// An entry that the console runs between frames, as the driver's and a test's do, is a frame of its own, as a tap on
// the console is a part of one: the missions' saves that it deletes go in one group, so that a kill leaves all of them
// or none, where each delete was a group of its own and a kill left the daily missions gone beside the old chapter.
TEST_F(MissionCheatsTest, RemovingTheMissionsSavesBetweenFramesIsOneGroup) {
    Boot();
    Quit();
    Relaunch();
    Boot();
    platform::Files& files = Host().Files();
    for (const char* record : {"DailyMission", "WeeklyMission", "ChapterMissions", "FocusedMissionData"}) {
        ASSERT_TRUE(files.Exists(std::string("Saves/") + record + ".data")) << record;
    }
    // Each group closed takes the next number.
    const std::uint64_t before = files.WriteBehind("probe", "before");
    files.CommitBehind();
    Cheat("Missions", "Remove saves of mission");
    EXPECT_EQ(files.WriteBehind("probe", "after"), before + 2);
    for (const char* record : {"DailyMission", "WeeklyMission", "ChapterMissions", "FocusedMissionData"}) {
        EXPECT_FALSE(files.Exists(std::string("Saves/") + record + ".data")) << record;
    }
}

}  // namespace
}  // namespace orbika::test
