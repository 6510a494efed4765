#pragma once

#include "crew/api/crew_widgets.h"
#include "crew/api/vocabulary.h"
#include "engine/controls/button.h"
#include "framework/context_state/extended_view.h"
#include "framework/services/localization.h"
#include "ui/api/window_signals.h"
#include "ui/windows/window.h"

namespace orbika::framework {
class ICoroutineProvider;
}
namespace orbika::sdk {
class ICrewAnalyticsServiceProvider;
}
namespace orbika::ui {
struct HideHintSignal;
struct ShowHintSignal;
}  // namespace orbika::ui

// The crew's day and mood on the HUD: the clock, the phase banner, and morale with its window.
namespace orbika::crew {

class ICrewCycleManager;
class IAnxietyManager;

// The time of day and an icon of the phase, from the moment the game has booted.
class UIClockView : public framework::ExtendedView {
public:
    UIClockView(Ref<Text> clockText, Ref<Image> stateImage)
        : _clockText(std::move(clockText)), _stateImage(std::move(stateImage)) {}

    void ChangeState(Phase phase);
    void TickTimer(TimeSpan time);

private:
    void ExtendedStart() override;
    void OnDestroy() override;
    void ChangeSpriteSequence(Sprite sprite);

    InjectOptional<ICrewCycleManager> _cycleManager{this};
    Ref<Text> _clockText;
    Ref<Image> _stateImage;
    float _changeSpriteDuration = 1.5f;
    Tween _changeSequence;
};

// Fills as the current phase runs out.
class UIPhaseProgressBar : public View {
public:
    explicit UIPhaseProgressBar(Ref<Image> fill) : _fill(std::move(fill)) {}

    void SetValue(float value) { _targetValue = value; }

private:
    void Start() override;
    void Update() override;

    InjectOptional<ICrewCycleManager> _cycleManager{this};
    Ref<Image> _fill;
    float _targetValue = 0;
};

// Flashes the name of a new phase in a banner that widens and shrinks back.
class UIChangePhaseAnimation : public View {
public:
    UIChangePhaseAnimation(Ref<Text> phaseText, Ref<RectTransform> banner)
        : _phaseText(std::move(phaseText)), _banner(std::move(banner)) {}

    void ChangeStateAnimation(Phase phase);

private:
    void Start() override;

    InjectOptional<ICrewCycleManager> _cycleManager{this};
    Inject<framework::ILocalization> _localization{this};
    Ref<Text> _phaseText;
    Ref<RectTransform> _banner;
    float _totalDuration = 3;
    Tween _sequence;
};

// Two bars: the main one follows morale, the second shows a gain or a loss before the main one catches up.
class StatisticButtonSlider : public Component {
public:
    StatisticButtonSlider(Ref<TwoFactoredProgressBarView> main, Ref<TwoFactoredProgressBarView> secondary)
        : _mainMovementSlider(std::move(main)), _secondarySlider(std::move(secondary)) {}

    void Init(float animationDuration) { _animationDuration = animationDuration; }
    void Redraw(float value, float maximum);
    void SetSlidersColor(float value, bool positive);

private:
    Ref<TwoFactoredProgressBarView> _mainMovementSlider;
    Ref<TwoFactoredProgressBarView> _secondarySlider;
    float _criticalValue = 0.25f;
    float _animationDuration = 1;
};

// The morale button: a face, the bars, a floating change and a pulsing outline while morale is critical.
class StatisticsButtonView : public View {
public:
    struct Widgets {
        Ref<SceneObject> AlertImage;
        Ref<orbika::Button> Button;
        Ref<Image> Face;
        Ref<StatisticButtonSlider> Slider;
        Ref<Text> Delta;
        Ref<Image> Outline1;
        Ref<Image> Outline2;
    };
    explicit StatisticsButtonView(Widgets widgets) : _widgets(std::move(widgets)) {}
    // The button, filling its parent.
    static UiNode<StatisticsButtonView> AddTo(Ui parent);

    float AnimationDuration = 1;

    void SetButtonAction(Callback<> action);
    void SetAlertState(bool alert, float morale);
    void SetProgressbar(float anxiety, float maximum);
    void PlayTextAnimation(float morale, bool positive);
    void ActivateAlertOutline(bool on);
    bool IsAlertOutlineActive() const { return _isAlertOutlineActive; }
    const Widgets& GetWidgets() const { return _widgets; }

private:
    void OnCreate() override;
    void ActivateOutlineAnimation();
    void DeactivateOutlineAnimation();

    Widgets _widgets;
    Callback<> _action;
    Color _outlineColor1, _outlineColor2;
    bool _isAlertOutlineActive = false;
    float _currentValue = -1;
    float _baseYPosition = -1;
    float _textOffset = 10;
    std::vector<Tween> _outlineTweens;
    Tween _textRise, _textFade;
};

class StatisticsButtonMediator : public View {
public:
    explicit StatisticsButtonMediator(Ref<StatisticsButtonView> view) : _view(std::move(view)) {}

    void OpenWindow();
    void CheckForAlarm();

private:
    void Start() override;
    void OnDestroy() override;
    Routine CheckChangesRoutine();

    Inject<ui::OpenWindowSignal> _openWindow{this};
    Inject<IAnxietyManager> _anxiety{this};
    Ref<StatisticsButtonView> _view;
    ui::WindowRequestPtr _windowRequest;
    RoutineHandle _routine;
    bool _needChanged = false;
};

// One need's row in the morale window; only a critical row can be tapped, for a hint.
class MoraleParameterView : public Component {
public:
    MoraleParameterView(Ref<Text> parameter, Ref<orbika::Button> button, Ref<SceneObject> alert,
                        Ref<SceneObject> hintPosition, std::string alertKey)
        : _parameter(std::move(parameter)),
          _button(std::move(button)),
          _alert(std::move(alert)),
          _hintPosition(std::move(hintPosition)),
          _alertLocalizationKey(std::move(alertKey)) {}

    void Initialize(Callback<> action);
    void SetParameter(float value);
    void CheckCriticalLevel(float value);
    const std::string& AlertLocalizationKey() const { return _alertLocalizationKey; }
    Vec2 HintPosition() const;
    bool IsCritical() const { return _button->IsInteractable(); }

private:
    void OnDestroy() override;

    Ref<Text> _parameter;
    Ref<orbika::Button> _button;
    Ref<SceneObject> _alert;
    // Where the row's hint points.
    Ref<SceneObject> _hintPosition;
    std::string _alertLocalizationKey;
    float _criticalLevel = 0.25f;
};

// A bubble of text that fades away by itself.
class InfoBubbleView : public Component {
public:
    InfoBubbleView(Ref<Text> hintText, Ref<Image> background, Ref<Image> anchor)
        : _hintText(std::move(hintText)),
          _backgroundImage(std::move(background)),
          _hintAnchorImage(std::move(anchor)) {}

    float FadeTomeDelay = 3;
    float HideTimeDuration = 0.75f;

    void Show(std::string_view text);
    void Hide();
    void SetBgBright();
    void FadeText(float alpha);
    void FadeBg(float alpha);

private:
    void OnCreate() override;
    Routine FadeRoutine();

    Ref<Text> _hintText;
    Ref<Image> _backgroundImage;
    Ref<Image> _hintAnchorImage;
    Color _initialColor;
    RoutineHandle _fade;
};

// The station's morale, its bar with the critical mark, and one row per need.
class AnxietyPanelView : public View {
public:
    struct Widgets {
        std::array<Ref<MoraleParameterView>, 5> Rows;  // food, hygiene, sleep, comfort, fun
        Ref<Text> AnxietyValue;
        Ref<Image> Face;
        Ref<Image> Fill;
        Ref<RectTransform> CriticalMark;
        // What the info button says about morale.
        Ref<InfoBubbleView> Bubble;
        Ref<orbika::Button> InfoButton;
    };
    explicit AnxietyPanelView(Widgets widgets) : _widgets(std::move(widgets)) {}

    void SetRows(const std::array<float, 5>& values);
    void SetCriticalLevel(float value);
    void SetAnxiety(float value);
    void ShowHintBubble(const Ref<MoraleParameterView>& row);
    const Widgets& GetWidgets() const { return _widgets; }

private:
    void OnCreate() override;

    Inject<framework::ILocalization> _localization{this};
    Inject<ui::ShowHintSignal> _showHint{this};
    Widgets _widgets;
    float _criticalLevel = 0.25f;
};

class StatisticsWindowView : public ui::BaseAnimatedWindow {
public:
    explicit StatisticsWindowView(Ref<AnxietyPanelView> panel) : _anxietyPanel(std::move(panel)) {}
    static void Build(Ui root);

    void SetAnxietyPanel();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Inject<IAnxietyManager> _anxiety{this};
    InjectOptional<ui::HideHintSignal> _hideHint{this};
    Inject<sdk::ICrewAnalyticsServiceProvider> _analytics{this};
    Ref<AnxietyPanelView> _anxietyPanel;
};

}  // namespace orbika::crew
