#include "platform/device.h"

#include <fmt/core.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>

namespace orbika::platform {
namespace {

constexpr const char* kDefaultLanguage = "en";

std::string LanguageOfLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string language = value;
        language = language.substr(0, language.find_first_of(".@"));
        std::ranges::replace(language, '_', '-');
        return language == "C" || language == "POSIX" ? kDefaultLanguage : language;
    }
    return kDefaultLanguage;
}

}  // namespace

Device DescribeDevice(std::string uniqueId, bool isNewInstallation, bool isolated) {
    Device device{.ApplicationVersion = ORBIKA_VERSION,
                  .PackageId = "game.orbika.station",
                  .UniqueId = std::move(uniqueId),
                  .IsNewInstallation = isNewInstallation,
                  .Model = "Desktop",
                  .OperatingSystem = "Linux",
                  .Language = kDefaultLanguage};
    if (isolated) return device;

    device.Language = LanguageOfLocale();
    if (utsname system{}; uname(&system) == 0) {
        device.Model = fmt::format("Desktop {}", system.machine);
        device.OperatingSystem = fmt::format("{} {}", system.sysname, system.release);
    }
    return device;
}

}  // namespace orbika::platform
