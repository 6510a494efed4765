#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "persistence/api/network_service.h"

namespace orbika::framework {
class ICoroutineProvider;
class ILoggerService;
}  // namespace orbika::framework

namespace orbika::platform {
class UdpSocket;
}

namespace orbika::persistence {

enum class RequestStatus { Success, Error };

// Finds out whether the internet can be reached, and what time it is there. The targets are the platform's settings.
// Whoever asks while the same question is under way joins it, and gets its answer.
class NetworkUtils : public Object {
public:
    using StatusCallback = Callback<RequestStatus>;

    NetworkUtils(framework::ICoroutineProvider& routines, framework::ILoggerService& logger);
    // Answers all who still wait with an error.
    ~NetworkUtils() override;

    // An ICMP echo and, when that fails or is skipped, a web request. Only the latter learns the time.
    void Ping(StatusCallback requestCallback, bool skipPingDNS);

    // The NTP client. Connecting makes a socket if there is none; reconnecting always does.
    void ConnectNTP(StatusCallback connectionCallback);
    void ReconnectNTP(StatusCallback reConnectionCallback);
    void RequestTimeNTP(StatusCallback requestCallback);

    TimeSpan ServerToLocalTimeOffset() const { return _serverToLocalTimeOffset; }
    Event<NetworkTimeStruct> OnServerTimeReceive;

private:
    // One kind of question, and those who wait for its answer.
    struct Question {
        // Tells whether the caller is the first, and so has to ask it.
        bool Join(StatusCallback callback);

        bool IsActive = false;
        std::vector<StatusCallback> Callbacks;
    };

    void Answer(Question& question, bool success);
    void ReceiveServerTime(DateTime utc);

    Routine Probe(bool skipPingDNS);
    Routine SendEcho(bool& success);
    Routine SendWebRequest(bool& success);

    void OnNtpHostResolved(const std::vector<std::string>& addresses);
    void OnNtpRequestSent(bool sent);
    void OnNtpReply(const std::optional<std::string>& reply);

    Ref<framework::ICoroutineProvider> _routines;
    Ref<framework::ILoggerService> _logger;
    TimeSpan _serverToLocalTimeOffset;
    Question _ping;
    Question _connection;
    Question _request;
    std::unique_ptr<platform::UdpSocket> _ntpConnection;
};

}  // namespace orbika::persistence
