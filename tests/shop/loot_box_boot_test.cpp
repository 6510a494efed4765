#include "balance/api/currencies.h"
#include "balance/api/installers.h"
#include "crew/api/crew_factory.h"
#include "crew/api/crew_service.h"
#include "meta/api/offline_time_manager.h"
#include "persistence/api/network_service.h"
#include "persistence/api/time_provider.h"
#include "persistence/time/time_service.h"
#include "shop/loot_boxes/loot_box_service.h"
#include "shop/shop_installer.h"
#include "support/context_test.h"

namespace orbika::test {
namespace {

// The last quit, which decides whether the clock's start is a new day.
class LastQuit : public Object, public meta::IOfflineTimeManager {
public:
    DateTime Moment = DateTime::Now();

    void Initialize(DateTime, persistence::ISaveService&) override {}
    DateTime QuitTime() const override { return Moment; }
    DateTime StartTime() const override { return Moment; }
    TimeSpan GetOfflineTimeSpan() const override { return DateTime::Now() - Moment; }
    void SetQuitTime(DateTime moment) override { Moment = moment; }
    void SoftStartEventHandler(DateTime) override {}
};

class NoNetwork : public Object, public persistence::INetworkService {
public:
    bool IsInternetReachable() const override { return false; }
    void CheckInternetConnection(Callback<bool> callback, bool, CancellationToken, bool) override { callback(false); }
    void CheckInternetConnectionWithPopUp(Callback<bool> callback, CancellationToken) override { callback(false); }
    bool IsInternetConnectionLostPopupOpened() const override { return false; }
    bool CheckInternetReachability(bool) override { return false; }
};

class NoCrew : public Object, public crew::ICrewFactoryProvider, public crew::ICrewServiceCardsProvider {
public:
    std::vector<std::string> GetAllIdsOf(crew::RarityType) const override { return {"001"}; }
    void AddCards(const std::string&, int) override {}
};

// The shop alone, with the wallet that its rewards need and the game's clock after it, as in the game.
class LootBoxBootTest : public ContextTest {
protected:
    LootBoxBootTest() {
        Fake<balance::CurrencyInitialConfig>();
        Fake<NoCrew, crew::ICrewFactoryProvider, crew::ICrewServiceCardsProvider>();
        Fake<NoNetwork, persistence::INetworkService>();
        Install<balance::CurrencyBalanceInstaller, balance::UpgradeSystemInstaller, balance::CurrenciesInstaller,
                shop::IAPInstaller, persistence::TimeServiceInstaller>();
    }

    const shop::LootBoxConfig& FreeChest() {
        for (const shop::LootBoxConfig& config : Get<shop::LootBoxService>().GetLootBoxCatalogue()) {
            if (config.TypeOfChest == shop::EChestType::Free) return config;
        }
        throw std::out_of_range("no free chest");
    }

    LastQuit& Quit = Fake<LastQuit, meta::IOfflineTimeManager>();
};

// The clock reports a new day while it starts, before anything in the game has asked for the chests' counters.
TEST_F(LootBoxBootTest, TheFreeChestIsFreshOnTheDayAfterItsLimitWasReached) {
    Boot();
    for (int opening = 0; opening < FreeChest().Limit; ++opening) {
        Get<shop::LootBoxService>().OpenChestAndUpdateSave(FreeChest());
    }
    ASSERT_TRUE(Get<shop::LootBoxService>().GetSave(FreeChest())->IsLimitReached);

    // The next day: a date that has begun once never begins again, so only a clock that moved on begins one.
    Quit.Moment = DateTime::Now();
    Host.Clock().MoveWallClock(24 * 3600);
    Reboot();
    const auto info = Get<shop::LootBoxService>().GetSave(FreeChest());
    EXPECT_EQ(info->LimitedIndex, 0);
    EXPECT_FALSE(info->IsLimitReached);
}

}  // namespace
}  // namespace orbika::test
