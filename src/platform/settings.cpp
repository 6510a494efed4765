#include "platform/settings.h"

#include <map>
#include <optional>
#include <string_view>

#include "platform/json_file.h"
#include "platform/network/http_client.h"

namespace orbika::platform {
namespace {

constexpr int kMostPort = 65535;

enum class AddressForm { HostName, WebAddress, Text };

struct TextSetting {
    std::string Settings::*Member;
    AddressForm Form;
    // Whether an empty value stands for no host at all, which is a setting too.
    bool MayBeEmpty = true;
};

// Why the value cannot work, or nothing when it can.
std::optional<std::string_view> Objection(const TextSetting& setting, const std::string& value) {
    if (value.empty()) return setting.MayBeEmpty ? std::nullopt : std::optional<std::string_view>("is empty");
    if (value == kLocalTarget && (setting.Member == &Settings::PingAddress || setting.Member == &Settings::ProbeUrl)) {
        return std::nullopt;
    }
    switch (setting.Form) {
        case AddressForm::HostName: return IsLookupHost(value) ? std::nullopt : std::optional("is not a host name");
        case AddressForm::WebAddress:
            return IsWebAddress(value)
                       ? std::nullopt
                       : std::optional("is not an http or https address with a well-formed host and a valid port");
        case AddressForm::Text: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

Settings LoadSettings(const Files& files) {
    static const std::map<std::string, TextSetting> kTexts = {
        {"PingAddress", {&Settings::PingAddress, AddressForm::HostName}},
        // Without a probe the game would never know that it is online.
        {"ProbeUrl", {&Settings::ProbeUrl, AddressForm::WebAddress, false}},
        {"NtpHost", {&Settings::NtpHost, AddressForm::HostName}},
        {"ConsentUrl", {&Settings::ConsentUrl, AddressForm::WebAddress}},
        {"ConsentApiKey", {&Settings::ConsentApiKey, AddressForm::Text}},
        {"BackendUrl", {&Settings::BackendUrl, AddressForm::WebAddress}},
        {"BackendAuthKey", {&Settings::BackendAuthKey, AddressForm::Text}},
    };

    Settings settings;
    bool isPingAddressSet = false;
    const JsonValue stored = ReadJsonObject(files, "settings.json");
    for (const auto& [name, value] : stored.items()) {
        const auto text = kTexts.find(name);
        if (text != kTexts.end() && value.is_string()) {
            const std::string given = value.get<std::string>();
            // The value is not quoted: a key may have been pasted into the wrong setting.
            if (const auto objection = Objection(text->second, given)) {
                Log::Warning("settings.json: \"{}\" {}; the game goes on as without it", name, *objection);
                continue;
            }
            settings.*text->second.Member = given;
            isPingAddressSet = isPingAddressSet || name == "PingAddress";
        } else if (name == "NtpPort" && value.is_number_integer()) {
            const int64_t port = value.get<int64_t>();
            if (port >= 1 && port <= kMostPort) {
                settings.NtpPort = static_cast<int>(port);
            } else {
                Log::Warning("settings.json: \"NtpPort\" names no port from 1 to {}; the game goes on as without it",
                             kMostPort);
            }
        } else {
            Log::Warning("settings.json: \"{}\" is not a setting, or its value is of the wrong kind", name);
        }
    }
    // A ping that always succeeds would keep a real web probe from ever being asked.
    if (settings.ProbeUrl != kLocalTarget && !isPingAddressSet) settings.PingAddress.clear();
    return settings;
}

}  // namespace orbika::platform
