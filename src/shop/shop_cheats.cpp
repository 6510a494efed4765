/*
 * Offers testers chest operations that work on the live shop services. The two resets change the
 * saved chest records, while the three openings share Roll, whose only output is the logger's
 * report.
 */
#include "shop/shop_cheats.h"

#include "shop/loot_boxes/loot_box_service.h"

namespace orbika::shop {

void LootBoxCheats::Declare() {
    auto general = Group("general", "General");
    // The resets belong to the service itself, not to its interface.
    general.Operation("skip_free_timer", "Skip Free Chest Timer", [this] {
        // Clears the lock but not the day's count, so a free chest at its limit stays shut.
        if (auto* service = dynamic_cast<LootBoxService*>(&*_lootBoxes)) service->ResetTimers();
    });
    general.Operation("reset_daily_limits", "Reset Daily Limits", [this] {
        // The reverse of the timer cheat: counts go to zero and are saved, but a running lock
        // stands.
        if (auto* service = dynamic_cast<LootBoxService*>(&*_lootBoxes)) service->ResetDailyIndexes();
    });
    general.Operation("open_free", "Open Free Chest", [this] { Roll(static_cast<int>(EChestType::Free), 1); });
    general
        .Operation("open_titanium_count", "Open Titanium Chest",
                   [this](int count) { Roll(static_cast<int>(EChestType::Titanium), count); })
        .Takes({{"count", 1}});
    general
        .Operation("open_gold_count", "Open Gold Chest",
                   [this](int count) { Roll(static_cast<int>(EChestType::Gold), count); })
        .Takes({{"count", 1}});
}

// Nothing is granted, spent, saved or counted.
void LootBoxCheats::Roll(int chestType, int count) {
    // A count below one ends here, so the last report stays in place.
    if (count < 1) return;
    const auto type = static_cast<EChestType>(chestType);
    _logger->LogRewardFormLootBox(type, _rewards->GenerateLootBoxRewards(type, count));
}

}  // namespace orbika::shop
