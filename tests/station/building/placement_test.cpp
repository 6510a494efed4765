/*
 * Checks where modules may be placed and how a finger gets them there. Grid and view scale are
 * tested on their own with plain numbers, while the other tests boot the station, choose a module
 * type and move its preview. Such a move sets the states of the cells and decides whether the
 * preview can be confirmed, and touches go through the host's input queue so that the whole path
 * from screen to preview is covered.
 */
#include "station/grid/grid_manager.h"
#include "station/placement/user_input_handler.h"
#include "station/ui/builder_mediator.h"
#include "support/station_test.h"
#include "ui/api/navigation.h"

namespace orbika::station {
namespace {

using enum EModuleType;
using platform::TouchAction;

// The station is a T: three modules across, and one behind the middle.
class PlacementTest : public test::StationTest {
public:
    // Inactive views are searched too, so a hidden cell can be asked for its state. A place
    // without a view throws, so it cannot pass for a state.
    static ECellState StateOf(Place place) {
        for (const auto& view : FindComponents<AbstractCellView>(Search::IncludeInactive)) {
            if (view->CorrespondingCell->GridCoordinate() == place) return view->State;
        }
        throw std::out_of_range(place.ToString());
    }

    void Touch(TouchAction action, Vec3 point) {
        const Vec3 pixel = OnScreen(point);
        // Touches count y from the top and the projected point from the bottom: on a screen 1000
        // high, 200 becomes 800. The frame stepped afterwards lets the touch be handled before the
        // next one.
        Host().PushInput(platform::TouchEvent{action, 0, pixel.x, World::Current().ScreenSize().y - pixel.y});
        StepFrames();
    }
};

TEST(GridTest, IsCentredAndEndsAtItsEdges) {
    // A coordinate is the index less half the size, rounded down. Width 4 gives -2 to 1, so 2 is
    // off the grid, and index (3, 4) is coordinate (1, 2), at 15 and 20. The negative cell width
    // counts by its size.
    const GridManager grid({.Width = 4, .Height = 5, .CellWidth = -15, .CellHeight = 10}, {});
    EXPECT_EQ(grid.GetCellByGridCoordinate(-2, -2)->GridArrayIndex(), (Coordinate2D{0, 0}));
    EXPECT_EQ(grid.GetPosition(3, 4), Vec3(15, 0, 20));
    EXPECT_FALSE(grid.GetCellByGridCoordinate(2, 0));
    EXPECT_FALSE(grid.CellByArrayIdx(0, -1));
    for (const CellPtr& cell : grid.Cells()) EXPECT_EQ(grid.GetCellByGridCoordinate(cell->GridCoordinate()), cell);
}

TEST(BuildViewTest, EveryScreenSeesAPhonesWidthOfGroundWithinItsLimits) {
    // Between the limits the scale is 0.421875 / aspect, for example 0.75 at 9:16. It is held to 1
    // on very narrow screens and to 0.55 on wide ones.
    for (const auto& [aspect, scale] :
         {std::pair{9.0f / 32, 1.0f}, {9.0f / 20, 0.9375f}, {9.0f / 16, 0.75f}, {0.75f, 0.5625f}, {16.0f / 9, 0.55f}}) {
        EXPECT_FLOAT_EQ(BuildViewScale(aspect), scale) << aspect;
    }
}

TEST_F(PlacementTest, TheViewStartsOverTheMiddleOfTheStation) {
    Boot();
    StepSeconds(1);
    const std::optional<Vec3> middle = StationMiddle(Get<IStationConfigProvider>().ModuleRegister());
    ASSERT_TRUE(middle);
    // The module behind the middle one pulls the middle off the command center.
    EXPECT_GT(glm::length(*middle), 1);
    // The camera hangs under a rig that stays on the ground, so the height of the middle is left
    // out.
    const Vec3 rig = Camera::Main()->GetObject().Parent()->Position();
    EXPECT_LT(glm::distance(rig, Vec3(middle->x, 0, middle->z)), 0.1f);
}

TEST_F(PlacementTest, EachTypeIsOfferedItsOwnCellsAndSpotsAreJudged) {
    struct Case {
        EModuleType Type;
        int OfferedCells;
        Place Spot;
        bool IsErrand;
    };
    // The power module's 8 cells are the free ones that share a side with the T of four modules.
    // {0, -1} is one of them, and {0, -2} touches nothing.
    const Case cases[] = {
        {PowerModule, 8, {0, -1}, false},
        {PowerModule, 8, {0, -2}, true},
        // Docked by its second cell; then with that cell in the station; then off the grid.
        {MiningModule, 18, {0, -2}, false},
        {MiningModule, 18, {0, -1}, true},
        {MiningModule, 18, {0, 5}, true},
        // Never on the front side.
        {FoodModule, 12, {0, -2}, true},
        {FoodModule, 12, {1, 1}, false},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.Type) + " at " + c.Spot.ToString());
        APreviewModuleView& preview = Choose(c.Type);
        EXPECT_EQ(Configurator().AmountActiveGridCells(), c.OfferedCells);
        // A new preview has to begin on a spot where it could be built.
        EXPECT_FALSE(preview.IsErrand());

        DragTo(preview, c.Spot);
        // The preview goes to the asked spot even where it cannot be built; the spot is judged,
        // not corrected.
        EXPECT_EQ(preview.GetObject().Position(), PositionOf(c.Spot));
        EXPECT_EQ(preview.IsErrand(), c.IsErrand);
        if (c.IsErrand) {
            // With money to spare, a refusal can come only from the spot.
            Cash().SetAmount(1e9);
            EXPECT_FALSE(Confirm(preview));
        }

        // All cases share one station, so the preview and the configurator state are cleared
        // before the next type is chosen.
        preview.GetObject().DestroyImmediate();
        Configurator().ChangeState(EConfiguratorState::Idle);
        EXPECT_EQ(StateOf(c.Spot), ECellState::Hidden);
    }
}

TEST_F(PlacementTest, AFingerDragsThePreviewAndAQuickTapMovesIt) {
    Boot();
    APreviewModuleView& preview = Choose(PowerModule);
    auto& input = SceneObject::Create("Input").AddComponent<UserInputHandler>();
    input.OnTouchBegin.Add(&preview, &APreviewModuleView::OnSelect);
    input.OnTouchDrag.Add(&preview, &APreviewModuleView::OnModuleMovement);
    input.OnTouchEnded.Add(&preview, &APreviewModuleView::OnDeselect);
    input.ReleaseControl();
    const Vec3 cameraAt = Camera::Main()->GetObject().Position();
    ASSERT_EQ(StateOf({0, -1}), ECellState::Acceptable);

    Touch(TouchAction::Down, preview.ModuleCenter());
    EXPECT_TRUE(preview.IsSelected());
    Touch(TouchAction::Move, PositionOf({1, -2}));
    // The finger rests for ten frames, which gives the camera the chance to follow the drag. The
    // last check of this step demands that it stays put.
    StepFrames(10);
    Touch(TouchAction::Up, PositionOf({1, -2}));
    EXPECT_FALSE(preview.IsSelected());
    // {1, -2} touches no module, so the cell under the preview is refused, while the cell it left
    // is again one of those on offer.
    EXPECT_EQ(StateOf({1, -2}), ECellState::Unacceptable);
    EXPECT_EQ(StateOf({0, -1}), ECellState::Available);
    EXPECT_LT(glm::distance(Camera::Main()->GetObject().Position(), cameraAt), 0.01f);

    Touch(TouchAction::Down, PositionOf({-1, 2}));
    // A touch held for 0.3 seconds is no tap, so the preview stays.
    StepSeconds(0.3);
    Touch(TouchAction::Up, PositionOf({-1, 2}));
    EXPECT_EQ(preview.GetObject().Position(), PositionOf({1, -2}));

    Touch(TouchAction::Down, PositionOf({-1, 2}));
    Touch(TouchAction::Up, PositionOf({-1, 2}));
    EXPECT_EQ(preview.GetObject().Position(), PositionOf({-1, 2}));
    // This cell was not on offer, so it falls back to the default state and not to available.
    EXPECT_EQ(StateOf({1, -2}), ECellState::Default);

    // Holding the preview locks the camera. Destroying it before the finger lifts must free the
    // lock, as no end of the touch will reach it any more.
    Touch(TouchAction::Down, preview.ModuleCenter());
    ASSERT_TRUE(Get<camera::ICameraController>().IsInputLocked());
    preview.GetObject().DestroyImmediate();
    EXPECT_FALSE(Get<camera::ICameraController>().IsInputLocked());
}

TEST_F(PlacementTest, ATapOnARoomSelectsItsModule) {
    Boot();
    const ModulePtr oxygen = Modules().FirstOfType(OxygenModule);
    ModulePtr selected;
    ViewOf(oxygen).GetObject().GetComponent<ui::INavigationSelectable>()->OnModuleSelection.Add(
        this, [&](const ui::ModuleSelectionEventHandler& selection) { selected = selection.ModuleData; });

    // Aims 4 units off the middle of the cell, still well within its half width of 7.5.
    const Vec3 floor = PositionOf(oxygen->OriginInGrid) + Vec3(0, 0, -4);
    Touch(TouchAction::Down, floor);
    Touch(TouchAction::Up, floor);
    EXPECT_EQ(selected, oxygen);
}

}  // namespace
}  // namespace orbika::station
