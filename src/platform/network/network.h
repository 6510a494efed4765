#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/network/http.h"

namespace orbika::platform {

class Clock;
class Descriptor;
class HttpClient;
class Network;
class Scheduler;

enum class Reach { Anywhere, Loopback };

// A datagram socket that talks to one peer.
class UdpSocket {
public:
    UdpSocket(Network& network, double timeoutSeconds);

    // Takes a numeric address, such as Network::Resolve gives.
    bool Connect(const std::string& address, int port);
    bool IsConnected() const { return _socket != nullptr; }
    // A receive that is under way then fails. Destroying the socket does the same.
    void Close() { _socket.reset(); }

    void Send(const std::string& bytes, std::function<void(bool sent)> done);
    // Gives nothing on failure or time-out.
    void Receive(std::function<void(std::optional<std::string>)> done);

private:
    Network& _network;
    double _timeoutSeconds;
    std::shared_ptr<Descriptor> _socket;
};

// HTTP, ICMP, DNS and UDP without blocking. Each handler is called once, on the main thread, in a later Host::Poll.
// An empty target fails, and kLocalTarget (platform/settings.h) is answered by the device itself.
class Network {
public:
    using PingHandler = std::function<void(std::optional<int> roundTripMilliseconds)>;
    using ResolveHandler = std::function<void(std::vector<std::string> addresses)>;

    Network(const Clock& clock, Scheduler& scheduler, Reach reach);
    ~Network();

    // Whether the device has a link at all. While it has none, everything fails.
    bool IsOnline() const { return _online; }
    void SetOnline(bool online) { _online = online; }

    void Send(const HttpRequest& request, HttpHandler handler);
    void Get(const std::string& url, HttpHandler handler) { Send({.Url = url}, std::move(handler)); }
    void Ping(const std::string& address, double timeoutSeconds, PingHandler handler);
    // The IPv4 addresses of a host, or those that the loopback's spellings stand for (LoopbackAddresses), which may be
    // an IPv6 one; none on failure.
    void Resolve(const std::string& host, ResolveHandler handler);

    void Poll();

    // For tests: answers given in place of the real ones. A script that gives nothing leaves the request to the
    // real network, or the ping unanswered until it times out.
    std::function<std::optional<HttpResponse>(const HttpRequest&)> ScriptedHttp;
    std::function<std::optional<int>(const std::string& address)> ScriptedPing;
    double ScriptedDelaySeconds = 0;
    // Blocks until every real transfer has ended; the next Host::Poll delivers the answers.
    void FinishTransfers();

private:
    friend class UdpSocket;
    using DatagramHandler = std::function<void(std::optional<std::string>)>;

    bool MayReach(const std::string& host) const;
    std::optional<HttpResponse> AnswerWithoutTraffic(const HttpRequest& request) const;
    void Echo(const std::string& address, double timeoutSeconds, PingHandler handler);
    void AwaitDatagram(std::weak_ptr<Descriptor> socket, double deadline,
                       std::function<bool(const std::string&)> wanted, DatagramHandler handler);

    const Clock& _clock;
    Scheduler& _scheduler;
    Reach _reach;
    bool _online = true;
    // Made at the first real request, which most runs never make.
    std::unique_ptr<HttpClient> _http;
};

}  // namespace orbika::platform
