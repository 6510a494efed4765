#include "platform/network/network.h"

#include <dlfcn.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <netdb.h>
#include <netinet/in.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/network/http_client.h"
#include "platform/settings.h"
#include "platform/test_host.h"
#include "support/servers/http_server.h"
#include "support/servers/udp_server.h"

// The system's resolver, as this program sees it. While a test forbids it, each name that it is asked about, by the
// game or by the libraries under it, is noted and answered as unknown, so that no name server hears of it.
namespace {

std::atomic<bool> gIsResolverForbidden{false};
std::mutex gAskedGuard;
std::vector<std::string> gAsked;

}  // namespace

extern "C" int getaddrinfo(const char* name, const char* service, const addrinfo* wanted, addrinfo** found) {
    if (gIsResolverForbidden) {
        const std::lock_guard lock(gAskedGuard);
        gAsked.emplace_back(name ? name : "");
        return EAI_NONAME;
    }
    using Resolver = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto system = reinterpret_cast<Resolver>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return system(name, service, wanted, found);
}

namespace orbika::platform {
namespace {

// Forbids the resolver until it goes, and tells what it was asked.
class NoResolver {
public:
    NoResolver() { gIsResolverForbidden = true; }
    ~NoResolver() {
        gIsResolverForbidden = false;
        const std::lock_guard lock(gAskedGuard);
        gAsked.clear();
    }
    NoResolver(const NoResolver&) = delete;
    NoResolver& operator=(const NoResolver&) = delete;

    std::vector<std::string> Asked() const {
        const std::lock_guard lock(gAskedGuard);
        return gAsked;
    }
};

class Networking : public testing::Test {
protected:
    // Starts an operation and polls until it has called the handler that it was given.
    template <class Answer>
    Answer Await(const std::function<void(std::function<void(Answer)>)>& start) {
        std::optional<Answer> answer;
        start([&](Answer given) { answer.emplace(std::move(given)); });
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        for (int attempt = 0; attempt < 5000 && !answer; ++attempt) {
            _host.Advance(0.01);
            _host.Poll();
            _anywhere.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return answer.value();
    }

    HttpResponse Send(const HttpRequest& request) { return Send(_network, request); }
    HttpResponse Send(Network& network, const HttpRequest& request) {
        return Await<HttpResponse>([&](auto done) { network.Send(request, done); });
    }

    std::optional<int> Ping(const std::string& address) {
        return Await<std::optional<int>>([&](auto done) { _network.Ping(address, 1, done); });
    }

    TestHost _host;
    Network& _network = _host.Network();
    // As the installed game has it.
    Network _anywhere{_host.Clock(), _host.Scheduler(), Reach::Anywhere};
};

TEST_F(Networking, GetsStatusBodyAndDate) {
    test::HttpServer server;
    server.Answer("/page", {.Body = "hello", .Headers = {{"Date", "Mon, 07 Jan 2030 12:00:00 GMT"}}});
    server.Answer("/slow", {.DelaySeconds = 0.3});

    const HttpResponse page = Send({.Url = server.Url("/page?key=1")});
    EXPECT_TRUE(page.Succeeded());
    EXPECT_EQ(page.Body, "hello");
    EXPECT_EQ(page.DateUtcTicks, ManualClock::kDefaultUtcTicks);

    const HttpResponse missing = Send({.Url = server.Url("/missing")});
    EXPECT_EQ(missing.Error, "HTTP 404");
    EXPECT_EQ(missing.DateUtcTicks, std::nullopt);

    const HttpResponse late = Send({.Url = server.Url("/slow"), .TimeoutSeconds = 0.05});
    EXPECT_EQ(late.Status, 0);
    EXPECT_THAT(late.Error, testing::HasSubstr("Timeout"));
}

// Whichever host a setting names, a redirect must not lead the game to one that none names.
TEST_F(Networking, NeverFollowsARedirect) {
    test::HttpServer elsewhere;
    elsewhere.Answer("/law", {.Body = "taken"});
    test::HttpServer named;
    for (const int status : {301, 302, 303, 307, 308}) {
        named.Answer("/law", {.Status = status, .Headers = {{"Location", elsewhere.Url("/law")}}});
        for (Network* network : {&_network, &_anywhere}) {
            const HttpResponse answer = Send(*network, {.Url = named.Url("/law")});
            EXPECT_FALSE(answer.Succeeded()) << status;
            EXPECT_EQ(answer.Error, fmt::format("HTTP {}, a redirect, not followed", status));
            EXPECT_EQ(answer.Body, "");
        }
    }
    EXPECT_EQ(named.Requests().size(), 10u);
    EXPECT_TRUE(elsewhere.Requests().empty());
}

// The cap holds while the answer comes in, so an answer that never ends is given up on at once.
TEST_F(Networking, GivesUpOnAnAnswerLongerThanAsked) {
    test::HttpServer server;
    server.Answer("/fits", {.Body = std::string(64, 'a')});
    server.Answer("/declared", {.Body = std::string(100'000, 'a')});
    server.Answer("/endless", {.Body = std::string(1000, 'a'), .IsEndless = true});

    EXPECT_EQ(Send(_anywhere, {.Url = server.Url("/fits"), .MaxBodyBytes = 64}).Body, std::string(64, 'a'));
    const HttpResponse declared = Send(_anywhere, {.Url = server.Url("/declared"), .MaxBodyBytes = 64});
    EXPECT_EQ(std::tie(declared.Status, declared.Body, declared.Error),
              std::tuple(0, "", "The answer of 100000 bytes is longer than the 64 that are read"));
    const HttpResponse endless =
        Send(_anywhere, {.Url = server.Url("/endless"), .TimeoutSeconds = 30, .MaxBodyBytes = 4096});
    EXPECT_EQ(std::tie(endless.Status, endless.Body, endless.Error),
              std::tuple(0, "", "The answer is longer than the 4096 bytes that are read"));
}

// Sets environment variables, or removes them for an empty value, until it goes.
class Environment {
public:
    explicit Environment(const std::map<std::string, std::string>& values) {
        for (const auto& [name, value] : values) {
            const char* before = std::getenv(name.c_str());
            _before.emplace(name, before ? std::optional<std::string>(before) : std::nullopt);
            Set(name, value.empty() ? std::nullopt : std::optional(value));
        }
    }
    ~Environment() {
        for (const auto& [name, value] : _before) Set(name, value);
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }

    std::map<std::string, std::optional<std::string>> _before;
};

// The longest name that the naming rules allow, 253 characters, under localhost.
std::string LongestLoopbackName() {
    const std::string label(63, 'a');
    return fmt::format("{0}.{0}.{0}.{1}.localhost", label, std::string(51, 'b'));
}

// What the naming rules do not take for a name is no name of the loopback either, and is neither looked up nor sent:
// empty labels, a name of 254 characters, a label of 64, letters outside ASCII, which the web library may turn into
// "localhost." under a locale that allows them.
std::vector<std::string> NoHosts() {
    return {"localhost..",
            ".localhost",
            "foo..localhost",
            "b" + LongestLoopbackName(),
            std::string(64, 'c') + ".localhost",
            "localhost\u3002",
            "\uff4c\uff4f\uff43\uff41\uff4c\uff48\uff4f\uff53\uff54"};
}

// Every spelling of the loopback, address or name, is reached there directly, whether or not the environment names a
// proxy, and no resolver is asked: the system's sends "localhost." or "127.0.0.1." to the name server. A proxy that
// the environment names sees what the other requests hold, keys too, unless no_proxy lists the host. A host that is
// no name is sent nowhere: a proxy got "localhost.." and ".localhost", the resolver was asked about the first, and
// "foo..localhost" or a name past 253 characters was reached as a name of the loopback.
TEST_F(Networking, TheLoopbackInEverySpellingIsReachedDirectlyAndTheRestThroughTheProxy) {
    // The server listens on 127.0.0.1 alone, so a request to ::1 finds no one, and no proxy either.
    const std::vector<std::string> onTheServer = {"127.0.0.1",
                                                  "127.1",
                                                  "2130706433",
                                                  "0x7f.0.0.1",
                                                  "0177.0.0.1",
                                                  "127.0.0.1.",
                                                  "127.1.",
                                                  "localhost",
                                                  "LOCALHOST",
                                                  "localhost.",
                                                  "LocalHost.",
                                                  "foo.localhost",
                                                  "a.b.localhost.",
                                                  "Listed.LOCALHOST",
                                                  "foo_bar.localhost",
                                                  LongestLoopbackName() + ".",
                                                  "[::ffff:127.0.0.1]"};
    for (const bool isProxied : {true, false}) {
        SCOPED_TRACE(isProxied ? "with a proxy" : "without a proxy");
        test::HttpServer proxy;
        test::HttpServer server;
        server.Answer("/law", {.Body = "direct"});
        const std::string port = server.Url().substr(server.Url().rfind(':') + 1);
        const std::string proxyUrl = isProxied ? proxy.Url() : "";
        const Environment environment({{"http_proxy", proxyUrl},
                                       {"HTTP_PROXY", proxyUrl},
                                       {"https_proxy", proxyUrl},
                                       {"HTTPS_PROXY", proxyUrl},
                                       {"all_proxy", proxyUrl},
                                       {"ALL_PROXY", proxyUrl},
                                       {"no_proxy", isProxied ? "listed.example" : ""},
                                       {"NO_PROXY", ""}});
        const NoResolver resolver;

        for (const std::string& host : onTheServer) {
            const HttpResponse answer = Send(_anywhere, {.Url = fmt::format("http://{}:{}/law?api_key=k", host, port)});
            EXPECT_EQ(answer.Body, "direct") << host << ": " << answer.Error;
        }
        // The server speaks no TLS: what matters is that no proxy is asked for a tunnel.
        for (const std::string host : {"127.0.0.1.", "localhost.", "foo.localhost", "[::1]"}) {
            Send(_anywhere, {.Url = fmt::format("https://{}:{}/law?api_key=k", host, port), .TimeoutSeconds = 5});
        }
        for (const std::string host : {"[::1]", "[0:0::1]", "[::1%25lo]", "localhost6.localhost"}) {
            Send(_anywhere, {.Url = fmt::format("http://{}:1/law?api_key=k", host)});
        }
        for (const std::string& host : NoHosts()) {
            for (const char* scheme : {"http", "https"}) {
                const std::string url = fmt::format("{}://{}:{}/law?api_key=k", scheme, host, port);
                EXPECT_EQ(Send(_anywhere, {.Url = url}).Error, "The host cannot be reached") << url;
            }
        }
        EXPECT_EQ(server.Requests().size(), onTheServer.size());
        EXPECT_THAT(resolver.Asked(), testing::IsEmpty());
        EXPECT_TRUE(proxy.Requests().empty());

        // What is not the loopback goes through the proxy, or, where none is named or no_proxy lists it, to the
        // resolver, which here knows no name.
        for (const std::string host : {"localhost.example", "127.0.0.1.example", "listed.example"}) {
            Send(_anywhere, {.Url = fmt::format("http://{}:{}/law?api_key=k", host, port)});
        }
        Send(_anywhere, {.Url = "https://tunnel.example/law?api_key=k"});
        if (isProxied) {
            ASSERT_EQ(proxy.Requests().size(), 3u);
            EXPECT_THAT(proxy.Requests()[0].Target, testing::HasSubstr("localhost.example"));
            EXPECT_THAT(proxy.Requests()[1].Target, testing::HasSubstr("127.0.0.1.example"));
            EXPECT_EQ(std::tie(proxy.Requests()[2].Method, proxy.Requests()[2].Target),
                      std::tuple("CONNECT", "tunnel.example:443"));
            EXPECT_THAT(resolver.Asked(), testing::ElementsAre("listed.example"));
        } else {
            EXPECT_THAT(resolver.Asked(), testing::ElementsAre("localhost.example", "127.0.0.1.example",
                                                               "listed.example", "tunnel.example"));
        }
    }
}

// A ping and the clock's host take the same spellings, as settings.json may give them, and reach the loopback without
// asking a resolver; a host that is no name is neither looked up nor pinged.
TEST_F(Networking, PingsAndTheClocksHostReachTheLoopbackInEverySpelling) {
    const bool mayPing =
        Descriptor(socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP)) || Descriptor(socket(AF_INET, SOCK_RAW, IPPROTO_ICMP));
    const std::vector<std::pair<std::string, std::string>> hosts = {{"127.0.0.1", "127.0.0.1"},
                                                                    {"127.0.0.1.", "127.0.0.1"},
                                                                    {"127.1", "127.0.0.1"},
                                                                    {"2130706433", "127.0.0.1"},
                                                                    {"127.8.9.10.", "127.8.9.10"},
                                                                    {"localhost", "127.0.0.1"},
                                                                    {"LOCALHOST.", "127.0.0.1"},
                                                                    {"clock.localhost", "127.0.0.1"},
                                                                    {"Clock.LocalHost.", "127.0.0.1"},
                                                                    {LongestLoopbackName() + ".", "127.0.0.1"},
                                                                    {"::1", "::1"},
                                                                    {"[::1]", "::1"}};
    test::UdpServer server;
    const NoResolver resolver;
    for (Network* network : {&_network, &_anywhere}) {
        for (const auto& [host, address] : hosts) {
            SCOPED_TRACE(host);
            const auto addresses = Await<std::vector<std::string>>([&](auto done) { network->Resolve(host, done); });
            ASSERT_FALSE(addresses.empty());
            EXPECT_EQ(addresses.front(), address);
            if (mayPing) {
                EXPECT_NE(Await<std::optional<int>>([&](auto done) { network->Ping(host, 1, done); }), std::nullopt);
            }
            if (address != test::UdpServer::kAddress) continue;
            UdpSocket socket(*network, /*timeoutSeconds=*/0.5);
            ASSERT_TRUE(socket.Connect(addresses.front(), server.Port()));
            EXPECT_TRUE(Await<bool>([&](auto done) { socket.Send("time?", done); }));
            EXPECT_EQ(server.Answer("noon"), "time?");
            EXPECT_EQ(Await<std::optional<std::string>>([&](auto done) { socket.Receive(done); }), "noon");
        }
        for (const std::string& host : NoHosts()) {
            SCOPED_TRACE(host);
            EXPECT_THAT(Await<std::vector<std::string>>([&](auto done) { network->Resolve(host, done); }),
                        testing::IsEmpty());
            EXPECT_EQ(Await<std::optional<int>>([&](auto done) { network->Ping(host, 1, done); }), std::nullopt);
        }
    }
    EXPECT_THAT(resolver.Asked(), testing::IsEmpty());
}

TEST(LoopbackHost, IsAnAddressOnTheLoopbackOrItsNameInEitherCase) {
    for (const std::string host : {"127.0.0.1", "127.8.9.10", "127.1.", "localhost", "LOCALHOST", "localhost.",
                                   "a.localhost", "A.LOCALHOST.", "[::1]", "::1", "[0:0::1]", "[::FFFF:127.0.0.1]"}) {
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    }
    for (const std::string host : {"128.0.0.1", "128.0.0.1.", "127.0.0.1..", "127.0.0.1.example", "localhost.example",
                                   "localhos", "localhost..", ".localhost", "xlocalhost", ".", "[::2]", "::2",
                                   "[::ffff:10.0.0.1]", "[]", "", "api.example", "127.0.0.1 x"}) {
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
    }
    for (const std::string& host : NoHosts()) EXPECT_FALSE(IsLoopbackHost(host)) << host;
}

// The naming rules decide what may be looked up at all; a name that they refuse can be a setting of no host.
TEST(WellFormedHost, IsAnAddressOrANameAsTheNamingRulesWriteIt) {
    for (const std::string host :
         {"api.example", "api.example.", "x_y-1.example", "10.1", "0x7f.1", "[::1]", "::1", "[2001:db8::1]", "a"}) {
        EXPECT_TRUE(IsWellFormedHost(host)) << host;
    }
    for (const std::string host :
         {"", ".", "..", "a..b", ".a", "a b", "a/b", "[api.example]", "[::1", "api.example.."}) {
        EXPECT_FALSE(IsWellFormedHost(host)) << host;
    }
    EXPECT_TRUE(IsWellFormedHost(std::string(63, 'a') + ".example"));
    EXPECT_TRUE(IsWellFormedHost(LongestLoopbackName()));
    for (const std::string& host : NoHosts()) EXPECT_FALSE(IsWellFormedHost(host)) << host;
}

// The device answers with its time as the answer comes, also where its clock moved while the answer was on its way:
// dated at the request, the move would read as a server's correction of the clock.
TEST_F(Networking, TheDeviceAnswersWithItsTimeAsTheAnswerComes) {
    std::optional<HttpResponse> answer;
    _network.Send({.Url = _host.Settings().ProbeUrl}, [&](const HttpResponse& given) { answer = given; });
    _host.Clock().MoveWallClock(-7 * 3600);
    for (int attempt = 0; attempt < 100 && !answer; ++attempt) _host.Poll();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->DateUtcTicks, _host.Clock().UtcTicks());
}

TEST_F(Networking, PostsAFileField) {
    test::HttpServer server;
    server.Answer("/upload", {});
    const std::string bytes("P\0K", 3);
    EXPECT_TRUE(
        Send({.Url = server.Url("/upload"), .Form = {{"file", bytes, "a.zip", "application/zip"}}}).Succeeded());

    const FormField field = server.Requests().at(0).Form.at(0);
    EXPECT_EQ(std::tie(field.Name, field.Bytes, field.FileName, field.ContentType),
              std::tuple("file", bytes, "a.zip", "application/zip"));
}

TEST_F(Networking, ADefaultInstallIsOnlineAndContactsNoOne) {
    const HttpResponse probe = Send({.Url = _host.Settings().ProbeUrl});
    EXPECT_EQ(probe.DateUtcTicks, _host.Clock().UtcTicks());
    EXPECT_EQ(Ping(_host.Settings().PingAddress), 0);
    EXPECT_EQ(Send({.Url = _host.Settings().BackendUrl + "/list"}).Error, "No host is set");
    EXPECT_EQ(Send({.Url = "http://127.0.0.1.example/"}).Error, "The host cannot be reached");
    EXPECT_EQ(Send({.Url = "file://localhost/etc/passwd"}).Status, 0);

    _network.SetOnline(false);
    EXPECT_EQ(Send({.Url = _host.Settings().ProbeUrl}).Status, 0);
    EXPECT_EQ(Ping(_host.Settings().PingAddress), std::nullopt);
}

TEST_F(Networking, PingsTheLoopbackAddress) {
    if (!Descriptor(socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP)) &&
        !Descriptor(socket(AF_INET, SOCK_RAW, IPPROTO_ICMP))) {
        GTEST_SKIP() << "this user may not send ICMP";
    }
    EXPECT_NE(Ping("127.0.0.1"), std::nullopt);
}

TEST_F(Networking, ResolvesAndExchangesDatagrams) {
    const auto addresses = Await<std::vector<std::string>>([&](auto done) { _network.Resolve("localhost", done); });
    ASSERT_THAT(addresses, testing::Contains(test::UdpServer::kAddress));

    test::UdpServer server;
    UdpSocket socket(_network, /*timeoutSeconds=*/0.5);
    const auto receive = [&] { return Await<std::optional<std::string>>([&](auto done) { socket.Receive(done); }); };
    ASSERT_TRUE(socket.Connect(test::UdpServer::kAddress, server.Port()));
    EXPECT_TRUE(Await<bool>([&](auto done) { socket.Send("time?", done); }));
    EXPECT_EQ(server.Answer("noon"), "time?");
    EXPECT_EQ(receive(), "noon");
    EXPECT_EQ(receive(), std::nullopt);
}

}  // namespace
}  // namespace orbika::platform
