/*
 * Moves a component through its life by comparing the state it should be in with the one it has
 * reached. CreateIfDue has to come before SyncEnabled, as only a component whose OnCreate has
 * returned can run. SyncEnabled joins or leaves the scene's frame lists, and Finish ends the life
 * once. The callbacks go through Call, which logs what they throw, so one failure does not stop
 * the rest.
 */
#include "engine/scene/component.h"

#include "engine/core/guard.h"
#include "engine/scene/scene.h"

namespace orbika {

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    SyncEnabled();
}

void Component::Destroy() { Global<Scene>()._doomedComponents.push_back(this); }

void Component::DestroyImmediate() {
    if (_dying) return;
    // OnDisable and OnDestroy still find the component on its object, as Detach comes after them.
    Finish();
    _object->Detach(*this);
}

bool Component::CanRunRoutines() const { return IsAlive() && _object && _object->IsActiveInHierarchy(); }

void Component::Update() { Global<Scene>().Decline(*this, Scene::kUpdate); }

void Component::LateUpdate() { Global<Scene>().Decline(*this, Scene::kLateUpdate); }

void Component::CreateIfDue() {
    if (_created || _dying || !_object->IsActiveInHierarchy()) return;
    // Set before the callback, so that an OnCreate that switches its object off and on does not
    // run twice.
    _created = true;
    Guard(FullTypeName(), [this] { Prepare(true); });
    Call(&Component::OnCreate, "OnCreate");
    _ready = true;
}

void Component::SyncEnabled() {
    const bool shouldRun = _ready && _enabled && !_dying && _object->IsActiveInHierarchy();
    if (shouldRun == _running) return;
    // Stored before the callback: an OnEnable that calls SetEnabled(false) gets its OnDisable from
    // the nested call, and nothing is repeated.
    _running = shouldRun;
    if (shouldRun) {
        Global<Scene>().Enlist(*this);
        Call(&Component::OnEnable, "OnEnable");
    } else {
        Global<Scene>().Delist(*this);
        Call(&Component::OnDisable, "OnDisable");
    }
}

void Component::Finish() {
    if (std::exchange(_dying, true)) return;
    SyncEnabled();
    if (_created) Call(&Component::OnDestroy, "OnDestroy");
}

void Component::Call(void (Component::*step)(), const char* name) {
    try {
        (this->*step)();
    } catch (...) {
        Log::CurrentException(fmt::format("{}::{} on \"{}\"", FullTypeName(), name, _object->Path()));
    }
}

}  // namespace orbika
