#pragma once

#include "critical_events/api/fire_popups.h"
#include "critical_events/api/fire_signals.h"
#include "engine/canvas/image.h"
#include "engine/text/text.h"
#include "ui/windows/window.h"

namespace orbika::framework {
class IAppEventsProvider;
class ILocalization;
}  // namespace orbika::framework

namespace orbika::critical_events {

// Reports the close of one opening exactly once, whichever way it closed: a button, the shading or another window.
class CloseReport {
public:
    void Arm() { _isArmed = true; }
    // The game quits: its windows close, but nobody closed them.
    void Disarm() { _isArmed = false; }
    bool Take() { return std::exchange(_isArmed, false); }

private:
    bool _isArmed = false;
};

// Tells that a module burns; closing it starts the countdown.
class FireStationPopup : public ui::BaseAnimatedOptionsWindow<FireStationPopupOptions> {
public:
    struct Widgets {
        Ref<SceneObject> ShadowBG;
        Ref<Button> GoButton;
    };
    explicit FireStationPopup(Widgets widgets) : _widgets(std::move(widgets)) {}
    static void Build(Ui root);

    Event<> OnCloseViewAction;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Close();
    Routine ShowShadowLater();

    Inject<CritEventStartTimerSignal> _startTimerSignal{this};
    InjectOptional<framework::IAppEventsProvider> _appEvents{this};
    Widgets _widgets;
    Callback<> _closeAction;
    CloseReport _report;
};

// What the two result popups show.
struct CritEventResultWidgets {
    Ref<SceneObject> ShadowBG;
    // A second close button, which closes as the frame's does.
    Ref<Button> CloseButton;
    Ref<Image> ModuleIcon;
    Ref<Text> Timer;
};

// The result of a fire, with the time left of the boost or the penalty that follows it.
template <class Options, bool IsSuccess>
class CritEventResultWindow : public ui::BaseAnimatedOptionsWindow<Options> {
public:
    using Widgets = CritEventResultWidgets;
    explicit CritEventResultWindow(Widgets widgets) : _widgets(std::move(widgets)) {}

    Event<> OnCloseViewAction;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Close();
    void OnTick(float secondsLeft);
    Routine ShowShadowLater();

    Inject<CritEventCloseResultSignal> _closeResultSignal{this};
    Inject<CritEventTickBonusTimerSignal> _tickSignal{this};
    Inject<framework::ILocalization> _localization{this};
    InjectOptional<framework::IAppEventsProvider> _appEvents{this};
    Widgets _widgets;
    Callback<> _closeAction;
    std::string _minutesText;
    std::string _secondsText;
    CloseReport _report;
};

class CritEventSuccessPopup : public CritEventResultWindow<CritEventSuccessPopupOptions, true> {
public:
    using CritEventResultWindow::CritEventResultWindow;
    static void Build(Ui root);
};

class CritEventFailPopup : public CritEventResultWindow<CritEventFailPopupOptions, false> {
public:
    using CritEventResultWindow::CritEventResultWindow;
    static void Build(Ui root);
};

// The time of a boost as the popups and the badge show it: "04min05s".
std::string BoostTimeText(float secondsLeft, std::string_view minutesText, std::string_view secondsText);

}  // namespace orbika::critical_events
