/*
 * Runs the components of the scene frame by frame and swaps one registered scene for another. An
 * enabled component waits in `_starting` and joins the Update and LateUpdate lists when it is
 * started, at the head of a list run. `_listed` holds its index in each list, so leaving only
 * clears a slot, and RunList closes the gap. Destroy requests wait for CleanUp, which then frees
 * the graveyard, where destroyed things stay readable until that point.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/scene/template.h"

namespace orbika {

Scene::Scene() : _root(new SceneObject("")) {
    World& world = World::Current();
    world.On(Phase::Update).Add(this, [this] { RunList(kUpdate, &Component::Update, "Update"); });
    world.On(Phase::LateUpdate).Add(this, [this] { RunList(kLateUpdate, &Component::LateUpdate, "LateUpdate"); });
    world.On(Phase::Cleanup).Add(this, &Scene::CleanUp);
    world.OnFocus.Add(this, [this](bool has) { Broadcast([&](Component& c) { c.OnApplicationFocus(has); }); });
    world.OnPause.Add(this, [this](bool is) { Broadcast([&](Component& c) { c.OnApplicationPause(is); }); });
    world.OnQuit.Add(this, [this] { Broadcast([](Component& c) { c.OnApplicationQuit(); }); });
    // An OnDestroy may create new top objects, which the running pass does not see, hence the
    // loop.
    world.OnEnding.Add(this, [this] {
        while (_root->ChildCount() > 0) DestroyTopObjects(true);
        CleanUp();
    });
}

Scene::~Scene() = default;

// Scenes

void Scene::Register(std::string name, Builder builder) { _scenes.push_back({std::move(name), std::move(builder)}); }

int Scene::IndexOf(std::string_view name) const {
    const auto found = std::ranges::find(_scenes, name, &Entry::Name);
    return found == _scenes.end() ? -1 : static_cast<int>(found - _scenes.begin());
}

std::string Scene::ActiveName() const { return _activeIndex < 0 ? "" : _scenes[_activeIndex].Name; }

void Scene::LoadNow(int index) {
    // A copy, as a callback or the builder may register scenes and so move the entries. `at`
    // throws for a bad index before anything is destroyed.
    const Entry scene = _scenes.at(index);
    DestroyTopObjects(false);
    // Set between the two, so that an OnDestroy still sees the old scene's index and the builder
    // sees the new one.
    _activeIndex = index;
    World::Current().Clock.SceneLoadedAt = World::Current().Clock.Scaled;
    Construction construction(scene.Name, nullptr);
    scene.Build(construction.Root());
    construction.FinishScene();
    OnSceneLoaded.InvokeGuarded();
}

void Scene::Load(int index, Callback<> onLoaded) {
    World::Current().Post({this, [this, index, onLoaded] {
                               LoadNow(index);
                               onLoaded();
                           }});
}

void Scene::DestroyTopObjects(bool includingKept) {
    // Kept objects go last, since the app's services hang on them.
    const std::vector<SceneObject*> objects = _root->Children();
    for (SceneObject* object : objects) {
        if (!object->_keptAcrossScenes) object->DestroyImmediate();
    }
    if (!includingKept) return;
    // Those destroyed above are met again but return at once, and the graveyard still holds their
    // memory.
    for (auto object = objects.rbegin(); object != objects.rend(); ++object) (*object)->DestroyImmediate();
}

// Frames

void Scene::Enlist(Component& component) {
    if (!component._started) {
        _starting.push_back(component);
        return;
    }
    for (int list : {kUpdate, kLateUpdate}) {
        // A declined list stays declined when the component is enabled again, and a listed
        // component is not added twice.
        if (!component._wants[list] || component._listed[list] >= 0) continue;
        component._listed[list] = static_cast<int>(_lists[list].size());
        _lists[list].push_back(&component);
    }
}

void Scene::Delist(Component& component) {
    for (int list : {kUpdate, kLateUpdate}) Unlist(component, list);
}

void Scene::Unlist(Component& component, int list) {
    const int place = std::exchange(component._listed[list], -1);
    // Cleared and not erased: erasing would shift the others away from their `_listed` index,
    // perhaps in the middle of a run.
    if (place >= 0) _lists[list][place] = nullptr;
}

void Scene::Decline(Component& component, int list) {
    component._wants[list] = false;
    Unlist(component, list);
}

void Scene::StartNewComponents() {
    // By index: a Start may enable more components, which start in the same frame.
    for (size_t i = 0; i < _starting.size(); ++i) {
        Component* component = _starting[i].Get();
        // A component switched on, off and on before its start is here twice: the first entry
        // starts it and the second is skipped. One that is off by now is dropped, and enabling it
        // adds it again.
        if (!component || !component->_running || component->_started) continue;
        // Must precede Enlist, which would otherwise put the component back into `_starting`.
        component->_started = true;
        Enlist(*component);
        Guard(component->FullTypeName(), [&] { component->Prepare(true); });
        component->Call(&Component::Start, "Start");
    }
    _starting.clear();
}

void Scene::RunList(int list, void (Component::*step)(), const char* name) {
    StartNewComponents();
    std::vector<Component*>& components = _lists[list];
    // Those enabled meanwhile are appended, and wait for the next frame.
    const size_t count = components.size();
    size_t kept = 0;
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i];
        if (!component) continue;
        // With [A, gap, C], C moves from 2 to 1 and the list shrinks to 2. The index is updated
        // before the call, as the step may delist the component.
        if (kept != i) {
            components[i] = nullptr;
            components[kept] = component;
            component->_listed[list] = static_cast<int>(kept);
        }
        ++kept;
        if (i < count) component->Call(step, name);
    }
    components.resize(kept);
}

void Scene::Broadcast(const std::function<void(Component&)>& message) {
    for (Component* component : _root->ComponentsBelow(Search::ActiveOnly)) {
        if (component->_ready && !component->_dying) Guard(component->FullTypeName(), [&] { message(*component); });
    }
}

void Scene::CleanUp() {
    // By index and in rounds: destroying may doom more.
    while (!_doomedComponents.empty() || !_doomedObjects.empty()) {
        for (size_t i = 0; i < _doomedComponents.size(); ++i) {
            if (Component* component = _doomedComponents[i].Get()) component->DestroyImmediate();
        }
        _doomedComponents.clear();
        for (size_t i = 0; i < _doomedObjects.size(); ++i) {
            if (SceneObject* object = _doomedObjects[i].Get()) object->DestroyImmediate();
        }
        _doomedObjects.clear();
    }
    while (!_graveyard.empty()) {
        // Taken out first, so that a destructor that destroys more adds to a fresh list, which the
        // next round frees.
        const auto buried = std::exchange(_graveyard, {});
    }
}

}  // namespace orbika
