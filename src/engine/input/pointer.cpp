/*
 * Turns one pointer's positions, presses and releases into events for the handlers on scene
 * objects. MoveTo records the position and the hit that Press and Release later read, so each of
 * those must follow a move to the place where it happens. Press picks the receivers of the press,
 * the click and the drag, which can be different objects on one chain of parents. A drag then
 * narrows that choice: it may pass to an object further up, and it takes the click and sometimes
 * the press away.
 */
#include "engine/input/pointer.h"

#include "engine/input/handlers.h"

namespace orbika {
namespace {

// In pixels.
constexpr float kDragThreshold = 10;
// The world follows a finger that pans the camera, so staying on one object there does not prove a tap.
constexpr float kWorldClickSlack = 20;

// An object with several drag handlers is willing only if all of them want the direction.
bool WantsDragAlong(const SceneObject& object, Vec2 direction) {
    return std::ranges::all_of(HandlersOn<IDragHandler>(object), [&](const Ref<Component>& handler) {
        return handler.As<IDragHandler>()->WantsDrag(direction);
    });
}

}  // namespace

bool Pointer::TakesPresses(const SceneObject& object) {
    return !HandlersOn<IPointerDownHandler>(object).empty() || !HandlersOn<IPointerUpHandler>(object).empty() ||
           !HandlersOn<IPointerClickHandler>(object).empty();
}

Ref<SceneObject> Pointer::PressTarget(SceneObject* hit) {
    while (hit && !TakesPresses(*hit)) hit = hit->Parent();
    return hit;
}

void Pointer::MoveTo(Vec2 position, const PointerHit& hit) {
    // Delta stays zero while the pointer is up, so mere hovering never gets as far as Drag.
    _event.Delta = _isDown ? position - _event.Position : Vec2(0);
    _event.Position = position;
    _event.Hit = hit.Target;
    _isOverWorld = hit.InWorld;
    Hover(hit.Target.Get());
    if (_event.Delta != Vec2(0)) Drag();
}

void Pointer::Hover(SceneObject* hit) {
    std::vector<Ref<SceneObject>> hovered;
    for (; hit; hit = hit->Parent()) hovered.emplace_back(hit);
    // The member is replaced before any event goes out and the loops walk local lists, so a
    // handler that causes another hover cannot disturb them.
    const std::vector<Ref<SceneObject>> before = std::exchange(_hovered, hovered);

    for (const Ref<SceneObject>& object : before) {
        if (!std::ranges::count(hovered, object)) SendEvent(object, &IPointerExitHandler::OnPointerExit, _event);
    }
    for (const Ref<SceneObject>& object : hovered) {
        if (!std::ranges::count(before, object)) SendEvent(object, &IPointerEnterHandler::OnPointerEnter, _event);
    }
}

void Pointer::Press() {
    SceneObject* hit = _event.Hit.Get();
    _isDown = true;
    _pressedInWorld = _isOverWorld;
    _event.PressPosition = _event.Position;
    _pressed = PressTarget(hit);
    _clickable = FindHandler<IPointerClickHandler>(hit);
    _dragged = FindHandler<IDragHandler>(hit);

    SendEvent(_pressed, &IPointerDownHandler::OnPointerDown, _event);
    SendEvent(_dragged, &IDragHandler::OnDragPossible, _event);
}

void Pointer::Drag() {
    const Vec2 travel = _event.Position - _event.PressPosition;
    // Once lost, the click does not come back, even if the finger returns to where it pressed.
    if (_pressedInWorld && glm::length(travel) > kWorldClickSlack) _clickable = nullptr;
    if (!_dragged) return;
    // A travel of 6 across and 8 up has length 10 and so starts the drag. The same move then also
    // sends the first OnDrag.
    if (!_event.IsDragging && glm::length(travel) >= kDragThreshold) BeginDrag(travel);
    if (_event.IsDragging) SendEvent(_dragged, &IDragHandler::OnDrag, _event);
}

void Pointer::BeginDrag(Vec2 direction) {
    // Climbs from the handler nearest the press to the first that wants the direction. If none
    // does, the nearest one gets the drag after all.
    Ref<SceneObject> willing = _dragged;
    while (willing && !WantsDragAlong(*willing, direction)) willing = FindHandler<IDragHandler>(willing->Parent());
    if (willing) _dragged = willing;

    _event.IsDragging = true;
    _clickable = nullptr;
    SendEvent(_dragged, &IDragHandler::OnBeginDrag, _event);
    // Clearing _pressed here keeps Release from sending this object a second OnPointerUp.
    if (_pressed != _dragged) SendEvent(std::exchange(_pressed, nullptr), &IPointerUpHandler::OnPointerUp, _event);
}

void Pointer::Release(bool mayClick) {
    if (!std::exchange(_isDown, false)) return;
    // Decided before OnPointerUp goes out, since its handlers may change the scene.
    const bool isClick = mayClick && _clickable == FindHandler<IPointerClickHandler>(_event.Hit.Get());

    SendEvent(_pressed, &IPointerUpHandler::OnPointerUp, _event);
    if (isClick) SendEvent(_clickable, &IPointerClickHandler::OnPointerClick, _event);
    if (_event.IsDragging) SendEvent(_dragged, &IDragHandler::OnEndDrag, _event);
    // Reset last, so that the handlers of the release still see whether it ends a drag.
    _event.IsDragging = false;
}

}  // namespace orbika
