#pragma once

#include <cstdint>

#include "engine/canvas/sprite.h"
#include "engine/records/archive.h"

namespace orbika::framework {

enum class RewardType : uint8_t { Hard, Power, Soft, Oxygen, Food, KeyA, KeyB };
ORBIKA_ENUM(RewardType, Hard, Power, Soft, Oxygen, Food, KeyA, KeyB)

// Something that the player is given, as the reward popups show it.
struct RewardData {
    RewardType Type = RewardType::Soft;
    double Value = 0;
    // May be none. It is never stored.
    Sprite Icon = {};

    void Fields(Archive& a) {
        a("Type", Type);
        // A reward below nothing would take from the wallet at a claim.
        a("Value", Value, AtLeast(0.));
    }
};

}  // namespace orbika::framework
