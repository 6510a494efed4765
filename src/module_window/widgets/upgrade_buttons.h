#pragma once

#include "engine/injection/view.h"
#include "engine/routines/routine.h"
#include "module_window/api/skip_button.h"
#include "module_window/widgets/button_parts.h"
#include "station/api/module_register.h"
#include "station/api/requirements.h"

namespace orbika::balance {
class ICurrency;
class ICurrencyBalance;
class IConstructionEconomics;
}  // namespace orbika::balance
namespace orbika::framework {
class ILocalization;
}
namespace orbika::sdk {
class IAdvertisingService;
}
namespace orbika::station {
class IAIAgent;
class IModuleRequirementsValidator;
struct BotsStatusChangeEventArgs;
}  // namespace orbika::station

namespace orbika::module_window {

// The price of a module's next level, bound to `module`'s next upgrade entry; empty when it has none.
std::vector<station::Requirement> NextLevelRequirements(const station::IModule& module);

// A module's level-up button: the price and time of the next level, or the gem skip while its timer runs.
class ModuleUpgradeButtonView : public View {
public:
    struct Widgets {
        Ref<kit::ChunkyButton> UpgradeButton;
        Ref<Text> UpgradeTimeLabel;
        Ref<Text> ButtonActionLabel;
        Ref<Text> ButtonCostLabel;
        Ref<UpgradeButtonHidingView> HidingView;
        Ref<SkipConstructionButtonView> SkipButton;
        // The timered kind only.
        Ref<kit::ChunkyButton> AdsSkipButton;
        Ref<Text> RvSkipAmountText;
        Ref<SceneObject> UpgradeTimeBlock;
        Ref<ui::ScrollingTexture> Blink;
        // Optional: ticks at a tap while the button is active or faded.
        Ref<ClickableHapticEventSource> Haptics;
        // The timered kind only.
        Ref<class AlertNotificationView> AlertView;
    };
    struct Settings {
        std::string UpgradeLocKey;
        std::string MaxRankLocKey = "Menus/max_rank_label";
        std::string TimeClockTagString = "<sprite=\"ui_icn_clock_xxs\" index=0> {0}";
        std::string SoftCurrencyTagString;
    };
    static constexpr float kRefreshPeriod = 0.5f;

    ModuleUpgradeButtonView(Widgets widgets, Settings settings)
        : _widgets(std::move(widgets)), _settings(std::move(settings)) {}

    // Builds the button with its time, its stand-in label and its skip button, in a column under `parent`.
    static Ref<ModuleUpgradeButtonView> AddTo(Ui parent, bool isTimered);

    virtual void Init();
    virtual void Refresh(const station::ModulePtr& module);
    virtual void RefreshUpgradeButton(const station::IModule& module);
    void FadeButtonAsMax();
    virtual void SubscribeButtonOnAction(Callback<> upgradeAction, Callback<> skipAction, Callback<> videoAction);
    void HoldUpgradeButton(std::string_view message);
    void FadeButton();
    // The look and the taps, and the haptic source with them.
    void Activate();
    void Deactivate();

    // Set by the owner: a button that the player cannot pay for still takes taps.
    bool HasFadedAction = false;
    const station::ModulePtr& SelectedModule() const { return _module; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnClick();
    void EnableButton();
    // Takes no taps, and leaves the haptic source as it is.
    void DisableButton();
    void HandleUpgradeProcess();
    Routine RefreshRoutine();
    void WriteTime(float seconds);
    bool CanPay(const station::IModule& module) const;
    void OnBotsChanged(const station::BotsStatusChangeEventArgs& args);

    Inject<framework::ILocalization> _localization{this};
    Inject<station::IModuleRequirementsValidator> _requirements{this};
    Inject<balance::ICurrencyBalance> _wallet{this};
    Inject<balance::IConstructionEconomics> _economics{this};
    Inject<station::IAIAgent> _robots{this};

    Widgets _widgets;
    Settings _settings;
    station::ModulePtr _module;
    Ref<balance::ICurrency> _softCurrency;
    Ref<balance::ICurrency> _hardCurrency;
    Callback<> _onClickAction;
    RoutineHandle _refresh;
};

// The buy button of the upgrade popup, with a rewarded-video button beside the gem skip.
class ModuleUpgradeTimeredButtonView : public ModuleUpgradeButtonView {
public:
    using ModuleUpgradeButtonView::ModuleUpgradeButtonView;

    void Init() override;
    void Refresh(const station::ModulePtr& module) override;
    void RefreshUpgradeButton(const station::IModule& module) override;
    void SubscribeButtonOnAction(Callback<> upgradeAction, Callback<> skipAction, Callback<> videoAction) override;
    void SetAdsButtonVisible(bool isVisible);
    void UnsubscribeAll();
    void Hide() { GetObject().SetActive(false); }
    void SetInteractable(bool isInteractable);

    // Set by an accepted upgrade: the look stays as it is until the popup closes.
    bool IgnoreRedrawButton = false;

private:
    void OnEnable() override;
    void OnDisable() override;

    InjectOptional<sdk::IAdvertisingService> _advertising{this};
    Callback<> _videoAction;
};

}  // namespace orbika::module_window
