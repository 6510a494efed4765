#pragma once

#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/event.h"
#include "engine/injection/view.h"

namespace orbika::framework {

class PoolObject;

// A component that follows its object in and out of a pool.
class IPoolObject {
public:
    virtual ~IPoolObject() = default;

    // Once, when the object has been built and switched off.
    virtual void PostAwake(PoolObject& poolObject) = 0;
    // Handed out and already active, but still at the origin.
    virtual void OnReuseObject(PoolObject& poolObject) = 0;
    // Taken back and already switched off.
    virtual void OnDisposeObject(PoolObject& poolObject) = 0;
};

// A component that its pooled object can be asked for.
class IPoolComponent {
public:
    virtual ~IPoolComponent() = default;
    virtual const std::type_info& ComponentType() const = 0;
};

// Tells apart several components of one type on one pooled object. An empty id counts as none.
class IPoolComponentIdentifier {
public:
    virtual ~IPoolComponentIdentifier() = default;
    virtual std::string ComponentId() const = 0;
};

// The components of one pooled object by type and id. It throws for a duplicate, and for one that it lacks.
class ComponentProvider {
public:
    void Register(IPoolComponent& component);

    template <class T>
    T& Resolve(const std::string& id = {}) const {
        return dynamic_cast<T&>(Find(typeid(T), id));
    }

private:
    IPoolComponent& Find(const std::type_info& type, const std::string& id) const;

    std::map<std::pair<std::type_index, std::string>, Ref<IPoolComponent>> _components;
};

// One instance of a pool's template. The pool owns it.
class PoolObject : public Object {
public:
    PoolObject(SceneObject& instance, SceneObject& poolParent);

    SceneObject& GetObject() const { return *_instance; }
    int InstanceId() const { return _instanceId; }
    bool IsInsidePool() const { return _isInsidePool; }
    SceneObject& PoolParent() const { return *_poolParent; }

    template <class T>
    T& ResolveComponent(const std::string& componentId = {}) const {
        return _componentProvider.Resolve<T>(componentId);
    }

    // Returning an object that is already inside repeats the hooks and events.
    void ReturnToPool();

    // Raised at every return, and at the next return only.
    Event<> OnDestroyed;
    Event<> OnDestroyedOneTime;

private:
    friend class PoolQueue;
    void HandOut();
    void TellScripts(void (IPoolObject::*hook)(PoolObject&));

    Ref<SceneObject> _instance;
    Ref<SceneObject> _poolParent;
    int _instanceId;
    bool _isInsidePool = true;
    std::vector<Ref<IPoolObject>> _poolObjectScripts;
    ComponentProvider _componentProvider;
};

// What the two bases of pooled components share.
template <class Base>
class PooledBase : public Base, public IPoolObject, public IPoolComponent {
public:
    void PostAwake(PoolObject& poolObject) override { _poolObject = poolObject; }
    void OnReuseObject(PoolObject&) override {}
    void OnDisposeObject(PoolObject&) override {}

    // Both do nothing for a component that was never pooled, and neither destroys anything.
    void ReturnToPool() {
        if (_poolObject) _poolObject->ReturnToPool();
    }
    void Destroy() { ReturnToPool(); }

    template <class T>
    T& ResolveComponent() const {
        return _poolObject->ResolveComponent<T>();
    }

protected:
    Ref<PoolObject> _poolObject;
};

// A pooled component, which names the type that it is found under.
class PoolBehaviour : public PooledBase<Component> {};

// A pooled view, found under its own class.
class PoolViewBehaviour : public PooledBase<View> {
public:
    const std::type_info& ComponentType() const override { return typeid(*this); }
};

}  // namespace orbika::framework
