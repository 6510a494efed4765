#pragma once

#include <list>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/network/http.h"

namespace orbika::platform {

// The host that an address names, or nothing when it is no address.
std::optional<std::string> HostOfUrl(const std::string& url);
// Whether a request can be sent to it: an http or https address with a well-formed host, and a port from 1 to 65535
// if it names one.
bool IsWebAddress(const std::string& url);
// Whether the host is an IPv6 address, bare or in brackets, or a name as the internet's naming rules write one: labels
// of 1 to 63 ASCII letters, digits, hyphens and underscores joined by dots, 253 characters at most, with or without
// the closing dot. An IPv4 address in any of its spellings is such a name too. Nothing else is ever looked up, sent or
// handed to a proxy: not "localhost..", ".localhost" or "a..localhost", nor a name in other letters, which the web
// library may turn into one of the loopback's names.
bool IsWellFormedHost(std::string_view host);
// Whether a host that is looked up, as the ping's and the clock's are, can give an address: one of the loopback's
// spellings, or a well-formed name or IPv4 address that does not begin with a hyphen, which the system's resolver
// refuses. An IPv6 address elsewhere gives no IPv4 one.
bool IsLookupHost(std::string_view host);
// The one rule of what the loopback is: the addresses that the host stands for when it is an address on it, in any
// of its spellings (127.1, 2130706433, [::1] or ::1, 127.0.0.1. with its closing dot) or a name of it ("localhost"
// and the names under it, in either case and with or without the closing dot), and none when it is not or is no
// well-formed host. A name stands for 127.0.0.1 and ::1, in that order. Every request, ping and datagram to such a
// host goes there directly: no resolver is asked, which sends a name that the hosts file lacks to the name server,
// and no proxy.
std::vector<std::string> LoopbackAddresses(std::string_view host);
inline bool IsLoopbackHost(std::string_view host) { return !LoopbackAddresses(host).empty(); }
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
