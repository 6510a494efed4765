#pragma once

#include "engine/scene/template.h"

namespace orbika::cheats {

// Puts the standard templates of the console's views among the resources.
void RegisterCheatViewConfig();

// The screen with its main page, for a place inside a canvas.
Template CheatScreenTemplate();

}  // namespace orbika::cheats
