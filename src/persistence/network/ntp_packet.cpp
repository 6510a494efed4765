/*
 * Builds the fixed NTP request and turns the transmit timestamp of a reply into a UTC time.
 */
#include "persistence/network/ntp_packet.h"

#include <cstdint>
#include <stdexcept>

namespace orbika::persistence {
namespace {

constexpr char kNtpClientHeader = 0x1B;
constexpr size_t kNtpTransmitSecondsAt = 40;
constexpr size_t kNtpTransmitFractionAt = 44;
// From 1900 to 1970.
constexpr int64_t kNtpEpochOffsetMilliseconds = 2'208'988'800'000;

int64_t ReadBigEndian32(std::string_view bytes, size_t offset) {
    int64_t value = 0;
    // The cast keeps bytes of 0x80 and above from being sign-extended where char is signed. The
    // bytes 0, 0, 1, 2 give 258.
    for (const char byte : bytes.substr(offset, 4)) value = value << 8 | static_cast<unsigned char>(byte);
    return value;
}

}  // namespace

std::string NtpRequestPacket() {
    std::string packet(kNtpPacketSize, '\0');
    packet.front() = kNtpClientHeader;
    return packet;
}

DateTime ReadNtpTransmitTime(std::string_view packet) {
    if (packet.size() < kNtpPacketSize) throw std::invalid_argument("An NTP reply is 48 bytes at least");
    const int64_t seconds = ReadBigEndian32(packet, kNtpTransmitSecondsAt);
    const int64_t fraction = ReadBigEndian32(packet, kNtpTransmitFractionAt);
    // The fraction counts 2^32 parts of a second, so 0x80000000 becomes 500 milliseconds. The
    // division below then drops what is under a second.
    const int64_t milliseconds = seconds * 1000 + (fraction * 1000 >> 32) - kNtpEpochOffsetMilliseconds;
    return DateTime::FromUnixSeconds(milliseconds / 1000);
}

}  // namespace orbika::persistence
