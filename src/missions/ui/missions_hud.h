#pragma once

#include "engine/injection/view.h"
#include "engine/routines/routine.h"
#include "engine/tweens/tween.h"
#include "ui/api/window_signals.h"
#include "ui/hud/hud_widgets.h"

namespace orbika::ui {
class IWindowCacheService;
}
namespace orbika::balance {
class ICurrencyBalance;
}
namespace orbika::framework {
class ILocalization;
}
namespace orbika::tutorial {
class ITutorialServiceProvider;
struct TutorialMissionsSignal;
struct ShowMissionPointerSignal;
}  // namespace orbika::tutorial
namespace orbika::critical_events {
class ICritEventServiceProvider;
struct CritEventFireStartSignal;
struct CritEventCloseResultSignal;
}  // namespace orbika::critical_events

namespace orbika::missions {

class AMissionStrategy;
class ExpiredGroupMission;
class IGroupMission;
class IMissionConfigProvider;
class MissionsService;
class ProgressBar;
struct CompleteMissionSignal;
struct ClaimedRewardMissionSignal;
struct ClaimedRewardGroupMissionSignal;
enum class ETimePeriodMission;

// The face of the missions on the HUD, in one of three looks: the followed mission with its bar, a claim prompt, or
// the time left until the day's missions are drawn again. Every look opens the missions list.
class MissionButton : public View {
public:
    static constexpr double kProgressBeforeClaimed = 0.8;

    struct Widgets {
        Ref<orbika::Button> OpenPanel;
        Ref<Text> Objective;
        Ref<Image> Icon;
        Ref<ProgressBar> Bar;
        Ref<orbika::Button> ClaimReward;
        Ref<SceneObject> ClaimChild;
        Ref<orbika::Button> TimerButton;
        Ref<Text> TimerText;
        // The hand that the missions lesson points with; optional.
        Ref<SceneObject> Pointer;
    };
    struct Settings {
        bool UsePointerView = true;
        float MovementSpeed = 1;
        float ScaleSpeed = 1;
        float UpScaleProgressbarTime = 0.2f;
        float UpScaleProgressbarScale = 1.2f;
    };
    MissionButton(Widgets widgets, Settings settings) : _widgets(widgets), _settings(settings) {}

    void SetupProgress(AMissionStrategy& mission, float progress, Callback<> click);
    void SetupClaim(AMissionStrategy& mission, Callback<> click, bool setActive = false);
    void SetupTimer(ExpiredGroupMission& group, Callback<> click);
    void UpdateProgressBar(double current, double goal);
    void UpdateTimer(double secondsLeft);
    void ShowMissionPointer();
    void DismissPointer();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void HideAll();
    void SetFace(AMissionStrategy& mission);
    void SlideOutPrevious();
    void OnWindowChanged(const Ref<ui::IBaseWindow>& window);
    Routine DismissLater();

    Widgets _widgets;
    Settings _settings;
    AMissionStrategy* _activeMission = nullptr;
    ExpiredGroupMission* _groupMission = nullptr;
    Tween _sequence;
    Tween _claimScale;
    Tween _pointerBob;
    RoutineHandle _dismissLater;
    Inject<framework::ILocalization> _localization{this};
    InjectOptional<tutorial::ShowMissionPointerSignal> _showPointer{this};
    Inject<ui::HandleOpenWindowSignal> _windowOpened{this};
    Inject<ui::HandleCloseWindowSignal> _windowClosed{this};
};

// Drives the button from the missions: what it shows, the list and the mission popup that it opens, the banner of a
// finished mission, the group reward popup, the missions lesson and the fires that hide it.
class MissionMediator : public View {
public:
    static constexpr const char* kMissionTutorialId = "MISSIONS_TUTORIAL";
    static constexpr ETimePeriodMission kDefaultTimePeriodTab = static_cast<ETimePeriodMission>(2);

    MissionMediator(Ref<MissionButton> button, Ref<orbika::Button> hudButton)
        : _button(button), _hudButton(hudButton) {}

    // The tab that a tap opens the list on.
    ETimePeriodMission TabPeriodOpen() const;
    AMissionStrategy* ShownMission() const { return _focusedMission; }
    bool IsPopupOpened() const { return _openedPopup; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void SetFocusedMission(AMissionStrategy* mission);
    void SetActiveMission(AMissionStrategy* mission);
    void OpenMissionsScrollPopup();
    void OpenMissionPopup(AMissionStrategy* mission);
    void ActivateMission(AMissionStrategy* mission);
    void RerollMission(AMissionStrategy* mission);
    void OnRerolled(AMissionStrategy* old, AMissionStrategy* replacement);
    void OnCompleted(AMissionStrategy* mission);
    void OnGroupClaimed(const std::shared_ptr<IGroupMission>& group);
    void OnWindowOpened(const Ref<ui::IBaseWindow>& window);
    void OnWindowClosed(const Ref<ui::IBaseWindow>& window);
    void ShowFocused();
    void StartTutorialForFinishedMissions();
    Routine StartTutorialWhenAllowed();

    Ref<MissionButton> _button;
    Ref<orbika::Button> _hudButton;
    AMissionStrategy* _focusedMission = nullptr;
    bool _openedPopup = false;
    ui::WindowRequestPtr _missionPopupOpenWindowRequest;
    Inject<MissionsService> _missions{this};
    Inject<IMissionConfigProvider> _configs{this};
    Inject<balance::ICurrencyBalance> _wallet{this};
    Inject<ui::IWindowCacheService> _windowCache{this};
    Inject<ui::OpenWindowSignal> _openWindow{this};
    Inject<ui::CloseWindowSignal> _closeWindow{this};
    Inject<ui::HandleOpenWindowSignal> _windowOpened{this};
    Inject<ui::HandleCloseWindowSignal> _windowClosed{this};
    InjectOptional<tutorial::ITutorialServiceProvider> _tutorials{this};
    InjectOptional<tutorial::TutorialMissionsSignal> _tutorialMissions{this};
    InjectOptional<critical_events::ICritEventServiceProvider> _fires{this};
    InjectOptional<critical_events::CritEventFireStartSignal> _fireStarted{this};
    InjectOptional<critical_events::CritEventCloseResultSignal> _fireResultClosed{this};
    Inject<CompleteMissionSignal> _completed{this};
    Inject<ClaimedRewardMissionSignal> _claimed{this};
    Inject<ClaimedRewardGroupMissionSignal> _groupClaimed{this};
};

// Puts the mission panel above the HUD's missions button and the mediator on the button.
void AddHudButton(const ui::HudButton& button);

}  // namespace orbika::missions
