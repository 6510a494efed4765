#include "platform/clock.h"

#include <cmath>
#include <ctime>
#include <random>
#include <sstream>

#include <fmt/core.h>

#include "platform/disk.h"

namespace orbika::platform {
namespace {

constexpr std::int64_t kNanosecondsPerTick = 100;

// This clock keeps running while the machine sleeps, as time spent away must.
double SecondsSinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string NewBootId() {
    std::random_device chance;
    return fmt::format("manual {:08x}{:08x}", chance(), chance());
}

}  // namespace

const std::string& ThisBootId() {
    static const std::string id = [] {
        constexpr std::size_t kMostBytes = 512;
        std::string bytes;
        if (Disk::ReadFile("/proc/sys/kernel/random/boot_id", bytes, kMostBytes) != 0) return std::string();
        std::istringstream words(bytes);
        std::string word;
        words >> word;
        return word;
    }();
    return id;
}

std::int64_t MachineZoneOffsetTicksAt(std::int64_t utcTicks) {
    // The zone is read anew at each reading (about one a second): a machine that moves to another zone while the game
    // runs, as a traveller's does, tells it at once, where localtime_r alone keeps the zone first read for the run.
    tzset();
    const std::time_t moment = (utcTicks - kUnixEpochTicks) / kTicksPerSecond;
    std::tm local{};
    return localtime_r(&moment, &local) ? local.tm_gmtoff * kTicksPerSecond : 0;
}

std::int64_t Clock::LocalTicks() const {
    const std::int64_t utc = UtcTicks();
    return utc + LocalOffsetTicksAt(utc);
}

SystemClock::SystemClock() : _start(SecondsSinceBoot()), _bootId(ThisBootId()) { tzset(); }

double SystemClock::Monotonic() const { return SecondsSinceBoot() - _start; }

BootTime SystemClock::SinceBoot() const { return {_bootId, SecondsSinceBoot()}; }

double SystemClock::BootSeconds() const { return SecondsSinceBoot(); }

std::int64_t SystemClock::UtcTicks() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return kUnixEpochTicks + now.tv_sec * kTicksPerSecond + now.tv_nsec / kNanosecondsPerTick;
}

std::int64_t SystemClock::LocalOffsetTicksAt(std::int64_t utcTicks) const { return MachineZoneOffsetTicksAt(utcTicks); }

ManualClock::ManualClock() : _boot{NewBootId(), kSecondsUpAtBoot} {}

void ManualClock::Advance(double seconds) {
    _monotonic += seconds;
    _boot.Seconds += seconds;
    MoveWallClock(seconds);
}

void ManualClock::Reboot(double secondsUp) { _boot = {NewBootId(), secondsUp}; }

void ManualClock::MoveWallClock(double seconds) { _utcTicks += std::llround(seconds * kTicksPerSecond); }

}  // namespace orbika::platform
