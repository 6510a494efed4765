#pragma once

#include <optional>
#include <string>

#include "platform/descriptor.h"

namespace orbika::test {

// A datagram socket on the loopback address that the test works by hand.
class UdpServer {
public:
    static constexpr const char* kAddress = "127.0.0.1";

    UdpServer();

    int Port() const { return _port; }
    // Takes the next datagram and sends the reply to its sender. Gives nothing when none comes within a second.
    std::optional<std::string> Answer(const std::string& reply);

private:
    platform::Descriptor _socket;
    int _port = 0;
};

}  // namespace orbika::test
