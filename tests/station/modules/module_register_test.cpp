/*
 * Checks a booted station's module register and the services around it: neighbour links, saves for
 * each type, ids, the command level, requirements, productivity bonuses, the abilities index and
 * the signal for an added module. The fixture installs two demo listeners and boots the station
 * before each test body runs. The neighbour test places modules by hand on stub cells and sockets,
 * because positions and facings decide its result; the other tests go through AddModule. Results
 * are read back through the station's interfaces, the fixture's saves or the captured log.
 */
#include "sdk/api/shared_data.h"
#include "station/api/global_productivity.h"
#include "station/demo_listeners.h"
#include "support/station_models_test.h"

namespace orbika::station {
namespace {

using enum EModuleType;

// Reports itself occupied at all times, and Occupy and Release do nothing, so placing or removing
// a module cannot change what the cell answers.
struct PlainCell : ICell {
    explicit PlainCell(Coordinate2D at) : At(at) {}

    bool IsOccupied() const override { return true; }
    float Size() const override { return 15; }
    Vec3 Position() const override { return At.ToVector3() * Size(); }
    Coordinate2D GridCoordinate() const override { return At; }
    Coordinate2D GridArrayIndex() const override { return At; }
    void Occupy() override {}
    void Release() override {}

    Coordinate2D At;
};

// Faces along one axis of the grid.
struct PlainSocket : Object, IDockingSocket {
    PlainSocket(CellPtr cell, Coordinate2D facing) : Cell(std::move(cell)), Facing(facing) {}

    CellPtr NearestCell() const override { return Cell; }
    Vec3 Position() const override { return Cell->Position(); }
    EDockingAlignment DockingAlignment() const override {
        return Facing.X != 0 ? EDockingAlignment::Horizontal : EDockingAlignment::Vertical;
    }
    // The sum is a sign only while the facing is one step along a single axis: {1, 0} and {0, 1}
    // give 1, {-1, 0} and {0, -1} give -1. A diagonal such as {1, -1} would give 0.
    ENeighborPolarity NeighborPolarity() const override { return static_cast<ENeighborPolarity>(Facing.X + Facing.Y); }
    bool HasDockingCollision() const override { return false; }
    void InvertAlignment() override {}
    void InvertPolarity() override {}

    CellPtr Cell;
    Coordinate2D Facing;
};

class ModuleRegisterTest : public test::StationModelsTest {
protected:
    ModuleRegisterTest() {
        Install<FirstDemoStationListenerInstaller, AnotherDemoStationListenerInstaller>();
        Boot();
    }

    // Builds a power module of level 1 that stands on one cell with a socket for each facing. Cell
    // and sockets are set before RegisterModule, so that the module is registered with its
    // geometry complete.
    ModulePtr Place(Coordinate2D at, const std::vector<Coordinate2D>& socketFacings) {
        const auto module = Factory().CreateModule(PowerModule, {}, 1);
        const CellPtr cell = std::make_shared<PlainCell>(at);
        std::vector<Ref<IDockingSocket>> sockets;
        for (const Coordinate2D facing : socketFacings) sockets.push_back(_sockets.emplace_back(cell, facing));
        module->SetOccupiedCells({cell});
        module->SetDockingSocketsNumber(sockets);
        Modules().RegisterModule(module);
        return module;
    }

private:
    // A list, because its elements never move: the references that earlier calls of Place handed
    // to their modules stay valid while later calls append more sockets.
    std::list<PlainSocket> _sockets;
};

// The centre has a horizontal and a vertical socket, both of polarity 1. East and north answer
// with -1 on the matching axis. Each of the last three placements breaks a single condition; the
// one at {-1, 0} has a vertical socket of polarity -1, which would oppose the centre's vertical
// one, but it lies beside the centre, not above it.
TEST_F(ModuleRegisterTest, OnlyAdjacentModulesWithOpposedSocketsAreNeighbours) {
    const ModulePtr centre = Place({0, 0}, {{1, 0}, {0, 1}});
    const ModulePtr east = Place({1, 0}, {{-1, 0}});
    const ModulePtr north = Place({0, 1}, {{0, -1}});
    Place({0, -1}, {{0, 1}});   // the same polarity
    Place({-1, 0}, {{0, -1}});  // the other axis
    Place({2, 0}, {{-1, 0}});   // in line, but two cells away

    EXPECT_EQ(centre->Neighbors(), (std::vector{east, north}));
    // The link goes both ways, though the centre was registered first. The module at {2, 0} is
    // next to east, yet both sockets there have polarity -1, so it is not listed.
    EXPECT_EQ(east->Neighbors(), std::vector{centre});
    EXPECT_FALSE(centre->AddNeighbor(centre));
    EXPECT_FALSE(centre->AddNeighbor(east));
}

TEST_F(ModuleRegisterTest, SavesEachTypeWhenItChangesOrFocusIsLost) {
    AddModule(CommandModule);
    AddModule(DormitoryModule);
    const ModulePtr second = AddModule(DormitoryModule);
    // Loads the list anew at each call, so that every expectation sees what is saved at that
    // moment.
    const auto savedDormitories = [this] {
        return Saves.Load<std::vector<StationModuleSaveAdapter>>("DormitoryModule").value();
    };
    EXPECT_TRUE(Saves.Has("CommandModule"));
    EXPECT_FALSE(Saves.Has("PowerModule"));
    ASSERT_EQ(savedDormitories().size(), 2u);
    EXPECT_EQ(savedDormitories()[1].Idx, 1);

    // Assigning the state saves nothing by itself; the loss of focus on the next line writes it.
    second->ModuleState = EModuleState::InDevelopment;
    World::Current().SetFocus(false);
    EXPECT_EQ(savedDormitories()[1].ModuleState, EModuleState::InDevelopment);
    EXPECT_EQ(Modules().GetFirstBuildingOrUpgradingModule(), second);

    second->ModuleState = EModuleState::Working;
    World::Current().SetFocus(true);
    // Regaining focus does not save, so the record still holds the older state until Quit writes
    // the new one.
    EXPECT_EQ(savedDormitories()[1].ModuleState, EModuleState::InDevelopment);
    World::Current().Quit();
    EXPECT_EQ(savedDormitories()[1].ModuleState, EModuleState::Working);
}

// An index below 0, as one that cannot be read, is kept for the start to tell by its id.
TEST_F(ModuleRegisterTest, ADamagedPlacementSaveCostsOnlyItsOwnType) {
    StationProgressProvider empty;
    empty.Initialize(Saves);
    EXPECT_FALSE(empty.HasDataToRestore());

    AddModule(CommandModule);
    Saves.Saves["PowerModule"] = Json::Parse(R"([{"Idx": -1}, {"Id": "power-module-1", "Idx": "many"}])");
    StationProgressProvider progress;
    // A second provider reads the same saves, as a new start would. Both damaged records are kept
    // and counted, each with its reason in UnreadIdx, and the command module's save is read as
    // usual.
    progress.Initialize(Saves);
    EXPECT_TRUE(progress.HasDataToRestore());
    EXPECT_EQ(progress.NumberOfModulesSaves(CommandModule), 1);
    ASSERT_EQ(progress.NumberOfModulesSaves(PowerModule), 2);
    EXPECT_NE(progress.GetModulesProgressByType(PowerModule)[0].UnreadIdx.find("Idx: -1 is outside"),
              std::string::npos);
    EXPECT_NE(progress.GetModulesProgressByType(PowerModule)[1].UnreadIdx.find("Idx: expected a number"),
              std::string::npos);
}

TEST_F(ModuleRegisterTest, AnIdIsKeptOnceAndNeverHandedOutTwice) {
    std::vector<int> sizes;
    Modules().OnSizeChangeEventHandler.Add(
        this, [&](const ModuleRegisterSizeChangeEventArgs& args) { sizes.push_back(args.Size); });
    const ModulePtr first = AddModule(PowerModule);
    const ModulePtr second = AddModule(PowerModule);
    // A module that was taken out keeps its saves, which no new module takes up; one never built leaves its index.
    Modules().UnregisterModule(first);
    // Index 0 stays with the removed first module and 1 with the second, so this one gets 2. It is
    // at level 0, never built, which is why its removal frees 2 for the next module.
    const ModulePtr third = AddModule(PowerModule, 0);
    EXPECT_EQ(third->Id(), "power-module-2");
    Modules().UnregisterModule(third);
    EXPECT_EQ(AddModule(PowerModule)->Id(), "power-module-2");

    // Restores a separate object under an id that is already registered. The lookup must still
    // return the original, and the size event fires again with the size unchanged, which is the
    // last 2 in the expected list.
    Modules().RegisterModule(Factory().RestoreModule(StationModuleSaveAdapter(*second)));
    EXPECT_TRUE(Logs.Contains("The module:power-module-1 already is registered"));
    EXPECT_EQ(Modules().GetModuleByID("power-module-1"), second);
    EXPECT_EQ(Modules().NumberOfModules(PowerModule), 3);
    EXPECT_EQ(sizes, (std::vector{1, 2, 1, 2, 1, 2, 2}));
}

TEST_F(ModuleRegisterTest, TheFirstCommandModuleGivesTheLevel) {
    AddModule(CommandModule, 3);
    AddModule(CommandModule, 1);
    EXPECT_EQ(Station().CommandModuleLevel().Level, 3);
    EXPECT_EQ(Global<sdk::SharedData>().CommandModuleLevel, 3);
}

TEST_F(ModuleRegisterTest, RequirementsCountWorkingModulesAndJudgeTheRightOne) {
    AddModule(CommandModule, 2)->ModuleState = EModuleState::InUpgrade;
    const ModulePtr low = AddModule(PowerModule, 1);
    AddModule(PowerModule, 4);
    AddModule(PowerModule, 2)->ModuleState = EModuleState::InUpgrade;

    using enum ERequirementScope;
    constexpr EDemandType kModule = EDemandType::Module;
    // The two numbers of a demand are a count and a level. Power modules work at levels 1 and 4
    // while a third is in upgrade, so {2, 4} passes with only one of them at level 4, and {3, 1}
    // fails because the third is not counted. The command module counts even during its upgrade. A
    // local demand looks at the given module alone and fails without one; a crew demand passes
    // here whatever its numbers.
    const struct {
        Requirement Demand;
        const IModule* About;
        bool IsMet;
    } cases[] = {
        {{kModule, Global, PowerModule, 2, 4}, nullptr, true},
        {{kModule, Global, PowerModule, 3, 1}, nullptr, false},
        {{kModule, Global, PowerModule, 1, 5}, nullptr, false},
        {{kModule, Global, CommandModule, 1, 2}, nullptr, true},
        {{kModule, Global, FoodModule, 0, 0}, nullptr, true},
        {{kModule, Local, PowerModule, 1, 1}, low.get(), true},
        {{kModule, Local, PowerModule, 1, 2}, low.get(), false},
        {{kModule, Local, PowerModule, 1, 1}, nullptr, false},
        {{EDemandType::Crew, Global, FoodModule, 9, 9}, nullptr, true},
    };
    for (const auto& [demand, about, isMet] : cases) {
        // The default requirement in front is met by itself, so the verdict for the list is that
        // of the demand under test.
        EXPECT_EQ(Get<IModuleRequirementsValidator>().MeetsRequirements({Requirement(), demand}, about), isMet)
            << ToJsonText(demand);
    }
}

TEST_F(ModuleRegisterTest, BoostsFollowTheCommandModulesEquipment) {
    // Must precede AddModule, so that the command module is created from a config without this
    // equipment.
    Station().GetConfigModuleByType(CommandModule)->Equipment.erase("equipment-offline-earning");
    const SharedCommandModuleData command(*AddModule(CommandModule));
    command.MiningBoost->TryUpgrade();
    const double percent = command.MiningBoost->GetAbilityValueByType(balance::EAbilityType::MiningBoost);

    const IGlobalProductivityService& bonuses = Get<IGlobalProductivityService>();
    EXPECT_GT(percent, 0);
    // The ability's value is a percentage and the bonus a factor: 10 would give 1.1. It is read
    // after the upgrade, so both sides use the same level.
    EXPECT_FLOAT_EQ(bonuses.GetMiningProductivityBonus(), 1 + percent / 100);
    EXPECT_EQ(bonuses.GetGeneratorProductivityBonus(), 1);
    EXPECT_EQ(bonuses.GetOfflineProductivityBonus(), 2);
}

TEST_F(ModuleRegisterTest, TheAbilitiesIndexKeepsAModelOnceForEachOwner) {
    using enum balance::EAbilityType;
    const SharedDormitoryModuleData dormitory(*AddModule(DormitoryModule));
    IModelAbilitiesRegister& abilities = Get<IModelAbilitiesRegister>();
    abilities.Register(dormitory.BedsEquipment, AccommodationProvider, "home");
    abilities.Register(dormitory.BedsEquipment, AccommodationProvider, "home");
    abilities.Register(dormitory.Decoration, ComfortProvider, "");

    const IModelAbilitiesProvider& index = Get<IModelAbilitiesProvider>();
    const UnitPtr bed = dormitory.BedsEquipment.front();
    EXPECT_EQ(index.GetAbilityProviders("home", AccommodationProvider), dormitory.BedsEquipment);
    EXPECT_TRUE(index.GetAbilityProviders("home", ComfortProvider).empty());
    // Lookup by model and lookup by id are not interchangeable: for the same bed the first gives
    // two entries, the second a single type.
    EXPECT_EQ(index.GetProvidersAbilities(*bed).size(), 2u);
    EXPECT_EQ(index.GetProvidersAbilities(bed->Id()).Types, std::vector{AccommodationProvider});
    EXPECT_EQ(index.GetProvidersAbilities(*dormitory.Decoration), std::vector{balance::EAbilityType::None});
}

TEST_F(ModuleRegisterTest, AnAnnouncementReachesEveryListenerWithItsAbilitiesFrozen) {
    const ModulePtr mine = AddModule(MiningModule);
    const StationModuleAddedSignalArgs args(SceneObject::Create("Mine"), mine);
    Get<StationModuleAddedSignal>().Dispatch(args);
    EXPECT_EQ(Logs.Count("caught module added signal:\nModuleInstance: Mine\n"), 3);

    // Copied out before the upgrade, so that it keeps the value of the first level for the
    // comparison at the end.
    const double consumption = args.ModuleAbilities.Values().front();
    mine->UpgradeToNextLevel(Wallet());
    // Rewinding by the whole construction time ends the upgrade at once. The level asked of the
    // arguments afterwards is the module's current one, 2, not the level at the time of the
    // signal.
    mine->RewindUpgradeTime(mine->ConstructionTime());
    EXPECT_EQ(args.ModuleLevel(), 2);
    EXPECT_GT(mine->GetAbilityValueByType(balance::EAbilityType::PowerConsumption), consumption);
}

}  // namespace
}  // namespace orbika::station
