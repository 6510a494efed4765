#pragma once

#include "engine/canvas/sprite.h"
#include "shop/api/shop_catalogue.h"

namespace orbika::shop {

// The chest as a flat picture, drawn from its model.
inline Sprite ChestPicture(EChestType type) {
    return Sprite("Models/Props/chest kind=" + std::to_string(static_cast<int>(type)));
}

}  // namespace orbika::shop
