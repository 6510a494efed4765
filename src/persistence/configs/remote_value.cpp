/*
 * Interprets the text of a remote value, first as a pointer to a cloud file and then as a record.
 * One scanner of dotted numbers serves both the path of a pointer and the texts that are searched
 * for versions. An empty or absent value gives an empty record and not none.
 */
#include "persistence/configs/remote_value.h"

#include <algorithm>
#include <climits>

#include "engine/data/numbers.h"
#include "persistence/api/object_formatter.h"

namespace orbika::persistence {
namespace {

// The runs of two to `mostNumbers` numbers joined by dots.
std::vector<std::string> FindDottedNumbers(std::string_view text, int mostNumbers) {
    constexpr std::string_view kDigits = "0123456789";
    const auto endOfNumber = [&](size_t start) {
        return std::min(text.find_first_not_of(kDigits, start), text.size());
    };

    std::vector<std::string> found;
    for (size_t start = 0, end = 0; (start = text.find_first_of(kDigits, end)) != std::string_view::npos;) {
        int numbers = 1;
        end = endOfNumber(start);
        // A dot counts only with a digit after it, so "1.2." ends as "1.2".
        while (numbers < mostNumbers && text.substr(end).starts_with('.') && endOfNumber(end + 1) > end + 1) {
            end = endOfNumber(end + 1);
            ++numbers;
        }
        if (numbers > 1) found.emplace_back(text.substr(start, end - start));
    }
    return found;
}

std::optional<ConfigData> ReadFilePointer(const PathConfigData& pointer) {
    const std::string fileName = pointer.Path.substr(pointer.Path.rfind('/') + 1);
    const bool hasExtension = fileName.find('.') != std::string::npos && !fileName.ends_with('.');
    if (pointer.Version.empty() || !hasExtension) return std::nullopt;

    // The path "live/1.2.0/shop.json" with the pointer's version "7" gives version "1.2.0",
    // revision 7 and config "shop.json".
    const std::vector<std::string> versions = FindDottedNumbers(pointer.Path, INT_MAX);
    return ConfigData{.Version = versions.empty() ? "" : versions.front(),
                      .StorageConfigVersion = ParseInt(pointer.Version),
                      .Config = fileName};
}

}  // namespace

std::optional<ConfigData> ReadRemoteValue(const std::optional<std::string>& text) {
    if (!text || text->empty()) return ConfigData();
    constexpr bool kExplainFailure = false;
    // The pointer goes first, because the cast to ConfigData also accepts objects that hold
    // neither version nor config.
    if (const auto pointer = ObjectFormatter::Cast<PathConfigData>(*text, kExplainFailure)) {
        if (const std::optional<ConfigData> record = ReadFilePointer(*pointer)) return record;
    }
    return ObjectFormatter::Cast<ConfigData>(*text, kExplainFailure);
}

std::vector<Version> FindVersions(std::string_view text) {
    std::vector<Version> versions;
    for (const std::string& numbers : FindDottedNumbers(text, 3)) {
        if (const std::optional<Version> version = Version::Parse(numbers)) {
            // A missing third number is raised to 0, so that "1.2" compares as 1.2.0.
            versions.push_back({version->Major, version->Minor, std::max(version->Build, 0)});
        }
    }
    return versions;
}

}  // namespace orbika::persistence
