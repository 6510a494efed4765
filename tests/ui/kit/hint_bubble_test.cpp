#include "ui/kit/widgets/hint_bubble.h"
#include "kit_test_base.h"

namespace orbika::test {
namespace {

using namespace ui;

// Two screens that each hold a bubble, as the module window and the control panel do.
class HintBubbleTest : public KitTest {
public:
    HintBubbleTest() { StepFrames(); }

    void Raise(std::vector<std::string> lines) {
        ShowHintSignalArgs args(std::move(lines));
        args.SetPosition({270, 500}, {300, 0}).SetTextSettings(2, 0);
        Injections.Get<ShowHintSignal>().Dispatch(args);
    }

    // Bound before the bubbles are made, which ask for both signals.
    bool Bound = (Injections.BindSignals<ShowHintSignal, HideHintSignal>(), true);
    Ui First = Screen.Child("First").Size(540, 960);
    Ui Second = Screen.Child("Second").Size(540, 960);
    HintBubbleView& FirstBubble = *HintBubbleView::AddTo(First);
    // Translucent, as a template may make it.
    HintBubbleView& SecondBubble = *HintBubbleView::AddTo(Second, Color::Hex(0x22305A, 0.8f));
};

TEST_F(HintBubbleTest, AHintShowsOnlyOnTheScreenThatIsOpen) {
    Second.Hidden();
    Raise({"one two three"});
    EXPECT_TRUE(FirstBubble.IsVisible());
    EXPECT_FALSE(SecondBubble.IsVisible());

    // Opening the other screen later does not bring up a hint that was never its own.
    Second.GetObject().SetActive(true);
    StepFrames();
    EXPECT_FALSE(SecondBubble.IsVisible());
}

TEST_F(HintBubbleTest, StaysThenFadesAndANewHintStartsOver) {
    Raise({"one two three", "four"});
    const auto text = FirstBubble.GetObject().FindDescendant("HintText")->GetComponent<Text>();
    EXPECT_EQ(text->GetText(), "one two \nthree \nfour ");

    StepSeconds(2.5);
    Raise({"again"});
    StepSeconds(2.5);
    EXPECT_TRUE(FirstBubble.IsVisible());
    EXPECT_FLOAT_EQ(text->GetColor().A, 1);
    // Whatever lies under a shown bubble stays hidden.
    EXPECT_FLOAT_EQ(FirstBubble.GetObject().GetComponent<Image>()->GetColor().A, 1);
    // Half a second into its fade it has lost half its opacity.
    StepSeconds(1);
    EXPECT_TRUE(FirstBubble.IsVisible());
    EXPECT_NEAR(text->GetColor().A, 0.5f, 0.05f);
    StepSeconds(0.5);
    EXPECT_FALSE(FirstBubble.IsVisible());

    Raise({"hidden by the signal"});
    Injections.Get<HideHintSignal>().Dispatch();
    EXPECT_FALSE(FirstBubble.IsVisible());
    EXPECT_FALSE(SecondBubble.IsVisible());
}

TEST_F(HintBubbleTest, SetsItsLinesWithTheSpacingThatTheHintAsks) {
    struct Case {
        std::vector<std::string> Lines;
        int MaxWordsInLine;
        float LineSpacing;
        const char* Text;
    };
    const Case cases[] = {
        {{"one two three", "four"}, 2, 80, "one two \nthree \nfour "},
        {{"Night falls.", "", "Work starts."}, -1, -1, "Night falls.\n\nWork starts."},
        {{"", "second"}, 0, 0, "\nsecond"},
    };
    const auto text = FirstBubble.GetObject().FindDescendant("HintText")->GetComponent<Text>();
    for (const Case& hint : cases) {
        ShowHintSignalArgs args(hint.Lines);
        args.SetTextSettings(hint.MaxWordsInLine, hint.LineSpacing);
        Injections.Get<ShowHintSignal>().Dispatch(args);
        EXPECT_EQ(text->GetText(), hint.Text);
        EXPECT_FLOAT_EQ(text->Style().LineSpacing, hint.LineSpacing) << hint.Text;
    }
}

TEST_F(HintBubbleTest, ShowsAndFadesFromItsConfiguredOpacity) {
    First.Hidden();
    Raise({"one"});
    const auto text = SecondBubble.GetObject().FindDescendant("HintText")->GetComponent<Text>();
    const auto image = SecondBubble.GetObject().GetComponent<Image>();
    EXPECT_FLOAT_EQ(image->GetColor().A, 0.8f);
    EXPECT_FLOAT_EQ(text->GetColor().A, 1);

    // Half a second into its fade, text and images have lost half a unit of the images' opacity.
    StepSeconds(3.5);
    EXPECT_TRUE(SecondBubble.IsVisible());
    EXPECT_NEAR(image->GetColor().A, 0.3f, 0.05f);
    EXPECT_NEAR(text->GetColor().A, 0.3f, 0.05f);
    StepSeconds(0.5);
    EXPECT_FALSE(SecondBubble.IsVisible());
}

}  // namespace
}  // namespace orbika::test
