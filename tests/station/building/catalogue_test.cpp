#include "engine/controls/button.h"
#include "engine/core/world.h"
#include "engine/drawing/camera.h"
#include "engine/resources/resources.h"
#include "engine/text/text.h"
#include "station/api/cell_view.h"
#include "station/placement/preview_module_view.h"
#include "station/ui/catalogue/catalogue_window.h"
#include "station/ui/popups/progression_popup.h"
#include "station/ui/popups/requirements_popup.h"
#include "support/station_test.h"
#include "ui/api/window_services.h"

namespace orbika::station {
namespace {

// The builder's catalogue and its popups, opened by the taps that a player makes.
class CatalogueTest : public test::StationTest {
protected:
    CatalogueTest() {
        Boot();
        Tap("BuildButton");
        EXPECT_TRUE(FindComponent<StationModulesCatalogueWindow>());
    }

    void Tap(std::string_view path) {
        for (const Ref<Button>& button : FindComponents<Button>()) {
            if (button->GetObject().Path().ends_with(path) && button->GetObject().IsActiveInHierarchy()) {
                button->OnClick.Invoke();
                StepSeconds(1);
                return;
            }
        }
        FAIL() << path;
    }
    // The texts shown under an object, in order.
    static std::vector<std::string> TextsUnder(std::string_view path) {
        std::vector<std::string> texts;
        for (const Ref<Text>& text : FindComponents<Text>()) {
            const SceneObject& object = text->GetObject();
            if (object.Path().find(path) != std::string::npos && object.IsActiveInHierarchy()) {
                texts.push_back(text->GetText());
            }
        }
        return texts;
    }
};

TEST_F(CatalogueTest, AFullTypeAsksForTheFirstRankThatMakesRoomForMore) {
    // Power stays at one module through rank 2 and gains its second at rank 3.
    ASSERT_EQ(Modules().NumberOfModules(EModuleType::PowerModule), 1);
    Tap("power-module-card/Select");
    const Ref<RequirementsBuildPopupWindow> popup = FindComponent<RequirementsBuildPopupWindow>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Options()->RequiredCommandModuleLevel, 3);
    EXPECT_EQ(popup->Options()->AmountMaxModules, 1);
}

TEST_F(CatalogueTest, CashShortOfThePriceGivesAToastAndExactlyThePriceBuilds) {
    double price = 0;
    for (const auto& [config, offer] : Get<IStationConfigProvider>().GetCatalog()) {
        if (config->ModuleType == EModuleType::FoodModule) price = offer.Price;
    }
    for (const auto& [cash, builds] : {std::pair(price - 1, false), std::pair(price, true)}) {
        SCOPED_TRACE(cash);
        Cash().SetAmount(cash);
        // The cards read the wallet when the catalogue opens.
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
        StepSeconds(1);
        Tap("BuildButton");
        Tap("food-module-card/Select");
        EXPECT_EQ(static_cast<bool>(FindComponent<APreviewModuleView>()), builds);
        const std::vector<std::string> toasts = TextsUnder("Toast");
        const bool isToldOff = std::ranges::any_of(
            toasts, [](const std::string& text) { return text.find("Not enough cash!") != std::string::npos; });
        EXPECT_EQ(isToldOff, !builds) << testing::PrintToString(toasts);
    }
}

TEST_F(CatalogueTest, ARankToComeShowsOnlyWhatItAdds) {
    Tap("Rank/Ranks");
    ASSERT_TRUE(FindComponent<StationProgressionInfoPopUpWindow>());
    EXPECT_EQ(TextsUnder("Items/Rank1/Stats/"),
              (std::vector<std::string>{"1/1", "0/1", "1/1", "1/1", "0/0", "0/1", "0/0"}));
    EXPECT_EQ(TextsUnder("Items/Rank2/Stats/"), (std::vector<std::string>{"+1", "+1", "+1"}));

    // A second opening is drawn the same.
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::NotificationPopUp);
    StepSeconds(1);
    Tap("Rank/Ranks");
    EXPECT_EQ(TextsUnder("Items/Rank2/Stats/"), (std::vector<std::string>{"+1", "+1", "+1"}));
}

// A card's back tells a published power use past an int as it is, where it was cast to an int and read
// "--2147483648/min".
TEST_F(CatalogueTest, APublishedPowerUsePastAnIntReadsAsItIsOnTheCardsBack) {
    Publish("DormitoryModuleConfig",
            EveryRowWith("Config/Modules/DormitoryModuleConfig", "Abilities", "AbilityInitialValue", Json(3e9)));
    Restart();
    StepSeconds(1);
    Tap("BuildButton");
    Tap("dormitory-module-card/Info");
    const std::vector<std::string> conditions = TextsUnder("dormitory-module-card/Conditions");
    EXPECT_THAT(conditions, testing::Contains("-3G/min"));
}

// The whole grid would leave a cell smaller than a fingertip on an upright phone: the view comes nearer, yet the
// cells that a new module may dock on still fit across the screen, so that a drag brings any of them in.
// A tap on the build button while a lesson keeps the catalogue shut leaves the station as it was, its HUD buttons in
// sight, rather than in a build mode that has no catalogue to leave it by.
TEST_F(CatalogueTest, TheBuildButtonDoesNothingWhileALessonKeepsTheCatalogueShut) {
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    StepSeconds(1);
    ASSERT_EQ(Configurator().State(), EConfiguratorState::Idle);
    auto& lesson = Get<ui::IWindowsTutorialModel>();
    lesson.WindowsBlocked(true);
    lesson.BlockAll();
    Tap("BuildButton");
    EXPECT_EQ(Configurator().State(), EConfiguratorState::Idle);
    EXPECT_FALSE(FindComponent<StationModulesCatalogueWindow>());

    lesson.UnlockWindows({TypeId::Of<StationModulesCatalogueWindow>()});
    Tap("BuildButton");
    EXPECT_EQ(Configurator().State(), EConfiguratorState::ModuleSelection);
    EXPECT_TRUE(FindComponent<StationModulesCatalogueWindow>());
}

TEST_F(CatalogueTest, OnAnUprightPhoneTheDockingCellsFitAcrossAndAreBigEnoughToTap) {
    const Vec2 screen = World::Current().ScreenSize();
    ASSERT_EQ(screen, Vec2(540, 960));
    Cash().SetAmount(1e9);
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    StepSeconds(1);
    Tap("BuildButton");
    Tap("food-module-card/Select");
    ASSERT_TRUE(FindComponent<APreviewModuleView>());

    const Camera& camera = *Camera::Main();
    const Vec3 half = Configurator().CellWorldSize() / 2.0f;
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    int docking = 0;
    for (const Ref<AbstractCellView>& view : FindComponents<AbstractCellView>(Search::IncludeInactive)) {
        if (view->State != ECellState::Available && view->State != ECellState::Acceptable) continue;
        ++docking;
        const Vec3 middle = view->CorrespondingCell->Position();
        float top = std::numeric_limits<float>::lowest();
        float bottom = std::numeric_limits<float>::max();
        for (const Vec3& corner : {Vec3(-1, 0, -1), Vec3(-1, 0, 1), Vec3(1, 0, -1), Vec3(1, 0, 1)}) {
            const Vec3 point = camera.WorldToScreenPoint(middle + corner * half);
            left = std::min(left, point.x);
            right = std::max(right, point.x);
            top = std::max(top, point.y);
            bottom = std::min(bottom, point.y);
        }
        EXPECT_GE(top - bottom, screen.x / 8) << view->CorrespondingCell->GridCoordinate().ToString();
    }
    EXPECT_GT(docking, 4);
    EXPECT_LE(right - left, screen.x);
}

// A published table whose limit of a kind is below the modules that stand asks, for one more, the first rank whose
// limit passes the modules that stand, as the card's back names it, where it asked the first that passed the
// lowered limit alone: under 0, 0, 1, 2 beside the one power module, rank 3, at which the station still held no more.
TEST_F(CatalogueTest, UnderALoweredLimitAFullTypeAsksForTheFirstRankThatPassesWhatStands) {
    ASSERT_EQ(Modules().NumberOfModules(EModuleType::PowerModule), 1);
    Publish("DefaultStationConfig",
            EachRowChanged("Config/DefaultStationConfig", "StationConfigs", [](Json& row, int index) {
                Json limits = row["ModuleConfig"];
                limits.Set("PowerModule", Json(std::max(index - 1, 0)));
                row.Set("ModuleConfig", limits);
            }));
    Restart();
    StepSeconds(1);
    Tap("BuildButton");
    Tap("power-module-card/Select");
    const Ref<RequirementsBuildPopupWindow> popup = FindComponent<RequirementsBuildPopupWindow>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Options()->RequiredCommandModuleLevel, 4);
    EXPECT_EQ(popup->Options()->AmountMaxModules, 0);
    EXPECT_EQ(Get<IStationConfigProvider>().GetDesiredStationLevelForBuild(EModuleType::PowerModule, 1), 4);
}

// A rank of a published table of fewer rows is shown reached by its level, not by its place: with rank 3 left out, a
// station at rank 3 showed rank 4 reached, beside its lock and with none of what it adds.
TEST_F(CatalogueTest, ARankOfATableOfFewerRowsIsReachedByItsLevel) {
    Json table = Json::Parse(*Resources::LoadText("Config/DefaultStationConfig"));
    Json rows = Json::Array();
    for (const Json& row : table["StationConfigs"].Items())
        if (row["Level"].AsInt() != 3) rows.Add(row);
    table.Set("StationConfigs", rows);
    Publish("DefaultStationConfig", table);
    Restart();
    StepSeconds(1);
    Raise(Modules().FirstOfType(EModuleType::CommandModule), 2);
    ASSERT_EQ(Get<IStationConfigProvider>().StationLevel(), 3);
    Tap("BuildButton");
    Tap("Rank/Ranks");
    ASSERT_TRUE(FindComponent<StationProgressionInfoPopUpWindow>());
    // The third row is rank 4's: what it adds, as a rank to come.
    const std::vector<std::string> stats = TextsUnder("Items/Rank3/Stats/");
    ASSERT_FALSE(stats.empty());
    EXPECT_TRUE(std::ranges::all_of(stats, [](const std::string& text) { return text.starts_with("+"); }))
        << testing::PrintToString(stats);
}

}  // namespace
}  // namespace orbika::station
