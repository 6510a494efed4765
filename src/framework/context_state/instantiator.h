/*
 * Builds objects from templates and returns a component of theirs, under a default parent when the
 * caller names none. Both overloads ask the virtual Transform for that parent at the time of the
 * call, so a subclass changes the place by overriding it alone.
 */
#pragma once

#include "engine/injection/inject.h"
#include "engine/scene/template.h"

namespace orbika::framework {

// Builds templates under a default parent.
class IInstantiator {
public:
    virtual ~IInstantiator() = default;

    virtual SceneObject& Transform() const = 0;

    template <class T>
    T& Instantiate(const Template& recipe, SceneObject* parent = nullptr) const {
        return orbika::Instantiate<T>(recipe, parent ? parent : &Transform());
    }
    template <class T>
    T& Instantiate(const Template& recipe, Vec3 position, Quat rotation, SceneObject* parent = nullptr) const {
        // The built object must carry a T, since the result is dereferenced directly.
        return *orbika::Instantiate(recipe, position, rotation, parent ? parent : &Transform()).GetComponent<T>();
    }
};

// Builds under the context's root.
class DefaultInstantiator : public Object, public IInstantiator {
public:
    SceneObject& Transform() const override { return *_contextView; }

private:
    Inject<SceneObject> _contextView{this, kContextRoot};
};

}  // namespace orbika::framework
