#pragma once

#include "engine/core/object.h"
#include "engine/data/ordered_map.h"
#include "mining/api/configs.h"

namespace orbika::persistence {
class IRemoteConfigService;
}

namespace orbika::mining {

// Reads the ore of the three kinds of asteroid and the shuttles' prices and levels: the remote values where there are
// any, else the game's own.
class MiningConfigProvider : public Object, public IConfigProvider {
public:
    static constexpr const char* kShuttleConfigKey = "SpaceShuttleConfig";
    static constexpr const char* kShuttleConfigPath = "Config/SpaceShuttleConfig";

    void Initialize(persistence::IRemoteConfigService& remoteConfig);

    const SpaceShuttleConfig& ShuttleConfig() const override { return _shuttleConfig; }
    const AsteroidConfig& GetAsteroidConfig(const std::string& id) const override;

private:
    SpaceShuttleConfig _shuttleConfig;
    OrderedMap<std::string, AsteroidConfig> _asteroidConfigs;
};

}  // namespace orbika::mining
