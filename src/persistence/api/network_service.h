#pragma once

#include "engine/core/event.h"
#include "engine/data/cancellation.h"
#include "engine/data/date_time.h"

namespace orbika::persistence {

// The time that a server gave.
struct NetworkTimeStruct {
    DateTime ServerTimeGMT;
    DateTime ServerTimeLocal;
    // The server's time minus the device's.
    TimeSpan ServerToLocalOffset;
};

// Knows whether the device is online, and keeps checking.
class INetworkService {
public:
    virtual ~INetworkService() = default;

    Event<bool> OnReachabilityChange;
    Event<NetworkTimeStruct> OnServerTimeReceive;

    // The last confirmed state.
    virtual bool IsInternetReachable() const = 0;

    // Probes the connection. Without any network the callback comes at once; with a cancelled token, never.
    // `forceWebRequest` skips the ping and so learns the server's time; `forceNotify` raises the event without a
    // change.
    virtual void CheckInternetConnection(Callback<bool> callback, bool forceWebRequest = false,
                                         CancellationToken cancellationToken = {}, bool forceNotify = false) = 0;
    // When offline this also opens the reconnect popup, which calls back again after every retry.
    virtual void CheckInternetConnectionWithPopUp(Callback<bool> callback, CancellationToken token = {}) = 0;
    virtual bool IsInternetConnectionLostPopupOpened() const = 0;
    // Whether the device has any network at all, without a probe.
    virtual bool CheckInternetReachability(bool forceNotify = false) = 0;
};

}  // namespace orbika::persistence
