/*
 * Plays the building of modules on a whole booted station and checks the module data against the
 * scene that shows it. A test boots the station, starts work through the helpers of the station
 * fixture, then moves time on by stepping, by finishing a timer or by restarting. Afterwards it
 * reads back levels, states, sockets, timers and robots, where the small helpers below boil scene
 * objects down to numbers that can be compared. Modules are looked up afresh after a restart, and
 * the saves written before it decide what comes back.
 */
#include "engine/animation/animator.h"
#include "engine/controls/button.h"
#include "engine/drawing/renderer.h"
#include "meta/api/offline_time_manager.h"
#include "persistence/api/save_service.h"
#include "station/api/builder_mediator.h"
#include "station/api/module_skins.h"
#include "station/api/robots.h"
#include "station/api/station_progress.h"
#include "station/api/station_signals.h"
#include "station/construction/build_progress_view.h"
#include "station/construction/building_controller.h"
#include "station/solar/solar_panels_view.h"
#include "station/ui/popups/under_construction_popup.h"
#include "support/station_test.h"
#include "ui/api/window_services.h"

namespace orbika::station {
namespace {

using enum EModuleType;

// Timers run behind the loading screen.
constexpr double kSecondsOfLoading = 4;

class ConstructionTest : public test::StationTest {
public:
    IAIAgent& Robots() { return Get<IAIAgent>(); }
    static size_t Timers() { return FindComponents<BuildProgressView>().size(); }

    // Gives the first robot whose animator is in the named state, or an empty reference when there
    // is none, so a caller must test the result before using it.
    static Ref<AbstractAI> RobotIn(std::string_view state) {
        for (const Ref<AbstractAI>& robot : FindComponents<AbstractAI>()) {
            if (robot->Animator->CurrentState().Name == state) return robot;
        }
        return {};
    }

    // The numbers, from 1, of the looks under an object whose mesh shows.
    static std::vector<int> ShownLooks(const ModulePtr& module, std::string_view holder) {
        // The result of the search is used unchecked, so the view must have a descendant with this
        // name.
        const SceneObject& looks = *ViewOf(module).GetObject().FindDescendant(holder);
        std::vector<int> shown;
        for (int i = 0; i < looks.ChildCount(); ++i) {
            // A child without a mesh renderer counts as hidden but still takes a number: if just
            // the third child shows, the result is {3}.
            const auto mesh = looks.Child(i).GetComponent<MeshRenderer>();
            if (mesh && mesh->IsActiveAndEnabled()) shown.push_back(i + 1);
        }
        return shown;
    }

    // A socket counts as open while its sleeve is active, which the tests use as the sign that a
    // doorway leads to a neighbour.
    static int OpenSockets(const ModulePtr& module) {
        return std::ranges::count_if(ViewOf(module).DockingSockets(),
                                     [](auto socket) { return socket->IsSleeveActive(); });
    }

    // Needs a solar panels view in the scene with a "Panels" object under the named wing, as
    // nothing here is tested for null.
    static float WingX(std::string_view wing) {
        return FindComponent<SolarPanelsView>()->GetObject().Find(std::string(wing) + "/Panels")->Position().x;
    }
};

TEST_F(ConstructionTest, TheStartingStationIsDockedAndStandsTheSameAfterRestarts) {
    // Keyed by module id, so the order of the module list does not matter. Each call also checks
    // that exactly one look shows and that its number is the module's level.
    const auto layout = [&] {
        std::map<std::string, std::tuple<float, float, int, int>> modules;
        for (const ModulePtr& module : Modules().ModulesList()) {
            const Vec3 position = ViewOf(module).GetObject().Position();
            EXPECT_EQ(ShownLooks(module, "Levels"), std::vector{module->Level()});
            modules[module->Id()] = {position.x, position.z, module->Level(), OpenSockets(module)};
        }
        return modules;
    };
    Boot();
    const auto first = layout();
    // The command module borders the other three starting modules, while the power module borders
    // a single one.
    EXPECT_EQ(OpenSockets(Modules().FirstOfType(CommandModule)), 3);
    EXPECT_EQ(OpenSockets(Modules().FirstOfType(PowerModule)), 1);
    Restart();
    Restart();
    // The positions are compared without a margin, so even a tiny drift over the two restarts
    // fails here.
    EXPECT_EQ(layout(), first);
}

TEST_F(ConstructionTest, APlacedModuleIsPaidForBuiltByARobotAndAnnouncedTwice) {
    Boot();
    std::vector<int> announcedLevels;
    Get<StationModuleAddedSignal>().AddListener(
        this, [&](const auto& args) { announcedLevels.push_back(args.ModuleLevel()); });
    // The price comes from the catalogue, so the sums below hold whatever the module costs.
    double price = 0;
    for (const auto& [config, offer] : Get<IStationConfigProvider>().GetCatalog()) {
        if (config->ModuleType == PowerModule) price = offer.Price;
    }

    APreviewModuleView& preview = Choose(PowerModule);
    DragTo(preview, {2, 0});
    // One short of the price: the purchase is refused, no module is added, and the same preview
    // can be confirmed again later.
    Cash().SetAmount(price - 1);
    EXPECT_FALSE(Confirm(preview));
    EXPECT_EQ(Modules().NumberOfModules(PowerModule), 1);
    // Starting from price + 7, exactly 7 must be left, which shows that the price was taken once
    // and in full.
    Cash().SetAmount(price + 7);
    const ModulePtr module = Confirm(preview);
    ASSERT_TRUE(module);
    EXPECT_DOUBLE_EQ(Cash().Amount(), 7);
    EXPECT_EQ(Configurator().State(), EConfiguratorState::Idle);

    // Two seconds bring the robot to its work and put the progress at 2 / ConstructionTime.
    StepSeconds(2);
    EXPECT_EQ(module->ModuleState, EModuleState::InDevelopment);
    // A module still at level 0 shows none of its level looks.
    EXPECT_TRUE(ShownLooks(module, "Levels").empty());
    EXPECT_EQ(Robots().BusyBots(), 1);
    EXPECT_NEAR(FindComponent<BuildingController>()->Progress(), 2 / module->ConstructionTime(), 0.05);
    EXPECT_EQ(FindComponents<BuildingFxDockingSocket>().size(), 1u);
    const Ref<AbstractAI> robot = RobotIn("Beam");
    ASSERT_TRUE(robot);
    // Cells are 15 wide, so a distance below 7 from the middle puts the robot inside the cell.
    EXPECT_LT(glm::distance(robot->GetObject().Position(), PositionOf({2, 0})), 7);

    ModulePtr skipped;
    Get<RequestSkipConstructionSignal>().AddListener(this, [&](const ModulePtr& asked) { skipped = asked; });
    // Pressing the skip button raises a request that names the module; the construction itself
    // goes on until the timer is finished below.
    FindComponent<BuildProgressView>()->GetObject().GetComponentInChildren<Button>()->OnClick.Invoke();
    EXPECT_EQ(skipped, module);

    FinishTimer(module);
    StepFrames();
    // Level 0 is announced when the module is placed and level 1 when its construction ends.
    EXPECT_EQ(announcedLevels, (std::vector{0, 1}));
    EXPECT_EQ(ShownLooks(module, "Levels"), std::vector{1});
    EXPECT_FALSE(FindComponent<BuildingController>());
    EXPECT_EQ(Timers(), 0u);
    EXPECT_EQ(Robots().BusyBots(), 0);

    // Home is two doorways off, and the robot must not jump there.
    EXPECT_GT(robot->GetObject().Position().x, 22);
    // The walk back gets 15 seconds, and the robot has to come to rest within 2 units of the
    // origin.
    EXPECT_TRUE(StepUntil([&] { return robot->Animator->CurrentState().Name == "Idle"; }, 15));
    EXPECT_LT(glm::length(robot->GetObject().Position()), 2);
}

TEST_F(ConstructionTest, TheLastRobotBackIsTheFirstOutAndEveryChangeIsTold) {
    Boot();
    std::vector<std::pair<int, int>> told;
    Robots().OnBotChangeStatusEventHandler.Add(
        this, [&](const BotsStatusChangeEventArgs& status) { told.emplace_back(status.FreeBots, status.TotalBots); });
    // There are two robots, so the third request must fail and leave its reference empty.
    Ref<AbstractAI> first, second, third;
    ASSERT_TRUE(Robots().TryGetBot(first));
    ASSERT_TRUE(Robots().TryGetBot(second));
    EXPECT_FALSE(Robots().TryGetBot(third));
    EXPECT_FALSE(third);
    EXPECT_FALSE(Robots().HasFreeBot());

    // The first robot is released last, so the next request has to hand out that one.
    Robots().ReleaseBot(second);
    Robots().ReleaseBot(first);
    ASSERT_TRUE(Robots().TryGetBot(third));
    EXPECT_EQ(third, first);
    // Free robots go 1, 0 for the two taken, then 1, 2 for the two released, then 1 for the one
    // taken again. The refused request adds no entry.
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 2}, {0, 2}, {1, 2}, {2, 2}, {1, 2}}));
    Robots().ReleaseBot(third);
}

TEST_F(ConstructionTest, TimeAwayShortensOrEndsAConstruction) {
    Boot();
    const float total = StartBuilding(FoodModule, {1, 1})->TimeLeft();
    // A quarter of the time spent away leaves three quarters of the wait on the same timer.
    StayAway(total / 4);
    EXPECT_NEAR(Modules().FirstOfType(FoodModule)->TimeLeft(), total * 0.75, 1);

    Restart(total / 4);
    const ModulePtr restored = Modules().FirstOfType(FoodModule);
    // The expected rest is worked out from the time away that the game itself measured, since a
    // restart may take longer than asked. The margin covers the seconds that timers run during
    // loading.
    const double timeAway = Get<meta::IOfflineTimeManager>().GetOfflineTimeSpan().TotalSeconds();
    EXPECT_NEAR(restored->TimeLeft(), total * 0.75 - timeAway, kSecondsOfLoading);
    EXPECT_EQ(Timers(), 1u);
    EXPECT_TRUE(RobotIn("Beam"));

    // At most three quarters of the wait are left, so an absence of the full length outlasts it
    // and the module comes back finished.
    Restart(total);
    StepSeconds(2);
    const ModulePtr built = Modules().FirstOfType(FoodModule);
    EXPECT_EQ(built->ModuleState, EModuleState::Working);
    EXPECT_EQ(ShownLooks(built, "Levels"), std::vector{1});
    EXPECT_EQ(OpenSockets(built), 2);
    EXPECT_EQ(Timers(), 0u);
}

TEST_F(ConstructionTest, UpgradesResumeAfterARestartEvenWithTooFewRobots) {
    Boot();
    // Three upgrades against two robots: work must be able to start without a free robot.
    for (const EModuleType type : {CommandModule, PowerModule, OxygenModule}) {
        ASSERT_TRUE(StartUpgrade(Modules().FirstOfType(type)));
    }
    Restart();
    // All three timers come back, although just two of the modules can have a robot.
    EXPECT_EQ(Timers(), 3u);
    EXPECT_EQ(Robots().BusyBots(), 2);
    const auto isAtWork = [](const Ref<AbstractAI>& robot) { return robot->Animator->CurrentState().Name == "Tinker"; };
    // The robots need some seconds to reach their modules, so the test waits up to 8 for both to
    // be at work.
    EXPECT_TRUE(StepUntil([&] { return std::ranges::all_of(FindComponents<AbstractAI>(), isAtWork); }, 8));

    for (const ModulePtr& module : Modules().ModulesList()) {
        if (module->IsInUnlockProcess()) FinishTimer(module);
    }
    EXPECT_EQ(Timers(), 0u);
    EXPECT_EQ(Robots().FreeBotsCount(), 2);
    // Finishing the command module's upgrade must also reach the level that the config provider
    // reports.
    EXPECT_EQ(Get<IStationConfigProvider>().CommandModuleLevel().Level, 2);
}

TEST_F(ConstructionTest, ASkipAskedForWithNothingUnderConstructionDoesNothing) {
    Boot();
    const Ref<IBuilderMediator> builder = FindComponent<IBuilderMediator>();
    ASSERT_TRUE(builder);
    // Two ways to ask for a skip: straight from the builder, and by the signal with a null module.
    // Neither may open the popup or move the configurator out of idle.
    builder->OnSpeedUp();
    Get<RequestSkipConstructionSignal>().Dispatch(nullptr);
    StepSeconds(1);
    EXPECT_FALSE(Get<ui::IWindowsModel>().IsWindowOpened(TypeId::Of<UnderConstructionPopUpWindow>()));
    EXPECT_EQ(Configurator().State(), EConfiguratorState::Idle);
}

TEST_F(ConstructionTest, AnUpgradeChangesTheLookUnderTheDissolve) {
    Boot();
    const ModulePtr power = Modules().FirstOfType(PowerModule);
    ASSERT_TRUE(StartUpgrade(power));
    FinishTimer(power);
    // The old look must still show 0.4 seconds after the timer ends and the new one after 1
    // second, so the change falls in between.
    StepSeconds(0.4);
    EXPECT_EQ(ShownLooks(power, "Levels"), std::vector{1});
    StepSeconds(0.6);
    EXPECT_EQ(ShownLooks(power, "Levels"), std::vector{2});
}

TEST_F(ConstructionTest, EquipmentChangesItsLookAndReportsLosingTheHighlight) {
    Boot();
    const ModulePtr power = Modules().FirstOfType(PowerModule);
    const UnitPtr generator = power->EquipmentModels().front();
    const std::string slot = power->ModuleConfig()->Equipment.Keys().front();
    const std::vector<int> before = ShownLooks(power, slot);
    // Money must not run out in the loop below, where a refused upgrade ends the test instead of
    // looping on.
    Cash().SetAmount(1e30);
    while (ModuleEquipmentUpgradeEventArgs::Of(*generator).VisualLevel < 25) {
        ASSERT_TRUE(power->UpgradeEquipment(generator, Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies()));
    }
    StepSeconds(1);
    // The floor mark is the first look, so the second tier is the third.
    EXPECT_EQ(ShownLooks(power, slot), std::vector{3});
    // Guards against a look that was the third from the start, which would let the check above
    // pass without a change.
    EXPECT_NE(before, std::vector{3});

    int deselections = 0;
    ViewOf(power).EquipmentUpgradeComponent()->OnEquipmentDeselected.Add(this, [&] { ++deselections; });
    // Selecting reports no loss. An unknown id then takes the highlight from the selected
    // equipment, which is one report, and deselecting all reports once for each equipment model,
    // highlighted or not.
    power->SelectEquipment(generator->Id());
    EXPECT_EQ(deselections, 0);
    power->SelectEquipment("no such equipment");
    EXPECT_EQ(deselections, 1);
    power->DeselectAllEquipment();
    EXPECT_EQ(deselections, 1 + std::ssize(power->EquipmentModels()));
}

TEST_F(ConstructionTest, WingsMoveOutAndLeaveTheirOldDoorwayOpen) {
    Boot();
    // Three modules of 15 across make 45, so the edges lie at 22.5 on either side.
    EXPECT_NEAR(WingX("LeftWing"), -22.5, 0.01);
    EXPECT_NEAR(WingX("RightWing"), 22.5, 0.01);

    FinishTimer(StartBuilding(HygieneModule, {2, 0}));
    FinishTimer(StartBuilding(SocialModule, {-1, -1}));
    // The order matters: {-2, -1} borders the station only through the module just built at {-1,
    // -1}.
    FinishTimer(StartBuilding(PowerModule, {-2, -1}));
    StepFrames(2);
    // The station now reaches from column -2 to column 2, and two and a half cells of 15 put each
    // edge at 37.5.
    EXPECT_NEAR(WingX("LeftWing"), -37.5, 0.01);
    EXPECT_NEAR(WingX("RightWing"), 37.5, 0.01);
    EXPECT_NEAR(FindComponent<SolarPanelsView>()->GetObject().Find("SolarBar left")->Position().x, -30, 0.01);
    // The oxygen module's outer doorway, where the right wing stood, now leads into the hygiene
    // module, which itself opens on that one side.
    EXPECT_EQ(OpenSockets(Modules().FirstOfType(OxygenModule)), 2);
    EXPECT_EQ(OpenSockets(Modules().FirstOfType(HygieneModule)), 1);
}

TEST_F(ConstructionTest, SavedPlacementsAreTurnedMendedOrLeftOut) {
    Boot();
    const ModulePtr mining = StartBuilding(MiningModule, {1, 1});
    FinishTimer(mining);
    StationModuleSaveAdapter turned(*mining);
    // The saved origin is not changed here, yet the module is expected back at {2, 1}, with its
    // object mirrored. The state is set back to development although the construction has ended,
    // and must be restored as working.
    turned.OccupiedCellsIDXs = {{1, 1}, {2, 1}};
    turned.LookDirection = EModuleLookDirection::PosX;
    turned.ModuleState = EModuleState::InDevelopment;
    StationModuleSaveAdapter lost(*Modules().FirstOfType(OxygenModule));
    // Its origin off the grid too: nothing tells where it stands.
    lost.OccupiedCellsIDXs = {{400, 0}};
    lost.OriginInGrid = {400, 0};

    auto& saves = Get<persistence::ISaveService>();
    // The full save comes first, because it would otherwise write over the two altered files.
    // Saving is then switched off so that the restart reads them as they were left here.
    saves.SaveAll(true);
    saves.Save(std::vector{turned}, "MiningModule");
    saves.Save(std::vector{lost}, "OxygenModule");
    saves.SetSaveState(false);
    Restart();

    // A kind that the station begins with stands where it began, with the level of its own save.
    EXPECT_TRUE(
        Logs.Claim("OxygenModule.data: the placement of Idx 0: its origin (400, 0) is not on the grid, and its "
                   "cells tell no place on it; the placement is left out"));
    EXPECT_TRUE(Logs.Claim("its starting module of Idx 0 stands where it began"));
    // Four starting modules and the mining module: the placement that was left out must not cost
    // the station its oxygen module.
    EXPECT_EQ(Modules().Size(), 5);
    EXPECT_EQ(Modules().FirstOfType(OxygenModule)->OriginInGrid, (Place{1, 0}));
    const ModulePtr restored = Modules().FirstOfType(MiningModule);
    const SceneObject& object = ViewOf(restored).GetObject();
    EXPECT_EQ(restored->ModuleState, EModuleState::Working);
    EXPECT_EQ(restored->OriginInGrid, (Place{2, 1}));
    EXPECT_EQ(object.LocalScale().x, -1);
    EXPECT_EQ(OpenSockets(restored), 2);
    for (const Ref<DockingSocket>& socket : ViewOf(restored).DockingSockets()) {
        const ICell& cell = *socket->NearestCell();
        // The step from the nearest cell to the cell it docks with gives the direction of the
        // doorway. Half a cell, 7.5, along it from the cell's middle is where the socket must
        // stand, which also catches sockets that mirroring put on the wrong side.
        const Vec3 facing = (socket->DockingCellIndex() - cell.GridArrayIndex()).ToVector3();
        EXPECT_LT(glm::distance(cell.Position() + facing * 7.5f, socket->Position()), 0.01f);
    }
}

}  // namespace
}  // namespace orbika::station
