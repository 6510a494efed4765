/*
 * Asks the raycaster what lies under a point and compares the names of the hits, joined from the
 * topmost down. One string thus checks both which objects are hit and their order. Offsets are in
 * screen pixels, while sizes on the canvas are in units of half a pixel.
 */
#include "engine/canvas/raycaster.h"
#include "engine/canvas/ui_builder.h"
#include "engine/drawing/camera.h"
#include "support/world_test.h"

namespace orbika::test {
namespace {

class CanvasRaycastTest : public WorldTest {
public:
    // The background is fully transparent, so the hits do not depend on anything being visible.
    static Ui Target(Ui parent, std::string name) { return parent.Child(name).Background({}, Color::Clear()); }

    // The names under a point that lies this many pixels from the middle of the screen, topmost first.
    std::string HitsAt(Vec2 offset = {}) {
        std::string names;
        for (const UiHit& hit : GraphicRaycaster::RaycastAll(TheWorld.ScreenSize() / 2.0f + offset)) {
            names += hit.Target->GetObject().Name();
        }
        return names;
    }

    Ui Screen = MakeScreenCanvas(SceneObject::Create("Screen"), 10);
};

TEST_F(CanvasRaycastTest, HitsComeBySortingOrderThenByHierarchy) {
    const Ui a = Target(Screen, "a");
    Target(a, "b");
    Target(a, "c").SortAt(30);
    Target(Screen, "d");
    Target(Screen, "e").SortAt(5);
    Target(MakeScreenCanvas(SceneObject::Create("Other"), 20), "f");
    // A plain picture is no target for pointers and must add no name.
    Screen.Picture({});
    Target(Screen, "g").Hidden();
    // Orders 30 and 20 come first, then the screen's own 10 from the last drawn to the first, with
    // a child above its parent, and 5 at the end.
    EXPECT_EQ(HitsAt(), "cfdbae");
}

TEST_F(CanvasRaycastTest, ANestedCanvasNeedsItsOwnRaycasterAndRejoinsItsParentWhenRemoved) {
    const auto nested = Target(Screen, "a").Add<Canvas>();
    EXPECT_EQ(HitsAt(), "");
    const auto raycaster = nested.Add<GraphicRaycaster>();
    EXPECT_EQ(HitsAt(), "a");
    // The raycaster is still there, but a disabled canvas offers it nothing to hit.
    nested->SetEnabled(false);
    EXPECT_EQ(HitsAt(), "");
    raycaster->DestroyImmediate();
    nested->DestroyImmediate();
    EXPECT_EQ(HitsAt(), "a");
}

TEST_F(CanvasRaycastTest, MasksAndGroupsLetPointersThrough) {
    const auto group = Screen.Child("Viewport").Size(100).Clip().Add<CanvasGroup>();
    const Ui item = Target(group, "a").Size(400);
    EXPECT_EQ(HitsAt({20, 0}), "a");
    // The viewport's edge is 50 units or 25 pixels from the middle. The item reaches 100 pixels,
    // so here it is the clip that stops the pointer.
    EXPECT_EQ(HitsAt({30, 0}), "");

    group->SetAlpha(0);
    group->SetInteractable(false);
    // Neither being invisible nor being barred from interaction lets a pointer through; that takes
    // SetBlocksRaycasts.
    EXPECT_EQ(HitsAt(), "a");
    EXPECT_FALSE(item->GroupsAllowInteraction());
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitsAt(), "");
}

TEST_F(CanvasRaycastTest, TurnedMirroredAndFlattenedRectanglesAreHitWhereTheyAreSeen) {
    // The bar starts at the middle of the screen and is 200 pixels long, so a quarter turn makes
    // it point straight up.
    SceneObject& bar = Target(Screen, "a").Size(400, 20).Pivot(Anchor::kLeft).At(Anchor::kLeft, 540).GetObject();
    bar.SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(HitsAt({0, 150}) + "|" + HitsAt({150, 0}), "a|");
    // The mirrored bar points down. Its zero depth must not spoil the hit test, whereas a scale of
    // zero on all axes leaves nothing to hit.
    bar.SetLocalScale({-1, 1, 0});
    EXPECT_EQ(HitsAt({0, -150}) + "|" + HitsAt({0, 150}), "a|");
    bar.SetLocalScale(0);
    EXPECT_EQ(HitsAt(), "");
}

TEST_F(CanvasRaycastTest, WorldCanvasesAreHitThroughTheCameraNearestFirstAndAfterTheScreen) {
    SceneObject& camera = SceneObject::Create("Camera");
    camera.SetTag(Camera::kMainTag);
    camera.AddComponent<Camera>().OrthographicSize = 48;  // Ten pixels to a unit.
    // The third sign stands behind the camera and must not be hit, though its x and y are the
    // same.
    for (const auto& [name, depth] : {std::pair{"n", 5.0f}, {"f", 9.0f}, {"behind", -5.0f}}) {
        SceneObject& sign = SceneObject::Create("Sign");
        sign.SetPosition({10, 0, depth});
        Target(MakeWorldCanvas(sign, {200, 200}, 0.01f, 99), name);
    }
    Target(Screen, "s");
    // Each sign is 2 world units wide around x = 10, so it covers 90 to 110 pixels. The order of
    // 99 does not lift it above the screen canvas at 10.
    EXPECT_EQ(HitsAt({108, 0}), "snf");
    EXPECT_EQ(HitsAt({112, 0}), "s");
}

}  // namespace
}  // namespace orbika::test
