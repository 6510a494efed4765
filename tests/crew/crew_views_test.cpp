/*
 * Checks the crew's small widgets by building each under a bare canvas, feeding it values through
 * its own setters or handlers, and reading back the text, sprite, colour or active flag it ends up
 * with. The fixture owns the object tree, an injection context and the canvas, so no crew
 * simulation takes part. Widgets that change over time are driven by stepping frames and seconds
 * between the calls, and the expected values depend on those durations. Many tests reuse one
 * widget for a run of cases, so each case also starts from the state that the last one left.
 */
#include "crew/ui/widgets/crew_views.h"
#include "crew/ui/hud/day_views.h"
#include "crew/ui/widgets/scroll_snap_rect.h"
#include "engine/injection/context.h"
#include "framework/services/logging.h"
#include "support/world_test.h"
#include "ui/kit/kit.h"

namespace orbika::crew {
namespace {

// The crew's small views on a screen canvas of their own.
class CrewViewsTest : public test::WorldTest {
protected:
    // The body runs after the member initialisers below, so the injector exists by now, and the
    // binding is in place before a test builds its first widget.
    CrewViewsTest() { Injections.BindSingleton<framework::DefaultContextStateModel, framework::IContextStateModel>(); }

    // The order of these three matters, as members are initialised in the order of declaration:
    // the context is added to Root, and the canvas hangs under it.
    SceneObject& Root = SceneObject::Create("Root");
    Injector& Injections = Root.AddComponent<ContextView>().CreateContext().Injections();
    Ui Screen = MakeScreenCanvas(Root.AddChild("Screen"));
};

TEST_F(CrewViewsTest, TheBedsCounterAlarmsOnlyWhenCrewAndBedsAreLevel) {
    const auto counter = BedsCounter(Screen);
    StepFrames();
    const Ref<SceneObject> alarm = counter.GetObject().Find("Picture");
    struct Case {
        int Crew, Beds;
        bool IsAlarm;
    };
    // The alarm means equality, not shortage: 7 crew on 6 beds is quiet, and 0 of each counts as
    // level. The order makes the one counter raise the alarm, drop it and raise it again.
    for (const Case c : {Case{6, 6, true}, Case{7, 6, false}, Case{5, 6, false}, Case{0, 0, true}}) {
        counter->SetCount(c.Crew, c.Beds);
        EXPECT_EQ(!counter->IsInDefaultState(), c.IsAlarm) << c.Crew << "/" << c.Beds;
    }
}

TEST_F(CrewViewsTest, OnlyANeedBelowAQuarterIsRedAndExplainsItself) {
    const Ui row = Screen.Child("Row").Size(600, 96);
    const auto button = row.Add<Button>();
    row.Background({}, Color::Clear());
    const auto value = kit::Number(row);
    const auto alert = kit::Icon(row, "UI/Icons/ui_icn_alert");
    const auto view = row.Add<MoraleParameterView>(Ref<Text>(value), Ref<Button>(button), alert.GetObject(),
                                                   alert.GetObject(), "key");
    StepFrames();
    struct Case {
        float Value;
        const char* Text;
        bool IsCritical;
    };
    // The value is a fraction of one, and the limit itself is not critical: 0.25 reads "25 %" and
    // must put out the alert that 0.2 lit.
    for (const Case c : {Case{0.2f, "20 %", true}, Case{0.25f, "25 %", false}, Case{0.9f, "90 %", false}}) {
        view->SetParameter(c.Value);
        EXPECT_EQ(value->GetText(), c.Text);
        EXPECT_EQ(view->IsCritical(), c.IsCritical) << c.Value;
        EXPECT_EQ(alert.GetObject().IsActiveSelf(), c.IsCritical);
    }
}

TEST(MoraleFacesTest, EachBandStartsAtItsOwnBoundary) {
    struct Case {
        float Morale, BestLevel;
        int Face;
    };
    // A boundary belongs to the band below it: 0.6 is still face 3 and 0.61 is face 4. BestLevel
    // ends the first band, so 0.22 is already face 2 when it is 0.2.
    const Case cases[] = {{0.25f, 0.25f, 1}, {0.26f, 0.25f, 2}, {0.41f, 0.25f, 3}, {0.6f, 0.25f, 3},
                          {0.61f, 0.25f, 4}, {0.81f, 0.25f, 5}, {0.22f, 0.2f, 2},  {0.2f, 0.2f, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(MoraleSpriteCollection::GetMoraleSprite(c.Morale, c.BestLevel).Path(),
                  "UI/Icons/ui_icn_morale_" + std::to_string(c.Face))
            << c.Morale << " with " << c.BestLevel;
    }
}

// The crew popups write their prices in the core idle format: a capital K, two decimals cut, thousands abbreviated.
TEST_F(CrewViewsTest, PricesAreInTheCoreIdleFormat) {
    // 7259 tells cutting from rounding: 7.259K is cut to 7.25K, where rounding would give 7.26K.
    // 7200 shows that a trailing zero is dropped.
    for (const auto& [price, shown] : {std::pair(450.0, "450"), std::pair(7200.0, "7.2K"), std::pair(7259.0, "7.25K"),
                                       std::pair(43210.0, "43.21K"), std::pair(2.5e9, "2.5B")}) {
        EXPECT_EQ(CashText(price), std::string("<sprite=\"ui_icn_sc\" index=0> ") + shown);
    }
}

TEST_F(CrewViewsTest, MultipliersAndTheirAbsence) {
    const auto line = ProductivityLine(Screen);
    StepFrames();
    const Ref<Text> main = line.GetObject().GetComponentsInChildren<Text>()[0];
    // The bonus is the part above one, so 0.25 is shown as a multiplier of 1.25.
    EXPECT_EQ(MultiplierText(0.25f), "1.25");
    line->SetProductivityData(0.25f, "oxygen");
    EXPECT_EQ(main->GetText(), "  <sprite=\"ui_icn_oxygen\" index=0> x1.25");
    // A bonus this close to zero counts as none, and the dash has to replace the multiplier drawn
    // just before.
    line->SetProductivityData(0.0000001f, "oxygen");
    EXPECT_EQ(main->GetText(), "-");
    line->SetProductivityData(0.5f, "");
    EXPECT_EQ(main->GetText(), "-");
}

// A release within 0.3 s of a drag that went farther than 100 units and less than a page turns one page; any other
// release glides to the nearest page and stops on it.
TEST_F(CrewViewsTest, APagerFlicksOnePageAndOtherwiseSettlesOnTheNearest) {
    const kit::Scroll pages = kit::ScrollRow(Screen, 600, 0);
    pages.View->Inertia = false;
    for (int i = 0; i < 4; ++i) pages.Items.Child("Page");
    ScrollSnapRect& pager =
        pages.View.GetObject().AddComponent<ScrollSnapRect>(Ref<ScrollView>(pages.View), ScrollSnapRect::Settings{});
    StepFrames();
    pager.Initialize(-1);
    RectTransform& content = pages.View->Content();
    const int width = static_cast<int>(pages.View->Viewport().GetRect().Width());
    // The 150-unit drags below must be shorter than a page, or they could not count as flicks.
    ASSERT_GT(width, 150);

    struct Case {
        int From;
        float Distance;  // toward the next page
        double Seconds;
        int Page;
    };
    const float longDrag = 1.6f * static_cast<float>(width);
    // In turn: a flick forward; the same drag too slow, which settles back on 1; a flick backward;
    // one too short to turn the page; and 1.6 pages from page 0, which is too far for a flick and
    // so goes to the nearest page, 2, where a flick would stop at 1.
    for (const Case c : {Case{1, 150, 0.2, 2}, Case{1, 150, 0.5, 1}, Case{1, -150, 0.2, 0}, Case{1, 90, 0.2, 1},
                         Case{0, longDrag, 0.2, 2}}) {
        pager.SetPage(c.From);
        pager.OnBeginDrag({});
        pager.OnDrag({});
        // The handlers get empty event data, so the content is moved by hand. Page p rests at -p *
        // width, hence a drag toward the next page lowers x.
        content.SetAnchoredPosition({content.AnchoredPosition().x - c.Distance, 0});
        StepSeconds(c.Seconds);
        pager.OnEndDrag({});
        // Long enough for the glide to end, so that the position can be compared exactly.
        StepSeconds(2);
        EXPECT_EQ(pager.CurrentPage(), c.Page) << c.From << " " << c.Distance << " " << c.Seconds;
        EXPECT_EQ(content.AnchoredPosition().x, static_cast<float>(-c.Page * width));
        EXPECT_FALSE(pager.IsGliding());
    }

    // Pages outside the range are clamped to the ends, 0 and 3 for these four pages.
    pager.SetPage(99);
    EXPECT_EQ(pager.CurrentPage(), 3);
    pager.SetPage(-5);
    EXPECT_EQ(pager.CurrentPage(), 0);

    // Both directions at once: paged sideways, with a word in the log.
    pages.View->Vertical = true;
    pager.Initialize(2);
    EXPECT_TRUE(Logs.Claim("Confusing setting of horizontal/vertical direction"));
    EXPECT_EQ(content.AnchoredPosition(), Vec2(static_cast<float>(-2 * width), 0));
}

// The clock reads hh:mm of the day; a new phase fades its icon out and back in, and a second one finishes the first.
// While the clock is hidden it ignores both.
TEST_F(CrewViewsTest, TheClockShowsTheTimeOfDayAndThePhase) {
    const auto text = kit::Number(Screen);
    const auto icon = kit::Icon(Screen, "UI/Icons/ui_icn_phase_work");
    UIClockView& clock = *Screen.Add<UIClockView>(Ref<Text>(text), Ref<Image>(icon));
    StepFrames();
    // Fractions such as 5 / 60.0 have no exact binary form, yet the minute must not slip to the
    // one before. The last reading, 07:05, is also what the clock must still show at the end of
    // the test.
    for (const auto& [hours, shown] :
         {std::pair(23 + 59 / 60.0, "23:59"), std::pair(0.0, "00:00"), std::pair(7 + 5 / 60.0, "07:05")}) {
        clock.TickTimer(TimeSpan::FromHours(hours));
        EXPECT_EQ(text->GetText(), shown);
    }

    clock.ChangeState({.Cycle = ECrewMemberCyclePhase::Sleep});
    StepSeconds(0.5);
    EXPECT_LT(icon->GetColor().A, 1);
    // The second change comes in mid-fade: the first one's icon must be there at once and fully
    // opaque, before the new fade begins.
    clock.ChangeState({.Cycle = ECrewMemberCyclePhase::Eat});
    EXPECT_EQ(icon->GetSprite().Name(), "ui_icn_phase_sleep");
    EXPECT_FLOAT_EQ(icon->GetColor().A, 1);
    // The sprite is swapped only after the old one has faded out, so half a second in it is still
    // the sleep icon.
    StepSeconds(0.5);
    EXPECT_EQ(icon->GetSprite().Name(), "ui_icn_phase_sleep");
    StepSeconds(1);
    EXPECT_EQ(icon->GetSprite().Name(), "ui_icn_phase_eat");
    EXPECT_FLOAT_EQ(icon->GetColor().A, 1);
    // A phase of None leaves the last icon standing.
    clock.ChangeState({.Cycle = ECrewMemberCyclePhase::None});
    StepSeconds(2);
    EXPECT_EQ(icon->GetSprite().Name(), "ui_icn_phase_eat");

    // What arrives while hidden is dropped, not kept for later: even 2 s after the clock is shown
    // again, neither the hour nor the work icon has caught up.
    Screen.GetObject().SetActive(false);
    clock.TickTimer(TimeSpan::FromHours(12));
    clock.ChangeState({.Cycle = ECrewMemberCyclePhase::Work});
    Screen.GetObject().SetActive(true);
    StepSeconds(2);
    EXPECT_EQ(text->GetText(), "07:05");
    EXPECT_EQ(icon->GetSprite().Name(), "ui_icn_phase_eat");
}

// The morale button: critical anxiety lights the alert and pulses the outlines; a later rise in morale floats its gain
// and stops them. The first drawing floats nothing.
TEST_F(CrewViewsTest, TheMoraleButtonAlarmsAndFloatsOnlyRealChanges) {
    StatisticsButtonView& view = *StatisticsButtonView::AddTo(Screen.Child("Morale").Size(120));
    const StatisticsButtonView::Widgets& parts = view.GetWidgets();
    const Ref<SceneObject>& alert = parts.AlertImage;
    const Ref<Text>& delta = parts.Delta;
    StepFrames();
    // Morale is the complement of anxiety, so an anxiety of 0.3 draws the face for 0.7. The alert
    // needs more than 0.25.
    auto refresh = [&](float anxiety) {
        view.SetAlertState(anxiety > 0.25f, 1 - anxiety);
        view.SetProgressbar(anxiety, 1);
    };

    refresh(0.3f);
    EXPECT_TRUE(alert->IsActiveSelf());
    EXPECT_TRUE(view.IsAlertOutlineActive());
    EXPECT_EQ(parts.Face->GetSprite().Name(), MoraleSpriteCollection::GetMoraleSprite(0.7f).Name());
    EXPECT_EQ(delta->GetText(), "");

    // Lets the outlines pulse for a while, so that the checks below show them put back to their
    // resting scale and colour, not merely never moved.
    StepSeconds(0.7);
    refresh(0.2f);
    EXPECT_FALSE(alert->IsActiveSelf());
    EXPECT_FALSE(view.IsAlertOutlineActive());
    EXPECT_EQ(parts.Outline1->GetObject().LocalScale().x, 1);
    EXPECT_EQ(parts.Outline1->GetColor(), theme::kRed);
    // Anxiety fell from 0.3 to 0.2, so morale rose from 70 to 80 %. Repeating the same value must
    // leave this text alone rather than write a change of zero.
    EXPECT_EQ(delta->GetText(), "+10 %");
    refresh(0.2f);
    EXPECT_EQ(delta->GetText(), "+10 %");
    // Measured from the last drawn value: morale goes from 80 to 75 %.
    refresh(0.25f);
    EXPECT_EQ(delta->GetText(), "-5 %");
}

}  // namespace
}  // namespace orbika::crew
