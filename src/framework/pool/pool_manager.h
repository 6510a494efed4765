#pragma once

#include "engine/scene/template.h"
#include "framework/pool/pool_object.h"

namespace orbika::framework {

// Keeps one pool of ready instances for each template, which it knows by name. A missing template, a bad size, and a
// pool that exists already or not yet all throw.
class IPoolManager {
public:
    virtual ~IPoolManager() = default;

    virtual bool IsPoolCreated(const Template& prefab) const = 0;
    // When the next object in turn is in use, the pool grows by `increaseSizeBy`; with 0 it takes that object back.
    virtual void CreatePool(const Template& prefab, int startSize, int increaseSizeBy = 0) = 0;
    // Destroys the objects in use too.
    virtual void DisposePool(const Template& prefab) = 0;

    // The object is placed after its components have been told of the reuse.
    PoolObject& InstantiateFromPool(const Template& prefab) { return Take(prefab); }
    PoolObject& InstantiateFromPool(const Template& prefab, SceneObject& parent);
    PoolObject& InstantiateFromPool(const Template& prefab, Vec3 position);
    PoolObject& InstantiateFromPool(const Template& prefab, Vec3 position, Quat rotation);
    PoolObject& InstantiateFromPool(const Template& prefab, Vec3 position, Quat rotation, SceneObject& parent);

protected:
    virtual PoolObject& Take(const Template& prefab) = 0;
};

template <class TArgs, class TResult>
class IPooledComponentFactory {
public:
    virtual ~IPooledComponentFactory() = default;
    virtual TResult& Create(TArgs args) = 0;
};

// A view that makes its pools when it is injected. A feature's factory implements Create.
template <class TArgs, class TResult>
class PooledComponentFactory : public View, public IPooledComponentFactory<TArgs, TResult> {
protected:
    virtual void PostInject() = 0;
    void CreateGrowingPool(const Template& prefab) { _poolManager->CreatePool(prefab, 1, 1); }

    Inject<IPoolManager> _poolManager{this};

private:
    void OnInjected() final { PostInject(); }
};

template <class TArgs, class TResult>
class PooledSingleFactory : public PooledComponentFactory<TArgs, TResult> {
public:
    explicit PooledSingleFactory(Template prefab) : _prefab(std::move(prefab)) {}

protected:
    void PostInject() override { this->CreateGrowingPool(_prefab); }

    Template _prefab;
};

template <class TArgs, class TResult>
class PooledArrayFactory : public PooledComponentFactory<TArgs, TResult> {
public:
    explicit PooledArrayFactory(std::vector<Template> prefabs) : _prefabs(std::move(prefabs)) {}

protected:
    void PostInject() override {
        for (const Template& prefab : _prefabs) this->CreateGrowingPool(prefab);
    }

    std::vector<Template> _prefabs;
};

}  // namespace orbika::framework
