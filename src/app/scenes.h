#pragma once

#include "app/launch_options.h"

namespace orbika {
class SceneObject;
}

// The application's two scenes. A context maps all its installers before its first boot command, and their order is
// the order both of the boot commands and of the commands bound to one signal.
namespace orbika::app {

inline constexpr const char* kGameScene = "Game";

void BuildLauncherScene(SceneObject& scene, const LaunchOptions& options);
void BuildGameScene(SceneObject& scene);

}  // namespace orbika::app
