#include "fuzz/fuzz_target.h"
#include "persistence/network/ntp_packet.h"

// Whatever a time server answers is read for its transmit time.
namespace orbika::fuzz {

void FuzzOne(std::string_view bytes) {
    if (bytes.size() < persistence::kNtpPacketSize) return;
    const DateTime time = persistence::ReadNtpTransmitTime(bytes);
    Require(time >= DateTime(1900, 1, 1) && time < DateTime(2037, 1, 1), "the time lies in the first NTP era");
}

std::vector<std::string> Seeds() {
    std::string reply = persistence::NtpRequestPacket();
    reply[0] = 0x1C;  // version 3, server
    // 2030-01-07 12:00:00.5 UTC: 4'103'006'400 seconds after 1900.
    const std::string transmit = std::string("\xF4\x8E\xE8\xC0\x80\x00\x00\x00", 8);
    reply.replace(40, 8, transmit);
    std::string ones(persistence::kNtpPacketSize, '\xFF');
    return {persistence::NtpRequestPacket(), reply, ones, reply + "extra bytes after the packet"};
}

}  // namespace orbika::fuzz
