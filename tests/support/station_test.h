#pragma once

#include <functional>
#include <optional>
#include <set>

#include "balance/api/currencies.h"
#include "balance/api/upgrade_cost.h"
#include "camera/api/camera_controller.h"
#include "engine/drawing/camera.h"
#include "engine/records/json.h"
#include "engine/resources/resources.h"
#include "station/api/module.h"
#include "station/api/module_configs.h"
#include "station/api/module_view.h"
#include "station/api/starting_station.h"
#include "station/api/station_config_provider.h"
#include "station/api/station_progress.h"
#include "station/placement/preview_module_view.h"
#include "support/game_test.h"

namespace orbika::test {

// The whole game, with shortcuts for building on the station without its windows.
class StationTest : public GameTest {
public:
    using Place = station::Coordinate2D;

    station::IStationConfigurator& Configurator() { return Get<station::IStationConfigurator>(); }
    station::IModuleRegister& Modules() { return Get<station::IStationConfigProvider>().ModuleRegister(); }
    balance::ICurrency& Cash() { return Get<balance::ICurrencyBalance>().GetCurrency<balance::SoftCurrency>(); }
    static Vec3 PositionOf(Place cell) { return cell.ToVector3() * 15.0f; }
    static Vec3 OnScreen(Vec3 point) { return {Vec2(Camera::Main()->WorldToScreenPoint(point)), 0}; }

    static station::AStationModuleView& ViewOf(const station::ModulePtr& module) {
        for (const auto& view : FindComponents<station::AStationModuleView>()) {
            if (view->ModuleData == module) return *view;
        }
        throw std::out_of_range(module->Id() + " has no view");
    }

    // Chooses a type as the catalogue does.
    station::APreviewModuleView& Choose(station::EModuleType type) {
        const auto config = Get<station::IStationConfigProvider>().GetConfigModuleByType(type);
        Configurator().SetActiveModuleTemplate(config);
        auto& preview = *Configurator().SpawnPreviewModule(config)->GetComponent<station::APreviewModuleView>();
        preview.CameraController = Get<camera::ICameraController>();
        preview.ScreenBounds = Bounds::Around(Vec3(0), Vec3(1e5f));
        Configurator().ChangeState(station::EConfiguratorState::ReadyToBuild);
        return preview;
    }

    // Holds the preview over a cell for two frames' worth of moves.
    static void DragTo(station::APreviewModuleView& preview, Place cell) {
        const Vec3 target = OnScreen(PositionOf(cell));
        preview.OnSelect(OnScreen(preview.ModuleCenter()));
        preview.OnModuleMovement(target);
        preview.OnModuleMovement(target);
        preview.OnDeselect(target);
    }

    // Gives the module, or null when the placement is refused.
    station::ModulePtr Confirm(station::APreviewModuleView& preview) {
        station::ModulePtr placed;
        const Ref<SceneObject> object = preview.GetObject();
        const auto onPlaced = [&] {
            placed = Modules().ModulesList().back();
            object->DestroyImmediate();
        };
        Configurator().OnConfirmSelection(preview.RequiredAreaCellViews, preview.RequiredAreaCellStates,
                                          {this, onPlaced}, {});
        return placed;
    }

    // These two see to the money themselves.
    station::ModulePtr StartBuilding(station::EModuleType type, Place cell) {
        Cash().SetAmount(kPlenty);
        station::APreviewModuleView& preview = Choose(type);
        DragTo(preview, cell);
        return Confirm(preview);
    }
    bool StartUpgrade(const station::ModulePtr& module) {
        Cash().SetAmount(kPlenty);
        return module->UpgradeToNextLevel(Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies());
    }

    static void FinishTimer(const station::ModulePtr& module) { module->RewindUpgradeTime(module->TimeLeft() + 1); }
    // Upgrades the module by that many levels, each finished at once.
    void Raise(const station::ModulePtr& module, int levels) {
        ASSERT_TRUE(module);
        for (int level = 0; level < levels; ++level) {
            ASSERT_TRUE(StartUpgrade(module)) << module->Id();
            FinishTimer(module);
            StepFrames(3);
        }
    }

    // The built-in config at `path` with `member` set to `value` in every row of its list `rows`, as an operator may
    // publish it.
    static Json EveryRowWith(const char* path, const char* rows, const char* member, Json value) {
        return EachRowChanged(path, rows, [&](Json& row, int) { row.Set(member, value); });
    }
    // The built-in config at `path` with each row of its list `rows` changed by `change`, which is told its index.
    static Json EachRowChanged(const char* path, const char* rows, const std::function<void(Json& row, int)>& change) {
        Json config = Json::Parse(*Resources::LoadText(path));
        Json changed = Json::Array();
        for (Json row : config[rows].Items()) {
            change(row, changed.Size());
            changed.Add(std::move(row));
        }
        config.Set(rows, changed);
        return config;
    }

    // The built-in config of mining modules, and that config with `slots` shuttle slots at every level.
    static Json BuiltInMiningModule() { return Json::Parse(*Resources::LoadText("Config/Modules/MiningModuleConfig")); }
    static Json MiningModuleOpening(int slots) {
        return EveryRowWith("Config/Modules/MiningModuleConfig", "MaxShuttleCount", "MaxShuttleCount", Json(slots));
    }

    // Spoils a saved placement so that nothing tells where it stood, which leaves it out at the next start: its index
    // below every one, and its id naming none.
    static void SpoilWhereItStood(Json& placement) {
        placement.Set("Idx", Json(-1));
        placement.Set("Id", Json("spoilt"));
    }
    // A kind's placements file, as read, with the placement of `idx` so spoilt.
    static std::string WithThePlacementLeftOut(const std::string& file, int idx) {
        Json read = Json::Parse(file);
        Json placements = Json::Array();
        bool found = false;
        for (Json placement : read["Save"].Items()) {
            if (placement["Idx"].AsInt() == idx) {
                SpoilWhereItStood(placement);
                found = true;
            }
            placements.Add(std::move(placement));
        }
        if (!found) throw std::invalid_argument(fmt::format("no placement of Idx {} in {}", idx, file));
        read.Set("Save", placements);
        return read.ToText();
    }

    // A module by its kind and index.
    using ModuleKey = std::pair<station::EModuleType, int>;
    // The modules that the next start stands by the saves as they are, on the grid `grid`, else the game's, as the hard
    // reset counts them before the station exists.
    std::vector<station::StandingModule> ModulesOfTheNextStart(std::optional<station::GridSize> grid = {}) {
        station::StationProgressProvider progress;
        progress.Initialize(Get<persistence::ISaveService>());
        const std::vector<station::ModuleConfigPtr> configs =
            station::LoadModuleConfigs(Get<persistence::IRemoteConfigService>());
        const auto configOf = [&](station::EModuleType type) -> const station::StationModuleConfig* {
            const auto config = std::ranges::find(configs, type, [](const auto& item) { return item->ModuleType; });
            return config == configs.end() ? nullptr : config->get();
        };
        if (!grid) {
            const std::optional<station::GridConfiguration> own = station::LoadGrid();
            if (!own) return {};
            grid = station::GridSize{own->Width, own->Height};
        }
        return station::ModulesOfTheNextStart(Get<station::BuildingSystemInitialConfig>(), progress,
                                              Get<persistence::ISaveService>(), configOf, grid);
    }

    // The smallest grid, smaller than the one that the station was built on, on which the modules `out` are those that
    // the next start has no free cell left for, by the saves as they are: each is left out, and every other module
    // stands, those past its edge again on its free cells. None where no grid leaves those alone without room: the
    // station needs a module more than the small grid has cells, and those of the kinds after the last left out on it.
    std::optional<station::GridSize> GridWithNoRoomFor(const std::set<ModuleKey>& out) {
        if (!_builtOn) _builtOn = station::LoadGrid();
        if (!_builtOn) return std::nullopt;
        const auto standingOn = [&](station::GridSize grid) {
            std::set<ModuleKey> standing;
            for (const station::StandingModule& module : ModulesOfTheNextStart(grid))
                standing.insert({module.Type, module.Index});
            return standing;
        };
        StepAndLand();
        std::set<ModuleKey> others = standingOn({_builtOn->Width, _builtOn->Height});
        for (const ModuleKey& module : out) {
            if (!others.erase(module)) return std::nullopt;
        }
        for (int cells = 1; cells < _builtOn->Width * _builtOn->Height; ++cells) {
            for (int columns = 1; columns <= _builtOn->Width; ++columns) {
                const station::GridSize grid{columns, cells / columns};
                if (grid.Cells() == cells && grid.Rows <= _builtOn->Height && standingOn(grid) == others) return grid;
            }
        }
        return std::nullopt;
    }
    // Starts again, or after a kill, on a grid of that size, as a build with a smaller grid than the one that the
    // station was built on starts; those `out`, which no free cell is left for, are each told once, left out, and
    // claimed. The next start that is none of these is on the grid that the station was built on.
    void StartOnAGridOf(station::GridSize grid, const std::set<ModuleKey>& out = {}, bool killed = false) {
        killed ? KillAndRelaunch() : Relaunch();
        GiveTheGameAGridOf(grid);
        Boot();
        for (const auto& [type, index] : out) {
            const std::string told =
                fmt::format("the {} of Idx {} is left out: no free cells hold its shape", type, index);
            EXPECT_EQ(Logs.Count(told), 1) << told;
            Logs.Claim(told);
            for (const station::ModulePtr& module : Modules().GetModulesOfType(type)) EXPECT_NE(module->Idx(), index);
        }
    }
    // Between a launch and its boot, makes the game's own grid that size, as a build of another grid has it.
    void GiveTheGameAGridOf(station::GridSize grid) {
        if (!_builtOn) _builtOn = station::LoadGrid();
        ASSERT_TRUE(_builtOn);
        Resources::Override("Config/GridDefaultConfiguration",
                            fmt::format(R"({{"Width": {}, "Height": {}, "CellWidth": {}, "CellHeight": {}}})",
                                        grid.Columns, grid.Rows, _builtOn->CellWidth, _builtOn->CellHeight));
    }
    // Starts again, or after a kill, on the smallest grid on which the modules `out` are those that no free cell is
    // left for (`GridWithNoRoomFor`): each is left out, told once, and its placement, saves and crew wait for it, the
    // one way that a start leaves out a module which its saves hold built. The next start that is none of these stands
    // each again on the grid that the station was built on.
    void StartWithNoRoomFor(const std::set<ModuleKey>& out, bool killed = false) {
        const std::optional<station::GridSize> grid = GridWithNoRoomFor(out);
        ASSERT_TRUE(grid) << "no grid leaves those modules alone without room";
        StartOnAGridOf(*grid, out, killed);
    }

    // A mining module past the nine cells around the command module, and a module on each of those that is free, so
    // that a grid of those nine, smaller than the one that the station was built on, has no room for it
    // (`StartWithNoRoomFor`).
    void CrowdAMiningModuleOut() {
        Raise(Modules().FirstOfType(station::EModuleType::CommandModule), 2);
        const station::ModulePtr built = StartBuilding(station::EModuleType::MiningModule, {0, 2});
        ASSERT_TRUE(built);
        FinishTimer(built);
        StepFrames(3);
        CrowdTheNineCells();
    }
    // Builds a module of one cell on each free cell of the nine around the command module, the smallest grid that a
    // new game's station stands on, but the last `free` of them, each of the kind that the station holds fewest of, so
    // that a grid of those cells has room for no more modules past its edge than cells of it are left free or held by
    // a module past it. With the command module at level 3, each is one that the station may hold.
    void CrowdTheNineCells(int free = 0) {
        using enum station::EModuleType;
        std::vector<Place> cells;
        for (const Place cell : {Place{-1, 1}, Place{1, 1}, Place{-1, -1}, Place{0, -1}, Place{1, -1}}) {
            const auto holds = [&](const station::ModulePtr& module) {
                return std::ranges::count(module->OccupiedCellsIDXs(), cell) > 0;
            };
            if (std::ranges::none_of(Modules().ModulesList(), holds)) cells.push_back(cell);
        }
        cells.resize(std::max<int>(0, static_cast<int>(cells.size()) - free));
        for (const Place cell : cells) {
            std::vector<station::EModuleType> kinds = {PowerModule, OxygenModule, DormitoryModule, HygieneModule,
                                                       SocialModule};
            std::ranges::stable_sort(kinds, {},
                                     [&](station::EModuleType type) { return Modules().NumberOfModules(type); });
            station::ModulePtr built;
            for (const station::EModuleType type : kinds) {
                if ((built = StartBuilding(type, cell))) break;
            }
            ASSERT_TRUE(built) << "no module is built on " << cell.ToString();
            FinishTimer(built);
            StepFrames(3);
        }
    }

private:
    static constexpr double kPlenty = 1e12;
    std::optional<station::GridConfiguration> _builtOn;
};

}  // namespace orbika::test
