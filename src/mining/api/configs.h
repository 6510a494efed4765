#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orbika {
class Archive;
}

namespace orbika::mining {

// The ids of the three kinds of asteroid.
inline constexpr const char* kSmallAsteroidId = "asteroid";
inline constexpr const char* kMediumAsteroidId = "asteroid_medium";
inline constexpr const char* kBigAsteroidId = "asteroid_big";

struct OreConfig {
    std::string Id;
    int Amount = 0;

    void Fields(Archive& a);
};

// One kind of asteroid. A full one holds the amount of the first row.
struct AsteroidConfig {
    std::vector<OreConfig> Ores;

    void Fields(Archive& a);
};

// The price of a module's shuttle, counted from 1.
struct SpaceShuttleCostConfig {
    int Number = 0;
    double Cost = 0;

    void Fields(Archive& a);
};

// A shuttle at one level. Durations are in seconds.
struct SpaceShuttlePerLevelConfig {
    uint8_t Level = 0;
    int OreCapacity = 0;
    float MiningDuration = 0;
    float UnloadDuration = 0;
    float MovingSpeed = 0;
    // Of the step to the next level.
    double Price = 0;

    void Fields(Archive& a);
};

struct SpaceShuttleConfig {
    std::vector<SpaceShuttleCostConfig> ShuttleUnlockCostConfigs;
    // Found by position, whatever their own `Level` says.
    std::vector<SpaceShuttlePerLevelConfig> ShuttleConfigs;

    void Fields(Archive& a);
};

// Serves the tuning of mining, which is loaded once during the boot.
class IConfigProvider {
public:
    virtual ~IConfigProvider() = default;

    virtual const SpaceShuttleConfig& ShuttleConfig() const = 0;
    // The small asteroid's for an unknown id.
    virtual const AsteroidConfig& GetAsteroidConfig(const std::string& id) const = 0;
};

}  // namespace orbika::mining
