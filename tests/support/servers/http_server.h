#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/network/http.h"

namespace orbika::test {

// A web server on the loopback address that gives canned answers and remembers what it was asked.
// Network::FinishTransfers() followed by a frame delivers its answers.
class HttpServer {
public:
    struct Reply {
        int Status = 200;
        std::string Body;
        std::map<std::string, std::string> Headers;
        double DelaySeconds = 0;
        // Sends the body again and again, without saying how long it is, until the client gives up.
        bool IsEndless = false;
    };

    struct Request {
        std::string Method;
        // The path and the query, as they were sent; to a proxy, the whole address, or the host and the port of a
        // tunnel that a CONNECT asks for.
        std::string Target;
        std::string Body;
        std::vector<platform::FormField> Form;
    };

    HttpServer();
    ~HttpServer();

    // "http://127.0.0.1:PORT" followed by the path.
    std::string Url(const std::string& path = {}) const;
    // The path is decoded and has no query. Any other path is answered with 404.
    void Answer(const std::string& path, Reply reply);
    std::vector<Request> Requests() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace orbika::test
