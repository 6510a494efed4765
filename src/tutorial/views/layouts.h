#pragma once

#include "tutorial/core/tutorial_config.h"

namespace orbika::tutorial {

// The overlays in "TutorialComponents", and in "TutorialElements" what steps put into them: Dialogue, Pointer,
// DoubleClickPointer and Pulse.
void RegisterTemplates();

// The two canvases, over every window.
void BuildCanvases(SceneObject& parent, TutorialConfig& config);

}  // namespace orbika::tutorial
