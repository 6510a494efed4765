#pragma once

#include "platform/disk.h"

namespace orbika::test {

// The real system calls, but for those that a test replaces to make them fail, wait or be watched.
template <class Replace>
platform::SystemCalls RealCallsBut(Replace replace) {
    platform::SystemCalls calls = platform::RealSystemCalls();
    replace(calls);
    return calls;
}

}  // namespace orbika::test
