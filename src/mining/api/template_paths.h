#pragma once

namespace orbika::mining {

// The templates from which a tutorial stages mining, without the field and without a fleet.
inline constexpr const char* kTutorialAsteroidPath = "Prefabs/AsteroidMediumTutorial";
inline constexpr const char* kTutorialShuttlePath = "Prefabs/SpaceShuttleTutorial";
inline constexpr const char* kCapacityViewPath = "AsteroidCapacityView";
inline constexpr const char* kAssigningViewPath = "AsteroidShuttleAssigningView";

}  // namespace orbika::mining
