/*
 * Declares the popup that shows one module's step from its current rank to the next, with the
 * requirement, progress and stat lines, and that takes the player's accept, skip or video choice.
 * The widgets are handed over at construction, the module and the stat lines are kept as state,
 * and OnEnable and OnDisable bound the time the popup is on screen. The advertising and analytics
 * services are optional, the other services are required.
 */
#pragma once

#include "module_window/api/upgrade_popup.h"
#include "module_window/stats/module_stats_utility.h"
#include "station/api/module.h"
#include "ui/windows/window_frames.h"

namespace orbika::balance {
class ICurrencyBalance;
class IConstructionEconomics;
}  // namespace orbika::balance
namespace orbika::framework {
class ILocalization;
}
namespace orbika::persistence {
class INetworkService;
}
namespace orbika::sdk {
class IAdvertisingService;
class ICurrencyBalanceHelper;
class INavigationAnalyticsServiceProvider;
}  // namespace orbika::sdk
namespace orbika::station {
class IModuleRequirementsValidator;
class IStationConfigProvider;
}  // namespace orbika::station

namespace orbika::module_window {

class ModuleUpgradeTimeredButtonView;

class ModuleUpgradePopUpView : public ui::BaseAnimatedOptionsWindow<ModuleUpgradePopUpOptions> {
public:
    struct Widgets {
        Ref<Image> ModuleImage;
        Ref<Text> ModuleName;
        Ref<Image> CurrentRank;
        Ref<Image> NextRank;
        Ref<Image> Spacer;
        Ref<Text> RankingText;
        Ref<SceneObject> RequirementPanel;
        Ref<Text> RequirementText;
        Ref<Image> RequirementRank;
        Ref<kit::ChunkyButton> RequirementButton;
        Ref<Slider> Progress;
        Ref<Text> ProgressText;
        Ref<ModuleUpgradeTimeredButtonView> BuyButton;
        Ref<RectTransform> Stats;
        ModuleStatIcons StatIcons;
    };
    explicit ModuleUpgradePopUpView(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    // Returns the view's own list by reference, so a caller must not keep it past the view or
    // count on its elements once the lines change.
    const std::vector<ModuleStatsData>& StatLines() const { return _stats; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Redraw();
    void RebuildStats();
    void SetRanking(int rank, int nextRank);
    void SetAdsButton();
    void ShowProgress();
    Routine FollowTimer();
    void Accept();
    void Skip();
    void Video();
    // The timer that a video was asked for: the module's rise to the level after this one.
    struct VideoTarget {
        station::ModulePtr Module;
        int Level = 0;

        // Compares the level as well as the module, since the video may end after the rise it was
        // asked for. A target taken at level 3 holds while the module rises to 4; once it stands
        // at 4, even with the rise to 5 under way, the answer is false. An empty module also gives
        // false.
        bool IsRunning() const { return Module && Module->IsUpgradeInProcess() && Module->Level() == Level; }
    };
    void OnConnectionChecked(const VideoTarget& target, bool isConnected);
    void ReportOpening();

    Inject<framework::ILocalization> _localization{this};
    Inject<station::IModuleRequirementsValidator> _requirements{this};
    Inject<station::IStationConfigProvider> _station{this};
    Inject<persistence::INetworkService> _network{this};
    InjectOptional<sdk::IAdvertisingService> _advertising{this};
    Inject<balance::IConstructionEconomics> _economics{this};
    Inject<sdk::ICurrencyBalanceHelper> _balanceHelper{this};
    Inject<balance::ICurrencyBalance> _wallet{this};
    InjectOptional<sdk::INavigationAnalyticsServiceProvider> _analytics{this};

    Widgets _widgets;
    station::ModulePtr _module;
    std::vector<ModuleStatsData> _stats;
    std::string _popupId;
    std::string _result;
    Callback<> _reject;
    RoutineHandle _progress;
};

}  // namespace orbika::module_window
