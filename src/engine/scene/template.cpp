/*
 * Builds object trees while they are held back, then wakes them in one go. Instantiate and Clone
 * both open a Construction, fill its root and call Finish; if the filling throws, the destructor
 * destroys the half-built tree. Release then fixes the order: activation, preparation, creation,
 * enabling.
 */
#include "engine/scene/template.h"

#include "engine/core/guard.h"

namespace orbika {

Construction::Construction(std::string name, SceneObject* parent)
    : _root(&SceneObject::Create(std::move(name), parent)) {
    _root->_underConstruction = true;
    // Only the effective state is cleared. IsActiveSelf stays as it was, so a recipe's own
    // SetActive(false) can still be told apart from being held back.
    _root->_active = false;
}

Construction::~Construction() {
    if (!_finished) _root->DestroyImmediate();
}

SceneObject& Construction::Finish() {
    // Inside a larger construction, that one's end does the work.
    Release(!_root->_parent->IsUnderConstruction());
    return *_root;
}

void Construction::FinishScene() {
    Release(false);
    PrepareComponents();
}

void Construction::Release(bool prepare) {
    // Set before any hook runs, so that an exception from here on doesn't make the destructor
    // destroy the tree.
    _finished = true;
    _root->_underConstruction = false;
    // Active already while they are prepared, so that an injection hook can start a routine.
    std::vector<Component*> activated;
    _root->SpreadActive(activated);
    if (prepare) PrepareComponents();
    // Two passes: with components A and B, both are offered creation before either is enabled.
    for (Component* component : activated) component->CreateIfDue();
    for (Component* component : activated) component->SyncEnabled();
    if (_root->_parent) _root->_parent->NotifyChildrenChanged();
}

void Construction::PrepareComponents() {
    for (Component* component : _root->ComponentsBelow(Search::IncludeInactive)) {
        Guard(component->FullTypeName(), [&] { component->Prepare(false); });
    }
}

SceneObject& Instantiate(const Template& recipe, SceneObject* parent) {
    // Checked before the Construction exists, so a missing recipe leaves no object behind.
    if (!recipe) throw std::logic_error(fmt::format("the template \"{}\" is missing", recipe.Name));
    Construction construction(recipe.Name, parent);
    recipe.Build(construction.Root());
    return construction.Finish();
}

SceneObject& Instantiate(const Template& recipe, Vec3 position, Quat rotation, SceneObject* parent) {
    const auto buildInPlace = [&](SceneObject& root) {
        recipe.Build(root);
        // Placed after Build, so this position and rotation win over what the recipe gave its
        // root.
        root.SetPosition(position);
        root.SetRotation(rotation);
    };
    // An empty recipe is passed on unwrapped. Wrapped in the lambda it would count as present and
    // get past the check for a missing template.
    return Instantiate(recipe ? Template{recipe.Name, buildInPlace} : recipe, parent);
}

Ref<SceneObject> CloneMap::Of(const Ref<SceneObject>& original) const {
    const auto found = _clones.find(original.Get());
    return found == _clones.end() ? original : found->second;
}

void CloneMap::Copy(const SceneObject& original, SceneObject& clone) {
    // Recorded before the descent, so that components further down can already look up the clones
    // of their ancestors.
    _clones[&original] = &clone;
    clone.SetTag(original.Tag());
    clone.SetLayer(original.Layer());
    clone.SetActive(original.IsActiveSelf());
    // Loops over a snapshot, in which the clone itself can appear. Without the check below,
    // cloning X under X would go on copying the growing clone into itself.
    for (const SceneObject* child : std::vector(original.Children())) {
        // The clone may be made inside the original.
        if (!clone.IsChildOf(*child)) Copy(*child, clone.AddChild(child->Name()));
    }
    clone.SetLocalPosition(original.LocalPosition());
    clone.SetLocalRotation(original.LocalRotation());
    clone.SetLocalScale(original.LocalScale());
    for (const auto& component : original.Components()) component->CopyTo(clone, *this);
}

SceneObject& Clone(const SceneObject& original, SceneObject* parent) {
    Construction construction(original.Name(), parent);
    CloneMap().Copy(original, construction.Root());
    return construction.Finish();
}

}  // namespace orbika
