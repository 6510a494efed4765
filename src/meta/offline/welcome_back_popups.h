#pragma once

#include "engine/data/enums.h"
#include "engine/tweens/tween.h"
#include "meta/offline/offline_income.h"
#include "ui/windows/window.h"

namespace orbika {
class Text;
}
namespace orbika::balance {
class ICurrency;
class ICurrencyBalance;
}  // namespace orbika::balance
namespace orbika::framework {
class ICoroutineProvider;
class ILocalization;
}  // namespace orbika::framework
namespace orbika::kit {
class ChunkyButton;
}
namespace orbika::persistence {
class INetworkService;
}
namespace orbika::rendering {
class IGuideImageExtension;
}
namespace orbika::sdk {
class IAdvertisingService;
class ICurrencyBalanceHelper;
class IEconomicsAnalyticsProvider;
}  // namespace orbika::sdk
namespace orbika::ui {
class IWindowsModel;
class IWindowsTutorialModel;
struct CurrencyCollectSignal;
struct ShowNotificationSignal;
}  // namespace orbika::ui

namespace orbika::meta {

struct OfflineIncomeCollectedSignal;

// "3 h 30 min", "45 min" under an hour, and "30 d 5 h" from a day on.
std::string LongTimeText(TimeSpan span, framework::ILocalization& localization);
// "8 h" or "2 d" for a span of whole hours or days, else the long text.
std::string ShortTimeText(TimeSpan span, framework::ILocalization& localization);

// Shows what the station earned while the player was away, and pays it once: plain, times a factor for a video, or
// times another for a few gems.
class WelcomeBackPopupView : public ui::BaseAnimatedOptionsWindow<OfflineIncomeOptions> {
public:
    enum class ClaimType { Normal, HC, RV };

    struct Widgets {
        Ref<Text> OfflineTimeText;
        Ref<Text> OfflineMiningText;
        Ref<Text> OfflineLimitText;
        Ref<Text> IncomeText;
        Ref<kit::ChunkyButton> HcMultButton;
        Ref<kit::ChunkyButton> RvMultButton;
        Ref<kit::ChunkyButton> OkButton;
        // Red while the gems fall short.
        Ref<Text> HcMultCostText;
        Ref<rendering::IGuideImageExtension> GuideImage;
    };

    explicit WelcomeBackPopupView(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    static int GetCost(int wholeHoursAway) { return wholeHoursAway < 1 ? 2 : 5; }
    void ClaimIncome(int multiplier = 1, bool withPopup = false, ClaimType type = ClaimType::Normal);
    bool IsClaimed() const { return _claimed; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFocus(bool hasFocus);
    void OnPause(bool isPaused);
    void OnLeave();
    bool IsInSight() const;
    void OnLessonsChanged();

    void SetData(const OfflineIncomeOptionsPtr& options);
    void SetButtons();
    void Deposit();
    void UpdateOptionsHandler(OfflineIncomeOptionsPtr options);
    void MultiplyIncomeByRv();
    void OnVideoWatched(int opening);
    void MultiplyIncomeByHC();
    int CurrentCost() const;
    std::string MultiplierLabel(int multiplier);
    Routine ShowTextsSoon();

    Inject<balance::ICurrencyBalance> _balance{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};
    Inject<sdk::ICurrencyBalanceHelper> _balanceHelper{this};
    Inject<ui::CurrencyCollectSignal> _currencyCollect{this};
    Inject<OfflineIncomeCollectedSignal> _incomeCollected{this};
    Inject<framework::ILocalization> _localization{this};
    Inject<sdk::IAdvertisingService> _ads{this};
    Inject<persistence::INetworkService> _network{this};
    Inject<UpdateOfflineIncomeDataSignal> _updateData{this};
    Inject<sdk::IEconomicsAnalyticsProvider> _economics{this};
    Inject<ui::ShowNotificationSignal> _toasts{this};
    Inject<framework::IAppEventsProvider> _appEvents{this};
    Inject<ui::IWindowsTutorialModel> _lessons{this};
    Inject<ui::IWindowsModel> _windows{this};

    Widgets _widgets;
    Ref<balance::ICurrency> _hardCurrency;
    // Counts the openings, to which the rewards of videos belong.
    int _opening = 0;
    bool _claimed = false;
    bool _adViewed = false;
    // A lesson has run since the guide was filmed for this opening.
    bool _guideLent = false;
    std::string _rvId;
    // Outlives the options that the window drops when it is disabled.
    OfflineIncomeOptionsPtr _currentOptions;
};

// Asks before gems are spent on the welcome-back income.
class WelcomeBackBoostEarningPopupView;
struct WelcomeBackBoostEarningOptions : ui::WindowOptions {
    Callback<> ConfirmCallback;
    int Cost = 0;
    std::string ButtonText;
    std::string Description;
};

class WelcomeBackBoostEarningPopupView : public ui::BaseAnimatedOptionsWindow<WelcomeBackBoostEarningOptions> {
public:
    struct Widgets {
        Ref<kit::ChunkyButton> ConfirmButton;
        Ref<Text> ConfirmPrice;
        Ref<Text> ConfirmText;
        Ref<Text> DescriptionText;
    };

    explicit WelcomeBackBoostEarningPopupView(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnConfirm();

    Widgets _widgets;
};

// Shows a paid reward, counting up to the multiplied amount.
struct WelcomeBackRewardOptions : ui::WindowOptions {
    int Multiplier = 1;
    double StartValue = 0;
    double EndValue = 0;
};

class WelcomeBackRewardPopupView : public ui::BaseAnimatedOptionsWindow<WelcomeBackRewardOptions> {
public:
    struct Widgets {
        Ref<kit::ChunkyButton> Continue;
        Ref<Text> Title;
        Ref<Text> Amount;
    };

    explicit WelcomeBackRewardPopupView(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

private:
    void OnEnable() override;
    void OnDisable() override;
    void UpdateView();
    void OnContinue();
    void ShowAmount(double amount);

    Inject<ui::CurrencyCollectSignal> _currencyCollect{this};
    Inject<framework::ILocalization> _localization{this};

    Widgets _widgets;
    Tween _sequence;
};

}  // namespace orbika::meta
