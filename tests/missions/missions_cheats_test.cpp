#include "missions/missions_cheats.h"

#include "missions/api/mission_signals.h"
#include "missions/model/missions_service.h"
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
}

}  // namespace
}  // namespace orbika::test
