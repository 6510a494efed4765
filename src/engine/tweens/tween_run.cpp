/*
 * Turns a point in time into a state, for one tween or a whole sequence. Advance adds the frame's
 * scaled seconds to _elapsed and hands the sum to Seek, which takes off the delay, picks the loop
 * and leaves the picture to the virtual Show. A SequenceRun's Show turns its own fraction into a
 * time and seeks its steps to it, so nested runs get their time from there and not from Advance.
 * End marks a run as over and may report OnKill; Release then drops the target and callbacks.
 */
#include "engine/tweens/tween_run.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/guard.h"

namespace orbika {
namespace {

// Frame times add up to a hair less than the duration that they are meant to fill.
constexpr double kTimeTolerance = 1e-6;
// Stands for an endless duration. It is finite, so that a sequence round an endless step can still divide by it.
constexpr double kForever = 1e15;

class WaitRun final : public TweenRun {
public:
    using TweenRun::TweenRun;

private:
    void Show(double, bool) override {}
};

}  // namespace

TweenRun::TweenRun(const Object* target, float loopSeconds)
    : _target(target ? target->GetLife() : Life()), _loopSeconds(loopSeconds > 0 ? loopSeconds : 0) {}

double TweenRun::Duration() { return IsEndless() ? kForever : LoopSeconds() * Loops; }

float TweenRun::Progress(double fraction) const {
    const auto t = static_cast<float>(fraction);
    return EasingCurve.IsEmpty() ? Eased(Easing, t) : EasingCurve.Evaluate(t * EasingCurve.EndTime());
}

void TweenRun::Notify(const Callback<>& callback) const { Guard("a tween's callback", callback); }

// Playing

void TweenRun::Advance(float seconds) {
    _elapsed += seconds * TimeScale;
    SeekGuarded(_elapsed, false);
}

void TweenRun::SeekGuarded(double time, bool isBackwards) {
    if (!Guard("a tween", [&] { Seek(time, isBackwards); })) End(false);
}

// Any callback may end or complete this very run, hence the look at IsActive after each.
void TweenRun::Seek(double time, bool isBackwards) {
    if (HasEnded()) return;
    if (isBackwards) _completed = false;
    time -= Delay;
    if (time < -kTimeTolerance) {
        if (isBackwards && std::exchange(_entered, false)) Rewind();
        _loop = 0;
        return;
    }
    if (!std::exchange(_entered, true) && !isBackwards) Notify(OnStart);
    if (!IsActive()) return;
    // Comes after OnStart, so a start value that the callback sets can still be read. _begun is
    // not cleared again, so later loops keep the start value first found.
    if (!std::exchange(_begun, true)) Begin();

    const double loopSeconds = LoopSeconds();
    const bool isOver = !IsEndless() && time >= Duration() - kTimeTolerance;
    if (isOver || loopSeconds <= 0) {
        ShowLoop(IsEndless() ? _loop + 1 : Loops - 1, 1, isBackwards);
    } else {
        // With loops of 2 seconds, a time of 5 gives 2.5: loop 2, counted from 0, at fraction 0.5.
        const double loops = std::max(time, 0.0) / loopSeconds;
        ShowLoop(static_cast<int64_t>(loops), loops - std::floor(loops), isBackwards);
    }
    if (!IsActive()) return;
    if (!isBackwards && OnUpdate) Guard("a tween's callback", [this] { OnUpdate(_fraction); });
    if (!isOver || !IsActive()) return;

    // Set ahead of OnComplete, so a callback that calls Complete finds the run inactive. A nested
    // run is not ended here, since a looping sequence may have to play it again.
    _completed = true;
    if (!isBackwards) Notify(OnComplete);
    if (!IsNested) End(!Target());
}

// However many loops one frame covers, the one that it leaves is finished once.
void TweenRun::ShowLoop(int64_t loop, double fraction, bool isBackwards) {
    const int64_t previous = std::exchange(_loop, loop);
    if (loop != previous && !isBackwards) {
        // A backward Yoyo loop finishes at fraction 0, other loops at 1. The rewind is left out
        // before a backward loop, which sets out from the end value.
        Show(RunsBackwards(previous) ? 0 : 1, RunsBackwards(previous));
        if (!IsActive()) return;
        if (!RunsBackwards(loop)) Rewind();
    }
    _fraction = static_cast<float>(IsEndless() ? fraction : (loop + fraction) / Loops);
    Show(RunsBackwards(loop) ? 1 - fraction : fraction, isBackwards || RunsBackwards(loop));
}

// Ending

void TweenRun::Complete() {
    if (IsActive() && !IsEndless()) SeekGuarded(Delay + kForever * kForever, false);
}

void TweenRun::Kill(bool complete) {
    if (HasEnded()) return;
    if (complete) Complete();
    if (complete && IsEndless() && _begun && !HasEnded()) {
        const bool endsAtStart = Looping == LoopType::Yoyo;
        Guard("a tween", [&] { endsAtStart ? Rewind() : Show(1, true); });
    }
    End(!Target());
}

void TweenRun::End(bool isSilent) {
    if (!std::exchange(_ended, true) && !isSilent) Notify(OnKill);
}

void TweenRun::Release() {
    _ended = true;
    _target = {};
    OnStart = OnComplete = OnKill = nullptr;
    OnUpdate = nullptr;
}

// Sequences

SequenceRun::SequenceRun(const Object* target) : TweenRun(target) { Easing = Ease::Linear; }

void SequenceRun::Add(std::shared_ptr<TweenRun> step, Placing placing, float atSeconds) {
    if (!step || HasEnded()) return;
    if (step->IsNested || step.get() == this) throw std::logic_error("a tween can be a step of only one sequence");
    // From here the tween system's Step skips the run and its Sweep drops it, which leaves the
    // sequence to drive it and hold it.
    step->IsNested = true;
    _steps.push_back({std::move(step), placing, atSeconds});
    _isLaidOut = false;
}

void SequenceRun::AddWait(float seconds, Callback<> action, Placing placing, float atSeconds) {
    auto wait = std::make_shared<WaitRun>(Target(), seconds);
    wait->OnComplete = std::move(action);
    Add(std::move(wait), placing, atSeconds);
}

void SequenceRun::LayOut() {
    _length = 0;
    double lastAppendedAt = 0;
    for (Step& step : _steps) {
        // Appending 2 seconds, joining 3 and appending again puts the last step at 3, the end of
        // the longer one.
        if (step.Placed == Placing::Append) lastAppendedAt = _length;
        if (step.Placed != Placing::Insert) step.At = lastAppendedAt;
        _length = std::max(_length, step.At + step.Run->Delay + step.Run->Duration());
    }
    _order.resize(_steps.size());
    std::iota(_order.begin(), _order.end(), 0);
    std::ranges::stable_sort(_order, {}, [this](size_t i) { return _steps[i].At + _steps[i].Run->Delay; });
}

double SequenceRun::LoopSeconds() {
    if (!_isLaidOut) LayOut();
    // Until the sequence begins, the delays and loops of its steps may still change, so each call
    // lays them out anew; afterwards the layout stands until Add.
    _isLaidOut = _begun;
    return _length;
}

void SequenceRun::Begin() { _isLaidOut = false; }

void SequenceRun::Show(double fraction, bool isBackwards) {
    const bool isPlain = Easing == Ease::Linear && EasingCurve.IsEmpty();
    const double time = LoopSeconds() * (isPlain ? fraction : std::clamp(Progress(fraction), 0.0f, 1.0f));
    if (isBackwards) GoBackTo(time);
    // By index, as a callback may add steps.
    for (size_t i = 0; i < _order.size() && IsActive(); ++i) {
        // A copy, since a callback that adds a step may move the vector's storage; it also holds
        // on to the run meanwhile.
        const Step step = _steps[_order[i]];
        if (step.Run->IsActive()) step.Run->SeekGuarded(time - step.At, isBackwards);
    }
}

// A time of 0 would leave a step placed at 0 entered; -1 takes it back to before its start, so its
// OnStart is called again in the next loop.
void SequenceRun::Rewind() { GoBackTo(-1); }

// Latest first, so that each value ends up as the earliest step found it.
void SequenceRun::GoBackTo(double time) {
    for (size_t i = _order.size(); i-- > 0;) {
        const Step step = _steps[_order[i]];
        const bool isUndone = time < step.At + step.Run->Delay + step.Run->Duration();
        if (step.Run->IsEntered() && isUndone) step.Run->SeekGuarded(time - step.At, true);
    }
}

void SequenceRun::End(bool isSilent) {
    if (_ended) return;
    TweenRun::End(isSilent);
    for (const Step& step : _steps) step.Run->End(isSilent || !step.Run->Target());
}

void SequenceRun::Release() {
    TweenRun::Release();
    for (const Step& step : _steps) step.Run->Release();
    _steps.clear();
    _order.clear();
    _isLaidOut = true;
}

}  // namespace orbika
