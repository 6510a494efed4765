/*
 * Runs coroutines as routines that belong to an Object. StartRoutine makes a RoutineRun and
 * resumes it at once; it advances until something has to be waited for, then hands itself to the
 * scheduler, which resumes it in a later phase. The run stays linked in its host's list until
 * Stop, which also ends it when it finishes or throws. The scheduler and the handles share
 * ownership of a run, while the host's list only points to it.
 */
#include "engine/routines/routine.h"

#include <algorithm>
#include <vector>

#include "engine/core/guard.h"
#include "engine/core/world.h"

namespace orbika {

// One started routine with the routines that it awaits, linked into its host's list while it lasts.
struct RoutineRun : std::enable_shared_from_this<RoutineRun> {
    RoutineRun(Object& host, Routine routine);
    ~RoutineRun() { Stop(); }

    void Resume();
    void Stop();
    bool IsLive() const { return Host.Get() != nullptr && !Stopped; }

    Life Host;
    // Declared before Stack, whose first handle the constructor takes from it.
    Routine Root;
    // The root first and the innermost awaited routine last; only the last is resumed.
    std::vector<Routine::Handle> Stack;
    RoutineRun* NextOfHost = nullptr;
    Object* ListedIn = nullptr;
    // Set while Resume is at work, when the frames may be executing and must not be destroyed.
    bool Running = false;
    bool Stopped = false;

private:
    // False when the routine now waits.
    bool Advance();
};

namespace {

// Keeps waiting routines and resumes those that are due, in the order they began to wait.
class RoutineScheduler : public Object {
public:
    RoutineScheduler() {
        World::Current().On(Phase::Routines).Add(this, &RoutineScheduler::ResumeDue);
        World::Current().On(Phase::EndOfFrame).Add(this, &RoutineScheduler::ResumeAtEndOfFrame);
    }

    ~RoutineScheduler() override {
        for (auto* list : {&_everyFrame, &_endOfFrame, &_sleeping, &_sleepingReal}) {
            // Each list is emptied before its runs are stopped, so whatever the routines' locals
            // do as they are destroyed cannot alter the list being walked.
            for (const Waiter& waiter : std::exchange(*list, {})) waiter.Run->Stop();
        }
    }

    void Schedule(std::shared_ptr<RoutineRun> run, const Routine::Wait& wait) {
        Waiter waiter{std::move(run), ++_serial, Time::FrameCount()};
        // NaN would never be due, and would break the order of the heap.
        const double seconds = wait.Seconds > 0 ? wait.Seconds : 0;
        switch (wait.For) {
            case Routine::Wait::Kind::EndOfFrame: _endOfFrame.push_back(std::move(waiter)); break;
            case Routine::Wait::Kind::Seconds:
                Sleep(_sleeping, std::move(waiter), World::Current().Clock.Scaled + seconds);
                break;
            case Routine::Wait::Kind::RealSeconds:
                Sleep(_sleepingReal, std::move(waiter), Time::RealSinceStart() + seconds);
                break;
            // Conditions come here too, and are polled by Advance once a frame.
            default: _everyFrame.push_back(std::move(waiter));
        }
    }

private:
    struct Waiter {
        std::shared_ptr<RoutineRun> Run;
        uint64_t Serial;
        int64_t Frame;
        double DueAt = 0;
    };

    // 0.1f is a hair over six frames of 1/60 s, and should not take a seventh.
    static constexpr double kSlack = 1e-6;

    // The standard heap keeps its greatest element in front, so the reversed comparison puts the
    // earliest due there.
    static bool DueLater(const Waiter& a, const Waiter& b) { return a.DueAt > b.DueAt; }

    static void Sleep(std::vector<Waiter>& heap, Waiter waiter, double dueAt) {
        // Stopped sleepers are dropped only when the next push would reallocate, so that long
        // waits cut short do not pile up. Erasing breaks the heap's order, which has to be made
        // anew.
        if (heap.size() == heap.capacity()) {
            std::erase_if(heap, [](const Waiter& other) { return other.Run->Stopped; });
            std::ranges::make_heap(heap, DueLater);
        }
        waiter.DueAt = dueAt;
        heap.push_back(std::move(waiter));
        std::ranges::push_heap(heap, DueLater);
    }

    void Wake(std::vector<Waiter>& heap, double now) {
        while (!heap.empty() && heap.front().DueAt <= now + kSlack) {
            std::ranges::pop_heap(heap, DueLater);
            _due.push_back(std::move(heap.back()));
            heap.pop_back();
        }
    }

    void ResumeDue() {
        // `_due` is empty between phases, so the swap leaves `_everyFrame` empty to gather the
        // waits that begin during the loop below.
        _due.swap(_everyFrame);
        Wake(_sleeping, World::Current().Clock.Scaled);
        Wake(_sleepingReal, Time::RealSinceStart());
        std::ranges::sort(_due, {}, &Waiter::Serial);
        for (Waiter& waiter : _due) {
            // A wait begun in this frame lasts at least until the next: one begun in frame 10
            // before this phase is put back, and resumed in frame 11. That holds for a sleep of
            // zero seconds as well.
            if (waiter.Frame == Time::FrameCount()) {
                _everyFrame.push_back(std::move(waiter));
            } else {
                waiter.Run->Resume();
            }
        }
        _due.clear();
    }

    void ResumeAtEndOfFrame() {
        _due.swap(_endOfFrame);
        // Already in order, as Schedule appends. A routine that waits for the end of the frame
        // again goes to the emptied list, and so to the next run of this phase.
        for (const Waiter& waiter : _due) waiter.Run->Resume();
        _due.clear();
    }

    std::vector<Waiter> _everyFrame;
    std::vector<Waiter> _endOfFrame;
    std::vector<Waiter> _sleeping;
    std::vector<Waiter> _sleepingReal;
    std::vector<Waiter> _due;
    uint64_t _serial = 0;
};

}  // namespace

RoutineRun::RoutineRun(Object& host, Routine routine)
    : Host(host.GetLife()), Root(std::move(routine)), Stack{Root._handle}, NextOfHost(host._routines), ListedIn(&host) {
    host._routines = this;
}

void RoutineRun::Resume() {
    if (Stopped) return;
    // Keeps a host under shared ownership alive should the routine let go of it while it runs.
    const std::shared_ptr<Object> pin = Host.Get()->weak_from_this().lock();
    const Object* owner = Stack.back().promise().Owner.Get();
    // Taken beforehand, as the owner may be gone by the time an exception is logged.
    const std::type_info& placeType = typeid(*(owner ? owner : Host.Get()));
    Running = true;
    bool waits = false;
    try {
        while (!Stopped && !Stack.empty() && !waits) waits = !Advance();
    } catch (...) {
        Log::CurrentException(fmt::format("a routine of {}", FullNameOf(placeType)));
    }
    // Cleared before the Stop below, which would otherwise leave the frames in place.
    Running = false;
    if (waits && !Stopped) {
        Global<RoutineScheduler>().Schedule(shared_from_this(), Stack.back().promise().Waiting);
    } else {
        Stop();
    }
}

bool RoutineRun::Advance() {
    // One lost owner anywhere in the chain ends the whole run. Stop only marks it here, as Running
    // is set, and Resume's loop then sees the mark.
    for (Routine::Handle frame : Stack) {
        const Life& owner = frame.promise().Owner;
        if (owner.IsSet() && !owner.Get()) {
            Stop();
            return true;
        }
    }
    const Routine::Handle top = Stack.back();
    Routine::promise_type& promise = top.promise();
    const std::shared_ptr<Object> pin = promise.Owner.Get() ? promise.Owner.Get()->weak_from_this().lock() : nullptr;
    if (promise.Waiting.For == Routine::Wait::Kind::Condition && !promise.Waiting.IsMet(promise.Waiting.Subject)) {
        return false;
    }
    top.resume();
    if (top.done()) {
        // A failure in an awaited routine goes straight to Resume and ends the run; the routine
        // that awaits it gets no chance to catch it.
        if (promise.Failure) std::rethrow_exception(promise.Failure);
        // The awaiting routine goes on in the next pass of Resume's loop, and a nested one pushed
        // below starts there too, neither losing a frame.
        Stack.pop_back();
    } else if (promise.Waiting.For == Routine::Wait::Kind::Nested) {
        Stack.push_back(Routine::Handle::from_address(promise.Waiting.Subject));
    } else {
        return false;
    }
    return true;
}

// May be called repeatedly: the unlinking happens once, and the frames go at the first call made
// while the run is not running. A routine that stops itself is thus freed by Resume's closing
// call.
void RoutineRun::Stop() {
    Stopped = true;
    if (Object* host = std::exchange(ListedIn, nullptr)) {
        RoutineRun** link = &host->_routines;
        while (*link != this) link = &(*link)->NextOfHost;
        *link = NextOfHost;
    }
    if (Running) return;
    Stack.clear();
    Host = {};
    // Last, because the routine's locals may hold the only handle to this run.
    const Routine finished = std::move(Root);
}

RoutineHandle Object::StartRoutine(Routine routine) {
    if (!routine || !CanRunRoutines()) return {};
    auto run = std::make_shared<RoutineRun>(*this, std::move(routine));
    // Runs up to the first wait before the caller has its handle. It cannot be done in the
    // constructor, as shared_from_this needs the shared pointer to exist.
    run->Resume();
    return RoutineHandle(std::move(run));
}

// Stop unlinks even a run that is executing, so the head moves on at each turn.
void Object::StopAllRoutines() {
    while (_routines) _routines->Stop();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    // The old coroutine is destroyed with `previous`, after this object holds the new one;
    // assigning a routine to itself keeps its handle.
    Routine previous(std::exchange(_handle, std::exchange(other._handle, nullptr)));
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

// Takes one step regardless of what the routine waits for, without a run or the scheduler. True
// means that there is more to step; a failure is thrown to the caller, not logged.
bool Routine::StepByHand() {
    if (await_ready()) return false;
    promise_type& promise = _handle.promise();
    if (promise.Owner.IsSet() && !promise.Owner.Get()) return false;
    promise.IsByHand = true;
    _handle.resume();
    if (promise.Failure) std::rethrow_exception(promise.Failure);
    return !_handle.done();
}

void RoutineHandle::Stop() {
    // The local pointer keeps the run alive through Stop, even where this handle is among the
    // locals that it destroys.
    if (const std::shared_ptr<RoutineRun> run = std::exchange(_run, nullptr)) run->Stop();
}

bool RoutineHandle::IsRunning() const { return _run && _run->IsLive(); }

}  // namespace orbika
