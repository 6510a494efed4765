#include "crew/ui/widgets/crew_views.h"
#include "crew/ui/hud/day_views.h"
#include "engine/injection/context.h"
#include "framework/services/logging.h"
#include "support/world_test.h"
#include "ui/kit/kit.h"

namespace orbika::crew {
namespace {

// The crew's small views on a screen canvas of their own.
class CrewViewsTest : public test::WorldTest {
protected:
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
    const Case cases[] = {{0.25f, 0.25f, 1}, {0.26f, 0.25f, 2}, {0.41f, 0.25f, 3}, {0.6f, 0.25f, 3},
                          {0.61f, 0.25f, 4}, {0.81f, 0.25f, 5}, {0.22f, 0.2f, 2},  {0.2f, 0.2f, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(MoraleSpriteCollection::GetMoraleSprite(c.Morale, c.BestLevel).Path(),
                  "UI/Icons/ui_icn_morale_" + std::to_string(c.Face))
            << c.Morale << " with " << c.BestLevel;
    }
}

TEST_F(CrewViewsTest, MultipliersAndTheirAbsence) {
    const auto line = ProductivityLine(Screen);
    StepFrames();
    const Ref<Text> main = line.GetObject().GetComponentsInChildren<Text>()[0];
    EXPECT_EQ(MultiplierText(0.25f), "1.25");
    line->SetProductivityData(0.25f, "oxygen");
    EXPECT_EQ(main->GetText(), "  <sprite=\"ui_icn_oxygen\" index=0> x1.25");
    line->SetProductivityData(0.0000001f, "oxygen");
    EXPECT_EQ(main->GetText(), "-");
    line->SetProductivityData(0.5f, "");
    EXPECT_EQ(main->GetText(), "-");
}

}  // namespace
}  // namespace orbika::crew
