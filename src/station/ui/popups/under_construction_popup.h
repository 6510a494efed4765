#pragma once

#include "framework/services/localization.h"
#include "station/api/builder_windows.h"
#include "station/api/requirement_views.h"
#include "ui/windows/window.h"

namespace orbika::balance {
class IConstructionEconomics;
class ICurrencyBalance;
}  // namespace orbika::balance
namespace orbika::persistence {
class INetworkService;
}
namespace orbika::sdk {
class IAdvertisingService;
class ICurrencyBalanceHelper;
class INavigationAnalyticsServiceProvider;
}  // namespace orbika::sdk

namespace orbika::station {

// Counts a first construction down, and shortens it for gems or a video.
class UnderConstructionPopUpWindow : public ui::BaseAnimatedOptionsWindow<UnderConstructionPopUpWindowOptions> {
public:
    struct Widgets {
        Ref<Image> Slider;
        Ref<ModuleBuildingPanel> ModulePanel;
        Ref<Text> ConstructionTimeLabel;
        Ref<Button> AdsSkipButton;
        Ref<Button> HcSkipButton;
        // The price in gems, as it looks when it can be paid and when it cannot.
        Ref<Text> HcSkipText;
        Ref<Text> HcSkipRedText;
        Ref<Text> RvSkipAmountText;
    };

    explicit UnderConstructionPopUpWindow(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

private:
    void OnEnable() override;
    void OnDisable() override;

    // What it shows
    void SetBuildPanel();
    void SetAdsButton();
    void SetSkipButtonsInteractable(bool isInteractable);
    void ShowTimeLeft();
    void ShowSkipCost();
    Routine CountDown();

    // The ways out
    void OnClose();
    void OnSpeedUpHC();
    void OnSpeedUpRV();
    void OnConnectionChecked(bool isConnected);
    void OnVideoWatched(const ModulePtr& module, int level);
    void OnUnlockHandler();
    void Finish();

    balance::ICurrency& Gems() const;
    int SkipCost() const;
    void SendAnalytics();

    Inject<balance::ICurrencyBalance> _balance{this};
    Inject<sdk::ICurrencyBalanceHelper> _balanceHelper{this};
    Inject<balance::IConstructionEconomics> _economics{this};
    Inject<framework::ILocalization> _localization{this};
    Inject<persistence::INetworkService> _network{this};
    Inject<sdk::IAdvertisingService> _advertising{this};
    Inject<sdk::INavigationAnalyticsServiceProvider> _analytics{this};

    Widgets _widgets;
    ModulePtr _moduleData;
    Callback<> _closeAction;
    // The countdown runs, and the popup has not asked to be closed.
    bool _isProcessing = false;
    std::string _analyticsPopupId;
    // How it last ended. A new opening does not reset it.
    std::string _result;
};

}  // namespace orbika::station
