/*
 * Sets out how a connection is watched: a last known status, repeated checks that start and stop,
 * single checks, and events for loss and return, with the settings in an interface of their own.
 * The null classes implement both interfaces without touching the network, and their code here
 * never raises the events.
 */
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/routines/routine.h"
#include "framework/services/null_object.h"

// The contract for a package that watches the connection. The game itself goes by INetworkService.
namespace orbika::persistence {

// Unknown comes first, so a value-initialised status claims neither state.
enum class InternetConnectionStatus { Unknown, Connected, Disconnected };

class IInternetConnectionChecker {
public:
    // Is given whether there is a connection, and a text about it.
    using Answer = Callback<bool, std::string>;

    virtual ~IInternetConnectionChecker() = default;

    virtual InternetConnectionStatus GetLastStatus() const = 0;
    virtual bool IsConnectedViaVPN() const = 0;

    // Checking again and again
    virtual void StartAutoConnectionChecker() = 0;
    virtual void StopConnectionChecker() = 0;

    // Checking once
    virtual Routine CheckConnection() = 0;
    // The answer may arrive before this returns, as it does in the null checker, so a caller has
    // to be ready for it before making the call.
    virtual void CheckConnectionTask(int timeoutMilliseconds, Answer onDone) = 0;

    Event<> OnConnectionLost;
    Event<> OnConnectionRestored;
};

class IInternetCheckerSettings {
public:
    virtual ~IInternetCheckerSettings() = default;

    virtual bool IsStartAutoConnectionCheck() const = 0;
    virtual float DelayBetweenAutoConnectionCheck() const = 0;
    virtual std::string PingAddress() const = 0;
    virtual float SpamDelayTime() const = 0;
};

// Always claims a connection.
class NullInternetConnectionChecker : public framework::NullObject, public IInternetConnectionChecker {
public:
    // Connected rather than Unknown, to agree with the `true` that CheckConnectionTask hands out.
    InternetConnectionStatus GetLastStatus() const override {
        PrintDebugWarning();
        return InternetConnectionStatus::Connected;
    }
    bool IsConnectedViaVPN() const override { return Neutral<bool>(); }

    void StartAutoConnectionChecker() override { PrintDebugWarning(); }
    void StopConnectionChecker() override { PrintDebugWarning(); }

    Routine CheckConnection() override { return Neutral<Routine>(); }
    // Ignores the timeout and answers at once, so a caller that waits for onDone is not left
    // hanging.
    void CheckConnectionTask(int, Answer onDone) override {
        PrintDebugWarning();
        onDone(true, "No internet connection checker");
    }
};

class NullInternetCheckerSettings : public framework::NullObject, public IInternetCheckerSettings {
public:
    bool IsStartAutoConnectionCheck() const override { return Neutral<bool>(); }
    float DelayBetweenAutoConnectionCheck() const override { return Neutral<float>(); }
    std::string PingAddress() const override { return Neutral<std::string>(); }
    float SpamDelayTime() const override { return Neutral<float>(); }
};

}  // namespace orbika::persistence
