#include "shop/loot_boxes/loot_box_service.h"
#include <limits>

#include "balance/api/currencies.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "persistence/api/save_service.h"
#include "persistence/api/time_provider.h"
#include "shop/api/numbered_alert_view.h"
#include "shop/ui/hud_buttons.h"
#include "support/game_test.h"

namespace orbika::test {
namespace {

using shop::EChestType;
using shop::LootBoxConfig;

class LootBoxServiceTest : public GameTest {
protected:
    shop::LootBoxService& Service() { return Get<shop::LootBoxService>(); }
    const LootBoxConfig& Chest(EChestType type) {
        for (const LootBoxConfig& config : Service().GetLootBoxCatalogue())
            if (config.TypeOfChest == type) return config;
        throw std::out_of_range("no such chest");
    }
    int64_t Now() { return Get<persistence::ITimeProvider>().CurrentTimeStamp(); }
    // What the shop button's badge reads; empty while it is hidden.
    std::string Badge() {
        const auto badge = FindComponent<shop::NumberedAlertView>(Search::IncludeInactive);
        if (!badge || !badge->GetObject().IsActiveInHierarchy()) return "";
        return badge->GetObject().GetComponentInChildren<Text>()->GetText();
    }
    balance::ICurrency& Keys(const char* id) { return Get<balance::ICurrencyBalance>().GetCurrency(id); }
    // The free chest opened twice, so that it stands locked with a count of 2, and the file that holds it, written
    // before the game quits.
    void QuitWithTheFreeChestLocked(LootBoxConfig& free, int64_t& lock, std::string& json) {
        Boot();
        free = Chest(EChestType::Free);
        Service().OpenChestAndUpdateSave(free);
        Service().OpenChestAndUpdateSave(free);
        lock = Service().GetSave(free)->CanUnlockTime;
        ASSERT_GT(lock, Now());
        StepAndLand(2);
        ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("LootBoxSaveData", json, {}));
        Quit();
    }
};

TEST_F(LootBoxServiceTest, TheFreeChestCountsItsDayLocksAfterTheSecondOpeningAndStopsAtItsLimit) {
    Boot();
    const LootBoxConfig& free = Chest(EChestType::Free);
    ASSERT_EQ(free.Limit, 3);
    const auto info = Service().GetSave(free);
    EXPECT_EQ(info->LimitedIndex, 0);
    EXPECT_FALSE(info->IsRVLootbox());

    Service().OpenChestAndUpdateSave(free);
    EXPECT_EQ(info->CanUnlockTime, 0);
    EXPECT_TRUE(info->IsRVLootbox());
    Service().OpenChestAndUpdateSave(free);
    EXPECT_EQ(info->CanUnlockTime, Now() + free.Cooldown);
    EXPECT_FALSE(info->IsLimitReached);
    Service().OpenChestAndUpdateSave(free);
    EXPECT_TRUE(info->IsLimitReached);

    // A new day frees it, but its lock stays.
    const int64_t lock = info->CanUnlockTime;
    Get<persistence::ITimeProvider>().OnDayChange.Invoke();
    EXPECT_EQ(info->LimitedIndex, 0);
    EXPECT_FALSE(info->IsLimitReached);
    EXPECT_EQ(info->CanUnlockTime, lock);
    Service().ResetTimers();
    EXPECT_EQ(info->CanUnlockTime, Now());
}

// A start raises the new day only if it began after the time that was last written as the game's presence.
TEST_F(LootBoxServiceTest, ANewDaysFreeChestOutlivesAKillAfterASavePoint) {
    Boot();
    const LootBoxConfig free = Chest(EChestType::Free);  // a copy, as the catalogue goes with the game
    for (int i = 0; i < free.Limit; ++i) Service().OpenChestAndUpdateSave(free);
    Get<persistence::ITimeProvider>().OnDayChange.Invoke();
    Get<persistence::ISaveService>().SaveAll(false);

    Kill();
    EXPECT_EQ(Service().GetSave(free)->LimitedIndex, 0);
    EXPECT_FALSE(Service().GetSave(free)->IsLimitReached);
}

TEST_F(LootBoxServiceTest, KeyChestsCountWithoutLimitOrLockAndTheStateSurvivesARestart) {
    Boot();
    const LootBoxConfig& titanium = Chest(EChestType::Titanium);
    ASSERT_LE(titanium.Limit, 0);
    for (int k = 0; k < 5; ++k) Service().OpenChestAndUpdateSave(titanium);
    EXPECT_EQ(Service().GetSave(titanium)->LimitedIndex, 5);
    EXPECT_FALSE(Service().GetSave(titanium)->IsLimitReached);
    EXPECT_EQ(Service().GetSave(titanium)->CanUnlockTime, 0);
    Service().OpenChestAndUpdateSave(Chest(EChestType::Free));
    Service().OpenChestAndUpdateSave(Chest(EChestType::Free));
    const int64_t lock = Service().GetSave(Chest(EChestType::Free))->CanUnlockTime;

    Restart(60);
    EXPECT_EQ(Service().GetSave(Chest(EChestType::Titanium))->LimitedIndex, 5);
    EXPECT_EQ(Service().GetSave(Chest(EChestType::Free))->LimitedIndex, 2);
    EXPECT_EQ(Service().GetSave(Chest(EChestType::Free))->CanUnlockTime, lock);

    // A start on a later day finds every chest fresh.
    Restart(24 * 3600);
    EXPECT_EQ(Service().GetSave(Chest(EChestType::Free))->LimitedIndex, 0);
    EXPECT_EQ(Service().GetSave(Chest(EChestType::Titanium))->LimitedIndex, 0);
}

// A chest's record whose key is spoilt, as a stray byte leaves it, is the chest that the record names (its `ChestID`,
// which the game writes beside the key), with a warning that names the file: its lock and its count of the day stand,
// where the chest came back fresh at once, to be opened and paid again, and the spoilt record was written on beside it.
TEST_F(LootBoxServiceTest, AChestRecordWhoseKeyIsSpoiltKeepsItsLock) {
    LootBoxConfig free;
    int64_t lock = 0;
    std::string json;
    ASSERT_NO_FATAL_FAILURE(QuitWithTheFreeChestLocked(free, lock, json));
    const std::string key = fmt::format(R"("{}":{{)", free.Id);
    ASSERT_NE(json.find(key), std::string::npos) << json;
    json.replace(json.find(key), key.size(), fmt::format(R"("{}x":{{)", free.Id));
    Host().Files().Write("Saves/LootBoxSaveData.data", json);

    Restart(60);
    EXPECT_EQ(Service().GetSave(Chest(EChestType::Free))->CanUnlockTime, lock);
    EXPECT_EQ(Service().GetSave(Chest(EChestType::Free))->LimitedIndex, 2);
    EXPECT_TRUE(Logs.Claim("LootBoxSaveData.data: "));

    // Written on under its own key alone; a spoilt copy beside the sound record, fresh, takes nothing from it.
    Service().SaveData();
    StepAndLand(2);
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("LootBoxSaveData", json, {}));
    Json file = Json::Parse(json);
    Json chests = file["Save"]["Chests"];
    EXPECT_EQ(chests.Find(free.Id + "x"), nullptr);
    Json fresh = chests[free.Id];
    fresh.Set("LimitedIndex", 0);
    fresh.Set("CanUnlockTime", 0);
    chests.Set(free.Id + "y", fresh);
    Json save = file["Save"];
    save.Set("Chests", chests);
    file.Set("Save", save);
    Quit();
    Host().Files().Write("Saves/LootBoxSaveData.data", file.ToText());
    Restart(60);
    EXPECT_EQ(Service().GetSave(Chest(EChestType::Free))->CanUnlockTime, lock);
    EXPECT_EQ(Service().GetSave(Chest(EChestType::Free))->LimitedIndex, 2);
    EXPECT_TRUE(Logs.Claim("which another record holds, is left out"));
}

// A record under its chest's own key whose ChestID is spoilt, naming no chest, is that key's chest: its lock and its
// count of the day stand, where it was taken for the chest "zzz", which none is, and the chest came back fresh at once
// to be opened and paid again, the spoilt record written on beside it.
TEST_F(LootBoxServiceTest, AChestRecordWhoseIdNamesNoChestKeepsItsLock) {
    LootBoxConfig free;
    int64_t lock = 0;
    std::string json;
    ASSERT_NO_FATAL_FAILURE(QuitWithTheFreeChestLocked(free, lock, json));
    const std::string id = fmt::format(R"("ChestID":"{}")", free.Id);
    ASSERT_NE(json.find(id), std::string::npos) << json;
    json.replace(json.find(id), id.size(), R"("ChestID":"zzz")");
    Host().Files().Write("Saves/LootBoxSaveData.data", json);

    Restart(60);
    EXPECT_EQ(Service().GetSave(Chest(EChestType::Free))->CanUnlockTime, lock);
    EXPECT_EQ(Service().GetSave(Chest(EChestType::Free))->LimitedIndex, 2);
    Logs.Claim("LootBoxSaveData.data: ");
    Service().SaveData();
    StepAndLand(2);
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("LootBoxSaveData", json, {}));
    EXPECT_EQ(json.find("zzz"), std::string::npos) << json;
}

// A record whose key and ChestID are both spoilt, naming no chest, is the chest that its lock tells, the free chest,
// the one chest that locks: its lock and its count of the day stand, where the warning said that it was the chest
// "yyy", which none is, the free chest came back fresh at once to be opened and paid again, and the spoilt record was
// written on beside it, under the key of none: it is written under the free chest's key alone, and the next start reads
// it without a word. Without a lock nothing tells its chest, as under a published catalogue that lacks it: it is
// written on as read with a warning that says so, at each start, and takes nothing from the chests.
TEST_F(LootBoxServiceTest, AChestRecordWhoseKeyAndIdNameNoChestIsTheChestItsLockTells) {
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked" : "no lock");
        LootBoxConfig free;
        int64_t lock = 0;
        std::string json;
        ASSERT_NO_FATAL_FAILURE(QuitWithTheFreeChestLocked(free, lock, json));
        Json file = Json::Parse(json);
        Json chests = file["Save"]["Chests"];
        Json spoilt = chests[free.Id];
        spoilt.Set("ChestID", "yyy");
        if (!locked) spoilt.Set("CanUnlockTime", 0);
        chests.Remove(free.Id);
        chests.Set("zzz", spoilt);
        Json save = file["Save"];
        save.Set("Chests", chests);
        file.Set("Save", save);
        Host().Files().Write("Saves/LootBoxSaveData.data", file.ToText());

        Restart(60);
        EXPECT_EQ(Service().GetSave(Chest(EChestType::Free))->CanUnlockTime, locked ? lock : 0);
        EXPECT_EQ(Service().GetSave(Chest(EChestType::Free))->LimitedIndex, locked ? 2 : 0);
        EXPECT_FALSE(Logs.Contains("is that chest's"));
        const char* told = locked ? "the record has a lock, and is the free chest" : "no lock tells one";
        EXPECT_TRUE(Logs.Claim(told));
        Service().SaveData();
        StepAndLand(2);
        ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("LootBoxSaveData", json, {}));
        EXPECT_EQ(json.find("yyy") != std::string::npos, !locked) << json;
        EXPECT_EQ(json.find("zzz") != std::string::npos, !locked) << json;

        Restart(60);
        EXPECT_EQ(Service().GetSave(Chest(EChestType::Free))->LimitedIndex, locked ? 2 : 0);
        if (!locked) {
            EXPECT_TRUE(Logs.Claim(told));
        }
        EXPECT_FALSE(Logs.Contains("LootBoxSaveData.data: "));
        Quit();
        Host().Files().Delete("Saves/LootBoxSaveData.data");
    }
}

// A count of the day outside what the game counts, below nothing or past its type, is told and comes to none, where
// -1 was kept without a word and written back, so that the free chest opened once more than its limit.
TEST_F(LootBoxServiceTest, ACountOfTheDayOutsideItsRangeIsToldAndComesToNone) {
    for (const char* spoilt : {"-1", "1e18"}) {
        SCOPED_TRACE(spoilt);
        LootBoxConfig free;
        int64_t lock = 0;
        std::string json;
        ASSERT_NO_FATAL_FAILURE(QuitWithTheFreeChestLocked(free, lock, json));
        const std::string count = R"("LimitedIndex":2)";
        ASSERT_NE(json.find(count), std::string::npos) << json;
        json.replace(json.find(count), count.size(), fmt::format(R"("LimitedIndex":{})", spoilt));
        Host().Files().Write("Saves/LootBoxSaveData.data", json);

        Restart(60);
        EXPECT_EQ(Service().GetSave(free)->LimitedIndex, 0);
        EXPECT_EQ(Service().GetSave(free)->CanUnlockTime, lock);
        EXPECT_TRUE(Logs.Claim("LimitedIndex"));
        Service().SaveData();
        StepAndLand(2);
        Restart(60);
        EXPECT_EQ(Service().GetSave(free)->LimitedIndex, 0);
        EXPECT_FALSE(Logs.Contains("LootBoxSaveData.data: "));
        Quit();
        Host().Files().Delete("Saves/LootBoxSaveData.data");
    }
}

TEST_F(LootBoxServiceTest, TheShopBadgeCountsKeysAndOneForTheUnopenedFreeChest) {
    Boot();
    balance::ICurrency& titanium = Keys(balance::KeyACurrency::kId);
    balance::ICurrency& gold = Keys(balance::KeyBCurrency::kId);
    titanium.SetAmount(0);
    gold.SetAmount(0);
    StepFrames(2);
    EXPECT_EQ(Badge(), "1");
    titanium.SetAmount(3);
    gold.SetAmount(2);
    StepFrames(2);
    EXPECT_EQ(Badge(), "6");
    Service().OpenChestAndUpdateSave(Chest(EChestType::Free));
    StepFrames(2);
    EXPECT_EQ(Badge(), "5");
    titanium.SetAmount(150);
    StepFrames(2);
    EXPECT_EQ(Badge(), "99+");
    titanium.SetAmount(0);
    gold.SetAmount(0);
    StepFrames(2);
    EXPECT_EQ(Badge(), "");

    // Keys past the largest int, beside a free chest of a new day.
    Get<persistence::ITimeProvider>().OnDayChange.Invoke();
    gold.SetAmount(1e10);
    StepFrames(2);
    EXPECT_EQ(Badge(), "99+");
}

TEST_F(LootBoxServiceTest, TooFewKeysArePaidInGemsAloneAndTooFewGemsTakeNothing) {
    Boot();
    auto& rewards = Get<shop::ILootBoxRewardService>();
    balance::ICurrency& keys = Keys(balance::KeyACurrency::kId);
    balance::ICurrency& gems = Get<balance::ICurrencyBalance>().GetCurrency(balance::HardCurrency::kId);
    const int ten = rewards.GetLootBoxesPrice(Chest(EChestType::Titanium).TypeOfCost, 10);
    ASSERT_GT(ten, 0);

    keys.SetAmount(9);
    gems.SetAmount(ten);
    std::string currency;
    int price = 0;
    ASSERT_TRUE(rewards.TrySpendCurrency(EChestType::Titanium, 10, currency, price));
    EXPECT_EQ(currency, "hard");
    EXPECT_EQ(price, ten);
    EXPECT_EQ(keys.Amount(), 9);
    EXPECT_EQ(gems.Amount(), 0);

    // One short of the gems: nothing is taken.
    gems.SetAmount(ten - 1);
    EXPECT_FALSE(rewards.TrySpendCurrency(EChestType::Titanium, 10, currency, price));
    EXPECT_EQ(price, -1);
    EXPECT_EQ(keys.Amount(), 9);
    EXPECT_EQ(gems.Amount(), ten - 1);

    // Enough keys are spent before any gem.
    keys.SetAmount(10);
    ASSERT_TRUE(rewards.TrySpendCurrency(EChestType::Titanium, 10, currency, price));
    EXPECT_EQ(currency, "keyTitanium");
    EXPECT_EQ(keys.Amount(), 0);
    EXPECT_EQ(gems.Amount(), ten - 1);
}

// A count of the day at the top of an int, which a save may hold within its range, stays there at the next opening of
// a chest without a limit, where it went round to below nothing, was written so and was told at the next start.
TEST_F(LootBoxServiceTest, ACountOfTheDayAtTheTopStaysThere) {
    constexpr int kTop = std::numeric_limits<int32_t>::max();
    Boot();
    const LootBoxConfig titanium = Chest(EChestType::Titanium);
    ASSERT_LE(titanium.Limit, 0);
    Service().OpenChestAndUpdateSave(titanium);
    StepAndLand(2);
    std::string json;
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("LootBoxSaveData", json, {}));
    Quit();
    const std::string count = R"("LimitedIndex":1)";
    ASSERT_NE(json.find(count), std::string::npos) << json;
    json.replace(json.find(count), count.size(), fmt::format(R"("LimitedIndex":{})", kTop));
    Host().Files().Write("Saves/LootBoxSaveData.data", json);

    Restart(60);
    ASSERT_EQ(Service().GetSave(titanium)->LimitedIndex, kTop);
    Service().OpenChestAndUpdateSave(titanium);
    EXPECT_EQ(Service().GetSave(titanium)->LimitedIndex, kTop);
    StepAndLand(2);
    Restart(60);
    EXPECT_EQ(Service().GetSave(titanium)->LimitedIndex, kTop);
    EXPECT_FALSE(Logs.Contains("LimitedIndex"));
}

}  // namespace
}  // namespace orbika::test
