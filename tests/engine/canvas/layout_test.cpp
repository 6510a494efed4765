/*
 * Checks where layouts, anchors and parents put rectangles, as whole pixels on a screen of the
 * reference size. The fixture's boxes sit in the bottom left corner, so expected numbers can be
 * added up from zero. Reading a place steps a frame first, which gives pending layout its chance
 * to settle; sizes read straight from a node need a step or a forced rebuild before them.
 */
#include "engine/canvas/ui_builder.h"
#include "engine/scene/template.h"
#include "engine/text/text.h"
#include "support/world_test.h"

namespace orbika::test {
namespace {

// At the reference size, so that a unit is a pixel.
class CanvasLayoutTest : public WorldTest {
public:
    CanvasLayoutTest() { TheWorld.SetScreenSize({1080, 1920}); }

    // Left, bottom, right and top on the screen, after a frame.
    std::array<int, 4> PlaceOf(Ui node) {
        StepFrames();
        const Rect rect = node->ScreenRect();
        // Rounding hides the float error of scaling, so that places can be compared exactly.
        const glm::ivec4 edges = glm::round(Vec4{rect.Min, rect.Max});
        return {edges[0], edges[1], edges[2], edges[3]};
    }
    Ui Box(float width, float height) { return Screen.Child("Box").At(Anchor::kBottomLeft).Size(width, height); }

    Ui Screen = MakeScreenCanvas(SceneObject::Create("Screen"));
};

using Place = std::array<int, 4>;

TEST_F(CanvasLayoutTest, AnchorsFollowTheWindowAndTheReferenceSizeAlwaysFits) {
    const Ui corner = Screen.Child("Corner").At(Anchor::kTopRight, -20, -40).Size(200, 100);
    const Ui band = Screen.Child("Band").Bottom(100, Edges::All(20));
    EXPECT_EQ(PlaceOf(corner), (Place{860, 1780, 1060, 1880}));
    EXPECT_EQ(PlaceOf(band), (Place{20, 20, 1060, 120}));

    // The scale is the smaller of 1000 / 1080 and 960 / 1920, so 0.5. The canvas is then 2000 by
    // 1920 units, and each offset and size covers half as many pixels: the corner's right edge is
    // 1000 - 10 = 990.
    TheWorld.SetScreenSize({1000, 960});
    EXPECT_EQ(Screen->Size(), Vec2(2000, 1920));
    EXPECT_EQ(PlaceOf(corner), (Place{890, 890, 990, 940}));
    EXPECT_EQ(PlaceOf(band), (Place{10, 10, 990, 60}));
}

TEST_F(CanvasLayoutTest, AWindowAsWideAsTheReferenceLiesInItsColumnOnAnyScreen) {
    const Ui window = Screen.Child("Window").Size(1080, 100);
    for (const Vec2& screen : {Vec2(1080, 1920), Vec2(450, 1000), Vec2(1000, 960), Vec2(1920, 1080)}) {
        TheWorld.SetScreenSize(screen);
        StepFrames();
        // On 1000 by 960 the scale is 0.5, so the column is 540 wide and runs from 230 to 770.
        const Rect column = CanvasScaler().ReferenceColumn(screen);
        EXPECT_EQ(column.Height(), screen.y);
        EXPECT_NEAR(column.Min.x, window->ScreenRect().Min.x, 0.01f) << screen.x;
        EXPECT_NEAR(column.Max.x, window->ScreenRect().Max.x, 0.01f) << screen.x;
        // The column fills the screen's width just when the screen is no wider in shape than the
        // reference. 450 by 1000 is narrower and is filled; 1920 by 1080 is not.
        EXPECT_EQ(column.Width() == screen.x, screen.x / screen.y <= 1080.0f / 1920) << screen.x;
    }
}

TEST_F(CanvasLayoutTest, MovingTheObjectMovesTheRectangleForGood) {
    const Ui box = Box(100, 100);
    box.GetObject().SetPosition({300, 400, 0});
    EXPECT_EQ(box->AnchoredPosition(), Vec2(300, 400));
    // The resize makes the layout place the box again. It must start from the moved position and
    // not put the old one back.
    box->SetSizeDelta({50, 50});
    EXPECT_EQ(PlaceOf(box), (Place{300, 400, 350, 450}));
}

TEST_F(CanvasLayoutTest, ANewParentKeepsEitherThePlaceOnScreenOrTheAnchoredPosition) {
    // The two parents share an origin, so the local position alone cannot tell the cases apart.
    const Ui inner = Screen.Child("Inner").Size(400);
    const Ui kept = Box(100, 100), moved = Box(100, 100);
    // With true the box stays where it was on the screen. With false it keeps its anchored zero
    // and so goes to the corner of Inner, at 540 - 200 = 340 and 960 - 200 = 760.
    kept.GetObject().SetParent(&inner.GetObject(), true);
    moved.GetObject().SetParent(&inner.GetObject(), false);
    EXPECT_EQ(PlaceOf(kept), (Place{0, 0, 100, 100}));
    EXPECT_EQ(PlaceOf(moved), (Place{340, 760, 440, 860}));
}

TEST_F(CanvasLayoutTest, ARowSharesItsRoomAmongTheActiveChildrenInTheFlow) {
    // Padding leaves 960 of the width. Two gaps of 10 and the fixed 140 leave 800, which One and
    // Three share as 200 and 600.
    const Ui row = Box(1000, 100).Row(10).Pad(20);
    const Ui fixed = row.Child("Fixed").Size(140, 40);
    const Ui one = row.Child("One").Grow().Height(60), three = row.Child("Three").Grow(3).Height(60);
    // Placing a child with At takes it out of the flow: it takes no room and ignores the padding.
    const Ui badge = row.Child("Badge").At(Anchor::kTopRight).Size(30);
    EXPECT_EQ(PlaceOf(fixed), (Place{20, 30, 160, 70}));
    EXPECT_EQ(PlaceOf(one), (Place{170, 20, 370, 80}));
    EXPECT_EQ(PlaceOf(three), (Place{380, 20, 980, 80}));
    EXPECT_EQ(PlaceOf(badge), (Place{970, 70, 1000, 100}));

    // A hidden child gives up its gap along with its width, so Three starts where One did.
    one.Hidden();
    EXPECT_EQ(PlaceOf(three)[0], 170);
    fixed.GetObject().SetAsLastSibling();
    // Three now takes 810 from 20 to 830, and after the gap the fixed box starts at 840.
    EXPECT_EQ(PlaceOf(fixed)[0], 840);
    row.GetObject().GetComponent<LinearLayout>()->SetReversed(true);
    EXPECT_EQ(PlaceOf(fixed)[0], 20);
    fixed.GetObject().Destroy();
    StepFrames();
    EXPECT_EQ(PlaceOf(three), (Place{20, 20, 980, 80}));
}

TEST_F(CanvasLayoutTest, AFittedColumnGrowsWithTextThatWrapsAtItsWidth) {
    const Ui column = Screen.Child("Column").At(Anchor::kBottomLeft).Width(400).Column().Pad(10).FitHeight();
    const Ui row = column.Child("Row").Row();
    row.Child("Icon").Size(100, 10);
    const auto text = row.Child("Text").Grow().Add<Text>("One");
    StepFrames();
    const float oneLine = column->Height();

    // Height depends on where the text wraps, so the width must be settled first: 400 less 20 of
    // padding and 100 for the icon leaves 280.
    text->SetText("Several words that cannot possibly fit on a single line");
    // Rebuilds at once, without a frame in between, so the sizes below are already current.
    Layout::RebuildNow(*column);
    EXPECT_EQ(text.GetRectTransform().Width(), 280);
    EXPECT_GT(column->Height(), 2 * oneLine);
    EXPECT_FLOAT_EQ(column->Height(), text->PreferredHeight() + 20);
}

TEST_F(CanvasLayoutTest, AGridFillsRowByRowAndCountsItsColumnsWhenNotTold) {
    // Zero asks the grid to count for itself. Three columns need 3 * 100 + 2 * 10 = 320 of the 350
    // and a fourth would not fit, so both rounds expect the same places.
    for (int columns : {3, 0}) {
        const Ui grid = Box(350, 0).Grid(columns, {100, 50}, 10).FitHeight();
        for (int count = 0; count < 4; ++count) grid.Child("Cell");
        // The fifth cell is the second in the second row. The spare 30 is split between both
        // sides, so it starts at 15 + 110 = 125.
        EXPECT_EQ(PlaceOf(grid.Child("Fifth")), (Place{125, 0, 225, 50}));
        EXPECT_EQ(grid->Height(), 110);
    }
}

TEST_F(CanvasLayoutTest, ALayoutInsideAPlainObjectInsideALayoutSettlesInOneFrame) {
    const Ui outer = Box(600, 100).Row().Expand();
    // Plain has no layout of its own, so the new width has to get through it to the inner row
    // within the same frame.
    const Ui leaf = outer.Child("Plain").Child("Inner").Row().Expand().Child("Leaf");
    EXPECT_EQ(PlaceOf(leaf), (Place{0, 0, 600, 100}));
    outer->SetSize(kHorizontal, 300);
    EXPECT_EQ(PlaceOf(leaf), (Place{0, 0, 300, 100}));
}

TEST_F(CanvasLayoutTest, ACloneLooksAndLaysOutLikeItsOriginal) {
    const Ui row = Box(300, 100).Row(10).Pad(5).With<CanvasGroup>();
    row.Picture("UI/Kit/circle").Size(50)->SetFillAmount(0.25f);
    // Last runs from 65 to 295 and the pinned box ends 7 short of that, at 288. A clone that lost
    // spacing, padding, growth or anchor would move it.
    const Ui last = row.Child("Last").Grow().Height(20).Child("Pinned").At(Anchor::kRight, -7).Size(10);
    row.GetObject().GetComponent<CanvasGroup>()->SetAlpha(0.5f);
    const Place expected = PlaceOf(last);

    // The row is placed by its anchor and not by a layout, so the clone lies exactly over it and
    // the places can be compared directly.
    SceneObject& clone = Clone(row.GetObject(), &Screen.GetObject());
    EXPECT_EQ(PlaceOf(*clone.Find("Last/Pinned")), expected);
    EXPECT_EQ(clone.GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    EXPECT_EQ(clone.GetComponentInChildren<Image>()->GetSprite().Name(), "circle");
    EXPECT_EQ(clone.GetComponentInChildren<Image>()->FillAmount(), 0.25f);
}

}  // namespace
}  // namespace orbika::test
