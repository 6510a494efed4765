#pragma once

#include <map>

#include "engine/input/input.h"
#include "engine/input/pointer.h"

namespace orbika {

// Reads the host's input at the start of every frame and sends pointer events to the interface and to colliders.
class EventSystem final : public Object {
public:
    static EventSystem& Current();
    EventSystem();

    // Switched off, it ends the presses under way without a click and sends no more events. Polled input goes on.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    // Everything under a screen point, topmost first: screen canvases, world canvases, then the nearest collider
    // that the main camera sees.
    static std::vector<PointerHit> RaycastAll(Vec2 screenPoint);
    static PointerHit Raycast(Vec2 screenPoint);
    // Whether anything under the point is on the layer "UI".
    static bool IsOverUi(Vec2 screenPoint);

    const Ref<SceneObject>& Selected() const { return _selected; }
    void SetSelected(Ref<SceneObject> object);

    Input& GetInput() { return _input; }

private:
    void Step();
    void FollowTouch(const Touch& touch);
    void FollowMouse();
    void FollowButton(Pointer& pointer, MouseButton button);
    void Press(Pointer& pointer, const PointerHit& hit);
    bool Scroll();
    void CancelPointers();

    Input _input;
    std::vector<platform::InputEvent> _events;
    std::map<int64_t, Pointer> _fingers;
    Pointer _mouse;
    Pointer _rightButton{PointerButton::Right};
    Pointer _middleButton{PointerButton::Middle};
    Ref<SceneObject> _selected;
    bool _enabled = true;
};

}  // namespace orbika
