/*
 * Holds the state and entry points of two mining HUD views and one cheat page. A view is built
 * from scene references in a Widgets struct and gets its services as injected members. The idle
 * warning also keeps a count, a shown flag, a wait handle and a tween, and lets outside code ask
 * whether it is shown or waiting.
 */
#pragma once

#include <string>

#include "cheats/api/cheat_set.h"
#include "engine/injection/view.h"
#include "engine/routines/routine.h"
#include "engine/tweens/tween.h"

namespace orbika {
// Names are enough here, since these types appear only inside Ref or Inject or as parameters; a
// source file that uses their members has to include their own headers.
class RectTransform;
class Text;
}  // namespace orbika
namespace orbika::balance {
class AResourceProcessor;
class IIncomeService;
struct ResourceIncomeChangeEventArgs;
}  // namespace orbika::balance
namespace orbika::crew {
class ICrewCycleManager;
}
namespace orbika::framework {
class ILocalization;
}

namespace orbika::mining {

class IMiningManager;
struct ShuttleIdleWarningSignal;

// The panel that slides in from the left when shuttles have stood idle for a while, and tells how many.
class ShuttleIdleWarningView : public View {
public:
    struct Widgets {
        Ref<Text> Label;
        Ref<RectTransform> MovedPanel;
        Ref<SceneObject> Warning;
    };
    struct Settings {
        int WaitSecondsToShow = 60;
        float AnimationShowTime = 1;
        float AnimationHideTime = 1;
        int HidePosX = -306;
        bool Localized = false;
        std::string IdleShuttleKey;
    };
    // Both structs are taken by value and moved into the members, so a caller can pass temporaries
    // or keep a copy of its own.
    ShuttleIdleWarningView(Widgets widgets, Settings settings)
        : _widgets(std::move(widgets)), _settings(std::move(settings)) {}

    bool IsShown() const { return _showed; }
    // The handle is tested before IsRunning is called on it, so a view that has not begun a wait
    // answers false.
    bool IsWaiting() const { return static_cast<bool>(_waiting) && _waiting.IsRunning(); }

private:
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnCount(int count);
    Routine Wait();
    void SlideIn();
    void SlideOut();

    Widgets _widgets;
    Settings _settings;
    int _idleCount = 0;
    bool _showed = false;
    RoutineHandle _waiting;
    Tween _tween;
    float _timerStart = 0;
    double _focusLostAt = 0;

    Inject<framework::ILocalization> _localization{this};
    Inject<ShuttleIdleWarningSignal> _signal{this};
    Inject<IMiningManager> _miningManager{this};
};

// The station's soft-currency income a minute, which glows during the Work phase.
class SoftCurrencyIncomeView : public View {
public:
    struct Widgets {
        Ref<Text> IncomeText;
        Ref<SceneObject> IconGlowEffect;
        Ref<SceneObject> TextGlowEffect;
        float MaxTextGlowWidth = 180;
    };
    // Explicit, so that a bare Widgets value does not turn into a view by conversion.
    explicit SoftCurrencyIncomeView(Widgets widgets) : _widgets(std::move(widgets)) {}

private:
    void Start() override;
    void OnIncomeChange(balance::AResourceProcessor&, const balance::ResourceIncomeChangeEventArgs& args);
    void Write(double amount);

    Widgets _widgets;
    int _defaultThousandNumbers = 3;
    int _defaultDigitsNumber = 1;
    float _defaultTextGlowOffsetX = 0;
    float _defaultTextGlowOffsetXDif = 0;

    Inject<balance::IIncomeService> _incomeService{this};
    Inject<crew::ICrewCycleManager> _cycleManager{this};
};

// The console's page for the asteroids: their capacity bars kept up or not.
class AsteroidCheats : public cheats::CheatSet {
public:
    // Static, so the page's name and context can be read before a page exists.
    static cheats::CheatClass Class() { return {.Name = "Asteroids", .Context = cheats::kGameContext}; }

private:
    void Declare() override;
    void ToggleAsteroidViewsOnOff();
    bool GetViewsOnOffState() const;

    Event<> _capacityToggleAction;
    InjectLazy<IMiningManager> _miningManager{this};
};

}  // namespace orbika::mining
