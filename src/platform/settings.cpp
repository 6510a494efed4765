#include "platform/settings.h"

#include "platform/json_file.h"

namespace orbika::platform {

Settings LoadSettings(const Files& files) {
    static const std::map<std::string, std::string Settings::*> kTexts = {
        {"PingAddress", &Settings::PingAddress},
        {"ProbeUrl", &Settings::ProbeUrl},
        {"NtpHost", &Settings::NtpHost},
        {"ConsentUrl", &Settings::ConsentUrl},
        {"ConsentApiKey", &Settings::ConsentApiKey},
        {"BackendUrl", &Settings::BackendUrl},
        {"BackendAuthKey", &Settings::BackendAuthKey},
    };

    Settings settings;
    const JsonValue stored = ReadJsonObject(files, "settings.json");
    for (const auto& [name, value] : stored.items()) {
        if (kTexts.contains(name) && value.is_string()) {
            settings.*kTexts.at(name) = value.get<std::string>();
        } else if (name == "NtpPort" && value.is_number_unsigned()) {
            settings.NtpPort = value.get<int>();
        } else {
            Log::Warning("settings.json: \"{}\" is not a setting, or its value is of the wrong kind", name);
        }
    }
    // A ping that always succeeds would keep a real web probe from ever being asked.
    if (settings.ProbeUrl != kLocalTarget && !stored.contains("PingAddress")) settings.PingAddress.clear();
    return settings;
}

}  // namespace orbika::platform
