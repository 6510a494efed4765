/*
 * Binds the coroutine and application event providers as shared singletons. Each adds a component
 * of its own to the first context's root when it is injected, and destroys it on release. One
 * starts routines on that component; the other subscribes to its focus, pause and quit events and
 * passes them on. If there is no first context, both log an error and go on without a host.
 */
#include "framework/providers/utilities_installer.h"

#include "engine/injection/context.h"
#include "framework/providers/app_events_provider.h"
#include "framework/providers/coroutine_provider.h"
#include "platform/log.h"

namespace orbika::framework {
namespace {

// Gives the provider a component of its own, so that StopAllRoutines is called on that one and not
// on a component that others use.
class CoroutineProviderBehaviour : public Component {};

// Hosts its routines on the first context's root, which outlasts scene loads.
class CoroutineProvider : public Object, public ICoroutineProvider {
public:
    RoutineHandle StartCoroutine(Routine routine) override {
        // Without a host the routine is dropped, and the empty handle is the only sign of it at
        // the call.
        return _host ? _host->StartRoutine(std::move(routine)) : RoutineHandle();
    }
    // The handle is a copy, so the caller's variable is not reassigned here, unlike with
    // CoroutineExtension::StopCoroutine, which takes a reference.
    void StopCoroutine(RoutineHandle routine) override { routine.Stop(); }
    void StopAllCoroutines() override {
        if (_host) _host->StopAllRoutines();
    }

private:
    void OnInjected() override {
        if (Context* first = Context::First()) {
            _host = first->Root().AddComponent<CoroutineProviderBehaviour>();
        } else {
            Log::Error("First context is null, can't initialize Coroutine Provider Behaviour");
        }
    }
    void OnReleased() override {
        // The host may already be gone, for instance when it was never made.
        if (_host) _host->Destroy();
    }

    Ref<CoroutineProviderBehaviour> _host;
};

// Hears the engine's application callbacks.
class AppEventBehavior : public Component, public IAppEventsProvider {
    void OnApplicationFocus(bool hasFocus) override { OnApplicationFocusEvent.Invoke(hasFocus); }
    void OnApplicationPause(bool isPaused) override { OnApplicationPauseEvent.Invoke(isPaused); }
    void OnApplicationQuit() override { OnApplicationQuitEvent.Invoke(); }
};

// Forwards them. Most listeners save here, so one that fails does not keep the others from running.
class AppEventsProvider : public Object, public IAppEventsProvider {
    void OnInjected() override {
        Context* first = Context::First();
        // Listeners can still subscribe to this provider after an early return, but they hear
        // nothing, since no component feeds it.
        if (!first) {
            Log::Error("[{}] First context is null, can't initialize App Event Behaviour", TypeName());
            return;
        }
        _host = first->Root().AddComponent<AppEventBehavior>();
        // The component raises its events unguarded. The guard belongs here, where the listeners
        // of IAppEventsProvider are attached.
        _host->OnApplicationFocusEvent.Add(this, [this](bool has) { OnApplicationFocusEvent.InvokeGuarded(has); });
        _host->OnApplicationPauseEvent.Add(this, [this](bool is) { OnApplicationPauseEvent.InvokeGuarded(is); });
        _host->OnApplicationQuitEvent.Add(this, [this] { OnApplicationQuitEvent.InvokeGuarded(); });
    }
    void OnReleased() override {
        // Also ends the forwarding, because this component is what raises the three events.
        if (_host) _host->Destroy();
    }

    Ref<AppEventBehavior> _host;
};

}  // namespace

void UtilitiesPackageInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<CoroutineProvider, ICoroutineProvider>(Scope::Shared);
    injector.BindSingleton<AppEventsProvider, IAppEventsProvider>(Scope::Shared);
}

}  // namespace orbika::framework
