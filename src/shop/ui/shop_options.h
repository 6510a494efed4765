#pragma once

#include <optional>

#include "engine/core/callback.h"
#include "engine/core/event.h"
#include "shop/api/loot_boxes.h"
#include "shop/api/shop_signals.h"
#include "ui/api/window_signals.h"

// What the shop's windows are opened with.
namespace orbika::shop {

struct ShopWindowOptions : ui::WindowOptions {
    // Entries 0, 1 and 2 are drawn as the free, titanium and gold chest.
    const LootBoxCatalogueConfig* LootBoxCatalogue = nullptr;
    std::optional<std::vector<IAPOffer>> GemOffers;
    Callback<> OnCloseAction;
    Callback<> OnDisableAction;
    // A chest tile was pressed. The window adds its own lock to it while it is open.
    Event<const LootBoxConfig&> OnPurchaseAction;
    eShopSection ScrollTo = eShopSection::None;
    std::string Trigger;
};

// What a confirmed opening passes on.
struct LootBoxCollectActionArgs {
    LootBoxCollectActionArgs(LootBoxConfig config, std::string purchaseCurrencyId, int price)
        : Config(std::move(config)), PurchaseCurrencyId(std::move(purchaseCurrencyId)), Price(price) {}

    LootBoxConfig Config;
    // "free", "rv", or the currency taken: "keyTitanium", "keyGold" or "hard".
    std::string PurchaseCurrencyId;
    // -1 for the free and the video opening, else the keys or gems taken.
    int Price = -1;
};
using LootBoxCollectAction = Callback<LootBoxCollectActionArgs>;

struct PurchaseConfirmationPopupOptions : ui::WindowOptions {
    shop::LootBoxConfig LootBoxConfig;
    std::shared_ptr<ChestInfo> LootBoxSave;
    std::string Trigger;
    Callback<> OnCloseAction;
    LootBoxCollectAction OnFreeCollectAction;
    LootBoxCollectAction OnSinglePurchaseAction;
    LootBoxCollectAction OnMultiplePurchaseAction;
    Callback<> OnNotEnoughGemsAction;
};

struct ConfirmMultiplePurchasePopupOptions : ui::WindowOptions {
    Callback<> OnRejectAction;
    Callback<> OnAcceptAction;
    // The gems asked, for that many chests.
    int RequiredAmount = 0;
    int KeysNumber = 0;
    EChestType ChestType = EChestType::Titanium;
};

struct LootBoxRewardPopupOptions : ui::WindowOptions {
    // Given the taps counted and whether the reveal was skipped.
    Callback<int, bool> OnClaimAction;
    // Run last on claim; it reopens the shop, which takes this popup's place.
    Callback<> OpenShopWindow;
    // One a chest.
    std::vector<LootBoxReward> Rewards;
    EChestType ChestType = EChestType::Free;
};

}  // namespace orbika::shop
