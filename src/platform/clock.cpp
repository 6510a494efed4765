#include "platform/clock.h"

#include <cmath>
#include <ctime>

namespace orbika::platform {
namespace {

constexpr std::int64_t kNanosecondsPerTick = 100;

// This clock keeps running while the machine sleeps, as time spent away must.
double SecondsSinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

std::int64_t Clock::LocalTicks() const {
    const std::int64_t utc = UtcTicks();
    return utc + LocalOffsetTicksAt(utc);
}

SystemClock::SystemClock() : _start(SecondsSinceBoot()) { tzset(); }

double SystemClock::Monotonic() const { return SecondsSinceBoot() - _start; }

std::int64_t SystemClock::UtcTicks() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return kUnixEpochTicks + now.tv_sec * kTicksPerSecond + now.tv_nsec / kNanosecondsPerTick;
}

std::int64_t SystemClock::LocalOffsetTicksAt(std::int64_t utcTicks) const {
    const std::time_t moment = (utcTicks - kUnixEpochTicks) / kTicksPerSecond;
    std::tm local{};
    return localtime_r(&moment, &local) ? local.tm_gmtoff * kTicksPerSecond : 0;
}

void ManualClock::Advance(double seconds) {
    _monotonic += seconds;
    MoveWallClock(seconds);
}

void ManualClock::MoveWallClock(double seconds) { _utcTicks += std::llround(seconds * kTicksPerSecond); }

}  // namespace orbika::platform
