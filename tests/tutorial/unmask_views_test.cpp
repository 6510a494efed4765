/*
 * Checks the unmask view in two ways: by drawing the screen and comparing the colour at single
 * points, and by comparing screen rectangles and raycast hits. The first test cuts a hole into a
 * masked picture and changes the view's settings one after another; the second fits a hole over a
 * target and makes a blocker give way inside it.
 */
#include "tutorial/views/unmask_views.h"
#include "engine/canvas/masks.h"
#include "engine/canvas/raycaster.h"
#include "engine/canvas/ui_builder.h"
#include "support/drawing_test.h"

namespace orbika::tutorial {
namespace {

using test::kBlue;
using test::kGreen;
using test::LooksLike;

// One canvas unit is one pixel, and `At` counts in tens of them from the middle.
class UnmaskViewsTest : public test::DrawingTest {
protected:
    // A frame is stepped before the drawing so that settings changed just before the call are
    // taken up.
    Color Seen(Vec2 point) {
        StepFrames();
        DrawFrame();
        return At(point.x, point.y);
    }

    Ui Screen = Ui(SceneObject::Create("Screen")).With<Canvas>(Canvas::Mode::Screen, 0, CanvasScaler{Vec2{kSize}});
};

TEST_F(UnmaskViewsTest, AnUnmaskCutsItsShapeOutOfTheMaskAroundIt) {
    const Ui mask = Screen.Picture({}).With<Mask>(false);
    // The hole is 40 pixels wide around x = -40, so it spans -60 to -20: the point -4 is its
    // middle and the point 4 lies well outside.
    const auto hole = mask.Child("Hole").Size(40).At(Anchor::kCenter, -40, 0).Add<UnmaskView>();
    hole.GetObject().AddComponent<Image>(Sprite{}, kGreen);
    mask.Picture({}, kBlue);
    EXPECT_TRUE(LooksLike(Seen({-4, 0}), Color::Black()));
    EXPECT_TRUE(LooksLike(Seen({4, 0}), kBlue));

    hole->SetShowUnmaskGraphic(true);
    EXPECT_TRUE(LooksLike(Seen({-4, 0}), kGreen));

    // Kept out for its own children only, the hole is closed again for what comes after.
    hole->SetShowUnmaskGraphic(false);
    hole->SetOnlyForChildren(true);
    EXPECT_TRUE(LooksLike(Seen({-4, 0}), kBlue));

    // The second call would open the hole for the blue picture again, so blue here shows that a
    // disabled view cuts nothing.
    hole->SetEnabled(false);
    hole->SetOnlyForChildren(false);
    EXPECT_TRUE(LooksLike(Seen({-4, 0}), kBlue));
}

TEST_F(UnmaskViewsTest, AFittedUnmaskLiesOverItsTargetAndLetsTapsThroughThere) {
    const Ui target = Screen.Child("Target").Size(30, 20).At(Anchor::kCenter, 50, 20).Pivot({0, 0});
    // The target and the hole's parent differ in scale, and the target's pivot is in its corner,
    // so copying local size and position would not make the two screen rectangles equal.
    target.GetObject().SetLocalScale(2);
    const Ui holder = Screen.Child("Holder");
    holder.GetObject().SetLocalScale(0.5f);
    const auto hole = holder.Child("Hole").Add<UnmaskView>();
    hole->SetFitTarget(&target.GetRectTransform());
    StepFrames();
    EXPECT_EQ(hole.GetRectTransform().ScreenRect(), target.GetRectTransform().ScreenRect());

    // With this flag the hole follows a target that changes after the first fit: the scale going
    // from 2 to 1 halves the rectangle.
    hole->m_FitOnLateUpdate = true;
    target.GetObject().SetLocalScale(1);
    StepFrames();
    EXPECT_EQ(hole.GetRectTransform().ScreenRect(), target.GetRectTransform().ScreenRect());

    Screen.Add<GraphicRaycaster>();
    const auto blocker = Screen.Child("Blocker").Background({});
    auto& filter = blocker.GetObject().AddComponent<UnmaskRaycastFilterView>();
    filter.TargetUnmaskView = hole;
    const auto hits = [](Vec2 point) { return GraphicRaycaster::RaycastAll(point).size(); };
    const Vec2 inside = target.GetRectTransform().ScreenRect().Center();
    // The blocker is the one thing there is to hit. Its filter withdraws it inside the hole, but
    // not at a point beside it, nor anywhere once the hole is disabled.
    EXPECT_EQ(hits(inside), 0u);
    EXPECT_EQ(hits({10, 10}), 1u);
    hole->SetEnabled(false);
    EXPECT_EQ(hits(inside), 1u);
}

}  // namespace
}  // namespace orbika::tutorial
