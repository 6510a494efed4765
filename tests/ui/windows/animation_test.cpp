/*
 * Steps time through window animations and layout moves, and checks them both midway and once they
 * have settled. The window tests register a builder, launch, open the window and then read
 * positions, alphas, clicks or built images at chosen moments. The item tests share a fixture with
 * two columns and compare the order of the children's names after a move.
 */
#include "engine/canvas/masks.h"
#include "engine/resources/resources.h"
#include "support/windows_test.h"
#include "ui/windows/animation/layout_item_movement.h"
#include "ui/windows/animation/strategies.h"

namespace orbika::ui {
namespace {

class SlidingWindow : public BaseAnimatedWindow {};

void BuildSlidingWindow(Ui root) {
    const Ui common = root.Child("Common");
    const Ui main = root.Child("Main");
    const Ui slots = root.Child("Slots");
    // Each item gets a canvas group of its own, so the groups found under Slots stand for the
    // three slots in order.
    for (int i = 0; i < 3; ++i)
        slots.Child("Slot").Child("Item").With<CanvasGroup>().Add<ModuleWindowEquipmentAnimation>();
    root.Add<ModuleWindowAnimationStrategy>(ModuleWindowAnimationStrategy::Widgets{
        .Window = root.Add<CanvasGroup>(),
        .CommonPanel = common.Add<CanvasGroup>(),
        .MainPanel = main.Add<CanvasGroup>(),
        .MainPanelTopBlock = main.Child("Top").At(Anchor::kCenter, 0, 200),
    });
    root.Add<SlidingWindow>();
}

using WindowAnimationTest = test::WindowsTest;

TEST_F(WindowAnimationTest, TheModuleWindowIsOpenBeforeItHasSettledAndSurvivesAReopening) {
    RegisterWindow<SlidingWindow>(WindowLayers::Popup, BuildSlidingWindow);
    Launch();
    Open<SlidingWindow>();
    const SceneObject& window = Find<SlidingWindow>()->GetObject();
    // Midway through the show the window already counts as open, though it still lies below its
    // resting height of 0.
    StepSeconds(0.27);
    EXPECT_TRUE(IsOpen<SlidingWindow>());
    EXPECT_LT(RectTransform::Find(window)->AnchoredPosition().y, 0);

    // Forces the window that is already open to open again. The reference taken above is used
    // afterwards too, so the same object has to survive the reopening.
    Open<SlidingWindow>({.QueueOptions = QueueOptions::Force});
    StepSeconds(0.58);
    std::vector<bool> seen;
    for (const auto& group : window.Find("Slots")->GetComponentsInChildren<CanvasGroup>())
        seen.push_back(group->Alpha() > 0.5f);
    // The slots appear one after another: at this moment two have passed half alpha and the third
    // has not.
    EXPECT_EQ(seen, (std::vector{true, true, false}));

    StepSeconds(1);
    EXPECT_EQ(RectTransform::Find(window)->AnchoredPosition(), Vec2(0));
    EXPECT_FLOAT_EQ(RectTransform::Find(*window.Find("Main/Top"))->AnchoredPosition().y, 200);
    for (const auto& group : window.GetComponentsInChildren<CanvasGroup>()) EXPECT_EQ(group->Alpha(), 1);
}

TEST_F(WindowAnimationTest, ItsOwnCanvasesTakeNoTapsUntilItIsShown) {
    RegisterWindow<SlidingWindow>(WindowLayers::Popup, [](Ui root) {
        root.Child("Tab").SortAt(60).At(Anchor::kCenter).Size(300, 150).Background({}, Color::White()).Add<Button>();
        BuildSlidingWindow(root);
    });
    Launch();
    Open<SlidingWindow>();
    StepSeconds(0.15);
    int clicks = 0;
    const Ref<Button> tab = Find<SlidingWindow>()->GetObject().GetComponentInChildren<Button>();
    tab->OnClick.Add(this, [&] { ++clicks; });
    // The centre is read now, in the middle of the animation, so the tap aims at where the button
    // currently is.
    Hand.TapAt(RectTransform::Of(tab->GetObject()).ScreenRect().Center());
    EXPECT_EQ(clicks, 0);

    StepSeconds(1);
    // The same button counts this tap, which shows that the earlier zero came from the timing and
    // not from the button or its listener.
    Hand.Tap(*tab);
    EXPECT_EQ(clicks, 1);
}

class PicturesWindow : public BaseAnimatedWindow {};

// Five portraits, more than a frame's share, beside a picture that the popup's first frame would not draw.
void BuildPicturesWindow(Ui root) {
    root.Size(600).With<CanvasGroup>().Add<PopupAnimationStrategy>();
    root.Add<PicturesWindow>();
    const Ui shown = root.Child("Shown").Size(600).Row();
    for (int i = 0; i < 5; ++i) {
        const std::string path = "Test/box" + std::to_string(i);
        // The number differs for each path: Test/box0 gets 1 and Test/box4 gets 5, so no two
        // pictures share the same text.
        Resources::Override(path, fmt::format("box 1 {} 1 #FF0000", i + 1), "model");
        shown.Picture(Sprite(path)).Size(100);
    }
    const Ui list = root.Child("List").Size(100).With<RectMask>();
    // Sits 2000 below the centre of a list that is only 100 in size, so the mask leaves nothing of
    // it to draw.
    list.Child("FarBelow").At(Anchor::kCenter, 0, -2000).Picture("UI/Icons/ui_icn_clock").Size(100);
}

TEST_F(WindowAnimationTest, APopupBuildsThePicturesItWillShowWhileItIsStillUnseen) {
    RegisterWindow<PicturesWindow>(WindowLayers::Popup, BuildPicturesWindow);
    Launch();
    Open<PicturesWindow>();
    const Ref<PicturesWindow> window = Find<PicturesWindow>();
    const float pixelsPerUnit = RectTransform::Of(window->GetObject()).RootCanvas()->PixelsPerUnit();
    const auto built = [&](const char* path) {
        std::vector<bool> built;
        for (const auto& image : window->GetObject().Find(path)->GetComponentsInChildren<Image>())
            built.push_back(image->HasQuads(pixelsPerUnit));
        return built;
    };
    StepSeconds(0.13);
    // The checks below only mean something while the popup is still practically invisible, so the
    // test stops here if it is not.
    ASSERT_LT(window->GetObject().GetComponent<CanvasGroup>()->Alpha(), 0.002f);
    EXPECT_THAT(built("Shown"), testing::Each(true));
    EXPECT_THAT(built("List"), testing::Each(false));
}

class ItemMovementTest : public test::WorldTest {
protected:
    ItemMovementTest() {
        for (const char* name : {"a", "b", "c", "d"}) First.Child(name).Height(100);
        Second.Child("x").Height(100);
        StepFrames();
    }

    void Move(const char* name, Ui destination, int index) {
        // First is the source of each move, so the named item must still be in that column; it is
        // looked up there and dereferenced.
        const auto mover = Screen.Add<LayoutGroupItemMovementBehaviour>(
            LayoutGroupItemMovementBehaviour::Settings{First, destination});
        SceneObject& item = *First.GetObject().Find(name);
        // The second call finds it moving.
        for (int i = 0; i < 2; ++i) mover->MoveItem(item, index, false, {this, [this] { ++Done; }});
    }
    // Joins the names of all children, so a named placeholder left in a column would show up in
    // the string.
    static std::string Order(Ui group) {
        std::string order;
        for (const SceneObject* child : group.GetObject().Children()) order += child->Name();
        return order;
    }

    // Declared before the columns because members are initialised in this order and both are
    // children of it.
    Ui Screen = MakeScreenCanvas(SceneObject::Create("Canvas"));
    Ui First = Screen.Child("First").Column();
    Ui Second = Screen.Child("Second").Column();
    // Two moves make four MoveItem calls, yet the test expects 2 here: a call for an item already
    // on its way adds no second completion.
    int Done = 0;
};

TEST_F(ItemMovementTest, AnItemSettlesAtItsIndexInEitherGroup) {
    // The index counts places after the item is taken out: without b the column is a, c, d, so
    // index 3 puts it last.
    Move("b", First, 3);
    StepSeconds(1.1);
    EXPECT_EQ(Order(First), "acdb");
    Move("c", Second, 0);
    StepSeconds(1.1);
    EXPECT_EQ(Order(First) + Order(Second), "adbcx");
    EXPECT_EQ(Done, 2);
}

TEST_F(ItemMovementTest, AnItemDestroyedOnItsWayLeavesNoPlaceholders) {
    Move("a", First, 2);
    StepSeconds(0.7);
    // The move is still under way at 0.7 seconds, so its completion must not be reported and Done
    // stays 0.
    First.GetObject().Find("a")->Destroy();
    StepFrames(3);
    EXPECT_EQ(Order(First), "bcd");
    EXPECT_EQ(Done, 0);
}

}  // namespace
}  // namespace orbika::ui
