#pragma once

#include <string>
#include <string_view>

namespace orbika::platform {

class Files;

// As a ping address or a web address, stands for the device itself: it answers at once and with the device's time.
inline constexpr std::string_view kLocalTarget = "local";

// The hosts that the game may contact, from settings.json in the data folder, whose members have these names.
// With the defaults it contacts no one.
struct Settings {
    // Reachability and server time
    std::string PingAddress{kLocalTarget};
    std::string ProbeUrl{kLocalTarget};
    std::string NtpHost;
    int NtpPort = 123;

    // The lookup of the player's privacy law. While the address is empty, requests fail at once.
    std::string ConsentUrl;
    std::string ConsentApiKey;

    // The backend for remote snapshots, and the query text that is appended to each request.
    std::string BackendUrl;
    std::string BackendAuthKey;
};

// A member of the wrong kind or of an unknown name is ignored with a warning, and so is one that could never work,
// which the game then plays as without: a host that no lookup can take (IsLookupHost), an address that is not http or
// https with a host that is well-formed (IsWellFormedHost) and a valid port, a port outside 1 to 65535.
Settings LoadSettings(const Files& files);

}  // namespace orbika::platform
