/*
 * Builds and drives the pieces an upgrade button is made of: its colours, a sweeping highlight,
 * the glow for holding, the label that takes its place and the vibration at a tap. The helpers
 * attach their effects to the button's face and return the new component to the caller. The
 * label's dots are characters of its own text that a looping tween colours or makes transparent,
 * so the text should be set before the animation runs. Tap sources share one global time, which
 * keeps two of them from vibrating together.
 */
#include "module_window/widgets/button_parts.h"

#include "engine/core/world.h"
#include "engine/data/strings.h"
#include "engine/tweens/tweens.h"
#include "platform/host.h"
#include "platform/services/services.h"
#include "ui/kit/animations/looping_effects.h"
#include "ui/kit/buttons/button_animations.h"
#include "ui/kit/buttons/hold_button.h"

namespace orbika::module_window {
namespace {

constexpr int kDotCount = 4;
constexpr float kSecondsPerDot = 0.4f;
// A button's face without its rim and lip.
constexpr Edges kFaceInside{10, 6, 10, 18};

// A time rather than a flag, which a source that is switched off meanwhile would leave set.
struct SharedVibration {
    // Starts at zero, so the first tap is not held back.
    float EndTime = 0;
};

}  // namespace

// The face's animation keeps a tint of its own, so it is given the same colour as the face. The
// face must carry that component, since the result is dereferenced.
void Paint(kit::ChunkyButton& button, kit::ButtonColor sprite, Color color) {
    button.SetColor(sprite);
    button.Face()->SetColor(color);
    button.Face()->GetObject().GetComponent<ui::OrbikaButtonDefaultAnimation>()->SetTintColor(color);
}

Ref<ui::ScrollingTexture> AddBlink(kit::ChunkyButton& button) {
    constexpr float kGlowSize = 220;
    const Ui container = Ui(button.Face()->GetObject()).Child("Blink").Stretch(kFaceInside).Clip();
    const Ui glow = container.Picture(kit::art::kGlow, Color::White().WithAlpha(0.45f));
    // Anchored at the container's right edge by its own left side, the glow rests just outside,
    // where the clip hides it until it moves.
    glow.At(Anchor::kRight).Size(kGlowSize).Pivot(Anchor::kLeft);
    const ui::CycleTiming timing{.Delay = 0.5f, .OneCycleTime = 0.7f, .Interval = 3};
    return button.GetObject().AddComponent<ui::ScrollingTexture>(glow, container, timing);
}

Ref<ui::UiButtonHoldHaptics> AddHoldToRepeat(kit::ChunkyButton& button) {
    constexpr float kGlowSize = 140;
    const Ui container = Ui(button.Face()->GetObject()).Child("Hold").Stretch(kFaceInside).Clip();
    // Fully transparent at first, so nothing shows until the hold component, which gets it as its
    // fill image, changes it.
    const auto glow = container.Picture(kit::art::kGlow, Color::White().WithAlpha(0)).Size(kGlowSize);
    return button.GetObject().AddComponent<ui::UiButtonHoldHaptics>(
        ui::UiButtonHoldHaptics::Settings{.FillImage = glow, .HapticType = platform::HapticPreset::LightImpact});
}

// The plate starts hidden and has no icon, so Show will skip the sprite. The label wears the Maxed
// text colour until SetColors is called.
UiNode<UpgradeButtonHidingView> UpgradeButtonHidingView::AddTo(Ui parent) {
    constexpr float kTextSize = 38;
    const auto plate = kit::Well(parent).Named("Held").Hidden();
    const auto label = Line(plate, kTextSize, TextAlign::Center, ButtonSpritePalette{}.Maxed.TextColor);
    label.Stretch(kInnerGap);
    return plate.Add<UpgradeButtonHidingView>(Widgets{.Background = plate, .LabelText = label});
}

void UpgradeButtonHidingView::Show(std::string_view label, Sprite sprite) {
    GetObject().SetActive(true);
    // A single "…" becomes three characters, which ShowDots can then reveal one at a time.
    if (_widgets.LabelText) _widgets.LabelText->SetText(ReplaceAll(label, "…", "..."));
    if (_widgets.ButtonIcon) _widgets.ButtonIcon->SetSprite(std::move(sprite));
}

// Applies the two colours and leaves the state's ButtonSprite unused. Unlike Show, it needs the
// label to be set.
void UpgradeButtonHidingView::SetColors(const ButtonSpritePalette::State& state) {
    _widgets.Background->SetColor(state.ButtonColor);
    _widgets.LabelText->SetColor(state.TextColor);
}

void UpgradeButtonHidingView::DotsAnimation() {
    // A second call while the dots run changes nothing, so the cycle doesn't jump back to its
    // start.
    if (_dots.IsPlaying()) return;
    _dots = Tweens::Sequence(this).SetLoops(kEndlessLoops);
    // Counts 0 to 4 make five steps of 0.4, so a full cycle lasts 2 seconds. The count is captured
    // by value because the callbacks run after this loop has ended.
    for (int count = 0; count <= kDotCount; ++count) {
        _dots.AppendCallback(this, [this, count] { ShowDots(count); }).AppendInterval(kSecondsPerDot);
    }
}

void UpgradeButtonHidingView::StopDotsAnimation() {
    if (!_dots) return;
    std::exchange(_dots, nullptr).Kill(true);
    // Comes after the kill, so no later step can recolour the text. Without it, characters that
    // were transparent at that moment would stay so.
    _widgets.LabelText->ClearCharacterColors();
}

void UpgradeButtonHidingView::ShowDots(int count) {
    Text& label = *_widgets.LabelText;
    const Color color = _palette.InProgress.TextColor;
    // With 10 characters, first is 6: a count of 2 colours characters 6 and 7 and makes 8 and 9
    // transparent. With 2 characters, first is -2, so the loop starts at dot 2 and touches
    // characters 0 and 1. Hidden characters remain in the text, so its layout doesn't shift.
    const int first = label.CharacterCount() - kDotCount;
    for (int dot = std::max(0, -first); dot < kDotCount; ++dot) {
        label.SetCharacterColor(first + dot, dot < count ? color : color.WithAlpha(0));
    }
}

void ClickableHapticEventSource::OnPointerClick(const PointerEvent&) {
    float& endTime = Global<SharedVibration>().EndTime;
    if (Time::Now() < endTime) return;
    // A tap at 10.0 blocks every source until 10.125. The time is set even when this source has no
    // preset, so a silent source holds back the others too.
    endTime = Time::Now() + kVibrationDelay;
    if (_hapticTypes) CurrentHost().Services().Haptics.Play(*_hapticTypes);
}

}  // namespace orbika::module_window
