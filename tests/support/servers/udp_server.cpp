/*
 * Binds a loopback UDP socket to a port that the system picks, and answers one datagram per call
 * on the caller's thread.
 */
#include "support/servers/udp_server.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <stdexcept>

namespace orbika::test {

UdpServer::UdpServer() : _socket(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // The address asks for port 0, meaning any free one; getsockname then overwrites it with the
    // port actually given.
    if (bind(_socket.Get(), generic, size) != 0 || getsockname(_socket.Get(), generic, &size) != 0) {
        throw std::runtime_error("Cannot listen on the loopback address");
    }
    _port = ntohs(address.sin_port);
}

std::optional<std::string> UdpServer::Answer(const std::string& reply) {
    pollfd waiting{.fd = _socket.Get(), .events = POLLIN};
    // Zero means the 1000 ms ran out, a negative result an error.
    if (poll(&waiting, 1, 1000) <= 0) return std::nullopt;

    char buffer[2048];
    sockaddr sender{};
    socklen_t size = sizeof sender;
    const ssize_t count = recvfrom(_socket.Get(), buffer, sizeof buffer, 0, &sender, &size);
    if (count < 0) return std::nullopt;
    sendto(_socket.Get(), reply.data(), reply.size(), 0, &sender, size);
    // An empty datagram gives an empty string, not nullopt.
    return std::string(buffer, count);
}

}  // namespace orbika::test
