#pragma once

#include <vector>

#include "missions/api/mission_strategy.h"
#include "ui/kit/kit.h"
#include "ui/kit/tabs/tabs.h"
#include "ui/windows/window.h"

namespace orbika::ui {
struct CurrencyCollectSignal;
struct ShowNotificationSignal;
}  // namespace orbika::ui
namespace orbika::balance {
class ICurrencyBalance;
}

namespace orbika::missions {

class MissionsService;
class IGroupMission;

// The three tracks on tabs: each tab's missions, with their progress, claims, rerolls and the group's reward.
class MissionsListWindow : public ui::BaseAnimatedWindow {
public:
    struct Widgets {
        Ref<ui::TabsGroupView> Tabs;
        Ref<Text> GroupTitle;
        Ref<Slider> GroupBar;
        Ref<Text> GroupValue;
        Ref<Text> Countdown;
        Ref<kit::ChunkyButton> GroupClaim;
        Ref<SceneObject> GroupRewards;
        Ref<SceneObject> Rows;
        Ref<SceneObject> Pages;
    };
    explicit MissionsListWindow(Widgets widgets) : _widgets(widgets) {}

    static void Build(Ui root);
    // The tab that opens next.
    void SelectPeriod(ETimePeriodMission period) { _period = period; }
    ETimePeriodMission Period() const { return _period; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTab(Ref<ui::TabView> tab);
    void Refresh();
    void BuildRow(Ui parent, AMissionStrategy& mission);
    void Claim(AMissionStrategy& mission, Vec3 from);
    void ClaimGroup();
    void Reroll(AMissionStrategy& mission);
    void OpenPopup(AMissionStrategy& mission);
    void OnTick(double secondsLeft);
    void FlyRewards(const std::vector<RewardData>& rewards, Vec3 from);
    void Unwatch();
    IGroupMission& Group();

    Widgets _widgets;
    ETimePeriodMission _period = ETimePeriodMission::Chapter;
    std::vector<AMissionStrategy*> _watched;
    Inject<MissionsService> _missions{this};
    Inject<ui::CurrencyCollectSignal> _collect{this};
    Inject<ui::ShowNotificationSignal> _toast{this};
    Inject<balance::ICurrencyBalance> _wallet{this};
    Inject<framework::ILocalization> _localization{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};
};

}  // namespace orbika::missions
