#pragma once

#include "engine/core/guard.h"
#include "engine/input/pointer_event.h"

namespace orbika {

// The object's enabled components that implement a handler.
template <class Handler>
std::vector<Ref<Component>> HandlersOn(const SceneObject& object) {
    std::vector<Ref<Component>> handlers;
    for (const auto& component : object.Components()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get()))
            handlers.emplace_back(*component);
    }
    return handlers;
}

// The nearest object at or above `object` that has such a handler.
template <class Handler>
Ref<SceneObject> FindHandler(SceneObject* object) {
    while (object && HandlersOn<Handler>(*object).empty()) object = object->Parent();
    return object;
}

// Calls an object's handlers as the event system does, which also serves for made-up events:
//
//     SendEvent(shuttle, &IPointerDownHandler::OnPointerDown, PointerEvent{});
template <class Handler, class... Parameters, class... Arguments>
void SendEvent(const Ref<SceneObject>& object, void (Handler::*method)(Parameters...), const Arguments&... arguments) {
    if (!object) return;
    for (const Ref<Component>& component : HandlersOn<Handler>(*object)) {
        if (!component || !component->IsActiveAndEnabled()) continue;
        Guard(component->TypeName(), [&] { (dynamic_cast<Handler&>(*component).*method)(arguments...); });
    }
}

}  // namespace orbika
