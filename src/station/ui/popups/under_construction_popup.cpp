/*
 * Follows one module's construction from opening to closing: a routine redraws the time left every
 * second and the gem price less often, while two buttons shorten the wait. Gems finish the
 * construction at once; a video passes through a connection check and a callback, and cuts a fixed
 * amount. The flag _isProcessing ties these paths together: it keeps the routine running, tells
 * late callbacks whether the popup still counts, and lets Finish close only once. Opening and
 * closing are reported under a shared id.
 */
#include "station/ui/popups/under_construction_popup.h"

#include <algorithm>

#include "balance/api/construction_economics.h"
#include "balance/api/currencies.h"
#include "engine/records/archive.h"
#include "engine/routines/routine.h"
#include "framework/format/string_formatter.h"
#include "persistence/api/network_service.h"
#include "sdk/api/ads_button_view.h"
#include "sdk/api/advertising_service.h"
#include "sdk/api/balance_helper.h"
#include "sdk/api/menu_analytics.h"
#include "shop/api/shop_signals.h"
#include "station/api/module.h"
#include "station/api/module_assets.h"
#include "station/api/requirements_helper.h"
#include "station/ui/builder_texts.h"
#include "ui/windows/window_frames.h"

namespace orbika::station {
namespace {

constexpr const char* kUnderConstructionName = "UnderConstructionPopUpWindow";
constexpr auto kSkipVideoPlacement = sdk::eAdsPlaceholderType::SkipTimerConstruction;

// What the report of an opening carries.
struct CustomEventParams {
    std::string ModuleName;
    int RemainingConstructionTime = 0;
    double HCCost = 0;
    double HCBalance = 0;

    // The strings are the keys of the JSON text sent with the opening report, so renaming one
    // changes the reported data.
    void Fields(Archive& a) {
        a("ModuleName", ModuleName);
        a("RemainingConstructionTime", RemainingConstructionTime);
        a("HCCost", HCCost);
        a("HCBalance", HCBalance);
    }
};

}  // namespace

void UnderConstructionPopUpWindow::Build(Ui root) {
    const kit::Frame popup = ui::PopupFrame(root, kit::Term("Builder/under_construction_title"));
    Widgets widgets;
    widgets.ModulePanel = ModuleBuildingPanel::AddTo(popup.Body);

    const auto bar = kit::ProgressBar(popup.Body, theme::kAmber, 76);
    widgets.Slider = bar->GetWidgets().FillImage;
    widgets.ConstructionTimeLabel = kit::BarLabel(bar);
    widgets.ConstructionTimeLabel->SetFontSize(theme::kNumber.Size);

    const Ui buttons = popup.Body.Child("Buttons").Row(theme::kGap);
    const auto video = sdk::WithAdsLook(
        kit::PriceButton(buttons, kit::art::kVideo, kit::Term("Builder/cut_time"), kit::ButtonColor::Amber));
    widgets.AdsSkipButton = video.Named("Video").Grow();
    widgets.RvSkipAmountText = video->Label();

    const auto gems =
        kit::PriceButton(buttons, "UI/Icons/ui_icn_hc", kit::Term("Builder/finish_now"), kit::ButtonColor::Violet);
    widgets.HcSkipButton = gems.Named("Gems").Grow();
    widgets.HcSkipText = gems->Label();
    // The red label goes under the same parent as the normal one, so ShowSkipCost can swap them in
    // place by activating one and hiding the other.
    const Ui price = *gems->Label()->GetObject().Parent();
    widgets.HcSkipRedText = kit::Label(price, {}, gems->Label()->Style(), theme::kTextBad).Named("RedPrice");

    ui::AddWindow<UnderConstructionPopUpWindow>(root, popup, widgets);
}

// The order matters: the module is set first because the panel, the price and the countdown all
// read it, and _isProcessing is raised before the routine starts because its loop tests the flag
// before the first pass. SetAdsButton must also come before the check that prepares a video, which
// looks at whether the button is active.
void UnderConstructionPopUpWindow::OnEnable() {
    using Self = UnderConstructionPopUpWindow;
    BaseWindow::OnEnable();
    _moduleData = Options()->Module;
    _moduleData->OnUnlockFinishedEventHandler.Add(this, &Self::OnUnlockHandler);
    SetBuildPanel();

    _isProcessing = true;
    StartRoutine(CountDown());

    _closeAction = Options()->CloseAction;
    CloseButton->OnClick.Add(this, &Self::OnClose);
    _widgets.HcSkipButton->OnClick.Add(this, &Self::OnSpeedUpHC);
    _widgets.AdsSkipButton->OnClick.Add(this, &Self::OnSpeedUpRV);
    SetSkipButtonsInteractable(true);
    SetAdsButton();
    ShowSkipCost();
    _widgets.RvSkipAmountText->SetText(framework::StringFormatterExtension::ToHumanTimeFormat(
        _economics->RVSkipTimeAmount(), " ", true, 1, true, {"d", "h", " min"}));

    SendAnalytics();
    if (_widgets.AdsSkipButton->GetObject().IsActiveSelf()) {
        _advertising->ReadyRewardedVideo(EnumName(kSkipVideoPlacement));
    }
}

// Lowering _isProcessing ends the countdown loop and makes a late connection answer return early.
// The module reference stays, so a video callback that arrives later can still compare against it.
void UnderConstructionPopUpWindow::OnDisable() {
    _moduleData->OnUnlockFinishedEventHandler.RemoveAll(this);
    CloseButton->OnClick.Remove(this, &UnderConstructionPopUpWindow::OnClose);
    _widgets.HcSkipButton->OnClick.RemoveAll(this);
    _widgets.AdsSkipButton->OnClick.RemoveAll(this);
    if (_analytics) _analytics->OnNavigationClose(_analyticsPopupId, _result);
    _isProcessing = false;
    _closeAction = nullptr;
    WithOptions::OnDisable();
}

balance::ICurrency& UnderConstructionPopUpWindow::Gems() const {
    return _balance->GetCurrency<balance::HardCurrency>();
}

// Computed anew from the time left on every call, so the price charged on a tap may differ from
// the one last drawn.
int UnderConstructionPopUpWindow::SkipCost() const { return _economics->GetCost(_moduleData->TimeLeft()); }

// The opening moment serves as the id, and OnDisable passes the same text back so that the close
// can be matched with this opening.
void UnderConstructionPopUpWindow::SendAnalytics() {
    _analyticsPopupId = DateTime::Now().ToString();
    const CustomEventParams payload{_moduleData->Id(), static_cast<int>(_moduleData->TimeLeft()),
                                    static_cast<double>(SkipCost()), Gems().Amount()};
    _analytics->OnNavigationOpen(_analyticsPopupId, kUnderConstructionName, Options()->Trigger, ToJsonText(payload));
}

// What it shows

void UnderConstructionPopUpWindow::SetBuildPanel() {
    const IModule& module = *_moduleData;
    const std::string name = RequirementsHelper::ModuleTypeToModuleName(module.ModuleType(), _localization.Get());
    // Idx counts from zero while the panel shows a count from one: the module with Idx 0 is shown
    // as number 1 of the allowed amount.
    _widgets.ModulePanel->SetData(ToUpper(FirstWord(name)), _localization->GetTranslation(module.ModuleDescription()),
                                  module.Idx() + 1, Options()->AmountMaxModules,
                                  DataAssetsHelper::GetIcon(module.PreviewIconAssetName()));
}

// The button is hidden, not just locked, once the module has used up its videos. With a limit of 3
// it shows at 0, 1 or 2 used and disappears at 3.
void UnderConstructionPopUpWindow::SetAdsButton() {
    _widgets.AdsSkipButton->GetObject().SetActive(_moduleData->RvUsedCount() < _economics->RVSkipCount());
}

void UnderConstructionPopUpWindow::SetSkipButtonsInteractable(bool isInteractable) {
    _widgets.HcSkipButton->SetInteractable(isInteractable);
    _widgets.AdsSkipButton->SetInteractable(isInteractable);
}

void UnderConstructionPopUpWindow::ShowTimeLeft() {
    const float timeLeft = _moduleData->TimeLeft();
    const float total = _moduleData->ConstructionTime();
    // The bar fills as time passes: 25 seconds left of 100 gives 1 - 0.25 = 0.75. The clamp holds
    // the value in range if the time left is negative or exceeds the total, and a total of zero
    // shows a full bar instead of dividing by it.
    _widgets.Slider->SetFillAmount(total > 0 ? std::clamp(1 - timeLeft / total, 0.0f, 1.0f) : 1.0f);
    _widgets.ConstructionTimeLabel->SetText(
        "<sprite=\"ui_icn_clock_xxs\" index=0> " +
        framework::ModifiedStringFormatter::HumanTimeFormat(*_localization, timeLeft));
}

void UnderConstructionPopUpWindow::ShowSkipCost() {
    const int cost = SkipCost();
    // A balance exactly equal to the price counts as enough, the same rule that OnSpeedUpHC
    // applies to the tap.
    const bool canPay = Gems().Amount() >= cost;
    _widgets.HcSkipText->SetText(std::to_string(cost));
    _widgets.HcSkipRedText->SetText(std::to_string(cost));
    _widgets.HcSkipText->GetObject().SetActive(canPay);
    _widgets.HcSkipRedText->GetObject().SetActive(!canPay);
}

// The time is drawn on every pass and the price on passes 5, 10, 15 and so on, about every five
// seconds. The first pass skips the price because OnEnable draws it itself.
Routine UnderConstructionPopUpWindow::CountDown() {
    constexpr int kCyclesPerPrice = 5;
    for (int cycle = 1; _isProcessing; ++cycle) {
        ShowTimeLeft();
        if (cycle % kCyclesPerPrice == 0) ShowSkipCost();
        co_await WaitSeconds(1);
    }
}

// The ways out

void UnderConstructionPopUpWindow::OnClose() {
    _result = "close";
    _closeAction();
}

void UnderConstructionPopUpWindow::OnSpeedUpHC() {
    // Read once before the skip, so the amount checked against the balance is the amount
    // withdrawn, whatever the skip does to the time left.
    const int cost = SkipCost();
    if (Gems().Amount() < cost) {
        // Too few gems leaves this popup open with its buttons and result untouched, and only
        // opens the other window.
        return _openWindowSignal->Open<shop::NotEnoughGemsPopUpView>({.QueueOptions = ui::QueueOptions::Force});
    }

    _result = "skip_hc";
    SetSkipButtonsInteractable(false);
    // Copied before the skip, because ending the construction can raise the unlock event, whose
    // handler closes the popup, and the options may then be gone.
    const Callback<ModulePtr> speedupAction = Options()->SpeedupAction;
    // Gems are withdrawn only if the module accepts the skip, so a refused one costs nothing.
    if (_moduleData->TrySkipUpgradeTime()) {
        _balanceHelper->Withdraw(Gems(), cost, _moduleData->ModuleTypeString(), kUnderConstructionName,
                                 _moduleData->Id(), _moduleData->Level(), _moduleData->Id());
    }
    speedupAction(_moduleData);
    Finish();
}

// Both buttons stay locked until the connection answer comes, so neither a second check nor a gem
// skip can start meanwhile.
void UnderConstructionPopUpWindow::OnSpeedUpRV() {
    SetSkipButtonsInteractable(false);
    _network->CheckInternetConnectionWithPopUp({this, &UnderConstructionPopUpWindow::OnConnectionChecked});
}

void UnderConstructionPopUpWindow::OnConnectionChecked(bool isConnected) {
    // The answer may come long after the construction has ended, when there is nothing left to cut.
    if (!_isProcessing) return;

    const bool canShow = isConnected && _advertising->IsRewardedVideoReady();
    // The gems button comes back in either case. The video button comes back only when no video
    // can be shown, which allows another try; otherwise it stays locked while the video is
    // requested.
    _widgets.HcSkipButton->SetInteractable(true);
    _widgets.AdsSkipButton->SetInteractable(!canShow);
    if (!canShow) return;

    _result = "show_rv";
    // The video may pay frames later, after the popup has closed or opened on another module: the cut goes to the
    // construction of the tap, while it still runs.
    const ModulePtr module = _moduleData;
    const int level = module->Level();
    _advertising->ShowRewardedVideo(std::make_shared<sdk::AdvertisingPlaceholder>(
        kSkipVideoPlacement,
        Callback<std::string>{this, [this, module, level](const std::string&) { OnVideoWatched(module, level); }}));
}

// A construction that has ended, or a module now at another level, gets no cut: a tap made at
// level 0 is ignored once the level is 1. If the popup has closed or shows another module, the cut
// still applies and only the redraw is left out.
void UnderConstructionPopUpWindow::OnVideoWatched(const ModulePtr& module, int level) {
    if (!module->IsInUnlockProcess() || module->Level() != level) return;
    module->RewindUpgradeTime(_economics->RVSkipTimeAmount(), 1);
    if (!_isProcessing || module != _moduleData) return;
    SetAdsButton();
    ShowTimeLeft();
    ShowSkipCost();
}

// The mark of a skip is the unit's, which the station reads and deletes as the construction ends, before this.
void UnderConstructionPopUpWindow::OnUnlockHandler() { Finish(); }

// A gem skip can arrive here twice, through the unlock event and at its own end. The exchange lets
// only the first call run the close action, and after OnDisable, which lowers the flag and empties
// the action, a call does nothing.
void UnderConstructionPopUpWindow::Finish() {
    if (std::exchange(_isProcessing, false)) _closeAction();
}

}  // namespace orbika::station
