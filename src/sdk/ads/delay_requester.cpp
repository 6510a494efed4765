/*
 * Spaces out repeated load requests by doubling a wait held as an exponent, which Reset takes back
 * to its start.
 */
#include "sdk/ads/delay_requester.h"

#include <cmath>

#include "sdk/core/morvix_log.h"

namespace orbika::sdk {

void DelayRequester::Ask(Request request) {
    _request = std::move(request);
    _host->StartRoutine(WaitAndRequest());
}

void DelayRequester::Reset() {
    MorvixLog::Debug("[Ads] Ad request delayer reset for {}", _format);
    _powerOfTwo = kNoWait;
}

float DelayRequester::CalculateWaitTime() const { return _powerOfTwo == kNoWait ? 0 : std::ldexp(1.0f, _powerOfTwo); }

Routine DelayRequester::WaitAndRequest() {
    const float seconds = CalculateWaitTime();
    MorvixLog::Debug("[Ads] Waiting {} seconds before requesting {}", seconds, _format);
    co_await WaitSeconds(seconds);
    // Raised before the request runs, so that an Ask made from inside it already gets the longer
    // wait: from -2 to -1, or 0 s to 0.5 s.
    ++_powerOfTwo;
    _request();
}

}  // namespace orbika::sdk
