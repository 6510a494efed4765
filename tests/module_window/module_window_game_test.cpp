#include <fmt/core.h>

#include "balance/api/currencies.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_module.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_station.h"
#include "crew/api/crew_widgets.h"
#include "crew/api/crew_windows.h"
#include "engine/canvas/canvas.h"
#include "engine/data/numbers.h"
#include "engine/records/json.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "framework/services/localization.h"
#include "mining/api/fleet.h"
#include "mining/api/mining_manager.h"
#include "mining/api/shuttle.h"
#include "module_window/api/select_module_signal.h"
#include "module_window/api/window_control.h"
#include "module_window/crew_tab/crew_panel.h"
#include "module_window/popup/upgrade_popup.h"
#include "module_window/shuttles_tab/shuttles_panel.h"
#include "module_window/window/module_panels.h"
#include "module_window/window/module_window_view.h"
#include "platform/services/services.h"
#include "resources/api/resource_generation_manager.h"
#include "resources/api/resource_generator.h"
#include "sdk/api/advertising_service.h"
#include "shop/api/shop_signals.h"
#include "station/api/builder_windows.h"
#include "station/api/module.h"
#include "station/api/robots.h"
#include "station/api/station_config_provider.h"
#include "station/modules/station_module.h"
#include "support/station_test.h"
#include "ui/api/hints.h"
#include "ui/api/window_services.h"
#include "ui/kit/art.h"
#include "ui/kit/buttons.h"

namespace orbika::module_window {
namespace {

using station::EModuleType;
using ui::ETabType;

const ModuleStatsData* LineOf(const std::vector<ModuleStatsData>& lines, std::string_view description) {
    for (const ModuleStatsData& line : lines) {
        if (line.StatDescription == description) return &line;
    }
    return nullptr;
}

class ModuleWindowGameTest : public test::StationTest {
protected:
    ModuleWindowGameTest() { Boot(); }

    station::ModulePtr ModuleOf(EModuleType type) {
        return Get<station::IStationConfigProvider>().ModuleRegister().GetModulesOfType(type).front();
    }
    void Select(EModuleType type, ETabType tab = ETabType::ModuleAndEquipment) {
        Get<SelectModuleSignal>().Dispatch({nullptr, type, 0, tab});
        StepSeconds(1);
    }
    Ref<ModuleWindowView> Window() { return FindComponent<ModuleWindowView>(); }
    Ref<ModuleUpgradePopUpView> Popup() { return FindComponent<ModuleUpgradePopUpView>(); }
    // A button by the end of its path, such as "Footer/LevelUpButton/Buttons/Upgrade".
    Ref<kit::ChunkyButton> ButtonAt(std::string_view path) {
        for (const Ref<kit::ChunkyButton>& button : FindComponents<kit::ChunkyButton>()) {
            if (button->GetObject().Path().ends_with(path)) return button;
        }
        return nullptr;
    }
    // What the text at the end of `path` shows, or nothing when there is none.
    std::string TextAt(std::string_view path) {
        for (const Ref<Text>& text : FindComponents<Text>()) {
            if (text->GetObject().Path().ends_with(path)) return text->GetText();
        }
        return {};
    }
    void Tap(std::string_view path) {
        const Ref<kit::ChunkyButton> button = ButtonAt(path);
        ASSERT_TRUE(button) << path;
        button->OnClick.Invoke();
        StepSeconds(0.5);
    }
    balance::ICurrency& Gems() { return Get<balance::ICurrencyBalance>().GetCurrency<balance::HardCurrency>(); }
    // The station offers no infirmary; one made from the power plant's config, with its seats, stands for it.
    station::ModulePtr StandInInfirmary() {
        auto config =
            std::make_shared<station::StationModuleConfig>(*ModuleOf(EModuleType::PowerModule)->ModuleConfig());
        config->ModuleType = EModuleType::InfirmaryModule;
        return std::make_shared<station::StationModule>(
            "infirmary-0", 0, config,
            Get<station::IStationConfigProvider>().CreateUnitModel(config->Id, "infirmary-0", 1, 0),
            station::EquipmentMap{}, station::PurchaseListeners{});
    }
};

TEST_F(ModuleWindowGameTest, AModuleShowsTheTabsThatItHasAndFallsBackToTheFirst) {
    Select(EModuleType::CommandModule);
    ASSERT_TRUE(Window());
    EXPECT_EQ(Window()->SelectedModule(), ModuleOf(EModuleType::CommandModule));
    EXPECT_EQ(Window()->Tabs(), std::vector<ETabType>{ETabType::ModuleAndEquipment});

    // Re-targeting the open window to a module with crew seats, on a tab that it lacks.
    Select(EModuleType::PowerModule, ETabType::Shuttles);
    EXPECT_EQ(Window()->SelectedModule(), ModuleOf(EModuleType::PowerModule));
    EXPECT_EQ(Window()->Tabs(), (std::vector<ETabType>{ETabType::ModuleAndEquipment, ETabType::Crew}));
    EXPECT_EQ(Window()->ActiveTab(), ETabType::ModuleAndEquipment);

    // The module already shown keeps its tab; a new opening takes the one asked for.
    Select(EModuleType::PowerModule, ETabType::Crew);
    EXPECT_EQ(Window()->ActiveTab(), ETabType::ModuleAndEquipment);
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    StepSeconds(1);
    Select(EModuleType::PowerModule, ETabType::Crew);
    EXPECT_EQ(Window()->ActiveTab(), ETabType::Crew);
    // One seat, and a card for the seat that opens next, so that the two columns are full.
    EXPECT_EQ(FindComponent<ModuleCrewPanelView>()->CardCount(), 2);
}

TEST_F(ModuleWindowGameTest, TheTabsKeepTheirIconsAndCountsEachTimeTheWindowOpens) {
    // Shown, closed and shown again, each time for another module and then the first one again.
    for (const EModuleType type : {EModuleType::PowerModule, EModuleType::CommandModule, EModuleType::PowerModule}) {
        Select(type);
        SCOPED_TRACE(testing::Message() << "module type " << static_cast<int>(type));
        if (type == EModuleType::PowerModule) {
            EXPECT_THAT(TextAt("Tabs/Crew/Label"), testing::EndsWith(" 1/1"));
        }
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
        StepSeconds(1);
    }
}

TEST_F(ModuleWindowGameTest, TheTutorialsGateDecidesWhichModulesMayBeSelected) {
    IWindowControl& gate = Get<IWindowControl>();
    gate.AllowWindowOpen(EModuleType::PowerModule, 1);
    EXPECT_FALSE(gate.IsConditionalSelectionAllowed(EModuleType::PowerModule, 0));
    EXPECT_TRUE(gate.IsConditionalSelectionAllowed(EModuleType::PowerModule, 1));
    EXPECT_FALSE(gate.IsConditionalSelectionAllowed(EModuleType::CommandModule, 1));
    Select(EModuleType::CommandModule);
    EXPECT_FALSE(Window());

    gate.DenyWindowOpen();
    EXPECT_FALSE(gate.IsConditionalSelectionAllowed(EModuleType::PowerModule, 1));
    gate.AllowWindowOpen(EModuleType::None, std::numeric_limits<int>::min());
    Select(EModuleType::CommandModule);
    EXPECT_TRUE(Window());
}

TEST_F(ModuleWindowGameTest, AnAcceptedUpgradePaysOnceWhateverTheWindowShowsMeanwhile) {
    Cash().SetAmount(100'000);
    const station::ModulePtr command = ModuleOf(EModuleType::CommandModule);
    Select(EModuleType::CommandModule);
    Tap("Footer/LevelUpButton/Buttons/Upgrade");
    ASSERT_TRUE(Popup());
    const auto options = Popup()->Options();
    const double price = command->CostNextUpdate();

    // The window moves on to another module before the accept arrives, twice.
    Select(EModuleType::PowerModule);
    options->OnAcceptAction();
    options->OnAcceptAction();
    StepSeconds(0.5);
    EXPECT_TRUE(command->IsUpgradeInProcess());
    EXPECT_FALSE(ModuleOf(EModuleType::PowerModule)->IsInUnlockProcess());
    EXPECT_DOUBLE_EQ(Cash().Amount(), 100'000 - price);
}

TEST_F(ModuleWindowGameTest, GemsFinishATimerOnlyWhenThereAreEnough) {
    Cash().SetAmount(100'000);
    const station::ModulePtr command = ModuleOf(EModuleType::CommandModule);
    Select(EModuleType::CommandModule);
    Tap("Footer/LevelUpButton/Buttons/Upgrade");
    Tap("BuyButton/Buttons/Upgrade");
    ASSERT_TRUE(command->IsUpgradeInProcess());
    EXPECT_FALSE(Popup()) << "the accept closes the popup";

    Gems().SetAmount(0);
    Tap("Footer/LevelUpButton/Buttons/Timer/Skip");
    ASSERT_TRUE(Popup());
    Tap("BuyButton/Buttons/Timer/Skip");
    EXPECT_TRUE(command->IsUpgradeInProcess());
    EXPECT_EQ(Gems().Amount(), 0);
    EXPECT_TRUE(Get<ui::IWindowsModel>().IsWindowOpened(TypeId::Of<shop::NotEnoughGemsPopUpView>()));
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::NotificationPopUp);
    StepSeconds(1);
    Tap("Footer/LevelUpButton/Buttons/Timer/Skip");
    ASSERT_TRUE(Popup());

    Gems().SetAmount(100);
    const Ref<kit::ChunkyButton> skip = ButtonAt("BuyButton/Buttons/Timer/Skip");
    skip->OnClick.Invoke();
    skip->OnClick.Invoke();
    StepSeconds(0.5);
    EXPECT_FALSE(command->IsInUnlockProcess());
    EXPECT_EQ(command->Level(), 2);
    EXPECT_GT(Gems().Amount(), 0);
    EXPECT_LT(Gems().Amount(), 100);
    EXPECT_FALSE(Popup());
}

TEST_F(ModuleWindowGameTest, ALevelUpButtonVibratesAtATapUnlessItIsDeactivated) {
    const station::ModulePtr command = ModuleOf(EModuleType::CommandModule);
    const platform::Haptics& haptics = Host().Services().Haptics;
    const auto tap = [&](std::string_view path) {
        const int before = haptics.PlayCount();
        Hold(ButtonAt(path)->GetObject(), 0.05);
        StepSeconds(0.5);
        return haptics.PlayCount() - before;
    };
    Cash().SetAmount(0);
    Select(EModuleType::CommandModule);
    Tap("Footer/LevelUpButton/Buttons/Upgrade");
    ASSERT_TRUE(Popup());
    StepSeconds(1);

    // The popup's button, deactivated for want of money, stays still under a tap.
    EXPECT_EQ(tap("BuyButton/Buttons/Upgrade"), 0);
    EXPECT_FALSE(command->IsInUnlockProcess());

    // With the money it is active again, and the tap that buys vibrates.
    Cash().SetAmount(100'000);
    StepSeconds(0.5);
    EXPECT_EQ(tap("BuyButton/Buttons/Upgrade"), 1);
    EXPECT_TRUE(command->IsInUnlockProcess());
}

TEST_F(ModuleWindowGameTest, WithEveryRobotBusyTheRobotPopupOpensAndNothingIsPaid) {
    Cash().SetAmount(100'000);
    station::IAIAgent& robots = Get<station::IAIAgent>();
    std::vector<Ref<station::AbstractAI>> taken(robots.FreeBotsCount());
    for (Ref<station::AbstractAI>& robot : taken) ASSERT_TRUE(robots.TryGetBot(robot));
    ASSERT_FALSE(robots.HasFreeBot());

    Select(EModuleType::CommandModule);
    Tap("Footer/LevelUpButton/Buttons/Upgrade");
    Tap("BuyButton/Buttons/Upgrade");
    EXPECT_TRUE(Get<ui::IWindowsModel>().IsWindowOpened(TypeId::Of<station::BuilderNotificationPopUpWindow>()));
    EXPECT_FALSE(ModuleOf(EModuleType::CommandModule)->IsInUnlockProcess());
    EXPECT_DOUBLE_EQ(Cash().Amount(), 100'000);
    for (const Ref<station::AbstractAI>& robot : taken) robots.ReleaseBot(robot);
}

TEST_F(ModuleWindowGameTest, AVideoCutsOnlyTheTimerThatRanWhenItWasAskedFor) {
    Cash().SetAmount(100'000);
    const station::ModulePtr command = ModuleOf(EModuleType::CommandModule);
    ASSERT_TRUE(StepUntil([&] { return Get<sdk::IAdvertisingService>().IsRewardedVideoReady(); }, 30));
    // Offline, the answer to a video tap waits for the reconnect popup's retry.
    const auto askOffline = [&] {
        Select(EModuleType::CommandModule);
        Tap("Footer/LevelUpButton/Buttons/Timer/Skip");
        ASSERT_TRUE(Popup());
        Host().Network().SetOnline(false);
        Tap("BuyButton/Buttons/Video");
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::NotificationPopUp);
        StepSeconds(1);
    };
    const auto answer = [&] {
        Host().Network().SetOnline(true);
        Tap("Retry");
    };

    // Meanwhile that timer ended and the next one began.
    ASSERT_TRUE(StartUpgrade(command));
    askOffline();
    FinishTimer(command);
    StepFrames(2);
    ASSERT_TRUE(StartUpgrade(command));
    answer();
    EXPECT_EQ(command->RvUsedCount(), 0);
    EXPECT_GT(command->TimeLeft(), command->ConstructionTime() - 2);

    // Meanwhile the popup shows another module's rank.
    askOffline();
    Select(EModuleType::PowerModule);
    Tap("Footer/LevelUpButton/Buttons/Upgrade");
    ASSERT_TRUE(Popup());
    const float before = command->TimeLeft();
    answer();
    EXPECT_EQ(command->RvUsedCount(), 1);
    EXPECT_LT(command->TimeLeft(), before);
    EXPECT_EQ(ModuleOf(EModuleType::PowerModule)->RvUsedCount(), 0);
    EXPECT_EQ(Popup()->Options()->ModuleData, ModuleOf(EModuleType::PowerModule));
}

TEST_F(ModuleWindowGameTest, AtTheTopRankTheCountsShowTheirLastValueAndTheLabelOpensThePopup) {
    const station::ModulePtr power = ModuleOf(EModuleType::PowerModule);
    while (!power->IsMaxLevel()) {
        ASSERT_TRUE(StartUpgrade(power));
        FinishTimer(power);
        StepFrames(2);
    }
    Select(EModuleType::PowerModule);
    Ref<Button> label;
    for (const Ref<Button>& button : FindComponents<Button>()) {
        if (button->GetObject().Path().ends_with("LevelUpButton/Buttons/Held")) label = button;
    }
    ASSERT_TRUE(label);
    label->OnClick.Invoke();
    StepSeconds(0.5);
    ASSERT_TRUE(Popup());
    // Nothing is left to cut.
    EXPECT_FALSE(ButtonAt("BuyButton/Buttons/Video"));

    const auto& seats = power->ModuleConfig()->MaxCrewCount;
    const ModuleStatsData* crew =
        LineOf(Popup()->StatLines(), Get<framework::ILocalization>().GetTranslation("Menus/module_upgrade_crew_count"));
    ASSERT_TRUE(crew);
    EXPECT_EQ(crew->StatValue,
              std::to_string(seats.at(std::min<size_t>(power->Level(), seats.size()) - 1).MaxCrewCount));
}

TEST_F(ModuleWindowGameTest, EquipmentThatWaitsForTheNextRankShowsALockInsteadOfItsPrice) {
    const station::ModulePtr power = ModuleOf(EModuleType::PowerModule);
    const station::UnitPtr generator = power->EquipmentModels().front();
    Cash().SetAmount(1e12);
    Select(EModuleType::PowerModule);
    const auto lock = [this] {
        for (const Ref<Button>& button : FindComponents<Button>(Search::IncludeInactive)) {
            if (button->GetObject().Path().ends_with("EquipmentButton/ModuleLevelLock")) return button;
        }
        return Ref<Button>();
    };
    ASSERT_TRUE(lock());
    EXPECT_FALSE(lock()->GetObject().IsActiveInHierarchy());

    while (generator->Level() < 10) Tap("UpgradeEquipment");
    ASSERT_TRUE(lock()->GetObject().IsActiveInHierarchy());
    // Under the lock the button is faded: its own face, dimmed, and it still takes the tap.
    EXPECT_EQ(ButtonAt("UpgradeEquipment")->GetColor(), kit::ButtonColor::Green);
    std::optional<int> alertRank;
    FindComponent<ModuleEquipmentPanelView>()->OnShowAlertRequestAction.Add(
        this, [&](const std::string&, int rank) { alertRank = rank; });
    lock()->OnClick.Invoke();
    StepSeconds(0.5);
    EXPECT_EQ(alertRank, 2);
    EXPECT_EQ(generator->Level(), 10);

    // A piece not bought yet shows its lock alone, without the grey plate of the piece before.
    const auto plated = [this] {
        const auto images = FindComponents<Image>();
        return std::ranges::any_of(
            images, [](const Ref<Image>& image) { return image->GetObject().Path().ends_with("GrayBg"); });
    };
    EXPECT_TRUE(plated());
    const auto& units = power->EquipmentModels();
    const auto unbought = std::ranges::find_if(units, [](const auto& unit) { return unit->Level() == 0; });
    ASSERT_NE(unbought, units.end());
    Tap("Item" + std::to_string(unbought - units.begin()) + "/Entry");
    EXPECT_FALSE(plated());
    Tap("Item0/Entry");

    ASSERT_TRUE(StartUpgrade(power));
    FinishTimer(power);
    StepSeconds(1);
    EXPECT_FALSE(lock()->GetObject().IsActiveInHierarchy());
    Tap("UpgradeEquipment");
    EXPECT_EQ(generator->Level(), 11);
}

TEST_F(ModuleWindowGameTest, HoldingTheEquipmentButtonKeepsBuyingWhileItCanPayAndUpToTheRankLock) {
    const station::ModulePtr power = ModuleOf(EModuleType::PowerModule);
    const station::UnitPtr generator = power->EquipmentModels().front();
    const auto price = [&] { return generator->Cost()->Value().front()->Amount(); };
    int alerts = 0;
    Select(EModuleType::PowerModule);
    FindComponent<ModuleEquipmentPanelView>()->OnShowAlertRequestAction.Add(this,
                                                                            [&](const std::string&, int) { ++alerts; });
    const auto button = [this]() -> SceneObject& { return ButtonAt("UpgradeEquipment")->GetObject(); };

    // A tap buys one level, the flourish of a hold not being over by the time the finger lifts.
    Cash().SetAmount(1e12);
    int level = generator->Level();
    Hold(button(), 0.2);
    StepSeconds(0.5);
    EXPECT_EQ(generator->Level(), level + 1);

    // Money for a few levels: the hold buys them and stops at the first that it cannot pay, even when money comes
    // before the finger lifts.
    level = generator->Level();
    Cash().SetAmount(price() * 3.5);
    PressOn(button());
    StepSeconds(3);
    const int paidFor = generator->Level();
    EXPECT_GE(paidFor, level + 2);
    EXPECT_LE(Cash().Amount(), price());
    Cash().SetAmount(1e12);
    StepSeconds(1);
    EXPECT_EQ(generator->Level(), paidFor);
    Lift();
    StepSeconds(0.5);
    level = generator->Level();

    // With money to spare the hold climbs to the level that waits for the next rank, and the lock under the finger
    // ends it without a word.
    ASSERT_LT(level, 9);
    Hold(button(), 4);
    StepSeconds(0.5);
    EXPECT_EQ(generator->Level(), 10);
    EXPECT_EQ(alerts, 0);
}

TEST_F(ModuleWindowGameTest, TheEquipmentButtonNamesTheLevelItBringsOrTheTopLevel) {
    const station::ModulePtr power = ModuleOf(EModuleType::PowerModule);
    const station::UnitPtr generator = power->EquipmentModels().front();
    Cash().SetAmount(1e15);
    Select(EModuleType::PowerModule);
    const auto shown = [this](std::string_view path) {
        for (const Ref<Text>& text : FindComponents<Text>()) {
            if (text->GetObject().Path().ends_with(path)) return true;
        }
        return false;
    };
    const auto level = [](int value) { return "Level " + std::to_string(value); };
    EXPECT_EQ(TextAt("EquipmentButtonLevel"), level(generator->Level()));
    EXPECT_EQ(TextAt("EquipmentButtonNextLevel"), level(generator->Level() + 1));

    // Waiting for the next rank: the current level stays, a lock stands for the next one.
    while (generator->Level() < 10) Tap("UpgradeEquipment");
    EXPECT_EQ(TextAt("EquipmentButtonLevel"), level(10));
    EXPECT_FALSE(shown("EquipmentButtonNextLevel"));
    const auto images = FindComponents<Image>();
    EXPECT_TRUE(std::ranges::any_of(
        images, [](const Ref<Image>& image) { return image->GetObject().Path().ends_with("NextLevelLock"); }));

    while (!power->IsMaxLevel()) {
        ASSERT_TRUE(StartUpgrade(power));
        FinishTimer(power);
        StepFrames(2);
    }
    StepSeconds(1);
    while (generator->Level() < generator->MaxLevel()) Tap("UpgradeEquipment");
    EXPECT_FALSE(shown("EquipmentButtonLevel"));
    EXPECT_EQ(TextAt("EquipmentButtonNextLevel"), level(generator->MaxLevel()) + " - Max");
    for (const Ref<Text>& text : FindComponents<Text>()) {
        if (text->GetObject().Path().ends_with("EquipmentButtonNextLevel")) {
            EXPECT_FALSE(text->Overflows());
        }
    }

    // A piece not bought yet shows only the lock, with no level at all.
    const auto& units = power->EquipmentModels();
    const auto unbought = std::find_if(units.begin(), units.end(), [](const auto& unit) { return unit->Level() == 0; });
    ASSERT_NE(unbought, units.end());
    Tap("Item" + std::to_string(unbought - units.begin()) + "/Entry");
    EXPECT_FALSE(shown("EquipmentButtonLevel"));
    EXPECT_FALSE(shown("EquipmentButtonNextLevel"));
}

TEST_F(ModuleWindowGameTest, TheEquipmentButtonOffersToBuyAPieceNotBoughtYetFromTheFirstDrawing) {
    const station::ModulePtr command = ModuleOf(EModuleType::CommandModule);
    ASSERT_EQ(command->EquipmentModels().front()->Level(), 0);
    const std::string buy = Get<framework::ILocalization>().GetTranslation("Menus/module_button_buy");
    Select(EModuleType::CommandModule);
    EXPECT_EQ(ButtonAt("UpgradeEquipment")->Caption()->GetText(), buy);
    Tap("Sheet/Header/Close");
    StepSeconds(1);
    Select(EModuleType::CommandModule);
    EXPECT_EQ(ButtonAt("UpgradeEquipment")->Caption()->GetText(), buy);
}

TEST_F(ModuleWindowGameTest, AMiningBayShowsItsIncomeAndWhatItsShuttlesCarry) {
    const station::ModulePtr mining = StartBuilding(EModuleType::MiningModule, {1, 1});
    ASSERT_TRUE(mining);
    FinishTimer(mining);
    StepFrames(3);
    // Reading the income has it worked out again, which must not have the panel read it once more, and so on.
    Select(EModuleType::MiningModule);
    ASSERT_TRUE(Window());
    EXPECT_EQ(Window()->Tabs().back(), ETabType::Shuttles);
    EXPECT_THAT(TextAt("MainStatText"), testing::StartsWith("<sprite=\"ui_icn_sc\" index=0> "));

    // The shuttle's figures name what it carries: ore, unless it is told platinum, and ore again when drawn anew.
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    StepSeconds(1);
    Select(EModuleType::MiningModule, ETabType::Shuttles);
    ModuleShuttleStatsPanel& stats = *FindComponent<ModuleShuttleStatsPanel>();
    EXPECT_THAT(TextAt("ShuttleParameters"), testing::StartsWith(ModuleShuttleStatsPanel::kOreKey));
    stats.SetPlatinumMiningResource(true);
    StepFrames(1);
    EXPECT_THAT(TextAt("ShuttleParameters"), testing::StartsWith(ModuleShuttleStatsPanel::kPlatinumKey));
    Get<SelectModuleSignal>().Dispatch({nullptr, EModuleType::MiningModule, 0, ETabType::Shuttles});
    StepFrames(1);
    EXPECT_THAT(TextAt("ShuttleParameters"), testing::StartsWith(ModuleShuttleStatsPanel::kOreKey));
}

// A published config that opens fewer shuttle slots than a bay's shuttles bought bounds what its window sells, never
// what it shows standing: the shuttles tab shows the one bought past its slots in its slot, to be upgraded, and a slot
// that the config opens at no rank locked under no rank, where it named the rank that the bay holds, and sells nothing
// there; the counts of the tab, of the panel and of the next rank's popup are those of the shuttles that stand, and so
// is the room for the bay's pilots. With the built-in config back, that slot is sold again from the rank that opens it.
TEST_F(ModuleWindowGameTest, APublishedShuttleLimitBoundsWhatTheShuttlesTabSellsNeverWhatItShows) {
    const station::ModulePtr built = StartBuilding(EModuleType::MiningModule, {1, 1});
    ASSERT_TRUE(built);
    FinishTimer(built);
    StepFrames(3);
    while (built->MaxShuttleCount() < 2) {
        ASSERT_TRUE(StartUpgrade(built));
        FinishTimer(built);
        StepFrames(3);
    }
    Cash().SetAmount(1e9);
    const auto fleet = [&] {
        return Get<mining::IMiningManager>().GetModuleManager(*ModuleOf(EModuleType::MiningModule));
    };
    Select(EModuleType::MiningModule, ETabType::Shuttles);
    Tap("Slot1/Bay");
    Tap("UpgradeShuttle");
    ASSERT_EQ(fleet()->ActiveShuttlesCount(), 2);
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    StepSeconds(1);

    Publish("MiningModuleConfig", MiningModuleOpening(1));
    Restart();
    StepSeconds(1);
    const station::ModulePtr mining = ModuleOf(EModuleType::MiningModule);
    ASSERT_EQ(mining->MaxShuttleCount(), 1);
    ASSERT_EQ(fleet()->ActiveShuttlesCount(), 2);
    EXPECT_EQ(Get<crew::CrewStation>().GetCrewModule(mining)->MaxSpecialCrewCount(), 2);

    Select(EModuleType::MiningModule);
    EXPECT_THAT(TextAt("Tabs/Shuttles/Label"), testing::EndsWith(" 2/2"));
    EXPECT_THAT(TextAt("AdditionalStatText"), testing::EndsWith(">2"));
    Tap("Footer/LevelUpButton/Buttons/Upgrade");
    ASSERT_TRUE(Popup());
    const ModuleStatsData* shuttles = LineOf(
        Popup()->StatLines(), Get<framework::ILocalization>().GetTranslation("Menus/module_upgrade_shuttle_count"));
    ASSERT_TRUE(shuttles);
    EXPECT_EQ(shuttles->StatValue, ModuleStatsUtility::CountAndNext(2, 2));
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::NotificationPopUp);
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    StepSeconds(1);

    Select(EModuleType::MiningModule, ETabType::Shuttles);
    EXPECT_EQ(TextAt("Slot2/Bay/Face/Lock/LockText"), "");
    // The locked slot is not selected, and so cannot be bought.
    Tap("Slot2/Bay");
    EXPECT_EQ(FindComponent<ModuleShuttlesPanelView>()->SelectedSlot(), 1);
    // The shuttle bought past the slots is selected and upgraded as any other.
    Tap("Slot1/Bay");
    ASSERT_EQ(FindComponent<ModuleShuttlesPanelView>()->SelectedSlot(), 2);
    const double cash = Cash().Amount();
    Tap("UpgradeShuttle");
    EXPECT_LT(Cash().Amount(), cash);
    EXPECT_EQ(fleet()->ShuttlesList().at(1)->SaveData->Level, 2);
    EXPECT_EQ(fleet()->ActiveShuttlesCount(), 2);
    EXPECT_FALSE(fleet()->ShuttlesList().at(2)->IsBought());
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    StepSeconds(1);

    Publish("MiningModuleConfig", BuiltInMiningModule());
    Restart();
    StepSeconds(1);
    Select(EModuleType::MiningModule, ETabType::Shuttles);
    EXPECT_EQ(TextAt("Slot2/Bay/Face/Lock/LockText"),
              Get<framework::ILocalization>().GetLocale("Menus/module_shuttle_locked", 5));
    EXPECT_EQ(fleet()->ActiveShuttlesCount(), 2);
    EXPECT_EQ(fleet()->ShuttlesList().at(1)->SaveData->Level, 2);
}

TEST_F(ModuleWindowGameTest, AnEquipmentRowShowsANextLevelThatTakesAwayAsALossAndAShorterTimeAsAGain) {
    const station::ModulePtr mining = StartBuilding(EModuleType::MiningModule, {1, 1});
    ASSERT_TRUE(mining);
    FinishTimer(mining);
    StepFrames(3);
    // The first row of a piece as the equipment tab draws it, with the piece chosen there.
    const auto nextOf = [this](EModuleType type, std::string_view id) {
        Select(type);
        const auto& units = ModuleOf(type)->EquipmentModels();
        const auto unit = std::ranges::find_if(units, [&](const auto& each) { return each->OriginalId() == id; });
        EXPECT_NE(unit, units.end()) << id;
        if (unit == units.end()) return std::string();
        Tap("Item" + std::to_string(unit - units.begin()) + "/Entry");
        std::string next = TextAt("Rows/Stat/Next");
        EXPECT_EQ(next, FindComponent<ModuleEquipmentPanelView>()->StatRows(**unit).at(0).StatNextValue);
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
        StepSeconds(1);
        return next;
    };
    const auto gain = [](std::string_view text) {
        return "<sprite=\"ui_icn_upgrade_arrow_15x21\" index=0 color=#29D446> <color=#29D446>" + std::string(text) +
               "</color>";
    };
    const auto loss = [](std::string_view text) {
        return "<sprite=\"ui_icn_arrow_down\" index=0> <color=#FD4C24FF>" + std::string(text) + "</color>";
    };
    // The built-in levels: more room, and a shorter unloading.
    EXPECT_EQ(nextOf(EModuleType::PowerModule, "equipment-battery"), gain("360"));
    EXPECT_EQ(nextOf(EModuleType::MiningModule, "equipment-unloading-receptacle"), gain("9.82s"));
    // A piece not bought yet gains whatever it brings, though a time of its own is more than the none it takes now:
    // a table's seats.
    const station::ModulePtr kitchen = StartBuilding(EModuleType::FoodModule, {2, 0});
    ASSERT_TRUE(kitchen);
    FinishTimer(kitchen);
    StepFrames(3);
    EXPECT_EQ(nextOf(EModuleType::FoodModule, "equipment-tables2"), gain("8"));

    // Published levels of less room and of a longer unloading would take from the player: they keep the game's own,
    // whose rows read as before.
    const std::string battery = "Config/Equipment/PowerModule/json/EquipmentBatteryConfig";
    const std::string receptacle = "Config/Equipment/MiningModule/json/EquipmentUnloadingReceptacleConfig";
    const auto stepped = [](const std::string& path, double step) {
        return EveryRowWith(path.c_str(), "Abilities", "AbilityStep", Json(step));
    };
    Publish("EquipmentBatteryConfig", stepped(battery, -5));
    Publish("EquipmentUnloadingReceptacleConfig", stepped(receptacle, -0.18));
    Restart();
    StepSeconds(1);
    EXPECT_EQ(nextOf(EModuleType::PowerModule, "equipment-battery"), gain("360"));
    EXPECT_EQ(nextOf(EModuleType::MiningModule, "equipment-unloading-receptacle"), gain("9.82s"));
    EXPECT_TRUE(Logs.Claim("published config EquipmentBatteryConfig: Abilities[0]"));
    EXPECT_TRUE(Logs.Claim("published config EquipmentUnloadingReceptacleConfig: Abilities[0]"));

    // Levels that take from the player under the game's own config read so: less room, and a longer unloading.
    const Json fewer = stepped(battery, -5);
    const Json longer = stepped(receptacle, -0.18);
    Relaunch();
    Resources::Override(battery, fewer.ToText());
    Resources::Override(receptacle, longer.ToText());
    Boot();
    StepSeconds(1);
    EXPECT_EQ(nextOf(EModuleType::PowerModule, "equipment-battery"), loss("295"));
    EXPECT_EQ(nextOf(EModuleType::MiningModule, "equipment-unloading-receptacle"), loss("10.18s"));
}

TEST_F(ModuleWindowGameTest, APublishedRankThatUsesLessPowerReadsAsAGain) {
    const auto powerUse = [this] {
        return ModuleStatsUtility::GetPowerConsumptionStat(*ModuleOf(EModuleType::CommandModule), {},
                                                           Get<framework::ILocalization>())
            .StatValue;
    };
    EXPECT_EQ(powerUse(),
              fmt::format("-4 {} <{}>-8/m</color>", ModuleStatsUtility::kRedArrow, ModuleStatsUtility::kRedColor));

    Publish("CommandModuleConfig",
            EachRowChanged("Config/Modules/CommandModuleConfig", "Abilities", [](Json& ability, int) {
                Json values = Json::Array();
                for (Json value : ability["RawAbilities"].Items()) {
                    value.Set("Value", Json(8 - value["Level"].AsInt()));
                    values.Add(std::move(value));
                }
                ability.Set("RawAbilities", values);
            }));
    Restart();
    StepSeconds(1);
    EXPECT_EQ(powerUse(),
              fmt::format("-7 {} <{}>-6/m</color>", ModuleStatsUtility::kGreenArrow, ModuleStatsUtility::kGreenColor));
}

// A published power use past an int reads as it is, in full below a million and shortened past it as the HUD's stock,
// on the upgrade popup's line and the module's own, where both cast it to an int and read " --2147483648/m"; so do a
// power plant's output and room past a million, which read all their digits ("71000000000000/m").
TEST_F(ModuleWindowGameTest, APublishedPowerUsePastAnIntReadsAsItIs) {
    Publish("CommandModuleConfig",
            EachRowChanged("Config/Modules/CommandModuleConfig", "Abilities", [](Json& ability, int) {
                Json values = Json::Array();
                for (Json value : ability["RawAbilities"].Items()) {
                    value.Set("Value", Json(3e9 * value["Level"].AsInt()));
                    values.Add(std::move(value));
                }
                ability.Set("RawAbilities", values);
            }));
    Restart();
    StepSeconds(1);
    const station::ModulePtr command = ModuleOf(EModuleType::CommandModule);
    ASSERT_EQ(command->Level(), 1);
    EXPECT_EQ(ModuleStatsUtility::GetPowerConsumptionStat(*command, {}, Get<framework::ILocalization>()).StatValue,
              fmt::format("-3G {} <{}>-6G/m</color>", ModuleStatsUtility::kRedArrow, ModuleStatsUtility::kRedColor));
    Select(EModuleType::CommandModule);
    EXPECT_THAT(TextAt("ConsumptionText"), testing::EndsWith(" -3G/m"));

    Publish("EquipmentPwrGeneratorConfig", EveryRowWith("Config/Equipment/PowerModule/json/EquipmentPwrGeneratorConfig",
                                                        "Abilities", "AbilityInitialValue", Json(1e30)));
    Publish("EquipmentBatteryConfig", EveryRowWith("Config/Equipment/PowerModule/json/EquipmentBatteryConfig",
                                                   "Abilities", "AbilityInitialValue", Json(3e12)));
    Restart();
    StepSeconds(1);
    Select(EModuleType::PowerModule);
    EXPECT_THAT(TextAt("MainStatText"), testing::HasSubstr("T/m"));
    EXPECT_THAT(TextAt("AdditionalStatText"), testing::HasSubstr(" 3T"));
    // The pieces' own rows read so too, where they wrote every digit ("2940000000000000082104695069343744.00/m").
    const Ref<ModuleEquipmentPanelView> equipment = FindComponent<ModuleEquipmentPanelView>();
    ASSERT_TRUE(equipment);
    int rows = 0;
    for (const station::UnitPtr& unit : ModuleOf(EModuleType::PowerModule)->EquipmentModels()) {
        if (unit->OriginalId() != "equipment-battery" && unit->OriginalId() != "equipment-generator") continue;
        ++rows;
        const EquipmentDeltaStatData row = equipment->StatRows(*unit).at(0);
        EXPECT_THAT(row.StatValue, testing::MatchesRegex("[0-9.]+[TA][a-z]?(/m)?")) << unit->OriginalId();
        // A step lost in a float's figures is none.
        if (!row.StatNextValue.empty()) {
            EXPECT_THAT(row.StatNextValue, testing::MatchesRegex(".*>[0-9.]+[TA][a-z]?(/m)?</color>"))
                << unit->OriginalId();
        }
    }
    EXPECT_EQ(rows, 2);

    // A shuttle's stop of a century, which the calendar holds, reads so on its card.
    const station::ModulePtr bay = StartBuilding(EModuleType::MiningModule, {1, 1});
    ASSERT_TRUE(bay);
    FinishTimer(bay);
    StepFrames(3);
    Publish("SpaceShuttleConfig",
            EveryRowWith("Config/SpaceShuttleConfig", "ShuttleConfigs", "MiningDuration", Json(3e9)));
    Restart();
    StepSeconds(1);
    const auto fleet = Get<mining::IMiningManager>().GetModuleManager(*ModuleOf(EModuleType::MiningModule));
    ASSERT_TRUE(fleet && fleet->GetShuttle(0));
    EXPECT_THAT(ModuleShuttleStatsPanel::ParametersLine(*fleet->GetShuttle(0)), testing::HasSubstr(" 3G"));
}

// A published station whose next command rank holds fewer modules than this one reads so in the upgrade popup: the
// next rank's size red after the down arrow, where the built-in one's more reads green after the upgrade arrow.
TEST_F(ModuleWindowGameTest, AStationSizeThatFallsAtTheNextRankReadsAsALoss) {
    const auto stationSize = [this] {
        Select(EModuleType::CommandModule);
        Tap("Footer/LevelUpButton/Buttons/Upgrade");
        EXPECT_TRUE(Popup());
        const ModuleStatsData* line =
            Popup() ? LineOf(Popup()->StatLines(),
                             Get<framework::ILocalization>().GetTranslation("Menus/module_upgrade_module_count"))
                    : nullptr;
        EXPECT_TRUE(line);
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::NotificationPopUp);
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
        StepSeconds(1);
        return line ? line->StatValue : std::string();
    };
    EXPECT_EQ(stationSize(), ModuleStatsUtility::CountAndNext(6, 9));

    // The next rank holds this one's modules less the kitchen.
    Json first;
    Publish("DefaultStationConfig",
            EachRowChanged("Config/DefaultStationConfig", "StationConfigs", [&](Json& level, int index) {
                if (index == 0) first = level["ModuleConfig"];
                if (index != 1) return;
                Json fewer = first;
                fewer.Set("FoodModule", Json(0));
                level.Set("ModuleConfig", fewer);
            }));
    Restart();
    StepSeconds(1);
    EXPECT_EQ(stationSize(), ModuleStatsUtility::CountAndNext(6, 5));
}

TEST_F(ModuleWindowGameTest, ModulesWithoutStatLinesShowNone) {
    Select(EModuleType::PowerModule);
    const station::ModulePtr infirmary = StandInInfirmary();
    ModuleMainPanelView& panel = *FindComponent<ModuleMainPanelView>();
    EXPECT_EQ(panel.MainStats(*infirmary).Text, "");
    EXPECT_EQ(panel.GetModuleAdditionalStatsString(*infirmary), "");
    EXPECT_TRUE(panel.OwnHintLines(*infirmary).empty());
    EXPECT_TRUE(ModuleStatsUtility::GetEquipmentStatsHintStrings(*infirmary, Get<framework::ILocalization>()).empty());
}

TEST_F(ModuleWindowGameTest, AModuleWithoutStatsOrAnIconOfItsOwnShowsItsCrewWithTheGenericProductivityIcon) {
    Select(EModuleType::PowerModule);
    const station::ModulePtr infirmary = StandInInfirmary();
    auto crew = std::make_shared<crew::CrewModule>(infirmary);
    crew->Id = crew::CrewModuleExtender::GetIdByType(EModuleType::InfirmaryModule);
    crew->AllCrew.push_back(Get<crew::CrewStation>().FindModule("power", 0)->AllCrew.at(0));
    auto options = std::make_shared<ModuleWindowOptions>();
    options->ModuleOptions.SelectedModule = infirmary;
    options->CrewOptions.Module = crew;

    // Each tab draws it, without a stat line or a hint line of its own.
    for (const ETabType tab : {ETabType::Crew, ETabType::ModuleAndEquipment}) {
        SCOPED_TRACE(testing::Message() << "tab " << static_cast<int>(tab));
        options->ActiveTab = tab;
        ASSERT_NO_THROW({
            Get<ModuleSelectionSignal>().Dispatch(options);
            StepSeconds(1);
        });
        ASSERT_EQ(Window()->SelectedModule(), infirmary);
        EXPECT_EQ(Window()->ActiveTab(), tab);
        // In place of its stat lines, the line that says there are none.
        const auto texts = FindComponents<Text>();
        const auto shown = [&texts](std::string_view path) {
            return std::ranges::any_of(texts, [path](const Ref<Text>& text) {
                return text->GetObject().Path().ends_with(path) && text->GetObject().IsActiveInHierarchy();
            });
        };
        EXPECT_FALSE(shown("MainStatText"));
        EXPECT_FALSE(shown("AdditionalStatText"));
        const std::string none = Get<framework::ILocalization>().GetTranslation("Menus/module_no_stats");
        EXPECT_TRUE(std::ranges::any_of(texts, [&none](const Ref<Text>& text) {
            return text->GetText() == none && text->GetObject().IsActiveInHierarchy();
        }));
        EXPECT_TRUE(FindComponent<ModuleMainPanelView>()->OwnHintLines(*infirmary).empty());
        if (tab == ETabType::Crew) {
            EXPECT_THAT(TextAt("Seat0/Top/Info/Figures/Productivity"),
                        testing::StartsWith("x <sprite=\"ui_icn_productivity\" index=0> "));
        }
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
        StepSeconds(1);
        Select(EModuleType::PowerModule);
    }
}

TEST_F(ModuleWindowGameTest, TheCloseSignIsDrawnSolidWhileAllThreeTabsShow) {
    const station::ModulePtr mining = StartBuilding(EModuleType::MiningModule, {1, 1});
    ASSERT_TRUE(mining);
    FinishTimer(mining);
    StepFrames(3);
    const auto sign = [this] { return ButtonAt("Sheet/Header/Close")->Icon()->GetSprite().Path(); };
    // The open window follows each re-targeting to a module with other tabs.
    const std::pair<EModuleType, const char*> shown[] = {{EModuleType::CommandModule, kit::art::kClose},
                                                         {EModuleType::MiningModule, kit::art::kCloseFilled},
                                                         {EModuleType::PowerModule, kit::art::kClose},
                                                         {EModuleType::MiningModule, kit::art::kCloseFilled}};
    for (const auto& [type, expected] : shown) {
        Select(type);
        SCOPED_TRACE(testing::Message() << "module type " << static_cast<int>(type) << " with "
                                        << Window()->Tabs().size() << " tabs");
        EXPECT_EQ(sign(), expected);
    }
    // A new opening draws it anew.
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    StepSeconds(1);
    Select(EModuleType::PowerModule);
    EXPECT_EQ(sign(), kit::art::kClose);
}

TEST_F(ModuleWindowGameTest, ACrewCardMarksAMemberWhoHasTheCardsToRankUp) {
    const crew::CrewMemberPtr member = Get<crew::CrewStation>().FindModule("power", 0)->AllCrew.at(0);
    Select(EModuleType::PowerModule, ETabType::Crew);
    const auto marked = [this] {
        for (const Ref<crew::CrewMemberIconView>& icon : FindComponents<crew::CrewMemberIconView>()) {
            if (icon->GetObject().Path().find("/Seat0/") == std::string::npos) continue;
            const Ref<SceneObject> mark = icon->GetObject().FindDescendant("ui_icn_upgrade_arrow");
            return mark && mark->IsActiveSelf();
        }
        return false;
    };
    EXPECT_FALSE(marked());
    int cards = 0;
    ASSERT_TRUE(
        Get<crew::ICrewProgressionManager>().TryGetCardsAmountForRankUp(member->Rarity, member->CurrentRank, cards));
    // The card follows the member's cards while it shows them.
    member->AddCards(cards);
    StepFrames(1);
    EXPECT_TRUE(marked());
}

// The hint's place is a share of the window, which a wide screen shows in its middle with room on either side.
TEST_F(ModuleWindowGameTest, ADeadMembersCardOffersOnlyARevivalWhichItsPortraitOpensToo) {
    const crew::CrewMemberPtr member = Get<crew::CrewStation>().FindModule("power", 0)->AllCrew.at(0);
    member->Health.SetCurrentValue(0);
    StepFrames(2);
    ASSERT_FALSE(member->IsAlive());
    Select(EModuleType::PowerModule, ETabType::Crew);
    EXPECT_TRUE(ButtonAt("Seat0/Buttons/Revive"));
    EXPECT_FALSE(ButtonAt("Seat0/Buttons/Replace"));
    EXPECT_FALSE(ButtonAt("Seat0/Buttons/Dismiss"));
    const ui::IWindowsModel& windows = Get<ui::IWindowsModel>();
    Tap("Seat0/Top/Portrait/Avatar");
    EXPECT_TRUE(windows.IsWindowOpened(TypeId::Of<crew::CrewRevivePopup>()));
    EXPECT_FALSE(windows.IsWindowOpened(TypeId::Of<crew::UpgradableCrewPopupView>()));
}

TEST_F(ModuleWindowGameTest, ASeatsHintPointsIntoTheWindowOnAWideScreen) {
    std::vector<float> shown;
    Get<ui::ShowHintSignal>().AddListener(
        this, [&shown](const ui::ShowHintSignalArgs& args) { shown.push_back(args.TransformSettings.HintPosition.x); });
    for (const auto& [width, height] : {std::pair(1080, 1920), std::pair(1920, 1080)}) {
        Host().Display().Width = width;
        Host().Display().Height = height;
        Select(EModuleType::PowerModule, ETabType::Crew);
        // Only a free seat has the hint.
        if (ButtonAt("Seat0/Buttons/Dismiss")) Tap("Seat0/Buttons/Dismiss");
        Tap("Seat0/Top/Info/Job/Hint");
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
        StepSeconds(1);
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NEAR(shown[0], 0.27f * 1080, 0.5f);
    const Rect window = CanvasScaler().ReferenceColumn({1920, 1080});
    EXPECT_NEAR(shown[1], window.Min.x + 0.27f * window.Width(), 0.5f);
}

// A power plant whose battery stands past a lower published top shows the room that the battery holds at the level
// it works at, where the stat read it at the top that it is shown at, below the room that the station has.
TEST_F(ModuleWindowGameTest, AStorageKeptPastALowerPublishedTopShowsTheRoomItHolds) {
    const auto battery = [this] {
        for (const station::UnitPtr& unit : ModuleOf(EModuleType::PowerModule)->EquipmentModels()) {
            if (unit->OriginalId() == "equipment-battery") return unit;
        }
        return station::UnitPtr();
    };
    ASSERT_TRUE(battery());
    while (battery()->Level() < 4) {
        Cash().SetAmount(1e15);
        ASSERT_TRUE(ModuleOf(EModuleType::PowerModule)
                        ->UpgradeEquipment(battery(), Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies()))
            << battery()->Level();
    }
    StepSeconds(2);
    const auto room = [this] {
        Select(EModuleType::PowerModule);
        const Ref<ModuleMainPanelView> panel = FindComponent<ModuleMainPanelView>();
        return panel ? panel->GetModuleAdditionalStatsString(*ModuleOf(EModuleType::PowerModule)) : std::string();
    };
    const std::string held = room();
    ASSERT_FALSE(held.empty());

    Json lowered = Json::Parse(*Resources::LoadText("Config/Equipment/PowerModule/json/EquipmentBatteryConfig"));
    lowered.Set("MaxLevel", 2);
    Publish("EquipmentBatteryConfig", lowered);
    Restart();
    StepSeconds(1);
    ASSERT_EQ(battery()->Level(), 2);
    EXPECT_EQ(room(), held);
}

// A shuttle kept past the rows of the config in use, as one bought under a published config of more levels, is shown
// as the top row's: its level, its figures and no step to buy, and a config that has its level again shows that.
TEST_F(ModuleWindowGameTest, AShuttlePastTheTopOfTheConfigInUseIsShownAtTheTop) {
    const station::ModulePtr mining = StartBuilding(EModuleType::MiningModule, {1, 1});
    ASSERT_TRUE(mining);
    FinishTimer(mining);
    StepFrames(3);
    const auto shuttle = [&] {
        return Get<mining::IMiningManager>()
            .GetModuleManager(*ModuleOf(EModuleType::MiningModule))
            ->ShuttlesList()
            .at(0);
    };
    // Every text of the shuttle's figures that can be seen.
    const auto shown = [&] {
        Select(EModuleType::MiningModule, ETabType::Shuttles);
        std::vector<std::string> texts;
        for (const Ref<Text>& text : FindComponents<Text>()) {
            if (text->GetObject().Path().find("ShuttleStats") != std::string::npos &&
                text->GetObject().IsActiveInHierarchy()) {
                texts.push_back(text->GetObject().Path() + ": " + text->GetText());
            }
        }
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
        StepSeconds(1);
        return texts;
    };
    const auto builtIn = Resources::LoadText("Config/SpaceShuttleConfig");
    ASSERT_TRUE(builtIn);
    const int top = static_cast<int>(Json::Parse(*builtIn)["ShuttleConfigs"].Items().size());
    shuttle()->UpdateLevel(top);
    StepSeconds(1);
    const std::vector<std::string> atTop = shown();
    ASSERT_FALSE(atTop.empty());

    shuttle()->UpdateLevel(top + 1);
    for (int start = 0; start < 2; ++start) {
        Restart();
        StepSeconds(1);
        ASSERT_EQ(shuttle()->SaveData->Level, top + 1);
        EXPECT_EQ(shown(), atTop) << "start " << start;
    }

    Json larger = Json::Parse(*builtIn);
    Json rows = larger["ShuttleConfigs"];
    rows.Add(rows.Items().back());
    larger.Set("ShuttleConfigs", rows);
    Publish("SpaceShuttleConfig", larger);
    Restart();
    StepSeconds(1);
    const auto reads = [](const std::vector<std::string>& texts, int level) {
        const std::string line = "Level " + std::to_string(level);
        return std::ranges::any_of(texts, [&](const std::string& text) {
            return text.ends_with(": " + line) || text.find(": " + line + " ") != std::string::npos;
        });
    };
    EXPECT_TRUE(reads(atTop, top));
    const std::vector<std::string> past = shown();
    EXPECT_NE(past, atTop);
    EXPECT_TRUE(reads(past, top + 1));
}

// A kitchen's cycle shown at its whole seconds: one past an int's, as a published cycle of a century or more is, reads
// as it is, shortened as every figure of the window ("3Gs"), where it read as a cycle below nothing, then as an int's
// most.
TEST_F(ModuleWindowGameTest, AKitchensCyclePastAnIntsSecondsReadsAsItIs) {
    const station::ModulePtr kitchen = StartBuilding(EModuleType::FoodModule, {2, 0});
    ASSERT_TRUE(kitchen);
    FinishTimer(kitchen);
    StepSeconds(1);
    for (const auto& generator : Get<resources::IResourceGenerationManager>().GetResourceGenerators(
             crew::CrewModuleExtender::GetIdByType(EModuleType::FoodModule), kitchen->Idx())) {
        generator->SetCycleDuration(3e9f);
    }
    Select(EModuleType::FoodModule);
    const std::string shown = FindComponent<ModuleMainPanelView>()->GetModuleAdditionalStatsString(*kitchen);
    EXPECT_NE(shown.find("> 3Gs"), std::string::npos) << shown;
}

// A published table of shuttle prices that lacks the row of a shuttle, cut short, renumbered or emptied, sells it at
// the built-in price, with a warning that names the config, where it sold it for nothing; a slot that a published
// count opens and that no row prices, of the published table or the game's own, is not sold: locked under no rank.
// What is bought under them stays bought with the built-in configs again, over restarts, and is never sold again.
TEST_F(ModuleWindowGameTest, AShuttleThatAPublishedTableDoesNotPriceIsSoldAtTheBuiltInPriceOrNotAtAll) {
    const station::ModulePtr built = StartBuilding(EModuleType::MiningModule, {1, 1});
    ASSERT_TRUE(built);
    FinishTimer(built);
    StepFrames(3);
    while (!built->IsMaxLevel()) {
        ASSERT_TRUE(StartUpgrade(built));
        FinishTimer(built);
        StepFrames(3);
    }
    const auto shuttle = [&](int slot) {
        return Get<mining::IMiningManager>()
            .GetModuleManager(*ModuleOf(EModuleType::MiningModule))
            ->ShuttlesList()
            .at(slot);
    };
    const auto closed = [&] {
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
        StepSeconds(1);
    };
    const Json builtIn = Json::Parse(*Resources::LoadText("Config/SpaceShuttleConfig"));
    const Json rows = builtIn["ShuttleUnlockCostConfigs"];
    ASSERT_EQ(rows.Size(), 3);
    const double third = rows[2]["Cost"].AsDouble();
    const auto withRows = [&](std::vector<Json> kept) {
        Json table = Json::Array();
        for (const Json& row : kept) table.Add(row);
        Json config = builtIn;
        config.Set("ShuttleUnlockCostConfigs", table);
        return config;
    };
    Json fourth = rows[2];
    fourth.Set("Number", Json(4));
    const struct {
        const char* Name;
        Json Config;
        std::vector<int> Kept;
    } tables[] = {
        {"cut to two rows", withRows({rows[0], rows[1]}), {3}},
        {"the third renumbered 4", withRows({rows[0], rows[1], fourth}), {3}},
        {"emptied", withRows({}), {1, 2, 3}},
    };
    for (const auto& [name, config, kept] : tables) {
        SCOPED_TRACE(name);
        Publish("SpaceShuttleConfig", config);
        Restart();
        StepSeconds(1);
        for (const int number : kept) {
            EXPECT_TRUE(
                Logs.Claim(fmt::format("published config SpaceShuttleConfig: ShuttleUnlockCostConfigs: no row "
                                       "prices shuttle {}; the row read over, {}, is kept",
                                       number, ToString(rows[number - 1]["Cost"].AsDouble()))));
        }
        Cash().SetAmount(third - 1);
        Select(EModuleType::MiningModule, ETabType::Shuttles);
        Tap("Slot2/Bay");
        ASSERT_EQ(FindComponent<ModuleShuttlesPanelView>()->SelectedSlot(), 3);
        EXPECT_EQ(ButtonAt("UpgradeShuttle")->Label()->GetText(), "50M");
        Tap("UpgradeShuttle");
        EXPECT_FALSE(shuttle(2)->IsBought());
        EXPECT_EQ(Cash().Amount(), third - 1);
        closed();
    }
    Cash().SetAmount(third);
    Select(EModuleType::MiningModule, ETabType::Shuttles);
    Tap("Slot2/Bay");
    Tap("UpgradeShuttle");
    ASSERT_TRUE(shuttle(2)->IsBought());
    EXPECT_EQ(Cash().Amount(), 0);
    closed();

    // The fourth slot that a published count opens: no row prices it.
    Publish("SpaceShuttleConfig", builtIn);
    Publish("MiningModuleConfig", MiningModuleOpening(4));
    Restart();
    StepSeconds(1);
    ASSERT_EQ(ModuleOf(EModuleType::MiningModule)->MaxShuttleCount(), 4);
    Cash().SetAmount(1e12);
    Select(EModuleType::MiningModule, ETabType::Shuttles);
    EXPECT_EQ(TextAt("Slot3/Bay/Face/Lock/LockText"), "");
    Tap("Slot3/Bay");
    EXPECT_EQ(FindComponent<ModuleShuttlesPanelView>()->SelectedSlot(), 1);
    EXPECT_TRUE(shuttle(2)->IsBought());
    EXPECT_FALSE(shuttle(3)->IsBought());
    EXPECT_EQ(Cash().Amount(), 1e12);
    EXPECT_TRUE(
        Logs.Claim("SpaceShuttleConfig: ShuttleUnlockCostConfigs: no row prices shuttle 4, nor one of the "
                   "game's own; it is not sold"));
    closed();

    // Priced by a published row, it is sold at that price, and stays bought with the built-in configs again.
    Json priced = fourth;
    priced.Set("Cost", Json(2 * third));
    Publish("SpaceShuttleConfig", withRows({rows[0], rows[1], rows[2], priced}));
    Restart();
    StepSeconds(1);
    Cash().SetAmount(1e12);
    Select(EModuleType::MiningModule, ETabType::Shuttles);
    Tap("Slot3/Bay");
    ASSERT_EQ(FindComponent<ModuleShuttlesPanelView>()->SelectedSlot(), 4);
    Tap("UpgradeShuttle");
    ASSERT_TRUE(shuttle(3)->IsBought());
    EXPECT_EQ(Cash().Amount(), 1e12 - 2 * third);
    closed();

    Publish("SpaceShuttleConfig", builtIn);
    Publish("MiningModuleConfig", BuiltInMiningModule());
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        Restart();
        StepSeconds(1);
        EXPECT_TRUE(shuttle(2)->IsBought() && shuttle(3)->IsBought());
        EXPECT_EQ(shuttle(2)->SaveData->Level, 1);
        EXPECT_EQ(shuttle(3)->SaveData->Level, 1);
    }
    // The one bought is upgraded, never sold again.
    Cash().SetAmount(1e12);
    Select(EModuleType::MiningModule, ETabType::Shuttles);
    Tap("Slot3/Bay");
    ASSERT_EQ(FindComponent<ModuleShuttlesPanelView>()->SelectedSlot(), 4);
    const double price = shuttle(3)->Price();
    Tap("UpgradeShuttle");
    EXPECT_EQ(shuttle(3)->SaveData->Level, 2);
    EXPECT_EQ(Cash().Amount(), 1e12 - price);
    EXPECT_FALSE(Logs.Contains("no row prices"));
}

// A published config of fewer crew seats than a module's members takes none of them, and the crew tab shows each
// member who works there, where a power module published with no seat lost its crew tab and its member, who still
// worked there, could be neither seen, replaced nor dismissed in it.
TEST_F(ModuleWindowGameTest, AMemberPastThePublishedSeatsIsShownInTheCrewTab) {
    const crew::CrewMemberPtr member = Get<crew::CrewStation>().FindModule("power", 0)->AllCrew.at(0);
    Publish("PowerModuleConfig",
            EveryRowWith("Config/Modules/PowerModuleConfig", "MaxCrewCount", "MaxCrewCount", Json(0)));
    Restart();
    StepSeconds(1);
    const crew::CrewModulePtr power = Get<crew::CrewStation>().FindModule("power", 0);
    ASSERT_EQ(power->MaxCrewCount(), 0);
    ASSERT_EQ(power->CurrentCrewCount(), 1);
    EXPECT_EQ(power->AllCrew.at(0)->Id, member->Id);
    Select(EModuleType::PowerModule, ETabType::Crew);
    ASSERT_TRUE(Window());
    EXPECT_EQ(Window()->ActiveTab(), ETabType::Crew);
    EXPECT_TRUE(ButtonAt("Seat0/Buttons/Replace"));
    EXPECT_TRUE(ButtonAt("Seat0/Buttons/Dismiss"));
}

}  // namespace
}  // namespace orbika::module_window
