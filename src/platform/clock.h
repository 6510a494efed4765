#pragma once

#include <cstdint>

namespace orbika::platform {

// Wall time is counted in ticks of 100 ns since the start of year 1.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kUnixEpochTicks = 62'135'596'800 * kTicksPerSecond;

// The two clocks of a device: one that only runs forward, and the calendar, which the player can set.
class Clock {
public:
    virtual ~Clock() = default;

    // Seconds since the start of the program.
    virtual double Monotonic() const = 0;

    virtual std::int64_t UtcTicks() const = 0;
    // What is added to that moment to get local time.
    virtual std::int64_t LocalOffsetTicksAt(std::int64_t utcTicks) const = 0;

    std::int64_t LocalOffsetTicks() const { return LocalOffsetTicksAt(UtcTicks()); }
    std::int64_t LocalTicks() const;
};

// The operating system's clocks and time zone.
class SystemClock : public Clock {
public:
    SystemClock();

    double Monotonic() const override;
    std::int64_t UtcTicks() const override;
    std::int64_t LocalOffsetTicksAt(std::int64_t utcTicks) const override;

private:
    double _start;
};

// Clocks that move only when told to. They start at noon on Monday 7 January 2030, in a zone without offset.
class ManualClock : public Clock {
public:
    static constexpr std::int64_t kDefaultUtcTicks = kUnixEpochTicks + 1'894'017'600 * kTicksPerSecond;

    double Monotonic() const override { return _monotonic; }
    std::int64_t UtcTicks() const override { return _utcTicks; }
    std::int64_t LocalOffsetTicksAt(std::int64_t utcTicks) const override {
        return utcTicks >= _offsetChangeUtcTicks ? _offsetAfterChangeTicks : _localOffsetTicks;
    }

    // Lets time pass on both clocks.
    void Advance(double seconds);

    // Changes the calendar alone, as a player does in the device's settings.
    void MoveWallClock(double seconds);
    void SetUtcTicks(std::int64_t ticks) { _utcTicks = ticks; }
    // The zone alone, from now on and for every moment before and after.
    void SetLocalOffsetTicks(std::int64_t ticks) {
        _localOffsetTicks = ticks;
        _offsetChangeUtcTicks = INT64_MAX;
    }
    // A change of summer time: from that moment on, the zone is `ticks` ahead of UTC; before it, as it was.
    void ChangeLocalOffsetAt(std::int64_t utcTicks, std::int64_t ticks) {
        _offsetChangeUtcTicks = utcTicks;
        _offsetAfterChangeTicks = ticks;
    }

private:
    double _monotonic = 0;
    std::int64_t _utcTicks = kDefaultUtcTicks;
    std::int64_t _localOffsetTicks = 0;
    std::int64_t _offsetChangeUtcTicks = INT64_MAX;
    std::int64_t _offsetAfterChangeTicks = 0;
};

}  // namespace orbika::platform
