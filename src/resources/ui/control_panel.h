/*
 * Declares the views behind the control panel window, the low-power popup and the gauges' button
 * that leads to the panel. A static Build lays out the widgets first and then creates the views,
 * which receive references to them, mostly in Widgets structs. The three resource rows share one
 * base that holds the services and the row's figures, and each subclass supplies only its
 * resource. A row holds a separate progressbar view for its level, while the schedule view holds
 * five phase views beside its own clock and phase name.
 */
#pragma once

#include "crew/api/crew_cycle.h"
#include "engine/injection/view.h"
#include "resources/api/consumers.h"
#include "resources/api/food_consumption.h"
#include "resources/api/resource_generation_manager.h"
#include "resources/ui/bar_slides.h"
#include "ui/api/hints.h"
#include "ui/windows/window.h"

namespace orbika {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace orbika
namespace orbika::framework {
class ILocalization;
class ILoggerService;
}  // namespace orbika::framework
namespace orbika::sdk {
class INavigationAnalyticsServiceProvider;
}
namespace orbika::ui {
class ButtonExtended;
}

namespace orbika::resources {

// A row's bar: normal or critical, with a band that shows where it is going.
class ControlPanelProgressbarView : public Component {
public:
    static constexpr float kAnimationDelay = 0.5f;

    // AddLevelBar fills this struct by position, so the order of the members matters. The two
    // fills share a type, and so do the two rects: swapping either pair would still compile but
    // send changes to the wrong widget.
    struct Widgets {
        Ref<Slider> Bar;
        Ref<Image> NormalFill;
        Ref<Image> CriticalFill;
        Ref<SceneObject> AlertIcon;
        Ref<RectTransform> SliderVisualRect;
        Ref<RectTransform> FutureIncomeFill;
    };
    explicit ControlPanelProgressbarView(Widgets widgets) : _widgets(widgets) {}

    void SetLevel(float value, bool instantly);
    void SetCriticalLevel(float value);
    void ActivateCriticalLevel(bool activate);
    void SetFutureIncomeFill(float width);
    bool IsCritical() const { return _isCritical; }

private:
    void Start() override;
    float Width() const;

    Widgets _widgets;
    BarSlides _slides{kAnimationDelay, 1.0f};
    float _criticalLevel = 0.2f;
    float _level = 0;
    bool _isCritical = false;
};

// One resource on the panel: the stock against the room for it, what comes in and what goes out each minute.
class ControlPanelResourceView : public View {
public:
    static constexpr const char* kMinuteValueLocKey = "Menus/welcome_time_minutes";
    static constexpr float kSecondsInMin = 60;

    struct Widgets {
        Ref<Text> Income;
        Ref<Text> ResourceStore;
        Ref<Text> Consumption;
        Ref<ControlPanelProgressbarView> Progressbar;
        Ref<Button> HintClickZone;
    };
    // hintText arrives as a key rather than finished text: the power row gets
    // Menus/control_panel_hint_power.
    ControlPanelResourceView(Widgets widgets, std::string hintText)
        : _widgets(widgets), _hintText(std::move(hintText)) {}

protected:
    // Each row type answers with its own resource. The base constructor must not call this,
    // because the subclass part does not exist yet at that point.
    virtual AStationResource* GetResource() const = 0;
    // Protected, unlike the other injections, so that a subclass can look its resource up here;
    // being optional, it may be empty and needs a test first.
    InjectOptional<IStationResourceStorage> _resourceStorage{this};

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    float GetResourceConsumptionRate() const;
    void StoreUpdate(bool instantly);
    void IncomeUpdate();
    void ConsumptionUpdate();
    void CriticalLevelUpdate();
    void OnRateChanged(const ResourceConsumerChangedEventArgs& args);
    void ShowHint();
    std::string PerMinute(float value) const;

    InjectOptional<IConsumerRegister> _consumerRegister{this};
    InjectOptional<IFoodConsumption> _foodConsumption{this};
    InjectOptional<IResourceGenerationManager> _generationManager{this};
    InjectOptional<crew::ICrewCycleManager> _cycleManager{this};
    Inject<framework::ILoggerService> _logger{this};
    Inject<framework::ILocalization> _localization{this};
    Inject<ui::ShowHintSignal> _showHint{this};

    Widgets _widgets;
    std::string _hintText;
    // Raw pointer that starts as null; the row declares no destructor that would free it.
    AStationResource* _resource = nullptr;
};

// The inherited constructors give the three row types the same two parameters, which lets
// AddResourceRow create them from one template.
class ControlPanelPowerView : public ControlPanelResourceView {
public:
    using ControlPanelResourceView::ControlPanelResourceView;

private:
    AStationResource* GetResource() const override;
};
class ControlPanelOxygenView : public ControlPanelResourceView {
public:
    using ControlPanelResourceView::ControlPanelResourceView;

private:
    AStationResource* GetResource() const override;
};
class ControlPanelFoodView : public ControlPanelResourceView {
public:
    using ControlPanelResourceView::ControlPanelResourceView;

private:
    AStationResource* GetResource() const override;
};

// One phase of the day on the schedule.
class ControlPanelPhaseView : public Component {
public:
    // ActivePhase receives the slider's own object and FinishedPhase the check mark, so switching
    // ActivePhase off also takes the progress bar away. AddPhaseRow fills the struct by position,
    // and these two neighbours share a type.
    struct Widgets {
        Ref<Slider> PhaseSlider;
        Ref<SceneObject> ActivePhase;
        Ref<SceneObject> FinishedPhase;
        Ref<Image> PhaseIcon;
        Ref<Text> StartTimeText;
    };
    ControlPanelPhaseView(Widgets widgets, std::string phaseHint)
        : _widgets(widgets), _phaseHint(std::move(phaseHint)) {}

    void SetBeginTime(const std::string& text);
    void SetFinishedPhase(bool finished);
    void UpdatePhaseValue(float value);
    void ActiveIconState(bool active);
    // The reference points into this view, so a caller that may outlive the view needs a copy.
    const std::string& GetPhaseHint() const { return _phaseHint; }

private:
    Widgets _widgets;
    std::string _phaseHint;
};

// The crew's day: the running phase with its clock, and every phase with its start.
class ControlPanelScheduleView : public View {
public:
    // Despite its name this is text markup for an inline icon, not a key to look up; the trailing
    // space keeps the icon apart from what follows.
    static constexpr const char* kClockTextKey = "<sprite=\"ui_icn_clock_small\" index=0> ";

    struct Widgets {
        Ref<Text> TimeText;
        Ref<Text> PhaseText;
        Ref<Image> PhaseImage;
        Ref<Button> HintButton;
        // Sleep, meal, work, decontamination, after-hours.
        std::array<Ref<ControlPanelPhaseView>, 5> Phases;
        Ref<SceneObject> HintLocation;
    };
    explicit ControlPanelScheduleView(Widgets widgets) : _widgets(widgets) {}

    static std::string ClockText(TimeSpan time);
    bool HasHygienePhase() const { return _haveHygienePhase; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnPhaseChanged(const crew::Phase& phase);
    void OnClock(TimeSpan time);
    void OnProgress(float value);
    void OnPhaseTimes(const std::vector<crew::Phase>& phases);
    void ShowHint();

    InjectOptional<crew::ICrewCycleManager> _cycleManager{this};
    Inject<framework::ILocalization> _localization{this};
    Inject<ui::ShowHintSignal> _showHint{this};

    Widgets _widgets;
    bool _haveHygienePhase = false;
    bool _init = false;
    int _currentPhase = 0;
};

// The resources and the day, opened from the gauges.
class ControlPanelView : public ui::BaseAnimatedWindow {
public:
    // Static because it runs before the window exists: it builds the tree under root and then adds
    // the window to it.
    static void Build(Ui root);

private:
    void OnCreate() override;
    Inject<ui::HideHintSignal> _hideHint{this};
};

// What a tap on the marker over an unpowered module opens.
class LowPowerPopup : public ui::BaseAnimatedWindow {
public:
    explicit LowPowerPopup(Ref<ui::ButtonExtended> okButton) : _okButton(okButton) {}
    static void Build(Ui root);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<ui::ButtonExtended> _okButton;
    Inject<sdk::INavigationAnalyticsServiceProvider> _analytics{this};
};

// The gauges' panel, which opens the control panel.
class ControlPanelButtonView : public View {
public:
    explicit ControlPanelButtonView(Ref<ui::ButtonExtended> button) : _settingsButton(button) {}
    void OnSettingsButtonClick(Callback<> action);
    void RemoveListener(const Callback<>& action);

private:
    Ref<ui::ButtonExtended> _settingsButton;
};

// Everything here is private, so OnRegister is reached through the base class's virtual call, and
// OpenWindow can be named only inside this class.
class ControlPanelButtonMediator : public MediatorOf<ControlPanelButtonView> {
    void OnRegister() override;
    void OpenWindow();

    Inject<ui::OpenWindowSignal> _openWindow{this};
};

}  // namespace orbika::resources
