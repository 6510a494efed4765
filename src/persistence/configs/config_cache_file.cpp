/*
 * Reads a cached config's text by walking the parsed JSON depth first and picking out three values
 * by name. One name is carried by reference through the whole walk. Where a name comes twice, the
 * later value wins.
 */
#include "persistence/configs/config_cache_file.h"

#include "engine/data/numbers.h"
#include "engine/records/json.h"

namespace orbika::persistence {
namespace {

// In {"version": ["1.2"]} the array leaves the name alone, so "1.2" becomes the version; in
// {"version": {"id": "1.2"}} the inner name takes over and the value is skipped.
void ScanCacheTokens(const Json& value, std::string& lastName, ConfigData& config) {
    if (value.IsObject()) {
        for (const Json::Member& member : value.Members()) {
            lastName = member.Name;
            ScanCacheTokens(member.Value, lastName, config);
        }
    } else if (value.IsArray()) {
        for (const Json& item : value.Items()) ScanCacheTokens(item, lastName, config);
    } else if (value.IsString() && lastName == "version") {
        config.Version = value.AsString();
    } else if (value.IsString() && lastName == "config") {
        config.Config = value.AsString();
    } else if (value.GetKind() == Json::Kind::Integer && lastName == "storageConfigVersion") {
        // A number that does not parse as an int leaves the revision as it was.
        if (const std::optional<int> revision = ParseInt(value.AsText())) config.StorageConfigVersion = revision;
    }
}

}  // namespace

ConfigData ReadConfigCacheFile(std::string_view text, std::string_view file) {
    ConfigData config;
    std::string lastName;
    ScanCacheTokens(Json::Parse(text, file), lastName, config);
    return config;
}

}  // namespace orbika::persistence
