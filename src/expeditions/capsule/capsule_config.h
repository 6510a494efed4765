#pragma once

#include "engine/records/archive.h"
#include "persistence/api/time_provider.h"

namespace orbika::expeditions {

inline constexpr const char* kCapsuleConfigKey = "SpaceCapsuleMiniGameConfig";
inline constexpr const char* kCapsuleConfigPath = "Config/SpaceCapsuleMiniGameConfig";

// The capsule's tuning. Times are seconds; the three "Speed" values are the durations of the moves. Each kind of loot
// has a count that switches it on when above 0 and multiplies what it pays, and a chance out of 101.
struct SpaceCapsuleMiniGameConfig {
    float SpawnTimeIntervalFrom = 0;
    float SpawnTimeIntervalTo = 0;
    float CapsuleEnteringSpeed = 0;
    float CapsuleExitingSpeed = 0;
    float CapsuleStationaryTimeStop = 0;
    float CapsuleStationaryTimeRound = 0;
    float CapsuleStationaryTimeStart = 0;

    int RewardItemsTypesHc = 0;
    int RewardScMultiplier = 0;
    int RewardItemsTypesOxygen = 0;
    int RewardItemsTypesEnergy = 0;
    int RewardItemsTypesFood = 0;
    int RewardItemsTypesKeyA = 0;
    int RewardItemsTypesKeyB = 0;

    float RewardItemDropChancesHc = 0;
    float RewardItemDropChancesSc = 0;
    float RewardItemDropChancesOxygen = 0;
    float RewardItemDropChancesEnergy = 0;
    float RewardItemDropChancesFood = 0;
    float RewardItemDropChancesKeyA = 0;
    float RewardItemDropChancesKeyB = 0;

    void Fields(Archive& a) {
        // A wait of none sends a capsule every frame. The wait is drawn between the two whichever is the larger. A
        // wait or a move past the calendar's end would never end.
        constexpr float kLongest = persistence::kLongestWait<float>;
        a("SpawnTimeIntervalFrom", SpawnTimeIntervalFrom, Above(0.f, kLongest));
        a("SpawnTimeIntervalTo", SpawnTimeIntervalTo, Above(0.f, kLongest));
        a("CapsuleEnteringSpeed", CapsuleEnteringSpeed, Within(0.f, kLongest));
        a("CapsuleExitingSpeed", CapsuleExitingSpeed, Within(0.f, kLongest));
        a("CapsuleStationaryTimeStop", CapsuleStationaryTimeStop, Within(0.f, kLongest));
        a("CapsuleStationaryTimeRound", CapsuleStationaryTimeRound, Within(0.f, kLongest));
        a("CapsuleStationaryTimeStart", CapsuleStationaryTimeStart, Within(0.f, kLongest));
        // A capsule's reward below nothing would take from the wallet or the store.
        a("RewardItemsTypesHc", RewardItemsTypesHc, AtLeast(0));
        a("RewardScMultiplier", RewardScMultiplier, AtLeast(0));
        a("RewardItemsTypesOxygen", RewardItemsTypesOxygen, AtLeast(0));
        a("RewardItemsTypesEnergy", RewardItemsTypesEnergy, AtLeast(0));
        a("RewardItemsTypesFood", RewardItemsTypesFood, AtLeast(0));
        a("RewardItemsTypesKeyA", RewardItemsTypesKeyA, AtLeast(0));
        a("RewardItemsTypesKeyB", RewardItemsTypesKeyB, AtLeast(0));
        a("RewardItemDropChancesHc", RewardItemDropChancesHc);
        a("RewardItemDropChancesSc", RewardItemDropChancesSc);
        a("RewardItemDropChancesOxygen", RewardItemDropChancesOxygen);
        a("RewardItemDropChancesEnergy", RewardItemDropChancesEnergy);
        a("RewardItemDropChancesFood", RewardItemDropChancesFood);
        a("RewardItemDropChancesKeyA", RewardItemDropChancesKeyA);
        a("RewardItemDropChancesKeyB", RewardItemDropChancesKeyB);
    }
};

}  // namespace orbika::expeditions
