#pragma once

#include "engine/scene/scene_object.h"

namespace orbika {

enum class PointerButton { Left, Right, Middle };

// One finger's, or one mouse button's, press as it stands. Positions are screen pixels, y up.
struct PointerEvent {
    PointerButton Button = PointerButton::Left;
    Vec2 Position;
    // The movement since the last frame.
    Vec2 Delta;
    Vec2 PressPosition;
    // Wheel notches, positive away from the player.
    float Scroll = 0;
    bool IsDragging = false;
    // The topmost object under the pointer now.
    Ref<SceneObject> Hit;
};

// Components receive pointers by implementing these, on a graphic's object, a collider's or one above either. An event
// goes to the nearest object that has an enabled handler for it, and there to every such handler.

class IPointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;

protected:
    ~IPointerDownHandler() = default;
};

// Goes to the object that was pressed, wherever the release is; also when a drag takes the press away from it.
class IPointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEvent& event) = 0;

protected:
    ~IPointerUpHandler() = default;
};

// A press and a release on the same object, with no drag between them.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEvent& event) = 0;

protected:
    ~IPointerClickHandler() = default;
};

// Entering and leaving reach every object above the one that is hit.
class IPointerEnterHandler {
public:
    virtual void OnPointerEnter(const PointerEvent& event) = 0;

protected:
    ~IPointerEnterHandler() = default;
};

class IPointerExitHandler {
public:
    virtual void OnPointerExit(const PointerEvent& event) = 0;

protected:
    ~IPointerExitHandler() = default;
};

class IDragHandler {
public:
    // The press that may become a drag.
    virtual void OnDragPossible(const PointerEvent&) {}
    // A drag in a direction that is declined goes to a handler further up, if one wants it.
    virtual bool WantsDrag(Vec2 /*direction*/) const { return true; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~IDragHandler() = default;
};

// Wheel movement that no such handler takes becomes a pinch.
class IScrollHandler {
public:
    virtual void OnScroll(const PointerEvent& event) = 0;

protected:
    ~IScrollHandler() = default;
};

// The selected object is the control that was pressed last.
class ISelectHandler {
public:
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;

protected:
    ~ISelectHandler() = default;
};

}  // namespace orbika
