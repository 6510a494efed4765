/*
 * Flies pooled icons from a point to a target, either directly or after scattering them on a ring.
 * Initialize must come first, as it stores the settings and fills the queue. A launch takes an
 * icon from the front, a tween sequence poses it step by step, and completion hands it back
 * through Release; a burst ends early when the queue is empty. Start points may be pinned to the
 * world, while the target stays a fixed pixel position.
 */
#include "ui/hud/effects/flying_icons.h"

#include <numbers>

#include "engine/canvas/canvas.h"
#include "engine/canvas/ui_builder.h"
#include "engine/core/world.h"
#include "engine/data/random.h"
#include "engine/drawing/camera.h"
#include "engine/tweens/tweens.h"
#include "ui/hud/effects/counter_feedback.h"

namespace orbika::ui {
namespace {

constexpr int kIconSortingOrder = 1000;
constexpr int kMostTiltDegrees = 15;
constexpr float kFlightSeconds = 1.5f;

// 1 until the last thirty-second of the way, then down to 0.
float LastMoment(float progress) { return Clamp01((1 - progress) * 32); }

// The pixels that scatters are measured against: the width of the windows, so that the icons spread as far for their
// size on a wide screen as on a tall one.
float SpreadWidth() { return CanvasScaler().ReferenceColumn(World::Current().ScreenSize()).Width(); }

void Pose(Image& icon, Vec3 position, Quat rotation) {
    icon.GetObject().SetPosition({position.x, position.y, 0});
    icon.GetObject().SetLocalRotation(rotation);
}

}  // namespace

// Projected anew on each call, so a spot pinned to the world follows a moving camera; one without
// a camera stays at its pixels.
Vec3 UIEffectsParticles::Spot::Now() const { return SeenBy ? SeenBy->WorldToScreenPoint(World) : Screen; }

void UIEffectsParticles::Initialize(SceneObject& parent, Settings settings) {
    _settings = std::move(settings);
    const Ui container = Ui(parent).Child(std::string(_settings.Icon.Name()) + "_Container").Stretch();
    container.SortAt(kIconSortingOrder);
    for (int i = 0; i < _settings.PoolSize; ++i) Release(container.Picture(_settings.Icon).At(Anchor::kCenter));
}

void UIEffectsParticles::Release(const Ref<Image>& icon) {
    icon->GetObject().SetActive(false);
    // Approach may have shrunk the icon, so the full size is restored for its next flight.
    icon->GetRectTransform().SetSize(_settings.BaseSize * _settings.SizeMultiplier);
    _particleQueue.push_back(icon);
}

UIEffectsParticles::Spot UIEffectsParticles::SpotAt(Vec3 screen, bool isScreenSpaceSimulation) const {
    if (isScreenSpaceSimulation || !_settings.MainCamera) return {screen};
    return {screen, _settings.MainCamera, _settings.MainCamera->ScreenToWorldPoint(screen)};
}

UIEffectsParticles::Flight UIEffectsParticles::Launch(const Spot& from, const Spot& idle, Vec3 to) {
    // The queue must not be empty here; both callers test that in their loop condition.
    const Ref<Image> icon = _particleQueue.front();
    _particleQueue.pop_front();
    Pose(*icon, from.Screen, Euler(0, 0, 0));
    return {icon, from, idle, to, Euler(0, 0, static_cast<float>(Random::Range(-kMostTiltDegrees, kMostTiltDegrees)))};
}

void UIEffectsParticles::Play(Vec3 from, Vec3 to, int amount, bool isScreenSpaceSimulation) {
    constexpr float kStagger = 0.1f;
    constexpr float kFeedbackAfter = 1.2f;
    const float jitter = 0.025f * SpreadWidth();

    for (int i = 0; i < amount && !_particleQueue.empty(); ++i) {
        // The jitter adds up, as the start itself moves: with a width of 1000, an icon starts up
        // to 25 pixels along each axis from the one before it.
        from += Vec3{Random::Range(-jitter, jitter), Random::Range(-jitter, jitter), 0};
        const Spot start = SpotAt(from, isScreenSpaceSimulation);
        // A direct flight has no scatter, so its idle spot, where Approach begins, is the start
        // itself.
        const Flight flight = Launch(start, start, to);
        const Tween fly = Tweens::Value(0.0f, 1, kFlightSeconds, this, [this, flight](float p) { Fly(flight, p); });
        // The icon at index 3 launches at 0.3 s, gives feedback at 1.5 and is back in the queue at
        // 1.8. At the feedback, 1.2 s into the flight, the ease has covered 92% of the way.
        Tweens::Sequence(this)
            .AppendInterval(kStagger * static_cast<float>(i))
            .Append(fly.SetEase(Ease::InOutQuad))
            .Join(Tweens::After(kFeedbackAfter, _settings.OnArriving))
            .OnComplete(this, [this, flight] { Release(flight.Icon); });
    }
}

void UIEffectsParticles::PlayWithCircleFadeIn(Vec3 from, Vec3 to, int amount, bool isScreenSpaceSimulation) {
    constexpr float kStagger = 0.05f;
    constexpr float kScatterSeconds = 0.5f;
    constexpr float kFeedbackAfter = 1.1f;
    const float width = SpreadWidth();
    const float startAngle = glm::radians(static_cast<float>(Random::Range(0, 360)));

    for (int i = 0; i < amount && !_particleQueue.empty(); ++i) {
        const float index = static_cast<float>(i);
        // Spaced evenly from a random start: 5 icons stand 72 degrees apart.
        const float angle = startAngle + index * 2 * std::numbers::pi_v<float> / static_cast<float>(amount);
        const Vec3 idle =
            from + Vec3(std::cos(angle), std::sin(angle), 0) * Random::Range(0.05f * width, 0.15f * width);
        const Flight flight = Launch(SpotAt(from, isScreenSpaceSimulation), SpotAt(idle, isScreenSpaceSimulation), to);
        const Tween scatter = Tweens::Value(0.0f, 1, kScatterSeconds, this, [flight](float p) { Scatter(flight, p); });
        const Tween gather =
            Tweens::Value(0.0f, 1, kFlightSeconds, this, [this, flight](float p) { Gather(flight, p); });
        // The stagger counts twice, before the scatter and before the gather. Index 2 waits 0.1 s,
        // scatters until 0.6, rests until 0.7, gives feedback at 1.8 and lands at 2.2.
        Tweens::Sequence(this)
            .AppendInterval(kStagger * index)
            .Append(scatter.SetEase(Ease::InOutQuart))
            .AppendInterval(kStagger * index)
            .Append(gather.SetEase(Ease::InOutQuart))
            .Join(Tweens::After(kFeedbackAfter, _settings.OnArriving))
            .OnComplete(this, [this, flight] { Release(flight.Icon); });
    }
}

void UIEffectsParticles::Fly(const Flight& flight, float progress) const {
    flight.Icon->GetObject().SetActive(true);
    // The sixteenth root makes the swell nearly flat: at a progress of 0.1, Swell is about 0.095
    // but alpha is already about 0.86.
    flight.Icon->SetAlpha(std::pow(Swell(progress), 1.0f / 16));
    Approach(flight, progress);
}

void UIEffectsParticles::Scatter(const Flight& flight, float progress) {
    flight.Icon->GetObject().SetActive(true);
    flight.Icon->SetAlpha(Clamp01(2 * progress));
    Pose(*flight.Icon, Lerp(flight.From.Now(), flight.Idle.Now(), progress),
         Slerp(Euler(0, 0, 0), flight.IdleRotation, progress));
}

void UIEffectsParticles::Gather(const Flight& flight, float progress) const {
    flight.Icon->SetAlpha(LastMoment(progress));
    Approach(flight, progress);
}

void UIEffectsParticles::Approach(const Flight& flight, float progress) const {
    Pose(*flight.Icon, Lerp(flight.Idle.Now(), flight.To, progress),
         Slerp(flight.IdleRotation, Euler(0, 0, 0), progress));
    if (_settings.SizeMultiplier <= 1) return;
    RectTransform& rect = flight.Icon->GetRectTransform();
    // While LastMoment is 1 the lerp returns the size that the icon has; in the last thirty-second
    // it falls to 0 and brings the icon down to BaseSize on arrival.
    rect.SetSize(Lerp(_settings.BaseSize, rect.Size(), LastMoment(progress)));
}

}  // namespace orbika::ui
