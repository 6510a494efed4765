#pragma once

#include "engine/core/object.h"

namespace orbika {

class CloneMap;
class SceneObject;

// A piece of behaviour or data on a scene object, which owns it. Its life, in order:
// OnCreate (when the object is first active), OnEnable, Start (before the first Update), Update and LateUpdate every
// frame, OnDisable, OnDestroy. The constructor only stores its arguments: the object is not known yet.
// A component's routines end when its object is switched off.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& GetObject() const { return *_object; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // True between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return _running; }

    // Removes this component alone, at the end of the frame or now.
    void Destroy();
    void DestroyImmediate();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    // Only for a component that was created.
    virtual void OnDestroy() {}

    // The application's life, for components on active objects
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*isPaused*/) {}
    virtual void OnApplicationQuit() {}

    // The hierarchy, whether active or not. These must not change it.
    // The component has been put on its object, which may still be under construction.
    virtual void OnAttached() {}
    // The object itself has a new parent.
    virtual void OnReparented(bool /*keptWorldPlacement*/) {}
    // The object, or one above it, has a new parent.
    virtual void OnParentChanged() {}
    // A child was added, removed, moved in the order, or switched on or off.
    virtual void OnChildrenChanged() {}

    // Adds a twin of this component to a clone of its object. A component that does not is left out of clones.
    virtual void CopyTo(SceneObject& /*clone*/, const CloneMap& /*clones*/) const {}

    // The engine's step ahead of OnCreate and Start, by which views join their context. It is offered earlier, without
    // `isDue`, to components that are built inactive.
    virtual void Prepare(bool /*isDue*/) {}

    bool CanRunRoutines() const override;

private:
    friend class CloneMap;
    friend class Construction;
    friend class Scene;
    friend class SceneObject;

    // Private, as these take the component off the frame's lists: one that overrides neither costs nothing per frame.
    virtual void Update();
    virtual void LateUpdate();

    void CreateIfDue();
    void SyncEnabled();
    void Finish();
    void Call(void (Component::*step)(), const char* name);

    SceneObject* _object = nullptr;
    // Places in the scene's lists for Update and LateUpdate; -1 when not listed.
    int _listed[2] = {-1, -1};
    bool _wants[2] = {true, true};
    bool _enabled = true;
    bool _created = false;
    bool _ready = false;  // OnCreate has returned
    bool _started = false;
    bool _running = false;
    bool _dying = false;
};

}  // namespace orbika
