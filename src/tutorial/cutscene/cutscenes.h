#pragma once

#include "engine/scene/scene_object.h"

namespace orbika::tutorial {

// The cutscenes that the game scene holds. Each waits, hidden, to be played by its id.
void AddCutscenes(SceneObject& parent);

}  // namespace orbika::tutorial
