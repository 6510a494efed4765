#include "engine/input/event_system.h"

#include "engine/canvas/raycaster.h"
#include "engine/core/world.h"
#include "engine/drawing/camera.h"
#include "engine/input/handlers.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "platform/host.h"

namespace orbika {
namespace {

void AddColliderHit(Vec2 screenPoint, std::vector<PointerHit>& hits) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    const auto hit = Physics::Raycast(camera->ScreenPointToRay(screenPoint), camera->FarClip, camera->CullingMask);
    if (hit) hits.push_back({hit->GetObject(), true});
}

std::vector<PointerHit> GraphicHits(Vec2 screenPoint) {
    std::vector<PointerHit> hits;
    for (const UiHit& hit : GraphicRaycaster::RaycastAll(screenPoint)) {
        hits.push_back({hit.Target->GetObject(), hit.InWorld});
    }
    return hits;
}

}  // namespace

EventSystem& EventSystem::Current() { return Global<EventSystem>(); }

EventSystem::EventSystem() { World::Current().On(Phase::Input).Add(this, &EventSystem::Step); }

std::vector<PointerHit> EventSystem::RaycastAll(Vec2 screenPoint) {
    std::vector<PointerHit> hits = GraphicHits(screenPoint);
    AddColliderHit(screenPoint, hits);
    return hits;
}

PointerHit EventSystem::Raycast(Vec2 screenPoint) {
    std::vector<PointerHit> hits = GraphicHits(screenPoint);
    if (hits.empty()) AddColliderHit(screenPoint, hits);
    return hits.empty() ? PointerHit() : hits.front();
}

bool EventSystem::IsOverUi(Vec2 screenPoint) {
    return std::ranges::any_of(RaycastAll(screenPoint),
                               [](const PointerHit& hit) { return hit.Target->Layer() == Layers::kUI; });
}

void EventSystem::SetSelected(Ref<SceneObject> object) {
    if (object == _selected) return;
    SendEvent(std::exchange(_selected, object), &ISelectHandler::OnDeselect);
    if (object == _selected) SendEvent(object, &ISelectHandler::OnSelect);
}

void EventSystem::Step() {
    CurrentHost().TakeInput(_events);
    _input.BeginFrame(_events, World::Current().ScreenSize().y);

    // A handler may switch the system off, which already holds for the next finger.
    for (const Touch& touch : _input.Touches()) {
        if (_enabled) FollowTouch(touch);
    }
    if (_enabled) FollowMouse();
    if (!_enabled) CancelPointers();
    if (_input.WheelDelta() != 0 && !(_enabled && Scroll())) _input.PinchWithWheel();
}

void EventSystem::FollowTouch(const Touch& touch) {
    const bool isFinger = touch.Source == TouchSource::Finger;
    Pointer& pointer = isFinger ? _fingers[touch.FingerId] : _mouse;
    const PointerHit hit = Raycast(touch.Position);
    pointer.MoveTo(touch.Position, hit);

    if (touch.Phase == TouchPhase::Began) Press(pointer, hit);
    if (!touch.IsOver()) return;
    pointer.Release(touch.Phase == TouchPhase::Ended);
    if (isFinger) {
        pointer.Leave();
        _fingers.erase(touch.FingerId);
    }
}

void EventSystem::FollowMouse() {
    if (_input.MouseMoved() && _input.TouchCount() == 0) {
        _mouse.MoveTo(_input.PointerPosition(), Raycast(_input.PointerPosition()));
    }
    FollowButton(_rightButton, MouseButton::Right);
    FollowButton(_middleButton, MouseButton::Middle);
}

void EventSystem::FollowButton(Pointer& pointer, MouseButton button) {
    const bool isPressed = _input.WasButtonPressed(button);
    if (!isPressed && !pointer.IsDown()) return;

    const PointerHit hit = Raycast(_input.PointerPosition());
    pointer.MoveTo(_input.PointerPosition(), hit);
    if (isPressed) Press(pointer, hit);
    if (_input.WasButtonReleased(button)) {
        pointer.Release(true);
        pointer.Leave();
    }
}

void EventSystem::Press(Pointer& pointer, const PointerHit& hit) {
    if (FindHandler<ISelectHandler>(hit.Target.Get()) != _selected) SetSelected(nullptr);
    pointer.Press();
}

bool EventSystem::Scroll() {
    const PointerEvent event{.Position = _input.PointerPosition(),
                             .Scroll = _input.WheelDelta(),
                             .Hit = Raycast(_input.PointerPosition()).Target};
    const Ref<SceneObject> handler = FindHandler<IScrollHandler>(event.Hit.Get());
    if (!handler) return false;
    SendEvent(handler, &IScrollHandler::OnScroll, event);
    return true;
}

void EventSystem::CancelPointers() {
    const auto cancel = [](Pointer& pointer) {
        pointer.Release(false);
        pointer.Leave();
    };
    for (auto& [finger, pointer] : _fingers) cancel(pointer);
    _fingers.clear();
    for (Pointer* pointer : {&_mouse, &_rightButton, &_middleButton}) cancel(*pointer);
}

}  // namespace orbika
