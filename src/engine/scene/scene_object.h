#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace orbika {

// Whether a search also looks at objects that are switched off.
enum class Search { ActiveOnly, IncludeInactive };

// A named place in the scene's tree, with its position, rotation, scale and components. The scene owns it.
class SceneObject final : public Object {
public:
    // A new active object at the top of the scene, or under `parent`.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    SceneObject& AddChild(std::string name) { return Create(std::move(name), this); }
    ~SceneObject() override;

    // Identity
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The names from the top of the scene down to here, joined by '/'.
    std::string Path() const;
    int InstanceId() const { return _instanceId; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    // See layers.h. A new child starts on its parent's layer.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    void SetLayerRecursively(int layer);

    // Switching on and off runs the components' callbacks before it returns.
    void SetActive(bool active);
    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _active; }

    // Destruction takes the children along. Until the end of the frame a deferred one changes nothing.
    void Destroy();
    void DestroyImmediate();
    void DestroyChildren();
    // Moves the object to the top of the scene and lets it outlast scene loads.
    void KeepAcrossScenes();

    // The tree
    SceneObject* Parent() const { return _parent && _parent->_parent ? _parent : nullptr; }
    void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
    bool IsChildOf(const SceneObject& ancestor) const;
    int ChildCount() const { return static_cast<int>(_children.size()); }
    SceneObject& Child(int index) const { return *_children.at(index); }
    // The live list: copy it before a loop that adds, moves or at once destroys children.
    const std::vector<SceneObject*>& Children() const { return _children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(_parent->ChildCount()); }
    // A child by its name or by a path of names; the first descendant of that name, depth first.
    Ref<SceneObject> Find(std::string_view path) const;
    Ref<SceneObject> FindDescendant(std::string_view name) const;

    // Placement relative to the parent
    Vec3 LocalPosition() const { return _localPosition; }
    Quat LocalRotation() const { return _localRotation; }
    Vec3 LocalScale() const { return _localScale; }
    Vec3 LocalEulerAngles() const { return orbika::EulerAngles(_localRotation); }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }

    // Placement in the world
    const Mat4& WorldMatrix() const {
        if (_worldIsStale) RefreshWorldMatrix();
        return _world;
    }
    Vec3 Position() const { return WorldMatrix()[3]; }
    Quat Rotation() const;
    Vec3 EulerAngles() const { return orbika::EulerAngles(Rotation()); }
    Vec3 WorldScale() const;
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void LookAt(Vec3 target, Vec3 up = kUp);
    // Along, and about, the object's own axes.
    void Translate(Vec3 offset) { SetPosition(Position() + Rotation() * offset); }
    void Rotate(Vec3 degrees) { SetLocalRotation(glm::normalize(_localRotation * Euler(degrees))); }
    Vec3 TransformPoint(Vec3 local) const { return WorldMatrix() * Vec4(local, 1); }
    // An axis that is scaled to zero counts as unscaled.
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Changes whenever the world placement has.
    uint32_t PlacementVersion() const { return WorldMatrix(), _placementVersion; }
    // Raised when the world placement changes, and not again until it has been read. Listeners only take note.
    Event<> OnMoved;

    // Components. On an active object a new one is created and enabled before the call returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        T* component = new T(std::forward<Args>(args)...);
        Attach(std::unique_ptr<Component>(component));
        return *component;
    }
    template <class T>
    T& GetOrAddComponent() {
        const Ref<T> found = GetComponent<T>();
        return found ? *found : AddComponent<T>();
    }
    // The two halves of AddComponent, for what must happen between them.
    void AttachAsleep(std::unique_ptr<Component> component);
    void Wake(Component& component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Lookups by class or interface. Those in children and parents begin with this object, and go depth first.
    template <class T>
    Ref<T> GetComponent() const {
        return static_cast<T*>(FindOwn(&CastTo<T>));
    }
    template <class T>
    Ref<T> GetComponentInParent() const {
        return static_cast<T*>(FindAbove(&CastTo<T>));
    }
    template <class T>
    Ref<T> GetComponentInChildren(Search search = Search::ActiveOnly) const {
        return static_cast<T*>(FindBelow(&CastTo<T>, search));
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return AsRefs<T>(Collect(&CastTo<T>, Search::IncludeInactive, false));
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Search search = Search::ActiveOnly) const {
        return AsRefs<T>(Collect(&CastTo<T>, search, true));
    }

private:
    friend class Component;
    friend class Construction;
    friend class Scene;
    using Cast = void* (*)(Component*);

    explicit SceneObject(std::string name) : _name(std::move(name)) {}

    template <class T>
    static void* CastTo(Component* component) {
        return dynamic_cast<T*>(component);
    }
    template <class T>
    static std::vector<Ref<T>> AsRefs(const std::vector<void*>& found) {
        std::vector<Ref<T>> refs;
        for (void* component : found) refs.emplace_back(static_cast<T*>(component));
        return refs;
    }
    void* FindOwn(Cast cast) const;
    void* FindAbove(Cast cast) const;
    void* FindBelow(Cast cast, Search search) const;
    std::vector<void*> Collect(Cast cast, Search search, bool descend) const;
    void CollectInto(std::vector<void*>& found, Cast cast, Search search, bool descend) const;
    std::vector<Component*> ComponentsBelow(Search search) const;

    void Attach(std::unique_ptr<Component> component);
    void Detach(Component& component);
    bool IsUnderConstruction() const;
    void RefreshActive();
    void SpreadActive(std::vector<Component*>& affected);
    void NotifyChildrenChanged();
    void Bury();

    void MarkMoved();
    void RefreshWorldMatrix() const;

    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale{1};
    mutable Mat4 _world;
    mutable uint32_t _placementVersion = 0;
    mutable bool _worldIsStale = true;
    bool _activeSelf = true;
    bool _active = true;
    bool _underConstruction = false;
    bool _keptAcrossScenes = false;
    bool _dying = false;
    // Objects at the top have the scene's hidden root here.
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _name;
    std::string _tag;
    int _layer = 0;
    int _instanceId = 0;
};

}  // namespace orbika
