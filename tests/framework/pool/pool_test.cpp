/*
 * Checks how pools hand out, take back and destroy objects built from a template. A test creates a
 * pool, takes objects from it, then looks at the history their component recorded, at the events
 * raised on return and at their place in the hierarchy. A pool must exist before anything is taken
 * from it, and a template can have only one at a time.
 */
#include <gmock/gmock.h>

#include "framework/pool/pool_installer.h"
#include "framework/pool/pool_manager.h"
#include "support/context_test.h"

namespace orbika::framework {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Records hand-outs and returns in order, which shows whether a recycled object was given back
// before it went out again.
struct Crate : PoolViewBehaviour {
    void OnReuseObject(PoolObject&) override { History.push_back("out"); }
    void OnDisposeObject(PoolObject&) override { History.push_back("back"); }

    std::vector<std::string> History;
};

// The id tells apart several components of one type inside the same pooled object.
struct Strap : PoolViewBehaviour, IPoolComponentIdentifier {
    explicit Strap(std::string id) : Id(std::move(id)) {}
    std::string ComponentId() const override { return Id; }

    std::string Id;
};

class PoolTest : public test::ContextTest {
protected:
    PoolTest() {
        Install<PoolInstaller>();
        Boot();
    }

    IPoolManager& Pools() { return Get<IPoolManager>(); }
    PoolObject& Take() { return Pools().InstantiateFromPool(_crate); }

    const Template _crate{"Crate", [](SceneObject& root) {
                              root.AddComponent<Crate>();
                              root.AddChild("Left").AddComponent<Strap>("left");
                              root.AddChild("Right").AddComponent<Strap>("right");
                          }};
};

TEST_F(PoolTest, AFixedPoolTakesBackItsOldestObject) {
    Pools().CreatePool(_crate, 2);
    PoolObject& first = Pools().InstantiateFromPool(_crate, {1, 2, 3}, Euler(0, 90, 0), Root());
    Take();
    int always = 0;
    int once = 0;
    first.OnDestroyed.Add(this, [&] { ++always; });
    first.OnDestroyedOneTime.Add(this, [&] { ++once; });

    // Both objects are out, so the third request returns the oldest and hands it out again, hence
    // "out", "back", "out". The position and parent given on the first request are gone: the
    // object is at zero under its pool.
    EXPECT_EQ(&Take(), &first);
    EXPECT_THAT(first.ResolveComponent<Crate>().History, ElementsAre("out", "back", "out"));
    EXPECT_EQ(first.GetObject().Position(), Vec3(0));
    EXPECT_EQ(first.GetObject().Path(), "Pool Manager Root/Pool_Crate/Crate");

    // Destroying the pooled component sends the object back, inactive, instead of deleting it.
    // This is the second return after the forced one above, so the lasting listener has counted 2
    // and the one-time listener 1.
    first.ResolveComponent<Crate>().Destroy();
    EXPECT_FALSE(first.GetObject().IsActiveSelf());
    EXPECT_EQ(always, 2);
    EXPECT_EQ(once, 1);
}

TEST_F(PoolTest, AFlexiblePoolGrowsWheneverItsHeadIsBusy) {
    Pools().CreatePool(_crate, 2, 3);
    const PoolObject& busy = Take();
    Take().ReturnToPool();

    // The pool starts with objects 0 and 1. Object 0 is still out and heads the queue, so the pool
    // grows by 3 and hands out index 2, although object 1 is free. That makes 2 + 3 = 5 children.
    EXPECT_EQ(Take().GetObject().SiblingIndex(), 2);
    EXPECT_EQ(busy.PoolParent().ChildCount(), 5);
}

TEST_F(PoolTest, ComponentsAreResolvedByTypeAndId) {
    Pools().CreatePool(_crate, 1);
    const PoolObject& taken = Take();
    EXPECT_EQ(taken.ResolveComponent<Strap>("right").GetObject().Name(), "Right");
    // Both straps are registered under ids, so a lookup by type alone finds neither.
    EXPECT_THROW(taken.ResolveComponent<Strap>(), std::out_of_range);

    const Template twins{"Twins", [](SceneObject& root) {
                             root.AddComponent<Crate>();
                             root.AddComponent<Crate>();
                         }};
    // Two components of one type without ids clash as soon as the pool is created, not at a later
    // lookup.
    EXPECT_THAT([&] { Pools().CreatePool(twins, 1); },
                ThrowsMessage<std::exception>(HasSubstr("Component with type Crate already registered.")));
}

TEST_F(PoolTest, BadRequestsThrowAndDisposingDestroysObjectsInUse) {
    EXPECT_THAT([&] { Pools().CreatePool(_crate, 0, -1); }, ThrowsMessage<std::exception>(HasSubstr("startSize")));
    Pools().CreatePool(_crate, 1);
    EXPECT_THAT([&] { Pools().CreatePool(_crate, 1); }, ThrowsMessage<std::exception>(HasSubstr("already exist.")));

    // The object is never returned, so this shows that disposing a pool also destroys what is in
    // use. The check follows a frame step, and the Ref reads false once the object is gone.
    const Ref<SceneObject> inUse = Take().GetObject();
    Pools().DisposePool(_crate);
    StepFrames();
    EXPECT_FALSE(inUse);
    EXPECT_THAT([&] { Take(); }, ThrowsMessage<std::exception>("[PoolManager] Pool Crate not found."));
}

}  // namespace
}  // namespace orbika::framework
