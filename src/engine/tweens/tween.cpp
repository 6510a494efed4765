/*
 * Implements a handle to a shared run. Copies of a handle act on the same run, so the setters can
 * be const and return a copy for chaining. Settings other than From pass through Configure, which
 * ignores an empty handle and an ended run. Sequence steps pass through AsSequence, which lets an
 * empty handle do nothing but throws for a run that is no sequence. The queries give false or 0
 * for an empty handle.
 */
#include "engine/tweens/tween.h"

#include <algorithm>

#include "engine/tweens/tween_run.h"

namespace orbika {
namespace {

// An ended run has let go of its callbacks, and must not be given new ones.
template <class T>
void Configure(const std::shared_ptr<TweenRun>& run, T TweenRun::*setting, std::type_identity_t<T> value) {
    if (run && !run->HasEnded()) (*run).*setting = std::move(value);
}

SequenceRun* AsSequence(const std::shared_ptr<TweenRun>& run) {
    // The cast gives null both for an empty handle and for a run of another kind, so the next line
    // tells them apart and throws only for the latter.
    auto* sequence = dynamic_cast<SequenceRun*>(run.get());
    if (run && !sequence) throw std::logic_error("only a sequence has steps");
    return sequence;
}

}  // namespace

// Shape and clock

Tween Tween::SetEase(Ease ease) const {
    Configure(_run, &TweenRun::Easing, ease);
    // Storing an empty curve removes one that was set before, so it does not stay behind beside
    // the new ease.
    return SetEase(Curve());
}

Tween Tween::SetEase(const Curve& curve) const {
    Configure(_run, &TweenRun::EasingCurve, curve);
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    // Negative and NaN delays become 0.
    Configure(_run, &TweenRun::Delay, seconds > 0 ? seconds : 0);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    // Zero loops count as one, while negative counts are passed on as they are.
    Configure(_run, &TweenRun::Loops, loops == 0 ? 1 : loops);
    Configure(_run, &TweenRun::Looping, type);
    return *this;
}

Tween Tween::SetSpeedBased() const {
    Configure(_run, &TweenRun::IsSpeedBased, true);
    return *this;
}

Tween Tween::From() const {
    // Swaps the ends at once, so calling it twice swaps them twice.
    if (IsActive()) _run->SwapEnds();
    return *this;
}

Tween Tween::SetTimeScale(float scale) const {
    Configure(_run, &TweenRun::TimeScale, scale > 0 ? scale : 0);
    return *this;
}

Tween Tween::InRealTime() const {
    Configure(_run, &TweenRun::IsRealTime, true);
    return *this;
}

// Callbacks

Tween Tween::OnStart(Callback<> action) const {
    Configure(_run, &TweenRun::OnStart, std::move(action));
    return *this;
}

Tween Tween::OnUpdate(Callback<float> action) const {
    Configure(_run, &TweenRun::OnUpdate, std::move(action));
    return *this;
}

Tween Tween::OnComplete(Callback<> action) const {
    Configure(_run, &TweenRun::OnComplete, std::move(action));
    return *this;
}

Tween Tween::OnKill(Callback<> action) const {
    Configure(_run, &TweenRun::OnKill, std::move(action));
    return *this;
}

// Sequences

Tween Tween::Append(const Tween& step) const {
    if (SequenceRun* sequence = AsSequence(_run)) sequence->Add(step._run, SequenceRun::Placing::Append);
    return *this;
}

Tween Tween::Join(const Tween& step) const {
    if (SequenceRun* sequence = AsSequence(_run)) sequence->Add(step._run, SequenceRun::Placing::Join);
    return *this;
}

Tween Tween::Insert(float atSeconds, const Tween& step) const {
    if (SequenceRun* sequence = AsSequence(_run)) sequence->Add(step._run, SequenceRun::Placing::Insert, atSeconds);
    return *this;
}

Tween Tween::AppendInterval(float seconds) const {
    if (SequenceRun* sequence = AsSequence(_run)) sequence->AddWait(seconds, nullptr, SequenceRun::Placing::Append);
    return *this;
}

Tween Tween::AppendCallback(Callback<> action) const {
    // A callback is a wait of no length, so it takes up no time in the sequence.
    if (SequenceRun* sequence = AsSequence(_run)) sequence->AddWait(0, std::move(action), SequenceRun::Placing::Append);
    return *this;
}

Tween Tween::InsertCallback(float atSeconds, Callback<> action) const {
    if (SequenceRun* sequence = AsSequence(_run)) {
        sequence->AddWait(0, std::move(action), SequenceRun::Placing::Insert, atSeconds);
    }
    return *this;
}

// Control

Tween Tween::Pause() const {
    Configure(_run, &TweenRun::IsPaused, true);
    return *this;
}

Tween Tween::Play() const {
    Configure(_run, &TweenRun::IsPaused, false);
    return *this;
}

// These two hold the run themselves, as a callback may overwrite the handle.
void Tween::Complete() const {
    if (const std::shared_ptr<TweenRun> run = _run) run->Complete();
}

void Tween::Kill(bool complete) const {
    if (const std::shared_ptr<TweenRun> run = _run) run->Kill(complete);
}

bool Tween::IsActive() const { return _run && _run->IsActive(); }
// IsActive has checked for an empty handle before the run is read.
bool Tween::IsPlaying() const { return IsActive() && !_run->IsPaused; }
float Tween::Duration() const { return _run ? static_cast<float>(_run->Duration()) : 0; }
float Tween::ElapsedFraction() const { return _run ? _run->ElapsedFraction() : 0; }

// The awaited handle may be overwritten during the wait, so the routine watches a copy in a frame of its own.
Routine Tween::operator co_await() const {
    // The tween is passed as a parameter because a coroutine copies its parameters into its frame,
    // while captures would die with the temporary lambda. The inner lambda may refer to that copy,
    // as the frame lives through the wait. An empty or ended tween meets the condition from the
    // start.
    return [](Tween tween) -> Routine { co_await WaitUntil([&] { return !tween.IsActive(); }); }(*this);
}

}  // namespace orbika
