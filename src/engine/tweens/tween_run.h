#pragma once

#include <memory>
#include <vector>

#include "engine/core/callback.h"
#include "engine/tweens/curve.h"
#include "engine/tweens/tween.h"

namespace orbika {

// What lies behind a Tween handle: delay, loops, callbacks and the end. Subclasses show one loop.
class TweenRun {
public:
    explicit TweenRun(const Object* target, float loopSeconds = 0);
    virtual ~TweenRun() = default;

    // Hands a new run to the world, which steps it from the next tween phase on.
    static Tween Launch(std::shared_ptr<TweenRun> run);

    void Advance(float seconds);
    // Shows the state at a time counted from the start of the delay. Going back runs no callbacks.
    void Seek(double time, bool isBackwards);
    void Complete();
    void Kill(bool complete);
    // Lets go of the target and of all that the callbacks hold. Never called while the run is at work.
    virtual void Release();
    virtual void SwapEnds() {}

    const Object* Target() const { return _target.Get(); }
    bool HasEnded() const { return _ended || !Target(); }
    bool IsActive() const { return !HasEnded() && !_completed; }
    bool IsEntered() const { return _entered; }
    double Duration();
    float ElapsedFraction() const { return _fraction; }

    float Delay = 0;
    int Loops = 1;
    LoopType Looping = LoopType::Restart;
    Ease Easing = kDefaultEase;
    Curve EasingCurve;
    float TimeScale = 1;
    bool IsSpeedBased = false;
    bool IsRealTime = false;
    bool IsPaused = false;
    bool IsNested = false;
    Callback<> OnStart;
    Callback<float> OnUpdate;
    Callback<> OnComplete;
    Callback<> OnKill;

protected:
    virtual double LoopSeconds() { return _loopSeconds; }
    // Reads the start value, once.
    virtual void Begin() {}
    // `fraction` is of one loop, before easing.
    virtual void Show(double fraction, bool isBackwards) = 0;
    // Puts back what the start found, ready for another loop.
    virtual void Rewind() { Show(0, true); }
    virtual void End(bool isSilent);
    float Progress(double fraction) const;
    void Notify(const Callback<>& callback) const;

private:
    friend class SequenceRun;

    bool IsEndless() const { return Loops < 0; }
    bool RunsBackwards(int64_t loop) const { return Looping == LoopType::Yoyo && loop % 2 == 1; }
    void ShowLoop(int64_t loop, double fraction, bool isBackwards);
    void SeekGuarded(double time, bool isBackwards);

    Life _target;
    float _loopSeconds;
    double _elapsed = 0;
    int64_t _loop = 0;
    float _fraction = 0;
    bool _begun = false;
    // These two are cleared again when a looping sequence goes back over the run.
    bool _entered = false;
    bool _completed = false;
    bool _ended = false;
};

// Runs other tweens on one time line.
class SequenceRun final : public TweenRun {
public:
    enum class Placing { Append, Join, Insert };

    explicit SequenceRun(const Object* target);

    void Add(std::shared_ptr<TweenRun> step, Placing placing, float atSeconds = 0);
    // A step that takes time and shows nothing, and then makes a call if it has one.
    void AddWait(float seconds, Callback<> action, Placing placing, float atSeconds = 0);
    void Release() override;

private:
    struct Step {
        std::shared_ptr<TweenRun> Run;
        Placing Placed;
        double At;
    };

    double LoopSeconds() override;
    void Begin() override;
    void Show(double fraction, bool isBackwards) override;
    void Rewind() override;
    void End(bool isSilent) override;
    void LayOut();
    void GoBackTo(double time);

    std::vector<Step> _steps;
    // Indices into the steps, by the time at which each starts to show.
    std::vector<size_t> _order;
    double _length = 0;
    bool _isLaidOut = false;
};

}  // namespace orbika
