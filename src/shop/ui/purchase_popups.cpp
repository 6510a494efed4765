/*
 * Runs the purchase of a chest, from the popup that shows its contents to the callbacks that
 * receive the outcome. On opening, the window logs a navigation event and redraws itself from
 * Options(). The chest's cost type picks either the two priced buttons or the free ones, which a
 * polling routine swaps with a countdown. Single, ten and video taps share one pending connection
 * check. The latest outcome waits in _result until OnDisable sends it to analytics. Ten chests
 * without ten keys pass through a second window, which calls back into the first.
 */
#include "shop/ui/purchase_popups.h"

#include <fmt/format.h>

#include "balance/api/currencies.h"
#include "crew/api/crew_display.h"
#include "engine/canvas/canvas.h"
#include "engine/core/world.h"
#include "engine/data/date_time.h"
#include "engine/records/archive.h"
#include "engine/text/localized_text.h"
#include "framework/format/string_formatter.h"
#include "framework/services/localization.h"
#include "persistence/api/network_service.h"
#include "persistence/api/time_provider.h"
#include "sdk/api/ads_button_view.h"
#include "sdk/api/advertising_service.h"
#include "sdk/api/menu_analytics.h"
#include "shop/ui/chest_tiles.h"
#include "shop/ui/shop_art.h"
#include "ui/windows/window_frames.h"

namespace orbika::shop {
namespace {

// The order is a contract: index i also picks the theme tier, the rarity icon and the odds text,
// and ShowHint passes the four probabilities in this order. Reordering one of them alone would
// pair a rarity with the wrong colour or number.
constexpr crew::RarityType kRarities[] = {crew::RarityType::Common, crew::RarityType::Rare, crew::RarityType::Epic,
                                          crew::RarityType::Legendary};
constexpr const char* kFreeVideoPlacement = "free_lootbox";

// Extra data for the navigation-open event. Fields gives the keys under which the two values are
// written, so renaming a key changes the event's payload.
struct CustomEventParams {
    std::string product_name;
    double hc_balance = 0;

    void Fields(Archive& a) {
        a("product_name", product_name);
        a("hc_balance", hc_balance);
    }
};

std::string Number(int value, bool idleFormat) {
    return idleFormat ? framework::ModifiedStringFormatter::ToIdleFormat(value, true, 0, 1, true)
                      : std::to_string(value);
}

// Returns the row's object along with its value text, so that Redraw can hide the whole row, icon
// and name included, and not just the number.
PurchaseConfirmationPopupInfoView::Row InfoRow(Ui column, const char* icon, const char* name) {
    const kit::Figure row = kit::StatRow(column, std::string("UI/Icons/ui_icn_") + icon, kit::Term(name));
    return {row.Root.GetObject(), row.Value};
}

}  // namespace

// The hint

void LegendPopUp::Show(float common, float rare, float epic, float legendary) {
    GetObject().SetActive(true);
    // Shares are fractions of one: 0.25 reads "25 %". Each is rounded by itself, so the four need
    // not add up to 100; three shares of 0.333 show as 33 each.
    const float shares[] = {common, rare, epic, legendary};
    for (int i = 0; i < 4; ++i) _values[i]->SetText(fmt::format("{:.0f} %", shares[i] * 100));
    // Numbers this showing, so that a delayed hide can tell whether it is still the current one.
    // If the hint is shown at 0 and again at 2 with a delay of 3, the first callback finds 1
    // against 2 and does nothing, and the second hides the hint at 5.
    const int show = ++_shows;
    World::Current().Post({this,
                           [this, show] {
                               if (show == _shows) Hide();
                           }},
                          _fadeDelay);
}

void LegendPopUp::Hide() {
    // Moving the counter on makes a callback still waiting from an earlier Show stale.
    ++_shows;
    GetObject().SetActive(false);
}

// The contents

std::string PurchaseConfirmationPopupInfoView::GetRewardText(int minReward, int maxReward, bool idleFormat) {
    // An empty or inverted range collapses to its minimum: 5 and 5 give "x5", while 5 and 10 give
    // "x5-10" without the idle format.
    if (minReward >= maxReward) return "x" + Number(minReward, idleFormat);
    return "x" + Number(minReward, idleFormat) + "-" + Number(maxReward, idleFormat);
}

void PurchaseConfirmationPopupInfoView::Redraw(const LootBoxConfig& config) {
    // A row is hidden when its maximum is below one. The text is set either way, so a hidden row
    // may hold a meaningless value.
    _widgets.Cards.Root->SetActive(config.MaxCards >= 1);
    _widgets.Cards.Value->SetText(GetRewardText(config.MinCards, config.MaxCards, false));
    for (int i = 0; i < 4; ++i) _widgets.RarityIcons[i]->SetActive(config.ProbabilityOf(kRarities[i]) > 0);
    _widgets.Soft.Root->SetActive(config.MaxSC >= 1);
    _widgets.Soft.Value->SetText(GetRewardText(config.MinSC, config.MaxSC, true));
    _widgets.TitaniumKey.Root->SetActive(config.TitaniumKeyProbability > 0);
    // A key row turns a probability into a range: a certain key (1 or more) gives "x1", and a
    // chance such as 0.3 gives "x0-1".
    _widgets.TitaniumKey.Value->SetText(GetRewardText(config.TitaniumKeyProbability >= 1 ? 1 : 0, 1, false));
    _widgets.GoldKey.Root->SetActive(config.GoldKeyProbability > 0);
    _widgets.GoldKey.Value->SetText(GetRewardText(config.GoldKeyProbability >= 1 ? 1 : 0, 1, false));
}

// The confirmation

void PurchaseConfirmationPopupWindow::Build(Ui root) {
    // The title is left empty because it depends on the chest. Redraw fills it through ChestName,
    // as it does the description, the picture and the key count.
    const kit::Frame popup = ui::PopupFrame(root, {});
    Widgets widgets;
    widgets.ChestName = popup.Title;

    const Ui intro = popup.Body.Child("Intro").Row(theme::kGap);
    widgets.ChestImage = kit::RarityFrame(intro, theme::Tier::Rare).Size(300).Picture({}).Stretch(12);
    const Ui texts = intro.Child("Texts").Grow().Column(theme::kGapSmall);
    widgets.ChestDescription = kit::Body(texts, {}, TextAlign::Left);
    const Ui keys = texts.Child("Keys").Row(theme::kGapSmall);
    widgets.KeysView = keys.GetObject();
    widgets.KeysGroup = keys.Add<CanvasGroup>();
    kit::Caption(keys, kit::Term("Shop/keys_held"), TextAlign::Left);
    widgets.KeysImage = kit::Icon(keys, {}, 56);
    widgets.KeysText = kit::Number(keys, "0", TextAlign::Left);

    const auto info = kit::Panel(popup.Body).Named("Contents").Column(theme::kGapSmall).Pad(theme::kGap);
    const Ui heading = info.Child("Heading").Row(theme::kGapSmall);
    kit::Heading(heading, kit::Term("Shop/contents"), TextAlign::Left).Grow();
    widgets.ContentInfoButton =
        kit::IconButton(heading, "UI/Icons/ui_icn_info", kit::ButtonColor::Blue, 80).Named("Odds");
    PurchaseConfirmationPopupInfoView::Widgets rows;
    rows.Cards = InfoRow(info, "card", "Shop/cards");
    const Ui rarities = info.Child("Rarities").Row(theme::kGapSmall);
    for (int i = 0; i < 4; ++i) {
        // The loop index serves as the tier, which holds while the tiers run in the same order as
        // kRarities.
        const auto tier = static_cast<theme::Tier>(i);
        // A card in the rarity's colours.
        const auto frame = kit::RarityFrame(rarities, tier).Size(56);
        kit::Icon(frame, "UI/Icons/ui_icn_card", 40).At(Anchor::kCenter);
        rows.RarityIcons[i] = frame.GetObject();
    }
    rows.Soft = InfoRow(info, "sc", "Shop/cash");
    rows.TitaniumKey = InfoRow(info, "key_titanium", "Shop/titanium_key");
    rows.GoldKey = InfoRow(info, "key_gold", "Shop/gold_key");
    widgets.Info = info.Add<PurchaseConfirmationPopupInfoView>(rows);

    // The odds, over the contents.
    const auto legend = kit::Panel(info).Named("Legend").At(Anchor::kTopRight, 0, -100).Size(420, 320);
    const Ui legendColumn = legend.Column(4).Pad(theme::kGapSmall);
    kit::Heading(legendColumn, kit::Term("Shop/odds_title"));
    std::array<Ref<Text>, 4> odds;
    for (int i = 0; i < 4; ++i) {
        const Ui line = legendColumn.Child(EnumName(kRarities[i])).Row(theme::kGapSmall);
        kit::Label(line, kit::Term(crew::RarityCollection::GetRarityData(kRarities[i]).nameLocKey), theme::kBody,
                   theme::ColorOf(static_cast<theme::Tier>(i)))
            .Grow();
        odds[i] = kit::Number(line, {}, TextAlign::Right);
    }
    widgets.Legend = legend.Add<LegendPopUp>(odds);
    // The odds start hidden and appear when the info button calls ShowHint.
    legend.Hidden();

    const Ui buttons = popup.Body.Child("Buttons").Row(theme::kGap);
    widgets.SinglePurchaseButton =
        kit::PriceButton(buttons, "UI/Icons/ui_icn_hc", kit::Term("Shop/label_but_1"), kit::ButtonColor::Green)
            .Named("BuyOne")
            .Grow();
    widgets.MultiplePurchaseButton =
        kit::PriceButton(buttons, "UI/Icons/ui_icn_hc", kit::Term("Shop/label_but_10"), kit::ButtonColor::Violet)
            .Named("BuyTen")
            .Grow();
    widgets.FreeRewardButton =
        kit::Button(buttons, kit::Term("Shop/label_free"), kit::ButtonColor::Green).Named("OpenFree").Grow();
    widgets.FreeAdsRewardButton = sdk::AdsButton(buttons, kit::Term("Shop/label_video")).Named("OpenVideo").Grow();
    const auto timer =
        kit::PriceButton(buttons, "UI/Icons/ui_icn_clock", kit::Term("Shop/opens_in"), kit::ButtonColor::Grey)
            .Named("Timer")
            .Grow();
    // This button only carries the countdown. It is disabled once here, and SwitchButtonsInteract
    // leaves it out, so that unlocking the others can't make it clickable.
    timer->SetInteractable(false);
    widgets.TimerRewardButton = timer;
    widgets.TimerText = timer->Label();

    ui::AddWindow<PurchaseConfirmationPopupWindow>(root, popup, widgets);
}

// Handlers are attached here and not in OnEnable, as nothing in this class removes them: adding
// them on each opening would make one tap run a handler several times.
void PurchaseConfirmationPopupWindow::OnCreate() {
    using Self = PurchaseConfirmationPopupWindow;
    BaseAnimatedWindow::OnCreate();
    CloseButton->OnClick.Add(this, &Self::OnClose);
    if (_widgets.ContentInfoButton) _widgets.ContentInfoButton->OnClick.Add(this, &Self::ShowHint);
    _widgets.FreeAdsRewardButton->OnClick.Add(this, &Self::OnFreeAdsTry);
    _widgets.FreeRewardButton->OnClick.Add(this, &Self::OnFreeTry);
    _widgets.SinglePurchaseButton->OnClick.Add(this, &Self::OnSingleTry);
    _widgets.MultiplePurchaseButton->OnClick.Add(this, &Self::TryValidateMultiplePurchase);
}

void PurchaseConfirmationPopupWindow::OnEnable() {
    BaseWindow::OnEnable();
    // OnClose disables this button and restores it after a delay, so a window reopened within that
    // delay would otherwise start with a dead close button.
    CloseButton->SetInteractable(true);
    // Creates the _popupId that OnDisable sends again, which ties the close event to this opening.
    SendAnalyticsEvent();
    Redraw();
}

void PurchaseConfirmationPopupWindow::OnDisable() {
    _widgets.Legend->Hide();
    // Drops a connection check that is still pending. The reset matters for the next opening too,
    // since StartInternetCheck refuses to start while _internetCheck holds a value.
    if (_internetCheck) _internetCheck->Cancel();
    _internetCheck.reset();
    _timer.Stop();
    // Closed with no answer of its own, by a tap on the dark around it or with its layer: that is a close too.
    if (_result.empty()) AnswerClose();
    // Sends the last outcome, which may be an earlier failed attempt: after "not enough gems", a
    // tap on the dark around the popup still reports that attempt, whereas the close button
    // overwrites it with "close".
    _analytics->OnNavigationClose(_popupId, _result);
    // Must be empty for the next opening, because an empty result is how OnDisable recognises a
    // window that was closed without an answer.
    _result.clear();
    WithOptions::OnDisable();
}

void PurchaseConfirmationPopupWindow::SendAnalyticsEvent() {
    _popupId = DateTime::Now().ToString();
    const CustomEventParams params{Options()->LootBoxConfig.Id,
                                   Wallet->GetCurrency(balance::HardCurrency::kId).Amount()};
    _analytics->OnNavigationOpen(_popupId, "PurchaseConfirmationPopupWindow", Options()->Trigger, ToJsonText(params));
}

// What it shows

void PurchaseConfirmationPopupWindow::Redraw() {
    const LootBoxConfig& config = Options()->LootBoxConfig;
    _widgets.KeysText->SetText(LootBoxView::GetKeysText(Service->GetKeysAmount(config.TypeOfCost)));
    _widgets.ChestImage->SetSprite(ChestPicture(config.TypeOfChest));
    _widgets.ChestName->SetText(
        _localization->GetTranslation(ShopExtensions::GetChestLocalizationKey(config.TypeOfChest)));
    constexpr const char* kDescriptions[] = {"Shop/shop_detail_purchase_popup_info_for_free",
                                             "Shop/shop_detail_purchase_popup_info_for_titanium",
                                             "Shop/shop_detail_purchase_popup_info_for_golden"};
    // The chest type indexes kDescriptions, so the three texts must follow the enum's order. A
    // value outside 0 to 2 gives an empty description and doesn't read past the array.
    const int type = static_cast<int>(config.TypeOfChest);
    _widgets.ChestDescription->SetText(type >= 0 && type < 3 ? _localization->GetTranslation(kDescriptions[type]) : "");
    _widgets.Info->Redraw(config);
    SetKeysIcons();
    // Undoes the lock that a purchase puts on the buttons, so a redraw also makes the window
    // usable again.
    SwitchButtonsInteract(true);
}

// Switches the window between its two forms. Titanium and gold key chests show the key count and
// the priced buttons; any other cost type hides these and hands over to the free chest's routine.
void PurchaseConfirmationPopupWindow::SetKeysIcons() {
    const ECostType cost = Options()->LootBoxConfig.TypeOfCost;
    if (cost == ECostType::TK || cost == ECostType::GK) {
        const Sprite key(cost == ECostType::GK ? "UI/Icons/ui_icn_key_gold" : "UI/Icons/ui_icn_key_titanium");
        _widgets.SinglePurchaseButton->GetObject().SetActive(true);
        _widgets.MultiplePurchaseButton->GetObject().SetActive(true);
        // With less than one key the group is dimmed but stays visible, so the player still sees
        // which key the chest takes.
        _widgets.KeysGroup->SetAlpha(Service->GetKeysAmount(cost) < 1 ? 0.6f : 1);
        _widgets.KeysView->SetActive(true);
        _widgets.KeysImage->SetSprite(key);
        HideFreeButton();
        SetPrices(cost, key);
    } else {
        _widgets.SinglePurchaseButton->GetObject().SetActive(false);
        _widgets.MultiplePurchaseButton->GetObject().SetActive(false);
        _widgets.KeysView->SetActive(false);
        ShowFreeButton();
    }
}

// Keys are never mixed with gems: short of ten keys, ten chests cost the whole price in gems.
void PurchaseConfirmationPopupWindow::SetPrices(ECostType costType, const Sprite& keySprite) {
    const double keys = Service->GetKeysAmount(costType);
    // Decides for one button, so the two can differ. With 7 keys, the single button shows 1 beside
    // the key in green, while the ten button shows the gem price for ten beside the gem icon in
    // violet.
    const auto price = [&](kit::ChunkyButton& button, int count, const char* buyKey, const char* openKey) {
        const bool withKeys = keys >= count;
        button.SetText(std::to_string(withKeys ? count : Service->GetLootBoxesPrice(costType, count)));
        button.Icon()->SetSprite(withKeys ? keySprite : Sprite("UI/Icons/ui_icn_hc"));
        // The caption is a term, which would put its own text back as the popup shows.
        button.Caption()->GetObject().GetOrAddComponent<LocalizedText>().SetTerm(withKeys ? openKey : buyKey);
        button.SetColor(withKeys ? kit::ButtonColor::Green : kit::ButtonColor::Violet);
    };
    price(*_widgets.SinglePurchaseButton, SINGLE_PURCHASE_COUNT, "Shop/label_but_1", "Shop/label_open_1");
    price(*_widgets.MultiplePurchaseButton, MULTIPLE_PURCHASE_COUNT, "Shop/label_but_10", "Shop/label_open_10");
}

void PurchaseConfirmationPopupWindow::ShowFreeButton() {
    // Redraw can run while a countdown is active; stopping it first keeps two routines from
    // working on the same buttons.
    _timer.Stop();
    _timer = StartRoutine(FreeChestTimer());
}

void PurchaseConfirmationPopupWindow::HideFreeButton() {
    // The routine must stop before the buttons are hidden, or its next pass would activate one of
    // them again.
    _timer.Stop();
    _widgets.FreeRewardButton->GetObject().SetActive(false);
    _widgets.FreeAdsRewardButton->GetObject().SetActive(false);
    _widgets.TimerRewardButton->GetObject().SetActive(false);
}

// Shows exactly one of three buttons on each pass: the countdown, the free button or the video
// button. It polls every half second and ends once the chest can be opened, so a later lock needs
// another Redraw to show up.
Routine PurchaseConfirmationPopupWindow::FreeChestTimer() {
    const std::shared_ptr<ChestInfo> save = Options()->LootBoxSave;
    const bool isRv = save && save->IsRVLootbox();
    // Options() is tested again after each wait, as the window may have lost its options
    // meanwhile. A chest without a save never enters the loop.
    for (bool openable = false; Options() && save && !openable;) {
        // Clamping makes the exact comparison below valid: a lock that ran out 12 seconds ago
        // gives -12, which becomes 0 and counts as unlocked.
        const float remaining = std::max(0.0f, static_cast<float>(save->SecondsLocked(*TimeService)));
        // A reached limit keeps the chest closed even with no time left, so the countdown button
        // stays and the polling goes on.
        openable = remaining == 0 && !save->IsLimitReached;
        _widgets.TimerText->SetText(framework::ModifiedStringFormatter::HumanTimeFormat(*_localization, remaining));
        _widgets.TimerRewardButton->GetObject().SetActive(!openable);
        _widgets.FreeRewardButton->GetObject().SetActive(openable && !isRv);
        _widgets.FreeAdsRewardButton->GetObject().SetActive(openable && isRv);
        // Runs at most once per routine, because the pass that finds the chest openable is also
        // the last.
        if (openable && isRv) _advertising->ProposeRewardedVideo(kFreeVideoPlacement, "lootbox_button");
        co_await WaitSeconds(0.5f);
    }
}

// Covers the four buttons that lead to a chest. The close, info and countdown buttons are left
// alone, so the window can still be closed while a purchase is being handled.
void PurchaseConfirmationPopupWindow::SwitchButtonsInteract(bool interactable) {
    for (const auto& button : {_widgets.SinglePurchaseButton, _widgets.MultiplePurchaseButton,
                               _widgets.FreeRewardButton, _widgets.FreeAdsRewardButton})
        button->SetInteractable(interactable);
}

void PurchaseConfirmationPopupWindow::ShowHint() {
    const LootBoxConfig& config = Options()->LootBoxConfig;
    _widgets.Legend->Show(config.ProbabilityOf(kRarities[0]), config.ProbabilityOf(kRarities[1]),
                          config.ProbabilityOf(kRarities[2]), config.ProbabilityOf(kRarities[3]));
}

// Paying

bool PurchaseConfirmationPopupWindow::StartInternetCheck(Callback<bool> then) {
    // A set _internetCheck means a check is under way. The new request is dropped, not queued, and
    // its `then` never runs.
    if (_internetCheck) return false;
    _internetCheck.emplace();
    const CancellationToken token = _internetCheck->Token();
    _network->CheckInternetConnectionWithPopUp({this,
                                                [this, then](bool isConnected) {
                                                    // Cleared before `then` runs, so that `then` may
                                                    // start another check, or close the window without
                                                    // OnDisable cancelling a check that has already
                                                    // answered.
                                                    _internetCheck.reset();
                                                    then(isConnected);
                                                }},
                                               token);
    return true;
}

void PurchaseConfirmationPopupWindow::OnSingleTry() {
    _widgets.Legend->Hide();
    StartInternetCheck(
        {this, [this](bool isConnected) {
             // The answer comes later than the tap, so the options are tested again before they
             // are used.
             if (!isConnected || !Options()) return;
             // A copy, so that the chest's data stays valid whatever the action does to the window
             // and its options.
             const LootBoxConfig config = Options()->LootBoxConfig;
             std::string currencyId;
             int price = -1;
             const std::string chest = EnumName(config.TypeOfChest);
             if (Service->TrySpendCurrency(config.TypeOfChest, SINGLE_PURCHASE_COUNT, currencyId, price)) {
                 // Blocks a second purchase while the bought chest is being handled; the next
                 // Redraw lifts the lock.
                 SwitchButtonsInteract(false);
                 // Set before the action, which may close the window: OnDisable would then find an
                 // empty result and report a close.
                 _result = chest + "_single_bought";
                 Options()->OnSinglePurchaseAction({config, currencyId, price});
             } else {
                 _result = chest + "_single_not_enough_gems";
                 Options()->OnNotEnoughGemsAction();
             }
         }});
}

void PurchaseConfirmationPopupWindow::TryValidateMultiplePurchase() {
    StartInternetCheck({this, [this](bool isConnected) {
                            if (!isConnected || !Options()) return;
                            // The same limit as in SetPrices: with 10 keys the chests are bought
                            // at once, with 9 the gem price has to be confirmed first.
                            if (Service->GetKeysAmount(Options()->LootBoxConfig.TypeOfCost) > 9)
                                OnMultiTry();
                            else
                                ValidateMultiplePurchase();
                        }});
}

// Opens the second window with both answers bound to this one. Rejecting closes the overlay layer,
// and accepting continues in OnMultiTry.
void PurchaseConfirmationPopupWindow::ValidateMultiplePurchase() {
    auto options = std::make_shared<ConfirmMultiplePurchasePopupOptions>();
    options->OnRejectAction = {this, [this] { _closeWindow->Dispatch(ui::WindowLayers::PopupOverlay); }};
    options->OnAcceptAction = {this, [this] { OnMultiTry(); }};
    options->KeysNumber = MULTIPLE_PURCHASE_COUNT;
    // This amount is for display. The charge itself is made in OnMultiTry, where TrySpendCurrency
    // reports currency and price through its last two arguments.
    options->RequiredAmount = Service->GetLootBoxesPrice(Options()->LootBoxConfig.TypeOfCost, MULTIPLE_PURCHASE_COUNT);
    options->ChestType = Options()->LootBoxConfig.TypeOfChest;
    _openWindowSignal->Open<ConfirmMultiplePurchasePopupView>({.WindowOptions = options, .IsShadingEnabled = true});
}

void PurchaseConfirmationPopupWindow::OnMultiTry() {
    // The confirmation window may call this much later than the tap that opened it, so the options
    // can be gone by then.
    if (!Options()) return;
    _widgets.Legend->Hide();
    const LootBoxConfig config = Options()->LootBoxConfig;
    const std::string chest = EnumName(config.TypeOfChest);
    std::string currencyId;
    int price = -1;
    if (Service->TrySpendCurrency(config.TypeOfChest, MULTIPLE_PURCHASE_COUNT, currencyId, price)) {
        SwitchButtonsInteract(false);
        _result = chest + "_multiple_bought";
        Options()->OnMultiplePurchaseAction({config, currencyId, price});
    } else {
        Options()->OnNotEnoughGemsAction();
        _result = chest + "_multiple_not_enough_gems";
    }
}

void PurchaseConfirmationPopupWindow::OnFreeTry() {
    _widgets.Legend->Hide();
    SwitchButtonsInteract(false);
    _result = "try_open_free";
    // Nothing is spent here, so the currency id is the marker "free" and the price -1; the video
    // path passes "rv" in the same way.
    Options()->OnFreeCollectAction({Options()->LootBoxConfig, "free", -1});
}

void PurchaseConfirmationPopupWindow::OnFreeAdsTry() {
    // Tested before _result is touched, so a tap during a pending check changes nothing.
    // StartInternetCheck would refuse it as well, but only after the result had been overwritten.
    if (_internetCheck) return;
    // A non-empty result also keeps OnDisable from treating the Hide below as a close, which would
    // refuse the very video about to be shown.
    _result = "try_free_ads";
    _widgets.Legend->Hide();
    StartInternetCheck({this, [this](bool isConnected) {
                            _isLootBoxAdsRewardReceived = false;
                            if (!isConnected || !Options() || !_advertising->IsRewardedVideoReady()) return;
                            // The action and the config are copied before Hide, because the
                            // video's callback runs after the window has gone and can't count on
                            // Options().
                            const LootBoxCollectAction collect = Options()->OnFreeCollectAction;
                            const LootBoxConfig config = Options()->LootBoxConfig;
                            SwitchButtonsInteract(false);
                            Hide();
                            _advertising->ShowRewardedVideo(std::make_shared<sdk::AdvertisingPlaceholder>(
                                sdk::eAdsPlaceholderType::FreeLootBox,
                                Callback<std::string>{this, [this, collect, config](const std::string&) {
                                                          _isLootBoxAdsRewardReceived = true;
                                                          collect({config, "rv", -1});
                                                      }}));
                        }});
}

void PurchaseConfirmationPopupWindow::OnClose() {
    AnswerClose();
    CloseButton->SetInteractable(false);
    // The delay absorbs repeated taps while the window is closing, and gives the button back if
    // the window stays open.
    World::Current().Post({this, [this] { CloseButton->SetInteractable(true); }}, CLOSE_BUTTON_RESET_DELAY);
    // The window doesn't hide itself here; closing it is left to the action, which may be unset.
    if (Options() && Options()->OnCloseAction) Options()->OnCloseAction();
}

// Reached from the close button or from OnDisable. The first leaves "close" in _result, so
// OnDisable doesn't refuse the video a second time.
void PurchaseConfirmationPopupWindow::AnswerClose() {
    if (Options() && Options()->LootBoxSave && Options()->LootBoxSave->IsRVLootbox() && !_isLootBoxAdsRewardReceived)
        _advertising->RefuseRewardedVideo(kFreeVideoPlacement);
    _result = "close";
}

// Ten chests for gems

void ConfirmMultiplePurchasePopupView::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Shop/multiple_purchase_popup_title"), 840);
    Widgets widgets;
    widgets.Description = kit::Body(popup.Body);
    const auto buy = kit::PriceButton(popup.Body, "UI/Icons/ui_icn_hc", kit::Term("Shop/multiple_purchase_popup_buy"),
                                      kit::ButtonColor::Violet)
                         .Named("BuyAll");
    widgets.BuyButton = buy;
    // The price is the buy button's own label, which OnEnable fills in.
    widgets.AmountLabel = buy->Label();
    ui::AddWindow<ConfirmMultiplePurchasePopupView>(root, popup, widgets);
}

void ConfirmMultiplePurchasePopupView::OnCreate() {
    BaseAnimatedWindow::OnCreate();
    _widgets.BuyButton->OnClick.Add(this, &ConfirmMultiplePurchasePopupView::OnConfirm);
    if (CloseButton) CloseButton->OnClick.Add(this, &ConfirmMultiplePurchasePopupView::OnClose);
}

void ConfirmMultiplePurchasePopupView::OnEnable() {
    BaseWindow::OnEnable();
    // Arms the window for one answer per opening; without this, a window shown again would ignore
    // both buttons.
    _isActionCalled = false;
    const auto& options = *Options();
    _widgets.AmountLabel->SetText(std::to_string(options.RequiredAmount));
    const std::string chest = _localization->GetTranslation(ShopExtensions::GetChestLocalizationKey(options.ChestType));
    // The pattern comes from a translation and so can't be checked at compile time, which is why
    // fmt::runtime is needed. Translations can use the count, the chest's name and the price, in
    // that order; a placeholder beyond these makes fmt throw.
    _widgets.Description->SetText(fmt::format(fmt::runtime(_localization->GetTranslation(LOC_KEY)), options.KeysNumber,
                                              chest, options.RequiredAmount));
    if (CloseButton) CloseButton->SetInteractable(true);
}

void ConfirmMultiplePurchasePopupView::OnConfirm() {
    // The exchange sets the flag and returns its old value, so only the first tap gets through.
    // OnClose shares the flag, so accepting and rejecting exclude each other.
    if (std::exchange(_isActionCalled, true) || !Options()) return;
    if (Options()->OnAcceptAction) Options()->OnAcceptAction();
}

void ConfirmMultiplePurchasePopupView::OnClose() {
    if (std::exchange(_isActionCalled, true) || !Options()) return;
    if (Options()->OnRejectAction) Options()->OnRejectAction();
}

}  // namespace orbika::shop
