#include "missions/model/missions_service.h"
#include "balance/api/currencies.h"
#include "support/game_test.h"

namespace orbika::test {
namespace {

using missions::AMissionStrategy;
using missions::ETimePeriodMission;
using missions::MissionsService;

class MissionsServiceTest : public GameTest {
protected:
    MissionsService& Service() { return Get<MissionsService>(); }
    std::vector<int> IdsOf(ETimePeriodMission period) {
        std::vector<int> ids;
        for (const auto& mission : Service().Track(period).MissionsList()) ids.push_back(mission->Id());
        return ids;
    }
    double Soft() { return Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId).Amount(); }
    double Gems() { return Get<balance::ICurrencyBalance>().GetCurrency(balance::HardCurrency::kId).Amount(); }
};

TEST_F(MissionsServiceTest, ANewGameDrawsSixDailiesThreeWeekliesAndTheFirstChapter) {
    Boot();
    ASSERT_TRUE(Service().IsInitializated());
    EXPECT_EQ(IdsOf(ETimePeriodMission::Daily).size(), 6u);
    EXPECT_EQ(IdsOf(ETimePeriodMission::Weekly).size(), 3u);
    EXPECT_EQ(Service().NumberChapter(), 1);
    EXPECT_EQ(IdsOf(ETimePeriodMission::Chapter), (std::vector<int>{1, 48, 3}));
    EXPECT_EQ(Service().Chapters().Group().Goal(), 3);
    ASSERT_NE(Service().FocusedMission(), nullptr);

    // Two of each draw group, never one kind twice.
    std::map<missions::MissionGlobalType, int> groups;
    for (const auto& mission : Service().Daily().MissionsList()) ++groups[mission->GlobalType()];
    for (const auto& [group, count] : groups) EXPECT_EQ(count, 2);

    // The same missions come back after a restart.
    const std::vector<int> daily = IdsOf(ETimePeriodMission::Daily);
    const std::vector<int> weekly = IdsOf(ETimePeriodMission::Weekly);
    Restart(60);
    EXPECT_EQ(IdsOf(ETimePeriodMission::Daily), daily);
    EXPECT_EQ(IdsOf(ETimePeriodMission::Weekly), weekly);
}

}  // namespace
}  // namespace orbika::test
