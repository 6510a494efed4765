#include "engine/tweens/tweens.h"

#include <algorithm>

#include "engine/canvas/rect_transform.h"
#include "engine/core/world.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tween_run.h"

namespace orbika {
namespace {

// Steps the tweens that are no step of a sequence, oldest first.
class TweenSystem : public Object {
public:
    TweenSystem() { World::Current().On(Phase::Tweens).Add(this, &TweenSystem::Step); }
    ~TweenSystem() override {
        // Callbacks often hold their own tween's handle, which would keep both for ever.
        while (!_runs.empty()) {
            for (const auto& run : std::exchange(_runs, {})) run->Release();
        }
    }

    void Add(std::shared_ptr<TweenRun> run) { _runs.push_back(std::move(run)); }

    // Tweens that the visits start are not visited.
    template <class Visit>
    void ForEachOf(const Object* target, Visit visit) {
        for (size_t i = 0, count = _runs.size(); target && i < count; ++i) {
            TweenRun& run = *_runs[i];
            if (!run.IsNested && run.IsActive() && Identity(run.Target()) == Identity(target)) visit(run);
        }
    }

private:
    // Whoever stops the tweens of a rectangle means those of its scale and position too.
    static const Object* Identity(const Object* target) {
        if (typeid(*target) != typeid(RectTransform)) return target;
        return &static_cast<const RectTransform*>(target)->GetObject();
    }

    void Step() {
        const float scaled = Time::Delta();
        const float real = Time::UnscaledDelta();
        for (size_t i = 0, count = _runs.size(); i < count; ++i) {
            TweenRun& run = *_runs[i];
            if (!run.IsNested && !run.IsPaused) run.Advance(run.IsRealTime ? real : scaled);
        }
        Sweep();
    }

    // Releasing runs destructors that may start or kill tweens, so the list is put in order first.
    void Sweep() {
        std::erase_if(_runs, [this](const std::shared_ptr<TweenRun>& run) {
            if (run->IsNested) return true;
            if (run->HasEnded()) _ended.push_back(run);
            return run->HasEnded();
        });
        for (const auto& run : _ended) run->Release();
        _ended.clear();
    }

    std::vector<std::shared_ptr<TweenRun>> _runs;
    std::vector<std::shared_ptr<TweenRun>> _ended;
};

}  // namespace

Tween TweenRun::Launch(std::shared_ptr<TweenRun> run) {
    Global<TweenSystem>().Add(run);
    return Tween(std::move(run));
}

Tween Tweens::Sequence(TweenTarget target) { return TweenRun::Launch(std::make_shared<SequenceRun>(target.Get())); }

Tween Tweens::After(float seconds, Callback<> action) {
    const Tween sequence = Sequence(action.Owner());
    return sequence.AppendInterval(seconds).AppendCallback(std::move(action));
}

void Tweens::Kill(TweenTarget target, bool complete) {
    if (target) Global<TweenSystem>().ForEachOf(target.Get(), [complete](TweenRun& run) { run.Kill(complete); });
}

void Tweens::Complete(TweenTarget target) {
    if (target) Global<TweenSystem>().ForEachOf(target.Get(), [](TweenRun& run) { run.Complete(); });
}

bool Tweens::IsTweening(TweenTarget target) {
    bool found = false;
    if (target) Global<TweenSystem>().ForEachOf(target.Get(), [&found](TweenRun&) { found = true; });
    return found;
}

}  // namespace orbika
