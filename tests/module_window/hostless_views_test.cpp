/*
 * Boots the game for each view test, hangs a view on a canvas made by hand, and drives it by taps
 * and holds as a player would. A test places the view, gives it a module through Init, lets frames
 * pass, and then reads the view, the model behind it, or a count of signals or vibrations. Frames
 * must pass after money is set and before a button is pressed. Buttons are looked up across the
 * scene by object name or path, so renaming those objects breaks the lookups. The word wrap test
 * at the end needs no game.
 */
#include "balance/api/currencies.h"
#include "crew/api/crew_module.h"
#include "crew/api/crew_station.h"
#include "engine/canvas/ui_builder.h"
#include "framework/services/localization.h"
#include "module_window/crew_tab/crew_popup.h"
#include "module_window/upgradables/upgradables_window.h"
#include "platform/services/services.h"
#include "station/api/module.h"
#include "station/api/station_config_provider.h"
#include "support/game_test.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/kit/buttons.h"
#include "ui/kit/widgets/hint_bubble.h"

namespace orbika::module_window {
namespace {

using station::EModuleType;

// The two views that no screen of the game hosts yet, put on a canvas of the game scene by hand.
class HostlessViewsTest : public test::GameTest {
protected:
    HostlessViewsTest() { Boot(); }

    template <class View>
    Ref<View> Place(UiNode<View> (*add)(Ui, int), int count) {
        // Boot must have run by now: the GameRoot and its first child are both used at once, with
        // no check.
        SceneObject& root = *FindComponent<framework::GameRoot>()->GetObject().Children().front();
        SceneObject& canvas = root.AddChild("TestCanvas");
        MakeScreenCanvas(canvas, 100);
        const Ref<View> view = add(Ui(canvas), count);
        // The new view goes through two frames before a caller can reach it, so Init comes after
        // them.
        StepFrames(2);
        return view;
    }
    station::ModulePtr ModuleOf(EModuleType type) {
        return Get<station::IStationConfigProvider>().ModuleRegister().GetModulesOfType(type).front();
    }
};

TEST_F(HostlessViewsTest, TheCrewPopupOffersToReplaceTheSeatedAndToFillTheRest) {
    const crew::CrewModulePtr power = Get<crew::CrewStation>().FindModule("power", 0);
    ASSERT_TRUE(power);
    const Ref<CrewPopupView> popup = Place<CrewPopupView>(&CrewPopupView::AddTo, 3);
    popup->Init({power});
    std::vector<bool> expected(3, false);
    // One flag for each of the three panels, true where a member sits: one member gives true,
    // false, false. The cap at 3 keeps the index inside the vector when the module has more crew.
    for (int seat = 0; seat < std::min(power->CurrentCrewCount(), 3); ++seat) expected[seat] = true;
    EXPECT_EQ(popup->ReplaceStates(), expected);

    // Shown again, each seated member's panel still offers the replacement.
    popup->Hide();
    popup->Show();
    StepFrames(2);
    const std::string replace = Get<framework::ILocalization>().GetTranslation("Menus/module_crew_button_replace");
    int offers = 0;
    for (const Ref<kit::ChunkyButton>& button : FindComponents<kit::ChunkyButton>()) {
        // The path end picks out the panels' buttons, and the translated caption tells an offer to
        // replace from one to fill a free seat.
        if (button->GetObject().Path().ends_with("AssignButton") && button->Label()->GetText() == replace) ++offers;
    }
    EXPECT_EQ(offers, std::min(power->CurrentCrewCount(), 3));
}

TEST_F(HostlessViewsTest, TheUpgradablesWindowShowsAButtonForEachUnitAndOneMarkerForEachTag) {
    const Ref<UpgradablesWindowView> window = Place<UpgradablesWindowView>(&UpgradablesWindowView::AddTo, 5);
    const station::ModulePtr dormitory = ModuleOf(EModuleType::DormitoryModule);
    window->Init(dormitory, Get<station::IStationConfigProvider>());
    EXPECT_EQ(window->ShownButtons(), static_cast<int>(dormitory->EquipmentConfigs().size()));
    // Nothing has been tapped yet, so Init itself must select the first entry of the equipment
    // map.
    EXPECT_EQ(window->Selected(), dormitory->EquipmentConfigs().begin()->first);

    const std::vector<std::string> tags = window->MarkerTags();
    EXPECT_EQ(std::ranges::count(tags, "DormitoryBunkbed2TargetPoint"), 1);
    // Tags run parallel to EquipmentModels, index for index, and an empty tag means that the unit
    // there has no marker.
    for (size_t index = 0; index < tags.size(); ++index) {
        if (tags[index].empty()) continue;
        EXPECT_NE(dormitory->EquipmentModels()[index]->Id().find("equipment-bunkbed2"), std::string::npos);
    }
}

TEST_F(HostlessViewsTest, ATapOnTheUpgradablesWindowsButtonTellsTheTutorialOnce) {
    const Ref<UpgradablesWindowView> window = Place<UpgradablesWindowView>(&UpgradablesWindowView::AddTo, 5);
    window->Init(ModuleOf(EModuleType::PowerModule), Get<station::IStationConfigProvider>());
    int told = 0;
    // Listening starts after Init, so that only what the tap sends is counted.
    Get<tutorial::TutorialUpgradeEquipmentButtonSelectionSignal>().AddListener(this, [&] { ++told; });
    Ref<kit::ChunkyButton> button;
    for (const Ref<kit::ChunkyButton>& candidate : FindComponents<kit::ChunkyButton>()) {
        if (candidate->GetObject().Name() == "UpgradeUpgradable") button = candidate;
    }
    ASSERT_TRUE(button);
    button->OnClick.Invoke();
    EXPECT_EQ(told, 1);
}

TEST_F(HostlessViewsTest, HoldingTheUpgradablesWindowsButtonBuysALevelAfterEachPressDelay) {
    const Ref<UpgradablesWindowView> window = Place<UpgradablesWindowView>(&UpgradablesWindowView::AddTo, 5);
    const station::ModulePtr power = ModuleOf(EModuleType::PowerModule);
    window->Init(power, Get<station::IStationConfigProvider>());
    Get<balance::ICurrencyBalance>().GetCurrency<balance::SoftCurrency>().SetAmount(1e12);
    // Lets the window take in the new balance before the button is held.
    StepFrames(2);
    const station::UnitPtr generator = power->EquipmentModels().front();
    const int level = generator->Level();
    for (const Ref<kit::ChunkyButton>& button : FindComponents<kit::ChunkyButton>()) {
        if (button->GetObject().Name() == "UpgradeUpgradable") Hold(button->GetObject(), 2.2);
    }
    // The flourish, then a level each half second.
    EXPECT_GE(generator->Level(), level + 3);
    // 2.2 seconds hold four whole half-second steps, and the range is that count with one level
    // either side.
    EXPECT_LE(generator->Level(), level + 5);
}

TEST_F(HostlessViewsTest, TheUpgradablesWindowsButtonVibratesAtATapOnlyWhileItIsActive) {
    const Ref<UpgradablesWindowView> window = Place<UpgradablesWindowView>(&UpgradablesWindowView::AddTo, 5);
    window->Init(ModuleOf(EModuleType::PowerModule), Get<station::IStationConfigProvider>());
    balance::ICurrency& cash = Get<balance::ICurrencyBalance>().GetCurrency<balance::SoftCurrency>();
    Ref<kit::ChunkyButton> button;
    for (const Ref<kit::ChunkyButton>& candidate : FindComponents<kit::ChunkyButton>()) {
        if (candidate->GetObject().Name() == "UpgradeUpgradable") button = candidate;
    }
    ASSERT_TRUE(button);
    const auto tap = [&] {
        // PlayCount is a running total, so a tap is measured by the difference.
        const int before = Host().Services().Haptics.PlayCount();
        Hold(button->GetObject(), 0.05);
        StepSeconds(0.6);
        return Host().Services().Haptics.PlayCount() - before;
    };
    cash.SetAmount(1e12);
    StepFrames(2);
    EXPECT_EQ(tap(), 1);
    // Set only after the first tap, so that the same button is tried both active and inactive.
    cash.SetAmount(0);
    StepFrames(2);
    EXPECT_EQ(tap(), 0);
}

TEST(HintBubbleTest, LinesBreakAfterTheirWordCount) {
    EXPECT_EQ(ui::HintBubbleView::WordWrap("one two three", 2), "one two \nthree ");
    // Breaks follow b and d. The last word keeps its trailing space but gets no line break, since
    // its line is not full.
    EXPECT_EQ(ui::HintBubbleView::WordWrap("a b c d e", 2), "a b \nc d \ne ");
}

}  // namespace
}  // namespace orbika::module_window
