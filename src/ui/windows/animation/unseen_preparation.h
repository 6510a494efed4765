#pragma once

#include "engine/canvas/canvas.h"
#include "engine/routines/routine.h"

namespace orbika::ui {

// A part of a window that opens at alpha 0 and fades in a few frames later builds its meshes and pictures over those
// unseen frames (`kit::BuildMeshesAhead`), so that the frame in which it first shows finds them made. It ends once the
// group shows, or once nothing is left to build. Run it on the window's own object, whose switching off ends it.
Routine PrepareUnseen(Ref<CanvasGroup> group);

}  // namespace orbika::ui
