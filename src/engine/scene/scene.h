#pragma once

#include <functional>

#include "engine/core/world.h"
#include "engine/scene/scene_object.h"

namespace orbika {

// All scene objects, their per-frame callbacks, and the list of scenes that can be loaded. Use `Global<Scene>()`.
class Scene : public Object {
public:
    // Fills an object named after the scene. Nothing in it is created until the builder returns.
    using Builder = std::function<void(SceneObject& scene)>;

    Scene();
    ~Scene() override;

    // The hidden parent of the objects at the top.
    SceneObject& Root() const { return *_root; }
    int ObjectCount() const { return _objectCount; }

    // Scenes, indexed in the order they are registered
    void Register(std::string name, Builder builder);
    int SceneCount() const { return static_cast<int>(_scenes.size()); }
    // -1 for an unknown name, and before the first load.
    int IndexOf(std::string_view name) const;
    int ActiveIndex() const { return _activeIndex; }
    std::string ActiveName() const;

    // Loading destroys every object that is not kept across scenes, then builds and creates the new ones.
    void LoadNow(int index);
    // The same at the start of the next frame; `onLoaded` follows the new objects' creation.
    void Load(int index, Callback<> onLoaded = {});
    Event<> OnSceneLoaded;

private:
    friend class Component;
    friend class SceneObject;
    struct Entry {
        std::string Name;
        Builder Build;
    };
    static constexpr int kUpdate = 0;
    static constexpr int kLateUpdate = 1;

    void Enlist(Component& component);
    void Delist(Component& component);
    void Unlist(Component& component, int list);
    void Decline(Component& component, int list);
    void StartNewComponents();
    void RunList(int list, void (Component::*step)(), const char* name);
    void Broadcast(const std::function<void(Component&)>& message);
    void DestroyTopObjects(bool includingKept);
    void CleanUp();

    std::unique_ptr<SceneObject> _root;
    // A component that leaves makes a gap, closed at the next run.
    std::vector<Component*> _lists[2];
    std::vector<Ref<Component>> _starting;
    std::vector<Ref<SceneObject>> _doomedObjects;
    std::vector<Ref<Component>> _doomedComponents;
    // Destroyed, but kept in memory until the end of the frame, when no call can still be running in them.
    std::vector<std::unique_ptr<Object>> _graveyard;
    std::vector<Entry> _scenes;
    int _activeIndex = -1;
    int _lastInstanceId = 0;
    int _objectCount = 0;
};

// Components anywhere in the scene, by class or interface, in the order of the tree.
template <class T>
Ref<T> FindComponent(Search search = Search::ActiveOnly) {
    return Global<Scene>().Root().GetComponentInChildren<T>(search);
}

template <class T>
std::vector<Ref<T>> FindComponents(Search search = Search::ActiveOnly) {
    return Global<Scene>().Root().GetComponentsInChildren<T>(search);
}

}  // namespace orbika
