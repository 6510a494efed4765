/*
 * Drives the controls the way a player would, with fingers, wheel and keys at screen positions,
 * and checks both what they show and what they report. Controls sit in the bottom left corner on a
 * screen of the reference size, so a position on the screen is also a position on the control.
 * Reports are gathered in a list or a click counter, which also catches a report too many. Tints
 * and scrolling take time, so the tests let some seconds pass before reading them.
 */
#include <gmock/gmock.h>

#include "engine/canvas/ui_builder.h"
#include "engine/controls/button.h"
#include "engine/controls/dropdown.h"
#include "engine/controls/input_field.h"
#include "engine/controls/scroll_view.h"
#include "engine/controls/scrollbar.h"
#include "engine/controls/slider.h"
#include "engine/controls/toggle.h"
#include "engine/scene/template.h"
#include "support/fingers.h"

namespace orbika {
namespace {

using ::testing::ElementsAre;

// A canvas unit is a pixel here. Controls stand in the bottom left corner.
class ControlsTest : public test::WorldTest {
protected:
    ControlsTest() { TheWorld.SetScreenSize({1080, 1920}); }

    // The background gives the fingers something to hit, since the bare rectangle draws nothing.
    Ui AddPlate(float width, float height) {
        return Screen.Child("Plate").At(Anchor::kBottomLeft).Size(width, height).Background({});
    }

    // A list 400 high whose content, one large button, is 1400 high.
    Ref<ScrollView> AddList() {
        Ui view = AddPlate(400, 400).Clip();
        // With the pivot on top the list starts at its upper end, a normalized position of 1. It
        // can travel 1400 - 400 = 1000 units, so 10 pixels are 0.01.
        Ui content = view.Child("Content").Top(1400).Pivot(Anchor::kTop);
        // The button covers the whole content, so wherever a finger scrolls it is also pressing
        // the button.
        content.Child("Row").Background({}).Add<Button>()->OnClick.Add(this, [this] { ++Clicks; });
        return view.Add<ScrollView>(*content);
    }

    Ui Screen = MakeScreenCanvas(SceneObject::Create("Canvas"));
    test::Fingers Hand{*this};
    int Clicks = 0;
};

TEST_F(ControlsTest, AButtonShowsItsStateAndClicksOnlyWhenItMay) {
    Ui plate = AddPlate(200, 100);
    Button& button = *plate.Add<Button>();
    CanvasGroup& group = *Screen.Add<CanvasGroup>();
    button.OnClick.Add(this, [this] { ++Clicks; });

    Hand.Down({50, 50});
    // The tint fades in, so time has to pass before it equals the pressed colour.
    StepSeconds(0.2);
    EXPECT_EQ(button.TargetGraphic()->Tint(), ColorBlock().Pressed);
    Hand.Up({50, 50});
    EXPECT_EQ(button.State(), SelectionState::Selected);
    // A tap on empty canvas takes the selection away.
    Hand.TapAt({900, 900});
    EXPECT_EQ(button.State(), SelectionState::Normal);

    // The group sits on the canvas above the button and still disables it.
    group.SetInteractable(false);
    Hand.TapAt({50, 50});
    StepSeconds(0.2);
    EXPECT_EQ(button.TargetGraphic()->Tint(), ColorBlock().Disabled);

    group.SetInteractable(true);
    button.SetEnabled(false);
    Hand.TapAt({50, 50});
    // A button that is itself switched off gives its graphic back untinted, unlike one disabled by
    // its group.
    EXPECT_EQ(button.TargetGraphic()->Tint(), Color::White());
    // The one click is from the first press; the taps on the disabled button added none.
    EXPECT_EQ(Clicks, 1);
}

TEST_F(ControlsTest, AToggleFlipsItsMark) {
    Ui plate = AddPlate(100, 100);
    SceneObject& mark = plate.Picture({}).GetObject();
    Toggle& toggle = *plate.Add<Toggle>(mark);
    std::vector<bool> changes;
    toggle.OnValueChanged.Add(this, [&](bool isOn) { changes.push_back(isOn); });
    EXPECT_FALSE(mark.IsActiveSelf());

    Hand.Tap(toggle);
    EXPECT_TRUE(mark.IsActiveSelf());
    // The toggle is already on, so this must not be reported.
    toggle.SetIsOn(true);
    Hand.Tap(toggle);
    EXPECT_THAT(changes, ElementsAre(true, false));
}

TEST_F(ControlsTest, ASliderClampsReportsFollowsTheFingerAndClones) {
    Ui track = AddPlate(400, 60);
    Ui fill = track.Child("Fill");
    Slider& slider = *track.Add<Slider>(Slider::Widgets{.Fill = *fill, .Handle = *track.Child("Handle")}, 10, 50);
    std::vector<float> changes;
    slider.OnValueChanged.Add(this, [&](float value) { changes.push_back(value); });

    // 99 is clamped to 50 and reported. 70 is clamped to 50 as well, which changes nothing and
    // stays silent. Not a number falls back to the minimum, 10.
    slider.SetValue(99);
    slider.SetValue(70);
    slider.SetValue(NAN);
    // The press at 100 of 400 gives 10 + 40 / 4 = 20, and moving to 300 gives 40. The finger ends
    // far above the track, yet the slider goes on following it.
    Hand.Drag({100, 30}, {300, 500}, 1);
    EXPECT_THAT(changes, ElementsAre(50, 10, 20, 40));
    EXPECT_FLOAT_EQ(fill->Width(), 300);

    Slider& copy = *Clone(track.GetObject(), &Screen.GetObject()).GetComponent<Slider>();
    EXPECT_EQ(copy.Value(), 40);
    // The clone must drive its own fill. Had it kept the original's widgets, the width below would
    // shrink.
    copy.SetValue(10);
    EXPECT_FLOAT_EQ(fill->Width(), 300);
}

TEST_F(ControlsTest, AListScrollsInsteadOfClickingAndCoastsToItsEnd) {
    ScrollView& list = *AddList();
    Hand.TapAt({200, 100});
    // Moving 250 of the 1000 units brings the position from 1 to 0.75. This drag does not coast,
    // and it must not count as a click on the button below the finger.
    Hand.Drag({200, 100}, {200, 350}, 5, 60);
    StepSeconds(1);
    EXPECT_EQ(Clicks, 1);
    EXPECT_NEAR(list.NormalizedPosition(kVertical), 0.75f, 0.001f);

    // This drag alone would reach 0.45. The speed left at the release carries the list the rest of
    // the way, and at its end it must come to a full stop.
    Hand.Drag({200, 50}, {200, 350}, 3);
    StepSeconds(4);
    EXPECT_NEAR(list.NormalizedPosition(kVertical), 0, 0.001f);
    EXPECT_EQ(list.Velocity(), Vec2(0));
}

TEST_F(ControlsTest, AListStretchesPastItsEndOnlyWhenElastic) {
    ScrollView& list = *AddList();
    for (const auto movement : {ScrollView::Movement::Elastic, ScrollView::Movement::Clamped}) {
        list.MovementType = movement;
        Hand.Down({200, 350});
        // The list is at its top, so pulling down by 300 can only stretch it. Clamped movement
        // must hold it at 1.
        Hand.Move({200, 50});
        EXPECT_EQ(list.NormalizedPosition(kVertical) > 1.01f, movement == ScrollView::Movement::Elastic);
        Hand.Up({200, 50});
        // Gives the elastic list time to spring back before its place is read.
        StepSeconds(2);
        EXPECT_NEAR(list.NormalizedPosition(kVertical), 1, 0.001f);
    }
}

TEST_F(ControlsTest, TheWheelAndTheScrollbarMoveAListAndTheWheelPinchesElsewhere) {
    ScrollView& list = *AddList();
    Ui track = Screen.Child("Track").At(Anchor::kBottomLeft, 400).Size(40, 400).Background({});
    Scrollbar& bar = *track.Add<Scrollbar>(kVertical, *track.Child("Handle"));
    list.SetScrollbar(bar);

    // Far more than the list can travel, so it stops at the bottom. A wheel used by a list must
    // not make touches as well.
    Hand.Wheel({200, 200}, -100);
    EXPECT_EQ(Input::Current().TouchCount(), 0);
    EXPECT_NEAR(bar.Value(), 0, 0.001f);
    // The middle of the track, which starts at x = 400, moves the handle there and the list with
    // it.
    Hand.TapAt({420, 200});
    EXPECT_NEAR(list.NormalizedPosition(kVertical), 0.5f, 0.001f);

    // With no list under the pointer the wheel is turned into two touches, as in a pinch.
    Hand.Wheel({800, 800}, 1);
    EXPECT_EQ(Input::Current().TouchCount(), 2);
}

TEST_F(ControlsTest, ADragAcrossAnInnerListMovesTheOuterOne) {
    ScrollView& outer = *AddList();
    // The strip is as high as the view and covers the outer list's visible part, so both drags
    // start on the inner list.
    Ui strip = Ui(outer.Content()).Child("Strip").Top(400).Background({});
    ScrollView& inner = *strip.Add<ScrollView>(*strip.Child("Cards").Left(900));
    inner.Horizontal = true;
    inner.Vertical = false;

    // 200 of the inner list's 900 - 400 = 500 give 0.4.
    Hand.Drag({300, 200}, {100, 210}, 5, 60);
    EXPECT_NEAR(inner.NormalizedPosition(kHorizontal), 0.4f, 0.001f);
    Hand.Drag({200, 100}, {210, 200}, 5, 60);
    // Just the second drag's 100 units count here. The 10 units of upward drift in the first must
    // not have reached the outer list.
    EXPECT_NEAR(outer.NormalizedPosition(kVertical), 0.9f, 0.001f);
}

TEST_F(ControlsTest, ADropdownOpensOnScreenAndClosesOnAChoiceOrATapBeside) {
    Ui plate = AddPlate(400, 100);
    Ref<Text> caption = plate.Child("Caption").Add<Text>();
    Dropdown& dropdown = *plate.Add<Dropdown>(caption);
    dropdown.SetOptions({"Sleep", "Eat", "Work"});
    std::vector<int> changes;
    dropdown.OnValueChanged.Add(this, [&](int index) { changes.push_back(index); });

    Hand.Tap(dropdown);
    // Items count from 0, so this is the third option, "Work", reported as index 2.
    Hand.Tap(*Screen.GetObject().FindDescendant("Item 2"));
    EXPECT_EQ(caption->GetText(), "Work");
    EXPECT_FALSE(dropdown.IsOpen());

    Hand.Tap(dropdown);
    // Closing by a tap beside the list is not a choice, so no second change may be reported.
    Hand.TapAt({900, 900});
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_THAT(changes, ElementsAre(2));
}

TEST_F(ControlsTest, AnInputFieldFiltersEditsAndGivesTheKeyboardBack) {
    Ui plate = AddPlate(400, 100);
    InputField& field = *plate.Add<InputField>(*plate.Child("Text").Add<Text>());
    std::vector<std::string> results;
    field.OnEndEdit.Add(this, [&](const std::string& text) { results.push_back(text); });
    // Starts each case from an empty text with the field focused. Clearing the text must not count
    // as the end of an edit, since the results hold one entry for each case.
    const auto edit = [&](InputField::Content content, const char* typed, std::vector<Key> keys) {
        field.SetContent(content);
        field.SetText("");
        Hand.Tap(field);
        EXPECT_TRUE(Host.Display().WantsText);
        Hand.Type(typed);
        for (const Key key : keys) Hand.Press(key);
    };

    // A minus is accepted at the front alone, and the point and the letter are dropped, which
    // leaves -125.
    edit(InputField::Content::Integer, "-1-2.5x", {Key::Enter});
    // The second point is dropped, so the digits join up as 1.25.
    edit(InputField::Content::Decimal, "1.2.5", {Key::Enter});
    // Backspace takes the ß, Home goes to the front, where Backspace has nothing to take, and
    // Delete removes the a. Keys must remove whole characters, as ñ and ß are two bytes each in
    // UTF-8.
    edit(InputField::Content::Free, "añoß", {Key::Backspace, Key::Home, Key::Backspace, Key::Delete, Key::Enter});
    // Escape gives up the typing and reports the text from before it, here the empty one.
    edit(InputField::Content::Free, "gone", {Key::Escape});
    edit(InputField::Content::Free, "hidden", {});
    // Hiding a field in the middle of an edit ends the edit, keeps what was typed and releases the
    // keyboard.
    plate.GetObject().SetActive(false);

    EXPECT_THAT(results, ElementsAre("-125", "1.25", "ño", "", "hidden"));
    EXPECT_FALSE(Host.Display().WantsText);
}

}  // namespace
}  // namespace orbika
