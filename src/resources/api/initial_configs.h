#pragma once

#include <string>
#include <vector>

#include "engine/records/archive.h"
#include "persistence/api/time_provider.h"

// The tuning that the game context binds for station resources.
namespace orbika::resources {

struct ResourceSaveData {
    std::string Id;
    float Amount = 0;
    float MaxAmount = 0;

    void Fields(Archive& a) {
        a("Id", Id);
        a("Amount", Amount);
        a("MaxAmount", MaxAmount);
    }
};

// A new game's stock and room of one resource, which a new game cannot begin below nothing: read over the built-in
// config, such a value keeps the built-in's, where a stock of -5 started the game with none.
struct StartingResourceData : ResourceSaveData {
    void Fields(Archive& a) {
        a("Id", Id);
        a("Amount", Amount, AtLeast(0.f));
        a("MaxAmount", MaxAmount, AtLeast(0.f));
    }
};

// The amounts and capacities that apply while there is no save.
struct StationResourcesDefaultConfig {
    std::vector<StartingResourceData> Resources;

    void Fields(Archive& a) { a("Resources", Resources); }
};

struct CrewOxygenConsumptionConfig {
    // For one member, before the member's own multiplier.
    float ConsumptionRatePerMin = 0;
    // In seconds.
    float ResourceRequestInterval = 0;

    void Fields(Archive& a) {
        a("ConsumptionRatePerMin", ConsumptionRatePerMin, AtLeast(0.f));
        // One past the calendar's end: the crew would never breathe.
        a("ResourceRequestInterval", ResourceRequestInterval, Above(0.f, persistence::kLongestWait<float>));
    }
};

// The seconds that a generator's cycle takes at one module level.
struct CycleDurationData {
    // Of no module below nothing; 0 is that of a module under its first construction.
    int Level = 0;
    float CycleDuration = 0;

    void Fields(Archive& a) {
        a("Level", Level, AtLeast(0));
        // A cycle past the calendar's end never completes: such a published one keeps the built-in's.
        a("CycleDuration", CycleDuration, Above(0.f, persistence::kLongestWait<float>));
    }
};

// The generator of one kind of module.
struct IModuleGeneratorConfig {
    std::vector<resources::CycleDurationData> CycleDurationData;
    int StacksLimit = 0;
    // The higher of the game's own limit and a published one, which bounds the stacks that a save holds: a config
    // bounds what may stack from now on, never what stands. Not read from a file.
    int KeptStacksLimit = 0;
    // The game's own rows, which a saved countdown that names no cycle, as one of an earlier build, is taken to have
    // counted: a longer published cycle carries it on from its share of the game's own. Not read from a file.
    std::vector<resources::CycleDurationData> BuiltInCycleDurationData;

    // From the level's first row, or else the last row of all; a minute when there are none.
    float CycleDurationAt(int level) const;
    // The same of the game's own rows, or of the rows in use where it has none.
    float BuiltInCycleDurationAt(int level) const;

    void Fields(Archive& a) {
        // Without rows every cycle would be the lookup's minute.
        a("CycleDurationData", CycleDurationData, NotEmpty("holds no level"));
        a("StacksLimit", StacksLimit, AtLeast(1));
    }
};

struct PowerModuleResourceGenConfig : IModuleGeneratorConfig {};
struct OxygenModuleResourceGenConfig : IModuleGeneratorConfig {};
struct FoodModuleResourceGenConfig : IModuleGeneratorConfig {};
struct MiningModuleResourceGenConfig : IModuleGeneratorConfig {};

}  // namespace orbika::resources
