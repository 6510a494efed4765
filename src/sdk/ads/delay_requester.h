#pragma once

#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "sdk/ads/ad_types.h"

namespace orbika::sdk {

// Runs one format's load requests after 0 s, then 0.5 s, 1 s, 2 s and so on without end, until it is reset.
class DelayRequester : public Object {
public:
    using Request = Callback<>;

    // Stopping the host's routines drops the pending waits.
    DelayRequester(Component& host, AdFormat format) : _host(host), _format(format) {}

    // Each call waits on its own, and then runs whichever request was asked for last.
    void Ask(Request request);
    void Reset();
    float CalculateWaitTime() const;

private:
    static constexpr int kNoWait = -2;

    Routine WaitAndRequest();

    Ref<Component> _host;
    AdFormat _format;
    Request _request;
    int _powerOfTwo = kNoWait;
};

}  // namespace orbika::sdk
