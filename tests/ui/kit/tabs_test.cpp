/*
 * Checks the plain and the scalable tab row: which tab is active, which events and tutorial
 * signals a click raises, and how sizes, sorting and alert pins respond. Taps go through Hand,
 * while ActivateTab and SwitchToTab change the tab from code. The fixture counts the crew signal
 * from its construction on, so a test can compare signals with activations.
 */
#include "kit_test_base.h"
#include "tutorial/api/markers.h"
#include "ui/kit/tab_rows.h"

namespace orbika::test {
namespace {

using enum ui::ETabType;

class TabsTest : public KitTest {
public:
    TabsTest() {
        // KitTest's constructor has already bound the signal when this body runs.
        Injections.Get<tutorial::TutorialCrewTabSelectionSignal>().AddListener(this, [this] { ++CrewSignals; });
    }

    // Fills Tabs in row order and leaves the first tab chosen. PinOf indexes Tabs, so it can be
    // used after this call and not before.
    UiNode<ui::ScalableTabsGroupView> ModuleTabs() {
        const auto group = kit::ScalableTabRow(kit::TabbedSheet(Screen, "Bay", 800).Root,
                                               {{ModuleAndEquipment, "A"}, {Crew, "B"}, {Shuttles, "C"}});
        Tabs = group.GetObject().GetComponentsInChildren<ui::ScalableTabView>();
        group->Redraw({ModuleAndEquipment, Crew, Shuttles});
        group->SwitchToTab(ModuleAndEquipment);
        return group;
    }
    SceneObject& PinOf(int tab) { return *Tabs[tab]->GetObject().Find("AlertPin"); }

    std::vector<Ref<ui::ScalableTabView>> Tabs;
    int CrewSignals = 0;
};

TEST_F(TabsTest, OnePlainTabIsActiveAndTheCrewTabReportsEveryClick) {
    const auto group = kit::TabRow(Screen, {{CrewHire, "A"}, {Crew, "B"}, {CrewList, "C"}});
    std::vector<int> activated;
    // Added before Init, whose activation of tab 0 is the first entry expected below. The second
    // tap on the crew tab sends its signal again but activates nothing, hence 0, 1, 2.
    group->OnTabActivated.Add(this, [&](Ref<ui::TabView> tab) { activated.push_back(group->GetTabIdx(tab)); });
    const auto& tabs = group->Tabs();
    group->Init();
    Hand.Tap(*tabs[1]);
    Hand.Tap(*tabs[1]);
    EXPECT_EQ(CrewSignals, 2);
    EXPECT_GT(Ui(tabs[1]->GetObject())->Width(), Ui(tabs[0]->GetObject())->Width());

    group->ActivateTab(CrewList);
    EXPECT_EQ(activated, (std::vector{0, 1, 2}));
    EXPECT_EQ(group->GetInactiveTabs(), (std::vector{tabs[0], tabs[1]}));
    group->Redraw({CrewList});
    EXPECT_FALSE(tabs[0]->GetObject().IsActiveSelf());
}

TEST_F(TabsTest, TheChosenScalableTabGrowsAndRisesOverItsNeighbours) {
    const auto group = ModuleTabs();
    std::vector<ui::SelectTabEventArgs> selections;
    group->OnTabSelectionEvent.Add(this, [&](auto, ui::SelectTabEventArgs args) { selections.push_back(args); });
    Hand.Tap(*Tabs[1]);

    std::vector<int> orders;
    for (const auto& tab : Tabs) orders.push_back(tab->GetObject().GetComponent<Canvas>()->SortingOrder());
    // The chosen tab has the highest order, and its width is its neighbour's 360 times 1.22, which
    // is 439.2.
    EXPECT_EQ(orders, (std::vector{61, 63, 60}));
    EXPECT_NEAR(Ui(Tabs[0]->GetObject())->Width(), 360, 0.01);
    EXPECT_NEAR(Ui(Tabs[1]->GetObject())->Width(), 439.2, 0.01);
    EXPECT_NEAR(Ui(Tabs[1]->GetObject())->Height(), 122, 0.01);
    EXPECT_EQ(Tabs[1]->GetObject().GetComponent<tutorial::PointerMarkerView>()->Tag, "UIModuleWindowTab_Crew");

    // Choosing a tab from code raises no selection event, and neither does asking for a type that
    // is not in the row, so the tap's event stays alone.
    group->SwitchToTab(Shuttles);
    group->ShowTab(DailyMission);
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].SelectedTabView, Tabs[1]);
    EXPECT_EQ(selections[0].TabsToRefresh.size(), 3u);
    EXPECT_EQ(CrewSignals, 1);
}

TEST_F(TabsTest, APinFollowsItsActiveNeighboursEdgeAndAHiddenTabForgetsIt) {
    const auto group = ModuleTabs();
    const Vec2 home = Ui(PinOf(0))->AnchoredPosition();
    group->ShowPinAlert(ModuleAndEquipment);
    group->SwitchToTab(Crew);
    // The pin moves to the left edge of the grown tab beside it. With the third tab chosen, which
    // is no neighbour, it goes home without waiting for a frame.
    StepFrames(2);
    EXPECT_NEAR(PinOf(0).Position().x, Ui(Tabs[1]->GetObject())->ScreenRect().Min.x, 0.01);
    group->SwitchToTab(Shuttles);
    EXPECT_EQ(Ui(PinOf(0))->AnchoredPosition(), home);

    group->Redraw({Crew, Shuttles});
    EXPECT_TRUE(Tabs[0]->IsActiveSelf());
    group->Redraw({ModuleAndEquipment, Crew, Shuttles});
    // Leaving the row dropped the alert, so bringing the tab back does not light the pin again.
    EXPECT_FALSE(PinOf(0).IsActiveSelf());
}

}  // namespace
}  // namespace orbika::test
