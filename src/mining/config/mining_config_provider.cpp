/*
 * Fills a map from asteroid id to ore config, one entry per table row, and hands out references to
 * its own entries, so Initialize has to run before the getters give real values.
 */
#include "mining/config/mining_config_provider.h"

#include "persistence/api/remote_config.h"

namespace orbika::mining {
namespace {

struct AsteroidSource {
    const char* RemoteKey;
    const char* Path;
    const char* Id;
};

constexpr AsteroidSource kAsteroidSources[] = {
    {"AsteroidSmall", "Config/AsteroidSmall", kSmallAsteroidId},
    {"AsteroidMedium", "Config/AsteroidMedium", kMediumAsteroidId},
    {"AsteroidBig", "Config/AsteroidBig", kBigAsteroidId},
};

const AsteroidConfig kNoAsteroid{};

}  // namespace

void MiningConfigProvider::Initialize(persistence::IRemoteConfigService& remoteConfig) {
    for (const AsteroidSource& source : kAsteroidSources) {
        _asteroidConfigs[source.Id] = remoteConfig.GetCachedOrBuiltIn<AsteroidConfig>(source.RemoteKey, source.Path);
    }
    _shuttleConfig = remoteConfig.GetCachedOrBuiltIn<SpaceShuttleConfig>(kShuttleConfigKey, kShuttleConfigPath);
}

const AsteroidConfig& MiningConfigProvider::GetAsteroidConfig(const std::string& id) const {
    if (const auto found = _asteroidConfigs.find(id); found != _asteroidConfigs.end()) return found->second;
    // An unknown id gets the map's first entry, and an empty map the static default, so there is
    // something to refer to in either case.
    return _asteroidConfigs.empty() ? kNoAsteroid : _asteroidConfigs.begin()->second;
}

}  // namespace orbika::mining
