/*
 * Runs an httplib server on its own thread and answers each GET or POST with the reply stored for
 * its path. The handlers run on the server's threads while the test calls Answer and Requests from
 * its own, so the replies and the request log are touched only under one mutex. Construction binds
 * a port first and then starts listening; destruction stops the server before it joins the thread.
 */
#include "support/servers/http_server.h"

#include <httplib.h>

#include <mutex>
#include <thread>

namespace orbika::test {

struct HttpServer::State {
    // Notes the request and looks up its reply under a single lock. The reply is returned by
    // value, so a later Answer for the same path cannot change one that is being sent.
    Reply Record(const httplib::Request& request) {
        const std::lock_guard lock(Mutex);
        Request& seen = Requests.emplace_back(Request{request.method, request.target, request.body});
        for (const auto& [name, field] : request.files) {
            seen.Form.push_back({name, field.content, field.filename, field.content_type});
        }
        // The lookup uses the decoded path, while Target keeps the raw text: "/a%20b?x=1" is noted
        // as such but finds the reply stored for "/a b".
        return Replies.contains(request.path) ? Replies.at(request.path) : Reply{.Status = 404};
    }

    httplib::Server Server;
    std::thread Listener;
    int Port = 0;
    std::mutex Mutex;
    std::map<std::string, Reply> Replies;
    std::vector<Request> Requests;
};

HttpServer::HttpServer() : _state(std::make_unique<State>()) {
    const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
        const Reply reply = _state->Record(request);
        // The wait comes after Record has released the mutex, so a slow reply does not hold up
        // other requests or the test's own calls.
        std::this_thread::sleep_for(std::chrono::duration<double>(reply.DelaySeconds));
        response.status = reply.Status;
        for (const auto& [name, value] : reply.Headers) response.set_header(name, value);
        if (!reply.IsEndless) return response.set_content(reply.Body, "application/octet-stream");
        // The provider runs after this handler has returned, so it holds its own copy of the body.
        response.set_chunked_content_provider(
            "application/octet-stream",
            [body = reply.Body](size_t, httplib::DataSink& sink) { return sink.write(body.data(), body.size()); });
    };
    // An idle connection would otherwise hold up the end of the test.
    _state->Server.Get(".*", serve).Post(".*", serve).set_keep_alive_max_count(1);
    // What a client asks of a proxy for an https address, a tunnel, is noted and refused.
    _state->Server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (request.method != "CONNECT") return httplib::Server::HandlerResponse::Unhandled;
        // Only the note matters here; the reply that Record gives is dropped.
        _state->Record(request);
        response.status = 405;
        return httplib::Server::HandlerResponse::Handled;
    });
    _state->Port = _state->Server.bind_to_any_port("127.0.0.1");
    if (_state->Port < 0) throw std::runtime_error("Cannot listen on the loopback address");
    _state->Listener = std::thread([this] { _state->Server.listen_after_bind(); });
    while (!_state->Server.is_running()) std::this_thread::yield();
}

HttpServer::~HttpServer() {
    _state->Server.stop();
    _state->Listener.join();
}

std::string HttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_state->Port) + path;
}

void HttpServer::Answer(const std::string& path, Reply reply) {
    const std::lock_guard lock(_state->Mutex);
    _state->Replies[path] = std::move(reply);
}

std::vector<HttpServer::Request> HttpServer::Requests() const {
    const std::lock_guard lock(_state->Mutex);
    return _state->Requests;
}

}  // namespace orbika::test
