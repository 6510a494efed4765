#pragma once

#include <list>
#include <optional>

#include "platform/network/http.h"

namespace orbika::platform {

// The host that an address names, or nothing when it is no address.
std::optional<std::string> HostOfUrl(const std::string& url);
// Whether a request can be sent to it: an http or https address with a host, and a port from 1 to 65535 if it names
// one.
bool IsWebAddress(const std::string& url);
bool IsLoopbackHost(const std::string& host);
// Whether the host is one of the loopback's names, "localhost" in either case and with or without its closing dot,
// which is reached there without asking any resolver.
bool IsLoopbackName(const std::string& host);
// The time that a "Date" header gives, in ticks since the year 1 in UTC, or nothing when it gives none up to 9999.
std::optional<std::int64_t> ReadHttpDate(const char* value);

// Carries HTTP transfers forward on the main thread without ever waiting for them.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void Start(const HttpRequest& request, HttpHandler handler);
    // Calls the handlers of the transfers that have ended, after waiting up to that long for traffic.
    void Poll(int waitMilliseconds = 0);
    bool IsIdle() const { return _transfers.empty(); }

private:
    struct Transfer;

    void* _multi;
    std::list<Transfer> _transfers;
};

}  // namespace orbika::platform
