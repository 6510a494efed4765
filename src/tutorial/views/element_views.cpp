/*
 * Animates the pieces that the overlays hold: two kinds of hand, a ripple, a bubble's arrow and
 * the game's frame. Hands and ripple start from `PlayAnimation` and then loop without end, so
 * nothing here stops them. The ripple and the sliding hand are separate objects that share no
 * state; they stay together only because both cycles last 1.8 seconds. The frame first collects
 * its components in `OnCreate`, and `Initialize` then places it.
 */
#include "tutorial/views/element_views.h"

#include "engine/scene/template.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"

namespace orbika::tutorial::elements {

void TutorialPointerView::PlayAnimation() {
    if (!PointerImage) return;
    constexpr Vec3 kDrawnBack{80, -80, 0};
    SceneObject& hand = PointerImage->GetObject();
    hand.SetLocalPosition(kDrawnBack);
    hand.SetLocalScale(1);

    // One cycle is 0.6 + 3 × 0.2 + 2 × 0.3 = 1.8 seconds, because joined tweens add no time.
    // Changing a step here means changing `kTotalDuration` in `StartRing` too.
    Tweens::Sequence(this)
        .Append(Tweens::LocalMove(hand, Vec3(0), 0.6f))
        .Join(Tweens::Scale(hand, 1.2f, 0.6f))
        .Append(Tweens::Scale(hand, 1.0f, 0.2f).SetEase(Ease::InOutSine))
        .Append(Tweens::Scale(hand, 1.3f, 0.2f).SetEase(Ease::InOutSine))
        .Append(Tweens::Scale(hand, 1.0f, 0.2f).SetEase(Ease::InOutSine))
        .Append(Tweens::Scale(hand, 1.2f, 0.3f).SetEase(Ease::OutBack))
        .Append(Tweens::Scale(hand, 1.0f, 0.3f).SetEase(Ease::OutBack))
        .Join(Tweens::LocalMove(hand, kDrawnBack, 0.3f))
        .SetLoops(kEndlessLoops);
}

void TutorialPointerDoubleClickView::PlayAnimation() {
    if (!PointerImage) return;
    const auto turn = [this](float degrees, float seconds) {
        return Tweens::LocalRotate(PointerImage->GetObject(), Vec3(0, 0, degrees), seconds).SetEase(Ease::InElastic);
    };
    // One cycle is 0.7 + 0.3 + 0.99 + 1 = 2.99 seconds, the last second being a rest.
    Tweens::Sequence(this)
        .Append(turn(30, 0.7f))
        .Append(turn(0, 0.3f))
        .Append(turn(30, 0.99f))
        .AppendInterval(1)
        .SetLoops(kEndlessLoops);
}

void TutorialPulseView::PlayAnimation() {
    // The hand is at its smallest at 0.8 and 1.2 seconds, so the four rings start in two pairs
    // around the taps.
    for (const float delay : {0.5f, 0.6f, 0.9f, 1.0f}) Tweens::After(delay, this, &TutorialPulseView::StartRing);
}

void TutorialPulseView::StartRing() {
    if (!PulseImage) return;
    constexpr float kSinglePulseAnimationTime = 0.6f;
    constexpr float kTotalDuration = 1.8f;

    // The original image stays as the pattern and each ring is a copy beside it, so four can run
    // at once.
    SceneObject& ring = Clone(PulseImage->GetObject(), PulseImage->GetObject().Parent());
    const Ref<Image> image = ring.GetComponent<Image>();
    ring.SetLocalScale(0);
    // The pattern may be transparent, as `BuildPulse` makes it, so the copy needs a visible colour
    // to fade from.
    image->SetColor(Color::White());

    Tweens::Sequence(ring)
        .Append(Tweens::Scale(ring, 1.5f, kSinglePulseAnimationTime).SetEase(Ease::InOutSine))
        .Join(Tweens::Fade(Ref<Graphic>(image), 0, kSinglePulseAnimationTime).SetEase(Ease::InSine))
        .AppendInterval(kTotalDuration - kSinglePulseAnimationTime)
        .SetLoops(kEndlessLoops);
}

void TutorialTextDialogueView::Preset() {
    if (_printedImage) _printedImage->GetObject().SetActive(true);
}

void TutorialUiHighlighterView::OnCreate() {
    // References that were set beforehand are kept; only the empty ones are looked up.
    if (!rectTransform) rectTransform = &RectTransform::Of(GetObject());
    if (!canvas) canvas = GetObject().GetComponent<Canvas>();
    if (!image) image = GetObject().GetComponent<Image>();
}

void TutorialUiHighlighterView::Initialize(const HighlighterOptions& options) {
    if (!rectTransform) return;
    // Position (100, 200), view (80, 40), overlap (20, 10) and no offset give corner (90, 195) and
    // size (100, 50). With the pivot at the lower left, that leaves half the overlap on each side.
    GetObject().SetPosition(Vec3(options.offset + options.GetPosition(), 0));
    rectTransform->SetSize(options.GetSize());
    if (image) image->SetPixelsPerUnitMultiplier(options.pixelPerUnit);
}

}  // namespace orbika::tutorial::elements
