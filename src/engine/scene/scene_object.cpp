/*
 * Holds the tree of scene objects and makes their components follow its changes. An object owns
 * its components and children, and `_active` caches its own switch combined with its parent's
 * state, so switching or moving an object goes through RefreshActive. A move changes the links
 * first, then notifies components, and creates or enables them last. Destroying ends the
 * components' lives, unhooks the object from its parent, marks the whole branch dead and hands it
 * to the scene's graveyard.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/scene/scene.h"

namespace orbika {

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    Scene& scene = Global<Scene>();
    if (!parent) parent = &scene.Root();
    if (!parent->IsAlive()) DeadReference::Throw(TypeId::Of<SceneObject>(), true);
    auto* object = new SceneObject(std::move(name));
    object->_instanceId = ++scene._lastInstanceId;
    object->_layer = parent->_layer;
    object->_active = parent->_active;
    object->_parent = parent;
    parent->_children.push_back(object);
    ++scene._objectCount;
    parent->NotifyChildrenChanged();
    return *object;
}

SceneObject::~SceneObject() {
    for (SceneObject* child : _children) delete child;
}

std::string SceneObject::Path() const { return Parent() ? _parent->Path() + '/' + _name : _name; }

void SceneObject::SetLayerRecursively(int layer) {
    _layer = layer;
    for (SceneObject* child : _children) child->SetLayerRecursively(layer);
}

// Activity

void SceneObject::SetActive(bool active) {
    if (_dying || std::exchange(_activeSelf, active) == active) return;
    RefreshActive();
    if (_parent) _parent->NotifyChildrenChanged();
}

bool SceneObject::IsUnderConstruction() const {
    // An active object ends the climb, as SpreadActive leaves nothing active below an object under
    // construction.
    return _underConstruction || (!_active && _parent && _parent->IsUnderConstruction());
}

void SceneObject::RefreshActive() {
    std::vector<Component*> affected;
    SpreadActive(affected);
    // Callbacks may switch things again, so each step acts on the state that it finds.
    for (Component* component : affected) {
        if (!component->GetObject()._active) component->StopAllRoutines();
    }
    // Two passes, so that an OnEnable can use another affected component whose OnCreate has
    // already run, wherever it is in the branch. The pointers hold, as a component destroyed
    // meanwhile stays in the graveyard and is passed over as dying.
    for (Component* component : affected) component->CreateIfDue();
    for (Component* component : affected) component->SyncEnabled();
}

void SceneObject::SpreadActive(std::vector<Component*>& affected) {
    const bool active = _activeSelf && !_underConstruction && _parent && _parent->_active;
    // An unchanged state ends the walk, since nothing below depends on more than this. If A is
    // switched off while its child B already was, A's components are listed and B's branch is left
    // alone.
    if (std::exchange(_active, active) == active) return;
    for (const auto& component : _components) affected.push_back(component.get());
    for (SceneObject* child : _children) child->SpreadActive(affected);
}

// Destruction

void SceneObject::Destroy() { Global<Scene>()._doomedObjects.push_back(this); }

void SceneObject::DestroyChildren() {
    for (SceneObject* child : _children) child->Destroy();
}

void SceneObject::DestroyImmediate() {
    if (std::exchange(_dying, true)) return;
    // All are disabled before any is destroyed, and all can still be read until the last has been.
    _activeSelf = false;
    RefreshActive();
    for (Component* component : ComponentsBelow(Search::IncludeInactive)) component->Finish();
    if (!IsAlive()) return;  // A callback destroyed an ancestor, and this object with it.

    SceneObject* parent = std::exchange(_parent, nullptr);
    // Unhooked before the graveyard takes it over, as the parent's destructor must not delete it
    // too.
    std::erase(parent->_children, this);
    Bury();
    Global<Scene>()._graveyard.emplace_back(this);
    parent->NotifyChildrenChanged();
}

void SceneObject::Bury() {
    _dying = true;
    for (const auto& component : _components) component->Expire();
    // The children stay in `_children`, so one graveyard entry frees the whole branch when its top
    // is deleted.
    for (SceneObject* child : _children) child->Bury();
    Expire();
    --Global<Scene>()._objectCount;
}

void SceneObject::KeepAcrossScenes() {
    _keptAcrossScenes = true;
    // Loading a scene checks the mark only on objects at the top, so this one has to move there.
    SetParent(nullptr);
}

// The tree

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
    if (!parent) parent = &Global<Scene>().Root();
    if (parent == _parent || _dying) return;
    if (!parent->IsAlive()) DeadReference::Throw(TypeId::Of<SceneObject>(), true);
    if (parent->IsChildOf(*this)) throw std::logic_error(fmt::format("\"{}\" cannot be its own ancestor", Path()));

    // Read before the links change, since the same calls would then go through the new parent.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    SceneObject* previous = std::exchange(_parent, parent);
    std::erase(previous->_children, this);
    parent->_children.push_back(this);
    MarkMoved();
    if (keepWorldPlacement) {
        SetPosition(position);
        SetRotation(rotation);
        const Vec3 outer = parent->WorldScale();
        // A world scale of 6 under a parent of 2 gives 3. An axis on which the parent is 0 cannot
        // be divided, and keeps its local value.
        SetLocalScale(glm::mix(scale / outer, _localScale, glm::equal(outer, Vec3(0))));
    }
    for (const auto& component : _components) component->OnReparented(keepWorldPlacement);
    for (Component* component : ComponentsBelow(Search::IncludeInactive)) component->OnParentChanged();
    previous->NotifyChildrenChanged();
    parent->NotifyChildrenChanged();
    RefreshActive();
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsChildOf(ancestor));
}

int SceneObject::SiblingIndex() const {
    return _parent ? static_cast<int>(std::ranges::find(_parent->_children, this) - _parent->_children.begin()) : 0;
}

void SceneObject::SetSiblingIndex(int index) {
    if (!_parent) return;
    index = std::clamp(index, 0, _parent->ChildCount() - 1);
    if (_parent->_children[index] == this) return;
    std::erase(_parent->_children, this);
    // The index is the final place: moving A to 2 in [A, B, C] leaves [B, C] and then gives [B, C,
    // A].
    _parent->_children.insert(_parent->_children.begin() + index, this);
    _parent->NotifyChildrenChanged();
}

Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    for (SceneObject* child : _children) {
        if (child->_name != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return child;
        // Siblings may share a name: if the first `Panel` has no `Icon`, `Panel/Icon` is looked
        // for in the next one.
        if (Ref<SceneObject> found = child->Find(path.substr(slash + 1))) return found;
    }
    return {};
}

Ref<SceneObject> SceneObject::FindDescendant(std::string_view name) const {
    for (SceneObject* child : _children) {
        if (child->_name == name) return child;
        if (Ref<SceneObject> found = child->FindDescendant(name)) return found;
    }
    return {};
}

void SceneObject::NotifyChildrenChanged() {
    if (_dying) return;
    // By index, as a callback may add components and so move the vector's storage.
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->OnChildrenChanged();
}

// Components

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    AttachAsleep(std::move(component));
    Wake(added);
}

void SceneObject::AttachAsleep(std::unique_ptr<Component> component) {
    if (!IsAlive()) DeadReference::Throw(TypeId::Of<SceneObject>(), true);
    component->_object = this;
    _components.emplace_back(std::move(component))->OnAttached();
}

void SceneObject::Wake(Component& component) {
    // An active object creates and enables the component now. An inactive one offers it an early
    // Prepare, unless it is still under construction.
    if (_active) {
        component.CreateIfDue();
        component.SyncEnabled();
    } else if (!IsUnderConstruction()) {
        Guard(component.FullTypeName(), [&] { component.Prepare(false); });
    }
}

void SceneObject::Detach(Component& component) {
    component.Expire();
    const auto entry = std::ranges::find(_components, &component, &std::unique_ptr<Component>::get);
    // Moved out and not deleted, as the component may be in the middle of one of its own methods.
    // It must belong to this object.
    Global<Scene>()._graveyard.push_back(std::move(*entry));
    _components.erase(entry);
}

// The result has the type that the cast was made for, perhaps an interface, so the caller must
// convert it back to exactly that type.
void* SceneObject::FindOwn(Cast cast) const {
    for (const auto& component : _components) {
        if (void* found = cast(component.get())) return found;
    }
    return nullptr;
}

void* SceneObject::FindAbove(Cast cast) const {
    void* found = FindOwn(cast);
    return found || !_parent ? found : _parent->FindAbove(cast);
}

void* SceneObject::FindBelow(Cast cast, Search search) const {
    if (void* found = FindOwn(cast)) return found;
    for (const SceneObject* child : _children) {
        // Tests the child's own switch and not `_active`, so a search that begins in an inactive
        // object still reaches children that are switched on themselves.
        if (search == Search::ActiveOnly && !child->_activeSelf) continue;
        if (void* found = child->FindBelow(cast, search)) return found;
    }
    return nullptr;
}

std::vector<void*> SceneObject::Collect(Cast cast, Search search, bool descend) const {
    std::vector<void*> found;
    CollectInto(found, cast, search, descend);
    return found;
}

void SceneObject::CollectInto(std::vector<void*>& found, Cast cast, Search search, bool descend) const {
    for (const auto& component : _components) {
        if (void* match = cast(component.get())) found.push_back(match);
    }
    if (!descend) return;
    for (const SceneObject* child : _children) {
        if (search == Search::IncludeInactive || child->_activeSelf) child->CollectInto(found, cast, search, true);
    }
}

// Returns a list of its own, so that callbacks may change the tree while a caller walks it.
std::vector<Component*> SceneObject::ComponentsBelow(Search search) const {
    std::vector<Component*> components;
    for (void* found : Collect(&CastTo<Component>, search, true)) components.push_back(static_cast<Component*>(found));
    return components;
}

}  // namespace orbika
