#pragma once

#include <vector>

#include "crew/api/crew_agent.h"
#include "crew/api/crew_member.h"
#include "engine/canvas/sprite.h"
#include "engine/core/math.h"
#include "engine/drawing/material.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/tweens/tween.h"

namespace orbika {
class Image;
class Text;
class Slider;
class Renderer;
class ParticleSystem;
}  // namespace orbika

namespace orbika::crew {

class Parameter;

// How one emotion shows: its icon, the tint of its bar, how long, and whether it comes back by itself.
struct Emotion {
    EEmojiType Type = EEmojiType::Tired;
    Sprite Icon;
    Color Tint = Color::White();
    float Duration = 2;
    bool Pulsating = false;
    // Above 0 makes it repeat, hidden this long between showings.
    float ActivationInterval = 0;
};

class EmotionsFactory {
public:
    EmotionsFactory(std::vector<Emotion> emotions, Emotion fallback)
        : _emotions(std::move(emotions)), _null(std::move(fallback)) {}
    const Emotion& GetEmotion(EEmojiType type) const;
    // The bubble's emotions as the game shows them.
    static const EmotionsFactory& Crew();

private:
    std::vector<Emotion> _emotions;
    Emotion _null;
};

// One change of a need, waiting its turn.
struct EmojiProgressbarQueueObject {
    EEmojiType type = EEmojiType::Tired;
    float fromValue = 0;
    float toValue = 0;
    // The change that was asked for, which is the number shown.
    float textValue = 0;
    float maxValue = 0;
};

struct EmojiParticle {
    Ref<ParticleSystem> Particle;
    EEmojiType TypeOfEmoji = EEmojiType::Tired;
};

// The morale face in the bubble.
class EmojiMoraleView : public Component {
public:
    EmojiMoraleView(Ref<Image> root, Ref<Image> indicator) : _root(root), _indicator(indicator) {}

    float CriticalLevel = 0.4f;
    float AnimationDuration = 0.5f;
    float DisplayDuration = 3;
    float AnimationScale = 1.25f;
    bool IsCriticalLevel = false;

    void Init(float morale);
    void ShowMorale(float morale);
    void HideMorale(bool instantly);
    static int GetMoralLevel(float morale);
    static Sprite GetEmojiSprite(int grade);
    int Grade() const { return _moralLevel; }

private:
    void OnCreate() override;
    void SetAlpha(float alpha);
    void StartPulse();

    Ref<Image> _root;
    Ref<Image> _indicator;
    int _moralLevel = 3;
    bool _initialized = false;
    Vec3 _initScale{1};
    Tween _animation;
    Tween _durationTween;
    Tween _criticalMoralAnimation;
};

// The bar of a need, which also makes the body blink red on a loss and cyan on a gain.
class EmojiProgressbarView : public Component {
public:
    struct Widgets {
        Ref<orbika::Slider> Bar;
        Ref<Image> Fill;
        Ref<Image> ChangedBlock;
        Ref<Image> DecreaseBlock;
        std::vector<Ref<Image>> Images;
        float Width = 0;
    };
    explicit EmojiProgressbarView(Widgets widgets) : _widgets(std::move(widgets)) {}

    void ChangeValue(float from, float to);
    void AppearAnimationShow(float seconds);
    void AppearAnimationHide(float seconds);
    void ChangeFillColor(Color color);
    void SetSliderCurrentValue(float value);
    void SetSliderMaxValue(float value);
    void SetCharacterRenderer(Ref<Renderer> renderer);

private:
    void OnCreate() override;
    void Blink(Color color, float power);
    void StopBlink();
    void Fade(float from, float to, float seconds);

    Widgets _widgets;
    Ref<Renderer> _characterRenderer;
    MaterialPtr _blinkMaterial;
    Ref<Component> _blinkDraw;
    Tween _animationTween;
    Tween _fadeTween;
};

// The bubble itself: an alert with a big icon, or a bar with a "+N" text.
class EmojiView : public Component {
public:
    struct Widgets {
        Ref<SceneObject> Root;
        Ref<SceneObject> AlertRoot;
        Ref<Image> BigIcon;
        Ref<Image> SmallIcon;
        Ref<Image> ProgressBarIcon;
        Ref<Text> ChangeText;
        Ref<EmojiProgressbarView> Bar;
        Ref<EmojiMoraleView> Morale;
    };
    explicit EmojiView(Widgets widgets) : _widgets(std::move(widgets)) {}

    static constexpr float kAnimatedIconScaleRatio = 1.2f;
    static constexpr float kIconAnimationDuration = 0.3f;
    Color PositiveColor{0, 1, 0, 1};
    Color NegativeColor{1, 0, 0, 1};
    float AnimationDuration = 0.5f;

    void SetIcon(const Sprite& sprite);
    void OnAlert();
    void AnimateIcon();
    void OnBarChange(float from, float to, float text, float max, Color color);
    void OnMoraleShow(float morale);
    void ResetEmoji();
    void InitMorale(float morale);
    void HideMoral(bool instantly);
    bool IsEnabled() const;
    void SetEnabled(bool enabled);
    void SetCharacterRenderer(Ref<Renderer> renderer);
    const Widgets& GetWidgets() const { return _widgets; }

private:
    void OnCreate() override;

    Widgets _widgets;
    Vec3 _initialScale{1};
    Vec3 _initTextPosition{0};
    Tween _rootTween;
    Tween _animTween;
};

// What the member feels, shown over its head: each change of a need in turn, one-off alerts, a repeating alarm, and
// the morale face whenever nothing else is left to say.
class CrewEmotionView : public Component {
public:
    CrewEmotionView(Ref<EmojiView> emojiView, std::vector<EmojiParticle> particles,
                    const EmotionsFactory& factory = EmotionsFactory::Crew())
        : _emojiView(emojiView), _emotionsParticles(std::move(particles)), _emotionsFactory(&factory) {}

    bool IsEnabled = false;
    CrewMemberPtr CrewMember;

    void AddTrackedParameter(Parameter& need, EEmojiType type);
    void InitMorale();
    void Activate(EEmojiType type);
    void Activate(const EmojiProgressbarQueueObject& item);
    void ActivateEmoji(float applied, float requested, EEmojiType type, const Parameter& need);
    void HandleCyclePhaseChange(CrewCyclePhaseChangedEventArgs args);
    void HandleFoodShortages() { Activate(EEmojiType::NoFood); }
    void DisableAll();
    void DisableInfinite() { _infiniteEmotion = nullptr; }
    void ShowDialogParticle(EEmojiType type);
    void StopEmojiParticle(EEmojiType type);
    void SetCharacterMeshRenderer(Ref<Renderer> renderer);

    const std::vector<EmojiProgressbarQueueObject>& Queue() const { return _parametersQueue; }
    const Emotion* InfiniteEmotion() const { return _infiniteEmotion; }
    static int TypeWeight(EEmojiType type);
    // Merges and sorts as the queue does; kept apart for tests.
    static void AddNewQueueItem(std::vector<EmojiProgressbarQueueObject>& queue,
                                const EmojiProgressbarQueueObject& item);

private:
    void OnDisable() override;
    void OnDeath();
    void ShowHead();
    float Morale() const;
    Routine DelayedQueueRun();
    Routine ShowQueuedDialog(float seconds);
    Routine ShowInfiniteDialog();

    Ref<EmojiView> _emojiView;
    std::vector<EmojiParticle> _emotionsParticles;
    const EmotionsFactory* _emotionsFactory;
    const Emotion* _infiniteEmotion = nullptr;
    std::vector<EmojiProgressbarQueueObject> _parametersQueue;
    ECrewMemberCyclePhase _currentCyclePhase = ECrewMemberCyclePhase::None;
    bool _gotHygiene = false;
    bool _gotFood = false;
    bool _subscribedToDeath = false;
};

// A plain bubble that shows an emotion's icon for a while.
class CrewDialogView : public Component {
public:
    struct Emoji {
        Sprite Icon;
        EEmojiType TypeOfEmoji = EEmojiType::Tired;
    };
    CrewDialogView(Ref<EmojiView> emojiView, std::vector<Emoji> emotions, std::vector<EmojiParticle> particles)
        : _emojiView(emojiView), _emotions(std::move(emotions)), _emotionsParticles(std::move(particles)) {}

    float DialogDuration = 15;

    void ShowDialog(EEmojiType type);
    void ShowDialog(EEmojiType type, Color tint, bool animate);
    void ShowDialogParticle(EEmojiType type);
    void StopEmojiParticle(EEmojiType type);
    Sprite GetSpriteForEmoji(EEmojiType type) const;

private:
    Routine Show();

    Ref<EmojiView> _emojiView;
    std::vector<Emoji> _emotions;
    std::vector<EmojiParticle> _emotionsParticles;
};

// An alarm clock that pops up and goes away by itself.
class AlarmClockEmojiView : public Component {
public:
    float AnimationDuration = 0.5f;
    float ActiveStateDuration = 4;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Vec3 _initialScale{1};
};

// Rings the alarm clock: an endless shake of its object, which the clock's own view ends as it goes away.
class AlarmClockAnimator : public Component {
public:
    float Strength = 50;
    int Vibrato = 10;
    Vec3 Axis{0, 0, 1};

private:
    void OnEnable() override;
};

// Builds the bubble under an agent's object.
Ref<CrewEmotionView> AddEmotionBubble(SceneObject& agent, float height);

}  // namespace orbika::crew
