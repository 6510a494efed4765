/*
 * Exercises raycasts and trigger events on colliders placed in a test world. Place wires each
 * shape's enter and exit events to append to one shared string, and NotesOfAFrame steps the world
 * and takes that string, so a test sees both which events fired and in what order.
 */
#include "engine/physics/physics.h"

#include "engine/scene/scene_object.h"
#include "support/world_test.h"

namespace orbika {
namespace {

class PhysicsTest : public test::WorldTest {
public:
    template <class Shape, class Size>
    Shape& Place(std::string name, Vec3 position, Size size, SceneObject* parent = nullptr) {
        SceneObject& object = SceneObject::Create(name, parent);
        object.SetLocalPosition(position);
        Shape& shape = object.AddComponent<Shape>(size);
        // The name is captured by value because the listeners run in later frames, after Place has
        // returned.
        const auto note = [this, name](char sign) {
            return [this, name, sign](Collider& other) { Notes += name + sign + other.GetObject().Name() + ' '; };
        };
        shape.OnTriggerEnter.Add(this, note('+'));
        shape.OnTriggerExit.Add(this, note('-'));
        return shape;
    }

    // The direction is deliberately not of unit length: distances must still come out in world
    // units, so a ball of radius 1 at z 4 is hit at 3.00.
    static std::string HitFrom(Vec3 origin, float length = 100, LayerMask layers = Layers::kAll) {
        const auto hit = Physics::Raycast({origin, kForward * 3.0f}, length, layers);
        return hit ? fmt::format("{} {:.2f}", hit->GetObject().Name(), hit->Distance) : "none";
    }

    std::string NotesOfAFrame() {
        StepFrames();
        // Emptying the notes makes each call return only what was added since the one before.
        return std::exchange(Notes, {});
    }

    std::string Notes;
};

TEST_F(PhysicsTest, RaysFindTheNearestSolidOnTheirLayers) {
    SceneObject& box = Place<BoxCollider>("box", {0, 0, 10}, Vec3{2, 2, 6}).GetObject();
    SphereCollider& ball = Place<SphereCollider>("ball", {0, 0, 4}, 1.0f);
    Place<SphereCollider>("trigger", {0, 0, 2}, 1.0f).SetTrigger(true);
    box.SetLayer(Layers::Index("Module"));

    EXPECT_EQ(HitFrom({}), "ball 3.00");
    EXPECT_EQ(HitFrom({}, 2.9f), "none");
    EXPECT_EQ(HitFrom({}, 100, Layers::Mask({"Module"})), "box 7.00");
    // A ray that starts inside the ball passes it by and meets the box's face at z 7.
    EXPECT_EQ(HitFrom({0, 0, 4}), "box 3.00");
    EXPECT_EQ(HitFrom({2.5f, 0, 0}), "none");

    ball.SetEnabled(false);
    // Turned, the box's 6 lies along x, reaching 3 to each side, and its 2, doubled by the
    // mirrored scale, lies along z, so its face is at 10 - 2 = 8.
    box.SetLocalEulerAngles({0, 90, 0});
    box.SetLocalScale({-2, 1, 1});
    EXPECT_EQ(HitFrom({}), "box 8.00");
    EXPECT_EQ(HitFrom({2.5f, 0, 0}), "box 8.00");
}

TEST_F(PhysicsTest, TriggersReportEachMeetingAndPartingOnce) {
    SceneObject& module = SceneObject::Create("module");
    Place<SphereCollider>("a", {}, 1.0f).SetTrigger(true);
    Place<SphereCollider>("b", {1.5f, 0, 0}, 1.0f, &module).SetTrigger(true);
    EXPECT_EQ(NotesOfAFrame(), "a+b b+a ");
    module.SetPosition({0.1f, 0, 0});
    EXPECT_EQ(NotesOfAFrame(), "");
    module.SetPosition({0, 1.5f, 0});  // Their extents still overlap.
    // The centres are now about 2.12 apart, more than the radii's sum of 2.
    EXPECT_EQ(NotesOfAFrame(), "b-a a-b ");

    const int dock = Layers::Index("Dock");
    // Dock now meets only itself, so the hull overlaps "a" unreported, while the crate, though
    // solid, is told of the trigger too.
    Physics::SetLayersMet(dock, Layers::Bit(dock));
    Place<BoxCollider>("hull", {-1, 0, 0}, Vec3(1)).GetObject().SetLayer(dock);
    Place<BoxCollider>("crate", {-1, 0, 0}, Vec3(1));
    EXPECT_EQ(NotesOfAFrame(), "a+crate crate+a ");
}

TEST_F(PhysicsTest, AListenerMayDestroyCollidersThatAreStillToBeReported) {
    SphereCollider& mine = Place<SphereCollider>("mine", {}, 1.0f);
    mine.SetTrigger(true);
    // Added after Place's own listener, so the meeting is noted before the mine goes; "first" and
    // "second" then hear nothing of it.
    mine.OnTriggerEnter.Add(this, [&] { mine.GetObject().DestroyImmediate(); });
    SceneObject& first = Place<SphereCollider>("first", {}, 1.0f).GetObject();
    Place<SphereCollider>("second", {}, 1.0f);
    EXPECT_EQ(NotesOfAFrame(), "mine+first ");
    first.SetPosition({9, 0, 0});
    EXPECT_EQ(NotesOfAFrame(), "");
}

}  // namespace
}  // namespace orbika
