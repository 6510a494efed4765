#pragma once

#include "engine/injection/inject.h"
#include "engine/injection/view.h"
#include "shop/ui/hud_buttons.h"
#include "shop/ui/shop_options.h"

namespace orbika::balance {
class ICurrency;
class ICurrencyBalance;
}  // namespace orbika::balance
namespace orbika::sdk {
class IShopAnalyticsServiceProvider;
}
namespace orbika::tutorial {
struct TutorialFreeLootBoxTapSignal;
struct TutorialShopClosedSignal;
struct TutorialShopOpenSignal;
}  // namespace orbika::tutorial
namespace orbika::ui {
struct TopScreenSignal;
}

namespace orbika::shop {

// Runs the shop from its HUD button: opens the window and the confirmations, and turns every paid opening into the
// roll, the reward popup, the payment, the chest's counters and the reports.
class ShopFlowMediator : public MediatorOf<ShopButtonView> {
public:
    static constexpr int SINGLE_PURCHASE_COUNT = 1;
    static constexpr int MULTIPLE_PURCHASE_COUNT = 10;

    void OpenShopWindow();
    void OpenShopWindow(const OpenShopRequestSignalOption& option);
    void CloseShopWindow();
    void HideTopScreen();
    void OpenPurchaseConfirmationPopup(const LootBoxConfig& lootBoxConfig);
    void CloseShopPopup();
    void OnSingleLootBoxPurchase(const LootBoxCollectActionArgs& args) { OpenLootBoxes(args, SINGLE_PURCHASE_COUNT); }
    void OnMultipleLootBoxPurchase(const LootBoxCollectActionArgs& args) {
        OpenLootBoxes(args, MULTIPLE_PURCHASE_COUNT);
    }
    void OnNotEnoughGems();
    void OnChangeNotificationState();
    // The free chest has not been opened today.
    bool HasFreeLootBox();
    // Reports a paid opening; returns its purchase id.
    std::string SendAnalyticsLootBoxOpen(const LootBoxCollectActionArgs& args, int lootBoxCount);

private:
    void OnRegister() override;
    void OnRemove() override;
    void Register();
    void BuildOptions();
    void OnKeyAmountChange(balance::ICurrency&, double) { OnChangeNotificationState(); }
    void OpenLootBoxes(const LootBoxCollectActionArgs& args, int count);

    Inject<IIAPConfigProvider> _catalogue{this};
    Inject<ILootBoxRewardService> _rewards{this};
    Inject<ILootBoxRewardLogger> _rewardLogger{this};
    Inject<ILootBoxService> _lootBoxes{this};
    Inject<balance::ICurrencyBalance> _wallet{this};
    Inject<OpenShopRequestSignal> _openShopRequest{this};
    Inject<ui::OpenWindowSignal> _openWindow{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};
    Inject<ui::TopScreenSignal> _topScreen{this};
    Inject<NotEnoughGemsSignal> _notEnoughGems{this};
    InjectOptional<tutorial::TutorialFreeLootBoxTapSignal> _tutorialFreeLootBoxTap{this};
    InjectOptional<tutorial::TutorialShopClosedSignal> _tutorialShopClosed{this};
    InjectOptional<tutorial::TutorialShopOpenSignal> _tutorialShopOpen{this};
    Inject<sdk::IShopAnalyticsServiceProvider> _analytics{this};

    std::shared_ptr<ShopWindowOptions> _shopOptions;
    ui::WindowRequestPtr _shopRequest;
    std::shared_ptr<PurchaseConfirmationPopupOptions> _confirmationOptions;
    ui::WindowRequestPtr _confirmationRequest;
    bool _isRegistered = false;
};

// Opens the shop at its gems from the HUD's gem counter, once a second at most.
class ShopOpenHCMediator : public MediatorOf<ShopOpenHCView> {
public:
    void OpenShopWindow();

private:
    void OnRegister() override;
    void OnRemove() override;

    Inject<OpenShopRequestSignal> _openShopRequest{this};
    bool _isPressAllowed = true;
};

// The reports that the shop and the tutorial's chest send.
namespace ShopReports {
// The current time as a file time, in decimal.
std::string NewPurchaseId();
// "010_2+034_3", in strings of at most 99 characters.
std::vector<std::string> GroupCardsByRarity(const std::vector<LootBoxReward>& rewards, crew::RarityType rarity);
void SendAnalyticsLootBoxRewardFinish(sdk::IShopAnalyticsServiceProvider& analytics, const std::string& purchaseId,
                                      const std::vector<LootBoxReward>& rewards, int tabsCount,
                                      bool isAnimationSkipped);
}  // namespace ShopReports

}  // namespace orbika::shop
