#pragma once

#include "engine/canvas/canvas.h"
#include "engine/routines/routine.h"

namespace orbika::ui {

// A part of a window that opens at alpha 0 and fades in a few frames later builds its meshes and pictures over those
// unseen frames, as much in each as the atlas's share for a frame allows, so that the frame in which it first shows
// finds them made. Only what that frame would draw is built: graphics that are switched on, not under another group
// that hides them, and not scrolled far out of their mask or off the screen. It ends once the group shows, or once
// nothing is left to build. Run it on the window's own object, whose switching off ends it.
Routine PrepareUnseen(Ref<CanvasGroup> group);

}  // namespace orbika::ui
