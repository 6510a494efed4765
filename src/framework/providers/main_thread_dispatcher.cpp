/*
 * Collects actions in a locked queue and runs them in the live dispatcher's Update. The first
 * dispatcher registers itself in OnCreate, and a further one destroys its own object there.
 */
#include "framework/providers/main_thread_dispatcher.h"

#include <mutex>

#include "engine/core/guard.h"
#include "engine/core/world.h"
#include "engine/scene/scene_object.h"

namespace orbika::framework {

// The queue outlasts a dispatcher, so that its successor runs what is left.
struct MainThreadDispatcher::Shared {
    Ref<MainThreadDispatcher> Live;
    // Recursive, since an action may queue another.
    std::recursive_mutex Lock;
    std::deque<std::function<void()>> Queue;
};

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    // OnCreate is what sets Live, so the next line counts on it having run inside AddComponent.
    if (!Exists()) SceneObject::Create("_MainThreadDispatcher").AddComponent<MainThreadDispatcher>();
    return *Global<Shared>().Live;
}

bool MainThreadDispatcher::Exists() { return static_cast<bool>(Global<Shared>().Live); }

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    const std::scoped_lock lock(_shared->Lock);
    // An empty function is dropped here, so Update never has to call one.
    if (action) _shared->Queue.push_back(std::move(action));
}

void MainThreadDispatcher::OnCreate() {
    _shared = &Global<Shared>();
    if (_shared->Live) {
        GetObject().DestroyImmediate();
        return;
    }
    _shared->Live = this;
    GetObject().KeepAcrossScenes();
}

void MainThreadDispatcher::Update() {
    // Held for the whole drain, so other threads wait in Enqueue until it ends. An action queued
    // by a running one still runs in this update.
    const std::scoped_lock lock(_shared->Lock);
    while (!_shared->Queue.empty()) {
        const std::function<void()> action = std::move(_shared->Queue.front());
        // Removed before it runs, so an action that fails is not repeated.
        _shared->Queue.pop_front();
        Guard(FullTypeName(), action);
    }
}

}  // namespace orbika::framework
