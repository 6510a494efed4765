/*
 * Wires the shop into the game: its signals, shared services, windows, mediators and boot
 * commands. It also holds the command behind the tutorial's chest, which opens the reward popup,
 * pays the reward straight away and then stays alive until the popup calls back to open the shop.
 * The boot list ends by creating the chest service, which from then on listens for day changes.
 */
#include "shop/shop_installer.h"

#include <cmath>

#include "balance/api/currencies.h"
#include "cheats/api/cheat_set.h"
#include "sdk/api/menu_analytics.h"
#include "shop/api/shop_signals.h"
#include "shop/catalogue/iap_remote_configs_service.h"
#include "shop/flow/shop_flow.h"
#include "shop/loot_boxes/loot_box_rewards.h"
#include "shop/loot_boxes/loot_box_service.h"
#include "shop/shop_cheats.h"
#include "shop/ui/not_enough_gems_popup.h"
#include "shop/ui/purchase_popups.h"
#include "shop/ui/reward_popup.h"
#include "shop/ui/shop_window.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/window_layers.h"
#include "ui/windows/window.h"

namespace orbika::shop {
namespace {

// The tutorial's one chest: a fixed reward, shown and paid like a bought one, that counts for no chest and no mission.
class OpenTutorialLootBoxCommand : public Command {
    void Execute() override {
        // Pairs with the Release in OpenShopWindow: the popup's callbacks capture this and can run
        // after Execute has returned.
        Retain();
        const std::vector<LootBoxReward> reward{{
            .CrewCardsRewards = {{"010", crew::RarityType::Rare, 2}, {"034", crew::RarityType::Common, 3}},
            .ResourceRewards = {{EResourceRewardType::SoftCurrency, 100}},
        }};
        // Made once, so that the purchase report below and the finish report sent on claim carry
        // the same id.
        const std::string purchaseId = ShopReports::NewPurchaseId();
        _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);

        auto options = std::make_shared<LootBoxRewardPopupOptions>();
        options->ChestType = EChestType::Free;
        options->Rewards = reward;
        options->OpenShopWindow = {this, [this] { OpenShopWindow(); }};
        // Takes the id and the reward by copy, since both are locals of Execute and may be gone
        // when the player claims.
        options->OnClaimAction = {this, [this, purchaseId, reward](int clicks, bool skipped) {
                                      ShopReports::SendAnalyticsLootBoxRewardFinish(*_analytics, purchaseId, reward,
                                                                                    clicks, skipped);
                                  }};
        _openWindow->Open<LootBoxRewardPopupWindow>(
            {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});

        // Paid here and not in OnClaimAction, which only reports; paying there as well would grant
        // the chest twice.
        _rewards->ApplyLootBoxReward(reward);
        // Null when the wallet has no such currency, and the report then gets -1 as the balance;
        // an amount of 2.7 is reported as 2.
        const balance::ICurrency* tutorial = _wallet->TryGetCurrency("tutorial");
        _analytics->OnLootBoxPurchased(purchaseId, "tutorial_chest", "tutorial", -1,
                                       tutorial ? std::floor(tutorial->Amount()) : -1, 1);
    }

    // Ends the command. The shop is requested before the tutorial hears that the reward is closed,
    // and Release comes last because the command may not outlive it.
    void OpenShopWindow() {
        _openShop->Dispatch({});
        if (_rewardClosed) _rewardClosed->Dispatch();
        Release();
    }

    Inject<ILootBoxRewardService> _rewards{this};
    Inject<OpenShopRequestSignal> _openShop{this};
    Inject<ui::OpenWindowSignal> _openWindow{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};
    // Optional, so it is tested before use: the chest also works where nothing binds this signal.
    InjectOptional<tutorial::TutorialLootBoxRewardClosedSignal> _rewardClosed{this};
    Inject<sdk::IShopAnalyticsServiceProvider> _analytics{this};
    Inject<balance::ICurrencyBalance> _wallet{this};
};

}  // namespace

void IAPInstaller::MapInjections(Injector& injector) {
    injector.BindSignals<OpenShopRequestSignal, NotEnoughGemsSignal>();
    injector.BindSingleton<IAPRemoteConfigsService, IIAPConfigProvider>(Scope::Shared);
    injector.BindSingleton<LootBoxRewardService, ILootBoxRewardService>(Scope::Shared);
    injector.BindSingleton<LootBoxRewardLogger, LootBoxRewardLogger, ILootBoxRewardLogger>(Scope::Shared);
    // The first type is the one built, the rest are those it is requested by. The reset cheats
    // cast ILootBoxService back to LootBoxService, so binding another class here would turn them
    // into no-ops.
    injector.BindSingleton<LootBoxService, LootBoxService, ILootBoxService>(Scope::Shared);

    ui::RegisterWindow<ShopWindowView>(ui::WindowLayers::Popup, &ShopWindowView::Build);
    ui::RegisterWindow<LootBoxRewardPopupWindow>(ui::WindowLayers::Popup, &LootBoxRewardPopupWindow::Build);
    // Shares its layer with whatever the tutorial's command closes before it shows the reward,
    // which itself opens on the Popup layer.
    ui::RegisterWindow<PurchaseConfirmationPopupWindow>(ui::WindowLayers::NotificationPopUp,
                                                        &PurchaseConfirmationPopupWindow::Build);
    ui::RegisterWindow<ConfirmMultiplePurchasePopupView>(ui::WindowLayers::PopupOverlay,
                                                         &ConfirmMultiplePurchasePopupView::Build);
    ui::RegisterWindow<NotEnoughGemsPopUpView>(ui::WindowLayers::PopupOverlay, &NotEnoughGemsPopUpView::Build);
}

void IAPInstaller::MapMediators(MediationBinder& mediators) {
    mediators.Bind<ShopButtonView, ShopFlowMediator>();
    mediators.Bind<ShopOpenHCView, ShopOpenHCMediator>();
    mediators.Bind<LootBoxRewardPopupWindow, LootBoxRewardPopupMediator>();
}

void IAPInstaller::MapCommands(CommandBinder& commands) {
    commands.Bind<tutorial::OpenTutorialLootBoxSignal>().To<OpenTutorialLootBoxCommand>();
}

std::vector<CommandType> IAPInstaller::BootSequenceCommands() const {
    // The chests' counters are made here rather than at their first use, so that they hear a change of day that the
    // clock reports while it starts.
    return CommandTypes<IAPServiceInitializationCommand, InitLootBoxServicesCommand,
                        framework::InjectCommand<ILootBoxService>>();
}

void RegisterContent() { cheats::RegisterCheatClass<LootBoxCheats>(); }

}  // namespace orbika::shop
