/*
 * Shows a crew member's changing needs, alerts and morale in a bubble overhead. A parameter update
 * becomes a queue entry in CrewEmotionView, which sorts the entries and hands the front one to
 * EmojiView, and that in turn drives the bar and the text. When the queue runs dry the morale is
 * offered and a repeating emotion, if one is set, starts again. Timing is split in two: routines
 * decide how long a message holds the bubble, while tweens animate it and are stopped before the
 * next display begins. CrewDialogView and the alarm clock work without the queue.
 */
#include "crew/agents/crew_emotion_view.h"

#include <algorithm>
#include <cmath>

#include "crew/api/crew_member_extender.h"
#include "crew/api/parameter.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_builder.h"
#include "engine/controls/slider.h"
#include "engine/drawing/effects/billboard.h"
#include "engine/drawing/effects/particle_system.h"
#include "engine/drawing/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"
#include "platform/log.h"
#include "rendering/api/selective_rendering.h"
#include "ui/kit/kit.h"

namespace orbika::crew {
namespace {

constexpr float kDelayBetweenEmotions = 0.5f;
constexpr float kAlertHold = 2;
constexpr float kTextRise = 10;
constexpr float kBarTweenSeconds = 0.5f;
constexpr Color kRedBlink{1, 0, 0, 1};
constexpr Color kCyanBlink{0, 1, 1, 1};
constexpr const char* kBlinkColor = "Color_B2E5A863";
constexpr const char* kBlinkPower = "Vector1_FF0F0C80";

// Gives 1, 0 or -1, so an unchanged value counts as a direction of its own beside gain and loss.
int Sign(float value) { return (value > 0) - (value < 0); }

// Halves go to the even neighbour.
float RoundHalfEven(float value) { return std::nearbyint(value); }

// Starts at 0 and peaks at fractions 0.2, 0.6 and 1, with zeros at 0.4 and 0.8 between them. It
// therefore ends at full strength, and the highlight has to be switched off separately.
float Wave(float fraction) { return std::sin(5 * glm::pi<float>() * fraction - glm::pi<float>() / 2) * 0.5f + 0.5f; }

// An interval above 0 is what marks an emotion as repeating: it is the pause between two showings.
Emotion Make(EEmojiType type, const char* icon, Color tint, float duration, bool pulsating = false,
             float interval = 0) {
    return {type, Sprite(std::string("UI/Icons/") + icon), tint, duration, pulsating, interval};
}

}  // namespace

// The result refers to the factory's own entry, and CrewEmotionView keeps its address in
// _infiniteEmotion. The factory must therefore outlive the view, and its entries must stay where
// they are. An unlisted type gets the fallback emotion.
const Emotion& EmotionsFactory::GetEmotion(EEmojiType type) const {
    const auto found = std::ranges::find(_emotions, type, &Emotion::Type);
    return found != _emotions.end() ? *found : _null;
}

// Bars last 2 s and alerts 3 s. Only the want of air comes back by itself.
const EmotionsFactory& EmotionsFactory::Crew() {
    // Built on the first call and shared from then on.
    static const EmotionsFactory factory(
        {
            Make(EEmojiType::Tired, "ui_icn_tired", theme::kViolet, 3),
            Make(EEmojiType::NoOxygen, "ui_icn_no_oxygen", theme::kRed, 3, true, 1.5f),
            Make(EEmojiType::Health, "ui_icn_health", theme::kRed, 2),
            Make(EEmojiType::Comfort, "ui_icn_comfort", theme::kAmber, 2),
            Make(EEmojiType::Fun, "ui_icn_fun", Color::Hex(0xFF6FB5), 2),
            Make(EEmojiType::Hygiene, "ui_icn_hygiene", Color::Hex(0x4FE3C1), 2),
            Make(EEmojiType::Food, "ui_icn_food", theme::kGreen, 2),
            Make(EEmojiType::Sleep, "ui_icn_sleep", Color::Hex(0xA98BFF), 2),
            Make(EEmojiType::NoFood, "ui_icn_no_food", theme::kRed, 3, true),
            Make(EEmojiType::NoHygiene, "ui_icn_no_hygiene", theme::kRed, 3, true),
        },
        Make(EEmojiType::Tired, "ui_icn_question", Color::White(), 2));
    return factory;
}

// The morale face

int EmojiMoraleView::GetMoralLevel(float morale) {
    // A value on a boundary belongs to the higher grade: 0.2 gives 2 and 0.8 gives 5. Values below
    // 0 or above 1 fall into grades 1 and 5.
    if (morale < 0.2f) return 1;
    if (morale < 0.4f) return 2;
    if (morale < 0.6f) return 3;
    if (morale < 0.8f) return 4;
    return 5;
}

Sprite EmojiMoraleView::GetEmojiSprite(int grade) {
    return Sprite("UI/Icons/ui_icn_morale_" + std::to_string(std::clamp(grade, 1, 5)));
}

void EmojiMoraleView::OnCreate() {
    // The scale must be stored before HideMorale runs, since HideMorale writes it back to the
    // object.
    _initScale = GetObject().LocalScale();
    HideMorale(true);
}

void EmojiMoraleView::SetAlpha(float alpha) {
    if (_root) _root->SetAlpha(alpha);
    if (_indicator) _indicator->SetAlpha(alpha);
}

// Sets the grade that later calls to ShowMorale compare with. A critical morale shows its face at
// once, and any other stays hidden until the grade changes.
void EmojiMoraleView::Init(float morale) {
    _initialized = true;
    IsCriticalLevel = morale < CriticalLevel;
    _moralLevel = GetMoralLevel(morale);
    if (_indicator) _indicator->SetSprite(GetEmojiSprite(_moralLevel));
    if (IsCriticalLevel) {
        ShowMorale(morale);
    } else {
        HideMorale(true);
    }
}

// Shows the face when the grade has changed or the stored state is critical. The old face fades in
// first and then turns into the new one: with a stored grade of 4 and a morale of 0.5, face 4
// appears and is swapped for face 3. The stored grade changes at that swap, not at the call.
void EmojiMoraleView::ShowMorale(float morale) {
    _animation.Kill();
    _durationTween.Kill();
    _criticalMoralAnimation.Kill(true);
    // Without an earlier Init this morale becomes the baseline, so a first value that is not
    // critical shows nothing.
    if (!_initialized) {
        _initialized = true;
        IsCriticalLevel = morale < CriticalLevel;
        _moralLevel = GetMoralLevel(morale);
    }
    if (_indicator) _indicator->SetSprite(GetEmojiSprite(_moralLevel));
    SetAlpha(0);
    // Nothing has changed and nothing is critical, so the face stays at the zero alpha set just
    // above.
    if (!IsCriticalLevel && GetMoralLevel(morale) == _moralLevel) return;

    _animation = Tweens::Value(0.f, 1.f, AnimationDuration, this, &EmojiMoraleView::SetAlpha);
    if (AnimationDuration <= 0) return;
    _animation.OnComplete(this, [this, morale] {
        if (GetMoralLevel(morale) != _moralLevel) {
            _moralLevel = GetMoralLevel(morale);
            IsCriticalLevel = morale < CriticalLevel;
            if (_indicator) _indicator->SetSprite(GetEmojiSprite(_moralLevel));
        }
        if (IsCriticalLevel) {
            StartPulse();
        } else {
            _durationTween = Tweens::After(DisplayDuration, this, [this] { HideMorale(false); });
        }
    });
}

void EmojiMoraleView::StartPulse() {
    const Vec3 big = _initScale * AnimationScale;
    // One beat takes 0.25 + 0.25 + 0.5 = 1 second and repeats without end, until ShowMorale or
    // HideMorale kills it.
    _criticalMoralAnimation = Tweens::Sequence(this)
                                  .AppendInterval(0.25f)
                                  .Append(Tweens::Scale(GetObject(), big, 0.25f))
                                  .Append(Tweens::Scale(GetObject(), _initScale, 0.5f))
                                  .SetLoops(-1);
}

void EmojiMoraleView::HideMorale(bool instantly) {
    _animation.Kill();
    _durationTween.Kill();
    _criticalMoralAnimation.Kill(true);
    // The pulse can be cut off in mid-beat, so the scale is put back by hand.
    GetObject().SetLocalScale(_initScale);
    if (instantly) {
        SetAlpha(0);
    } else {
        _animation = Tweens::Value(1.f, 0.f, AnimationDuration, this, &EmojiMoraleView::SetAlpha);
    }
}

// The bar

void EmojiProgressbarView::OnCreate() {
    if (_widgets.Bar) {
        // These are starting values: OnBarChange sets the need's own maximum and value before the
        // bar appears.
        _widgets.Bar->SetRange(0, 100);
        _widgets.Bar->SetValue(40);
    }
    if (_widgets.Fill) _widgets.Fill->SetColor(Color::White());
    _blinkMaterial = Material::Make("Highlight", "CrewBlink");
}

// Adds a second drawing of the character with the blink material, kept off until a value changes.
// The material is made in OnCreate, so that has to run first.
void EmojiProgressbarView::SetCharacterRenderer(Ref<Renderer> renderer) {
    _characterRenderer = renderer;
    if (!renderer) return;
    auto& draw = renderer->GetObject().AddComponent<rendering::ManualRendererCollection>(
        _blinkMaterial, 0, std::vector<Ref<Renderer>>{renderer});
    draw.SetEnabled(false);
    _blinkDraw = Ref<Component>(&draw);
}

void EmojiProgressbarView::Blink(Color color, float power) {
    _blinkMaterial->SetColor(kBlinkColor, color);
    _blinkMaterial->SetFloat(kBlinkPower, power);
}

void EmojiProgressbarView::StopBlink() {
    _blinkMaterial->SetColor(kBlinkColor, Color::White());
    if (_blinkDraw) _blinkDraw->SetEnabled(false);
}

// A loss slides the bar down while the red block and the character pulse. A gain, or no change,
// sets the bar to its new value at once and marks the stretch that was added.
void EmojiProgressbarView::ChangeValue(float from, float to) {
    if (_widgets.ChangedBlock) _widgets.ChangedBlock->GetObject().SetActive(false);
    if (_widgets.DecreaseBlock) _widgets.DecreaseBlock->GetObject().SetActive(false);
    // The earlier tween's completion handler switches the highlight off, so that tween is ended
    // before the next line switches the highlight on.
    _animationTween.Complete();
    if (_blinkDraw) _blinkDraw->SetEnabled(true);

    if (from > to) {
        if (_widgets.DecreaseBlock) _widgets.DecreaseBlock->GetObject().SetActive(true);
        Blink(kRedBlink, 0);
        SetSliderCurrentValue(from);
        _animationTween = Tweens::Value(from, to, kBarTweenSeconds, this, &EmojiProgressbarView::SetSliderCurrentValue)
                              .OnUpdate(this,
                                        [this](float fraction) {
                                            const float a = Wave(fraction);
                                            if (_widgets.DecreaseBlock) _widgets.DecreaseBlock->SetAlpha(a);
                                            Blink(kRedBlink, a * 0.5f);
                                        })
                              .OnComplete(this, &EmojiProgressbarView::StopBlink);
        return;
    }
    SetSliderCurrentValue(to);
    if (const Ref<Image> block = _widgets.ChangedBlock; block && _widgets.Bar) {
        // Holding the maximum at 1 or more keeps the division below from meeting a zero.
        const float max = std::max(_widgets.Bar->MaxValue(), 1.f);
        RectTransform& rect = RectTransform::Of(block->GetObject());
        // The block is as wide as the gain. With a width of 150 and a maximum of 100, going from
        // 40 to 60 gives 150 * (0.6 - 0.4) = 30.
        rect.SetSizeDelta({_widgets.Width * (to / max - from / max), rect.SizeDelta().y});
        block->GetObject().SetActive(true);
        block->SetAlpha(0);
    }
    Blink(kCyanBlink, 0);
    Tween sequence = Tweens::Sequence(this);
    // The block swells and shrinks in 0.2 + 0.2 seconds, and its fade-out runs from 0.3 to 0.5.
    // Without a block the sequence waits the same 0.5 seconds, so the cyan blink lasts as long
    // either way.
    if (const Ref<Image> block = _widgets.ChangedBlock) {
        sequence.Append(Tweens::Scale(block->GetObject(), 1.1f, 0.2f))
            .Join(Tweens::Fade(block, 1, 0.1f))
            .Append(Tweens::Scale(block->GetObject(), 1, 0.2f))
            .Insert(0.3f, Tweens::Fade(block, 0, 0.2f));
    } else {
        sequence.AppendInterval(0.5f);
    }
    _animationTween = sequence.OnUpdate(this, [this](float fraction) { Blink(kCyanBlink, Wave(fraction) * 0.5f); })
                          .OnComplete(this, [this] {
                              StopBlink();
                              if (_widgets.ChangedBlock) _widgets.ChangedBlock->GetObject().SetActive(false);
                          });
}

void EmojiProgressbarView::Fade(float from, float to, float seconds) {
    _fadeTween.Kill();
    _fadeTween = Tweens::Value(from, to, seconds, this, [this](float alpha) {
        // Just the listed images fade. AddEmotionBubble lists the plate, the icon and the fill, so
        // the change blocks and the text are handled elsewhere.
        for (const Ref<Image>& image : _widgets.Images) {
            if (image) image->SetAlpha(alpha);
        }
    });
}

void EmojiProgressbarView::AppearAnimationShow(float seconds) { Fade(0, 1, seconds); }
void EmojiProgressbarView::AppearAnimationHide(float seconds) { Fade(1, 0, seconds); }

void EmojiProgressbarView::ChangeFillColor(Color color) {
    if (_widgets.Fill) _widgets.Fill->SetColor(color);
}

void EmojiProgressbarView::SetSliderCurrentValue(float value) {
    if (_widgets.Bar) _widgets.Bar->SetValue(value);
}

void EmojiProgressbarView::SetSliderMaxValue(float value) {
    if (_widgets.Bar) _widgets.Bar->SetMaxValue(value);
}

// The bubble

void EmojiView::OnCreate() {
    const std::string& name = GetObject().Name();
    // A missing widget is logged and does not stop the view, which is why the methods below test
    // the widgets again.
    if (!_widgets.Root) Log::Error("SceneObject not assigned in EmojiView on {}!", name);
    if (!_widgets.ChangeText) Log::Error("Text not assigned in EmojiView on {}!", name);
    if (!_widgets.BigIcon || !_widgets.ProgressBarIcon) Log::Error("Image not assigned in EmojiView on {}!", name);
    if (_widgets.Root) {
        // The designed scale is kept for later showings before the root is shrunk to nothing.
        _initialScale = _widgets.Root->LocalScale();
        _widgets.Root->SetLocalScale(0);
    }
    if (_widgets.ChangeText) _initTextPosition = _widgets.ChangeText->GetObject().LocalPosition();
}

void EmojiView::SetIcon(const Sprite& sprite) {
    if (!_widgets.BigIcon || !_widgets.ProgressBarIcon) return;
    // Both icons get the picture, so the caller need not know whether an alert or a bar comes
    // next.
    for (const Ref<Image>& icon : {_widgets.BigIcon, _widgets.ProgressBarIcon}) {
        icon->SetSprite(sprite);
        icon->SetColor(Color::White());
    }
    if (_widgets.SmallIcon) {
        Tweens::Kill(_widgets.SmallIcon->GetObject());
        _widgets.SmallIcon->GetObject().SetLocalScale(1);
    }
}

void EmojiView::ResetEmoji() {
    // The tweens go first: a pending step of the old display could otherwise switch the root off
    // under the new one. The morale face is left alone, and callers hide it themselves where they
    // need to.
    _animTween.Kill();
    _rootTween.Kill();
    if (_widgets.AlertRoot) _widgets.AlertRoot->SetActive(false);
    if (_widgets.Bar) _widgets.Bar->GetObject().SetActive(false);
    if (_widgets.Root) _widgets.Root->SetActive(false);
}

void EmojiView::OnAlert() {
    ResetEmoji();
    HideMoral(true);
    if (!_widgets.Root) return;
    SceneObject& root = *_widgets.Root;
    root.SetLocalScale(0);
    root.SetActive(true);
    _rootTween = Tweens::Scale(root, _initialScale, AnimationDuration).SetEase(Ease::OutBack);
    if (_widgets.AlertRoot) _widgets.AlertRoot->SetActive(true);
    // The timer starts together with the growth, so adding AnimationDuration leaves a full 2
    // seconds at full size before the bubble shrinks.
    _animTween = Tweens::After(AnimationDuration + kAlertHold, this, [this] {
        _rootTween.Kill();
        _rootTween = Tweens::Scale(*_widgets.Root, 0, AnimationDuration).OnComplete(this, [this] {
            if (_widgets.AlertRoot) _widgets.AlertRoot->SetActive(false);
            _widgets.Root->SetActive(false);
        });
    });
}

void EmojiView::AnimateIcon() {
    if (!_widgets.BigIcon) return;
    SceneObject& icon = _widgets.BigIcon->GetObject();
    Tweens::Kill(icon);
    // The icon swings evenly around its normal size: a ratio of 1.1, for example, would take it
    // back and forth between 0.9 and 1.1.
    icon.SetLocalScale(2 - kAnimatedIconScaleRatio);
    Tweens::Scale(icon, kAnimatedIconScaleRatio, kIconAnimationDuration).SetLoops(-1, LoopType::Yoyo);
}

void EmojiView::OnBarChange(float from, float to, float text, float max, Color color) {
    ResetEmoji();
    HideMoral(true);
    if (!_widgets.Root || !_widgets.Bar) return;
    // An alert leaves the root scaled down to 0, so the bar has to restore the full size before it
    // can be seen.
    _widgets.Root->SetLocalScale(_initialScale);
    _widgets.Root->SetActive(true);
    _widgets.Bar->GetObject().SetActive(true);
    if (_widgets.ChangeText) _widgets.ChangeText->GetObject().SetActive(false);

    EmojiProgressbarView& bar = *_widgets.Bar;
    bar.ChangeFillColor(color);
    // The maximum is set before the value, so that the value is shown against this need's range
    // and not the last one's.
    bar.SetSliderMaxValue(max);
    bar.SetSliderCurrentValue(from);
    bar.AppearAnimationShow(AnimationDuration);

    // The steps follow one another: fade in, move the bar and lift the text for a second, fade
    // out, switch the root off. Each waiting step is stored in _animTween, so ResetEmoji can
    // cancel the chain wherever it stands.
    _animTween = Tweens::After(AnimationDuration, this, [this, from, to, text] {
        _widgets.Bar->ChangeValue(from, to);
        // Without a text the chain ends here, and it is left to the owner's SetEnabled(false) to
        // close the bubble.
        if (!_widgets.ChangeText) return;
        Text& label = *_widgets.ChangeText;
        const bool gain = text > 0;
        // The sign is written separately from the absolute value, so -7 becomes "-" and "7".
        // ShowHead has already rounded the number, so the cast drops no fraction of it.
        label.SetText((gain ? "+" : "-") + std::to_string(static_cast<int>(std::abs(text))));
        label.SetColor(gain ? PositiveColor : NegativeColor);
        label.GetObject().SetLocalPosition(_initTextPosition);
        label.GetObject().SetActive(true);
        _animTween = Tweens::LocalMoveY(label.GetObject(), _initTextPosition.y + kTextRise, 1).OnComplete(this, [this] {
            _widgets.ChangeText->GetObject().SetLocalPosition(_initTextPosition);
            _widgets.ChangeText->GetObject().SetActive(false);
            _widgets.Bar->AppearAnimationHide(AnimationDuration);
            _animTween = Tweens::After(AnimationDuration, this, [this] { _widgets.Root->SetActive(false); });
        });
    });
}

void EmojiView::OnMoraleShow(float morale) {
    ResetEmoji();
    if (_widgets.Morale) _widgets.Morale->ShowMorale(morale);
}

void EmojiView::InitMorale(float morale) {
    if (_widgets.Morale) _widgets.Morale->Init(morale);
}

void EmojiView::HideMoral(bool instantly) {
    if (_widgets.Morale) _widgets.Morale->HideMorale(instantly);
}

bool EmojiView::IsEnabled() const { return _widgets.Root && _widgets.Root->IsActiveSelf(); }
void EmojiView::SetEnabled(bool enabled) {
    if (_widgets.Root) _widgets.Root->SetActive(enabled);
}

void EmojiView::SetCharacterRenderer(Ref<Renderer> renderer) {
    if (_widgets.Bar) _widgets.Bar->SetCharacterRenderer(renderer);
}

// The queue

int CrewEmotionView::TypeWeight(EEmojiType type) {
    // Used as the last sort key, so a weight decides only between entries that are equal in the
    // keys before it.
    switch (type) {
        case EEmojiType::Tired: return 100;
        case EEmojiType::NoOxygen: return 600;
        case EEmojiType::Health: return 1000;
        case EEmojiType::Comfort: return 10;
        case EEmojiType::Fun: return 20;
        case EEmojiType::Hygiene: return 30;
        case EEmojiType::Food: return 50;
        case EEmojiType::Sleep: return 40;
        case EEmojiType::NoFood: return 590;
        case EEmojiType::NoHygiene: return 580;
    }
    return 0;
}

void CrewEmotionView::AddNewQueueItem(std::vector<EmojiProgressbarQueueObject>& queue,
                                      const EmojiProgressbarQueueObject& item) {
    // Comfort may hold one entry for each direction, so a gain and a loss can both wait. For the
    // other types the newest entry replaces the waiting one, whichever way it goes.
    const auto direction = [](const EmojiProgressbarQueueObject& entry) {
        return Sign(entry.toValue - entry.fromValue);
    };
    const auto match = std::ranges::find_if(queue, [&](const EmojiProgressbarQueueObject& entry) {
        return entry.type == item.type && (item.type != EEmojiType::Comfort || direction(entry) == direction(item));
    });
    if (match != queue.end()) {
        *match = item;
    } else {
        queue.push_back(item);
    }

    // Keys are compared from left to right and the greatest goes first. Health -5 gives (1, -1, 5,
    // 1000) and leads Food +20 with (-1, 1, 20, 50), which leads Sleep -30 with (-1, -1, 30, 40).
    // Comfort has its sign turned round, so its losses rank among the other needs' gains.
    const auto keys = [](const EmojiProgressbarQueueObject& entry) {
        const int healthLoss = entry.type == EEmojiType::Health && entry.textValue < 0 ? 1 : -1;
        const float change = entry.toValue - entry.fromValue;
        const int sign = entry.type == EEmojiType::Comfort ? Sign(-change) : Sign(change);
        return std::tuple(healthLoss, sign, std::abs(change), TypeWeight(entry.type));
    };
    // A stable sort keeps entries with equal keys in the order they already had.
    std::ranges::stable_sort(queue, [&](const auto& a, const auto& b) { return keys(a) > keys(b); });
}

void CrewEmotionView::AddTrackedParameter(Parameter& need, EEmojiType type) {
    // The handler holds a reference to the need, so the need must live as long as this
    // subscription.
    need.OnCurrentValueUpdate.Add(
        this, [this, type, &need](float applied, float requested) { ActivateEmoji(applied, requested, type, need); });
}

void CrewEmotionView::ActivateEmoji(float applied, float requested, EEmojiType type, const Parameter& need) {
    if (requested == 0 || !IsEnabled) return;
    // A request counts as food or hygiene even if the need was already full and nothing could be
    // applied. HandleCyclePhaseChange reads these flags when the phase ends.
    if (requested > 0) {
        if (type == EEmojiType::Food) _gotFood = true;
        if (type == EEmojiType::Hygiene) _gotHygiene = true;
    }
    // The value has already changed, so the start is worked back from it. If 10 is requested at 95
    // of 100 and 5 is applied, the bar runs from 95 to 100 while the text says +10.
    Activate(EmojiProgressbarQueueObject{type, need.CurrentValue() - applied, need.CurrentValue(), requested,
                                         need.MaxValue()});
}

// Without a member the morale counts as full, which is the top grade.
float CrewEmotionView::Morale() const { return CrewMember ? CrewMemberExtender::GetMorale(*CrewMember) : 1; }

void CrewEmotionView::InitMorale() {
    if (_emojiView) _emojiView->InitMorale(Morale());
    if (!CrewMember) return;
    // The present phase is the starting point from which HandleCyclePhaseChange tells a real
    // change.
    _currentCyclePhase = CrewMember->CyclePhase;
    CrewMember->OnDeath.Add(this, &CrewEmotionView::OnDeath);
    // Remembered so that OnDisable unsubscribes just once. After that, deaths are followed again
    // when InitMorale is next called.
    _subscribedToDeath = true;
}

void CrewEmotionView::OnDeath() {
    if (_emojiView) _emojiView->HideMoral(true);
}

void CrewEmotionView::OnDisable() {
    if (_subscribedToDeath && CrewMember) CrewMember->OnDeath.Remove(this, &CrewEmotionView::OnDeath);
    _subscribedToDeath = false;
}

void CrewEmotionView::Activate(const EmojiProgressbarQueueObject& item) {
    // Read before the entry is added, because an entry already waiting means that a display is
    // under way or due, and that display goes on to the rest of the queue.
    const bool wasEmpty = _parametersQueue.empty();
    AddNewQueueItem(_parametersQueue, item);
    if (!wasEmpty) return;
    // Ends a repeating emotion's routine, so that the new message gets the bubble. The emotion
    // itself stays in _infiniteEmotion and returns when the queue is empty.
    StopAllRoutines();
    StartRoutine(DelayedQueueRun());
}

void CrewEmotionView::ShowHead() {
    // The queue must not be empty here, and both callers check this first.
    const EmojiProgressbarQueueObject& head = _parametersQueue.front();
    const Emotion& emotion = _emotionsFactory->GetEmotion(head.type);
    if (emotion.ActivationInterval > 0) _infiniteEmotion = &emotion;
    if (_emojiView) {
        if (emotion.Pulsating) _emojiView->AnimateIcon();
        _emojiView->SetIcon(emotion.Icon);
        // Halves go to the even number, so 2.5 is shown as 2 and 3.5 as 4. The maximum is passed
        // on unrounded.
        _emojiView->OnBarChange(RoundHalfEven(head.fromValue), RoundHalfEven(head.toValue),
                                RoundHalfEven(head.textValue), head.maxValue, emotion.Tint);
    }
    StartRoutine(ShowQueuedDialog(emotion.Duration));
}

Routine CrewEmotionView::DelayedQueueRun() {
    // Waiting for the end of the frame lets changes made in the same frame be sorted together
    // before the first is shown.
    co_await EndOfFrame();
    if (!_parametersQueue.empty()) ShowHead();
}

// An alert does not queue: it stops the running display and takes the bubble at once. A repeating
// emotion gets its own loop, and another is shown once for its duration.
void CrewEmotionView::Activate(EEmojiType type) {
    StopAllRoutines();
    const Emotion& emotion = _emotionsFactory->GetEmotion(type);
    if (emotion.ActivationInterval > 0) _infiniteEmotion = &emotion;
    if (_emojiView) {
        _emojiView->SetIcon(emotion.Icon);
        _emojiView->OnAlert();
        if (emotion.Pulsating) _emojiView->AnimateIcon();
    }
    if (emotion.ActivationInterval > 0) {
        StartRoutine(ShowInfiniteDialog());
    } else {
        StartRoutine(ShowQueuedDialog(emotion.Duration));
    }
}

Routine CrewEmotionView::ShowQueuedDialog(float seconds) {
    if (_emojiView) _emojiView->SetEnabled(true);
    co_await WaitSeconds(seconds);
    if (_emojiView) _emojiView->SetEnabled(false);
    // The entry stays in the queue for as long as it is on show, which is how Activate knows that
    // it need not start a second display.
    if (!_parametersQueue.empty()) _parametersQueue.erase(_parametersQueue.begin());

    if (!_parametersQueue.empty()) {
        co_await WaitSeconds(kDelayBetweenEmotions);
        // The stop must come before ShowHead, or it would also end the routine that ShowHead
        // starts. This routine is among those stopped, so it returns straight afterwards.
        StopAllRoutines();
        ShowHead();
        co_return;
    }
    // The morale is offered first: offered after, it would wipe the repeating emotion's first showing, and health
    // lost without air refills the queue before a second showing comes.
    if (_emojiView) _emojiView->OnMoraleShow(Morale());
    if (_infiniteEmotion) {
        if (_emojiView) {
            _emojiView->SetIcon(_infiniteEmotion->Icon);
            _emojiView->OnAlert();
            if (_infiniteEmotion->Pulsating) _emojiView->AnimateIcon();
        }
        StartRoutine(ShowInfiniteDialog());
    }
}

Routine CrewEmotionView::ShowInfiniteDialog() {
    while (_infiniteEmotion) {
        // A copy keeps the duration and the interval at hand across the waits, whatever becomes of
        // the pointer. With the crew's table, want of air shows for 3 seconds and rests for 1.5, a
        // round of 4.5 seconds.
        const Emotion emotion = *_infiniteEmotion;
        if (_emojiView) {
            _emojiView->SetIcon(emotion.Icon);
            _emojiView->OnAlert();
        }
        co_await WaitSeconds(emotion.Duration);
        if (_emojiView) _emojiView->SetEnabled(false);
        // Messages queued before the emotion began have no display of their own any more: they go next, and the
        // queue brings the emotion back when it runs dry.
        if (!_parametersQueue.empty()) {
            co_await WaitSeconds(kDelayBetweenEmotions);
            StopAllRoutines();
            ShowHead();
            co_return;
        }
        co_await WaitSeconds(emotion.ActivationInterval);
    }
}

void CrewEmotionView::HandleCyclePhaseChange(CrewCyclePhaseChangedEventArgs args) {
    const ECrewMemberCyclePhase next = args.CrewMemberCyclePhase;
    const ECrewMemberCyclePhase old = _currentCyclePhase;
    // A repeated report of the same phase must not clear a flag that was earned during it.
    if (next == old) return;
    // A flag is cleared on entering its phase and judged on leaving it. Going from Eat to
    // Decontamination without a meal clears the hygiene flag and raises NoFood.
    if (next == ECrewMemberCyclePhase::Eat) {
        _gotFood = false;
    } else if (next == ECrewMemberCyclePhase::Decontamination) {
        _gotHygiene = false;
    }
    if (old == ECrewMemberCyclePhase::Decontamination && !_gotHygiene) Activate(EEmojiType::NoHygiene);
    if (old == ECrewMemberCyclePhase::Eat && !_gotFood) Activate(EEmojiType::NoFood);
    _currentCyclePhase = next;
}

void CrewEmotionView::DisableAll() {
    // The routines are stopped before the state is cleared, so none of them wakes up to show
    // morale or the next message. IsEnabled is not touched, so a later change can start the queue
    // again.
    StopAllRoutines();
    if (_emojiView) _emojiView->ResetEmoji();
    _infiniteEmotion = nullptr;
    _parametersQueue.clear();
}

void CrewEmotionView::ShowDialogParticle(EEmojiType type) {
    // Bubbles made by AddEmotionBubble carry an empty particle list, so for them this finds
    // nothing and does nothing.
    const auto found = std::ranges::find(_emotionsParticles, type, &EmojiParticle::TypeOfEmoji);
    if (found != _emotionsParticles.end() && found->Particle) found->Particle->Play();
}

void CrewEmotionView::StopEmojiParticle(EEmojiType type) {
    const auto found = std::ranges::find(_emotionsParticles, type, &EmojiParticle::TypeOfEmoji);
    if (found != _emotionsParticles.end() && found->Particle) found->Particle->Stop();
}

void CrewEmotionView::SetCharacterMeshRenderer(Ref<Renderer> renderer) {
    if (_emojiView) _emojiView->SetCharacterRenderer(renderer);
}

// The plain dialog bubble

Sprite CrewDialogView::GetSpriteForEmoji(EEmojiType type) const {
    const auto found = std::ranges::find(_emotions, type, &Emoji::TypeOfEmoji);
    // A type that is not listed gives an empty sprite.
    return found != _emotions.end() ? found->Icon : Sprite();
}

void CrewDialogView::ShowDialog(EEmojiType type) {
    if (_emojiView) _emojiView->SetIcon(GetSpriteForEmoji(type));
    // A new dialog ends the previous one's timer, which would otherwise close the new one too
    // early.
    StopAllRoutines();
    StartRoutine(Show());
}

// The colour and the flag are not used. Unlike the plain overload, this one plays the alert
// animation.
void CrewDialogView::ShowDialog(EEmojiType type, Color, bool) {
    if (_emojiView) {
        _emojiView->SetIcon(GetSpriteForEmoji(type));
        _emojiView->OnAlert();
    }
    StopAllRoutines();
    StartRoutine(Show());
}

Routine CrewDialogView::Show() {
    if (_emojiView) _emojiView->SetEnabled(true);
    co_await WaitSeconds(DialogDuration);
    if (_emojiView) _emojiView->SetEnabled(false);
}

void CrewDialogView::ShowDialogParticle(EEmojiType type) {
    const auto found = std::ranges::find(_emotionsParticles, type, &EmojiParticle::TypeOfEmoji);
    if (found != _emotionsParticles.end() && found->Particle) found->Particle->Play();
}

void CrewDialogView::StopEmojiParticle(EEmojiType type) {
    const auto found = std::ranges::find(_emotionsParticles, type, &EmojiParticle::TypeOfEmoji);
    if (found != _emotionsParticles.end() && found->Particle) found->Particle->Stop();
}

// The alarm clock

void AlarmClockEmojiView::OnCreate() {
    // OnEnable grows the clock back to this scale, so it has to be read before the object is
    // shrunk.
    _initialScale = GetObject().LocalScale();
    GetObject().SetLocalScale(0);
}

void AlarmClockEmojiView::OnEnable() {
    SceneObject& self = GetObject();
    Tweens::Kill(self);
    Tweens::Sequence(self)
        .Append(Tweens::Scale(self, _initialScale, AnimationDuration).SetEase(Ease::OutBack))
        .AppendInterval(ActiveStateDuration)
        .OnComplete(this, [this] { GetObject().SetActive(false); });
}

void AlarmClockEmojiView::OnDisable() {
    Tweens::Kill(GetObject());
    GetObject().SetLocalScale(0);
}

void AlarmClockAnimator::OnEnable() {
    Tweens::ShakeRotation(GetObject(), Axis * Strength, 1, {.Vibrato = Vibrato, .Randomness = 90}).SetLoops(-1);
}

// The widgets

Ref<CrewEmotionView> AddEmotionBubble(SceneObject& agent, float height) {
    constexpr Vec2 kSize{260, 200};
    // At this scale the 260 by 200 canvas measures 2.21 by 1.7 units in the scene.
    constexpr float kUnit = 0.0085f;
    SceneObject& holder = agent.AddChild("Bubble");
    holder.SetLocalPosition(kUp * height);
    holder.AddComponent<Billboard>();

    const Ui canvas = MakeWorldCanvas(holder.AddChild("Canvas"), kSize, kUnit, 5);
    const Ui root = canvas.Child("Root").Stretch();

    // The alert: a round bubble with a big icon and a tail.
    const Ui alert = root.Child("Alert").At(Anchor::kBottom, 0, 20).Size(150);
    alert.Picture(kit::art::kCircle, Color::White()).Stretch();
    alert.Picture(kit::art::kRing, theme::kLine).Stretch();
    const auto bigIcon = kit::Icon(alert, {}, 104).At(Anchor::kCenter);

    // The bar: the need's icon beside a bar, and the change floating up.
    const Ui barRoot = root.Child("Bar").At(Anchor::kBottom, 0, 40).Size(250, 84);
    const auto plate = barRoot.Picture(kit::art::kCapsule, theme::kPanel).Stretch();
    const auto barIcon = kit::Icon(barRoot, {}, 68).At(Anchor::kLeft, 10);
    const auto slider = kit::ProgressBar(barRoot, Color::White(), 30).At(Anchor::kRight, -18).Size(150, 30);
    const Ref<Image> fill = slider->GetWidgets().FillImage;
    // The gain block starts with no width, since ChangeValue sizes it for each gain. The loss
    // block covers the whole bar.
    const auto gained = barRoot.Picture(kit::art::kCapsule, Color::Hex(0x9CF2FF)).At(Anchor::kRight, -18).Size(0, 30);
    const auto lost = barRoot.Picture(kit::art::kCapsule, theme::kRed).At(Anchor::kRight, -18).Size(150, 30);
    gained.GetObject().SetActive(false);
    lost.GetObject().SetActive(false);
    const auto change = kit::Outlined(barRoot, {}, 44).At(Anchor::kTop, 40, 30).Size(160, 56);
    // The closing 150 is the slider's width from above. ChangeValue turns a gain into a block
    // width with it, so the two numbers have to change together.
    auto& bar = barRoot.GetObject().AddComponent<EmojiProgressbarView>(
        EmojiProgressbarView::Widgets{slider, fill, gained, lost, {Ref<Image>(plate), Ref<Image>(barIcon), fill}, 150});

    // The morale face, which shows when the queue runs dry.
    const Ui moraleRoot = root.Child("Morale").At(Anchor::kBottom, 0, 20).Size(120);
    const auto moraleBack = moraleRoot.Picture(kit::art::kCircle, theme::kPanel).Stretch();
    const auto face = kit::Icon(moraleRoot, {}, 100).At(Anchor::kCenter);
    auto& morale = moraleRoot.GetObject().AddComponent<EmojiMoraleView>(moraleBack, face);

    // The bar and the face are made before the view because it takes them as widgets. The null
    // entry is an icon that this bubble does without.
    auto& view = holder.AddComponent<EmojiView>(
        EmojiView::Widgets{root.GetObject(), alert.GetObject(), bigIcon, nullptr, barIcon, change, bar, morale});
    view.PositiveColor = theme::kTextGood;
    view.NegativeColor = theme::kTextBad;
    // The view comes back without a crew member. Until the caller sets one, Morale gives 1 and
    // InitMorale does not subscribe to a death.
    return holder.AddComponent<CrewEmotionView>(view, std::vector<EmojiParticle>{});
}

}  // namespace orbika::crew
