#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/core/object.h"

namespace orbika::persistence {

// The running day as the day's missions hold it, the one home of the running day for whatever else keeps to the day,
// as the chests and the videos do: which day runs and when it ends. The day's set writes it whenever it is set up or
// its wait moves, and as its wait counts down, so what is read here is what the Daily shows. It lives with the run: a
// start writes it anew as the day's set loads from its record, so a save written before it was kept loads the same.
// The console's added days move the missions' clock alone: the day's set lets go of it meanwhile, and the rest of the
// game goes by the calendar's 06:00.
class DayLedger : public Object {
public:
    struct RunningDay {
        // The day, named by its 06:00 as `PeriodsBegun` names it.
        int64_t Day = 0;
        // Where it ends by the calendar, in Unix seconds; none where the calendar ends first.
        std::optional<double> EndsAt;
        // Where the wait that a clock put back holds ends it sooner, the monotonic clock's reading; none where nothing
        // holds it.
        std::optional<double> HeldUntil;
        bool operator==(const RunningDay&) const = default;
    };

    // Whether a day's set keeps it: from the missions' start, before their set has loaded and written a day, until
    // the set lets go. Where none does, no running day is told here, and the calendar tells the day.
    bool Kept() const { return _kept; }
    void Keep() { _kept = true; }
    void LetGo() {
        _kept = false;
        _running.reset();
    }
    void Write(const RunningDay& day) {
        _kept = true;
        _running = day;
    }
    const std::optional<RunningDay>& Running() const { return _running; }

    // The seconds that the running day has left, the calendar reading `now` in Unix seconds and the monotonic clock
    // `monotonic`: its end by the calendar or its hold, whichever comes first. None where no day runs, or it never
    // ends.
    std::optional<double> Left(double now, double monotonic) const {
        if (!_running) return std::nullopt;
        std::optional<double> left;
        if (_running->EndsAt) left = *_running->EndsAt - now;
        if (_running->HeldUntil) {
            const double held = *_running->HeldUntil - monotonic;
            left = left ? std::min(*left, held) : held;
        }
        return left;
    }

private:
    bool _kept = false;
    std::optional<RunningDay> _running;
};

}  // namespace orbika::persistence
