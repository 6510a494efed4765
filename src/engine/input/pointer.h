#pragma once

#include "engine/input/pointer_event.h"

namespace orbika {

// What lies under a screen point.
struct PointerHit {
    Ref<SceneObject> Target;
    // A collider, or a graphic on a canvas in the world.
    bool InWorld = false;
};

// Follows one finger or mouse button, and sends the events of its hovering, press, drag and release.
class Pointer {
public:
    explicit Pointer(PointerButton button = PointerButton::Left) { _event.Button = button; }

    static bool TakesPresses(const SceneObject& object);
    // The object that a press on `hit` would go to.
    static Ref<SceneObject> PressTarget(SceneObject* hit);

    void MoveTo(Vec2 position, const PointerHit& hit);
    void Press();
    void Release(bool mayClick);
    void Leave() { Hover(nullptr); }
    bool IsDown() const { return _isDown; }

private:
    void Hover(SceneObject* hit);
    void Drag();
    void BeginDrag(Vec2 direction);

    PointerEvent _event;
    bool _isOverWorld = false;
    // From the object under the pointer up to the top of the scene.
    std::vector<Ref<SceneObject>> _hovered;

    bool _isDown = false;
    bool _pressedInWorld = false;
    Ref<SceneObject> _pressed;
    Ref<SceneObject> _clickable;
    Ref<SceneObject> _dragged;
};

}  // namespace orbika
