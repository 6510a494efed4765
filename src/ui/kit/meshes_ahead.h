#pragma once

#include "engine/scene/scene_object.h"

// For windows that open from nothing visible: their graphics can be built in the frames before they show.
namespace orbika::kit {

// Whether nothing at the object shows yet, because a canvas group at or above it is all but transparent, as in the
// first frames of a window's opening animation.
bool IsUnseen(const SceneObject& object);

// Builds the meshes of up to `most` graphics at and below `root` that its canvas would draw when it next shows: those
// on screen and not far outside what clips them, in drawing order, so that the top of a scrolled list comes first.
// Their pictures come into the atlas with them; those it keeps for a later frame are built again then. Graphics
// already built are passed over, so that a call each frame spreads the work. Returns how many it built.
int BuildMeshesAhead(const SceneObject& root, int most);

}  // namespace orbika::kit
