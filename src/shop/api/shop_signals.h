#pragma once

#include "engine/core/signal.h"

// The ways into the shop.
namespace orbika::shop {

// Offers the way to the gem packs. Open it, without options, when the player cannot pay a price in gems.
class NotEnoughGemsPopUpView;

// For those who watch the windows.
class ShopWindowView;
class PurchaseConfirmationPopupWindow;
class LootBoxRewardPopupWindow;

enum class eShopSection { None, Gems, Lootboxes };

struct OpenShopRequestSignalOption {
    // Where the shop scrolls once it is shown.
    eShopSection ShopSection = eShopSection::None;
};

// `_openShop->Dispatch({eShopSection::Gems});`
struct OpenShopRequestSignal : Signal<OpenShopRequestSignalOption> {};

// A chest could not be paid for.
struct NotEnoughGemsSignal : Signal<> {};

}  // namespace orbika::shop
