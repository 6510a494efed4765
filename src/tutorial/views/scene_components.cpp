/*
 * Runs small behaviours for objects in the scene: looping arrows, a mesh that reports taps as a
 * signal, and a helper that removes itself once the required tutorial is done. They share no state
 * with one another; the helper reads its progress from the saved preferences.
 */
#include "tutorial/views/scene_components.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"
#include "platform/host.h"
#include "platform/preferences.h"

namespace orbika::tutorial {

void ArrowsProductivityView::Start() {
    RunArrow(arrowImage1, 0);
    // Each arrow starts one pulse after the one before, and equal cycles keep them staggered.
    RunArrow(arrowImage2, kSinglePulseAnimationTime);
    if (arrowImage3) RunArrow(arrowImage3, 2 * kSinglePulseAnimationTime);
}

void ArrowsProductivityView::RunArrow(Ref<Image> arrow, float delay) {
    if (!arrow) return;
    const Ref<SceneObject> object = arrow->GetObject();
    const float pulse = kSinglePulseAnimationTime;
    Tweens::Sequence(arrow)
        .Append(Tweens::Fade(Ref<Graphic>(arrow), 1, pulse).SetEase(Ease::InSine))
        .Join(Tweens::Scale(object, 1.05f, pulse).SetEase(Ease::InOutSine))
        .Append(Tweens::Scale(object, 1, pulse).SetEase(Ease::InOutSine))
        .AppendInterval(pulse)
        .Append(Tweens::Fade(Ref<Graphic>(arrow), 0, kFadeAnimationTime).SetEase(Ease::InSine))
        .AppendInterval(kInterval)
        .SetLoops(kEndlessLoops)
        .SetDelay(delay)
        .OnKill(Callback<>(this, [object] {
            // Ending the animation also removes the arrow. It may already be gone, hence the
            // check.
            if (object) object->Destroy();
        }));
}

void TutorialSelectableMeshComponent::OnPointerClick(const PointerEvent&) {
    if (Signal) Signal->Dispatch();
}

// A missing entry reads as 0, so a new player counts as not having passed.
bool TutorialHelper::HasPassedRequiredTutorial() { return CurrentHost().Preferences().GetInt(FIRST_TUTORIAL, 0) > 0; }

void TutorialHelper::Start() {
    if (!HasPassedRequiredTutorial()) return;
    if (const Ref<Collider> collider = GetObject().GetComponent<Collider>()) collider->Destroy();
    Destroy();
}

}  // namespace orbika::tutorial
