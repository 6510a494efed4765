/*
 * Answers three kinds of question: whether the internet responds, whether the NTP socket is
 * connected, and what the server's time is. Each kind keeps a list of waiting callbacks; the first
 * asker starts the work, later ones join, and Answer empties the list and tells them all. A probe
 * runs as a routine that awaits an echo and then, if needed, a web request. The NTP path runs
 * through callbacks instead, and needs a finished connection before the time is requested. Both
 * can deliver a server time through ReceiveServerTime.
 */
#include "persistence/network/network_utils.h"

#include <algorithm>

#include "engine/core/world.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "persistence/network/ntp_packet.h"
#include "platform/host.h"
#include "platform/network/network.h"
#include "platform/settings.h"

namespace orbika::persistence {
namespace {

constexpr double kPingTimeoutSeconds = 15;
constexpr double kSocketTimeoutSeconds = 15;

}  // namespace

NetworkUtils::NetworkUtils(framework::ICoroutineProvider& routines, framework::ILoggerService& logger)
    : _routines(routines), _logger(logger) {}

NetworkUtils::~NetworkUtils() {
    Expire();
    _ntpConnection.reset();
    for (Question* question : {&_connection, &_request, &_ping}) Answer(*question, false);
}

// The exchange returns the old flag: the first caller gets true and must start the work, and those
// after it get false until Answer resets the question.
bool NetworkUtils::Question::Join(StatusCallback callback) {
    Callbacks.push_back(std::move(callback));
    return !std::exchange(IsActive, true);
}

void NetworkUtils::Answer(Question& question, bool success) {
    // Emptied first, since a callback may ask again.
    const Question answered = std::exchange(question, {});
    for (const StatusCallback& callback : answered.Callbacks) {
        // Guarded one by one, so that a callback which throws does not keep the others from their
        // answer.
        try {
            callback(success ? RequestStatus::Success : RequestStatus::Error);
        } catch (const std::exception& error) {
            if (_logger) _logger->PrintLogException(error);
            // That logger is silent, and the rest of the boot may have been running in this callback.
            Log::CurrentException(TypeName());
        }
    }
}

void NetworkUtils::ReceiveServerTime(DateTime utc) {
    const DateTime local = utc.ToLocalTime();
    // Positive when the device's clock is behind: a server time of 12:00:05 against a device at
    // 12:00:00 gives five seconds.
    _serverToLocalTimeOffset = local - DateTime::Now();
    OnServerTimeReceive.InvokeGuarded({utc, local, _serverToLocalTimeOffset});
}

// The probe

void NetworkUtils::Ping(StatusCallback requestCallback, bool skipPingDNS) {
    // A caller who joins a running probe gets its result as it is; their own skipPingDNS has no
    // effect.
    if (_ping.Join(std::move(requestCallback))) _routines->StartCoroutine(Probe(skipPingDNS));
}

Routine NetworkUtils::Probe(bool skipPingDNS) {
    bool success = false;
    if (!skipPingDNS) co_await SendEcho(success);
    if (!success) {
        co_await NextFrame();
        co_await SendWebRequest(success);
    }
    Answer(_ping, success);
}

Routine NetworkUtils::SendEcho(bool& success) {
    // Shared with the handler, so the cell outlives this routine if the answer comes late. Empty
    // means no answer yet, while a held false means that the echo failed.
    const auto isEchoed = std::make_shared<std::optional<bool>>();
    const platform::Network::PingHandler onDone = [isEchoed](std::optional<int> roundTrip) {
        *isEchoed = roundTrip && *roundTrip >= 0;
    };
    CurrentHost().Network().Ping(CurrentHost().Settings().PingAddress, kPingTimeoutSeconds, onDone);
    while (!isEchoed->has_value()) co_await NextFrame();
    success = **isEchoed;
}

Routine NetworkUtils::SendWebRequest(bool& success) {
    const auto answer = std::make_shared<std::optional<platform::HttpResponse>>();
    const platform::HttpRequest request{
        .Url = CurrentHost().Settings().ProbeUrl, .TimeoutSeconds = kPingTimeoutSeconds, .KeepsBody = false};
    CurrentHost().Network().Send(request, [answer](const platform::HttpResponse& response) { *answer = response; });
    while (!answer->has_value()) co_await NextFrame();

    // Even an error page proves the connection.
    const platform::HttpResponse& response = **answer;
    // A status of 404 or 500 counts as success; only 0 counts as failure.
    success = response.Status != 0;
    if (success && response.DateUtcTicks) {
        ReceiveServerTime(DateTime::FromTicks(*response.DateUtcTicks, DateTimeKind::Utc));
    }
}

// NTP

void NetworkUtils::ConnectNTP(StatusCallback connectionCallback) {
    // A callback that already waits is not added again, so it is told once per connection.
    if (std::ranges::count(_connection.Callbacks, connectionCallback) > 0) return;
    if (!_connection.Join(std::move(connectionCallback))) return;

    platform::Network& network = CurrentHost().Network();
    if (!_ntpConnection) _ntpConnection = std::make_unique<platform::UdpSocket>(network, kSocketTimeoutSeconds);
    network.Resolve(CurrentHost().Settings().NtpHost,
                    Callback<std::vector<std::string>>{this, &NetworkUtils::OnNtpHostResolved});
}

void NetworkUtils::ReconnectNTP(StatusCallback reConnectionCallback) {
    // While a connection is under way its socket stays, because OnNtpHostResolved is going to use
    // it; the caller then just joins.
    if (!_connection.IsActive) _ntpConnection.reset();
    ConnectNTP(std::move(reConnectionCallback));
}

void NetworkUtils::OnNtpHostResolved(const std::vector<std::string>& addresses) {
    const int port = CurrentHost().Settings().NtpPort;
    // The emptiness test comes first, since front() on an empty list is undefined. Only the first
    // address is tried.
    Answer(_connection, !addresses.empty() && _ntpConnection->Connect(addresses.front(), port));
}

void NetworkUtils::RequestTimeNTP(StatusCallback requestCallback) {
    if (!_request.Join(std::move(requestCallback))) return;
    // Checked after joining, so that the refusal reaches the caller through Answer, which also
    // clears the active flag for the next request.
    if (!_ntpConnection || !_ntpConnection->IsConnected()) return Answer(_request, false);

    _ntpConnection->Send(NtpRequestPacket(), Callback<bool>{this, &NetworkUtils::OnNtpRequestSent});
}

void NetworkUtils::OnNtpRequestSent(bool sent) {
    if (!sent) return Answer(_request, false);
    _ntpConnection->Receive(Callback<std::optional<std::string>>{this, &NetworkUtils::OnNtpReply});
}

void NetworkUtils::OnNtpReply(const std::optional<std::string>& reply) {
    // A missing or short reply becomes an error here, as ReadNtpTransmitTime would throw on it. A
    // whole one updates the offset before the waiting callbacks run, so they can already read it.
    const bool isWhole = reply && reply->size() >= kNtpPacketSize;
    if (isWhole) ReceiveServerTime(ReadNtpTransmitTime(*reply));
    Answer(_request, isWhole);
}

}  // namespace orbika::persistence
