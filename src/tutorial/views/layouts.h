#pragma once

#include "tutorial/core/tutorial_config.h"

namespace orbika::tutorial {

// The hand's canvas, the highest of the overlays: above the bubble (2000), what an unmask step lifts (2100) and the
// highlighter (2199).
inline constexpr int kPointerOrder = 2200;

// The overlays in "TutorialComponents", and in "TutorialElements" what steps put into them: Dialogue, Pointer,
// DoubleClickPointer and Pulse.
void RegisterTemplates();

// The two canvases, over every window.
void BuildCanvases(SceneObject& parent, TutorialConfig& config);

}  // namespace orbika::tutorial
