#pragma once

#include "cheats/api/cheat_set.h"

namespace orbika::shop {

class ILootBoxRewardLogger;
class ILootBoxRewardService;
class ILootBoxService;

// For testers: clear the free chest's lock and the daily limits, and roll chests without granting them.
class LootBoxCheats : public cheats::CheatSet {
public:
    static cheats::CheatClass Class() { return {.Name = "Loot Boxes", .Context = cheats::kGameContext}; }

private:
    void Declare() override;
    void Roll(int chestType, int count);

    Inject<ILootBoxRewardService> _rewards{this};
    Inject<ILootBoxRewardLogger> _logger{this};
    Inject<ILootBoxService> _lootBoxes{this};
};

}  // namespace orbika::shop
