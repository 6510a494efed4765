/*
 * Checks how events, signals and posted actions treat their listeners when these are added twice,
 * removed, or destroyed during a call. Listeners append to one shared string, so its letters show
 * which ran and in what order.
 */
#include "engine/core/signal.h"
#include "support/world_test.h"

namespace orbika {
namespace {

struct Ear : Object {
    explicit Ear(std::string& trace) : Trace(trace) {}
    void Hear(int value) { Trace += std::to_string(value); }
    void Nod() { Trace += 'n'; }

    std::string& Trace;
};

struct EventTest : test::WorldTest {
    std::string Trace;
};

}  // namespace

TEST_F(EventTest, AnEventKeepsDuplicatesAndASignalDoesNot) {
    Ear ear(Trace);
    Event<int> event;
    Signal<int> signal;
    for (int i = 0; i < 2; ++i) {
        event.Add(&ear, &Ear::Hear);
        event.Add(&ear, &Ear::Nod);
        signal.AddListener(&ear, &Ear::Hear);
    }
    event.Remove(&ear, &Ear::Hear);
    event.Invoke(1);
    signal.Dispatch(2);
    // Remove takes out one entry, the later of the two, so the remaining call comes before both
    // nods.
    EXPECT_EQ(Trace, "1nn2");
}

TEST_F(EventTest, DispatchRunsOverASnapshotButSkipsTheDead) {
    Ear removed(Trace);
    Ear added(Trace);
    auto dying = std::make_shared<Ear>(Trace);
    Event<int> event;
    // This listener is gone before it runs, or the nested Invoke would call it again without end.
    event.AddOnce(this, [&] {
        event.Remove(&removed, &Ear::Hear);
        event.Add(&added, &Ear::Nod);
        dying.reset();
        event.Invoke(2);
    });
    event.Add(&removed, &Ear::Hear);
    event.Add(dying.get(), &Ear::Hear);
    event.Invoke(1);
    // The nested call sees the changed list and reaches just the new listener. The outer one still
    // goes by its snapshot: it calls the removed ear, skips the dead one and does not know the
    // added one.
    EXPECT_EQ(Trace, "n1");
    EXPECT_EQ(event.Count(), 1);
}

TEST_F(EventTest, AListenerMayDestroyItselfAndTheEvent) {
    auto event = std::make_unique<Event<int>>();
    auto ear = std::make_shared<Ear>(Trace);
    const Ref<Ear> handle = ear.get();
    event->Add(ear.get(), [&, self = ear.get()](int value) {
        event.reset();
        ear.reset();
        // The event and the last outside owner are gone, so the call itself has to keep the ear
        // alive until it returns.
        self->Hear(value);
    });
    event->Add(this, [&] { Trace += '.'; });
    event->Invoke(7);
    // The second listener still runs although the event no longer exists.
    EXPECT_EQ(Trace, "7.");
    EXPECT_FALSE(handle);
    EXPECT_THROW(handle->Nod(), DeadReference);
}

TEST_F(EventTest, PostedActionsWaitTheirTurnAndFailAlone) {
    TheWorld.Post({this, [&] { Trace += 'c'; }}, 0.1);
    TheWorld.Post({this, [] { throw std::runtime_error("lost task"); }});
    // An action posted by another waits for the next frame, so "b" is missing after the first.
    TheWorld.Post({this, [&] { TheWorld.Post({this, [&] { Trace += 'b'; }}); }});
    TheWorld.Post({this, [&] { Trace += 'a'; }});
    StepFrames();
    // The failed action before it did not keep "a" from running.
    EXPECT_EQ(Trace, "a");
    StepSeconds(0.1);
    EXPECT_EQ(Trace, "abc");
    EXPECT_TRUE(Logs.Claim("lost task"));
}

}  // namespace orbika
