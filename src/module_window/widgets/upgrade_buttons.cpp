/*
 * Draws a module's level-up button and keeps it in step with money, robots and the running timer.
 * Init binds the currencies, SubscribeButtonOnAction sets what taps do, and Refresh picks the look
 * from the module's state: top level, timer running, or next level on offer. Money and robot
 * events lead back to Refresh with the stored module, while a routine rewrites the time and skip
 * price as the timer runs. The timered kind reuses this flow, adds a video button and can freeze
 * its look.
 */
#include "module_window/widgets/upgrade_buttons.h"

#include "module_window/widgets/effects.h"

#include "balance/api/construction_economics.h"
#include "balance/api/currencies.h"
#include "framework/format/string_formatter.h"
#include "framework/services/localization.h"
#include "sdk/api/ads_button_view.h"
#include "sdk/api/advertising_service.h"
#include "station/api/module.h"
#include "station/api/requirements.h"
#include "station/api/robots.h"
#include "ui/kit/animations/looping_effects.h"

namespace orbika::module_window {
namespace {

constexpr const char* kSkipVideoPlacement = "SkipTimerRankUp";
constexpr const char* kSoftIcon = "UI/Icons/ui_icn_sc";

double PriceOf(const station::IModule& module) { return module.CostNextUpdate(); }

}  // namespace

// A module at level 3 takes the first entry whose ForLevel is 4. An empty result means that no
// entry was found for that level.
std::vector<station::Requirement> NextLevelRequirements(const station::IModule& module) {
    for (const station::UpgradeRequirement& entry : module.ModuleConfig()->UpgradeRequirements) {
        if (entry.ForLevel == module.Level() + 1) return entry.Requirements;
    }
    return {};
}

Ref<ModuleUpgradeButtonView> ModuleUpgradeButtonView::AddTo(Ui parent, bool isTimered) {
    const Ui root = parent.Child(isTimered ? "BuyButton" : "LevelUpButton").Column(kInnerGap);
    Widgets widgets;
    const Ui buttons = root.Child("Buttons").Row(theme::kGap, Anchor::kCenter);
    const Ui timeBlock = buttons.Child("Time").Row(kInnerGap, Anchor::kCenter);
    widgets.UpgradeTimeBlock = timeBlock.GetObject();
    widgets.UpgradeTimeLabel =
        Line(timeBlock, theme::kBody.Size, TextAlign::Center, theme::kTextSecondary).Named("TimeLabel");

    // The plain kind leaves both of these refs null, so code shared by the two kinds tests them
    // before use.
    if (isTimered) {
        const auto video = sdk::WithAdsLook(kit::PriceButton(
            buttons, kit::art::kVideo, kit::Term("Menus/module_button_cut_time"), kit::ButtonColor::Amber));
        widgets.AdsSkipButton = video.Named("Video").Grow();
        widgets.RvSkipAmountText = video->Label();
    }
    const auto upgrade =
        kit::PriceButton(buttons, kSoftIcon, kit::Term("Menus/module_button_upgrade")).Named("Upgrade").Grow();
    widgets.UpgradeButton = upgrade;
    widgets.ButtonCostLabel = upgrade->Label();
    widgets.ButtonActionLabel = upgrade->Caption();
    widgets.Blink = AddBlink(*upgrade);
    widgets.Haptics = upgrade.Add<ClickableHapticEventSource>(platform::HapticPreset::LightImpact);
    widgets.HidingView = UpgradeButtonHidingView::AddTo(buttons).Grow().Height(theme::kTapTarget * 1.4f);
    widgets.SkipButton = SkipConstructionButtonView::AddTo(buttons).Grow();
    widgets.SkipButton->GetObject().SetActive(false);

    if (isTimered) {
        // Built with activateFromStart false: the pulse is launched by a tap on the upgrade
        // button.
        widgets.AlertView = AlertNotificationView::AddTo(*upgrade, false);
        return root.Add<ModuleUpgradeTimeredButtonView>(widgets, Settings{});
    }
    return root.Add<ModuleUpgradeButtonView>(widgets, Settings{});
}

void ModuleUpgradeButtonView::Init() {
    _softCurrency = _wallet->GetCurrency<balance::SoftCurrency>();
    _hardCurrency = _wallet->GetCurrency<balance::HardCurrency>();
    // Removing first keeps one subscription when Init runs again on the same currency.
    _softCurrency->OnAmountChange.RemoveAll(this);
    _softCurrency->OnAmountChange.Add(this, [this](balance::ICurrency&, double) {
        // The module is null until the first Refresh, and a hidden button skips the redraw.
        if (_module && GetObject().IsActiveInHierarchy()) Refresh(_module);
    });
    _widgets.SkipButton->Init(*_hardCurrency);
    if (_widgets.RvSkipAmountText) {
        _widgets.RvSkipAmountText->SetText(framework::StringFormatterExtension::ToHumanTimeFormat(
            _economics->RVSkipTimeAmount(), " ", true, 1, true, {"d", "h", " min"}));
    }
}

void ModuleUpgradeButtonView::OnEnable() {
    View::OnEnable();
    _robots->OnBotChangeStatusEventHandler.Add(this, &ModuleUpgradeButtonView::OnBotsChanged);
}

// Taps on the upgrade and skip buttons lose their handlers here and OnEnable does not restore
// them, so the owner has to call SubscribeButtonOnAction again after a hide. The currency
// subscription stays and relies on its own check for an active object.
void ModuleUpgradeButtonView::OnDisable() {
    _widgets.UpgradeButton->OnClick.RemoveAll(this);
    _widgets.SkipButton->SetCallback({});
    _robots->OnBotChangeStatusEventHandler.RemoveAll(this);
    _refresh.Stop();
    View::OnDisable();
}

void ModuleUpgradeButtonView::OnBotsChanged(const station::BotsStatusChangeEventArgs& args) {
    if (args.FreeBots > 0 && _module) Refresh(_module);
}

void ModuleUpgradeButtonView::WriteTime(float seconds) {
    _widgets.UpgradeTimeLabel->SetText(
        fmt::format(fmt::runtime(_settings.TimeClockTagString),
                    framework::ModifiedStringFormatter::HumanTimeFormat(*_localization, seconds)));
}

void ModuleUpgradeButtonView::Refresh(const station::ModulePtr& module) {
    _widgets.SkipButton->Hide();
    // The routine may still be counting for the previous module and would go on writing that
    // module's time over the new text.
    _refresh.Stop();
    _module = module;
    if (module->IsMaxLevel()) {
        _widgets.UpgradeTimeLabel->SetText("");
    } else {
        // This is the full building time of the next level. When a timer is already running, the
        // routine started below replaces it with the time left.
        WriteTime(module->ConstructionTime());
    }

    if (module->IsMaxLevel()) {
        // With a faded action the top-level plate still passes taps to the owner; without one it
        // just shows the message.
        if (HasFadedAction) return FadeButtonAsMax();
        return HoldUpgradeButton(_localization->GetTranslation(_settings.MaxRankLocKey));
    }
    if (module->IsInUnlockProcess()) {
        _widgets.HidingView->Hide();
        _widgets.UpgradeButton->GetObject().SetActive(false);
        _widgets.SkipButton->Show(_economics->GetCost(module->TimeLeft()));
        HandleUpgradeProcess();
        return;
    }
    const std::string price = framework::ModifiedStringFormatter::ToIdleFormat(PriceOf(*module), true, 1, 3, true);
    _widgets.ButtonCostLabel->SetText(
        _settings.SoftCurrencyTagString.empty() ? price : _settings.SoftCurrencyTagString + " " + price);
    if (!_settings.UpgradeLocKey.empty()) {
        _widgets.ButtonActionLabel->SetText(_localization->GetTranslation(_settings.UpgradeLocKey));
    }
    // Virtual, so the timered kind can apply its own rule for a price that is not covered.
    RefreshUpgradeButton(*module);
}

bool ModuleUpgradeButtonView::CanPay(const station::IModule& module) const {
    return _softCurrency && _softCurrency->Amount() >= PriceOf(module);
}

// With enough money the button is active if the requirements are met and a robot is free, and
// otherwise faded but still tappable, so the owner's action can respond. With too little money it
// is faded when HasFadedAction is set and disabled when it is not.
void ModuleUpgradeButtonView::RefreshUpgradeButton(const station::IModule& module) {
    _widgets.HidingView->Hide();
    _widgets.UpgradeButton->GetObject().SetActive(true);
    if (CanPay(module)) {
        const bool ready =
            _requirements->MeetsRequirements(NextLevelRequirements(module), &module) && _robots->HasFreeBot();
        return ready ? Activate() : FadeButton();
    }
    return HasFadedAction ? FadeButton() : Deactivate();
}

void ModuleUpgradeButtonView::FadeButtonAsMax() {
    _widgets.UpgradeButton->GetObject().SetActive(false);
    _widgets.HidingView->Show(_localization->GetTranslation(_settings.MaxRankLocKey));
    _widgets.HidingView->SetColors(ButtonSpritePalette{}.Maxed);
    auto& button = _widgets.HidingView->GetObject().GetOrAddComponent<Button>();
    // Each Refresh at the top level comes through here; without the removal one tap would run the
    // action several times.
    button.OnClick.RemoveAll(this);
    button.OnClick.Add(this, [this] {
        if (_onClickAction) _onClickAction();
    });
}

void ModuleUpgradeButtonView::HoldUpgradeButton(std::string_view message) {
    _widgets.UpgradeButton->GetObject().SetActive(false);
    _widgets.HidingView->Show(message);
    _widgets.HidingView->SetColors(ButtonSpritePalette{}.Maxed);
}

// Looks inactive but stays interactable, which is what separates it from DisableButton. The haptic
// source is left as it was.
void ModuleUpgradeButtonView::FadeButton() {
    const ButtonSpritePalette palette;
    _widgets.UpgradeButton->GetObject().SetActive(true);
    _widgets.UpgradeButton->SetInteractable(true);
    Paint(*_widgets.UpgradeButton, palette.Inactive.ButtonSprite, palette.Inactive.ButtonColor);
    _widgets.Blink->Hide();
}

void ModuleUpgradeButtonView::Activate() {
    EnableButton();
    if (_widgets.Haptics) _widgets.Haptics->SetEnabled(true);
}

void ModuleUpgradeButtonView::Deactivate() {
    DisableButton();
    if (_widgets.Haptics) _widgets.Haptics->SetEnabled(false);
}

void ModuleUpgradeButtonView::EnableButton() {
    const ButtonSpritePalette palette;
    _widgets.UpgradeButton->SetInteractable(true);
    Paint(*_widgets.UpgradeButton, palette.Active.ButtonSprite, palette.Active.ButtonColor);
    _widgets.Blink->Show();
}

void ModuleUpgradeButtonView::DisableButton() {
    const ButtonSpritePalette palette;
    Paint(*_widgets.UpgradeButton, palette.Inactive.ButtonSprite, palette.Active.ButtonColor);
    _widgets.UpgradeButton->SetInteractable(false);
    _widgets.Blink->Hide();
}

// Replaces the callbacks of an earlier call instead of adding to them. The closing Refresh redraws
// the button for the module already stored, if there is one.
void ModuleUpgradeButtonView::SubscribeButtonOnAction(Callback<> upgradeAction, Callback<> skipAction,
                                                      Callback<> videoAction) {
    _onClickAction = std::move(upgradeAction);
    _widgets.UpgradeButton->OnClick.RemoveAll(this);
    _widgets.UpgradeButton->OnClick.Add(this, &ModuleUpgradeButtonView::OnClick);
    _widgets.SkipButton->SetCallback(std::move(skipAction));
    if (_widgets.AdsSkipButton) {
        _widgets.AdsSkipButton->OnClick.RemoveAll(this);
        _widgets.AdsSkipButton->OnClick.Add(this, [action = std::move(videoAction)] {
            if (action) action();
        });
    }
    if (_module) Refresh(_module);
}

// The kit's buttons already share one debounce between every button.
void ModuleUpgradeButtonView::OnClick() {
    if (_onClickAction) _onClickAction();
    // Tested after the action, because the action itself may have started the timer.
    if (_module && _module->IsInUnlockProcess()) HandleUpgradeProcess();
}

void ModuleUpgradeButtonView::HandleUpgradeProcess() {
    // Stopping the old routine first keeps two countdowns from writing to the same labels.
    _refresh.Stop();
    _refresh = StartRoutine(RefreshRoutine());
}

Routine ModuleUpgradeButtonView::RefreshRoutine() {
    // The local copy keeps the loop on the module it began with, even if _module is set to another
    // one meanwhile.
    const station::ModulePtr module = _module;
    WriteTime(module->TimeLeft());
    // Writes the time and the skip price twice a second and ends with the timer. It does not
    // redraw the button for the finished state; that takes another Refresh.
    while (module->IsInUnlockProcess()) {
        WriteTime(module->TimeLeft());
        _widgets.SkipButton->UpdateSkipCostLabel(_economics->GetCost(module->TimeLeft()));
        co_await WaitSeconds(kRefreshPeriod);
    }
}

// The popup's kind

void ModuleUpgradeTimeredButtonView::Init() {
    // The base removes the handler from the currency it has just fetched, so the one held from
    // before has to be released here first.
    if (_softCurrency) _softCurrency->OnAmountChange.RemoveAll(this);
    ModuleUpgradeButtonView::Init();
    SetInteractable(true);
}

void ModuleUpgradeTimeredButtonView::OnEnable() {
    ModuleUpgradeButtonView::OnEnable();
    // The advertising service is optional, and the video is asked for just when its button can be
    // seen.
    if (_advertising && _widgets.AdsSkipButton->GetObject().IsActiveInHierarchy()) {
        _advertising->ReadyRewardedVideo(kSkipVideoPlacement);
    }
}

void ModuleUpgradeTimeredButtonView::OnDisable() {
    // Ends the freeze, so the next opening can draw again.
    IgnoreRedrawButton = false;
    ModuleUpgradeButtonView::OnDisable();
}

void ModuleUpgradeTimeredButtonView::Refresh(const station::ModulePtr& module) {
    if (IgnoreRedrawButton) return;
    GetObject().SetActive(true);
    _widgets.SkipButton->Hide();
    _widgets.UpgradeTimeBlock->SetActive(true);
    // Cleared on each redraw that is not frozen, so an upgrade that cannot be paid for ends up
    // disabled here instead of faded.
    HasFadedAction = false;
    // The top level returns before the base's Refresh, so storing the module and stopping the
    // countdown have to be done here.
    if (module->IsMaxLevel()) {
        _module = module;
        _refresh.Stop();
        _widgets.UpgradeTimeLabel->SetText("");
        return HoldUpgradeButton(_localization->GetTranslation(_settings.MaxRankLocKey));
    }
    ModuleUpgradeButtonView::Refresh(module);
    // Comes after the base call, as the block was switched on above. The countdown keeps writing
    // to the hidden label and updates the skip price, which stays in view.
    if (module->IsInUnlockProcess()) _widgets.UpgradeTimeBlock->SetActive(false);
}

void ModuleUpgradeTimeredButtonView::RefreshUpgradeButton(const station::IModule& module) {
    if (!CanPay(module)) {
        _widgets.HidingView->Hide();
        _widgets.UpgradeButton->GetObject().SetActive(true);
        return Deactivate();
    }
    ModuleUpgradeButtonView::RefreshUpgradeButton(module);
}

void ModuleUpgradeTimeredButtonView::SubscribeButtonOnAction(Callback<> upgradeAction, Callback<> skipAction,
                                                             Callback<> videoAction) {
    _onClickAction = std::move(upgradeAction);
    _widgets.UpgradeButton->OnClick.RemoveAll(this);
    _widgets.UpgradeButton->OnClick.Add(this, [this] {
        if (_widgets.AlertView && _widgets.AlertView->GetObject().IsActiveInHierarchy())
            _widgets.AlertView->LaunchAnimation();
        // Disabled before the action runs, so the button takes no second tap during it; a Refresh
        // made by the action can enable it again.
        DisableButton();
        if (_onClickAction) _onClickAction();
        if (_module && _module->IsInUnlockProcess()) HandleUpgradeProcess();
    });
    _widgets.SkipButton->SetCallback(std::move(skipAction));
    _videoAction = std::move(videoAction);
    _widgets.AdsSkipButton->OnClick.RemoveAll(this);
    _widgets.AdsSkipButton->OnClick.Add(this, [this] {
        if (_videoAction) _videoAction();
    });
}

void ModuleUpgradeTimeredButtonView::SetAdsButtonVisible(bool isVisible) {
    _widgets.AdsSkipButton->GetObject().SetActive(isVisible);
}

// Empties the stored callbacks as well as the click handlers, so whatever they capture is released
// too.
void ModuleUpgradeTimeredButtonView::UnsubscribeAll() {
    _widgets.UpgradeButton->OnClick.RemoveAll(this);
    _widgets.AdsSkipButton->OnClick.RemoveAll(this);
    _widgets.SkipButton->SetCallback({});
    _onClickAction = {};
    _videoAction = {};
}

// Acts on the whole group under this object, while DisableButton closes just the upgrade button.
void ModuleUpgradeTimeredButtonView::SetInteractable(bool isInteractable) {
    GetObject().GetOrAddComponent<CanvasGroup>().SetInteractable(isInteractable);
}

}  // namespace orbika::module_window
