#pragma once

#include "engine/scene/scene_object.h"

// For windows that open from nothing visible: their graphics can be built in the frames before they show.
namespace orbika::kit {

// How much the object shows through the canvas groups at and above it: 0 in the first frames of a window's opening
// animation, between 0 and 1 while it fades in.
float ShownAlpha(const SceneObject& object);
// Below this a canvas shows nothing.
inline constexpr float kUnseenAlpha = 0.002f;
inline bool IsUnseen(const SceneObject& object) { return ShownAlpha(object) < kUnseenAlpha; }

// Builds the meshes of up to `most` graphics at and below `root` that its canvas would draw when it next shows: those
// on screen and not far outside what clips them, in drawing order, so that the top of a scrolled list comes first.
// Their pictures come into the atlas with them; those it keeps for a later frame are built again then. Graphics
// already built are passed over, so that a call each frame spreads the work. Returns how many it built.
// `withinShare` also stops it once the pictures drawn in this frame have used the atlas's share for a frame.
int BuildMeshesAhead(const SceneObject& root, int most, bool withinShare = false);

}  // namespace orbika::kit
