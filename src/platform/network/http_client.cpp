#include "platform/network/http_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <memory>

#include "platform/clock.h"

namespace orbika::platform {
namespace {

constexpr const char* kWebProtocols = "http,https";

}  // namespace

std::optional<std::string> HostOfUrl(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    char* host = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        return std::nullopt;
    }
    std::string name = host;
    curl_free(host);
    return name;
}

bool IsWebAddress(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
    const auto part = [&parsed](CURLUPart which) -> std::optional<std::string> {
        char* text = nullptr;
        if (curl_url_get(parsed.get(), which, &text, 0) != CURLUE_OK) return std::nullopt;
        std::string copy = text;
        curl_free(text);
        return copy;
    };
    const std::optional<std::string> scheme = part(CURLUPART_SCHEME);
    const std::optional<std::string> host = part(CURLUPART_HOST);
    if (!scheme || (*scheme != "http" && *scheme != "https") || !host || !IsWellFormedHost(*host)) return false;
    // Past 65535 the address does not parse; 0 does, and names no port that anything listens on.
    const std::optional<std::string> port = part(CURLUPART_PORT);
    return !port || *port != "0";
}

namespace {

constexpr std::string_view kLoopbackName = "localhost";
constexpr std::string_view kIpv4Loopback = "127.0.0.1";
constexpr std::string_view kIpv6Loopback = "::1";

bool EqualsInEitherCase(std::string_view given, std::string_view wanted) {
    return std::ranges::equal(given, wanted, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// An IPv4 address in any of the forms that resolvers take for one: one to four parts, each decimal, octal with a
// leading 0 or hex with 0x.
std::optional<in_addr> ReadIpv4(std::string_view text) {
    const bool isNumeric = !text.empty() && std::ranges::all_of(text, [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'x' || c == 'X';
    });
    in_addr address{};
    if (!isNumeric || inet_aton(std::string(text).c_str(), &address) == 0) return std::nullopt;
    return address;
}

// An IPv6 address is written in brackets in a web address and bare in the settings.
std::optional<in6_addr> ReadIpv6(std::string_view text) {
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    in6_addr address{};
    if (inet_pton(AF_INET6, std::string(text).c_str(), &address) != 1) return std::nullopt;
    return address;
}

std::string WriteIpv4(in_addr address) {
    char text[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

bool IsIpv4Loopback(in_addr address) { return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET; }

}  // namespace

bool IsWellFormedHost(std::string_view host) {
    constexpr std::size_t kMostNameLength = 253;
    constexpr std::size_t kMostLabelLength = 63;
    if (ReadIpv6(host)) return true;
    // The closing dot stands for the root, whose label is the only empty one.
    if (host.ends_with('.')) host.remove_suffix(1);
    if (host.empty() || host.size() > kMostNameLength) return false;
    for (std::size_t labelStart = 0; labelStart <= host.size();) {
        const std::size_t labelEnd = std::min(host.find('.', labelStart), host.size());
        const std::string_view label = host.substr(labelStart, labelEnd - labelStart);
        const bool isSound =
            !label.empty() && label.size() <= kMostLabelLength && std::ranges::all_of(label, [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_';
            });
        if (!isSound) return false;
        labelStart = labelEnd + 1;
    }
    return true;
}

bool IsLookupHost(std::string_view host) {
    if (IsLoopbackHost(host)) return true;
    return IsWellFormedHost(host) && !ReadIpv6(host) && !host.starts_with('-');
}

// Names of hosts, and the hex digits of an address, are the same in either case.
std::vector<std::string> LoopbackAddresses(std::string_view host) {
    if (const std::optional<in6_addr> address = ReadIpv6(host)) {
        if (IN6_IS_ADDR_LOOPBACK(&*address)) return {std::string(kIpv6Loopback)};
        in_addr embedded{};
        std::memcpy(&embedded, &address->s6_addr[12], sizeof embedded);
        if (IN6_IS_ADDR_V4MAPPED(&*address) && IsIpv4Loopback(embedded)) return {WriteIpv4(embedded)};
        return {};
    }
    // What is no name is no name of the loopback either: "localhost..", ".localhost" or "a..localhost".
    if (!IsWellFormedHost(host)) return {};
    // A name or an IPv4 address with its closing dot is the same host.
    if (host.ends_with('.')) host.remove_suffix(1);
    if (const std::optional<in_addr> address = ReadIpv4(host)) {
        if (IsIpv4Loopback(*address)) return {WriteIpv4(*address)};
        return {};
    }
    const bool isLoopbackName =
        EqualsInEitherCase(host, kLoopbackName) ||
        (host.size() > kLoopbackName.size() && host[host.size() - kLoopbackName.size() - 1] == '.' &&
         EqualsInEitherCase(host.substr(host.size() - kLoopbackName.size()), kLoopbackName));
    if (isLoopbackName) return {std::string(kIpv4Loopback), std::string(kIpv6Loopback)};
    return {};
}

struct HttpClient::Transfer {
    Transfer(const HttpRequest& request, HttpHandler handler)
        : MaxBodyBytes(request.MaxBodyBytes), Handler(std::move(handler)) {
        curl_easy_setopt(Easy, CURLOPT_URL, request.Url.c_str());
        curl_easy_setopt(Easy, CURLOPT_PROTOCOLS_STR, kWebProtocols);
        // The one place that decides it: a redirect is handed back as the answer, never followed.
        curl_easy_setopt(Easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(Easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.TimeoutSeconds * 1000));
        curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
        // Otherwise giving up on a transfer waits for its name lookup.
        curl_easy_setopt(Easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(Easy, CURLOPT_WRITEDATA, this);
        if (request.KeepsBody) {
            // An answer that says up front that it is too long is not read at all; one that does not say is cut off.
            curl_easy_setopt(Easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxBodyBytes));
            curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, AppendToBody);
        } else {
            curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, StopAtBody);
        }
        if (const std::optional<std::string> host = HostOfUrl(request.Url)) {
            if (const std::vector<std::string> addresses = LoopbackAddresses(*host); !addresses.empty()) {
                curl_easy_setopt(Easy, CURLOPT_PROXY, "");
                ReachOnTheLoopback(*host, addresses, request.Url);
            }
        }

        for (const auto& [name, value] : request.Headers) {
            Headers = curl_slist_append(Headers, (name + ": " + value).c_str());
        }
        curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, Headers);
        if (request.Body) {
            curl_easy_setopt(Easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.Body->size()));
            curl_easy_setopt(Easy, CURLOPT_COPYPOSTFIELDS, request.Body->data());
        }
        if (!request.Form.empty()) AttachForm(request.Form);
    }

    ~Transfer() {
        curl_easy_cleanup(Easy);
        curl_mime_free(Form);
        curl_slist_free_all(Headers);
        curl_slist_free_all(Addresses);
    }

    // The host's addresses are given with the request, so that no resolver is asked: the system's sends a name that
    // the hosts file lacks, as "localhost." or "127.0.0.1." with its closing dot, to the network's name server.
    void ReachOnTheLoopback(const std::string& host, const std::vector<std::string>& addresses,
                            const std::string& url) {
        // An address that the URL parser has written out plainly is never looked up.
        if (host.starts_with('[') || host == addresses.front()) return;
        const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
        char* port = nullptr;
        if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
            curl_url_get(parsed.get(), CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) != CURLUE_OK) {
            return;
        }
        std::string entry = fmt::format("{}:{}:", host, port);
        for (const std::string& address : addresses) {
            if (&address != &addresses.front()) entry += ',';
            entry += address.find(':') == std::string::npos ? address : '[' + address + ']';
        }
        Addresses = curl_slist_append(nullptr, entry.c_str());
        curl_free(port);
        curl_easy_setopt(Easy, CURLOPT_RESOLVE, Addresses);
    }

    void AttachForm(const std::vector<FormField>& fields) {
        Form = curl_mime_init(Easy);
        for (const FormField& field : fields) {
            curl_mimepart* part = curl_mime_addpart(Form);
            curl_mime_name(part, field.Name.c_str());
            curl_mime_data(part, field.Bytes.data(), field.Bytes.size());
            if (!field.FileName.empty()) curl_mime_filename(part, field.FileName.c_str());
            if (!field.ContentType.empty()) curl_mime_type(part, field.ContentType.c_str());
        }
        curl_easy_setopt(Easy, CURLOPT_MIMEPOST, Form);
    }

    static std::size_t AppendToBody(char* data, std::size_t, std::size_t count, void* target) {
        Transfer& transfer = *static_cast<Transfer*>(target);
        transfer.IsTooLong = transfer.Body.size() + count > transfer.MaxBodyBytes;
        if (transfer.IsTooLong) return 0;
        transfer.Body.append(data, count);
        return count;
    }

    // Ends the transfer at the body's first bytes: the status and the headers are in by then.
    static std::size_t StopAtBody(char*, std::size_t, std::size_t, void* target) {
        static_cast<Transfer*>(target)->IsBodyLeft = true;
        return 0;
    }

    // Says how long the answer said it was, when it said so, and never what it held.
    std::string TooLongError() const {
        curl_header* length = nullptr;
        if (curl_easy_header(Easy, "Content-Length", 0, CURLH_HEADER, -1, &length) == CURLHE_OK) {
            const std::string_view digits = length->value;
            std::uint64_t declared = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), declared);
            if (error == std::errc() && end == digits.data() + digits.size() && declared > MaxBodyBytes) {
                return fmt::format("The answer of {} bytes is longer than the {} that are read", declared,
                                   MaxBodyBytes);
            }
        }
        return fmt::format("The answer is longer than the {} bytes that are read", MaxBodyBytes);
    }

    HttpResponse TakeResponse(CURLcode result) {
        if (result == CURLE_WRITE_ERROR && IsBodyLeft) result = CURLE_OK;
        if (result == CURLE_FILESIZE_EXCEEDED || (result == CURLE_WRITE_ERROR && IsTooLong)) {
            return {.Error = TooLongError()};
        }
        if (result != CURLE_OK) return {.Error = curl_easy_strerror(result)};

        long status = 0;
        curl_easy_getinfo(Easy, CURLINFO_RESPONSE_CODE, &status);
        HttpResponse response{.Status = static_cast<int>(status), .Body = std::move(Body)};
        curl_header* date = nullptr;
        if (curl_easy_header(Easy, "Date", 0, CURLH_HEADER, -1, &date) == CURLHE_OK) {
            response.DateUtcTicks = ReadHttpDate(date->value);
        }
        return response;
    }

    CURL* Easy = curl_easy_init();
    curl_mime* Form = nullptr;
    curl_slist* Headers = nullptr;
    curl_slist* Addresses = nullptr;
    std::string Body;
    std::size_t MaxBodyBytes;
    bool IsTooLong = false;
    bool IsBodyLeft = false;
    HttpHandler Handler;
};

std::optional<std::int64_t> ReadHttpDate(const char* value) {
    constexpr std::time_t kEndOfYear9999 = 253'402'300'799;
    const std::time_t seconds = curl_getdate(value, nullptr);
    if (seconds < 0 || seconds > kEndOfYear9999) return std::nullopt;
    return kUnixEpochTicks + seconds * kTicksPerSecond;
}

HttpClient::HttpClient() {
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (const Transfer& transfer : _transfers) curl_multi_remove_handle(_multi, transfer.Easy);
    _transfers.clear();
    curl_multi_cleanup(_multi);
}

void HttpClient::Start(const HttpRequest& request, HttpHandler handler) {
    curl_multi_add_handle(_multi, _transfers.emplace_back(request, std::move(handler)).Easy);
}

void HttpClient::Poll(int waitMilliseconds) {
    if (IsIdle()) return;
    if (waitMilliseconds > 0) curl_multi_poll(_multi, nullptr, 0, waitMilliseconds, nullptr);
    int count = 0;
    curl_multi_perform(_multi, &count);

    while (const CURLMsg* message = curl_multi_info_read(_multi, &count)) {
        if (message->msg != CURLMSG_DONE) continue;
        const auto transfer = std::ranges::find(_transfers, message->easy_handle, &Transfer::Easy);
        const HttpResponse response = transfer->TakeResponse(message->data.result);
        const HttpHandler handler = std::move(transfer->Handler);
        curl_multi_remove_handle(_multi, transfer->Easy);
        _transfers.erase(transfer);
        handler(response);
    }
}

}  // namespace orbika::platform
