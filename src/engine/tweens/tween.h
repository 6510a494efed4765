#pragma once

#include <memory>

#include "engine/core/callback.h"
#include "engine/routines/routine.h"
#include "engine/tweens/ease.h"

namespace orbika {

class Curve;
class TweenRun;

enum class LoopType { Restart, Yoyo };
inline constexpr int kEndlessLoops = -1;

// A handle to a tween or a sequence, made by the functions of tweens.h. It may be copied, dropped, left unset or kept
// after the end: whatever no longer applies does nothing.
//
//     Tweens::Scale(icon, 1.2f, 0.2f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
//     _show = Tweens::Sequence(this).Append(slide).Join(fade).AppendInterval(1).OnComplete(this, &Toast::Close);
//     co_await _show;
class Tween {
public:
    Tween() = default;
    Tween(std::nullptr_t) {}
    explicit Tween(std::shared_ptr<TweenRun> run) : _run(std::move(run)) {}

    // Shape. Without an ease a tween has kDefaultEase; sequences and shakes are linear.
    Tween SetEase(Ease ease) const;
    Tween SetEase(const Curve& curve) const;
    // Passes once, ahead of all loops. The start value is read after it.
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Takes the duration for a speed, in units or degrees per second.
    Tween SetSpeedBased() const;
    // Jumps to the given value now, and runs from there back to the present one.
    Tween From() const;

    // Clock. Inside a sequence only the sequence's counts.
    Tween SetTimeScale(float scale) const;
    Tween InRealTime() const;

    // Callbacks: one of each kind, a later replacing an earlier. OnUpdate may take the elapsed fraction. OnKill follows
    // every end, completion too; but a tween whose target is destroyed ends without any call.
    Tween OnStart(Callback<> action) const;
    Tween OnUpdate(Callback<float> action) const;
    Tween OnComplete(Callback<> action) const;
    Tween OnKill(Callback<> action) const;
    template <class O, class Function>
    Tween OnStart(O* owner, Function function) const {
        return OnStart(Callback<>(owner, std::move(function)));
    }
    template <class O, class Function>
    Tween OnUpdate(O* owner, Function function) const {
        return OnUpdate(Callback<float>(owner, std::move(function)));
    }
    template <class O, class Function>
    Tween OnComplete(O* owner, Function function) const {
        return OnComplete(Callback<>(owner, std::move(function)));
    }
    template <class O, class Function>
    Tween OnKill(O* owner, Function function) const {
        return OnKill(Callback<>(owner, std::move(function)));
    }

    // Sequences only. A step keeps its delay, loops and callbacks, which may still be set until the sequence starts,
    // but is no longer found by its target. Join starts a step together with the one appended last.
    Tween Append(const Tween& step) const;
    Tween Join(const Tween& step) const;
    Tween Insert(float atSeconds, const Tween& step) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(Callback<> action) const;
    Tween InsertCallback(float atSeconds, Callback<> action) const;
    template <class O, class Function>
    Tween AppendCallback(O* owner, Function function) const {
        return AppendCallback(Callback<>(owner, std::move(function)));
    }
    template <class O, class Function>
    Tween InsertCallback(float atSeconds, O* owner, Function function) const {
        return InsertCallback(atSeconds, Callback<>(owner, std::move(function)));
    }

    // Control. A tween plays without being asked to.
    Tween Pause() const;
    Tween Play() const;
    // Jumps to the end and runs every outstanding callback inside the call. An endless tween plays on.
    void Complete() const;
    // Stops where it is, or completes first. An endless tween then finishes its loop, without callbacks.
    void Kill(bool complete = false) const;

    // Active means not yet ended; playing means active and not paused, and includes the delay.
    bool IsActive() const;
    bool IsPlaying() const;
    // Of all loops together, without the delay.
    float Duration() const;
    float ElapsedFraction() const;
    // Whether the handle was ever set, active or not.
    explicit operator bool() const { return _run != nullptr; }
    bool operator==(const Tween&) const = default;

    // A routine that awaits a tween goes on once it has ended, however it did.
    Routine operator co_await() const;

private:
    std::shared_ptr<TweenRun> _run;
};

}  // namespace orbika
