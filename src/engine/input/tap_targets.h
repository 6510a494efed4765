#pragma once

#include <optional>
#include <vector>

#include "engine/scene/scene_object.h"

// What a finger can reach, for whoever plays the game from outside. Points are screen pixels, y up.
namespace orbika {

class Camera;

struct TapTarget {
    Ref<SceneObject> Target;
    Rect Area;
    // Where a tap reaches it.
    Vec2 Point;
};

// The object that would take a tap at this point: the one that handles it, or else the one that swallows it.
Ref<SceneObject> TapTargetAt(Vec2 screenPoint);

// Where an object is on screen, by its rectangle or else by the colliders at and below it.
std::optional<Rect> ScreenRectOf(const SceneObject& object);
Rect ScreenRectOf(const Bounds& box, const Camera& camera);
// The smallest rectangle round both.
Rect Enclosing(const std::optional<Rect>& area, const Rect& more);

// A point on screen, as near the object's middle as can be, where a tap goes to it, to something inside it or to the
// control that it is a part of. None when it is covered or out of sight.
std::optional<Vec2> FindTapPoint(SceneObject& object);

// Everything that handles taps and can be reached now, in the order of the scene.
std::vector<TapTarget> ListTapTargets();

}  // namespace orbika
