/*
 * Runs the shop's windows through signals, for the shop button and for the HUD's gem counter. The
 * options of the shop and confirmation windows are built once, when the button's view is ready,
 * and shared with reusable requests, so an opening edits them just before it dispatches. A
 * confirmed purchase arrives with its currency and price already settled, and OpenLootBoxes
 * carries it in one go through report, roll, log, popup, credit and save. One purchase id ties the
 * opening report to the one sent later on claiming.
 */
#include "shop/flow/shop_flow.h"

#include <cmath>
#include <set>

#include "balance/api/currencies.h"
#include "engine/core/world.h"
#include "engine/data/date_time.h"
#include "engine/data/numbers.h"
#include "engine/data/ordered_map.h"
#include "sdk/api/menu_analytics.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/hud_signals.h"

namespace orbika::shop {

// The shop's button

void ShopFlowMediator::OnRegister() { _view->OnReady.Add(this, &ShopFlowMediator::Register); }

void ShopFlowMediator::Register() {
    // Sets the flag and tests its old value in one step, so a second OnReady adds no second set of
    // listeners, and OnRemove can tell whether there is anything to undo.
    if (std::exchange(_isRegistered, true)) return;
    BuildOptions();
    _view->OnButtonClick({this, [this] { OpenShopWindow(); }});
    _openShopRequest->AddListener(this, [this](const OpenShopRequestSignalOption& option) { OpenShopWindow(option); });
    _wallet->GetCurrency(balance::KeyACurrency::kId).OnAmountChange.Add(this, &ShopFlowMediator::OnKeyAmountChange);
    _wallet->GetCurrency(balance::KeyBCurrency::kId).OnAmountChange.Add(this, &ShopFlowMediator::OnKeyAmountChange);
    _lootBoxes->OnLootBoxUpdate.Add(this, &ShopFlowMediator::OnChangeNotificationState);
    // The listeners above react to changes alone, so the badge needs this first call to show the
    // present state.
    OnChangeNotificationState();
}

void ShopFlowMediator::OnRemove() {
    // A view that never became ready has subscribed to none of these.
    if (!_isRegistered) return;
    _openShopRequest->RemoveListeners(this);
    _wallet->GetCurrency(balance::KeyACurrency::kId).OnAmountChange.RemoveAll(this);
    _wallet->GetCurrency(balance::KeyBCurrency::kId).OnAmountChange.RemoveAll(this);
    _lootBoxes->OnLootBoxUpdate.RemoveAll(this);
}

void ShopFlowMediator::BuildOptions() {
    _shopOptions = std::make_shared<ShopWindowOptions>();
    _shopOptions->OnCloseAction = {this, [this] { CloseShopWindow(); }};
    _shopOptions->OnDisableAction = {this, [this] { HideTopScreen(); }};
    // The offers are copied here, once, while the chests are reached through a pointer into the
    // provider. The catalogues must therefore be loaded before the button's view is ready, and the
    // provider must outlive these options.
    _shopOptions->GemOffers = _catalogue->GemOffers();
    _shopOptions->LootBoxCatalogue = &_catalogue->LootBoxCatalogue();
    _shopOptions->OnPurchaseAction.Add(this, &ShopFlowMediator::OpenPurchaseConfirmationPopup);
    _shopRequest = ui::RequestFor<ShopWindowView>(
        {.WindowOptions = _shopOptions, .QueueOptions = ui::QueueOptions::Force, .IsShadingEnabled = false});

    _confirmationOptions = std::make_shared<PurchaseConfirmationPopupOptions>();
    _confirmationOptions->OnCloseAction = {this, [this] { CloseShopPopup(); }};
    _confirmationOptions->OnSinglePurchaseAction = {this, &ShopFlowMediator::OnSingleLootBoxPurchase};
    // Collecting a free chest takes the same path as buying one, with a count of 1.
    _confirmationOptions->OnFreeCollectAction = {this, &ShopFlowMediator::OnSingleLootBoxPurchase};
    _confirmationOptions->OnMultiplePurchaseAction = {this, &ShopFlowMediator::OnMultipleLootBoxPurchase};
    _confirmationOptions->OnNotEnoughGemsAction = {this, [this] { OnNotEnoughGems(); }};
    _confirmationOptions->Trigger = "item_purchase";
    _confirmationRequest = ui::RequestFor<PurchaseConfirmationPopupWindow>(
        {.WindowOptions = _confirmationOptions, .QueueOptions = ui::QueueOptions::None, .IsShadingEnabled = true});
}

// The badge

bool ShopFlowMediator::HasFreeLootBox() {
    // The first chest that costs nothing decides the answer by itself; without such a chest it is
    // false.
    for (const LootBoxConfig& config : _lootBoxes->GetLootBoxCatalogue())
        if (config.TypeOfCost == ECostType::Free) return !_lootBoxes->GetSave(config)->IsRVLootbox();
    return false;
}

void ShopFlowMediator::OnChangeNotificationState() {
    // The two balances are added before the conversion, so 3 keys of one kind and 2 of the other
    // show as 5.
    const double keys = _wallet->GetCurrency(balance::KeyACurrency::kId).Amount() +
                        _wallet->GetCurrency(balance::KeyBCurrency::kId).Amount();
    _view->ShowNotification(ToInt(keys), HasFreeLootBox());
}

// Opening and closing

void ShopFlowMediator::OpenShopWindow() {
    // The options outlive the window, so a section left by an earlier request has to be cleared,
    // or the button would scroll to the gems too.
    _shopOptions->ScrollTo = eShopSection::None;
    _shopOptions->Trigger = "click_shop_button";
    _openWindow->Dispatch(_shopRequest);
    _topScreen->Dispatch(TypeId::Of<ShopFlowMediator>(), true);
    if (_tutorialShopOpen) _tutorialShopOpen->Dispatch();
}

// Serves whoever dispatches the request signal. Unlike the button's overload it sends no tutorial
// signal, so a tutorial step waiting for that signal does not advance from here.
void ShopFlowMediator::OpenShopWindow(const OpenShopRequestSignalOption& option) {
    _shopOptions->ScrollTo = option.ShopSection;
    _shopOptions->Trigger = "click_hc_view";
    _openWindow->Dispatch(_shopRequest);
    _topScreen->Dispatch(TypeId::Of<ShopFlowMediator>(), true);
}

void ShopFlowMediator::CloseShopWindow() {
    _closeWindow->Dispatch(ui::WindowLayers::All);
    if (_tutorialShopClosed) _tutorialShopClosed->Dispatch();
}

void ShopFlowMediator::HideTopScreen() { _topScreen->Dispatch(TypeId::Of<ShopFlowMediator>(), false); }

// Addresses the two popup layers by name, whereas CloseShopWindow asks for all layers.
void ShopFlowMediator::CloseShopPopup() {
    _closeWindow->Dispatch(ui::WindowLayers::NotificationPopUp);
    _closeWindow->Dispatch(ui::WindowLayers::PopupOverlay);
}

void ShopFlowMediator::OpenPurchaseConfirmationPopup(const LootBoxConfig& config) {
    if (_tutorialFreeLootBoxTap) _tutorialFreeLootBoxTap->Dispatch();
    // One options object serves all chests. Both fields must be replaced before the dispatch, or
    // the popup would get the previous chest or an outdated save.
    _confirmationOptions->LootBoxConfig = config;
    _confirmationOptions->LootBoxSave = _lootBoxes->GetSave(config);
    _openWindow->Dispatch(_confirmationRequest);
}

void ShopFlowMediator::OnNotEnoughGems() {
    _notEnoughGems->Dispatch();
    CloseShopPopup();
}

// A paid opening: everything happens within this call, so that no moment lies between the price and the reward.
std::string ShopFlowMediator::SendAnalyticsLootBoxOpen(const LootBoxCollectActionArgs& args, int lootBoxCount) {
    const std::string purchaseId = ShopReports::NewPurchaseId();
    // Runs before the rewards are credited, so the balance reported leaves out keys that this very
    // chest yields. A currency the wallet does not find is reported with a balance of 0. Fractions
    // are cut off: 4.7 is sent as 4.
    const balance::ICurrency* currency = _wallet->TryGetCurrency(args.PurchaseCurrencyId);
    _analytics->OnLootBoxPurchased(purchaseId, EnumName(args.Config.TypeOfChest), args.PurchaseCurrencyId, args.Price,
                                   currency ? std::floor(currency->Amount()) : 0, lootBoxCount);
    return purchaseId;
}

void ShopFlowMediator::OpenLootBoxes(const LootBoxCollectActionArgs& args, int count) {
    // Copied because args is a reference handed in by the popup that is closed below, while the
    // chest is needed to the end.
    const LootBoxConfig config = args.Config;
    const std::string purchaseId = SendAnalyticsLootBoxOpen(args, count);

    // Rolled once: the same list is logged, shown, reported and credited. A second roll would give
    // the player something other than what the popup displays.
    const std::vector<LootBoxReward> rewards = _rewards->GenerateLootBoxRewards(config.TypeOfChest, count);
    _rewardLogger->LogRewardFormLootBox(config.TypeOfChest, rewards);
    CloseShopPopup();

    auto options = std::make_shared<LootBoxRewardPopupOptions>();
    options->Rewards = rewards;
    options->ChestType = config.TypeOfChest;
    options->OpenShopWindow = {this, [this] { OpenShopWindow(); }};
    // The id and the rewards are captured by value, since the claim comes after this call has
    // returned.
    options->OnClaimAction = {this, [this, purchaseId, rewards](int clicks, bool skipped) {
                                  ShopReports::SendAnalyticsLootBoxRewardFinish(*_analytics, purchaseId, rewards,
                                                                                clicks, skipped);
                              }};
    _openWindow->Open<LootBoxRewardPopupWindow>({.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force});

    // Credited without waiting for the claim, so a popup that is never claimed costs the player no
    // reward; just the finishing report is missing.
    _rewards->ApplyLootBoxReward(rewards);
    _lootBoxes->OpenChestAndUpdateSave(config);
    // Called once per chest, so a batch of ten makes ten calls, after the save has been updated.
    for (int i = 0; i < count; ++i) _lootBoxes->CallOnOpenLootBox(config);
    _topScreen->Dispatch(TypeId::Of<ShopFlowMediator>(), false);
}

// The gem counter

void ShopOpenHCMediator::OnRegister() {
    _view->OnButtonClick({this, [this] { OpenShopWindow(); }});
}

void ShopOpenHCMediator::OnRemove() {}

void ShopOpenHCMediator::OpenShopWindow() {
    // A press closes the gate and the posted task opens it again a second later. Presses in
    // between are dropped, not queued.
    if (!_isPressAllowed) return;
    _isPressAllowed = false;
    World::Current().Post({this, [this] { _isPressAllowed = true; }}, 1.0);
    _openShopRequest->Dispatch({eShopSection::Gems});
}

// Reports

std::string ShopReports::NewPurchaseId() { return std::to_string(DateTime::Now().ToFileTime()); }

// Adds up the cards of each member over all chests, then packs the "id_count" groups greedily into
// strings. Two chests with 2 and 1 cards of member 010 give "010_3". Without cards of the rarity
// the list is empty.
std::vector<std::string> ShopReports::GroupCardsByRarity(const std::vector<LootBoxReward>& rewards,
                                                         crew::RarityType rarity) {
    OrderedMap<std::string, int> groups;
    for (const LootBoxReward& reward : rewards)
        for (const CrewCardsReward& cards : reward.CrewCardsRewards)
            if (cards.Rarity == rarity) groups[cards.Id] += cards.CardsCount;

    constexpr size_t kMaxLength = 99;
    std::vector<std::string> packed;
    for (const auto& [id, count] : groups) {
        const std::string group = id + "_" + std::to_string(count);
        // The 1 stands for the joining "+". With a group of 5 characters, a string of 93 grows to
        // exactly 99 and is accepted; one of 94 would reach 100, so the group starts a new string.
        if (!packed.empty() && packed.back().size() + group.size() + 1 <= kMaxLength) {
            packed.back() += "+" + group;
        } else {
            packed.push_back(group);
        }
    }
    return packed;
}

void ShopReports::SendAnalyticsLootBoxRewardFinish(sdk::IShopAnalyticsServiceProvider& analytics,
                                                   const std::string& purchaseId,
                                                   const std::vector<LootBoxReward>& rewards, int tabsCount,
                                                   bool isAnimationSkipped) {
    int keys = 0;
    int soft = 0;
    // Sets, because the final count is of different things won, not of cards or chests. Two chests
    // that both give member 010 and soft currency, one of them with a titanium key besides, count
    // 1 member and 2 resources, hence 3.
    std::set<std::string> members;
    std::set<EResourceRewardType> resources;
    for (const LootBoxReward& reward : rewards) {
        for (const CrewCardsReward& cards : reward.CrewCardsRewards) members.insert(cards.Id);
        for (const ResourceReward& resource : reward.ResourceRewards) {
            resources.insert(resource.RewardType);
            if (resource.RewardType == EResourceRewardType::SoftCurrency) soft += resource.Amount;
            if (resource.RewardType == EResourceRewardType::TitaniumKeys ||
                resource.RewardType == EResourceRewardType::GoldenKeys)
                keys += resource.Amount;
        }
    }
    using crew::RarityType;
    analytics.OnLootBoxRewardFinished(
        purchaseId, GroupCardsByRarity(rewards, RarityType::Common), GroupCardsByRarity(rewards, RarityType::Rare),
        GroupCardsByRarity(rewards, RarityType::Epic), GroupCardsByRarity(rewards, RarityType::Legendary), soft,
        std::to_string(keys), static_cast<int>(members.size() + resources.size()), tabsCount, isAnimationSkipped);
}

}  // namespace orbika::shop
