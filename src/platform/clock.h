#pragma once

#include <cstdint>
#include <string>

namespace orbika::platform {

// Wall time is counted in ticks of 100 ns since the start of year 1.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kUnixEpochTicks = 62'135'596'800 * kTicksPerSecond;

// The machine's boot and the seconds since it, the time it slept included. Within one boot they tell how much time
// has passed, whatever the calendar did meanwhile; an empty id says that the machine does not tell.
struct BootTime {
    std::string Id;
    double Seconds = 0;
};

// This boot of the machine, a fresh id at each; empty where the system does not tell it.
const std::string& ThisBootId();

// What the machine's zone (TZ, or the system's own) adds to that moment to get local time, by the zone's rules for
// that very moment, its summer time included.
std::int64_t MachineZoneOffsetTicksAt(std::int64_t utcTicks);

// The clocks of a device: one that only runs forward, the boot's, and the calendar, which the player can set.
class Clock {
public:
    virtual ~Clock() = default;

    // Seconds since the start of the program.
    virtual double Monotonic() const = 0;
    virtual BootTime SinceBoot() const = 0;
    // The same reading in its two parts, which copy nothing, for what reads the boot's clock at every frame.
    virtual const std::string& BootId() const = 0;
    virtual double BootSeconds() const = 0;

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
    BootTime SinceBoot() const override;
    const std::string& BootId() const override { return _bootId; }
    double BootSeconds() const override;
    std::int64_t UtcTicks() const override;
    std::int64_t LocalOffsetTicksAt(std::int64_t utcTicks) const override;

private:
    double _start;
    std::string _bootId;
};

// Clocks that move only when told to. They start at noon on Monday 7 January 2030, in a zone without offset, a minute
// into a boot of their own, which no other clock shares until it is handed on.
class ManualClock : public Clock {
public:
    static constexpr std::int64_t kDefaultUtcTicks = kUnixEpochTicks + 1'894'017'600 * kTicksPerSecond;
    static constexpr double kSecondsUpAtBoot = 60;

    ManualClock();

    double Monotonic() const override { return _monotonic; }
    BootTime SinceBoot() const override { return _boot; }
    const std::string& BootId() const override { return _boot.Id; }
    double BootSeconds() const override { return _boot.Seconds; }
    std::int64_t UtcTicks() const override { return _utcTicks; }
    std::int64_t LocalOffsetTicksAt(std::int64_t utcTicks) const override {
        if (_followsMachineZone) return MachineZoneOffsetTicksAt(utcTicks);
        return utcTicks >= _offsetChangeUtcTicks ? _offsetAfterChangeTicks : _localOffsetTicks;
    }

    // Lets time pass on every clock.
    void Advance(double seconds);

    // The machine starts again: a new boot, with the seconds that a start takes since it.
    void Reboot(double secondsUp = kSecondsUpAtBoot);
    // The same machine as another clock's, as a new process on it sees it.
    void SetBoot(BootTime boot) { _boot = std::move(boot); }

    // Changes the calendar alone, as a player does in the device's settings.
    void MoveWallClock(double seconds);
    void SetUtcTicks(std::int64_t ticks) { _utcTicks = ticks; }
    // The zone alone, from now on and for every moment before and after.
    void SetLocalOffsetTicks(std::int64_t ticks) {
        _localOffsetTicks = ticks;
        _offsetChangeUtcTicks = INT64_MAX;
        _followsMachineZone = false;
    }
    // The zone by the machine's rules (as TZ names it), summer time and all, at every moment from now on.
    void FollowMachineZone() { _followsMachineZone = true; }
    // A change of summer time: from that moment on, the zone is `ticks` ahead of UTC; before it, as it was.
    void ChangeLocalOffsetAt(std::int64_t utcTicks, std::int64_t ticks) {
        _offsetChangeUtcTicks = utcTicks;
        _offsetAfterChangeTicks = ticks;
    }

private:
    double _monotonic = 0;
    BootTime _boot;
    std::int64_t _utcTicks = kDefaultUtcTicks;
    std::int64_t _localOffsetTicks = 0;
    std::int64_t _offsetChangeUtcTicks = INT64_MAX;
    std::int64_t _offsetAfterChangeTicks = 0;
    bool _followsMachineZone = false;
};

}  // namespace orbika::platform
