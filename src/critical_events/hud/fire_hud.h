#pragma once

#include <string>
#include <vector>

#include "critical_events/api/fire_signals.h"
#include "critical_events/api/production_bonus_view.h"
#include "engine/core/math.h"
#include "engine/injection/view.h"

namespace orbika {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace orbika
namespace orbika::camera {
struct FocusCameraSignal;
}
namespace orbika::framework {
class ILocalization;
}
namespace orbika::ui {
struct MainScreen;
}

namespace orbika::critical_events {

class ACritEventService;
class FireCritEventsManager;

// The countdown's text, "00:01:05".
std::string ClockText(float secondsLeft);

// One extinguisher on the countdown, grey until it is picked up.
class CritEventUIExtinguisher : public View {
public:
    CritEventUIExtinguisher(Ref<SceneObject> disabledIcon, Ref<SceneObject> enabledIcon)
        : _disabledIcon(std::move(disabledIcon)), _enabledIcon(std::move(enabledIcon)) {}

    bool Collected = false;
    void ChangeState(bool collected);

private:
    void Start() override { ChangeState(Collected); }

    Ref<SceneObject> _disabledIcon;
    Ref<SceneObject> _enabledIcon;
};

// The countdown and the extinguishers picked up so far.
class CriticalEventUIProgressView : public View {
public:
    CriticalEventUIProgressView(Ref<Text> clockText, std::vector<Ref<CritEventUIExtinguisher>> extinguishers)
        : _clockText(std::move(clockText)), _extinguisherElements(std::move(extinguishers)) {}

    // A fire's countdown begins, that long.
    void Initialize(float length);

private:
    void Start() override;
    void OnCollected();
    void OnTick(float secondsLeft);

    Inject<CritEventFireExtinguisherSignal> _collectSignal{this};
    Inject<ACritEventService> _service{this};
    Ref<Text> _clockText;
    std::vector<Ref<CritEventUIExtinguisher>> _extinguisherElements;
};

// Switches the main screen into its fire mode and back.
class CriticalEventUIManager : public View {
public:
    struct Widgets {
        Ref<CriticalEventUIProgressView> ProgressBlock;
        Ref<SceneObject> Tip;
        Ref<SceneObject> BuildButton;
        Ref<SceneObject> HireButton;
    };
    explicit CriticalEventUIManager(Widgets widgets) : _widgets(std::move(widgets)) {}

    void SetFireMode(bool isOn);

private:
    void Start() override;

    Inject<CritEventFireStartSignal> _fireStartSignal{this};
    Inject<CritEventFireEndSignal> _fireEndSignal{this};
    Inject<ACritEventService> _service{this};
    Widgets _widgets;
};

// A marker at the edge of the screen that points at the burning module while it is out of sight.
class CriticalEventDirectionView : public View {
public:
    struct Widgets {
        Ref<SceneObject> TopBorderHighlight;
        Ref<SceneObject> RightBorderHighlight;
        Ref<SceneObject> BottomBorderHighlight;
        Ref<SceneObject> LeftBorderHighlight;
        // Its corners bound the marker.
        Ref<RectTransform> AlertArrowBorder;
        Ref<RectTransform> AlertArrowBlock;
        Ref<RectTransform> CursorBlock;
        Ref<Button> AlertArrowButton;
    };
    explicit CriticalEventDirectionView(Widgets widgets) : _widgets(std::move(widgets)) {}

    float MarkerEnableThreshold = 0.1f;

    // Exposed for tests: the share of the module's bounds on screen.
    static float VisibleShare(const Bounds& bounds, Vec2 screenSize, Vec3 (*toScreen)(Vec3));
    void UpdateMarker();
    bool IsActivated() const { return _activated; }

private:
    void Start() override;
    void Update() override;
    void Activate(const CritEventFireStartArgs& args);
    void SwitchNavigation(bool isOn);
    void FlyToModule();

    Inject<CritEventFireStartSignal> _fireStartSignal{this};
    Inject<CritEventFireEndSignal> _fireEndSignal{this};
    Inject<camera::FocusCameraSignal> _focusCamera{this};
    // The middle of the burning room.
    Vec3 TargetPosition() const;

    Widgets _widgets;
    Ref<SceneObject> _targetModule;
    Ref<FireCritEventsManager> _targetView;
    Bounds _targetModuleCompositeBounds;
    bool _activated = false;
};

// The badge of a boost or penalty, with the time left.
class ProductionBoostView : public View, public IProductionBoostView {
public:
    struct Widgets {
        Ref<SceneObject> Gm;
        Ref<Image> BgImage;
        Ref<Image> IconImage;
        Ref<Text> Timer;
    };
    explicit ProductionBoostView(Widgets widgets) : _widgets(std::move(widgets)) {}

    bool EnableBoost = false;
    void SetActive(bool isActive) override;
    void SetEnable(bool isEnabled) override { EnableBoost = isEnabled; }
    void SetSuccess() override;
    void SetFail() override;
    void SetTimer(float secondsLeft) override;

private:
    // Hidden until a fire ends, it takes its texts when it is made rather than when it starts.
    void OnCreate() override;

    Inject<framework::ILocalization> _localization{this};
    Widgets _widgets;
    std::string _minutesText;
    std::string _secondsText;
};

// Shows the latest ending on a boost view, and counts it down.
class BoostMediator : public Mediator {
protected:
    virtual IProductionBoostView& ProductionBoost() = 0;
    void OnRegister() override;

private:
    void Show(const CritEventFireEndSignalArgs& args);
    void Tick(float secondsLeft);

    Inject<CritEventFireEndSignal> _critEventSignal{this};
    Inject<OfflineEndSignal> _offlineEndSignal{this};
    Inject<ACritEventService> _critEventService{this};
    Inject<CritEventTickBonusTimerSignal> _tickSignal{this};
};

class ProductionBonusMediator : public BoostMediator {
    friend class ::orbika::MediationBinder;
    IProductionBoostView& ProductionBoost() override { return *_view; }
    Ref<ProductionBonusView> _view;
};

class ProductionBoostMediator : public BoostMediator {
    friend class ::orbika::MediationBinder;
    IProductionBoostView& ProductionBoost() override { return *_view; }
    Ref<ProductionBoostView> _view;
};

// Puts the countdown, the badge and the marker on the main screen.
void AddFireHud(SceneObject& root, const ui::MainScreen& hud);

}  // namespace orbika::critical_events
