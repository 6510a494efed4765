#pragma once

#include "engine/scene/template.h"

namespace orbika::station {
struct ModuleParts;
}

namespace orbika::mining {

inline constexpr const char* kShuttlePath = "Prefabs/SpaceShuttle";
inline constexpr const char* kAsteroidsManagerTemplatePath = "Asteroids Manager";

// The three kinds of asteroid, by their config ids.
Template AsteroidTemplate(const char* asteroidId);
Template ShuttleTemplate();
// The field, with its spawn points read from "Prefabs/AsteroidSpawns/".
void BuildAsteroidsManager(SceneObject& root);
// A mining module's fleet with its pads and waiting places, and the crusher's effect.
void AddMiningParts(const station::ModuleParts& module);

void RegisterTemplates();
void RegisterAsteroidTemplates();
void RegisterShuttleTemplates();

}  // namespace orbika::mining
