/*
 * Sends HTTP requests, pings, lookups and datagrams, and hands each result back through a task on
 * the scheduler, so that no handler runs inside the call that took it. Refusals, scripted answers
 * and the device's own go the same way as real traffic. A ping resolves its host, connects a
 * non-blocking socket and sends one echo; it then shares with UdpSocket one wait loop, which tries
 * the socket once per task until a datagram, a failure or the deadline. The loop reads the online
 * flag at each try, so going offline ends a wait too.
 */
#include "platform/network/network.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netdb.h>
#include <netinet/icmp6.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>

#include <cstring>

#include "platform/clock.h"
#include "platform/descriptor.h"
#include "platform/network/http_client.h"
#include "platform/scheduler.h"
#include "platform/settings.h"

namespace orbika::platform {
namespace {

// recv cuts a longer datagram to this size and drops the rest.
constexpr std::size_t kMaxDatagramBytes = 2048;
constexpr int kMaxPort = 65535;

// A colon is part of every IPv6 address in text and of no IPv4 one.
bool IsIpv6(const std::string& address) { return address.find(':') != std::string::npos; }

// A connected socket hears only its peer, so no stranger can answer in the peer's place. The address is numeric, of
// either family; the protocol is the IPv4 one, and ICMP goes as ICMPv6 to an IPv6 peer.
std::shared_ptr<Descriptor> ConnectSocket(int type, int protocol, const std::string& address, int port) {
    // Checked before the cast, which would turn 65536 into port 0. Port 0 itself passes: Echo
    // gives it, as ICMP has no ports.
    if (port < 0 || port > kMaxPort) return nullptr;
    const auto portBytes = htons(static_cast<std::uint16_t>(port));
    sockaddr_in peer4{.sin_family = AF_INET, .sin_port = portBytes};
    sockaddr_in6 peer6{.sin6_family = AF_INET6, .sin6_port = portBytes};
    const bool isIpv6 = IsIpv6(address);
    if (isIpv6 ? inet_pton(AF_INET6, address.c_str(), &peer6.sin6_addr) != 1
               : inet_pton(AF_INET, address.c_str(), &peer4.sin_addr) != 1) {
        return nullptr;
    }
    if (isIpv6 && protocol == IPPROTO_ICMP) protocol = IPPROTO_ICMPV6;
    const sockaddr* peer =
        isIpv6 ? reinterpret_cast<const sockaddr*>(&peer6) : reinterpret_cast<const sockaddr*>(&peer4);
    const socklen_t size = isIpv6 ? sizeof peer6 : sizeof peer4;
    Descriptor opened(socket(isIpv6 ? AF_INET6 : AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol));
    // On a datagram or raw socket connect sends nothing and only fixes the peer, so it needs no
    // wait although the socket is non-blocking.
    if (!opened || connect(opened.Get(), peer, size) != 0) return nullptr;
    return std::make_shared<Descriptor>(std::move(opened));
}

// True when the system took the whole datagram, which says nothing of its arrival.
bool SendDatagram(const Descriptor& socket, std::string_view bytes) {
    return send(socket.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

// ICMP_ECHO is 8, so the first word is 0x0800 and its complement 0xF7FF.
std::string EchoRequest(bool isIpv6) {
    // The system works out the checksum of ICMPv6. For ICMP, with every other field zero, it is the complement of the
    // first word.
    const icmphdr header =
        isIpv6 ? icmphdr{.type = ICMP6_ECHO_REQUEST}
               : icmphdr{.type = ICMP_ECHO, .checksum = htons(static_cast<std::uint16_t>(~(ICMP_ECHO << 8)))};
    // The size is given because the header holds zero bytes, at which a plain C string would end.
    return {reinterpret_cast<const char*>(&header), sizeof header};
}

// A raw IPv4 socket puts the IP header in front, so the header, of the same size in both, is found from the end.
bool IsEchoReply(const std::string& datagram, bool isIpv6) {
    // Behind a 20-byte IPv4 header the 8-byte reply makes 28 bytes, and its type is read at 28 - 8
    // = 20; without that header it is read at 0. This works because the request carries no payload
    // for the reply to repeat.
    return datagram.size() >= sizeof(icmphdr) &&
           static_cast<std::uint8_t>(datagram[datagram.size() - sizeof(icmphdr)]) ==
               (isIpv6 ? ICMP6_ECHO_REPLY : ICMP_ECHOREPLY);
}

std::vector<std::string> LookUpHost(const std::string& host) {
    // With no socket type set, getaddrinfo may list an address once for each type.
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &wanted, &found) != 0) return {};

    std::vector<std::string> addresses;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        char text[INET_ADDRSTRLEN];
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr, text, sizeof text);
        addresses.emplace_back(text);
    }
    freeaddrinfo(found);
    return addresses;
}

std::string ErrorOfStatus(int status) {
    const bool isRedirect = status / 100 == 3;
    return fmt::format("HTTP {}{}", status, isRedirect ? ", a redirect, not followed" : "");
}

}  // namespace

Network::Network(const Clock& clock, Scheduler& scheduler, Reach reach)
    : _clock(clock), _scheduler(scheduler), _reach(reach) {}

// Defined here, where HttpClient is complete: the unique_ptr cannot destroy a type that is only
// declared, as in the header.
Network::~Network() = default;

bool Network::MayReach(const std::string& host) const {
    return _online && IsWellFormedHost(host) && (_reach == Reach::Anywhere || IsLoopbackHost(host));
}

void Network::Send(const HttpRequest& request, HttpHandler handler) {
    // The device itself answers with its time as the answer comes, as a server's answer tells the server's time as it
    // leaves: dated at the request, a clock moved before the answer came, as in the frame after a return, would read
    // as the server's correction of the move, and the game's clock would take it back.
    const bool itself = request.Url == kLocalTarget;
    const auto deliver = [this, itself, handler = std::move(handler)](HttpResponse response, double delay) {
        // An error text already set, such as the offline one, is kept.
        if (!response.Succeeded() && response.Error.empty()) response.Error = ErrorOfStatus(response.Status);
        _scheduler.Post(
            [this, itself, handler, response = std::move(response)]() mutable {
                if (itself && response.DateUtcTicks) response.DateUtcTicks = _clock.UtcTicks();
                handler(response);
            },
            delay);
    };
    if (auto answer = AnswerWithoutTraffic(request)) return deliver(std::move(*answer), ScriptedDelaySeconds);

    if (!_http) _http = std::make_unique<HttpClient>();
    _http->Start(request, [deliver](const HttpResponse& response) { deliver(response, 0); });
}

// The order decides: being offline beats a script, a script beats the device's own answer, and the
// host is checked last. Nothing returned means that the request has to go out.
std::optional<HttpResponse> Network::AnswerWithoutTraffic(const HttpRequest& request) const {
    if (!_online) return HttpResponse{.Error = "The device is offline"};
    if (ScriptedHttp) {
        if (auto answer = ScriptedHttp(request)) return answer;
    }
    if (request.Url == kLocalTarget) return HttpResponse{.Status = 200, .DateUtcTicks = _clock.UtcTicks()};
    const auto host = HostOfUrl(request.Url);
    if (!host) return HttpResponse{.Error = "No host is set"};
    if (!MayReach(*host)) return HttpResponse{.Error = "The host cannot be reached"};
    return std::nullopt;
}

void Network::Ping(const std::string& address, double timeoutSeconds, PingHandler handler) {
    // An offline ping skips this and fails through Resolve, which then gives no addresses.
    if (_online && (ScriptedPing || address == kLocalTarget)) {
        const std::optional<int> roundTrip = ScriptedPing ? ScriptedPing(address) : 0;
        _scheduler.Post([handler, roundTrip] { handler(roundTrip); },
                        roundTrip ? ScriptedDelaySeconds : timeoutSeconds);
        return;
    }
    Resolve(address, [this, timeoutSeconds, handler](const std::vector<std::string>& addresses) {
        if (addresses.empty()) return handler(std::nullopt);
        Echo(addresses.front(), timeoutSeconds, handler);
    });
}

void Network::Echo(const std::string& address, double timeoutSeconds, PingHandler handler) {
    // Systems allow one kind of socket or the other, or neither.
    auto socket = ConnectSocket(SOCK_DGRAM, IPPROTO_ICMP, address, 0);
    if (!socket) socket = ConnectSocket(SOCK_RAW, IPPROTO_ICMP, address, 0);
    const bool isIpv6 = IsIpv6(address);
    // This runs in a task that Resolve posted, so a direct call of the handler still comes after
    // Ping has returned.
    if (!socket || !SendDatagram(*socket, EchoRequest(isIpv6))) return handler(std::nullopt);

    const double start = _clock.Monotonic();
    const auto isReply = [isIpv6](const std::string& datagram) { return IsEchoReply(datagram, isIpv6); };
    // The handler holds the socket because AwaitDatagram keeps only a weak reference: otherwise
    // the socket would be gone when Echo returns, and the first try would fail.
    AwaitDatagram(socket, start + timeoutSeconds, isReply, [this, socket, start, handler](const auto& reply) {
        if (!reply) return handler(std::nullopt);
        // Cut to whole milliseconds, so 0.0127 seconds gives 12. The time that a reply lay unread
        // until the next try counts too.
        handler(static_cast<int>((_clock.Monotonic() - start) * 1000));
    });
}

void Network::Resolve(const std::string& host, ResolveHandler handler) {
    if (!MayReach(host)) return _scheduler.Post([handler] { handler({}); });
    if (std::vector<std::string> loopback = LoopbackAddresses(host); !loopback.empty()) {
        return _scheduler.Post([handler, loopback = std::move(loopback)] { handler(loopback); });
    }
    if (in_addr numeric{}; inet_pton(AF_INET, host.c_str(), &numeric) == 1) {
        return _scheduler.Post([handler, host] { handler({host}); });
    }
    // Both tasks share the list, so it outlives this call. `done` reads it only after the work has
    // ended, so it needs no lock of its own.
    const auto addresses = std::make_shared<std::vector<std::string>>();
    _scheduler.InBackground([addresses, host] { *addresses = LookUpHost(host); },
                            [addresses, handler] { handler(*addresses); });
}

void Network::AwaitDatagram(std::weak_ptr<Descriptor> socket, double deadline,
                            std::function<bool(const std::string&)> wanted, DatagramHandler handler) {
    _scheduler.Post([=, this] {
        // Held for one try only, so that closing the socket between tries ends the wait.
        const auto open = socket.lock();
        if (!open || !_online) return handler(std::nullopt);

        char buffer[kMaxDatagramBytes];
        const ssize_t count = recv(open->Get(), buffer, sizeof buffer, 0);
        // EAGAIN means that nothing has come yet, and EINTR that a signal broke the call off; both
        // leave the wait going.
        if (count < 0 && errno != EAGAIN && errno != EINTR) return handler(std::nullopt);
        // Zero bytes are an empty datagram, not the end of a stream.
        if (count >= 0) {
            std::string datagram(buffer, count);
            if (!wanted || wanted(datagram)) return handler(std::move(datagram));
        }
        // Checked after the read, so a datagram that is already there is taken even on a late try,
        // and a time-out of 0 still gets one try.
        if (_clock.Monotonic() >= deadline) return handler(std::nullopt);
        AwaitDatagram(socket, deadline, wanted, handler);
    });
}

void Network::Poll() {
    if (_http) _http->Poll();
}

void Network::FinishTransfers() {
    constexpr int kWaitMilliseconds = 20;
    while (_http && !_http->IsIdle()) _http->Poll(kWaitMilliseconds);
}

UdpSocket::UdpSocket(Network& network, double timeoutSeconds) : _network(network), _timeoutSeconds(timeoutSeconds) {}

bool UdpSocket::Connect(const std::string& address, int port) {
    // The earlier socket is dropped even when the new address is refused, and a receive waiting on
    // it then fails.
    _socket = _network.MayReach(address) ? ConnectSocket(SOCK_DGRAM, IPPROTO_UDP, address, port) : nullptr;
    return IsConnected();
}

void UdpSocket::Send(const std::string& bytes, std::function<void(bool)> done) {
    const bool sent = _socket && _network.IsOnline() && SendDatagram(*_socket, bytes);
    _network._scheduler.Post([done = std::move(done), sent] { done(sent); });
}

void UdpSocket::Receive(std::function<void(std::optional<std::string>)> done) {
    // Without a socket the weak reference is empty and the first try gives nothing. The null
    // filter accepts any datagram.
    _network.AwaitDatagram(_socket, _network._clock.Monotonic() + _timeoutSeconds, nullptr, std::move(done));
}

}  // namespace orbika::platform
