/*
 * Runs the countdown shown over a spot and builds its two looks, a filling ring and a number.
 * Launch starts a routine that takes the frame time off the remaining seconds and passes the
 * result to the subclass's UpdateView; Stop hides the container and ends the routine.
 * RegisterInteractionTimers must run before a spot loads either template by its path.
 */
#include "crew/agents/interaction_timers.h"

#include "crew/agents/interaction_location.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_builder.h"
#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "engine/drawing/effects/billboard.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text.h"
#include "ui/kit/kit.h"

namespace orbika::crew {
namespace {

constexpr Vec2 kTimerSize{96, 96};
constexpr float kTimerUnit = 0.018f;

Ui MakeTimerCanvas(SceneObject& root) {
    root.AddComponent<Billboard>();
    return MakeWorldCanvas(root.AddChild("Canvas"), kTimerSize, kTimerUnit);
}

}  // namespace

void BaseInteractionTimerView::Launch(float duration) {
    _countdown = StartRoutine(Count(duration));
    if (_container) _container->SetActive(true);
}

void BaseInteractionTimerView::Stop() {
    // Also reached from OnCreate, so a new timer stays hidden until it is launched.
    if (_container) _container->SetActive(false);
    if (IsActiveAndEnabled()) _countdown.Stop();
}

float BaseInteractionTimerView::Delta() { return Time::Delta(); }

Routine BaseInteractionTimerView::Count(float duration) {
    float remaining = duration;
    while (true) {
        // Subtracts before the first update, so a 5 s countdown with a frame of 0.1 s first shows
        // 4.9.
        remaining -= Delta();
        UpdateView(remaining, duration);
        co_await NextFrame();
    }
}

void FilledInteractionTimerView::UpdateView(float remaining, float start) {
    // With start 10 and remaining 4 the fill is 0.6. The check on start avoids dividing by zero,
    // and a zero duration leaves the picture as it was.
    if (_filledImage && start > 0) _filledImage->SetFillAmount((start - remaining) / start);
}

void DebugInteractionTimerView::UpdateView(float remaining, float) {
    if (_text) _text->SetText(FormatNumber(remaining, "F1"));
}

void RegisterInteractionTimers() {
    Resources::RegisterTemplate(kInteractionTimerTemplate, [](SceneObject& root) {
        const Ui canvas = MakeTimerCanvas(root);
        const Ui plate = canvas.Picture(kit::art::kCircle, theme::kPanel).Stretch();
        const auto ring = kit::ProgressRing(plate, 80, theme::kAmber).At(Anchor::kCenter);
        // The container is the canvas child, so hiding it leaves the view's own object on the root
        // active.
        root.AddComponent<FilledInteractionTimerView>(canvas.GetObject(), Ref<Image>(ring));
    });
    Resources::RegisterTemplate(kDebugInteractionTimerTemplate, [](SceneObject& root) {
        const Ui canvas = MakeTimerCanvas(root);
        const Ui plate = canvas.Picture(kit::art::kCircle, theme::kPanel).Stretch();
        const auto text = kit::Number(plate).Stretch();
        root.AddComponent<DebugInteractionTimerView>(canvas.GetObject(), Ref<Text>(text));
    });
}

}  // namespace orbika::crew
