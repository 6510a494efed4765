/*
 * Finds built-in configs and does the untyped steps of IRemoteConfigService's templates.
 * ReadConfig takes the built-in config from BuiltInConfig and reads the published one over a copy
 * of it. A published config that fails costs only a warning and is dropped, while a built-in one
 * that fails throws, which GetCachedOrBuiltIn reports as a fault.
 */
#include "persistence/api/remote_config.h"

#include "engine/resources/resources.h"
#include "platform/log.h"

namespace orbika::persistence {

bool ReadBuiltInConfig(const std::string& resourcePath, CastTarget config) {
    const std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::Fault("The config \"{}\" is missing.", resourcePath);
        return false;
    }
    try {
        config.Read(Json::Parse(*text, resourcePath));
        return true;
    } catch (const JsonError& error) {
        Log::Fault("{}", error.what());
        return false;
    }
}

std::string PublishedConfigName(const std::string& key) { return "published config " + key; }

std::optional<Json> IRemoteConfigService::BuiltInConfig(const std::string& key, const std::string& resourcePath) {
    std::optional<Json> config = DefaultConfig(key);
    if (config && config->IsString()) config = Json::Parse(config->AsString(), "DefaultConfig/" + key);
    if (!config && !resourcePath.empty()) {
        if (const std::optional<std::string> text = Resources::LoadText(resourcePath)) {
            config = Json::Parse(*text, resourcePath);
        }
    }
    // A default that is null, or whose text is null, ends here as none: it filled the optional, so
    // the resource was not tried.
    if (config && config->IsNull()) return std::nullopt;
    return config;
}

bool IRemoteConfigService::ReadPublished(const Json& published, CastTarget over, bool overBuiltIn) {
    try {
        // A throw may leave the target part read; ReadConfigOver passes a local variable and drops
        // it on false.
        over.Read(published, overBuiltIn ? ReadMode::Over : ReadMode::OverNothing);
        return true;
    } catch (const JsonError& error) {
        Log::Warning("{}; the built-in config is used", error.what());
        return false;
    }
}

// Returns false in every case, so that the caller can warn and clear its flag in one statement.
bool IRemoteConfigService::WarnNotWhole(const std::string& key) {
    Log::Warning("The {} lacks a section; the built-in config is used", PublishedConfigName(key));
    return false;
}

void IRemoteConfigService::ReportUnreadable(const std::string& resourcePath, const JsonError* error) {
    if (error) return Log::Fault("{}", error->what());
    Log::Fault("The config \"{}\" is missing.", resourcePath);
}

}  // namespace orbika::persistence
