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

}  // namespace orbika::persistence
