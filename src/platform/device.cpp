#include "platform/device.h"

#include <fmt/core.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/files.h"
#include "platform/log.h"

namespace orbika::platform {
namespace {

constexpr const char* kDefaultLanguage = "en";
constexpr std::string_view kDeviceIdFile = "device_id";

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

// Made up at the first start, so that it says nothing about the machine. It lands with the first group, and waits
// with it on a disk that refuses it. A file that holds no id, as one that damage emptied, is given a new one, and
// still tells that a start has run here, as does one longer than any record, which is not read, or one that cannot be
// read. So does a folder in its place, which no file can replace: the id is then made afresh at each start and not
// written, since a group that held it could never land, and neither could the records of every frame after it.
Device LoadDevice(Files& files, const std::function<std::string()>& newId, bool isolated) {
    std::optional<std::string> stored;
    if (files.Exists(kDeviceIdFile) && files.Size(kDeviceIdFile) > kMostRecordBytes) {
        Log::Warning("{} is longer than any id, and a new one is made", files.FullPath(kDeviceIdFile));
        stored.emplace();
    } else {
        try {
            stored = files.Read(kDeviceIdFile, kMostRecordBytes);
        } catch (const FileError&) {
            // Kept as it stands (Files::Read): this run goes by an id of its own, and a later start reads the file.
            stored.emplace();
        }
    }
    if (stored && !stored->empty()) return DescribeDevice(std::move(*stored), /*isNewInstallation=*/false, isolated);
    if (!stored && files.FolderExists(kDeviceIdFile)) {
        Log::Warning("{} is a folder, so the device's id is not kept", files.FullPath(kDeviceIdFile));
        return DescribeDevice(newId(), /*isNewInstallation=*/false, isolated);
    }
    std::string id = newId();
    files.WriteBehind(kDeviceIdFile, id);
    return DescribeDevice(std::move(id), /*isNewInstallation=*/!stored, isolated);
}

}  // namespace orbika::platform
