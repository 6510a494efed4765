/*
 * Moves one pooled object between use and pool, and finds its components by type and id. The
 * constructor gathers the IPoolObject scripts once and registers those that are also an
 * IPoolComponent; HandOut and ReturnToPool later notify the same list. A script added to the
 * object afterwards is neither told nor found.
 */
#include "framework/pool/pool_object.h"

#include <fmt/core.h>

#include <stdexcept>

namespace orbika::framework {

void ComponentProvider::Register(IPoolComponent& component) {
    // The id is optional and defaults to an empty one. Two components of one type can be
    // registered with the ids "" and "left", but a second "left" throws and the first entry stays.
    const auto* identified = dynamic_cast<IPoolComponentIdentifier*>(&component);
    const std::string id = identified ? identified->ComponentId() : "";
    const std::type_info& type = component.ComponentType();
    if (_components.emplace(std::pair(std::type_index(type), id), &component).second) return;

    if (!id.empty()) throw std::invalid_argument(fmt::format("Two {} components have the id {}.", NameOf(type), id));
    throw std::invalid_argument(fmt::format(
        "Component with type {} already registered.\n"
        "Try to implement IPoolComponentIdentifier interface for bind two or more components with same type\n",
        NameOf(type)));
}

IPoolComponent& ComponentProvider::Find(const std::type_info& type, const std::string& id) const {
    const auto found = _components.find({type, id});
    if (found == _components.end()) {
        throw std::out_of_range(fmt::format("The pooled object has no {} with the id \"{}\".", NameOf(type), id));
    }
    return *found->second;
}

// The pool passes in an instance that is switched off, so the search has to include inactive
// objects.
PoolObject::PoolObject(SceneObject& instance, SceneObject& poolParent)
    : _instance(instance),
      _poolParent(poolParent),
      _instanceId(instance.InstanceId()),
      _poolObjectScripts(instance.GetComponentsInChildren<IPoolObject>(Search::IncludeInactive)) {
    for (const Ref<IPoolObject>& script : _poolObjectScripts) {
        if (const Ref<IPoolComponent> component = script.As<IPoolComponent>()) _componentProvider.Register(*component);
    }
    // Comes after the whole registration loop, so a PostAwake hook can resolve any registered
    // sibling, whatever the order of the scripts.
    TellScripts(&IPoolObject::PostAwake);
}

void PoolObject::ReturnToPool() {
    _instance->SetActive(false);
    _instance->SetPosition(Vec3(0));
    _instance->SetRotation(Euler(0, 0, 0));
    _instance->SetParent(_poolParent.Get());
    // Set before the hooks and events, so their code sees the object as returned, reset and back
    // under the pool's parent.
    _isInsidePool = true;

    TellScripts(&IPoolObject::OnDisposeObject);
    OnDestroyed.Invoke();
    OnDestroyedOneTime.Invoke();
    OnDestroyedOneTime.Clear();
}

void PoolObject::HandOut() {
    _instance->SetActive(true);
    _isInsidePool = false;
    TellScripts(&IPoolObject::OnReuseObject);
}

void PoolObject::TellScripts(void (IPoolObject::*hook)(PoolObject&)) {
    for (const Ref<IPoolObject>& script : _poolObjectScripts) {
        // A script may be gone although its Ref is still in the list.
        if (script) ((*script).*hook)(*this);
    }
}

}  // namespace orbika::framework
