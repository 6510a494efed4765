#pragma once

namespace orbika::app {

// Registers the templates of the HUD's two canvases.
void RegisterHud();

}  // namespace orbika::app
