#pragma once

#include <string>
#include <string_view>

#include "engine/data/date_time.h"

namespace orbika::persistence {

inline constexpr size_t kNtpPacketSize = 48;

// The question that a client sends: no leap warning, version 3, client mode, the rest zero.
std::string NtpRequestPacket();

// The server's transmit time in a reply, to the second, in UTC. The reply must be at least kNtpPacketSize long.
DateTime ReadNtpTransmitTime(std::string_view packet);

}  // namespace orbika::persistence
