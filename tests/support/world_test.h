#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"
#include "platform/test_host.h"
#include "support/log_capture.h"

namespace orbika::test {

// A fresh world on a hand-stepped host. The test itself can own callbacks and routines, and fails on any exception
// or content fault in the log that it does not claim.
class WorldTest : public ::testing::Test, public Object {
public:
    static constexpr double kFrame = 1.0 / 60;

    // The host's files land through `calls`, or the system's own.
    explicit WorldTest(const platform::SystemCalls* calls = nullptr)
        : Host({}, 1, platform::ManualClock::kDefaultUtcTicks, false, calls) {}
    ~WorldTest() override { Expire(); }

    void StepFrames(int frames = 1);
    void StepSeconds(double seconds);
    // Tells whether the condition came true in time.
    bool StepUntil(const std::function<bool()>& condition, double seconds = 60);

    LogCapture Logs;
    platform::TestHost Host;
    World TheWorld{Host};
};

}  // namespace orbika::test
