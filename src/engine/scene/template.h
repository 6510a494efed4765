#pragma once

#include <functional>
#include <unordered_map>

#include "engine/scene/scene_object.h"

namespace orbika {

// Holds a new object back while its children and components are put together: none is injected, created or enabled
// before `Finish`. An object that is never finished is destroyed.
class Construction {
public:
    Construction(std::string name, SceneObject* parent);
    ~Construction();
    Construction(const Construction&) = delete;
    Construction& operator=(const Construction&) = delete;

    SceneObject& Root() const { return *_root; }
    // Injects every view, inactive ones too; then creates all that is active; then enables it.
    SceneObject& Finish();

private:
    friend class Scene;
    // A scene's views can only be injected once its first object has made their context.
    void FinishScene();
    void Release(bool prepare);
    void PrepareComponents();

    SceneObject* _root;
    bool _finished = false;
};

// A recipe for an object with its children and components. One that calls `SetActive(false)` on its root yields
// inactive instances, whose creation waits until they are switched on.
struct Template {
    std::string Name;
    std::function<void(SceneObject& root)> Build;

    explicit operator bool() const { return static_cast<bool>(Build); }
};

// Builds a template under `parent`, or at the top of the scene; in the second form at a place in the world.
SceneObject& Instantiate(const Template& recipe, SceneObject* parent = nullptr);
SceneObject& Instantiate(const Template& recipe, Vec3 position, Quat rotation, SceneObject* parent = nullptr);

// The same, giving a component of the new root. It throws when the root has none.
template <class T>
T& Instantiate(const Template& recipe, SceneObject* parent = nullptr) {
    return *Instantiate(recipe, parent).GetComponent<T>();
}

// Tells a component that is being copied which clone stands for which original. Children are copied before parents.
class CloneMap {
public:
    // The clone of an object or component; the original itself when it lies outside what is cloned.
    Ref<SceneObject> Of(const Ref<SceneObject>& original) const;
    template <class T>
    Ref<T> Of(const Ref<T>& original) const {
        return original ? Of(Ref<SceneObject>(original->GetObject()))->template GetComponent<T>() : Ref<T>();
    }

private:
    friend SceneObject& Clone(const SceneObject&, SceneObject*);
    void Copy(const SceneObject& original, SceneObject& clone);

    std::unordered_map<const SceneObject*, SceneObject*> _clones;
};

// Copies a live object as it is now, with its children and the components that know how (`Component::CopyTo`).
SceneObject& Clone(const SceneObject& original, SceneObject* parent);

}  // namespace orbika
