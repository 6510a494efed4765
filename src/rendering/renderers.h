#pragma once

namespace orbika::rendering {

// Gives the pipeline the game's two lists of features: 0 for play, and 1 for placing a module.
void SetUpRenderers();

}  // namespace orbika::rendering
