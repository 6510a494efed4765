/*
 * Keeps a ring of ready instances for each template name and hands them out in turn. PoolManager
 * checks the arguments and finds the PoolQueue, which moves its head to the back and, if that
 * object is in use, either grows or takes it back. The InstantiateFromPool overloads defined here
 * place the object after Take, when the reuse hooks have already run. CreatePool has to come
 * before the first take.
 */
#include "framework/pool/pool_manager.h"

#include <fmt/core.h>

#include <deque>
#include <stdexcept>

#include "engine/core/world.h"
#include "framework/pool/pool_installer.h"

namespace orbika::framework {

// The ring of one template's objects.
class PoolQueue {
public:
    // The pool's name is read from _prefab because the parameter has been moved from by then. This
    // relies on _prefab being declared before _poolParent, since members are initialised in the
    // order of their declaration.
    PoolQueue(Template prefab, int startSize, int increaseSizeBy)
        : _prefab(std::move(prefab)),
          _poolParent(GlobalPoolRoot().AddChild("Pool_" + _prefab.Name)),
          _increaseSizeBy(increaseSizeBy) {
        Grow(startSize);
    }

    // Only the head is examined, so the pool may grow although an object further back is free.
    PoolObject& Take() {
        // Turns the ring by one: A, B, C becomes B, C, A, and A is the candidate. The ring must
        // not be empty here, which CreatePool ensures by refusing a startSize below 1.
        _poolObjects.push_back(std::move(_poolObjects.front()));
        _poolObjects.pop_front();
        PoolObject* taken = _poolObjects.back().get();
        if (!taken->IsInsidePool()) {
            if (FlexibleSize()) {
                // The new objects go behind the busy one, and the first of them is handed out. If
                // A is busy in A, B and the pool grows by 2, the ring becomes B, A, C, D and C is
                // taken.
                taken = &Grow(_increaseSizeBy);
            } else {
                // Runs the dispose hooks and return events first, so the former user learns of the
                // loss before the object is handed out again.
                taken->ReturnToPool();
            }
        }
        taken->HandOut();
        return *taken;
    }

    void Dispose() {
        for (const std::shared_ptr<PoolObject>& object : _poolObjects) {
            // Skips an instance that is already gone.
            if (object->_instance) object->_instance->Destroy();
        }
    }

private:
    struct SharedRoot {
        Ref<SceneObject> Root;
    };

    // All pools hang their parent objects under this one root. It is made whenever the shared Ref
    // is empty, as it is for the first pool.
    static SceneObject& GlobalPoolRoot() {
        Ref<SceneObject>& root = Global<SharedRoot>().Root;
        if (!root) root = SceneObject::Create("Pool Manager Root");
        return *root;
    }

    bool FlexibleSize() const { return _increaseSizeBy > 0; }

    // Gives the first of the new objects.
    PoolObject& Grow(int count) {
        // Index of the first new object. `count` has to be at least 1, or the access at the end
        // would lie outside the deque. CreatePool ensures this for the start size, and
        // FlexibleSize for later growth.
        const size_t first = _poolObjects.size();
        for (int i = 0; i < count; ++i) {
            SceneObject& instance = Instantiate(_prefab, _poolParent.Get());
            // Has to precede the construction of the PoolObject, whose constructor runs PostAwake
            // and promises the hooks an object that is switched off.
            instance.SetActive(false);
            _poolObjects.push_back(std::make_shared<PoolObject>(instance, *_poolParent));
        }
        return *_poolObjects[first];
    }

    Template _prefab;
    Ref<SceneObject> _poolParent;
    int _increaseSizeBy;
    std::deque<std::shared_ptr<PoolObject>> _poolObjects;
};

class PoolManager : public Object, public IPoolManager {
public:
    // Only the name counts, so two different templates with the same name share one entry.
    bool IsPoolCreated(const Template& prefab) const override { return _poolMap.contains(prefab.Name); }

    void CreatePool(const Template& prefab, int startSize, int increaseSizeBy) override {
        // The checks come before the PoolQueue is built, because its constructor already creates
        // instances.
        RequirePrefab(prefab);
        if (startSize < 1) throw std::invalid_argument("Parameter startSize should be greater then zero.");
        if (increaseSizeBy < 0) throw std::invalid_argument("Parameter increaseSizeBy cannot be less then zero.");
        if (IsPoolCreated(prefab))
            throw std::logic_error(fmt::format("[PoolManager] Pool {} already exist.", prefab.Name));
        _poolMap.emplace(prefab.Name, std::make_shared<PoolQueue>(prefab, startSize, increaseSizeBy));
    }

    void DisposePool(const Template& prefab) override {
        // Copies the pointer instead of keeping PoolOf's reference, which would dangle after the
        // erase. The empty action posted below holds another copy, so the queue and its
        // PoolObjects outlive this call until World lets go of that action.
        const std::shared_ptr<PoolQueue> pool = PoolOf(prefab);
        pool->Dispose();
        _poolMap.erase(prefab.Name);
        // One of its own hooks may be running.
        World::Current().Post({this, [pool] {}});
    }

private:
    static void RequirePrefab(const Template& prefab) {
        if (!prefab) throw std::invalid_argument("Parameter prefab cannot be null.");
    }

    PoolObject& Take(const Template& prefab) override { return PoolOf(prefab)->Take(); }

    const std::shared_ptr<PoolQueue>& PoolOf(const Template& prefab) const {
        RequirePrefab(prefab);
        const auto found = _poolMap.find(prefab.Name);
        if (found == _poolMap.end())
            throw std::logic_error(fmt::format("[PoolManager] Pool {} not found.", prefab.Name));
        return found->second;
    }

    std::map<std::string, std::shared_ptr<PoolQueue>> _poolMap;
};

PoolObject& IPoolManager::InstantiateFromPool(const Template& prefab, SceneObject& parent) {
    PoolObject& taken = Take(prefab);
    taken.GetObject().SetParent(&parent);
    return taken;
}

PoolObject& IPoolManager::InstantiateFromPool(const Template& prefab, Vec3 position) {
    PoolObject& taken = Take(prefab);
    taken.GetObject().SetPosition(position);
    return taken;
}

PoolObject& IPoolManager::InstantiateFromPool(const Template& prefab, Vec3 position, Quat rotation) {
    PoolObject& taken = InstantiateFromPool(prefab, position);
    taken.GetObject().SetRotation(rotation);
    return taken;
}

PoolObject& IPoolManager::InstantiateFromPool(const Template& prefab, Vec3 position, Quat rotation,
                                              SceneObject& parent) {
    PoolObject& taken = InstantiateFromPool(prefab, position, rotation);
    taken.GetObject().SetParent(&parent);
    return taken;
}

void PoolInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<PoolManager, IPoolManager>(Scope::Shared);
}

}  // namespace orbika::framework
