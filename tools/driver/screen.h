#pragma once

#include <optional>
#include <string>
#include <vector>

#include "driver/script.h"
#include "engine/scene/scene_object.h"

// What a player would see. Places are the engine's screen pixels, y up; what is printed counts from the top left.
namespace orbika::driver {

// The active objects that a target names, in the order of the scene. A quoted target is text that a label contains;
// labels that say exactly that come first. Any other is a name or the end of a path, where '_' also stands for a
// space, and a closing [N] picks the Nth.
std::vector<Ref<SceneObject>> FindActive(const Word& target);
// Those of them that show inside the window. Lying under something else does not count as hidden.
std::vector<Ref<SceneObject>> FindVisible(const Word& target);

// Where an object is, even outside the window: by its rectangle, its colliders or its renderers.
std::optional<Rect> PlaceOf(const SceneObject& object);
// The part of the window that the masks above an object leave to it.
Rect ViewportOf(const SceneObject& object);

// What the visible labels at and below an object say.
std::string CaptionOf(const SceneObject& object);
// The path as a script writes it.
std::string TargetPathOf(const SceneObject& object);

// Every visible text and everything that can be tapped, a line each.
std::string DescribeScreen();
// An object and all below it, with their components.
std::string DescribeTree(const SceneObject& object);

}  // namespace orbika::driver
