#pragma once

#include "app/launch_options.h"

namespace orbika {
class World;
}

// What the game is made of.
namespace orbika::app {

// Registers every template, window and scene.
void RegisterContent(World& world, const LaunchOptions& options);

// Loads the first scene. Throws std::invalid_argument for an unknown sample.
void Launch(World& world, const LaunchOptions& options);

// Whether the boot has run and the loading screens are gone.
bool IsBooted();

}  // namespace orbika::app
