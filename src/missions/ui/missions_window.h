/*
 * Declares the missions list window and the two row types it shows, one for a mission and one for
 * the group reward of a track. Both rows derive from a template base that stores the model and
 * switches between three containers, while each derived row fills its own widgets through virtual
 * hooks. Binding a model with `Init` comes first, then the choice of a look. The window owns the
 * list of row references and the current track, and it takes its services and signals by
 * injection. Models are held as plain pointers throughout, so their lifetime is managed outside
 * these classes.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "missions/api/mission_strategy.h"
#include "ui/kit/kit.h"
#include "ui/kit/tabs/tabs.h"
#include "ui/windows/window.h"

namespace orbika::ui {
// The signals are only named as template arguments here, so forward declarations are enough. A
// source file that uses their members has to include the full definitions.
struct CurrencyCollectSignal;
struct TopScreenSignal;
class LayoutGroupItemMovementBehaviour;
}  // namespace orbika::ui
namespace orbika::balance {
class ICurrencyBalance;
}
namespace orbika::tutorial {
struct MissionsListPopUpCloseSignal;
}

namespace orbika::missions {

class MissionsService;
class IGroupMission;
class ExpiredGroupMission;
class ProgressBar;
struct CompleteMissionSignal;
struct ClaimedRewardMissionSignal;
struct ClaimedRewardGroupMissionSignal;

// A row of the list in one of three looks: in progress, ready to claim, claimed. The window picks the look and hands
// in what a tap does; the row fills it from its model.
template <class TModel>
class AStateItem : public Component {
public:
    using Click = Callback<TModel*>;
    struct Containers {
        Ref<SceneObject> InProgress;
        Ref<SceneObject> Claim;
        Ref<SceneObject> Claimed;
    };

    int Number = 0;
    // Not owned. Null marks a row that has no model yet, and `IsInited` and the accessors of
    // `MissionItem` rely on that default.
    TModel* Model = nullptr;

    virtual Ref<SceneObject> RewardTransform() const = 0;
    bool IsInited() const { return Model != nullptr; }
    // The model comes in by reference, so a row cannot be bound to null. The return type is the
    // base, so a chained call reaches only what `AStateItem` declares.
    AStateItem& Init(TModel& model, int number, framework::ILocalization& localization);
    // Throws before `Init`.
    void SetState(EMissionCatalogItem state, Click click = {});

protected:
    explicit AStateItem(Containers containers) : _containers(containers) {}
    virtual const char* TypeName() const = 0;
    // This hook and the three below have empty bodies, so a row type overrides only what it needs:
    // `MissionItem` leaves `OnInit` alone, `TitleMissionsItem` overrides all four.
    virtual void OnInit() {}
    virtual void SetInProgress(const Click&) {}
    virtual void SetClaim(const Click&) {}
    // Takes no click, unlike the other two looks: a claimed row is given no tap action.
    virtual void SetClaimed() {}

    Containers _containers;
    framework::ILocalization* _localization = nullptr;
};

// One mission of the shown track.
class MissionItem : public AStateItem<AMissionStrategy> {
public:
    struct Widgets {
        Containers States;
        // In progress
        Ref<Image> Icon;
        Ref<Text> Description;
        Ref<Text> Number;
        Ref<SceneObject> RerollIcon;
        Ref<ProgressBar> Bar;
        Ref<orbika::Button> ButtonInfo;
        Ref<orbika::Button> ButtonReroll;
        Ref<SceneObject> RewardProgressPanel;
        // Ready to claim
        Ref<Text> DescriptionClaim;
        Ref<orbika::Button> ClaimReward;
        Ref<SceneObject> RewardClaimPanel;
        // Claimed
        Ref<Image> IconClaimed;
        Ref<Text> DescriptionedClaim;
        Ref<SceneObject> RewardClaimedPanel;
    };
    // The base gets its own copy of `States`, so later changes to `_widgets.States` do not reach
    // `_containers`.
    explicit MissionItem(Widgets widgets) : AStateItem(widgets.States), _widgets(widgets) {}

    // Builds a row under `parent`.
    static MissionItem& Spawn(Ui parent);

    AMissionStrategy* Mission() const { return Model; }
    // A row without a model reports 0, so check `IsInited` where 0 could be taken for a real id.
    int IdMission() const { return Model ? Model->Id() : 0; }
    // Falls back to Daily without a model, which makes an unbound row look like a daily one to a
    // caller that compares periods.
    ETimePeriodMission TimePeriod() const { return Model ? Model->TimePeriodMission : ETimePeriodMission::Daily; }
    // Tests only for a model and a type other than Chapter. The mission's progress and claim state
    // play no part in the answer.
    bool IsAvailableForReRoll() const { return Model && Model->GlobalType() != MissionGlobalType::Chapter; }
    // Gives the in-progress panel whatever look is shown, while the group bar below gives its
    // claim panel.
    Ref<SceneObject> RewardTransform() const override { return _widgets.RewardProgressPanel; }

    // Takes floats where `ProgressBar::InitProgressBar` takes doubles, and the update below has it
    // the other way round. A float is exact for whole numbers only up to 16777216, so 16777217
    // arrives as 16777216.
    void InitProgressBar(float current, float goal);
    void UpdateProgressBar(double current, double goal);
    void Subscribe();
    void Unsubscribe();

private:
    const char* TypeName() const override { return "MissionItem"; }
    void SetInProgress(const Click& click) override;
    void SetClaim(const Click& click) override;
    void SetClaimed() override;

    Widgets _widgets;
};

// The bar over the list: the track's group reward, its progress and, for the day and the week, the time left.
class TitleMissionsItem : public AStateItem<IGroupMission> {
public:
    static constexpr const char* kChapterLocalization = "Missions/catalog_mission_list_txt_chapters";

    // Ties a reward type to its item and background sprites. An entry left at its defaults counts
    // as Soft with no sprites set.
    struct GroupRewardPair {
        RewardType Reward = RewardType::Soft;
        Sprite RewardItemSprite;
        Sprite RewardBackSprite;
    };
    struct Widgets {
        Containers States;
        // In progress
        Ref<SceneObject> RewardInProgressPanel;
        Ref<Image> BackgroundProgress;
        Ref<Text> TimerProgress;
        Ref<Text> NumberChapterProgress;
        Ref<ProgressBar> Bar;
        Ref<Image> RewardItemProgress;
        Ref<SceneObject> ChapterTitle;
        Ref<SceneObject> TimerObject;
        Ref<Text> TimerTitle;
        // In place of the rewards, where the reward was paid.
        Ref<Text> PaidProgress;
        // Ready to claim
        Ref<SceneObject> RewardClaimPanel;
        Ref<orbika::Button> ClaimReward;
        Ref<Image> RewardBackgroundClaim;
        // Claimed
        Ref<Text> TimerClaimed;
        Ref<Image> RewardBackgroundClaimed;
    };
    // The list is taken by value and moved into the member, so a caller that passes a temporary
    // pays for no copy.
    TitleMissionsItem(Widgets widgets, std::vector<GroupRewardPair> groupRewardData)
        : AStateItem(widgets.States), _widgets(widgets), _groupRewardData(std::move(groupRewardData)) {}

    static Ref<TitleMissionsItem> Build(Ui parent);

    IGroupMission* GroupMission() const { return Model; }
    Ref<SceneObject> RewardTransform() const override { return _widgets.RewardClaimPanel; }
    void UpdateProgress(int progress, int goal);
    void StartTimer();
    void StopTimer();
    void UpdateTimer(double secondsLeft);

private:
    const char* TypeName() const override { return "TitleMissionsItem"; }
    void OnInit() override;
    void SetInProgress(const Click& click) override;
    void SetClaim(const Click& click) override;
    void SetClaimed() override;
    void ApplyRewardPair();

    Widgets _widgets;
    std::vector<GroupRewardPair> _groupRewardData;
    std::map<ETimePeriodMission, Sprite> _backgroundOfTime;
    // Not owned and null by default, so test it before use; a chapter group has no time left to
    // show.
    ExpiredGroupMission* _timed = nullptr;
};

// Both callbacks are empty by default, so a caller may set just the starting tab or nothing at
// all.
struct MissionsScrollPopupOptions : ui::WindowOptions {
    ETimePeriodMission DefaultActive = ETimePeriodMission::Daily;
    Callback<AMissionStrategy*> OnOpenMissionPopup;
    Callback<IGroupMission*> OnClickGroupMission;
};

// The three tracks on tabs, Chapter, Daily and Weekly: the group bar on top and a row for each mission, from which the
// player claims and opens a mission's popup. Changing tabs slides the old list out and the new one in.
class MissionsScrollPopup : public ui::BaseAnimatedOptionsWindow<MissionsScrollPopupOptions> {
public:
    static constexpr float kContainerWidth = 1059;

    struct Widgets {
        Ref<ui::TabsGroupView> TabGroup;
        Ref<TitleMissionsItem> TitleMission;
        Ref<SceneObject> Container;
        Ref<SceneObject> CatalogContent;
        Ref<RectTransform> CatalogueRoot;
        Ref<CanvasGroup> CatalogueAlpha;
        Ref<ui::AlertView> DailyAlert;
        Ref<ui::AlertView> WeeklyAlert;
        Ref<ui::AlertView> ChapterAlert;
        Ref<ui::LayoutGroupItemMovementBehaviour> ChangePositionBehaviour;
    };
    explicit MissionsScrollPopup(Widgets widgets) : _widgets(widgets) {}

    static void Build(Ui root);
    bool IsOpening() const { return _isOpening; }
    ETimePeriodMission CurrentTime() const { return _currentTime; }
    // Hands out the live list, not a copy. Take a copy before doing anything that may redraw the
    // rows while you iterate.
    const std::vector<Ref<MissionItem>>& Items() const { return _missions; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTab(Ref<ui::TabView> tab);
    void StartRedraw(ETimePeriodMission period, bool hardRedraw = false, bool animation = true);
    // The list and both callbacks are passed by value, so the routine does not depend on the
    // caller's variables staying alive while it runs. The missions behind the pointers are still
    // not owned.
    Routine Redraw(std::vector<AMissionStrategy*> missions, Callback<AMissionStrategy*> onOpen,
                   Callback<IGroupMission*> onGroup, bool animation);
    void Clear();
    void SpawnItems(const std::vector<AMissionStrategy*>& missions, IGroupMission& group,
                    const Callback<AMissionStrategy*>& onOpen, const Callback<IGroupMission*>& onGroup);
    void TryEnableAlert(ETimePeriodMission except);
    void ResortItems();
    void SetGroupState(IGroupMission& group, const Callback<IGroupMission*>& click);
    void SetItemState(MissionItem& item, const Callback<AMissionStrategy*>& click);
    void ClaimMission(AMissionStrategy& mission, Ref<MissionItem> item);
    void ClaimGroup(IGroupMission& group);
    void OnCompleted(AMissionStrategy* mission);
    void OnClaimed(AMissionStrategy* mission);
    void OnGroupClaimed(const std::shared_ptr<IGroupMission>& group);
    void OnRerolled(AMissionStrategy* old, AMissionStrategy* replacement);
    void OnShown();
    // Returns a pointer because a mission may have no row, for instance when it belongs to a track
    // that is not shown. Callers have to allow for null.
    MissionItem* ItemOf(const AMissionStrategy& mission) const;
    Callback<AMissionStrategy*> OpenCallback() const;
    Callback<IGroupMission*> GroupCallback() const;

    Widgets _widgets;
    std::vector<Ref<MissionItem>> _missions;
    std::map<ETimePeriodMission, Ref<ui::AlertView>> _alertOfTime;
    ETimePeriodMission _currentTime = ETimePeriodMission::Daily;
    int _tabChangDirection = 0;
    bool _allowSliderAnimationOnClick = false;
    bool _isOpening = false;
    bool _activatingTab = false;
    // Plain pointers that keep no group alive, although `OnGroupClaimed` receives its group as a
    // shared pointer.
    std::vector<IGroupMission*> _groupsHeard;
    Inject<MissionsService> _missionService{this};
    Inject<CompleteMissionSignal> _completed{this};
    Inject<ClaimedRewardMissionSignal> _claimed{this};
    Inject<ClaimedRewardGroupMissionSignal> _groupClaimed{this};
    Inject<ui::TopScreenSignal> _screenSignal{this};
    // Optional, as is `_windowClosedSignal`, so it can be absent. `FlyRewards` accepts a null
    // signal and then does nothing.
    InjectOptional<ui::CurrencyCollectSignal> _collect{this};
    Inject<balance::ICurrencyBalance> _wallet{this};
    InjectOptional<tutorial::MissionsListPopUpCloseSignal> _windowClosedSignal{this};
    Inject<framework::ILocalization> _localization{this};
};

}  // namespace orbika::missions
