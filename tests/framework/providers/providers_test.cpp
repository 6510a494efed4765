/*
 * Checks the application events, the coroutine provider and the main thread dispatcher in a
 * running world. The fixture builds a context with the utilities installed, and the callbacks and
 * routines of a test append letters to one shared trace. The order of the letters is the order of
 * the calls, so a single comparison shows what ran, when, and what did not.
 */
#include <thread>

#include "engine/scene/scene.h"
#include "framework/boot/installer_context.h"
#include "framework/providers/app_events_provider.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/providers/main_thread_dispatcher.h"
#include "framework/providers/routine_helpers.h"
#include "framework/providers/utilities_installer.h"
#include "support/world_test.h"

namespace orbika::framework {
namespace {

class ProvidersTest : public test::WorldTest {
protected:
    ProvidersTest() {
        Root.AddInstaller<UtilitiesPackageInstaller>();
        Root.CreateContext<InstallerContext>();
    }

    // Writes "t" on starting and "T" half a second later, so a "t" without its "T" marks a routine
    // stopped during the wait.
    Routine Tick() {
        Trace += 't';
        co_await CachedYields::WaitForSeconds(0.5f);
        Trace += 'T';
    }

    InstallerContextView& Root = SceneObject::Create("Root").AddComponent<InstallerContextView>();
    std::string Trace;
};

}  // namespace

TEST_F(ProvidersTest, QuittingReachesEveryListenerEvenAfterOneFails) {
    auto& events = Root.GetContext()->Injections().Get<IAppEventsProvider>();
    events.OnApplicationFocusEvent.Add(this, [] { throw std::runtime_error("disk full"); });
    events.OnApplicationFocusEvent.Add(this, [this](bool hasFocus) { Trace += hasFocus ? 'F' : 'f'; });
    events.OnApplicationPauseEvent.Add(this, [this](bool isPaused) { Trace += isPaused ? 'P' : 'p'; });
    events.OnApplicationQuitEvent.Add(this, [this] { Trace += 'q'; });
    // No "F" is expected, so this call raises no focus event. The first Quit gives focus lost,
    // paused and quit, in that order, and the second adds nothing. The listener that throws ends
    // up in the log and does not keep the next one from running.
    TheWorld.SetFocus(true);
    TheWorld.Quit();
    TheWorld.Quit();
    EXPECT_EQ(Trace, "fPq");
    EXPECT_TRUE(Logs.Claim("disk full"));
}

TEST_F(ProvidersTest, RoutinesRunOnTheProviderAndOnGuardedOwners) {
    auto& routines = Root.GetContext()->Injections().Get<ICoroutineProvider>();
    // The routine runs up to its first wait inside the start call, so it leaves its "t" even
    // though it is stopped at once.
    routines.StopCoroutine(routines.StartCoroutine(Tick()));
    CoroutineExtension::WithCallback(Tick(), Root, {this, [this] { Trace += '!'; }});
    StepSeconds(1);
    EXPECT_EQ(Trace, "ttT!");

    RoutineHandle stored = CoroutineExtension::StartCoroutine(Root, Tick());
    // The handle passed first is not the stored one, so the stored routine goes on running.
    CoroutineExtension::End(routines.StartCoroutine(Tick()), stored);
    EXPECT_TRUE(stored.IsRunning());
    Root.GetObject().SetActive(false);
    // An inactive owner cannot run routines, and the caller gets an empty handle.
    EXPECT_FALSE(CoroutineExtension::StartCoroutine(Root, Tick()));
}

TEST_F(ProvidersTest, TheDispatcherDrainsInOrderOnTheMainThread) {
    MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
    // A second dispatcher does not survive being added: one is left, with no frame in between.
    SceneObject::Create("Second").AddComponent<MainThreadDispatcher>();
    EXPECT_EQ(FindComponents<MainThreadDispatcher>().size(), 1u);

    // Joining before the trace is read rules out a race and shows that Enqueue only stores the
    // action. In the drain the first action queues "b" behind the others, the second throws
    // without stopping the rest, and the third writes "a", which gives "ab".
    std::thread([&] {
        dispatcher.Enqueue([&] { dispatcher.Enqueue([&] { Trace += 'b'; }); });
        dispatcher.Enqueue([] { throw std::runtime_error("bad action"); });
        dispatcher.Enqueue([&] { Trace += 'a'; });
    }).join();
    EXPECT_EQ(Trace, "");
    StepFrames();
    EXPECT_EQ(Trace, "ab");
    EXPECT_TRUE(Logs.Claim("bad action"));
}

}  // namespace orbika::framework
