#include <gmock/gmock.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <regex>
#include <set>
#include <string_view>

#include "balance/api/income_service.h"
#include "crew/api/crew_station.h"
#include "engine/core/guard.h"
#include "engine/records/json.h"
#include "engine/resources/resources.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/save_service.h"
#include "platform/files.h"
#include "resources/api/station_resources.h"
#include "station/api/module_configs.h"
#include "station/api/starting_station.h"
#include "support/analytics_journal.h"
#include "support/power_cuts.h"
#include "support/station_test.h"
#include "support/system_calls.h"

namespace orbika::station {
namespace {

using enum EModuleType;

class StandingModulesTest : public test::StationTest {
protected:
    // A station grown past its start: four mining modules, or that many, the third of them, or the last, upgraded
    // with its equipment.
    void Grow(int mining = 4) {
        Boot();
        Raise(Modules().FirstOfType(CommandModule), 1);
        if (HasFatalFailure()) return;
        for (int built = 0; built < mining; ++built) {
            const ModulePtr module = BuildOnAFreeCell(MiningModule, kMiningCells);
            ASSERT_TRUE(module) << "mining module " << built;
            FinishTimer(module);
            StepFrames(3);
        }
        Raise(Mining(std::min(2, mining - 1)), 2);
        StepSeconds(2);
    }

    // The cells that the grown station's mining modules are built on, the first free one for each.
    static constexpr std::initializer_list<Place> kMiningCells = {
        Place{1, 1}, Place{-1, 1}, Place{0, 2}, Place{-1, -2}, Place{1, -2}, Place{2, -1}, Place{2, 1}, Place{-2, 1}};
    // Cells beside the grown station, for one more module of a single cell.
    static constexpr std::initializer_list<Place> kBesideTheStation = {
        Place{-2, 1}, Place{2, 1}, Place{0, 2}, Place{-1, 2}, Place{1, 2}, Place{2, -1}, Place{-2, -1}, Place{0, -2}};

    // The module that `build` begins on the first of these cells where it begins one; none where it begins none.
    static ModulePtr FirstBuilt(std::initializer_list<Place> cells, const std::function<ModulePtr(Place)>& build) {
        for (const Place cell : cells) {
            if (ModulePtr module = build(cell)) return module;
        }
        return nullptr;
    }
    // A module of that kind begun on the first of these cells where one can be begun.
    ModulePtr BuildOnAFreeCell(EModuleType type, std::initializer_list<Place> cells) {
        return FirstBuilt(cells, [&](Place cell) { return StartBuilding(type, cell); });
    }

    // The price at which the catalogue offers the next mining module; -1 where it offers none.
    double MiningOfferPrice() {
        for (const auto& [entry, offer] : Get<IStationConfigProvider>().GetCatalog()) {
            if (entry->ModuleType == MiningModule) return offer.Price;
        }
        return -1.0;
    }

    // The module upgraded that many levels, each built to its end, and its first equipment once.
    void Raise(const ModulePtr& module, int levels) {
        ASSERT_TRUE(module);
        for (int level = 0; level < levels; ++level) {
            ASSERT_TRUE(StartUpgrade(module));
            FinishTimer(module);
            StepFrames(3);
        }
        ASSERT_TRUE(module->UpgradeEquipment(module->EquipmentModels().front(),
                                             Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies()));
    }

    // The game-wide config with these starting modules.
    static Json WithStartingModules(const Json& builtIn, const Json& modules) {
        Json building = builtIn["BuildingSystemConfig"];
        building.Set("Modules", modules);
        Json published = builtIn;
        published.Set("BuildingSystemConfig", building);
        return published;
    }
    // The mining module's config with its top three levels higher, each of those steps and the step from the old top
    // locked for ten minutes.
    static Json RaisedWithLocks(const Json& builtIn) {
        const int top = builtIn["MaxLevel"].AsInt();
        Json raised = builtIn;
        raised.Set("MaxLevel", top + 3);
        Json locks = builtIn["UnitLocks"];
        for (int level = top; level < top + 3; ++level) {
            locks.Add(Json::Parse(fmt::format(R"({{"Level": {}, "UnlockTime": 600}})", level)));
        }
        raised.Set("UnitLocks", locks);
        return raised;
    }
    // A new game, its saves gone, begun under that game-wide config.
    void BeginANewGameUnder(const Json& published) {
        Publish("GameWideInitialConfig", published);
        Relaunch();
        Host().Files().DeleteFolder("Saves");
        Boot();
    }
    // A restart under the published game-wide config, and another under the built-in one, each find the station as
    // it stood, with no module put back where it began.
    void ExpectEachRestartToKeep(const std::vector<std::string>& station, const Json& published, const Json& builtIn) {
        for (const Json& config : {published, builtIn}) {
            Publish("GameWideInitialConfig", config);
            Restart();
            EXPECT_EQ(Describe(), station);
            EXPECT_FALSE(Logs.Contains("stands where it began"));
        }
    }

    // Each module's cells, and that none of them is another's.
    std::vector<std::string> CellsOfTheStation() {
        std::vector<std::string> lines;
        std::set<std::pair<int, int>> taken;
        for (const ModulePtr& module : Modules().ModulesList()) {
            std::string line = module->Id();
            for (const Coordinate2D cell : module->OccupiedCellsIDXs()) {
                line += " " + cell.ToString();
                EXPECT_TRUE(taken.insert({cell.X, cell.Y}).second) << module->Id() << " stands over another module";
            }
            lines.push_back(line);
        }
        std::ranges::sort(lines);
        return lines;
    }
    // The modules that a hard reset at the next start would count, by the saves, as it counts them before the station
    // exists.
    std::size_t CountedByTheReset() { return ModulesOfTheNextStart().size(); }

    ModulePtr Find(EModuleType type, int index) {
        for (const ModulePtr& module : Modules().GetModulesOfType(type)) {
            if (module->Idx() == index) return module;
        }
        return nullptr;
    }
    ModulePtr Mining(int index) { return Find(MiningModule, index); }

    // A food module beside the grown station, built and raised a level: a kind of two cells after the mining modules.
    void BuildFood() {
        const ModulePtr food = BuildOnAFreeCell(
            FoodModule, {Place{2, -1}, Place{-2, -1}, Place{1, -2}, Place{-1, -2}, Place{2, 1}, Place{-2, 1}});
        ASSERT_TRUE(food);
        FinishTimer(food);
        StepFrames(3);
        Raise(food, 1);
        if (HasFatalFailure()) return;
        StepSeconds(2);
    }

    // The saves of a module's unit and equipment, by the records that they hold.
    std::map<std::string, std::string> SavesOf(const std::string& id) {
        const std::string kind = id.substr(0, id.rfind('-'));
        const std::string index = id.substr(id.rfind('-'));
        std::map<std::string, std::string> files;
        for (const std::string& name : Host().Files().ListFiles("Saves")) {
            const std::string key = name.substr(0, name.rfind('.'));
            if (!key.starts_with(kind) || !key.ends_with(index)) continue;
            std::string json;
            Get<persistence::ISaveService>().TryReadJson(key, json, {});
            files[key] = Json::Parse(json)["Save"].ToText();
        }
        return files;
    }

    // Quits, and writes each of a kind's placements as `edit` leaves it.
    void EditPlacements(EModuleType type, const std::function<void(Json& placement)>& edit) {
        std::string json;
        ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson(EnumName(type), json, {}));
        Quit();
        Json file = Json::Parse(json);
        Json placements = Json::Array();
        for (Json placement : file["Save"].Items()) {
            edit(placement);
            placements.Add(placement);
        }
        file.Set("Save", placements);
        Host().Files().Write(fmt::format("Saves/{}.data", type), file.ToText());
    }
    // Quits, and spoils the placement of that index so that nothing tells where it stood.
    void LeaveOutThePlacementOf(EModuleType type, int idx) {
        EditPlacements(type, [idx](Json& placement) {
            if (placement["Idx"].AsInt() == idx) SpoilWhereItStood(placement);
        });
    }
    static Json CellAt(Coordinate2D cell) {
        return Json::Parse(fmt::format(R"({{"X": {}, "Y": {}}})", cell.X, cell.Y));
    }

    // Writes the cell at `place` in a placement's list at `onto`, and with `origin` its origin too, as a spoilt value
    // may read, and quits.
    void SpoilCell(EModuleType type, int index, int place, Coordinate2D onto, bool origin = false) {
        const Json cell = CellAt(onto);
        bool found = false;
        EditPlacements(type, [&](Json& placement) {
            if (placement["Idx"].AsInt() != index) return;
            Json cells = Json::Array();
            for (int other = 0; other < placement["OccupiedCellsIDXs"].Size(); ++other) {
                cells.Add(other == place ? cell : placement["OccupiedCellsIDXs"][other]);
            }
            found = place < cells.Size();
            placement.Set("OccupiedCellsIDXs", cells);
            if (origin) placement.Set("OriginInGrid", cell);
        });
        if (HasFatalFailure()) return;
        ASSERT_TRUE(found) << fmt::format("no cell {} in the placement of Idx {} of {}", place, index, type);
    }

    // All that a restart must keep, a line for each module.
    std::vector<std::string> Describe() {
        std::vector<std::string> lines;
        for (const ModulePtr& module : Modules().ModulesList()) {
            std::string line = fmt::format("{} level {} {} at {}, equipment", module->Id(), module->Level(),
                                           module->ModuleState, module->OriginInGrid.ToString());
            for (const UnitPtr& unit : module->EquipmentModels()) line += fmt::format(" {}", unit->Level());
            lines.push_back(line);
        }
        std::ranges::sort(lines);
        return lines;
    }

    // Starts again, or after a kill, on a grid of three by three cells, as a build whose grid is smaller than the one
    // that the station was built on.
    static constexpr GridSize kNineCells{3, 3};
    void StartOnNineCells(bool killed) { StartOnAGridOf(kNineCells, {}, killed); }

    // A line for each module without its place.
    std::vector<std::string> Unplaced() {
        std::vector<std::string> lines = Describe();
        for (std::string& line : lines) line = std::regex_replace(line, std::regex(" at X:-?[0-9]+, Y:-?[0-9]+"), "");
        return lines;
    }
    // The cells of each module but the one of that id.
    std::vector<std::string> CellsOfTheOthers(const std::string& id) {
        std::vector<std::string> cells = CellsOfTheStation();
        std::erase_if(cells, [&](const std::string& line) { return line.starts_with(id + " "); });
        return cells;
    }

    // The saves of the mining placements, and of each mining module's unit, equipment, shuttles and generator, as the
    // files hold them; a spoilt one by its text.
    std::map<std::string, std::string> MiningFiles() {
        std::map<std::string, std::string> files;
        auto& saves = Get<persistence::ISaveService>();
        for (const std::string& name : Host().Files().ListFiles("Saves")) {
            const std::string key = name.substr(0, name.rfind('.'));
            if (key != "MiningModule" && key.find("mining-module") == std::string::npos) continue;
            std::string json;
            saves.TryReadJson(key, json, {});
            try {
                files[key] = Json::Parse(json)["Save"].ToText();
            } catch (const JsonError&) {
                // As spoilt as it was written.
                files[key] = json;
            }
        }
        return files;
    }

    // Rewrites a save as plain JSON, as a player may between two starts: the first `from` after `after` in its payload
    // becomes `to`.
    void EditSave(const std::string& key, std::string_view after, std::string_view from, std::string_view to) {
        std::string json;
        ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson(key, json, {}));
        Quit();
        const size_t place = json.find(from, json.find(after));
        ASSERT_NE(place, std::string::npos) << json;
        json.replace(place, from.size(), to);
        Host().Files().Write("Saves/" + key + ".data", json);
    }

    // The text of a unit's save with its level written as `level`, or without one where `level` is empty.
    std::string WithLevel(const std::string& id, std::string_view level) {
        std::string json;
        EXPECT_TRUE(Get<persistence::ISaveService>().TryReadJson(id, json, {}));
        const size_t member = json.find("\"_level\":");
        const size_t at = member + 9;
        const size_t end = json.find_first_of(",}", at);
        if (!level.empty()) return json.replace(at, end - at, level);
        const bool last = json[end] == '}';
        return last ? json.erase(member - 1, end - member + 1) : json.erase(member, end - member + 1);
    }
    // That the module stands at level 1, working, and builds nothing.
    void ExpectWorkingAtLevel1(const std::string& id) {
        const ModulePtr module = Modules().GetModuleByID(id);
        ASSERT_TRUE(module) << id;
        EXPECT_EQ(module->Level(), 1) << id;
        EXPECT_EQ(module->ModuleState, EModuleState::Working) << id;
        EXPECT_FALSE(module->IsInUnlockProcess()) << id;
    }

    // Each start that a rule must hold across, a restart, a kill and a restart after it, and `check` after each, told
    // which it was; a fatal failure in one ends them.
    void AtEachStartAroundAKill(const std::function<void(std::string_view start)>& check) {
        for (const std::string_view start : {"restarted", "killed", "restarted again"}) {
            SCOPED_TRACE(start);
            if (start == "killed") {
                Kill();
            } else {
                Restart();
            }
            check(start);
            if (HasFatalFailure()) return;
        }
    }

    // The grown station with its third mining module's upgrade begun two seconds ago: that module's level and id.
    struct Upgrading {
        int Level = 0;
        std::string Id;
    };
    Upgrading GrownWithAnUpgradeUnderWay() {
        Grow();
        if (HasFatalFailure()) return {};
        const bool started = StartUpgrade(Mining(2));
        EXPECT_TRUE(started);
        if (!started) return {};
        StepSeconds(2);
        return {Mining(2)->Level(), Mining(2)->Id()};
    }
    // An upgrade under way at that level goes on.
    static void ExpectStillUpgrading(const ModulePtr& upgrading, int level) {
        ASSERT_TRUE(upgrading);
        EXPECT_EQ(upgrading->Level(), level);
        EXPECT_TRUE(upgrading->IsInUnlockProcess());
        EXPECT_GT(upgrading->TimeLeft(), 0);
    }
    // The state that the placement of that kind's module at that index is written with.
    EModuleState SavedState(EModuleType type, int index) {
        std::string json;
        EXPECT_TRUE(Get<persistence::ISaveService>().TryReadJson(EnumName(type), json, {}));
        const Json file = Json::Parse(json);
        for (const Json& placement : file["Save"].Items()) {
            if (placement["Idx"].AsInt() == index) return static_cast<EModuleState>(placement["ModuleState"].AsInt());
        }
        ADD_FAILURE() << "no placement of Idx " << index << " in " << json;
        return EModuleState{};
    }
    // Writes that text as a unit record's time left.
    static bool SetTimeToUnlock(std::string& json, std::string_view text) {
        const size_t time = json.find("\"TimeToUnlock\":");
        if (time == std::string::npos) return false;
        const size_t value = time + std::string_view("\"TimeToUnlock\":").size();
        json.replace(value, json.find(',', value) - value, text);
        return true;
    }

    // The files of these kinds' placements as they stand, for `PutBack`.
    std::map<std::string, std::string> PlacementFiles(std::initializer_list<EModuleType> types) {
        std::map<std::string, std::string> files;
        for (const EModuleType type : types) {
            const std::string name = fmt::format("Saves/{}.data", type);
            const auto bytes = Host().Files().Read(name);
            EXPECT_TRUE(bytes) << name;
            if (bytes) files[name] = *bytes;
        }
        return files;
    }
    // Quits, writes those files back as they were, and starts again.
    void PutBack(const std::map<std::string, std::string>& files) {
        Quit();
        for (const auto& [name, bytes] : files) Host().Files().Write(name, bytes);
        Restart();
    }

    // The station as its files hold it, for the tests that spoil them and put them back.
    struct Standing {
        std::vector<std::string> Cells;
        std::vector<std::string> Lines;
        std::map<std::string, std::string> Files;
    };
    // The station grown and started again, as it then stands with its mining placements' files, and what it earns.
    struct Grown {
        Standing Station;
        double Income = 0;
    };
    Grown GrownAndRestarted() {
        Grown grown;
        Grow();
        if (HasFatalFailure()) return grown;
        grown.Station = Restarted({MiningModule});
        grown.Income = Income();
        EXPECT_GT(grown.Income, 0);
        return grown;
    }
    // A start, and the station as it then stands, its cells and lines, with the files of these kinds' placements.
    Standing Restarted(std::initializer_list<EModuleType> kept) {
        Restart();
        Standing standing{CellsOfTheStation(), Describe(), {}};
        standing.Files = PlacementFiles(kept);
        return standing;
    }
    // Spoils the files, holds `check` at each start around a kill, and puts the placements' files back, which finds
    // the station as it stood; a fatal failure ends it.
    void SpoilThenPutBack(const Standing& standing, const std::function<void()>& spoil,
                          const std::function<void(std::string_view start)>& check) {
        spoil();
        if (HasFatalFailure()) return;
        AtEachStartAroundAKill(check);
        if (HasFatalFailure()) return;
        PutBack(standing.Files);
        ASSERT_EQ(Describe(), standing.Lines);
    }
    // The station stands on those cells, and the hard reset counts what stands.
    void ExpectToStandOn(const std::vector<std::string>& cells) {
        EXPECT_EQ(CellsOfTheStation(), cells);
        ExpectTheResetToCountWhatStands();
    }
    // The station stands as it stood, on its cells, and the hard reset counts what stands.
    void ExpectToStandAs(const Standing& standing) {
        EXPECT_EQ(Describe(), standing.Lines);
        ExpectToStandOn(standing.Cells);
    }
    // Spoils the files and holds that at each start around a kill no placement is left out as `leftOut` says, no crew
    // member is unassigned, and the station stands and earns as it did; then each case claims the warnings it told.
    void ExpectTheSpoilToCostThatValueAlone(const Standing& standing, double income, std::string_view leftOut,
                                            const std::function<void()>& spoil) {
        SpoilThenPutBack(standing, spoil, [&](std::string_view) {
            EXPECT_FALSE(Logs.Contains(leftOut));
            EXPECT_FALSE(Logs.Contains("unassigned"));
            ExpectToStandAs(standing);
            EXPECT_DOUBLE_EQ(Income(), income);
        });
        if (HasFatalFailure()) return;
        Logs.Claim("is left out");
        Logs.Claim("unassigned");
    }
    void ExpectTheResetToCountWhatStands() { EXPECT_EQ(CountedByTheReset(), Modules().ModulesList().size()); }

    double Income() { return Get<balance::IIncomeService>().GetResourcePredictedIncomePerTick("SoftCurrency"); }
    // What each module and piece of equipment gives, the station's rooms and its income, a line for each.
    std::vector<std::string> Gives() {
        std::vector<std::string> lines = {fmt::format("income {}", Income())};
        for (const ModulePtr& module : Modules().ModulesList()) {
            for (const balance::UnitAbility& ability : module->ModuleAbilities()) {
                lines.push_back(fmt::format("{} {} {}", module->Id(), EnumName(ability.Type),
                                            module->GetAbilityValueByType(ability.Type)));
            }
            for (const UnitPtr& unit : module->EquipmentModels()) {
                for (const balance::UnitAbility& ability : unit->Abilities()) {
                    lines.push_back(fmt::format("{} {} {}", unit->Id(), EnumName(ability.Type),
                                                unit->GetAbilityValueByType(ability.Type)));
                }
            }
        }
        for (const char* id : {resources::PowerStationResource::kId, resources::OxygenStationResource::kId,
                               resources::FoodStationResource::kId}) {
            const resources::AStationResource* resource =
                Get<resources::IStationResourceStorage>().GetStationResource(id);
            lines.push_back(fmt::format("{} room {}", id, resource ? resource->MaxAmount : -1));
        }
        std::ranges::sort(lines);
        return lines;
    }

    static Json BuiltInStationConfig() { return Json::Parse(*Resources::LoadText("Config/DefaultStationConfig")); }
    // A kind's module config as the game has it.
    static Json BuiltInConfig(EModuleType type) {
        return Json::Parse(*Resources::LoadText(fmt::format("Config/Modules/{}Config", type)));
    }
    // Publishes the kind's own module config with that shape, and gives it.
    Json PublishShape(EModuleType type, const Json& shape) {
        Json published = BuiltInConfig(type);
        published.Set("Shape", shape);
        Publish(fmt::format("{}Config", type), published);
        return published;
    }

    static constexpr const char* kReceptacle = "Config/Equipment/MiningModule/json/EquipmentUnloadingReceptacleConfig";
    static Json BuiltInReceptacle() { return Json::Parse(*Resources::LoadText(kReceptacle)); }
    // The receptacle's config as the game has it, with its top at `level`.
    static Json ReceptacleToppedAt(int level) {
        Json config = BuiltInReceptacle();
        config.Set("MaxLevel", level);
        return config;
    }
    // The tops of the game's own mining module and receptacle.
    struct Tops {
        int Module;
        int Equipment;
    };
    static Tops GamesTops() {
        return {BuiltInConfig(MiningModule)["MaxLevel"].AsInt(), BuiltInReceptacle()["MaxLevel"].AsInt()};
    }
    // Tops 3 above the mining module's own and 5 above its receptacle's.
    void PublishTopsAbove(const Tops& tops) {
        Json raised = BuiltInConfig(MiningModule);
        raised.Set("MaxLevel", tops.Module + 3);
        Publish("MiningModuleConfig", raised);
        Publish("EquipmentUnloadingReceptacleConfig", ReceptacleToppedAt(tops.Equipment + 5));
    }
    // Under those tops, the grown station's third mining module raised 2 past its own top and its receptacle 3 past
    // its own.
    void RaisePastThe(const Tops& tops) {
        PublishTopsAbove(tops);
        Restart();
        while (Mining(2)->Level() < tops.Module + 2) {
            ASSERT_TRUE(StartUpgrade(Mining(2))) << Mining(2)->Level();
            FinishTimer(Mining(2));
            StepFrames(3);
        }
        const UnitPtr piece = Mining(2)->EquipmentModels().front();
        while (piece->Level() < tops.Equipment + 3) {
            Cash().SetAmount(1e300);
            ASSERT_TRUE(
                Mining(2)->UpgradeEquipment(piece, Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies()))
                << piece->Level();
        }
        StepSeconds(2);
    }

    // The built-in config with the mining limit of every level at `limit`.
    static Json StationConfigWithMiningLimit(const Json& limit) {
        Json config = BuiltInStationConfig();
        Json rows = Json::Array();
        for (Json row : config["StationConfigs"].Items()) {
            Json limits = row["ModuleConfig"];
            limits.Set("MiningModule", limit);
            row.Set("ModuleConfig", limits);
            rows.Add(row);
        }
        config.Set("StationConfigs", rows);
        return config;
    }
};

// A published limit governs what may be built, never what stands: a lowered one, or one that is damaged, takes no
// module or record of it, and the built-in one published again finds everything as it was.
TEST_F(StandingModulesTest, ALoweredLimitTakesNoModuleThatStandsAndLetsNoneMoreBeBuilt) {
    Grow();
    const std::vector<std::string> before = Describe();
    Quit();
    const std::map<std::string, std::string> files = [&] {
        Restart();
        return MiningFiles();
    }();
    ASSERT_EQ(Modules().NumberOfModules(MiningModule), 4);
    ASSERT_EQ(Describe(), before);

    for (const Json& limit : {Json(2), Json("NaN"), Json(0)}) {
        Publish("DefaultStationConfig", StationConfigWithMiningLimit(limit));
        Restart();
        EXPECT_EQ(Describe(), before) << "under a limit of " << limit.ToText();
        EXPECT_EQ(MiningFiles(), files) << "under a limit of " << limit.ToText();
        EXPECT_FALSE(Logs.Contains("is left out"));
        // The config is read, and the catalogue offers no build past its limit.
        const int now = Get<IStationConfigProvider>().GetModuleLimit(MiningModule);
        if (limit.IsNumber()) {
            EXPECT_EQ(now, limit.AsInt());
        }
        EXPECT_GE(Modules().NumberOfModules(MiningModule), now);

        Publish("DefaultStationConfig", BuiltInStationConfig());
        Restart();
        EXPECT_EQ(Describe(), before);
        EXPECT_EQ(MiningFiles(), files);
    }
    Logs.Claim("is not a finite number");
}

// A published multiplier of a further module's price that prices the kind's next one past 2^53, as far as the game's
// own table lets the kind stand, keeps the built-in's with a warning that names the config, where 1e30 priced the
// fourth mining module at no number, which the catalogue showed and no wallet paid; one that prices each as the wallet
// can is taken, and the modules that stand are as they were under each, the built-in config published again too.
TEST_F(StandingModulesTest, APublishedGrowthThatPricesTheNextModulePastTheWalletKeepsTheBuiltIns) {
    Grow(3);
    const std::vector<std::string> before = Describe();
    // The first costs 100; three stand.
    const struct {
        Json Growth;
        double Price;
        bool Kept;
    } cases[] = {{Json(1e30), 100 * 30 * 30 * 30, true},
                 {Json(2), 800, false},
                 // The built-in's tenth.
                 {Json(3), 2700, false},
                 {Json(30), 100 * 30 * 30 * 30, false}};
    for (const auto& [growth, priced, kept] : cases) {
        SCOPED_TRACE(growth.ToText());
        Json published = BuiltInMiningModule();
        published.Set("PrimaryModifier", growth);
        Publish("MiningModuleConfig", published);
        Restart();
        EXPECT_EQ(Describe(), before);
        EXPECT_EQ(MiningOfferPrice(), priced);
        EXPECT_EQ(Logs.Claim("published config MiningModuleConfig: PrimaryModifier: 1E+30 prices the kind's next one, "
                             "with 1 built, at 1.0000000150474662E+32, which no wallet pays; 30 is kept"),
                  kept);
    }
    // The fourth is paid at the price shown, to the last coin.
    Json published = BuiltInMiningModule();
    published.Set("PrimaryModifier", Json(1e30));
    Publish("MiningModuleConfig", published);
    Restart();
    Logs.Claim("published config MiningModuleConfig: PrimaryModifier");
    const ModulePtr fourth = FirstBuilt(kMiningCells, [&](Place cell) {
        Cash().SetAmount(MiningOfferPrice());
        APreviewModuleView& preview = Choose(MiningModule);
        DragTo(preview, cell);
        return Confirm(preview);
    });
    ASSERT_TRUE(fourth);
    EXPECT_EQ(Cash().Amount(), 0);
    EXPECT_EQ(Modules().NumberOfModules(MiningModule), 4);
}

// The growth is judged from the level that a new module begins at, which its price is that level's, and up to the most
// of the kind that the station table in force lets stand: a growth of 1000 that prices a further module from level 0
// within 2^53, as far as the game's own table goes, priced the fourth built at level 4 at 1.2e17, and the sixth that a
// published table let stand at 1e17, which no wallet pays.
TEST_F(StandingModulesTest, AGrowthIsJudgedFromTheLevelThatANewModuleBeginsAtAndUpToTheLimitInForce) {
    Grow(3);
    const std::vector<std::string> before = Describe();
    // The first costs 100 at level 0 and 1.2e8 at level 4; three stand.
    const struct {
        int InitialLevel;
        std::optional<int> Limit;
        double Price;
        const char* Kept;
    } cases[] = {{0, {}, 100 * 1e9, nullptr},
                 {4, {}, 1.2e8 * 30 * 30 * 30, "with 3 built, at 1.2E+17"},
                 {0, 6, 100 * 30 * 30 * 30, "with 5 built, at 1E+17"},
                 {0, {}, 100 * 1e9, nullptr}};
    for (const auto& [initialLevel, limit, priced, kept] : cases) {
        SCOPED_TRACE(fmt::format("InitialLevel {}, limit {}", initialLevel, limit.value_or(-1)));
        Json published = BuiltInMiningModule();
        published.Set("PrimaryModifier", Json(1000));
        published.Set("InitialLevel", Json(initialLevel));
        Publish("MiningModuleConfig", published);
        Publish("DefaultStationConfig", limit ? StationConfigWithMiningLimit(Json(*limit)) : BuiltInStationConfig());
        Restart();
        EXPECT_EQ(Describe(), before);
        EXPECT_EQ(MiningOfferPrice(), priced);
        const std::string warning =
            "published config MiningModuleConfig: PrimaryModifier: 1000 prices the kind's next "
            "one, ";
        EXPECT_EQ(Logs.Claim(warning + (kept ? kept : "")), kept != nullptr);
    }
}

// The kind's prices are judged whatever published member they read: a first price of 1e15, by the cost's first amount
// or by the unlock cost of the lock at the level that a new module begins at (which is paid in its place), each taken
// by its own judge, priced the second mining module at 3e16 and the fourth at 2.7e19 under the built-in growth, which
// no wallet pays; it keeps
// the built-in member that prices the first one, one that prices each as the wallet can is taken, and the modules that
// stand are as they were under each, the built-in config published again too.
TEST_F(StandingModulesTest, APublishedFirstPriceThatPricesTheNextModulePastTheWalletKeepsTheBuiltIns) {
    Grow(3);
    const std::vector<std::string> before = Describe();
    // The array with its first item so changed.
    const auto withFirst = [](const Json& array, const std::function<void(Json&)>& change) {
        Json changed = Json::Array();
        for (const Json& item : array.Items()) {
            Json& added = changed.Add(item);
            if (changed.Size() == 1) change(added);
        }
        return changed;
    };
    const auto withFirstAmount = [&](double amount) {
        Json published = BuiltInMiningModule();
        Json& cost = published.Set("Cost", published["Cost"]);
        cost.Set("Calculated", withFirst(cost["Calculated"], [&](Json& series) {
                     series.Set("RawValues",
                                withFirst(series["RawValues"], [&](Json& raw) { raw.Set("Amount", Json(amount)); }));
                 }));
        return published;
    };
    const auto withUnlockCost = [&](double amount) {
        Json published = BuiltInMiningModule();
        published.Set("UnitLocks", withFirst(published["UnitLocks"], [&](Json& lock) {
                          lock.Set("UnlockCost",
                                   Json::Parse(fmt::format(R"([{{"Type": "soft", "Amount": {}}}])", ToString(amount))));
                      }));
        return published;
    };
    // The first costs 100; three stand, and the growth is 30.
    const struct {
        Json Published;
        double Price;
        const char* Kept;
    } cases[] = {
        {withFirstAmount(1e15), 100 * 30 * 30 * 30,
         "Cost: the series 0, 1E+15 at level 0, prices the kind's next one, with 1 built, at 3E+16, which no wallet "
         "pays; the built-in's series is kept"},
        {withUnlockCost(1e15), 100 * 30 * 30 * 30,
         "UnitLocks: the unlockCost at level 0, 1E+15 soft, prices the kind's next one, with 1 built, at 3E+16, "
         "which no wallet pays; the built-in's, none, is kept"},
        {withFirstAmount(1e9), 1e9 * 30 * 30 * 30, nullptr},
        {withUnlockCost(1e9), 1e9 * 30 * 30 * 30, nullptr},
        {BuiltInMiningModule(), 100 * 30 * 30 * 30, nullptr},
    };
    for (const auto& [published, priced, kept] : cases) {
        SCOPED_TRACE(kept ? kept : published.ToText());
        Publish("MiningModuleConfig", published);
        Restart();
        EXPECT_EQ(Describe(), before);
        EXPECT_EQ(MiningOfferPrice(), priced);
        if (kept) {
            const std::string warning = std::string("published config MiningModuleConfig: ") + kept;
            EXPECT_TRUE(Logs.Claim(warning));
            while (Logs.Claim(warning)) continue;
        }
        EXPECT_FALSE(Logs.Contains("which no wallet pays"));
    }
}

// A published config's starting modules are a new game's station: one that it adds is given to no station that stands,
// under it or under the built-in config again, and the next new game has it.
TEST_F(StandingModulesTest, AStartingModuleThatAPublishedConfigAddsIsANewGamesAlone) {
    Grow();
    const std::vector<std::string> before = Describe();
    const Json builtIn = Json::Parse(*Resources::LoadText("GameWideInitialConfig"));
    Json modules = builtIn["BuildingSystemConfig"]["Modules"];
    modules.Add(Json::Parse(
        R"({"ModuleType": "PowerModule", "OriginInGrid": {"X": -2, "Y": 0}, "InitialLevel": 1, "ModuleState": "Working"})"));
    const Json published = WithStartingModules(builtIn, modules);
    ExpectEachRestartToKeep(before, published, builtIn);

    BeginANewGameUnder(published);
    EXPECT_EQ(Modules().NumberOfModules(PowerModule), 2);

    // That station keeps the safety net of its own start: the added module, its placement lost, stands where it began.
    const std::vector<std::string> begun = Describe();
    LeaveOutThePlacementOf(PowerModule, 1);
    Restart();
    Logs.Claim("Idx: -1 is outside");
    EXPECT_TRUE(Logs.Claim("its starting module of Idx 1 stands where it began"));
    EXPECT_EQ(Describe(), begun);
}

// A new game begun under a published config that leaves out a starting module of the game's own has no such module at
// its later starts either, under that config or the built-in one: it never stood, so it is no module whose placement
// was lost.
TEST_F(StandingModulesTest, AStartingModuleThatAPublishedConfigLeavesOutIsGivenAtNoLaterStart) {
    Boot();
    const Json builtIn = Json::Parse(*Resources::LoadText("GameWideInitialConfig"));
    Json modules = Json::Array();
    for (const Json& module : builtIn["BuildingSystemConfig"]["Modules"].Items()) {
        if (module["ModuleType"].AsString() != "OxygenModule") modules.Add(module);
    }
    const Json published = WithStartingModules(builtIn, modules);
    BeginANewGameUnder(published);
    ASSERT_EQ(Modules().NumberOfModules(OxygenModule), 0);
    ExpectEachRestartToKeep(Describe(), published, builtIn);
}

// A starting module of a published list: its kind and where it begins.
struct Begins {
    EModuleType Type;
    Coordinate2D Origin;
};
// The game-wide config, as read, with these starting modules in this order, each as the game's own first module of
// its kind has it (a kind that the game's own lacks at level 1), beginning at its origin.
Json StartingAt(std::initializer_list<Begins> starting) {
    const Json builtIn = Json::Parse(*Resources::LoadText("GameWideInitialConfig"));
    Json modules = Json::Array();
    for (const Begins& begins : starting) {
        Json module = Json::Parse(
            fmt::format(R"({{"ModuleType": "{}", "InitialLevel": 1, "ModuleState": "Working"}})", begins.Type));
        for (const Json& own : builtIn["BuildingSystemConfig"]["Modules"].Items()) {
            if (own["ModuleType"].AsString() == fmt::format("{}", begins.Type)) {
                module = own;
                break;
            }
        }
        module.Set("OriginInGrid",
                   Json::Parse(fmt::format(R"({{"X": {}, "Y": {}}})", begins.Origin.X, begins.Origin.Y)));
        modules.Add(std::move(module));
    }
    Json building = builtIn["BuildingSystemConfig"];
    building.Set("Modules", modules);
    Json published = builtIn;
    published.Set("BuildingSystemConfig", building);
    return published;
}
// The game-wide config with its starting module of index `entry` at that level.
Json AtLevel(Json config, int entry, int level) {
    Json building = config["BuildingSystemConfig"];
    Json modules = building["Modules"];
    Json module = modules[entry];
    module.Set("InitialLevel", level);
    Json changed = Json::Array();
    for (int i = 0; i < modules.Size(); ++i) changed.Add(i == entry ? module : modules[i]);
    building.Set("Modules", changed);
    config.Set("BuildingSystemConfig", building);
    return config;
}
// The game's own starting station with its module of `type` beginning at `origin`.
Json WithAStartingModuleAt(EModuleType type, Coordinate2D origin) {
    std::vector<Begins> starting = {
        {CommandModule, {0, 0}}, {PowerModule, {-1, 0}}, {OxygenModule, {1, 0}}, {DormitoryModule, {0, 1}}};
    std::ranges::find(starting, type, &Begins::Type)->Origin = origin;
    return StartingAt({starting[0], starting[1], starting[2], starting[3]});
}

// Each module of the station by its kind, origin and level, in order.
std::vector<std::string> Origins(const IModuleRegister& modules) {
    std::vector<std::string> lines;
    for (const ModulePtr& module : modules.ModulesList())
        lines.push_back(
            fmt::format("{} {} level {}", module->ModuleType(), module->OriginInGrid.ToString(), module->Level()));
    std::ranges::sort(lines);
    return lines;
}
// Those of a config's starting modules that begin on the grid, each on a cell that none before it took, as a new
// game's station of modules of one cell stands them, each at its initial level.
std::vector<std::string> OriginsOn(GridSize grid, const Json& config) {
    std::vector<std::string> lines;
    std::set<std::pair<int, int>> taken;
    for (const Json& module : config["BuildingSystemConfig"]["Modules"].Items()) {
        const Coordinate2D origin{module["OriginInGrid"]["X"].AsInt(), module["OriginInGrid"]["Y"].AsInt()};
        if (grid.Holds(origin) && taken.insert({origin.X, origin.Y}).second)
            lines.push_back(fmt::format("{} {} level {}", module["ModuleType"].AsString(), origin.ToString(),
                                        module["InitialLevel"].AsInt()));
    }
    std::ranges::sort(lines);
    return lines;
}

constexpr std::string_view kNoNewGamesStation =
    "published config GameWideInitialConfig: BuildingSystemConfig.Modules: the list has no command module, or two, or "
    "no dormitory built, or a module off the grid or on another's cells; the 4 read over are kept";

// A published new game's station that a new game cannot begin with keeps the built-in station, told at each start
// that reads it: a module that begins past the edge of the game's grid, which no config changes, or on another's
// cells by its kind's shape (the mining module's second cell), where the new game stood without that module (a
// dormitory, its beds and its crew's) for good, or cut to one cell, or without its command module in its first run; a
// second command module, which stood; no dormitory, where the main tutorial waited at its hire for good. The built-in
// published again found none of what was missing. One that the grid holds is the new game's, a mining module beside
// the station too, on any grid; on a grid that holds neither, as a build's own grid smaller than its station, the
// list is read as it is, each module past the edge left out until a grid holds it. The built-in published again
// changes nothing.
TEST_F(StandingModulesTest, APublishedStartThatANewGameCannotBeginWithKeepsTheBuiltInStation) {
    Boot();
    const Json builtIn = Json::Parse(*Resources::LoadText("GameWideInitialConfig"));
    const GridSize game{11, 11};
    const Begins command{CommandModule, {0, 0}};
    const Begins power{PowerModule, {-1, 0}};
    const Begins oxygen{OxygenModule, {1, 0}};
    const Begins dormitory{DormitoryModule, {0, 1}};
    const struct {
        const char* Name;
        GridSize Grid;
        Json Published;
        // Whether the built-in station stands in its place.
        bool Kept;
    } rows[] = {
        // On the game's own grid: one past each edge, and on another module's origin.
        {"dormitory past the top", game, WithAStartingModuleAt(DormitoryModule, {0, 6}), true},
        {"dormitory past the bottom", game, WithAStartingModuleAt(DormitoryModule, {0, -6}), true},
        {"oxygen past the right", game, WithAStartingModuleAt(OxygenModule, {6, 0}), true},
        {"power past the left", game, WithAStartingModuleAt(PowerModule, {-6, 0}), true},
        {"dormitory on oxygen's origin", game, WithAStartingModuleAt(DormitoryModule, {1, 0}), true},
        {"dormitory in a corner", game, WithAStartingModuleAt(DormitoryModule, {5, 5}), false},
        {"dormitory in the other corner", game, WithAStartingModuleAt(DormitoryModule, {-5, -5}), false},
        // What a new game needs of its station.
        {"a second command module", game, StartingAt({command, power, oxygen, dormitory, {CommandModule, {0, -1}}}),
         true},
        {"no dormitory", game, StartingAt({command, power, oxygen}), true},
        {"a dormitory of level 0, as its kind's config begins it", game,
         AtLevel(StartingAt({command, power, oxygen, dormitory}), 3, 0), true},
        {"a dormitory of level 2", game, AtLevel(StartingAt({command, power, oxygen, dormitory}), 3, 2), false},
        // A mining module, of two cells, whose second cell is another's origin, before it or after it, or off the
        // grid, and one beside the station.
        {"mining under the dormitory", game,
         StartingAt({command, {MiningModule, {2, 0}}, power, oxygen, {DormitoryModule, {2, 1}}}), true},
        {"mining under the command module", game,
         StartingAt({{MiningModule, {0, -1}}, command, power, oxygen, dormitory}), true},
        {"mining past the top", game, StartingAt({command, power, oxygen, dormitory, {MiningModule, {0, 5}}}), true},
        {"mining over the dormitory", game,
         StartingAt({command, power, oxygen, {DormitoryModule, {2, 1}}, {MiningModule, {2, 0}}}), true},
        {"mining beside", game, StartingAt({command, power, oxygen, dormitory, {MiningModule, {2, 0}}}), false},
        // A dormitory a row past the built-in's, on grids of other builds.
        {"0x0", {0, 0}, WithAStartingModuleAt(DormitoryModule, {0, 2}), false},
        {"1x1", {1, 1}, WithAStartingModuleAt(DormitoryModule, {0, 2}), false},
        {"3x2", {3, 2}, WithAStartingModuleAt(DormitoryModule, {0, 2}), false},
        {"2x3", {2, 3}, WithAStartingModuleAt(DormitoryModule, {0, 2}), false},
        // Exactly the built-in station as it begins, then one row short of the published one.
        {"3x3", {3, 3}, WithAStartingModuleAt(DormitoryModule, {0, 2}), true},
        {"3x4", {3, 4}, WithAStartingModuleAt(DormitoryModule, {0, 2}), true},
        {"3x5", {3, 5}, WithAStartingModuleAt(DormitoryModule, {0, 2}), false},
        {"11x11", game, WithAStartingModuleAt(DormitoryModule, {0, 2}), false},
        // Below the command module, where a grid of two rows holds it and not the built-in's.
        {"3x2 below", {3, 2}, WithAStartingModuleAt(DormitoryModule, {0, -1}), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::vector<std::string> station = OriginsOn(row.Grid, row.Kept ? builtIn : row.Published);
        // A new game, a start after it, and one under the built-in config again.
        for (const int start : {0, 1, 2}) {
            SCOPED_TRACE(start);
            Publish("GameWideInitialConfig", start < 2 ? row.Published : builtIn);
            Relaunch();
            GiveTheGameAGridOf(row.Grid);
            if (start == 0) Host().Files().DeleteFolder("Saves");
            Boot();
            EXPECT_EQ(Origins(Modules()), station);
            EXPECT_EQ(Logs.Count(kNoNewGamesStation), row.Kept && start < 2 ? 1 : 0);
            Logs.Claim(kNoNewGamesStation);
            Logs.Claim("its starting module is left out");
        }
    }
}

// A station that stands is untouched by a published start, one that the grid cannot hold too, which is told at each
// start that reads it: on the game's grid, and on one that holds the built-in station as it begins but not all that
// was built, which keeps today's rule (modules past its edge stand on its free cells, or wait for room), and the
// built-in published again changes nothing.
TEST_F(StandingModulesTest, AStationThatStandsIsUntouchedByAPublishedStartThatTheGridCannotHold) {
    Grow();
    const Json builtIn = Json::Parse(*Resources::LoadText("GameWideInitialConfig"));
    const auto startOn = [&](GridSize grid, const Json& config) {
        Publish("GameWideInitialConfig", config);
        Relaunch();
        GiveTheGameAGridOf(grid);
        Boot();
        const int told = Logs.Count(kNoNewGamesStation);
        Logs.Claim(kNoNewGamesStation);
        Logs.Claim("no free cells hold its shape");
        Logs.Claim("stands again");
        Logs.Claim("is not on the grid");
        return told;
    };
    for (const GridSize grid : {GridSize{11, 11}, kNineCells}) {
        SCOPED_TRACE(fmt::format("{}x{}", grid.Columns, grid.Rows));
        startOn(grid, builtIn);
        const std::vector<std::string> station = Describe();
        for (const Coordinate2D origin : {Coordinate2D{0, 6}, Coordinate2D{1, 0}, Coordinate2D{0, 2}}) {
            SCOPED_TRACE(origin.ToString());
            const Json published = WithAStartingModuleAt(DormitoryModule, origin);
            const bool held = grid.Holds(origin) && origin != Coordinate2D{1, 0};
            for (int start = 0; start < 2; ++start) {
                EXPECT_EQ(startOn(grid, published), held ? 0 : 1);
                EXPECT_EQ(Describe(), station);
            }
        }
        EXPECT_EQ(startOn(grid, builtIn), 0);
        EXPECT_EQ(Describe(), station);
    }
}

// A published shape governs the modules that may be built, never those that stand: one of more cells or of fewer takes
// no module or record of it, and the built-in one published again finds everything as it was.
TEST_F(StandingModulesTest, APublishedShapeTakesNoModuleThatStands) {
    Grow();
    const std::vector<std::string> before = Describe();
    const double income = Income();
    ASSERT_GT(income, 0);
    Quit();
    const std::map<std::string, std::string> files = [&] {
        Restart();
        return MiningFiles();
    }();
    for (const char* shape : {"[[0, 0], [0, 1], [0, 2]]", "[[0, 0]]"}) {
        PublishShape(MiningModule, Json::Parse(shape));
        Restart();
        EXPECT_EQ(Describe(), before) << "under a shape of " << shape;
        EXPECT_DOUBLE_EQ(Income(), income) << "under a shape of " << shape;
        EXPECT_EQ(MiningFiles(), files) << "under a shape of " << shape;
        EXPECT_FALSE(Logs.Contains("is left out"));

        Publish("MiningModuleConfig", BuiltInConfig(MiningModule));
        Restart();
        EXPECT_EQ(Describe(), before);
        EXPECT_EQ(MiningFiles(), files);
    }
}

// A published config that leaves a kind out of the catalogue, or a piece of equipment out of a module's config, bounds
// what may be built, never what stands: every module keeps its equipment, its levels and its income while it is
// published, where the income fell to a trifle and an absence begun under it was paid at that rate.
TEST_F(StandingModulesTest, APublishedConfigThatDropsEquipmentTakesNoneFromWhatStands) {
    Grow();
    const std::vector<std::string> before = Describe();
    const double income = Income();
    ASSERT_GT(income, 0);
    Json catalogue = Json::Parse(*Resources::LoadText("Config/ModulesDefaultCatalog"));
    Json entries = Json::Array();
    for (const Json& entry : catalogue["Catalog"].Items()) {
        if (entry["ModuleType"].AsText() != "MiningModule") entries.Add(entry);
    }
    catalogue.Set("Catalog", entries);
    Json mining = BuiltInConfig(MiningModule);
    Json equipment = Json::Object();
    for (const Json::Member& member : mining["Equipment"].Members()) {
        if (member.Name != "equipment-ore-processing") equipment.Set(member.Name, member.Value);
    }
    mining.Set("Equipment", equipment);
    struct Row {
        const char* Name;
        const char* File;
        Json Published;
    };
    for (const Row& row : {Row{"ModulesDefaultCatalog", "Config/ModulesDefaultCatalog", catalogue},
                           Row{"MiningModuleConfig", "Config/Modules/MiningModuleConfig", mining}}) {
        SCOPED_TRACE(row.Name);
        const std::string name = row.Name;
        const Json& config = row.Published;
        const Json builtIn = Json::Parse(*Resources::LoadText(row.File));
        Publish(name, config);
        Restart();
        EXPECT_FALSE(Logs.Contains("There is no equipment config"));
        EXPECT_EQ(Describe(), before);
        EXPECT_DOUBLE_EQ(Income(), income);
        Publish(name, builtIn);
        Restart();
        EXPECT_EQ(Describe(), before);
        EXPECT_DOUBLE_EQ(Income(), income);
    }
}

// A published module's or piece of equipment's config whose id, kind or room the game cannot use for what stands keeps
// the built-in's: the id names the saves of every unit of it, so that no unit that stands is read from saves of another
// name and no crew lose their posts, where every such module stood again as a new one and its crew were unassigned for
// good; a kind that is not the config's, or a room that no template draws, left every module of the kind out, and a
// room of another kind, as a dormitory drawn as a power room, which has no beds, failed the start.
TEST_F(StandingModulesTest, APublishedIdKindOrRoomThatTheGameCannotUseKeepsTheBuiltInOne) {
    Grow();
    const std::vector<std::string> before = Describe();
    const double income = Income();
    const int crew = Get<crew::CrewStation>().AllAssignedCrewCount();
    ASSERT_GT(crew, 0);
    const auto builtIn = [](const std::string& path) { return Json::Parse(*Resources::LoadText(path)); };
    struct Row {
        const char* Name;
        const char* File;
        const char* Member;
        Json Value;
    };
    const std::string mining = "Config/Modules/MiningModuleConfig";
    for (const Row& row :
         {Row{"MiningModuleConfig", mining.c_str(), "Id", Json("renamed")},
          Row{"DormitoryModuleConfig", "Config/Modules/DormitoryModuleConfig", "Id", Json("renamed")},
          Row{"EquipmentOreProcessingConfig", "Config/Equipment/MiningModule/json/EquipmentOreProcessingConfig", "Id",
              Json("renamed")},
          Row{"MiningModuleConfig", mining.c_str(), "ModuleType", Json(1)},
          Row{"MiningModuleConfig", mining.c_str(), "ModuleType", Json(0)},
          Row{"CommandModuleConfig", "Config/Modules/CommandModuleConfig", "AssetName", Json("x")},
          // A room of another kind, of a kind that has none, or a template that is no room.
          Row{"DormitoryModuleConfig", "Config/Modules/DormitoryModuleConfig", "AssetName",
              Json("Prefabs/Modules/PowerModule")},
          Row{"CommandModuleConfig", "Config/Modules/CommandModuleConfig", "AssetName",
              Json("Prefabs/Modules/DormitoryModule")},
          Row{"PowerModuleConfig", "Config/Modules/PowerModuleConfig", "AssetName",
              Json("Prefabs/Modules/OxygenModule")},
          Row{"OxygenModuleConfig", "Config/Modules/OxygenModuleConfig", "AssetName",
              Json("Prefabs/Modules/CommandModule")},
          Row{"MiningModuleConfig", mining.c_str(), "AssetName", Json("Prefabs/Modules/FoodModule")},
          Row{"MiningModuleConfig", mining.c_str(), "AssetName", Json("Prefabs/Modules/MilitaryModule")},
          Row{"PowerModuleConfig", "Config/Modules/PowerModuleConfig", "AssetName",
              Json("Prefabs/Previews/PowerModule")}}) {
        SCOPED_TRACE(fmt::format("{} {} {}", row.Name, row.Member, row.Value.ToText()));
        Json published = builtIn(row.File);
        published.Set(row.Member, row.Value);
        Publish(row.Name, published);
        Restart();
        EXPECT_EQ(Describe(), before);
        EXPECT_DOUBLE_EQ(Income(), income);
        EXPECT_EQ(Get<crew::CrewStation>().AllAssignedCrewCount(), crew);
        EXPECT_TRUE(Logs.Contains(fmt::format("published config {}: {}: ", row.Name, row.Member)));
        Publish(row.Name, builtIn(row.File));
        Restart();
        EXPECT_EQ(Describe(), before);
        EXPECT_DOUBLE_EQ(Income(), income);
        EXPECT_EQ(Get<crew::CrewStation>().AllAssignedCrewCount(), crew);
    }
}

// A published shape of no cell is one that no module stands on: it keeps the built-in one, so that a starting module
// that stands where it began, and a new game's, stand on their cell as before.
TEST_F(StandingModulesTest, APublishedShapeOfNoCellKeepsTheBuiltInOne) {
    Grow();
    const std::vector<std::string> before = Describe();
    PublishShape(PowerModule, Json::Array());
    Quit();
    Host().Files().Write("Saves/PowerModule.data", "{spoilt");
    Restart();
    EXPECT_TRUE(Logs.Claim("Shape: the list holds no cell; the 1 read over is kept"));
    EXPECT_TRUE(Logs.Claim("its starting module of Idx 0 stands where it began"));
    EXPECT_EQ(Describe(), before);
    ASSERT_TRUE(Modules().FirstOfType(PowerModule));
    ASSERT_EQ(Modules().FirstOfType(PowerModule)->OccupiedCells().size(), 1u);

    BeginANewGameUnder(Json::Parse(*Resources::LoadText("GameWideInitialConfig")));
    EXPECT_TRUE(Logs.Claim("Shape: the list holds no cell"));
    ASSERT_EQ(Modules().NumberOfModules(PowerModule), 1);
    EXPECT_EQ(Modules().FirstOfType(PowerModule)->OccupiedCells().size(), 1u);
}

// A published shape that lists a cell twice, written so or made so by a damaged number read as 0, is read with that
// cell once, so that a module of it can be built, where the placement was refused as off the grid.
TEST_F(StandingModulesTest, APublishedShapeReadsARepeatedCellOnce) {
    Grow();
    for (const char* shape : {"[[0, 0], [0, 0]]", "[[0, 0], [1e18, 0]]"}) {
        SCOPED_TRACE(shape);
        PublishShape(MiningModule, Json::Parse(shape));
        Restart();
        EXPECT_TRUE(Logs.Claim("Shape lists 1 of its cells more than once; each is read once"));
        if (std::string_view(shape).find("1e18") != std::string_view::npos) {
            EXPECT_TRUE(Logs.Claim("Shape[1][0]: 1E+18 is out of range; 0 is kept"));
        }
        EXPECT_EQ(Get<IStationConfigProvider>().GetConfigModuleByType(MiningModule)->Shape.size(), 1u);
        const ModulePtr built = BuildOnAFreeCell(MiningModule, kBesideTheStation);
        ASSERT_TRUE(built);
        EXPECT_EQ(built->OccupiedCellsIDXs().size(), 1U);
        EXPECT_FALSE(Logs.Contains("is left out"));
    }
}

// A starting module whose placement is lost stands where it began in its published shape where those cells are free,
// else in the game's own shape, else on its origin alone, and never over another module; the hard reset counts the
// station that the start stands; a kill after the start keeps it, and no later start, under either shape, moves it or
// warns again.
struct WhereItBeganCase {
    const char* Name;
    EModuleType Type;
    const char* Shape;
    // The cells that the module stands on, or none where it is left out.
    std::vector<Coordinate2D> Cells;
    // The oxygen module's placement moved onto the power module's origin, as a player may write it.
    bool OriginTaken = false;
};

class WhereItBeganTest : public StandingModulesTest, public testing::WithParamInterface<WhereItBeganCase> {};

TEST_P(WhereItBeganTest, AStartingModuleTakesNoOtherModulesCells) {
    const WhereItBeganCase& c = GetParam();
    Grow();
    // The power module raised too, so that its own level and equipment show.
    Raise(Modules().FirstOfType(PowerModule), 1);
    if (HasFatalFailure()) return;
    StepSeconds(2);
    std::vector<std::string> before = Describe();
    const std::string id = Modules().FirstOfType(c.Type)->Id();
    if (c.Cells.empty()) std::erase_if(before, [&](const std::string& line) { return line.starts_with(id + " "); });

    const Json published = PublishShape(c.Type, Json::Parse(c.Shape));
    if (c.OriginTaken) {
        EditSave("OxygenModule", "OccupiedCellsIDXs", "\"X\":1", "\"X\":-1");
        // It stands on the cell that its file lists, and is drawn there.
        for (std::string& line : before) {
            if (line.starts_with("oxygen-module-0 ")) line.replace(line.find("at X:1,"), 7, "at X:-1,");
        }
    }
    Quit();
    Host().Files().Write(fmt::format("Saves/{}.data", c.Type), "garbage{");
    Restart();
    EXPECT_TRUE(Logs.Claim("its starting module of Idx 0 stands where it began"));
    if (c.Cells.empty()) {
        EXPECT_TRUE(
            Logs.Claim(fmt::format("{}: its starting module is left out: another module stands on its cells", c.Type)));
    }
    const std::size_t shape = published["Shape"].Items().size();
    if (!c.Cells.empty() && c.Cells.size() < shape) {
        EXPECT_TRUE(Logs.Claim(fmt::format("{}: its starting module stands on {} of the {} cells of its shape", c.Type,
                                           c.Cells.size(), shape)));
    }
    EXPECT_EQ(Describe(), before);
    const std::vector<std::string> cells = CellsOfTheStation();
    const ModulePtr module = Modules().FirstOfType(c.Type);
    if (c.Cells.empty()) {
        EXPECT_FALSE(module);
    } else {
        ASSERT_TRUE(module);
        EXPECT_EQ(module->OccupiedCellsIDXs(), c.Cells);
    }
    ExpectTheResetToCountWhatStands();

    // Written at once, so that a kill keeps it; and the game's own shape published again moves nothing.
    for (const bool underTheBuiltIn : {false, true}) {
        SCOPED_TRACE(underTheBuiltIn ? "under the built-in shape" : "killed");
        if (underTheBuiltIn) {
            Publish(fmt::format("{}Config", c.Type), BuiltInConfig(c.Type));
            Restart();
        } else {
            Kill();
        }
        if (c.Cells.empty()) {
            Logs.Claim("stands where it began");
            Logs.Claim("its starting module is left out");
        }
        EXPECT_FALSE(Logs.Contains("stands where it began"));
        EXPECT_FALSE(Logs.Contains("cells of its shape"));
        EXPECT_EQ(Describe(), before);
        ExpectToStandOn(cells);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WhereItBeganTest,
    testing::Values(
        // Its second cell is the command module's.
        WhereItBeganCase{"APowerModuleOverTheCommandModule", PowerModule, "[[0, 0], [1, 0]]", {{-1, 0}}},
        WhereItBeganCase{"APowerModuleOnFreeCells", PowerModule, "[[0, 0], [-1, 0]]", {{-1, 0}, {-2, 0}}},
        // Its second cell is the dormitory's.
        WhereItBeganCase{"ACommandModuleOverTheDormitory", CommandModule, "[[0, 0], [0, 1]]", {{0, 0}}},
        WhereItBeganCase{"APowerModuleWhoseOriginIsTaken", PowerModule, "[[0, 0]]", {}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// The command module whose placement is lost stands on its origin also where a placement of another kind lists that
// cell: that placement is the spoilt one, and its module, a starting one here, stands where it began; the reset counts
// the station that stands, and a kill after the start keeps it, quietly.
class TheCommandModulesOriginTest : public WhereItBeganTest {};

TEST_F(TheCommandModulesOriginTest, IsNeverTakenByAnotherPlacement) {
    Grow();
    const std::vector<std::string> before = Describe();
    EditSave("PowerModule", "OccupiedCellsIDXs", "\"X\":-1", "\"X\":0");
    Host().Files().Write("Saves/CommandModule.data", "garbage{");
    Restart();
    EXPECT_TRUE(
        Logs.Claim("PowerModule.data: the placement of Idx 0 is left out: it stands on the cell (0, 0) of the "
                   "CommandModule of Idx 0"));
    for (const EModuleType type : {CommandModule, PowerModule}) {
        EXPECT_TRUE(Logs.Claim(fmt::format("The placements of {} cannot be read whole", type)));
    }
    EXPECT_EQ(Describe(), before);
    const std::vector<std::string> cells = CellsOfTheStation();
    ASSERT_TRUE(Modules().FirstOfType(CommandModule));
    EXPECT_EQ(Modules().FirstOfType(CommandModule)->OccupiedCellsIDXs(), (std::vector<Coordinate2D>{{0, 0}}));
    EXPECT_EQ(Modules().FirstOfType(PowerModule)->OccupiedCellsIDXs(), (std::vector<Coordinate2D>{{-1, 0}}));
    ExpectTheResetToCountWhatStands();

    Kill();
    EXPECT_FALSE(Logs.Contains("stands where it began"));
    EXPECT_FALSE(Logs.Contains("of the CommandModule of Idx 0"));
    EXPECT_EQ(Describe(), before);
    ExpectToStandOn(cells);
}

// A placement of a kind that the station did not begin with whose first cell is spoilt onto another module's is left
// out, whether its kind has no other module or more: onto the command module's origin beside a lost command placement,
// where the command module stands, or onto a cell of a module of its kind or of another kind that stands. Its module,
// whose unit's save holds it built, stands again on free cells with its level, equipment and saves, told once and
// written at once, so that the starts after it are silent, where it was left out for good; the reset counts the
// station that stands, before each start.
struct OverAnotherModuleCase {
    const char* Name;
    EModuleType Type;
    int Idx;
    // The mining modules that the station grows.
    int Mining;
    // The mining module whose origin it is spoilt onto; none for the command module's, whose placement is lost.
    std::optional<int> OntoMining = std::nullopt;
};

class OverAnotherModuleTest : public StandingModulesTest, public testing::WithParamInterface<OverAnotherModuleCase> {};

TEST_P(OverAnotherModuleTest, StandsAgainOnFreeCells) {
    const OverAnotherModuleCase& c = GetParam();
    Grow(c.Mining);
    if (HasFatalFailure()) return;
    if (c.Type == FoodModule) {
        BuildFood();
        if (HasFatalFailure()) return;
    }
    // As the files hold it.
    Restart();
    const ModulePtr spoilt = Find(c.Type, c.Idx);
    ASSERT_TRUE(spoilt);
    ASSERT_EQ(Modules().NumberOfModules(c.Type), c.Type == FoodModule ? 1 : c.Mining);
    const std::string id = spoilt->Id();
    const std::vector<std::string> unplaced = Unplaced();
    const std::map<std::string, std::string> saves = SavesOf(id);
    ASSERT_FALSE(saves.empty());
    Coordinate2D onto{0, 0};
    std::string holder = "the CommandModule of Idx 0";
    if (c.OntoMining) {
        ASSERT_TRUE(Find(MiningModule, *c.OntoMining));
        onto = Find(MiningModule, *c.OntoMining)->OriginInGrid;
        holder = fmt::format("the MiningModule of Idx {}", *c.OntoMining);
    }

    SpoilCell(c.Type, c.Idx, 0, onto, true);
    if (HasFatalFailure()) return;
    if (!c.OntoMining) {
        ASSERT_TRUE(Host().Files().Delete("Saves/CommandModule.data"));
    }
    // What the reset counted between two starts, by the saves, is what the next start stands.
    std::optional<std::size_t> counted;
    AtEachStartAroundAKill([&](std::string_view start) {
        const std::string warning = fmt::format(
            "{}.data: the placement of Idx {} is left out: it stands on the cell ({}, {}) of {}; the {} of Idx {} "
            "stands again with its own saves, on the free cells",
            c.Type, c.Idx, onto.X, onto.Y, holder, c.Type, c.Idx);
        if (start == "restarted") {
            EXPECT_EQ(Logs.Count(warning), 1);
            EXPECT_TRUE(Logs.Claim(warning));
            if (!c.OntoMining) {
                EXPECT_TRUE(Logs.Claim("The placements of CommandModule cannot be read whole"));
            }
        }
        // Written at once: no later start finds it, and none stands the command module anew.
        EXPECT_FALSE(Logs.Contains("stands again"));
        EXPECT_FALSE(Logs.Contains("stands where it began"));
        EXPECT_FALSE(Logs.Contains("left out"));
        EXPECT_EQ(Unplaced(), unplaced);
        CellsOfTheStation();
        ASSERT_TRUE(Modules().FirstOfType(CommandModule));
        EXPECT_EQ(Modules().FirstOfType(CommandModule)->OccupiedCellsIDXs(), (std::vector<Coordinate2D>{{0, 0}}));
        if (counted) {
            EXPECT_EQ(*counted, Modules().ModulesList().size());
        }
        counted = CountedByTheReset();
        EXPECT_EQ(*counted, Modules().ModulesList().size());
        EXPECT_EQ(SavesOf(id), saves);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OverAnotherModuleTest,
    testing::Values(OverAnotherModuleCase{"TheSoleFoodModuleOnTheCommandModule", FoodModule, 0, 4},
                    OverAnotherModuleCase{"TheSoleMiningModuleOnTheCommandModule", MiningModule, 0, 1},
                    OverAnotherModuleCase{"OneOfFourMiningModulesOnTheCommandModule", MiningModule, 3, 4},
                    OverAnotherModuleCase{"TheSoleFoodModuleOnAMiningModule", FoodModule, 0, 4, 1},
                    OverAnotherModuleCase{"OneOfFourMiningModulesOnAnother", MiningModule, 3, 4, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// Where a placement's first cell is spoilt onto a module that stands, its origin kept, the spoilt value costs itself
// alone, whatever the order of the kinds and of the file: the module that stands keeps its cells, and the spoilt one
// stands on its kind's shape at its origin, its own cells, as before; one of a single cell, whose cell and origin tell
// two places, yields, and a starting module so left out stands where it began. The reset counts what each start stands.
TEST_F(StandingModulesTest, ASpoiltCellOntoAModuleNeverTakesItsPlace) {
    Grow();
    if (HasFatalFailure()) return;
    const Standing standing = Restarted({CommandModule, PowerModule, MiningModule});
    if (HasFailure()) return;
    const Coordinate2D onto = Mining(1)->OccupiedCellsIDXs().front();
    struct Row {
        EModuleType Type;
        int Idx;
    };
    // Each kind before the mining modules in the order of the kinds, and one of its own kind before it in its file.
    for (const Row row : {Row{CommandModule, 0}, Row{PowerModule, 0}, Row{MiningModule, 0}}) {
        SCOPED_TRACE(fmt::format("{} of Idx {}", row.Type, row.Idx));
        // Its first cell moved onto the mining module's, its origin kept.
        const auto spoil = [&] { SpoilCell(row.Type, row.Idx, 0, onto); };
        SpoilThenPutBack(standing, spoil, [&](std::string_view) {
            Logs.Claim(
                fmt::format("{}.data: the placement of Idx {} is left out: it stands on the cell ({}, {}) of the "
                            "MiningModule of Idx 1",
                            row.Type, row.Idx, onto.X, onto.Y));
            if (row.Type == MiningModule) {
                EXPECT_FALSE(Logs.Contains("is left out"));
            }
            ASSERT_TRUE(Mining(1));
            EXPECT_EQ(Mining(1)->OccupiedCellsIDXs().front(), onto);
            ExpectToStandAs(standing);
        });
        if (HasFatalFailure()) return;
    }
}

// A placement whose second cell is spoilt, onto another module's cell or a free one, its origin kept, costs that value
// alone: it never takes a cell from a module that stands, whatever the order of the kinds and of the files, and it
// stands on its kind's shape at its origin, the cells that it is drawn on, and is written so, where it was left out and
// its placement written away, or stood on the spoilt cell and left the one under its room free to build on. Every
// module keeps its place, level and equipment, and the reset counts what each start stands.
TEST_F(StandingModulesTest, ASpoiltSecondCellNeverTakesAWholeModulesCell) {
    Grow();
    if (HasFatalFailure()) return;
    BuildFood();
    if (HasFatalFailure()) return;
    const Standing standing = Restarted({MiningModule, FoodModule});
    if (HasFailure()) return;
    struct Row {
        const char* Name;
        EModuleType Type;
        int Idx;
        // The module whose cell, of that place in its list, the second cell is spoilt onto; none for a free cell.
        std::optional<EModuleType> OntoType;
        int OntoIdx = 0;
        int OntoCell = 0;
    };
    for (const Row row : {
             Row{"an earlier mining module onto a later one", MiningModule, 0, MiningModule, 1, 0},
             Row{"a mining module onto the food module, a later kind", MiningModule, 0, FoodModule, 0, 1},
             Row{"a later mining module onto an earlier one", MiningModule, 3, MiningModule, 1, 1},
             Row{"the food module onto a mining module, an earlier kind", FoodModule, 0, MiningModule, 2, 0},
             Row{"a mining module onto the power module that the station began with", MiningModule, 0, PowerModule, 0,
                 0},
             Row{"a mining module onto a free cell far off", MiningModule, 2},
         }) {
        SCOPED_TRACE(row.Name);
        ASSERT_TRUE(Find(row.Type, row.Idx));
        Coordinate2D onto{-2, 2};
        if (row.OntoType) {
            ASSERT_TRUE(Find(*row.OntoType, row.OntoIdx));
            onto = Find(*row.OntoType, row.OntoIdx)->OccupiedCellsIDXs().at(row.OntoCell);
        }
        const std::vector<Coordinate2D> own = Find(row.Type, row.Idx)->OccupiedCellsIDXs();
        const auto spoil = [&] { SpoilCell(row.Type, row.Idx, 1, onto); };
        SpoilThenPutBack(standing, spoil, [&](std::string_view) {
            EXPECT_FALSE(Logs.Contains("is left out"));
            EXPECT_FALSE(Logs.Contains("stands where it began"));
            ASSERT_TRUE(Find(row.Type, row.Idx));
            EXPECT_EQ(Find(row.Type, row.Idx)->OccupiedCellsIDXs(), own);
            ExpectToStandAs(standing);
        });
        if (HasFatalFailure()) return;
    }
}

// A module built under a published shape in use is whole by it: another's second cell spoilt onto it takes none of its
// cells, though both hold their origins and the spoilt one comes first in the file, and the spoilt one stands on the
// game's own shape at its origin, which its room is drawn on, as it was built.
TEST_F(StandingModulesTest, AModuleOfThePublishedShapeInUseIsWhole) {
    Grow();
    if (HasFatalFailure()) return;
    PublishShape(MiningModule, Json::Parse("[[0, 0], [1, 0]]"));
    Restart();
    const ModulePtr built = BuildOnAFreeCell(
        MiningModule, {Place{-2, 1}, Place{-3, 1}, Place{-2, -1}, Place{-3, -1}, Place{2, 1}, Place{1, 2}});
    ASSERT_TRUE(built);
    ASSERT_EQ(built->OccupiedCellsIDXs().size(), 2U);
    FinishTimer(built);
    StepSeconds(2);
    const int index = built->Idx();
    const Coordinate2D onto = built->OccupiedCellsIDXs().back();
    Restart();
    const std::vector<std::string> cells = CellsOfTheStation();
    SpoilCell(MiningModule, 0, 1, onto);
    if (HasFatalFailure()) return;
    AtEachStartAroundAKill([&](std::string_view) {
        EXPECT_FALSE(Logs.Contains("is left out"));
        ASSERT_TRUE(Mining(index));
        ExpectToStandOn(cells);
    });
}

// A placement whose origin alone is spoilt, onto another module's cell, a free one or one beside its own, its cells
// whole and free, stands on its cells and is drawn there, and is written with its origin at its first cell, as the game
// writes every placement, where it was drawn at the spoilt origin, inside the other module's room or over an empty
// cell, at every start. One whose first cell is spoilt onto a free cell, its origin kept, is drawn at its origin still.
TEST_F(StandingModulesTest, APlacementWhoseOriginAloneIsSpoiltIsDrawnOnItsCells) {
    Grow();
    if (HasFatalFailure()) return;
    const Standing standing = Restarted({CommandModule, PowerModule, MiningModule});
    if (HasFailure()) return;
    struct Row {
        const char* Name;
        EModuleType Type;
        int Idx;
        // The origin written, or with `FirstCell` the first cell.
        Coordinate2D Spoilt;
        bool FirstCell = false;
    };
    for (const Row row : {
             Row{"the command module's onto the oxygen module", CommandModule, 0, {1, 0}},
             Row{"the power module's onto a free cell", PowerModule, 0, {-3, 0}},
             Row{"a mining module's onto another", MiningModule, 1, Mining(2)->OriginInGrid},
             Row{"a mining module's a row before its cells", MiningModule, 1, Mining(1)->OriginInGrid - Place{0, 1}},
             Row{"a mining module's first cell onto a free cell", MiningModule, 2, {-3, 0}, true},
             Row{"a mining module's onto its own second cell", MiningModule, 2, Mining(2)->OccupiedCellsIDXs().back()},
         }) {
        SCOPED_TRACE(row.Name);
        const ModulePtr module = Find(row.Type, row.Idx);
        ASSERT_TRUE(module);
        const std::string id = module->Id();
        const std::vector<Coordinate2D> own = module->OccupiedCellsIDXs();
        const std::string origin = fmt::format(R"("OriginInGrid":{{"X":{},"Y":{}}})", own.front().X, own.front().Y);
        const auto spoil = [&] {
            if (row.FirstCell) {
                SpoilCell(row.Type, row.Idx, 0, row.Spoilt);
            } else {
                EditSave(EnumName(row.Type), fmt::format(R"("Idx":{})", row.Idx), origin,
                         fmt::format(R"("OriginInGrid":{{"X":{},"Y":{}}})", row.Spoilt.X, row.Spoilt.Y));
            }
        };
        SpoilThenPutBack(standing, spoil, [&](std::string_view) {
            EXPECT_FALSE(Logs.Contains("is left out"));
            EXPECT_FALSE(Logs.Contains("stands where it began"));
            const std::vector<std::string> cells = CellsOfTheStation();
            if (!row.FirstCell) {
                EXPECT_EQ(cells, standing.Cells);
            }
            EXPECT_EQ(Describe(), standing.Lines);
            const ModulePtr placed = Find(row.Type, row.Idx);
            ASSERT_TRUE(placed);
            EXPECT_EQ(ViewOf(placed).GetObject().Position(), PositionOf(own.front()));
            std::string written;
            ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson(EnumName(row.Type), written, {}));
            const std::size_t placement = written.find(fmt::format(R"("Id":"{}")", id));
            ASSERT_NE(placement, std::string::npos) << written;
            const std::size_t writtenOrigin = written.find("\"OriginInGrid\"", placement);
            EXPECT_EQ(writtenOrigin, written.find(origin, placement)) << written;
            ExpectTheResetToCountWhatStands();
        });
        if (HasFatalFailure()) return;
    }
}

// Under a published shape that differs from the game's own, a module built under the game's own shape whose second
// cell is spoilt onto the origin of another may read as whole by the shape in use: it still takes no cell from the
// module that stands there, a later one in its file, whose placement is kept, and stands again at its own origin on
// the cells that it stood on, told once.
TEST_F(StandingModulesTest, ASpoiltCellThatReadsAsThePublishedShapeTakesNoModulesOrigin) {
    Grow();
    if (HasFatalFailure()) return;
    PublishShape(MiningModule, Json::Parse("[[0, 0], [1, 0]]"));
    Restart();
    // Two mining modules, the later one's origin the cell beside the earlier one's, as the published shape lies.
    std::optional<std::pair<int, int>> pair;
    for (const ModulePtr& earlier : Modules().GetModulesOfType(MiningModule)) {
        for (const ModulePtr& later : Modules().GetModulesOfType(MiningModule)) {
            const Coordinate2D beside{earlier->OriginInGrid.X + 1, earlier->OriginInGrid.Y};
            if (earlier->Idx() < later->Idx() && later->OriginInGrid == beside) pair = {earlier->Idx(), later->Idx()};
        }
    }
    ASSERT_TRUE(pair) << "no mining module stands beside another";
    const auto [spoilt, kept] = *pair;
    const Coordinate2D onto = Mining(kept)->OriginInGrid;
    const std::vector<std::string> cells = CellsOfTheStation();
    const std::map<std::string, std::string> saves = SavesOf(Mining(kept)->Id());
    SpoilCell(MiningModule, spoilt, 1, onto);
    if (HasFatalFailure()) return;
    AtEachStartAroundAKill([&](std::string_view start) {
        const std::string warning = fmt::format(
            "MiningModule.data: the placement of Idx {} is left out: it stands on the cell ({}, {}) of the "
            "MiningModule of Idx {}; the MiningModule of Idx {} stands again with its own saves",
            spoilt, onto.X, onto.Y, kept, spoilt);
        if (start == "restarted") {
            EXPECT_TRUE(Logs.Claim(warning));
        }
        EXPECT_FALSE(Logs.Contains("left out"));
        ASSERT_TRUE(Mining(kept));
        EXPECT_EQ(SavesOf(Mining(kept)->Id()), saves);
        ExpectToStandOn(cells);
    });
}

// A kind's shape has one home, its module's config: the catalogue's entry, from which the preview and the build take
// it, gives that of the module config in use, whatever a published catalogue says, so that a module built under a
// published shape of three cells is built on them, where Accept did nothing, and stands whole on them at each start: a
// spoilt second cell of another onto its origin or another of its cells takes none of them, and costs only itself.
TEST_F(StandingModulesTest, AModuleBuiltFromTheCatalogueTakesTheShapeOfItsConfig) {
    Grow();
    if (HasFatalFailure()) return;
    Json catalogue = Json::Parse(*Resources::LoadText("Config/ModulesDefaultCatalog"));
    Json entries = Json::Array();
    for (Json entry : catalogue["Catalog"].Items()) {
        if (entry["ModuleType"].AsText() == "MiningModule") entry.Set("Shape", Json::Parse("[[0, 0], [1, 0]]"));
        entries.Add(entry);
    }
    catalogue.Set("Catalog", entries);
    Publish("ModulesDefaultCatalog", catalogue);
    PublishShape(MiningModule, Json::Parse("[[0, 0], [0, 1], [0, 2]]"));
    Publish("DefaultStationConfig", StationConfigWithMiningLimit(Json(6)));
    Restart();
    // Built as the catalogue's window builds it, from the catalogue's entry.
    const auto buildFromTheCatalogue = [&](Place cell) -> ModulePtr {
        ModuleConfigPtr entry;
        for (const auto& [item, offer] : Get<IStationConfigProvider>().GetCatalog()) {
            if (item->ModuleType == MiningModule) entry = item;
        }
        if (!entry) return nullptr;
        EXPECT_EQ(entry->Shape, (ModuleShape{{0, 0}, {0, 1}, {0, 2}}));
        Cash().SetAmount(1e12);
        Configurator().SetActiveModuleTemplate(entry);
        auto& preview = *Configurator().SpawnPreviewModule(entry)->GetComponent<APreviewModuleView>();
        preview.CameraController = Get<camera::ICameraController>();
        preview.ScreenBounds = Bounds::Around(Vec3(0), Vec3(1e5f));
        Configurator().ChangeState(EConfiguratorState::ReadyToBuild);
        DragTo(preview, cell);
        return Confirm(preview);
    };
    const ModulePtr built = FirstBuilt({Place{-2, 1}, Place{-3, 1}, Place{-2, -1}, Place{-3, -1}, Place{2, 1},
                                        Place{1, 2}, Place{-2, -3}, Place{-1, -4}},
                                       buildFromTheCatalogue);
    ASSERT_TRUE(built);
    const std::vector<Coordinate2D> own = built->OccupiedCellsIDXs();
    ASSERT_EQ(own.size(), 3U);
    EXPECT_EQ(own.back(), (own.front() + Place{0, 2})) << "built in its config's shape";
    FinishTimer(built);
    StepSeconds(2);
    const int index = built->Idx();
    const Standing standing = Restarted({MiningModule});
    if (HasFailure()) return;
    ASSERT_TRUE(Mining(index));
    EXPECT_EQ(Mining(index)->OccupiedCellsIDXs(), own);
    for (const std::size_t place : {0U, 2U}) {
        SCOPED_TRACE(place == 0 ? "onto its origin" : "onto its last cell");
        const auto spoil = [&] { SpoilCell(MiningModule, 0, 1, own.at(place)); };
        SpoilThenPutBack(standing, spoil, [&](std::string_view) {
            EXPECT_FALSE(Logs.Contains("is left out"));
            ASSERT_TRUE(Mining(index));
            ExpectToStandOn(standing.Cells);
        });
        if (HasFatalFailure()) return;
    }
}

// A module of two cells whose first cell alone is spoilt onto a free cell keeps its place: its origin and its other
// cell are the shape of its kind there, so the spoilt value is that cell, and the module stands, is drawn and is
// written on its own cells, where it stood on the spoilt cell and its other one, drawn off the station, its origin
// written over with the spoilt value for good.
TEST_F(StandingModulesTest, ASpoiltFirstCellOfAModuleOfTwoKeepsItsPlace) {
    Grow();
    if (HasFatalFailure()) return;
    const Standing standing = Restarted({MiningModule});
    if (HasFailure()) return;
    ASSERT_TRUE(Mining(2));
    const std::vector<Coordinate2D> own = Mining(2)->OccupiedCellsIDXs();
    const Coordinate2D free{own.front().X + 3, own.front().Y};
    for (const ModulePtr& module : Modules().ModulesList()) {
        ASSERT_EQ(std::ranges::count(module->OccupiedCellsIDXs(), free), 0) << module->Id() << " stands on it";
    }
    const auto spoil = [&] { SpoilCell(MiningModule, 2, 0, free); };
    SpoilThenPutBack(standing, spoil, [&](std::string_view) {
        EXPECT_FALSE(Logs.Contains("is left out"));
        ASSERT_TRUE(Mining(2));
        EXPECT_EQ(Mining(2)->OccupiedCellsIDXs(), own);
        EXPECT_EQ(ViewOf(Mining(2)).GetObject().Position(), PositionOf(own.front()));
        ExpectToStandAs(standing);
    });
}

// A coordinate of a cell or of the origin that cannot be read, or one that no cell of the grid has, costs that
// value alone: the game writes a placement's
// origin as its first cell, so the one tells the other, and a lost second cell is its kind's shape at the origin. The
// module keeps its place, level and equipment, and is written whole at once, where it was left out for good.
TEST_F(StandingModulesTest, AnUnreadableCoordinateCostsThatValueAlone) {
    const Grown grown = GrownAndRestarted();
    if (HasFailure()) return;
    const Standing& standing = grown.Station;
    const double income = grown.Income;
    struct Row {
        // The cell's place in the list, or -1 for the origin.
        int Place;
        const char* Coordinate;
        const char* Value;
        const char* Warning;
    };
    const Row rows[] = {{-1, "X", R"("NaN")", "Save[2].OriginInGrid.X: NaN is not a finite number; its first cell"},
                        {-1, "Y", "1e308", "Save[2].OriginInGrid.Y: "},
                        {-1, "", R"("x")", "Save[2].OriginInGrid: "},
                        {0, "X", "2.5", "Save[2].OccupiedCellsIDXs[0].X: 2.5 is no whole number"},
                        {0, "Y", "1e18", "Save[2].OccupiedCellsIDXs[0].Y: 1E+18 is outside"},
                        {1, "X", R"("x")", "Save[2].OccupiedCellsIDXs[1].X: "},
                        {1, "Y", "-1e18", "Save[2].OccupiedCellsIDXs[1].Y: -1E+18 is outside"},
                        // A whole number that no cell of the grid has is as spoilt, where it left the module out.
                        {0, "X", "50", "MiningModule.data: the placement of Idx 2: its cell (50, "},
                        {1, "Y", "-40", ", -40) is not on the grid"},
                        // And so is an origin, which its first cell tells, where it was put right without a word.
                        {-1, "X", "50", "MiningModule.data: the placement of Idx 2: its origin (50, "}};
    // What each place's warning says that the start does, once in the start.
    const char* const told[] = {"its first cell is its origin (",
                                "the cell is left out, and the placement stands on its kind's shape at its origin"};
    for (const Row& row : rows) {
        SCOPED_TRACE(fmt::format("{} {} {}", row.Place, row.Coordinate, row.Value));
        const auto spoil = [&] {
            EditPlacements(MiningModule, [&](Json& placement) {
                if (placement["Idx"].AsInt() != 2) return;
                const auto spoilt = [&](Json value) {
                    if (*row.Coordinate == 0) return Json::Parse(row.Value);
                    value.Set(row.Coordinate, Json::Parse(row.Value));
                    return value;
                };
                if (row.Place < 0) {
                    placement.Set("OriginInGrid", spoilt(placement["OriginInGrid"]));
                    return;
                }
                Json cells = Json::Array();
                for (int other = 0; other < placement["OccupiedCellsIDXs"].Size(); ++other) {
                    const Json& cell = placement["OccupiedCellsIDXs"][other];
                    cells.Add(other == row.Place ? spoilt(cell) : cell);
                }
                placement.Set("OccupiedCellsIDXs", cells);
            });
        };
        SpoilThenPutBack(standing, spoil, [&](std::string_view start) {
            if (start == "restarted") {
                if (row.Place >= 0) {
                    EXPECT_EQ(Logs.Count(told[row.Place]), 1);
                }
                EXPECT_EQ(Logs.Count(row.Warning), 1);
                EXPECT_TRUE(Logs.Claim(row.Warning));
            }
            // Written whole by the first start, so that no later one tells it again.
            EXPECT_FALSE(Logs.Contains("Save[2]"));
            EXPECT_FALSE(Logs.Contains("the placement of Idx 2"));
            EXPECT_FALSE(Logs.Contains("is left out"));
            ExpectToStandAs(standing);
            EXPECT_DOUBLE_EQ(Income(), income);
        });
        if (HasFatalFailure()) return;
    }
}

// A placement that tells no place on the grid, its origin off it beside a cell that is lost or off it too, every cell
// and the origin off it, no cell and no origin listed, or an origin that cannot be read beside a cell that cannot
// either, costs its cells alone: its module stands again once, on its
// kind's shape at free cells beside the station, with its level, equipment and saves, told once and written at once,
// where it was left out for good beside its saves and its crew unassigned. Every other module keeps its cells, and the
// next starts, after a kill too, find it where it stood again without a word.
TEST_F(StandingModulesTest, APlacementThatTellsNoPlaceOnTheGridStandsAgainOnFreeCells) {
    const Grown grown = GrownAndRestarted();
    if (HasFailure()) return;
    const Standing& standing = grown.Station;
    const std::string id = Mining(2)->Id();
    const std::vector<std::string> unplaced = Unplaced();
    const std::vector<std::string> others = CellsOfTheOthers(id);
    const std::map<std::string, std::string> saves = SavesOf(id);
    const int crew = Get<crew::CrewStation>().AllAssignedCrewCount();
    ASSERT_GT(crew, 0);
    const std::string offGrid =
        "MiningModule.data: the placement of Idx 2: its origin (50, 0) is not on the grid, and its cells tell no place "
        "on it; the MiningModule of Idx 2 stands again with its own saves, on the free cells (";
    const std::string noPlace =
        "MiningModule.data: the placement of Idx 2: its cells tell no place on the grid; the MiningModule of Idx 2 "
        "stands again with its own saves, on the free cells (";
    struct Row {
        const char* Name;
        // The cells written, each as it stands where null; none for the member left out.
        std::vector<const char*> Cells;
        // The origin written; none for the member left out.
        const char* Origin;
        const char* Told;
    };
    const Row rows[] = {
        {"first cell unread", {R"("x")", nullptr}, R"({"X": 50, "Y": 0})", offGrid.c_str()},
        {"first cell off", {R"({"X": 50, "Y": 0})", nullptr}, R"({"X": 50, "Y": 0})", offGrid.c_str()},
        {"second cell off", {nullptr, R"({"X": 0, "Y": -40})"}, R"({"X": 50, "Y": 0})", offGrid.c_str()},
        // As a grid published smaller leaves a module past its edge.
        {"every cell off", {R"({"X": 50, "Y": 0})", R"({"X": 50, "Y": 1})"}, R"({"X": 50, "Y": 0})", offGrid.c_str()},
        {"no cell, no origin", {}, nullptr, noPlace.c_str()},
        // An origin that cannot be read beside a cell that cannot either, where the record was left out.
        {"origin and first cell unread", {R"("x")", nullptr}, R"("x")", noPlace.c_str()},
        {"origin and cells past an int",
         {R"({"X": 1e18, "Y": 0})", R"({"X": 1e18, "Y": 1})"},
         R"({"X": 1e18, "Y": 0})",
         noPlace.c_str()}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto spoil = [&] {
            EditPlacements(MiningModule, [&](Json& placement) {
                if (placement["Idx"].AsInt() != 2) return;
                Json cells = Json::Array();
                for (std::size_t place = 0; place < row.Cells.size(); ++place) {
                    const char* cell = row.Cells[place];
                    cells.Add(cell ? Json::Parse(cell) : placement["OccupiedCellsIDXs"][static_cast<int>(place)]);
                }
                if (row.Cells.empty()) {
                    placement.Remove("OccupiedCellsIDXs");
                } else {
                    placement.Set("OccupiedCellsIDXs", cells);
                }
                if (row.Origin) {
                    placement.Set("OriginInGrid", Json::Parse(row.Origin));
                } else {
                    placement.Remove("OriginInGrid");
                }
            });
        };
        spoil();
        if (HasFatalFailure()) return;
        std::vector<std::string> stoodAgain;
        std::vector<std::string> cells;
        AtEachStartAroundAKill([&](std::string_view start) {
            // Told by the start that finds it, and by no other.
            if (start == "restarted") {
                EXPECT_EQ(Logs.Count(row.Told), 1);
                EXPECT_TRUE(Logs.Claim(row.Told));
                Logs.Claim("Save[2].OccupiedCellsIDXs[");
                Logs.Claim("Save[2].OriginInGrid");
                stoodAgain = Describe();
                cells = CellsOfTheStation();
            }
            EXPECT_FALSE(Logs.Contains("stands again"));
            EXPECT_FALSE(Logs.Contains("not on the grid"));
            EXPECT_FALSE(Logs.Contains("left out"));
            EXPECT_FALSE(Logs.Contains("unassigned"));
            EXPECT_EQ(Unplaced(), unplaced);
            EXPECT_EQ(CellsOfTheOthers(id), others);
            EXPECT_EQ(Describe(), stoodAgain);
            EXPECT_EQ(CellsOfTheStation(), cells);
            EXPECT_EQ(SavesOf(id), saves);
            EXPECT_EQ(Get<crew::CrewStation>().AllAssignedCrewCount(), crew);
            ExpectTheResetToCountWhatStands();
        });
        if (HasFatalFailure()) return;
        PutBack(standing.Files);
        ASSERT_EQ(Describe(), standing.Lines);
    }
}

// A module whose own unit's save holds it built stands again on free cells where no placement of its file stands for
// it, with its level, equipment and saves, told once and written at once, however its record went: the file's
// placements emptied, the last records cut off, or a record spoilt into a number, where each was lost for good beside
// its saves. Every other module keeps its cells, and the starts after it, a kill too, are silent.
TEST_F(StandingModulesTest, AModuleWhosePlacementIsGoneStandsAgainByItsOwnSaves) {
    const Grown grown = GrownAndRestarted();
    if (HasFailure()) return;
    const Standing& standing = grown.Station;
    const std::vector<std::string> unplaced = Unplaced();
    struct Row {
        const char* Name;
        // The mining placements that the file keeps, by their place in it, the others gone; a number in place of the
        // one at `AsANumber`.
        std::vector<int> Kept;
        std::optional<int> AsANumber = std::nullopt;
    };
    const Row rows[] = {{"emptied", {}}, {"the last two cut off", {0, 1}}, {"one a number", {0, 1, 2, 3}, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto spoil = [&] {
            std::string json;
            ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("MiningModule", json, {}));
            Quit();
            Json file = Json::Parse(json);
            Json placements = Json::Array();
            for (const int place : row.Kept) {
                placements.Add(place == row.AsANumber ? Json(7) : file["Save"][place]);
            }
            file.Set("Save", placements);
            Host().Files().Write("Saves/MiningModule.data", file.ToText());
        };
        std::vector<int> gone;
        for (int index = 0; index < 4; ++index) {
            if (std::ranges::count(row.Kept, index) == 0 || row.AsANumber == index) gone.push_back(index);
        }
        std::vector<std::string> cells;
        SpoilThenPutBack(standing, spoil, [&](std::string_view start) {
            if (start == "restarted") {
                for (const int index : gone) {
                    EXPECT_TRUE(
                        Logs.Claim(fmt::format("MiningModule.data: no placement of Idx {0} stands; the "
                                               "MiningModule of Idx {0} stands again with its own saves",
                                               index)));
                }
                Logs.Claim("Save[2]: expected an object");
                cells = CellsOfTheStation();
            }
            EXPECT_FALSE(Logs.Contains("stands again"));
            EXPECT_FALSE(Logs.Contains("left out"));
            EXPECT_FALSE(Logs.Contains("unassigned"));
            EXPECT_EQ(Unplaced(), unplaced);
            EXPECT_EQ(CellsOfTheStation(), cells);
            ExpectTheResetToCountWhatStands();
        });
        if (HasFatalFailure()) return;
    }
}

// The modules of a kind are walked from index 0 on past each whose placement stands, though its unit's save is gone:
// the records cut off after it stand again with their levels all the same, told once, where the walk stopped at the
// first unit's save that held no module and they were lost for good.
TEST_F(StandingModulesTest, ModulesCutOffAfterOneWhoseUnitsSaveIsGoneStandAgain) {
    Grow();
    if (HasFatalFailure()) return;
    Restart();
    ASSERT_TRUE(Mining(2));
    ASSERT_TRUE(Mining(3));
    const int level = Mining(2)->Level();
    ASSERT_GT(level, 1);
    std::string json;
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("MiningModule", json, {}));
    Quit();
    Json file = Json::Parse(json);
    Json placements = Json::Array();
    for (int place = 0; place < 2; ++place) placements.Add(file["Save"][place]);
    file.Set("Save", placements);
    Host().Files().Write("Saves/MiningModule.data", file.ToText());
    Host().Files().Delete("Saves/mining-module-1.data");

    Restart();
    for (const int index : {2, 3}) {
        EXPECT_TRUE(Logs.Claim(fmt::format(
            "MiningModule.data: no placement of Idx {0} stands; the MiningModule of Idx {0} stands again with its own "
            "saves",
            index)))
            << index;
    }
    EXPECT_FALSE(Logs.Contains("stands again"));
    ASSERT_TRUE(Mining(1));
    ASSERT_TRUE(Mining(2));
    EXPECT_EQ(Mining(2)->Level(), level);
    EXPECT_TRUE(Mining(3));
    ExpectTheResetToCountWhatStands();
}

// A grid smaller than the one that the station was built on costs the cells off it alone: each module past its edge,
// or cut by it, stands again on its kind's shape at free cells, else on a cell alone, one cut by it at its own origin
// first, where free cells nearer the centre are left, with its level, equipment and saves, told once and written at
// once, and every start after it, after a kill and under the grid that it was built on again too, finds the station as
// it then stood, where every mining module was left out for good and its crew unassigned.
TEST_F(StandingModulesTest, ASmallerGridCostsTheCellsOffItAlone) {
    Grow();
    if (HasFatalFailure()) return;
    Restart();
    const std::vector<std::string> unplaced = Unplaced();
    std::map<std::string, std::map<std::string, std::string>> saves;
    for (int index = 0; index < 4; ++index) saves[Mining(index)->Id()] = SavesOf(Mining(index)->Id());
    const int crew = Get<crew::CrewStation>().AllAssignedCrewCount();
    ASSERT_GT(crew, 0);
    // Those cut by the edge, their origins on it, which free cells nearer its centre are left for.
    std::map<std::string, Coordinate2D> cut;
    for (const ModulePtr& module : Modules().GetModulesOfType(MiningModule)) {
        if (kNineCells.Holds(module->OriginInGrid)) cut[module->Id()] = module->OriginInGrid;
    }
    ASSERT_FALSE(cut.empty());
    // Three by three: the starting modules keep their cells, and no mining module's two fit beside them.
    const auto expectToStandOnIt = [&] {
        EXPECT_EQ(Unplaced(), unplaced);
        for (const ModulePtr& module : Modules().ModulesList()) {
            for (const Coordinate2D cell : module->OccupiedCellsIDXs()) {
                EXPECT_TRUE(kNineCells.Holds(cell)) << module->Id() << " on " << cell.ToString();
            }
        }
        for (const auto& [id, kept] : saves) EXPECT_EQ(SavesOf(id), kept) << id;
        EXPECT_EQ(Get<crew::CrewStation>().AllAssignedCrewCount(), crew);
        ExpectTheResetToCountWhatStands();
        EXPECT_FALSE(Logs.Contains("left out"));
        EXPECT_FALSE(Logs.Contains("unassigned"));
    };

    StartOnNineCells(false);
    EXPECT_EQ(Logs.Count("stands again with its own saves, on the free cells"), 4);
    for (int index = 0; index < 4; ++index) {
        EXPECT_TRUE(Logs.Claim(fmt::format("the MiningModule of Idx {} stands again with its own saves", index)));
    }
    Logs.Claim("is not on the grid; the cell is left out");
    expectToStandOnIt();
    // Each cut one keeps its place, on its origin alone.
    for (const auto& [id, origin] : cut) {
        EXPECT_EQ(Modules().GetModuleByID(id)->OccupiedCellsIDXs(), std::vector<Coordinate2D>{origin}) << id;
    }
    const std::vector<std::string> standing = Describe();
    const std::vector<std::string> cells = CellsOfTheStation();
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "restarted");
        StartOnNineCells(killed);
        EXPECT_FALSE(Logs.Contains("grid"));
        EXPECT_FALSE(Logs.Contains("stands again"));
        expectToStandOnIt();
        EXPECT_EQ(Describe(), standing);
        EXPECT_EQ(CellsOfTheStation(), cells);
    }
    // The grid that it was built on again moves nothing back and takes nothing.
    Restart();
    EXPECT_FALSE(Logs.Contains("stands again"));
    expectToStandOnIt();
    EXPECT_EQ(Describe(), standing);
    EXPECT_EQ(CellsOfTheStation(), cells);
}

// A module past the edge of a grid too small for the station, which no free cell is left for, is left out, told at each
// start, and its placement waits in its file as it was read, its saves kept, however the others are written meanwhile:
// the grid that it was built on again stands it where it stood, and the station as it was, where it was gone for good.
TEST_F(StandingModulesTest, AModuleThatNoFreeCellHoldsWaitsInItsFileForRoom) {
    Grow();
    if (HasFatalFailure()) return;
    // One more power module, and a food module, the last kind to stand again, whose second cell is on the smaller grid
    // and whose origin is past its edge: it waits, with no other module of its kind, and a module that stands again
    // takes that cell.
    for (const auto& [type, cell] : {std::pair{PowerModule, Place{2, 1}}, std::pair{FoodModule, Place{-1, -2}}}) {
        const ModulePtr module = StartBuilding(type, cell);
        ASSERT_TRUE(module) << EnumName(type);
        FinishTimer(module);
        StepFrames(3);
    }
    Restart();
    ASSERT_TRUE(Modules().FirstOfType(FoodModule));
    ASSERT_EQ(Modules().FirstOfType(FoodModule)->OriginInGrid, (Place{-1, -2}));
    const std::vector<std::string> before = Describe();
    const std::vector<std::string> unplaced = Unplaced();
    // Ten modules, on nine cells.
    ASSERT_EQ(before.size(), 10u);
    const char* const waits =
        "is left out: no free cells hold its shape; its placement waits in its file for them, and its saves for it";
    std::string left;
    std::map<std::string, std::string> saves;
    for (const bool killed : {false, true, false}) {
        SCOPED_TRACE(killed ? "killed" : "restarted");
        StartOnNineCells(killed);
        EXPECT_EQ(Logs.Count(waits), 1);
        if (left.empty()) {
            for (const std::string& line : before) {
                const std::string id = line.substr(0, line.find(' '));
                if (!Modules().GetModuleByID(id)) left = id;
            }
            ASSERT_FALSE(left.empty());
            saves = SavesOf(left);
        }
        EXPECT_TRUE(Logs.Claim(waits));
        Logs.Claim("stands again with its own saves");
        Logs.Claim("is not on the grid; the cell is left out");
        EXPECT_EQ(Modules().ModulesList().size(), 9u);
        EXPECT_FALSE(Modules().GetModuleByID(left)) << left;
        EXPECT_EQ(SavesOf(left), saves);
        ExpectTheResetToCountWhatStands();
        // A module built or upgraded meanwhile writes its kind's file with the one that waits.
        Modules().PushSave();
        StepAndLand();
    }
    Logs.Claim("unassigned");
    Restart();
    EXPECT_FALSE(Logs.Contains("left out"));
    EXPECT_EQ(Unplaced(), unplaced);
    // At its own origin, on its cells past the smaller grid's edge.
    const auto own =
        std::ranges::find_if(before, [&](const std::string& line) { return line.starts_with(left + " "); });
    ASSERT_NE(own, before.end());
    EXPECT_THAT(Describe(), testing::Contains(*own));
    EXPECT_EQ(SavesOf(left), saves);
    ExpectTheResetToCountWhatStands();
}

// A module that a smaller grid has no room for, beside others of its kind that stand there, keeps its placement waiting
// in its kind's file however often the file is written meanwhile: the grid that it was built on stands it where it
// stood, without a word, where a later save of its kind dropped the placement and it stood again on other cells.
TEST_F(StandingModulesTest, APlacementWaitsInItsFileThroughEverySaveOfItsKind) {
    Grow();
    if (HasFatalFailure()) return;
    StationTest::Raise(Modules().FirstOfType(CommandModule), 1);
    CrowdTheNineCells();
    Restart();
    std::optional<GridSize> grid;
    int left = 3;
    for (; left >= 0 && !grid; --left) grid = GridWithNoRoomFor({{MiningModule, left}});
    ++left;
    ASSERT_TRUE(grid);
    const std::vector<std::string> before = Describe();
    const auto own = std::ranges::find_if(
        before, [&](const std::string& described) { return described.starts_with(Mining(left)->Id() + " "); });
    ASSERT_NE(own, before.end());
    const std::string line = *own;
    const std::map<std::string, std::string> saves = SavesOf(Mining(left)->Id());
    StartOnAGridOf(*grid, {{MiningModule, left}});
    ASSERT_FALSE(Modules().GetModulesOfType(MiningModule).empty());
    Logs.Claim("stands again with its own saves");
    Logs.Claim("is not on the grid");
    Logs.Claim("left out");
    Logs.Claim("unassigned");
    // The others of its kind written, as a build or an upgrade writes them.
    Modules().PushSave();
    StepAndLand();
    Restart();
    EXPECT_FALSE(Logs.Contains("stands again"));
    EXPECT_FALSE(Logs.Contains("left out"));
    EXPECT_THAT(Describe(), testing::Contains(line));
    EXPECT_EQ(SavesOf(Mining(left)->Id()), saves);
    ExpectTheResetToCountWhatStands();
}

// The placement that a start writes for a module that stands again lands whole or not at all wherever the disk fails:
// its write, its data's sync, its rename, its folder's sync and the delete of the landing's note each failing once, as
// the game plays on or killed right after, the next start finds the module standing once, on the same cells, with its
// level, equipment and saves, and the start after it is silent.
class StandingAgainOnAFailingDiskTest : public StandingModulesTest {
protected:
    void SetUp() override { LandThrough(test::PowerCuts::CallsWhenRecorded(), /*waitsForDisk=*/true); }
};

TEST_F(StandingAgainOnAFailingDiskTest, LandsOnceWhereverACallFails) {
    const Grown grown = GrownAndRestarted();
    if (HasFailure()) return;
    const std::string id = Mining(2)->Id();
    const std::vector<std::string> unplaced = Unplaced();
    const std::map<std::string, std::string> saves = SavesOf(id);
    EditPlacements(MiningModule, [&](Json& placement) {
        if (placement["Idx"].AsInt() != 2) return;
        placement.Set("OccupiedCellsIDXs", Json::Parse(R"([{"X": 50, "Y": 0}, {"X": 50, "Y": 1}])"));
        placement.Set("OriginInGrid", Json::Parse(R"({"X": 50, "Y": 0})"));
    });
    if (HasFatalFailure()) return;
    const platform::TemporaryFolder spoilt;
    test::PutInPlace(Host().DataFolder(), spoilt.Path());

    using Call = test::PowerCuts::Call;
    std::vector<std::pair<Call, std::string>> calls;
    {
        Relaunch();
        test::GamePowerCuts recording(*this);
        Boot();
        StepAndLand(3);
        calls = recording.CallsMade();
    }
    ASSERT_TRUE(Logs.Claim("the MiningModule of Idx 2 stands again with its own saves"));
    const std::vector<std::string> cells = CellsOfTheStation();
    // The placement's own calls, and those of the group that lands it.
    const std::string file = "Saves/MiningModule.data.unfinished";
    const auto written = std::ranges::find(calls, std::pair{Call::Write, file});
    ASSERT_NE(written, calls.end());
    std::vector<std::pair<Call, std::string>> failing = {
        {Call::Write, file}, {Call::DataSync, file}, {Call::Rename, file}};
    for (const auto& group : {std::pair{Call::SyncFolder, std::string("Saves")},
                              std::pair{Call::Unlink, std::string("landing.unfinished")}}) {
        ASSERT_NE(std::find(written, calls.end(), group), calls.end()) << group.second;
        failing.push_back(group);
    }
    const auto expectToStandOnce = [&] {
        EXPECT_EQ(Unplaced(), unplaced);
        EXPECT_EQ(CellsOfTheStation(), cells);
        EXPECT_EQ(SavesOf(id), saves);
        ExpectTheResetToCountWhatStands();
        EXPECT_FALSE(Logs.Contains("left out"));
    };
    for (const auto& [kind, path] : failing) {
        const int skipped = static_cast<int>(
            std::count(calls.begin(), std::find(written, calls.end(), std::pair{kind, path}), std::pair{kind, path}));
        for (const bool killed : {false, true}) {
            SCOPED_TRACE(fmt::format("the call of kind {} on {} failing, {}", static_cast<int>(kind), path,
                                     killed ? "then a kill" : "played on"));
            Quit();
            test::PutInPlace(spoilt.Path(), Host().DataFolder());
            const auto kill = std::make_shared<test::KillAfterTheFailures>(Host().DataFolder());
            if (killed) BeforeEachLandingStep = kill->Step();
            Relaunch();
            BeforeEachLandingStep = nullptr;
            {
                test::GamePowerCuts refusing(*this);
                refusing.FailOnce(kind, path, skipped);
                kill->Watch(&refusing);
                Boot();
                StepAndLand(3);
                ASSERT_EQ(refusing.FailuresToCome(), 0u) << "the landing made that call no more";
                EXPECT_TRUE(Logs.Claim("the MiningModule of Idx 2 stands again with its own saves"));
                expectToStandOnce();
                if (killed) {
                    ASSERT_TRUE(test::BootAsTheKillLeftIt(*this, *kill)) << "no step of landing came after the failure";
                    // Stood again by this start where the kill came before the placement landed.
                    Logs.Claim("the MiningModule of Idx 2 stands again with its own saves");
                } else {
                    LandWhatIsHeld();
                    EXPECT_FALSE(Host().Files().WriteTrouble()) << "the placement never landed";
                }
                expectToStandOnce();
            }
            Restart();
            EXPECT_FALSE(Logs.Contains("stands again"));
            EXPECT_FALSE(Logs.Contains("not on the grid"));
            expectToStandOnce();
            if (HasFatalFailure()) return;
        }
    }
}

// A placement's build direction, which only the construction's effect is drawn by, and its list of cells cost that
// value alone where they cannot be read or the list is lacking, where each left the placement out for good with its
// crew unassigned: the origin tells where it stands, on its kind's shape there, where those cells are free, as a lost
// cell does.
TEST_F(StandingModulesTest, AnUnreadableBuildDirectionOrListOfCellsCostsThatValueAlone) {
    const Grown grown = GrownAndRestarted();
    if (HasFailure()) return;
    const Standing& standing = grown.Station;
    const double income = grown.Income;
    // What stands in mining-2's placement for the member, none where it lacks it.
    struct Case {
        const char* member;
        const char* value;
        const char* leftOut;
    };
    const Case cases[] = {
        {"BuildDirection", R"({"X": "NaN", "Y": 0})", "is left out"},
        {"BuildDirection", R"({"X": 1, "Y": 1e18})", "is left out"},
        {"OccupiedCellsIDXs", nullptr, "is left out: its cells"},
        {"OccupiedCellsIDXs", "null", "is left out: its cells"},
        {"OccupiedCellsIDXs", "7", "is left out: its cells"},
        {"OccupiedCellsIDXs", R"("x")", "is left out: its cells"},
        {"OccupiedCellsIDXs", "[]", "is left out: its cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.member, c.value ? c.value : "missing"));
        const auto spoil = [&] {
            EditPlacements(MiningModule, [&](Json& placement) {
                if (placement["Idx"].AsInt() != 2) return;
                Json spoilt = Json::Object();
                for (const auto& [name, value] : placement.Members()) {
                    if (name != c.member) spoilt.Set(name, value);
                }
                if (c.value) spoilt.Set(c.member, Json::Parse(c.value));
                placement = spoilt;
            });
        };
        ExpectTheSpoilToCostThatValueAlone(standing, income, c.leftOut, spoil);
        if (HasFatalFailure()) return;
    }
}

// An index that cannot be read costs that value alone where the placement's id, which the game writes beside it, names
// an index that is free: the module stands there with its level, equipment and what it earns, told once, and is
// written whole at once, where it was left out for good. An id that names nothing, or an index that a sound placement
// has, even one later in the file, leaves the record out as before, with a warning that says so, and the module, which
// its own saves hold, stands again on free cells, told once.
TEST_F(StandingModulesTest, AnUnreadableIdxIsTheIndexThatItsIdNames) {
    const Grown grown = GrownAndRestarted();
    if (HasFailure()) return;
    const Standing& standing = grown.Station;
    const double income = grown.Income;
    const std::vector<std::string> unplaced = Unplaced();
    struct Row {
        const char* Idx;
        // The id written beside it, none where the placement keeps its own, "" where it lacks one.
        const char* Id;
        // What the warning says that comes of it, after the place and the value.
        const char* Told;
    };
    constexpr const char* kStands = "; its Id \"mining-module-2\" names Idx 2, at which the placement stands";
    const Row rows[] = {
        {R"("x")", nullptr, kStands},
        {"null", nullptr, kStands},
        {"1.5", nullptr, kStands},
        {"1e18", nullptr, kStands},
        // Below every index, where it was left out for good beside its module's saves.
        {"-1", nullptr, kStands},
        {R"("x")", "mining-module-x", "names no module of its kind: the record is left out"},
        {"1.5", "power-module-2", "names no module of its kind: the record is left out"},
        {"null", "", "names no module of its kind: the record is left out"},
        {"1e18", "mining-module-02", "names no module of its kind: the record is left out"},
        {"1.5", "mining-module--1", "names no module of its kind: the record is left out"},
        {R"("x")", "mining-module-3", "names Idx 3, which another placement has: the record is left out"},
        {R"("x")", "mining-module-9999", "names Idx 9999, and the station holds at most"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(fmt::format("Idx {} Id {}", row.Idx, row.Id ? row.Id : "as written"));
        const bool stands = row.Told == kStands;
        const auto spoil = [&] {
            EditPlacements(MiningModule, [&](Json& placement) {
                if (placement["Idx"].AsInt() != 2) return;
                placement.Set("Idx", Json::Parse(row.Idx));
                if (!row.Id) return;
                if (*row.Id) {
                    placement.Set("Id", Json(std::string(row.Id)));
                } else {
                    placement.Remove("Id");
                }
            });
        };
        SpoilThenPutBack(standing, spoil, [&](std::string_view start) {
            if (start == "restarted") {
                EXPECT_EQ(Logs.Count(row.Told), 1);
                EXPECT_EQ(Logs.Count("MiningModule.data: Save[2].Idx: "), 1);
                Logs.Claim(row.Told);
            }
            EXPECT_FALSE(Logs.Contains("Save[2]"));
            if (stands) {
                EXPECT_FALSE(Logs.Contains("is left out"));
                EXPECT_FALSE(Logs.Contains("unassigned"));
                ExpectToStandAs(standing);
                EXPECT_DOUBLE_EQ(Income(), income);
                return;
            }
            EXPECT_EQ(Logs.Claim("MiningModule.data: no placement of Idx 2 stands; the MiningModule of Idx 2 stands "
                                 "again with its own saves, on the free cells"),
                      start == "restarted");
            EXPECT_FALSE(Logs.Contains("unassigned"));
            EXPECT_EQ(Unplaced(), unplaced);
        });
        if (HasFatalFailure()) return;
    }
}

// An index that reads as a whole number but is not the one that the placement's id names, where no module of its kind
// was ever built at it and the id's index is free, its saves holding the module, is a spoilt index: the module stands
// at its id's index with its level, equipment and what it earns, told once, where a new module was begun at the spoilt
// index from nothing without a word and written under that index's id, so that nothing told the module again.
TEST_F(StandingModulesTest, AnIdxThatItsIdDoesNotNameIsTheIndexThatItsIdNames) {
    const Grown grown = GrownAndRestarted();
    if (HasFailure()) return;
    const Standing& standing = grown.Station;
    const double income = grown.Income;
    for (const int idx : {4, 99}) {
        SCOPED_TRACE(fmt::format("Idx {}", idx));
        const auto spoil = [&] {
            EditPlacements(MiningModule, [&](Json& placement) {
                if (placement["Idx"].AsInt() == 2) placement.Set("Idx", Json(idx));
            });
        };
        SpoilThenPutBack(standing, spoil, [&](std::string_view start) {
            if (start == "restarted") {
                EXPECT_EQ(Logs.Count("MiningModule.data: Save[2].Idx: "), 1);
                Logs.Claim("MiningModule.data: Save[2].Idx: ");
            }
            EXPECT_FALSE(Logs.Contains("is left out"));
            EXPECT_FALSE(Logs.Contains("unassigned"));
            EXPECT_FALSE(Mining(idx));
            ExpectToStandAs(standing);
            EXPECT_DOUBLE_EQ(Income(), income);
        });
        if (HasFatalFailure()) return;
    }
}

// Modules built side by side under a shape that a published config gave, one a row above the other, keep their cells
// once the game's own shape is back: none is put into the game's own shape over its neighbour's origin, so none is left
// out. Their placements are written as the game writes those of that shape.
TEST_F(StandingModulesTest, ModulesBuiltSideBySideUnderAWithdrawnShapeKeepTheirCells) {
    Grow();
    if (HasFatalFailure()) return;
    Restart();
    std::set<std::pair<int, int>> taken;
    for (const ModulePtr& module : Modules().ModulesList()) {
        for (const Coordinate2D cell : module->OccupiedCellsIDXs()) taken.insert({cell.X, cell.Y});
    }
    // Four free cells, two by two, for mining-2 below and mining-3 above it, each along X.
    std::optional<Coordinate2D> corner;
    for (int x = -4; x <= 3 && !corner; ++x) {
        for (int y = -5; y <= 3 && !corner; ++y) {
            if (!taken.contains({x, y}) && !taken.contains({x + 1, y}) && !taken.contains({x, y + 1}) &&
                !taken.contains({x + 1, y + 1}))
                corner = Coordinate2D{x, y};
        }
    }
    ASSERT_TRUE(corner);
    EditPlacements(MiningModule, [&](Json& placement) {
        const int index = placement["Idx"].AsInt();
        if (index != 2 && index != 3) return;
        const Coordinate2D origin{corner->X, corner->Y + (index == 3 ? 1 : 0)};
        Json cells = Json::Array();
        cells.Add(CellAt(origin));
        cells.Add(CellAt(origin + Place{1, 0}));
        placement.Set("OccupiedCellsIDXs", cells);
        placement.Set("OriginInGrid", CellAt(origin));
    });
    if (HasFatalFailure()) return;
    const Standing standing = Restarted({});
    ASSERT_EQ(Modules().NumberOfModules(MiningModule), 4);
    AtEachStartAroundAKill([&](std::string_view) {
        EXPECT_FALSE(Logs.Contains("is left out"));
        ExpectToStandAs(standing);
    });
}

// A kind's file that cannot be read at all, its placements no list or null or its bytes spoilt, or that is gone, costs
// their cells alone: each module of the kind that its own saves hold stands again, on free cells beside the station,
// with its level, equipment, crew, the work under way in it and what it earns, and a starting one where it began, each
// told with the file's name; the start writes the placements whole at once, so that the next start, and one after a
// kill, stands the same without a word, and the reset counts what each start stands. Every module of the kind but the
// starting ones was left out, silently where the file held null or was gone, and its crew unassigned, until the file
// was written over by the next one built. A kind never built has no file, and a unit's save of it that cannot be read
// raises no module from nothing. Every kind's file gone or spoilt at once so stands the station that the modules' saves
// hold, where a new game's station was built over them.
struct UnreadableKindCase {
    const char* Name;
    EModuleType Type;
    // The payload of its file; none for bytes that are no record, or for the file deleted.
    const char* Payload;
    bool Deleted = false;
    // The indexes of the kind's modules that stand again on free cells.
    std::vector<int> StandAgain;
    // A second power module is built, an upgrade of the second mining module begun, and a fifth one's construction.
    bool MoreUnderWay = false;
    // A unit's save spoilt before the start.
    const char* SpoiltUnit = nullptr;
    // The file of every kind, not of `Type` alone, whose others then stand again as the grown station holds them.
    bool EveryKind = false;
};

class UnreadableKindTest : public StandingModulesTest, public testing::WithParamInterface<UnreadableKindCase> {
protected:
    // The kinds that a new game's station begins with.
    static constexpr EModuleType kStartingKinds[] = {CommandModule, PowerModule, OxygenModule, DormitoryModule};
};

TEST_P(UnreadableKindTest, StandsEveryModuleThatItsOwnSavesHold) {
    const UnreadableKindCase& c = GetParam();
    Grow();
    if (HasFatalFailure()) return;
    int upgrading = 0;
    if (c.MoreUnderWay) {
        const ModulePtr power = BuildOnAFreeCell(PowerModule, kBesideTheStation);
        ASSERT_TRUE(power);
        FinishTimer(power);
        StepFrames(3);
        ASSERT_TRUE(StartUpgrade(Mining(1)));
        upgrading = Mining(1)->Level();
        ASSERT_TRUE(BuildOnAFreeCell(MiningModule, kMiningCells));
        StepSeconds(2);
    }
    Restart();
    const std::vector<std::string> before = Unplaced();
    const double income = Income();
    const int crew = Get<crew::CrewStation>().AllAssignedCrewCount();
    ASSERT_GT(crew, 0);
    std::vector<EModuleType> kinds = {c.Type};
    if (c.EveryKind) {
        kinds.clear();
        for (const EModuleType kind : EnumValues<EModuleType>()) {
            if (Host().Files().Exists(fmt::format("Saves/{}.data", kind))) kinds.push_back(kind);
        }
    }
    std::map<EModuleType, std::string> json;
    for (const EModuleType kind : kinds) {
        if (!c.Deleted) {
            ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson(std::string(EnumName(kind)), json[kind], {}));
        }
    }
    Quit();
    for (const EModuleType kind : kinds) {
        const std::string file = fmt::format("Saves/{}.data", kind);
        if (c.Deleted) {
            Host().Files().Delete(file);
        } else if (c.Payload) {
            Json placements = Json::Parse(json[kind]);
            placements.Set("Save", Json::Parse(c.Payload));
            Host().Files().Write(file, placements.ToText());
        } else {
            Host().Files().Write(file, "garbage{");
        }
    }
    if (c.SpoiltUnit) Host().Files().Write(fmt::format("Saves/{}.data", c.SpoiltUnit), "garbage{");

    Restart();
    for (const EModuleType kind : kinds) {
        const std::string key(EnumName(kind));
        if (!c.Deleted) {
            EXPECT_TRUE(Logs.Claim(key + ".data: the placements of the kind cannot be read"));
        }
        if (std::ranges::count(kStartingKinds, kind) > 0) {
            EXPECT_TRUE(Logs.Claim(fmt::format(
                "The placements of {} cannot be read whole: its starting module of Idx 0 stands where it began", key)));
        }
        std::vector<int> again = kind == c.Type ? c.StandAgain : std::vector<int>{};
        if (c.EveryKind && kind == PowerModule && c.MoreUnderWay) again = {1};
        for (const int index : again) {
            EXPECT_TRUE(
                Logs.Claim(fmt::format("{}.data: the placements {}; the {} of Idx {} stands again with its own "
                                       "saves, on the free cells",
                                       key, c.Deleted ? "are lost" : "cannot be read", key, index)));
        }
    }
    EXPECT_FALSE(Logs.Contains("stands again"));
    EXPECT_EQ(Unplaced(), before);
    // A mining module's yield is told by its place.
    EXPECT_GT(Income(), income / 2);
    EXPECT_EQ(Get<crew::CrewStation>().AllAssignedCrewCount(), crew);
    ExpectTheResetToCountWhatStands();
    if (c.MoreUnderWay) {
        // The work under way goes on to its end.
        ExpectStillUpgrading(Mining(1), upgrading);
        ASSERT_TRUE(Mining(4));
        EXPECT_TRUE(Mining(4)->IsInUnlockProcess());
        FinishTimer(Mining(1));
        FinishTimer(Mining(4));
        StepSeconds(2);
        EXPECT_EQ(Mining(1)->Level(), upgrading + 1);
        EXPECT_EQ(Mining(4)->Level(), 1);
    }
    const double earns = Income();
    const std::vector<std::string> standing = Describe();
    const std::vector<std::string> cells = CellsOfTheStation();
    AtEachStartAroundAKill([&](std::string_view) {
        EXPECT_FALSE(Logs.Contains("cannot be read"));
        EXPECT_FALSE(Logs.Contains("stands again"));
        EXPECT_FALSE(Logs.Contains("left out"));
        EXPECT_EQ(Describe(), standing);
        ExpectToStandOn(cells);
        EXPECT_DOUBLE_EQ(Income(), earns);
        EXPECT_EQ(Get<crew::CrewStation>().AllAssignedCrewCount(), crew);
        ExpectTheResetToCountWhatStands();
    });
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableKindTest,
    testing::Values(
        UnreadableKindCase{"MiningPlacementsOfNoList", MiningModule, "7", false, {0, 1, 2, 3}},
        UnreadableKindCase{"MiningPlacementsOfNull", MiningModule, "null", false, {0, 1, 2, 3}},
        UnreadableKindCase{"SpoiltMiningPlacements", MiningModule, nullptr, false, {0, 1, 2, 3}},
        UnreadableKindCase{"CommandPlacementsOfNull", CommandModule, "null"},
        UnreadableKindCase{"PowerPlacementsOfNull", PowerModule, "null", false, {1}, true},
        UnreadableKindCase{
            "MiningPlacementsOfNullWithWorkUnderWay", MiningModule, "null", false, {0, 1, 2, 3, 4}, true},
        UnreadableKindCase{"MiningPlacementsDeleted", MiningModule, nullptr, true, {0, 1, 2, 3}},
        UnreadableKindCase{
            "MiningPlacementsDeletedWithWorkUnderWay", MiningModule, nullptr, true, {0, 1, 2, 3, 4}, true},
        UnreadableKindCase{"CommandPlacementsDeleted", CommandModule, nullptr, true},
        UnreadableKindCase{"PowerPlacementsDeleted", PowerModule, nullptr, true, {1}, true},
        UnreadableKindCase{"NeverBuiltKindWithASpoiltUnit", FoodModule, nullptr, true, {}, false, "food-module-0"},
        UnreadableKindCase{
            "EveryKindsPlacementsDeleted", MiningModule, nullptr, true, {0, 1, 2, 3, 4}, true, nullptr, true},
        UnreadableKindCase{
            "EveryKindsPlacementsSpoilt", MiningModule, nullptr, false, {0, 1, 2, 3, 4}, true, nullptr, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// A unit's save whose bytes are no record, or that is gone, beside its kind's file gone, costs its own module alone:
// the walk over the units' saves goes on past it, up to the last whose unit has a save, so that each module after it
// that its save holds built stands again, under a published limit below them too, where every one after that save was
// lost for good; the spoilt one raises nothing, the last of the kind too, and its save is left as it is. A file that
// cannot be read (bytes that are no record, no list, null) or of no placement is as one that is gone, where the spoilt
// save beside one that could not be read was raised at level 1 from nothing, a never built one too (a fifth mining
// module past the limit), and written over. The start after it, and one after a kill, stand the same without a word of
// the placements.
struct SpoiltUnitCase {
    const char* Name;
    // Of a module built, or of one never built (4).
    int Index;
    bool Deleted = false;
    // A published limit of the mining modules below those that stand.
    bool Limited = false;
    // The placements file's `Save`, or "bytes" for bytes that are no record; none for the file deleted.
    const char* Placements = nullptr;
};

class ASpoiltUnitBesideALostFileTest : public StandingModulesTest,
                                       public testing::WithParamInterface<SpoiltUnitCase> {};

TEST_P(ASpoiltUnitBesideALostFileTest, CostsItsOwnModuleAlone) {
    const SpoiltUnitCase& c = GetParam();
    const int spoilt = c.Index;
    Grow();
    if (HasFatalFailure()) return;
    if (c.Limited) Publish("DefaultStationConfig", StationConfigWithMiningLimit(Json(2)));
    Restart();
    std::vector<std::string> others = Unplaced();
    std::erase_if(others,
                  [&](const std::string& line) { return line.starts_with(fmt::format("mining-module-{} ", spoilt)); });
    ASSERT_EQ(others.size() + (spoilt < 4 ? 1 : 0), Unplaced().size());
    std::string placements;
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("MiningModule", placements, {}));
    Quit();
    const std::string unit = fmt::format("Saves/mining-module-{}.data", spoilt);
    const std::string_view read = c.Placements ? c.Placements : "";
    if (!c.Placements) {
        Host().Files().Delete("Saves/MiningModule.data");
    } else if (read == "bytes") {
        Host().Files().Write("Saves/MiningModule.data", "garbage{");
    } else {
        Json file = Json::Parse(placements);
        file.Set("Save", Json::Parse(c.Placements));
        Host().Files().Write("Saves/MiningModule.data", file.ToText());
    }
    if (c.Deleted) {
        Host().Files().Delete(unit);
    } else {
        Host().Files().Write(unit, "garbage{");
    }

    Restart();
    if (c.Placements && read != "[]") {
        EXPECT_TRUE(Logs.Claim("MiningModule.data: the placements of the kind cannot be read"));
    }
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(Logs.Claim(fmt::format("the MiningModule of Idx {} stands again with its own saves", index)),
                  index != spoilt)
            << index;
    }
    EXPECT_FALSE(Logs.Contains("stands again"));
    EXPECT_FALSE(Mining(spoilt));
    EXPECT_EQ(Unplaced(), others);
    ExpectTheResetToCountWhatStands();
    const std::vector<std::string> standing = Describe();
    const std::vector<std::string> cells = CellsOfTheStation();
    AtEachStartAroundAKill([&](std::string_view) {
        EXPECT_FALSE(Logs.Contains("placements"));
        EXPECT_FALSE(Logs.Contains("stands again"));
        EXPECT_EQ(Describe(), standing);
        ExpectToStandOn(cells);
        ExpectTheResetToCountWhatStands();
        if (!c.Deleted) {
            EXPECT_EQ(Host().Files().Read(unit), "garbage{");
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Units, ASpoiltUnitBesideALostFileTest,
                         testing::Values(SpoiltUnitCase{"SpoiltAt2", 2}, SpoiltUnitCase{"SpoiltAtTheLast", 3},
                                         SpoiltUnitCase{"DeletedAt2", 2, true},
                                         SpoiltUnitCase{"DeletedAt2UnderALimitOf2", 2, true, true},
                                         SpoiltUnitCase{"SpoiltNeverBuilt", 4},
                                         SpoiltUnitCase{"SpoiltAt2BesideSpoiltBytes", 2, false, false, "bytes"},
                                         SpoiltUnitCase{"SpoiltAt2BesideNull", 2, false, false, "null"},
                                         SpoiltUnitCase{"SpoiltAt2BesideAString", 2, false, false, R"("x")"},
                                         SpoiltUnitCase{"SpoiltAt2BesideNoPlacement", 2, false, false, "[]"},
                                         SpoiltUnitCase{"SpoiltNeverBuiltBesideSpoiltBytes", 4, false, false, "bytes"},
                                         SpoiltUnitCase{"SpoiltNeverBuiltBesideNull", 4, false, false, "null"},
                                         SpoiltUnitCase{"SpoiltNeverBuiltBesideAString", 4, false, false, R"("x")"},
                                         SpoiltUnitCase{"SpoiltNeverBuiltBesideNoPlacement", 4, false, false, "[]"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// An entry of a kind's file that is no placement, a number, text, null or a list, costs that entry alone:
// the placements around it stand with their levels and income, and the reset counts them, where it cost every module
// of the kind, and the file is written without it when the station's placements are next saved.
TEST_F(StandingModulesTest, AStrayEntryAmongThePlacementsCostsThatEntryAlone) {
    Grow();
    const std::vector<std::string> before = Describe();
    const double income = Income();
    ASSERT_GT(income, 0);
    std::string json;
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("MiningModule", json, {}));
    for (const char* stray : {"7", R"("mining")", "null", "[]"}) {
        SCOPED_TRACE(stray);
        Quit();
        Json file = Json::Parse(json);
        Json placements = Json::Array();
        for (int entry = 0; entry < file["Save"].Size(); ++entry) {
            if (entry == 2) placements.Add(Json::Parse(stray));
            placements.Add(file["Save"][entry]);
        }
        file.Set("Save", placements);
        Host().Files().Write("Saves/MiningModule.data", file.ToText());
        Restart();
        EXPECT_TRUE(Logs.Claim("Saves/MiningModule.data: Save[2]"));
        EXPECT_EQ(Describe(), before);
        EXPECT_DOUBLE_EQ(Income(), income);
        EXPECT_EQ(CountedByTheReset(), before.size());
        // Killed, so that only what the start wrote stands: the file may still hold the entry, which costs no more.
        Kill();
        Logs.Claim("Saves/MiningModule.data: Save[2]");
        EXPECT_FALSE(Logs.Contains("left out"));
        EXPECT_EQ(Describe(), before);
        EXPECT_DOUBLE_EQ(Income(), income);
    }
}

// A placement of a kind that has no config stands nowhere: it holds no cell, so the module on whose cell it was written
// stands, and the reset counts it as no module, where it counted it.
TEST_F(StandingModulesTest, APlacementOfAKindWithoutAConfigIsNoModule) {
    Grow();
    const std::vector<std::string> before = Describe();
    const Coordinate2D cell = Mining(0)->OriginInGrid;
    Quit();
    Host().Files().Write(
        "Saves/InfirmaryModule.data",
        fmt::format(
            R"({{"BuildVersionData": {{"Version": "1.0.0", "BuildNumber": 1}}, "SaveVersion": 0, "Save": [)"
            R"({{"Idx": 0, "OccupiedCellsIDXs": [{{"X": {0}, "Y": {1}}}], "OriginInGrid": {{"X": {0}, "Y": {1}}},)"
            R"( "ModuleType": 6, "ModuleState": 3}}]}})",
            cell.X, cell.Y));
    for (int start = 0; start < 2; ++start) {
        Restart();
        EXPECT_TRUE(
            Logs.Claim("InfirmaryModule.data: the placement of Idx 0 is left out: it has no config or no template"));
        EXPECT_EQ(Describe(), before);
        ExpectTheResetToCountWhatStands();
    }
}

// A new game's starting modules keep each other's cells by the same rule: a published command module of two cells,
// whose second is the dormitory's origin, stands on its own, where the dormitory was left out.
TEST_F(StandingModulesTest, ANewGamesStartingModulesKeepEachOthersCells) {
    Boot();
    PublishShape(CommandModule, Json::Parse("[[0, 0], [0, 1]]"));
    BeginANewGameUnder(Json::Parse(*Resources::LoadText("GameWideInitialConfig")));
    EXPECT_TRUE(Logs.Claim("CommandModule: its starting module stands on 1 of the 2 cells of its shape"));
    EXPECT_EQ(Modules().ModulesList().size(), 4u);
    EXPECT_EQ(Modules().FirstOfType(CommandModule)->OccupiedCellsIDXs(), (std::vector<Coordinate2D>{{0, 0}}));
    ASSERT_TRUE(Modules().FirstOfType(DormitoryModule));
    EXPECT_EQ(Modules().FirstOfType(DormitoryModule)->OccupiedCellsIDXs(), (std::vector<Coordinate2D>{{0, 1}}));
}

// A starting module of two cells that looks the other way starts from its other cell, and is written so: each start
// after a new game's, around a kill, finds it whole and stands it where it began, on the same cells.
TEST_F(StandingModulesTest, AStartingModuleOfTwoCellsTurnedKeepsItsCells) {
    Boot();
    const Json builtIn = Json::Parse(*Resources::LoadText("GameWideInitialConfig"));
    for (const char* look : {"NegY", "PosX"}) {
        SCOPED_TRACE(look);
        Json modules = builtIn["BuildingSystemConfig"]["Modules"];
        modules.Add(Json::Parse(fmt::format(
            R"({{"ModuleType": "FoodModule", "OriginInGrid": {{"X": 0, "Y": -2}}, "InitialLevel": 1,
                 "ModuleState": "Working", "LookDirection": "{}"}})",
            look)));
        BeginANewGameUnder(WithStartingModules(builtIn, modules));
        ASSERT_TRUE(Modules().FirstOfType(FoodModule));
        ASSERT_EQ(Modules().FirstOfType(FoodModule)->OccupiedCellsIDXs().size(), 2U);
        EXPECT_EQ(Modules().FirstOfType(FoodModule)->OriginInGrid,
                  Modules().FirstOfType(FoodModule)->OccupiedCellsIDXs().back());
        const Standing standing{CellsOfTheStation(), Describe(), {}};
        AtEachStartAroundAKill([&](std::string_view) {
            EXPECT_FALSE(Logs.Contains("is left out"));
            EXPECT_FALSE(Logs.Contains("stands where it began"));
            ExpectToStandAs(standing);
        });
        if (HasFatalFailure()) return;
    }
}

// A published top level below that of a module or its equipment shows it at that level, and the built-in one published
// again gives it back whole.
TEST_F(StandingModulesTest, ALoweredTopLevelShowsAModuleAtItAndGivesItBack) {
    Grow();
    const std::vector<std::string> before = Describe();
    const auto builtIn = [](const std::string& path) { return Json::Parse(*Resources::LoadText(path)); };
    const std::string module = "Config/Modules/MiningModuleConfig";
    const std::string receptacle = "Config/Equipment/MiningModule/json/EquipmentUnloadingReceptacleConfig";
    Json lowered = builtIn(module);
    lowered.Set("MaxLevel", 2);
    Publish("MiningModuleConfig", lowered);
    lowered = builtIn(receptacle);
    lowered.Set("MaxLevel", 1);
    Publish("EquipmentUnloadingReceptacleConfig", lowered);
    for (int restart = 0; restart < 2; ++restart) {
        Restart();
        EXPECT_EQ(Mining(2)->Level(), 2);
        EXPECT_TRUE(Mining(2)->IsMaxLevel());
        EXPECT_EQ(Mining(2)->EquipmentModels().front()->Level(), 1);
    }

    Publish("MiningModuleConfig", builtIn(module));
    Publish("EquipmentUnloadingReceptacleConfig", builtIn(receptacle));
    Restart();
    EXPECT_EQ(Describe(), before);

    // A top level below 1, which no built module can be played at, keeps the built-in one.
    for (const int top : {0, -5}) {
        lowered = builtIn(module);
        lowered.Set("MaxLevel", top);
        Publish("MiningModuleConfig", lowered);
        lowered = builtIn(receptacle);
        lowered.Set("MaxLevel", top);
        Publish("EquipmentUnloadingReceptacleConfig", lowered);
        Restart();
        EXPECT_EQ(Describe(), before) << "under a top level of " << top;
    }
}

// A published top level below the level that a piece of equipment or a module stands at bounds what may be bought,
// never what stands: the unit is shown at the top and raised no further, and works where it stands, so that what each
// unit gives, the station's rooms, its income and every record stay as they were under it and over a second start, and
// the built-in published again gives all back as it was; where an ore processor kept at level 6 under a top of 2 paid
// as one of level 2, and a battery's room shrank below the stock that it held.
TEST_F(StandingModulesTest, ALoweredTopLevelTakesNothingFromWhatAUnitGives) {
    Grow();
    const ModulePtr power = Modules().FirstOfType(PowerModule);
    ASSERT_TRUE(power);
    const auto piece = [](const ModulePtr& module, std::string_view id) {
        for (const UnitPtr& unit : module->EquipmentModels()) {
            if (unit->OriginalId() == id) return unit;
        }
        return UnitPtr();
    };
    for (const auto& [module, id] :
         {std::pair{Mining(2), "equipment-ore-processing"}, std::pair{power, "equipment-battery"}}) {
        const UnitPtr unit = piece(module, id);
        ASSERT_TRUE(unit) << id;
        while (unit->Level() < 6) {
            Cash().SetAmount(1e15);
            ASSERT_TRUE(module->UpgradeEquipment(unit, Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies()))
                << id << " at " << unit->Level();
        }
    }
    StepSeconds(2);
    Restart();
    const std::vector<std::string> before = Describe();
    const std::vector<std::string> gives = Gives();
    // The lines that changed, in one way or the other.
    const auto changed = [&gives](const std::vector<std::string>& now) {
        std::vector<std::string> lines;
        std::ranges::set_symmetric_difference(now, gives, std::back_inserter(lines));
        return lines;
    };
    const auto records = [&] {
        std::map<std::string, std::string> files = MiningFiles();
        files.merge(SavesOf(power->Id()));
        return files;
    };
    const std::map<std::string, std::string> files = records();
    ASSERT_EQ(Mining(2)->Level(), 3);

    struct Row {
        const char* Name;
        std::string File;
        // The unit that the lowered top shows at 2, and a step of it bought, which is refused.
        std::function<int()> Shown;
        std::function<bool()> Buy;
    };
    const auto pieceOf = [&](EModuleType type, int index, std::string id) {
        return [this, type, index, id, piece] { return piece(Find(type, index), id); };
    };
    const auto equipmentRow = [&](const char* name, const char* folder, EModuleType type, int index, std::string id) {
        const auto unit = pieceOf(type, index, id);
        return Row{name, fmt::format("Config/Equipment/{}/json/{}", folder, name), [unit] { return unit()->Level(); },
                   [this, unit, type, index] {
                       Cash().SetAmount(1e15);
                       return Find(type, index)
                           ->UpgradeEquipment(unit(), Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies());
                   }};
    };
    const Row rows[] = {
        equipmentRow("EquipmentOreProcessingConfig", "MiningModule", MiningModule, 2, "equipment-ore-processing"),
        equipmentRow("EquipmentBatteryConfig", "PowerModule", PowerModule, 0, "equipment-battery"),
        {"MiningModuleConfig", "Config/Modules/MiningModuleConfig", [this] { return Mining(2)->Level(); },
         [this] { return StartUpgrade(Mining(2)); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const Json builtIn = Json::Parse(*Resources::LoadText(row.File));
        Json lowered = builtIn;
        lowered.Set("MaxLevel", 2);
        Publish(row.Name, lowered);
        for (int start = 0; start < 2; ++start) {
            Restart();
            EXPECT_EQ(row.Shown(), 2) << "start " << start;
            EXPECT_THAT(changed(Gives()), testing::IsEmpty()) << "start " << start;
            EXPECT_EQ(records(), files) << "start " << start;
        }
        EXPECT_FALSE(row.Buy());
        EXPECT_EQ(row.Shown(), 2);

        Publish(row.Name, builtIn);
        for (int start = 0; start < 2; ++start) {
            Restart();
            EXPECT_EQ(Describe(), before) << "start " << start;
            EXPECT_THAT(changed(Gives()), testing::IsEmpty()) << "start " << start;
            EXPECT_EQ(records(), files) << "start " << start;
        }
        EXPECT_FALSE(Logs.Contains("is outside"));
    }
}

// A level reached under a published top above the game's own is the player's: the built-in config shows the module
// and its equipment at its own top, pays and charges for that, and writes every record back as it was, so that the
// higher top published again finds them where they were.
TEST_F(StandingModulesTest, ALevelReachedUnderAHigherPublishedTopStaysWhenTheBuiltInReturns) {
    Grow();
    const Tops tops = GamesTops();
    RaisePastThe(tops);
    if (HasFatalFailure()) return;
    const std::vector<std::string> before = Describe();
    const double income = Income();
    Restart();
    const std::map<std::string, std::string> files = MiningFiles();

    Publish("MiningModuleConfig", BuiltInConfig(MiningModule));
    Publish("EquipmentUnloadingReceptacleConfig", BuiltInReceptacle());
    for (int restart = 0; restart < 2; ++restart) {
        Restart();
        EXPECT_EQ(Mining(2)->Level(), tops.Module);
        EXPECT_TRUE(Mining(2)->IsMaxLevel());
        EXPECT_EQ(Mining(2)->EquipmentModels().front()->Level(), tops.Equipment);
        EXPECT_FALSE(Mining(2)->UpgradeEquipment(Mining(2)->EquipmentModels().front(),
                                                 Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies()));
        EXPECT_GT(Income(), 0);
        EXPECT_LT(Income(), income);
        EXPECT_EQ(MiningFiles(), files) << "after restart " << restart;
        EXPECT_FALSE(Logs.Contains("is outside"));
    }

    PublishTopsAbove(tops);
    Restart();
    EXPECT_EQ(Describe(), before);
    EXPECT_DOUBLE_EQ(Income(), income);
    EXPECT_EQ(MiningFiles(), files);
}

// A level kept past the top keeps the lock of its next step with it: the built-in config, which has no lock at its own
// top, writes both back as they were, so that the higher top published again neither gives that step unpaid nor loses
// the wait that was under way.
TEST_F(StandingModulesTest, AKeptLevelKeepsTheLockOfItsNextStepWhenTheBuiltInReturns) {
    Grow();
    const Json builtIn = BuiltInConfig(MiningModule);
    const int top = builtIn["MaxLevel"].AsInt();
    const Json raised = RaisedWithLocks(builtIn);
    Publish("MiningModuleConfig", raised);
    Restart();
    // The second module waits for the step to be bought, the third is on its way to it.
    for (const int index : {1, 2}) {
        const ModulePtr module = Mining(index);
        while (module->Level() < top + 1) {
            ASSERT_TRUE(StartUpgrade(module)) << module->Level();
            FinishTimer(module);
            StepFrames(3);
        }
    }
    ASSERT_TRUE(StartUpgrade(Mining(2)));
    StepSeconds(100);
    ASSERT_TRUE(Mining(2)->IsInUnlockProcess());
    const double left = Mining(2)->TimeLeft();

    Publish("MiningModuleConfig", builtIn);
    Restart();
    const std::map<std::string, std::string> files = MiningFiles();
    for (const auto& [index, status] :
         {std::pair{1, balance::LockStatuses::Locked}, std::pair{2, balance::LockStatuses::InProgress}}) {
        const std::string key = fmt::format("mining-module-{}", index);
        EXPECT_EQ(Mining(index)->Level(), top) << key;
        const Json record = Json::Parse(files.at(key));
        EXPECT_EQ(record["_level"].AsInt(), top + 1) << key;
        EXPECT_EQ(record["LockStatus"].AsInt(), static_cast<int>(status)) << key;
    }
    Restart();
    EXPECT_EQ(MiningFiles(), files);

    Publish("MiningModuleConfig", raised);
    Restart();
    StepSeconds(2);
    EXPECT_EQ(Mining(1)->Level(), top + 1);
    EXPECT_FALSE(Mining(1)->IsInUnlockProcess());
    EXPECT_EQ(Mining(2)->Level(), top + 1);
    EXPECT_TRUE(Mining(2)->IsInUnlockProcess());
    EXPECT_LT(Mining(2)->TimeLeft(), left);
    EXPECT_GT(Mining(2)->TimeLeft(), left - 60);
}

// A module at the game's own top, which has no lock, is owed no step by a published higher top with a lock there: the
// step asks its price and its wait, also where the record was written before such a level was told from a skip left
// pending, while a skip of that wait and a kill before the next tick give the step once.
TEST_F(StandingModulesTest, AModuleAtTheTopIsOwedNoStepByAHigherTopThatLocksIt) {
    Grow();
    const Json builtIn = BuiltInConfig(MiningModule);
    const int top = builtIn["MaxLevel"].AsInt();
    for (const int index : {1, 2}) {
        const ModulePtr module = Mining(index);
        while (module->Level() < top) {
            ASSERT_TRUE(StartUpgrade(module)) << module->Level();
            FinishTimer(module);
            StepFrames(3);
        }
    }
    StepSeconds(2);
    const Json raised = RaisedWithLocks(builtIn);
    Publish("MiningModuleConfig", raised);
    // The second module's record as earlier games wrote a level without a lock.
    EditSave("mining-module-1", "TimeToUnlock", "-1", "0");

    for (int restart = 0; restart < 2; ++restart) {
        Restart();
        StepSeconds(2);
        for (const int index : {1, 2}) {
            EXPECT_EQ(Mining(index)->Level(), top) << index << " after restart " << restart;
            EXPECT_FALSE(Mining(index)->IsInUnlockProcess()) << index;
        }
    }
    Cash().SetAmount(1e12);
    ASSERT_TRUE(Mining(2)->UpgradeToNextLevel(Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies()));
    EXPECT_LT(Cash().Amount(), 1e12);
    EXPECT_TRUE(Mining(2)->IsInUnlockProcess());
    EXPECT_EQ(Mining(2)->Level(), top);

    ASSERT_TRUE(Mining(2)->TrySkipUpgradeTime());
    Kill();
    StepSeconds(2);
    EXPECT_EQ(Mining(2)->Level(), top + 1);
    EXPECT_EQ(Mining(1)->Level(), top);
    Kill();
    StepSeconds(2);
    EXPECT_EQ(Mining(2)->Level(), top + 1);
}

// A saved level that no top gives, far past an int, comes back at the module's top and is written so, and the most that
// a top may give stays as saved; none at or below nothing is taken for a level past the top, and one below nothing,
// which the game never writes, or the 0 of a module never built, starts the module again with a warning that names the
// level that comes back. Each is
// written so at once, and a kill after the start finds it.
TEST_F(StandingModulesTest, ACraftedLevelPastEveryTopIsHeldToTheTopWithoutOverflow) {
    Grow();
    const int top = BuiltInConfig(MiningModule)["MaxLevel"].AsInt();
    struct Case {
        const char* Saved;
        // The level played, and the level written, at most; none for the top.
        std::optional<int64_t> Written;
        bool Warns;
    };
    for (const Case c :
         {Case{"2147483648", top, true}, Case{"9007199254740992", top, true}, Case{"1e18", top, true},
          Case{"1073741823", 1073741823, false}, Case{"0", 1, true}, Case{"-1", 1, true}, Case{"-7", 1, true}}) {
        std::string json;
        ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("mining-module-2", json, {}));
        const size_t at = json.find("\"_level\":") + 9;
        json.replace(at, json.find_first_of(",}", at) - at, c.Saved);
        Quit();
        Host().Files().Write("Saves/mining-module-2.data", json);
        Restart();
        const std::string warning = fmt::format("mining-module-2: _level: {} is not a level; it comes back at level {}",
                                                c.Saved, Mining(2)->Level());
        // A built module's level of 0, a module's never built, tells nothing of it either.
        const bool low = *c.Written < top;
        EXPECT_EQ(Logs.Claim(low ? warning : "mining-module-2: _level: "), c.Warns) << c.Saved;
        for (int start = 0; start < 2; ++start) {
            EXPECT_TRUE(low ? Mining(2)->Level() <= 1 : Mining(2)->Level() == top) << c.Saved;
            EXPECT_TRUE(std::isfinite(Income()) && Income() > 0) << c.Saved;
            const int64_t written = Json::Parse(MiningFiles().at("mining-module-2"))["_level"].AsInt64();
            EXPECT_TRUE(low ? written <= 1 : written == *c.Written) << c.Saved << ": " << written;
            start == 0 ? Kill() : Restart();
            EXPECT_FALSE(Logs.Contains("mining-module-2: _level")) << c.Saved;
        }
    }
}

// A piece of equipment whose saved level the start holds, one that is no number or one past every top, is written so
// at once, as a module's unit is: a kill after the start finds it held, where every later start read the same value
// and warned of it again. So is one of a starting module that stands where it began, its placement lost, which the
// start makes with the equipment that a new game's station lists.
TEST_F(StandingModulesTest, AHeldLevelOfEquipmentIsWrittenAtOnce) {
    Grow();
    const ModulePtr dormitory = Modules().FirstOfType(DormitoryModule);
    ASSERT_TRUE(dormitory);
    UnitPtr bought;
    for (const UnitPtr& unit : dormitory->EquipmentModels()) {
        if (unit->Level() == 0 && !bought) bought = unit;
    }
    ASSERT_TRUE(bought);
    ASSERT_TRUE(dormitory->UpgradeEquipment(bought, Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies()));
    StepSeconds(2);
    struct Case {
        std::string Id;
        // The kind whose placements are lost.
        const char* Lost;
    };
    for (const Case& piece :
         {Case{Mining(2)->EquipmentModels().front()->Id(), nullptr}, Case{bought->Id(), "DormitoryModule"}}) {
        for (const char* saved : {R"("NaN")", "1e300"}) {
            std::string json;
            ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson(piece.Id, json, {})) << piece.Id;
            const size_t at = json.find("\"_level\":") + 9;
            json.replace(at, json.find_first_of(",}", at) - at, saved);
            Quit();
            Host().Files().Write("Saves/" + piece.Id + ".data", json);
            if (piece.Lost) Host().Files().Write(std::string("Saves/") + piece.Lost + ".data", "{spoilt");
            Restart();
            EXPECT_TRUE(Logs.Claim(piece.Id + ": _level: ")) << piece.Id << " " << saved;
            Logs.Claim("stands where it began");
            const std::optional<Json> held = Get<persistence::ISaveService>().Load<Json>(piece.Id);
            Kill();
            EXPECT_FALSE(Logs.Contains(piece.Id + ": _level")) << piece.Id << " " << saved;
            EXPECT_EQ(Get<persistence::ISaveService>().Load<Json>(piece.Id), held) << piece.Id << " " << saved;
            ASSERT_TRUE(held && (*held)["_level"].IsNumber()) << piece.Id << " " << saved;
        }
    }
}

// A module built under a published shape of fewer cells stands on the cells that it was built on under any shape,
// with all its records, where the built-in shape left it out as off the grid and built none in its place.
TEST_F(StandingModulesTest, AModuleBuiltInASmallerPublishedShapeStandsUnderTheBuiltInOne) {
    Grow();
    const Json builtIn = BuiltInConfig(MiningModule);
    const Json smaller = PublishShape(MiningModule, Json::Parse("[[0, 0]]"));
    Restart();
    const ModulePtr built = BuildOnAFreeCell(MiningModule, kBesideTheStation);
    ASSERT_TRUE(built);
    ASSERT_EQ(built->OccupiedCellsIDXs().size(), 1U);
    FinishTimer(built);
    StepSeconds(2);
    ASSERT_TRUE(StartUpgrade(built));
    FinishTimer(built);
    StepSeconds(2);
    const std::vector<std::string> before = Describe();
    const double income = Income();
    Restart();
    const std::map<std::string, std::string> files = MiningFiles();

    for (const Json& config : {builtIn, smaller, builtIn}) {
        Publish("MiningModuleConfig", config);
        Restart();
        EXPECT_EQ(Describe(), before) << "under the shape " << config["Shape"].ToText();
        EXPECT_DOUBLE_EQ(Income(), income) << "under the shape " << config["Shape"].ToText();
        EXPECT_EQ(MiningFiles(), files) << "under the shape " << config["Shape"].ToText();
        EXPECT_FALSE(Logs.Contains("is left out"));
        EXPECT_EQ(Get<IStationConfigProvider>().NextModuleIndex(MiningModule), 5);
    }
}

// A cell and the origin that no int holds, which leave nothing to tell where it stood, cost its placement, and the kind
// that the station begins with stands where it began, with its own level and equipment, where the command module was
// left out at every start.
TEST_F(StandingModulesTest, ASpoiltCellOfTheCommandModuleCostsItsPlacementAlone) {
    Grow();
    const std::vector<std::string> before = Describe();
    const double income = Income();
    ASSERT_GT(income, 0);
    EditSave("CommandModule", "OccupiedCellsIDXs", "\"X\":0", "\"X\":1e18");
    std::string json = *Host().Files().Read("Saves/CommandModule.data");
    const size_t origin = json.find("\"X\":", json.find("OriginInGrid"));
    ASSERT_NE(origin, std::string::npos);
    json.replace(origin, json.find_first_of(",}", origin) - origin, "\"X\":1e18");
    Host().Files().Write("Saves/CommandModule.data", json);
    Restart();
    EXPECT_TRUE(Logs.Claim("OriginInGrid.X: 1E+18 is outside"));
    EXPECT_TRUE(Logs.Claim(
        "CommandModule.data: the placement of Idx 0: its cells tell no place on the grid; the placement is left out"));
    EXPECT_TRUE(Logs.Claim("its starting module of Idx 0 stands where it began"));
    EXPECT_TRUE(Logs.Claim("OccupiedCellsIDXs[0].X: 1E+18 is outside"));
    EXPECT_EQ(Describe(), before);
    EXPECT_DOUBLE_EQ(Income(), income);

    // Its placement is written again whole.
    Restart();
    EXPECT_FALSE(Logs.Contains("is left out"));
    EXPECT_EQ(Describe(), before);
}

// A left-out module keeps its saves under its index, and a module built later takes another: it is built from level 0
// with its own equipment and no shuttles, at the price of the next module, and stands at the next start. So it is
// where the left-out module's unit cannot be read, or its level cannot, or its save is lost (its equipment and shuttles
// keep the index), where the catalogue's offer took the index and wrote its own record over the unit's, and the new
// module took the old one's equipment and shuttles. Where its unit's save is whole and holds it, it is no left-out
// module: it stands again on free cells.
class ALeftOutModuleTest : public StandingModulesTest, public testing::WithParamInterface<const char*> {};

TEST_P(ALeftOutModuleTest, KeepsItsSavesFromAModuleBuiltLater) {
    Grow();
    ASSERT_TRUE(Mining(2));
    const int level = Mining(2)->Level();
    const std::map<std::string, std::string> files = MiningFiles();
    const std::string unitFile = "Saves/mining-module-2.data";
    std::string unit;
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("mining-module-2", unit, {}));
    if (GetParam() == std::string_view("LevelUnread")) {
        const size_t at = unit.find("\"_level\":") + 9;
        unit.replace(at, unit.find_first_of(",}", at) - at, R"("NaN")");
    } else if (GetParam() == std::string_view("Spoilt")) {
        unit = "{spoilt";
    }
    LeaveOutThePlacementOf(MiningModule, 2);
    if (GetParam() == std::string_view("Lost")) {
        Host().Files().Delete(unitFile);
    } else if (GetParam() != std::string_view("Whole")) {
        Host().Files().Write(unitFile, unit);
    }
    const std::optional<std::string> unitBytes = Host().Files().Read(unitFile);
    Restart();
    Logs.Claim("Idx: -1 is outside");
    if (GetParam() == std::string_view("Whole")) {
        // Its own saves hold it: it stands again, and a module built later is another.
        EXPECT_TRUE(Logs.Claim("no placement of Idx 2 stands; the MiningModule of Idx 2 stands again with its own"));
        ASSERT_TRUE(Mining(2));
        EXPECT_EQ(Mining(2)->Level(), level);
        EXPECT_EQ(Get<IStationConfigProvider>().NextModuleIndex(MiningModule), 4);
        return;
    }
    ASSERT_EQ(Modules().NumberOfModules(MiningModule), 3);
    ASSERT_FALSE(Mining(2));

    double offered = 0;
    for (const auto& [entry, offer] : Get<IStationConfigProvider>().GetCatalog()) {
        if (entry->ModuleType == MiningModule) offered = offer.Price;
    }
    const double cash = 1e12;
    const ModulePtr built = BuildOnAFreeCell(MiningModule, kMiningCells);
    ASSERT_TRUE(built);
    EXPECT_DOUBLE_EQ(cash - Cash().Amount(), offered);
    EXPECT_EQ(built->Id(), "mining-module-4");
    EXPECT_EQ(built->Level(), 0);
    EXPECT_TRUE(built->IsInUnlockProcess());
    for (const UnitPtr& unit : built->EquipmentModels()) EXPECT_LE(unit->Level(), 1) << unit->Id();
    FinishTimer(built);
    StepSeconds(2);
    EXPECT_EQ(built->Level(), 1);
    EXPECT_EQ(built->ModuleState, EModuleState::Working);

    Restart();
    const ModulePtr restored = Mining(4);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->Level(), 1);
    EXPECT_EQ(restored->ModuleState, EModuleState::Working);
    const std::map<std::string, std::string> now = MiningFiles();
    for (const auto& [key, text] : files) {
        if (key.find("mining-module-2") != std::string::npos && key != "mining-module-2") {
            EXPECT_EQ(now.at(key), text) << key;
        }
    }
    EXPECT_EQ(Host().Files().Read(unitFile), unitBytes);
    EXPECT_FALSE(now.contains("mining-module-4-shuttle-1"));
}

INSTANTIATE_TEST_SUITE_P(UnitSaves, ALeftOutModuleTest, testing::Values("Whole", "Spoilt", "LevelUnread", "Lost"),
                         [](const auto& info) { return std::string(info.param); });

// A left-out module whose unit's save this run may not read frees its index in this run, but the run holds what it
// writes from that read on: a module built there never lands, and the first start that can read finds the left-out
// module's saves as they were, no module built over them, and stands it again.
TEST_F(StandingModulesTest, ALeftOutModuleWhoseUnitCannotBeReadKeepsItsSaves) {
    test::refusedRead.Error = 0;
    const ScopeExit allowReads([] { test::refusedRead.Error = 0; });
    LandThrough(test::RefusingARead());
    Grow();
    const std::map<std::string, std::string> files = MiningFiles();
    LeaveOutThePlacementOf(MiningModule, 2);
    Relaunch();
    test::refusedRead.Path = Host().DataFolder() + "/Saves/mining-module-2" + persistence::kSaveExtension;
    test::refusedRead.AtOpen = true;
    test::refusedRead.Error = EACCES;
    Boot();
    Logs.Claim("Idx: -1 is outside");
    const ModulePtr built = BuildOnAFreeCell(MiningModule, kMiningCells);
    ASSERT_TRUE(built);
    FinishTimer(built);
    StepSeconds(2);
    EXPECT_TRUE(Host().Files().WriteTrouble());

    // The first start that can read it finds its saves holding it: it stands again.
    test::refusedRead.Error = 0;
    Restart();
    Logs.Claim("Idx: -1 is outside");
    EXPECT_TRUE(Logs.Claim("no placement of Idx 2 stands; the MiningModule of Idx 2 stands again with its own saves"));
    EXPECT_EQ(Modules().NumberOfModules(MiningModule), 4);
    EXPECT_TRUE(Mining(2));
    EXPECT_FALSE(Mining(4));
    const std::map<std::string, std::string> now = MiningFiles();
    for (const auto& [key, text] : files) {
        if (key.ends_with("-2") || key.find("-2-") != std::string::npos) {
            EXPECT_EQ(now.at(key), text) << key;
        }
    }
}

// A placement at an index that another one has, earlier or later in the file, stands at the index that its id names
// where that is free, with its level and what it earns, told once, where it was left out for good beside its module's
// saves; one whose id names the index too is a copy, left out with a warning, never a second module of one id, the
// module that stood there keeps its saves, and the module whose placement it was, which its own saves hold, stands
// again on free cells.
TEST_F(StandingModulesTest, APlacementAtAnotherOnesIndexStandsAtItsIdsIndex) {
    const Grown grown = GrownAndRestarted();
    if (HasFailure()) return;
    const Standing& standing = grown.Station;
    const std::vector<std::string> unplaced = Unplaced();
    struct Case {
        int Of;
        int SpoiltTo;
        bool IsACopy;
    };
    for (const Case spoilt : {Case{3, 1, false}, Case{3, 1, true}, Case{1, 3, false}}) {
        SCOPED_TRACE(fmt::format("{} at {}{}", spoilt.Of, spoilt.SpoiltTo, spoilt.IsACopy ? ", a copy" : ""));
        const auto spoil = [&] {
            EditPlacements(MiningModule, [&](Json& placement) {
                if (placement["Idx"].AsInt() != spoilt.Of) return;
                placement.Set("Idx", Json(spoilt.SpoiltTo));
                if (spoilt.IsACopy) placement.Set("Id", Json(fmt::format("mining-module-{}", spoilt.SpoiltTo)));
            });
        };
        SpoilThenPutBack(standing, spoil, [&](std::string_view start) {
            if (spoilt.IsACopy) {
                // Written without it at once: the next start is silent.
                EXPECT_EQ(
                    Logs.Claim(
                        "MiningModule.data: the placement of Idx 1 is left out: an earlier placement has the same Idx"),
                    start == "restarted");
                EXPECT_EQ(Logs.Claim("MiningModule.data: no placement of Idx 3 stands; the MiningModule of Idx 3 "
                                     "stands again with its own saves, on the free cells"),
                          start == "restarted");
                EXPECT_FALSE(Logs.Contains("unassigned"));
                EXPECT_EQ(Unplaced(), unplaced);
                EXPECT_EQ(Get<IStationConfigProvider>().NextModuleIndex(MiningModule), 4);
                return;
            }
            if (start == "restarted") {
                EXPECT_EQ(Logs.Count(fmt::format("MiningModule.data: Save[{0}].Idx: {1} is not the index that its Id "
                                                 "\"mining-module-{0}\" names, and another placement has it; the "
                                                 "placement stands at Idx {0}",
                                                 spoilt.Of, spoilt.SpoiltTo)),
                          1);
                Logs.Claim(fmt::format("MiningModule.data: Save[{}].Idx: ", spoilt.Of));
            }
            EXPECT_FALSE(Logs.Contains("is left out"));
            EXPECT_FALSE(Logs.Contains("unassigned"));
            ExpectToStandAs(standing);
            EXPECT_DOUBLE_EQ(Income(), grown.Income);
        });
        if (HasFatalFailure()) return;
    }
}

// An id spoilt into another index's, where no module was built, beside the index at which its module's saves are, is
// the spoilt value: the module stands where it stood, written with its own id, never moved away from its saves.
TEST_F(StandingModulesTest, AnIdOfAnIndexWhereNoModuleWasBuiltKeepsTheModuleAtItsIdx) {
    const Grown grown = GrownAndRestarted();
    if (HasFailure()) return;
    const auto spoil = [&] {
        EditPlacements(MiningModule, [&](Json& placement) {
            if (placement["Idx"].AsInt() == 2) placement.Set("Id", Json("mining-module-4"));
        });
    };
    SpoilThenPutBack(grown.Station, spoil, [&](std::string_view) {
        EXPECT_FALSE(Logs.Contains("MiningModule.data: "));
        EXPECT_FALSE(Logs.Contains("is left out"));
        EXPECT_FALSE(Mining(4));
        ExpectToStandAs(grown.Station);
        EXPECT_DOUBLE_EQ(Income(), grown.Income);
    });
}

// A placement whose kind is spoilt, another module's kind or none, is read as its file's: the module stands as it was,
// never as a new module of another kind beside its lost one, and is written so at once.
TEST_F(StandingModulesTest, APlacementOfAnotherKindIsReadAsItsFilesKind) {
    Grow();
    const std::vector<std::string> before = Describe();
    for (const int spoilt : {2, 0, 99}) {
        SCOPED_TRACE(spoilt);
        EditSave("MiningModule", "\"Idx\":3", "\"ModuleType\":5", fmt::format("\"ModuleType\":{}", spoilt));
        Restart();
        EXPECT_TRUE(Logs.Claim("MiningModule.data: the placement of Idx 3: its ModuleType"));
        EXPECT_EQ(Describe(), before);
        // Killed, so that only what the start wrote at once stands.
        Kill();
        EXPECT_FALSE(Logs.Contains("ModuleType"));
        EXPECT_EQ(Describe(), before);
    }
}

// A unit's lock status of no number that the game has tells nothing of its lock: an upgrade under way goes on with the
// time that it has left, and a lock not begun asks its wait, where such a status lost the upgrade that was paid for
// and gave the next one at once.
TEST_F(StandingModulesTest, ASpoiltLockStatusCostsNoUpgradeUnderWay) {
    const auto [level, id] = GrownWithAnUpgradeUnderWay();
    if (HasFailure()) return;
    const double left = Mining(2)->TimeLeft();
    ASSERT_TRUE(Mining(2)->IsInUnlockProcess());
    for (const char* spoilt : {"99", "-1", R"("Bogus")"}) {
        SCOPED_TRACE(spoilt);
        std::map<std::string, std::string> files;
        for (const auto& [index, status] : {std::pair{2, "2"}, std::pair{1, "1"}}) {
            std::string json;
            ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson(Mining(index)->Id(), json, {}));
            const std::string from = fmt::format("\"LockStatus\":{},", status);
            ASSERT_NE(json.find(from), std::string::npos) << json;
            files["Saves/" + Mining(index)->Id() + ".data"] =
                json.replace(json.find(from), from.size(), fmt::format("\"LockStatus\":{},", spoilt));
        }
        Quit();
        for (const auto& [path, json] : files) Host().Files().Write(path, json);
        AtEachStartAroundAKill([&](std::string_view start) {
            ExpectStillUpgrading(Mining(2), level);
            EXPECT_LE(Mining(2)->TimeLeft(), left);
            // Said once, though the start reads the unit's save more than once, and what it says is what the game
            // does, whether the status is a number or a name of none.
            if (start != "restarted") return;
            const std::string told = fmt::format(
                "{}.data: Save.LockStatus: {} is not a LockStatuses; it tells nothing "
                "and is told by the rest of the saves",
                Mining(2)->Id(), records::Shown(Json::Parse(spoilt)));
            EXPECT_EQ(Logs.Count(told), 1);
            EXPECT_FALSE(Logs.Contains("is kept"));
        });
        const ModulePtr idle = Mining(1);
        ASSERT_TRUE(idle);
        const int idleLevel = idle->Level();
        ASSERT_TRUE(StartUpgrade(idle));
        StepFrames(3);
        EXPECT_EQ(idle->Level(), idleLevel);
        EXPECT_TRUE(idle->IsInUnlockProcess());
        if (HasFailure()) return;
        // The second spoils the next lock, not begun.
        FinishTimer(idle);
        StepFrames(3);
        Restart();
    }
}

// A wait under way whose time left cannot be read, or is below nothing, which the game never writes for one, waits its
// whole length, with a warning that says so: the upgrade that was paid for goes on, where it was taken for a lock not
// begun, which asked its price and its wait again.
TEST_F(StandingModulesTest, AnUnreadableTimeLeftCostsNoUpgradeUnderWay) {
    const auto [level, id] = GrownWithAnUpgradeUnderWay();
    if (HasFailure()) return;
    ASSERT_TRUE(Mining(2)->IsInUnlockProcess());
    for (const char* spoilt : {R"("NaN")", R"("x")", "-5", "null"}) {
        SCOPED_TRACE(spoilt);
        std::string json;
        ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson(id, json, {}));
        ASSERT_TRUE(SetTimeToUnlock(json, spoilt)) << json;
        Quit();
        Host().Files().Write("Saves/" + id + ".data", json);
        AtEachStartAroundAKill([&](std::string_view start) {
            if (start == "restarted") {
                EXPECT_TRUE(Logs.Claim("tells no time left of the wait under way"));
            }
            ExpectStillUpgrading(Mining(2), level);
            EXPECT_FALSE(Logs.Contains("tells no time left"));
        });
        if (HasFailure()) return;
    }
}

// An upgrade that ends as the game starts, its time left gone by while away or written as none, leaves its module
// working at the level that it reached, written so and counted among the working modules, where the placement stayed
// under upgrade, written so for good, and the module was counted as none for what asks for working ones. The end of an
// upgrade writes the placement in the frame that writes its level, so that a kill leaves no placement under upgrade
// beside the next step's lock, which a status of no value there read as that step under way, given unpaid.
TEST_F(StandingModulesTest, AnUpgradeThatEndsAtAStartLeavesItsModuleWorking) {
    const auto [level, id] = GrownWithAnUpgradeUnderWay();
    if (HasFailure()) return;
    const int working = Modules().NumberOfWorkingModules(MiningModule);
    // The placement is written under upgrade by a start that finds the upgrade under way.
    Restart();
    ASSERT_EQ(SavedState(MiningModule, 2), EModuleState::InUpgrade);
    const double past = Mining(2)->TimeLeft() + 60;
    std::string unit;
    std::string placements;
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson(id, unit, {}));
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("MiningModule", placements, {}));
    struct Row {
        const char* Name;
        // How long the game is closed, and then in the background, or that it ends in play; with `Killed`, it is
        // killed after that, and with `StatusSpoilt` the status of its next lock is spoilt in the file left.
        double Closed = 0;
        double InTheBackground = 0;
        bool Killed = false;
        std::function<void(std::string& unit, Json& placement)> Spoil;
        const char* Told = nullptr;
        bool EndsInPlay = false;
        bool StatusSpoilt = false;
    };
    const Row rows[] = {
        {"no time left written", 0, 0, false,
         [](std::string& json, Json&) { ASSERT_TRUE(SetTimeToUnlock(json, "0")) << json; }},
        {"killed at the start that it ends at", past, 0, true},
        {"killed after the background past its end", 0, past, true},
        {"killed at a start that mends its cells", past, 0, true,
         [](std::string&, Json& placement) {
             Json cells = Json::Array();
             cells.Add(placement["OccupiedCellsIDXs"][0]);
             cells.Add("x");
             placement.Set("OccupiedCellsIDXs", cells);
         },
         "Save[2].OccupiedCellsIDXs[1]: "},
        {"ended in play, killed, the next lock's status spoilt", 0, 0, true, {}, nullptr, true, true},
        {"killed at the start that it ends at, the next lock's status spoilt", past, 0, true, {}, nullptr, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        std::string spoiltUnit = unit;
        Json spoiltPlacements = Json::Parse(placements);
        Json list = Json::Array();
        for (Json placement : spoiltPlacements["Save"].Items()) {
            if (row.Spoil && placement["Idx"].AsInt() == 2) row.Spoil(spoiltUnit, placement);
            list.Add(placement);
        }
        if (HasFatalFailure()) return;
        spoiltPlacements.Set("Save", list);
        Quit();
        Host().Files().Write("Saves/" + id + ".data", spoiltUnit);
        Host().Files().Write("Saves/MiningModule.data", spoiltPlacements.ToText());
        Restart(row.Closed);
        if (row.Told) {
            EXPECT_TRUE(Logs.Claim(row.Told));
        }
        if (row.InTheBackground > 0) {
            StayAway(row.InTheBackground);
            StepSeconds(2);
        }
        if (row.EndsInPlay) {
            FinishTimer(Mining(2));
            StepFrames(10);
        }
        if (row.Killed) {
            std::string next;
            ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson(id, next, {}));
            KillAndRelaunch();
            const std::string_view status = "\"LockStatus\":1,";
            if (row.StatusSpoilt) {
                ASSERT_NE(next.find(status), std::string::npos) << next;
                Host().Files().Write("Saves/" + id + ".data",
                                     next.replace(next.find(status), status.size(), "\"LockStatus\":99,"));
            }
            Boot();
            if (row.StatusSpoilt) {
                EXPECT_TRUE(Logs.Claim("LockStatus: 99"));
            }
        }
        StepSeconds(2);
        AtEachStartAroundAKill([&](std::string_view) {
            ASSERT_TRUE(Mining(2));
            EXPECT_EQ(Mining(2)->Level(), level + 1);
            EXPECT_FALSE(Mining(2)->IsInUnlockProcess());
            EXPECT_EQ(Mining(2)->ModuleState, EModuleState::Working);
            EXPECT_EQ(SavedState(MiningModule, 2), EModuleState::Working);
            EXPECT_EQ(Modules().NumberOfWorkingModules(MiningModule), working);
        });
    }
}

// Where both values of a lock are spoilt, its placement under upgrade tells the wait under way: the upgrade that was
// paid for goes on, its whole length where its time left cannot be read, where the lock was taken for one not begun.
TEST_F(StandingModulesTest, APlacementUnderUpgradeTellsALockOfNoValue) {
    const auto [level, id] = GrownWithAnUpgradeUnderWay();
    if (HasFailure()) return;
    const std::string whole = fmt::format("{}", Mining(2)->ConstructionTime());
    // The placement is written under upgrade by a start that finds the upgrade under way.
    Restart();
    ASSERT_TRUE(Mining(2)->IsInUnlockProcess());
    for (const std::string& spoilt : {std::string(R"("NaN")"), whole}) {
        SCOPED_TRACE(spoilt);
        std::string json;
        ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson(id, json, {}));
        const std::string status = "\"LockStatus\":2,";
        ASSERT_NE(json.find(status), std::string::npos) << json;
        json.replace(json.find(status), status.size(), "\"LockStatus\":99,");
        ASSERT_TRUE(SetTimeToUnlock(json, spoilt)) << json;
        std::string placements;
        ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("MiningModule", placements, {}));
        ASSERT_NE(placements.find(R"("ModuleState":2)"), std::string::npos) << placements;
        Quit();
        Host().Files().Write("Saves/" + id + ".data", json);
        AtEachStartAroundAKill([&](std::string_view) { ExpectStillUpgrading(Mining(2), level); });
        EXPECT_TRUE(Logs.Contains("LockStatus: 99"));
        if (HasFailure()) return;
    }
}

// A state of no number that the game has is a spoilt state, told of with the file and the field: the built module
// works on at its level and is written so. So is Conserved, which the game never sets, where it was kept and the module
// counted as none that works.
TEST_F(StandingModulesTest, AStateOfNoNumberThatTheGameHasIsTold) {
    Grow();
    const std::vector<std::string> before = Describe();
    const int working = Modules().NumberOfWorkingModules(MiningModule);
    // A name of no state, other text, null or a fraction tells nothing as such a number does.
    for (const char* spoilt : {"99", "-3", R"("Bogus")", R"("x")", "null", "1.5", "4", R"("Conserved")"}) {
        SCOPED_TRACE(spoilt);
        EditSave("MiningModule", "\"Idx\":2", "\"ModuleState\":3", fmt::format("\"ModuleState\":{}", spoilt));
        Restart();
        const bool aState = spoilt == std::string_view("4") || spoilt == std::string_view(R"("Conserved")");
        const std::string told = fmt::format(
            "MiningModule.data: Save[2].ModuleState: {} is not an EModuleState{}; it tells nothing and is told by the "
            "rest of the saves",
            records::Shown(Json::Parse(spoilt)), aState ? " that the game writes" : "");
        EXPECT_EQ(Logs.Count(told), 1);
        EXPECT_TRUE(Logs.Claim(told));
        EXPECT_FALSE(Logs.Contains("is kept"));
        EXPECT_EQ(Describe(), before);
        EXPECT_EQ(Modules().NumberOfWorkingModules(MiningModule), working);
        Kill();
        EXPECT_FALSE(Logs.Contains("ModuleState"));
        EXPECT_EQ(Describe(), before);
    }
}

// A look that names none, as a number past the four quarters, tells nothing: the module is drawn as the game builds
// every one, on the cells that it saved, and is written so, where such a number was kept without a word and turned a
// room of one cell against its sockets.
TEST_F(StandingModulesTest, ALookThatNamesNoneTellsNothing) {
    Grow();
    const std::vector<std::string> cells = CellsOfTheStation();
    const std::vector<std::string> before = Describe();
    struct Row {
        EModuleType Type;
        int Index;
        const char* Spoilt;
    };
    for (const auto& [type, index, spoilt] : {Row{PowerModule, 0, "99"}, Row{PowerModule, 0, "5"},
                                              Row{MiningModule, 2, "99"}, Row{MiningModule, 2, "-1"}}) {
        SCOPED_TRACE(fmt::format("{} {}", type, spoilt));
        EditPlacements(type, [&](Json& placement) {
            if (placement["Idx"].AsInt() == index) placement.Set("LookDirection", Json::Parse(spoilt));
        });
        Restart();
        EXPECT_TRUE(
            Logs.Claim(fmt::format("{}.data: Save[{}].LookDirection: {} is not an EModuleLookDirection; it tells "
                                   "nothing and is told by the rest of the saves",
                                   type, index, spoilt)));
        for (const std::string_view start : {"restarted", "killed"}) {
            SCOPED_TRACE(start);
            const ModulePtr module = Find(type, index);
            ASSERT_TRUE(module);
            EXPECT_EQ(module->LookDirection, EModuleLookDirection::PosY);
            EXPECT_NEAR(std::cos(glm::radians(EulerAngles(ViewOf(module).GetObject().Rotation()).y)), 1, 1e-4);
            EXPECT_EQ(CellsOfTheStation(), cells);
            EXPECT_EQ(Describe(), before);
            if (start == "restarted") Kill();
        }
        EXPECT_FALSE(Logs.Contains("LookDirection"));
    }
}

// A starting module that a published config gives a look of no quarter, or a state of no number, is made as the game
// builds every module, with a warning, and written so: each start after the new game's, around a kill, draws it so,
// where such a look was kept without a word, turned the room against its sockets, was written as it stood and was
// drawn the other way at the next start.
TEST_F(StandingModulesTest, AStartingModuleThatAPublishedConfigGivesALookOfNoQuarterIsDrawnAsBuilt) {
    Boot();
    const Json builtIn = Json::Parse(*Resources::LoadText("GameWideInitialConfig"));
    struct Row {
        // The entry: 2 and 3 are the game's own oxygen module and dormitory, 4 a power module that the config adds.
        int Entry;
        const char* Member;
        const char* Spoilt;
        EModuleType Type;
    };
    for (const auto& [entry, member, spoilt, type] :
         {Row{2, "LookDirection", "99", OxygenModule}, Row{3, "LookDirection", "-1", DormitoryModule},
          Row{4, "LookDirection", "4", PowerModule}, Row{2, "ModuleState", "99", OxygenModule}}) {
        SCOPED_TRACE(fmt::format("{} {} {}", entry, member, spoilt));
        const Json own = builtIn["BuildingSystemConfig"]["Modules"];
        Json modules = Json::Array();
        for (Json item : own.Items()) modules.Add(std::move(item));
        modules.Add(
            Json::Parse(R"({"ModuleType": "PowerModule", "OriginInGrid": {"X": -2, "Y": 0}, "InitialLevel": 1})"));
        Json spoiltModules = Json::Array();
        for (int index = 0; index < modules.Size(); ++index) {
            Json item = modules[index];
            if (index == entry) item.Set(member, Json::Parse(spoilt));
            spoiltModules.Add(std::move(item));
        }
        BeginANewGameUnder(WithStartingModules(builtIn, spoiltModules));
        const bool look = std::string_view(member) == "LookDirection";
        EXPECT_TRUE(Logs.Claim(fmt::format("Modules[{}].{}: {} is not an {}; it tells nothing", entry, member, spoilt,
                                           look ? "EModuleLookDirection" : "EModuleState")));
        const int index = type == PowerModule ? 1 : 0;
        const auto drawnAsBuilt = [&] {
            const ModulePtr module = Find(type, index);
            ASSERT_TRUE(module);
            EXPECT_EQ(module->LookDirection, EModuleLookDirection::PosY);
            EXPECT_NEAR(std::cos(glm::radians(EulerAngles(ViewOf(module).GetObject().Rotation()).y)), 1, 1e-4);
            EXPECT_EQ(module->ModuleState, EModuleState::Working);
            std::string json;
            ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson(EnumName(type), json, {}));
            const Json file = Json::Parse(json);
            for (const Json& placement : file["Save"].Items()) {
                if (placement["Idx"].AsInt() != index) continue;
                EXPECT_EQ(placement["LookDirection"].AsInt(), 0) << placement.ToText();
                EXPECT_EQ(placement["ModuleState"].AsInt(), static_cast<int>(EModuleState::Working));
            }
        };
        drawnAsBuilt();
        AtEachStartAroundAKill([&](std::string_view) {
            drawnAsBuilt();
            EXPECT_FALSE(Logs.Contains(fmt::format("Save[{}].{}", index, member)));
        });
        if (HasFatalFailure()) return;
    }
}

// A level that cannot be read costs that level alone where the saves show the module built: its unit's lock is that of
// a later step, or its placement is past its first construction and its equipment is at a built level or its first
// shuttle saved. The module comes back at the lowest built level, working, with a warning that says so, and is written
// so at once, so that a kill after the start finds it there; so it does where its placement's state is spoilt as well.
// One under construction starts from its config's level and keeps its countdown, whatever its placement's state.
TEST_F(StandingModulesTest, ASpoiltLevelOfABuiltModuleCostsThatLevelAlone) {
    Grow();
    // One at its top, which has no lock left to open.
    const ModulePtr top = Mining(3);
    ASSERT_TRUE(top);
    Raise(top, top->MaximumLevel() - top->Level());
    ASSERT_EQ(top->Level(), top->MaximumLevel());
    const ModulePtr begun = BuildOnAFreeCell(HygieneModule, kBesideTheStation);
    ASSERT_TRUE(begun);
    StepSeconds(2);
    const std::string underConstruction = begun->Id();
    std::vector<std::string> ids = {underConstruction};
    for (const ModulePtr& module : Modules().ModulesList()) {
        if (module->Id() != underConstruction) ids.push_back(module->Id());
    }
    const auto expectAsSpoilt = [&](const std::string& id, double left) {
        const bool built = id != underConstruction;
        if (built) {
            ExpectWorkingAtLevel1(id);
        } else {
            const ModulePtr module = Modules().GetModuleByID(id);
            ASSERT_TRUE(module);
            EXPECT_EQ(module->Level(), 0);
            EXPECT_EQ(module->ModuleState, EModuleState::InDevelopment);
            EXPECT_GT(module->TimeLeft(), 0);
            EXPECT_LE(module->TimeLeft(), left);
        }
        EXPECT_EQ((*Get<persistence::ISaveService>().Load<Json>(id))["_level"].AsInt(), built ? 1 : 0);
    };

    // Every placement's state spoilt as well, which reads as none, and each level in one of the ways that tells none.
    const std::pair<const char*, const char*> kLevels[] = {{"-7", "-7"}, {"null", "null"}, {"", "missing"}};
    const auto levelOf = [&](const std::string& id) {
        return kLevels[(std::ranges::find(ids, id) - ids.begin()) % std::size(kLevels)];
    };
    {
        const double left = begun->TimeLeft();
        const int crew = Get<crew::CrewStation>().AllAssignedCrewCount();
        ASSERT_GT(crew, 0);
        std::map<std::string, std::string> spoilt;
        for (const std::string& id : ids) spoilt["Saves/" + id + ".data"] = WithLevel(id, levelOf(id).first);
        for (const ModulePtr& module : Modules().ModulesList()) {
            const std::string type = EnumName(module->ModuleType());
            std::string json;
            ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson(type, json, {}));
            Json file = Json::Parse(json);
            Json placements = Json::Array();
            for (Json placement : file["Save"].Items()) {
                placement.Set("ModuleState", Json::Parse(R"("Bogus")"));
                placements.Add(placement);
            }
            file.Set("Save", placements);
            spoilt["Saves/" + type + ".data"] = file.ToText();
        }
        Quit();
        for (const auto& [path, json] : spoilt) Host().Files().Write(path, json);
        Restart();
        for (const std::string& id : ids) {
            SCOPED_TRACE(id + " with its state");
            EXPECT_TRUE(Logs.Claim(fmt::format("{}: _level: {} is not a level; it comes back at level {}", id,
                                               levelOf(id).second, id != underConstruction ? 1 : 0)));
            expectAsSpoilt(id, left);
        }
        EXPECT_TRUE(Logs.Claim("ModuleState: Bogus is not an EModuleState; it tells nothing"));
        EXPECT_FALSE(Logs.Contains("unassigned"));
        EXPECT_EQ(Get<crew::CrewStation>().AllAssignedCrewCount(), crew);
        Kill();
        for (const std::string& id : ids) {
            SCOPED_TRACE(id + " with its state, after a kill");
            expectAsSpoilt(id, left);
        }
        EXPECT_EQ(Get<crew::CrewStation>().AllAssignedCrewCount(), crew);
        EXPECT_FALSE(Logs.Contains(": _level"));
        EXPECT_FALSE(Logs.Contains("ModuleState"));
    }

    for (const std::string& id : ids) {
        for (const auto& [saved, shown] : {std::pair{"-7", "-7"}, std::pair{R"("NaN")", "NaN"}}) {
            SCOPED_TRACE(id + " " + saved);
            const double left = Modules().GetModuleByID(id)->TimeLeft();
            const std::string json = WithLevel(id, saved);
            Quit();
            Host().Files().Write("Saves/" + id + ".data", json);
            Restart();
            EXPECT_TRUE(Logs.Claim(fmt::format("{}: _level: {} is not a level; it comes back at level {}", id, shown,
                                               id != underConstruction ? 1 : 0)));
            for (int start = 0; start < 2; ++start) {
                expectAsSpoilt(id, left);
                if (start == 0) Kill();
                EXPECT_FALSE(Logs.Contains(id + ": _level"));
            }
        }
    }
    EXPECT_GT(Income(), 0);
}

// A module in the middle of an upgrade whose state and level are both spoilt is told from a construction by its first
// shuttle, which a module gets as it is built: it comes back built, at level 1, its upgrade going on, where it started
// again under a construction at level 0 with the upgrade's time left.
TEST_F(StandingModulesTest, AnUpgradeWhoseStateAndLevelAreSpoiltGoesOnAtLevel1) {
    Grow();
    const ModulePtr upgrading = Mining(2);
    ASSERT_TRUE(upgrading);
    ASSERT_GT(upgrading->Level(), 1);
    const std::string id = upgrading->Id();
    const int crew = Get<crew::CrewStation>().AllAssignedCrewCount();
    for (const auto& [level, shown] : {std::pair{"-7", "-7"}, std::pair{R"("NaN")", "NaN"}}) {
        SCOPED_TRACE(level);
        const ModulePtr before = Modules().GetModuleByID(id);
        ASSERT_TRUE(before);
        if (!before->IsInUnlockProcess()) {
            ASSERT_TRUE(StartUpgrade(before));
        }
        StepSeconds(1);
        const std::string unit = WithLevel(id, level);
        EditPlacements(MiningModule, [](Json& placement) {
            if (placement["Idx"].AsInt() == 2) placement.Set("ModuleState", Json::Parse(R"("Bogus")"));
        });
        Host().Files().Write("Saves/" + id + ".data", unit);
        AtEachStartAroundAKill([&](std::string_view start) {
            if (start == "restarted") {
                EXPECT_TRUE(
                    Logs.Claim(fmt::format("{}: _level: {} is not a level; it comes back at level 1", id, shown)));
                EXPECT_TRUE(Logs.Claim("ModuleState: Bogus is not an EModuleState; it tells nothing"));
            }
            // The upgrade ends as the starts go on.
            const ModulePtr module = Modules().GetModuleByID(id);
            ASSERT_TRUE(module);
            const bool upgrading = start == "restarted" || module->Level() == 1;
            EXPECT_EQ(module->Level(), upgrading ? 1 : 2);
            EXPECT_EQ(module->ModuleState, upgrading ? EModuleState::InUpgrade : EModuleState::Working);
            EXPECT_EQ(module->IsInUnlockProcess(), upgrading);
            EXPECT_EQ(Get<crew::CrewStation>().AllAssignedCrewCount(), crew);
            EXPECT_FALSE(Logs.Contains("_level"));
        });
        if (HasFatalFailure()) return;
    }
}

// A module built in the run that a kill ends has neither its equipment nor its first shuttle saved, and its placement
// may still be marked under its first construction, as an earlier release, which saved the state only at the
// register's next save, left it: its unit's lock tells that it was built, so a spoilt level costs that level alone
// there too.
TEST_F(StandingModulesTest, ASpoiltLevelOfAModuleBuiltInTheRunThatAKillEndedCostsThatLevelAlone) {
    Grow(1);
    // The second's placement saves the first's as working; the second's is written back under construction.
    const ModulePtr first = BuildOnAFreeCell(MiningModule, kMiningCells);
    ASSERT_TRUE(first);
    FinishTimer(first);
    StepFrames(3);
    const ModulePtr second = BuildOnAFreeCell(HygieneModule, kBesideTheStation);
    ASSERT_TRUE(second);
    FinishTimer(second);
    StepSeconds(2);
    std::map<std::string, std::string> spoilt;
    for (const auto& [module, level] : {std::pair{first, "-7"}, std::pair{second, R"("NaN")"}}) {
        ASSERT_EQ(module->Level(), 1);
        spoilt[module->Id()] = WithLevel(module->Id(), level);
    }
    std::string placements;
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("HygieneModule", placements, {}));
    Json underConstruction = Json::Parse(placements);
    Json placement = underConstruction["Save"][0];
    placement.Set("ModuleState", static_cast<int>(EModuleState::InDevelopment));
    Json list = Json::Array();
    list.Add(placement);
    underConstruction.Set("Save", list);
    KillAndRelaunch();
    for (const auto& [id, json] : spoilt) Host().Files().Write("Saves/" + id + ".data", json);
    Host().Files().Write("Saves/HygieneModule.data", underConstruction.ToText());
    Boot();
    EXPECT_TRUE(Logs.Claim(fmt::format("{}: _level: -7 is not a level; it comes back at level 1", first->Id())));
    EXPECT_TRUE(Logs.Claim(fmt::format("{}: _level: NaN is not a level; it comes back at level 1", second->Id())));
    for (int start = 0; start < 2; ++start) {
        for (const auto& [id, json] : spoilt) ExpectWorkingAtLevel1(id);
        if (start == 0) Kill();
    }
    EXPECT_FALSE(Logs.Contains(": _level"));
}

// A starting module that a published config adds without its state, which reads as none, works from the new game on
// and is written so, and so does one that it gives Conserved, which the game never writes, where that was written and
// the module counted as none that works; the others' entries are read over the game's own, which give it. A station
// begun so before, whose placements say none, loses no more than a spoilt level of a module.
TEST_F(StandingModulesTest, AStartingModuleWhoseStateAPublishedConfigLeavesOutWorks) {
    Boot();
    const Json builtIn = Json::Parse(*Resources::LoadText("GameWideInitialConfig"));
    for (const char* state : {R"(, "ModuleState": "Conserved")", ""}) {
        SCOPED_TRACE(state);
        Json modules = builtIn["BuildingSystemConfig"]["Modules"];
        modules.Add(Json::Parse(fmt::format(
            R"({{"ModuleType": "PowerModule", "OriginInGrid": {{"X": -2, "Y": 0}}, "InitialLevel": 1{}}})", state)));
        BeginANewGameUnder(WithStartingModules(builtIn, modules));
        if (*state) {
            EXPECT_TRUE(
                Logs.Claim("ModuleState: Conserved is not an EModuleState that the game writes; it tells nothing"));
        }
        ASSERT_EQ(Modules().Size(), 5);
        EXPECT_EQ(Modules().NumberOfWorkingModules(PowerModule), 2);
        std::string json;
        ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("PowerModule", json, {}));
        const Json placements = Json::Parse(json)["Save"];
        for (const Json& placement : placements.Items()) {
            EXPECT_EQ(placement["ModuleState"].AsInt(), static_cast<int>(EModuleState::Working)) << placement.ToText();
        }
    }
    std::vector<std::pair<std::string, EModuleType>> starting;
    for (const ModulePtr& module : Modules().ModulesList()) {
        EXPECT_EQ(module->ModuleState, EModuleState::Working) << module->Id();
        starting.emplace_back(module->Id(), module->ModuleType());
    }
    for (const auto& [id, type] : starting) {
        SCOPED_TRACE(id);
        const std::string spoilt = WithLevel(id, "-7");
        EditPlacements(type, [](Json& placement) { placement.Set("ModuleState", 0); });
        Host().Files().Write("Saves/" + id + ".data", spoilt);
        Restart();
        EXPECT_TRUE(Logs.Claim(id + ": _level: -7 is not a level; it comes back at level 1"));
        for (int start = 0; start < 2; ++start) {
            ExpectWorkingAtLevel1(id);
            if (start == 0) Kill();
        }
        EXPECT_FALSE(Logs.Contains(id + ": _level"));
    }
}

// A construction or an upgrade whose time left is written as no more than a step of its timer, as a save point just
// before its end writes it, ends at the next start and is told once, as one that ends in play or while the game is
// closed is: the analytics hear of it at that start and at no later one, around a kill too. So is a construction that
// ends as a later one's unit is registered, before its own view is made.
TEST_F(StandingModulesTest, AConstructionOrUpgradeThatEndsAtAStartIsToldOnce) {
    test::BootWithAnalytics(*this);
    if (HasFatalFailure()) return;
    Raise(Modules().FirstOfType(CommandModule), 1);
    if (HasFatalFailure()) return;
    const ModulePtr upgraded = BuildOnAFreeCell(MiningModule, kMiningCells);
    ASSERT_TRUE(upgraded);
    FinishTimer(upgraded);
    StepFrames(3);
    const std::string upgradedId = upgraded->Id();
    // The journal's lines of that event for that module.
    const auto told = [&](const std::string& event, const std::string& id) {
        return std::ranges::count_if(test::SentEvents(*this, event), [&](const std::string& line) {
            return line.find(fmt::format(R"("{}")", id)) != std::string::npos;
        });
    };
    struct Row {
        const char* Name;
        bool Upgrade = false;
        // The time left written; with `Killed`, killed right after the start that it ends at, and with `Beside`,
        // another construction under way after it in the file.
        const char* Left = "0";
        bool Killed = false;
        bool Beside = false;
    };
    const Row rows[] = {
        {"a construction", false, "0"},
        {"a construction, killed", false, "0", true},
        {"a construction with a twentieth of a second left", false, "0.05"},
        {"an upgrade, killed", true, "0", true},
        {"a construction with a twentieth of a second left, another under way after it", false, "0.05", false, true},
        {"a construction with a tenth and a half left, another under way after it", false, "0.15", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const ModulePtr begun =
            row.Upgrade ? Modules().GetModuleByID(upgradedId) : BuildOnAFreeCell(MiningModule, kMiningCells);
        ASSERT_TRUE(begun);
        const int level = begun->Level() + 1;
        if (row.Upgrade) {
            ASSERT_TRUE(StartUpgrade(begun));
        }
        const std::string id = begun->Id();
        if (row.Beside) {
            // A kind that the start registers after the mining modules, one for each such row.
            const bool first = std::string_view(row.Left) == "0.05";
            ASSERT_TRUE(first ? BuildOnAFreeCell(HygieneModule, kBesideTheStation)
                              : BuildOnAFreeCell(FoodModule, {Place{2, -1}, Place{-2, -1}, Place{1, -2}, Place{-1, -2},
                                                              Place{2, 1}, Place{-2, 1}, Place{-1, 2}, Place{1, 2}}));
        }
        const char* event = row.Upgrade ? "module_upgraded" : "module_built";
        const int before = told(event, id);
        StepSeconds(1);
        ASSERT_TRUE(begun->IsInUnlockProcess());
        std::string unit;
        ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson(id, unit, {}));
        Quit();
        ASSERT_TRUE(SetTimeToUnlock(unit, row.Left)) << unit;
        Host().Files().Write("Saves/" + id + ".data", unit);
        Restart();
        StepSeconds(2);
        if (row.Killed) Kill();
        AtEachStartAroundAKill([&](std::string_view) {
            const ModulePtr ended = Modules().GetModuleByID(id);
            ASSERT_TRUE(ended);
            EXPECT_EQ(ended->Level(), level);
            EXPECT_FALSE(ended->IsInUnlockProcess());
            EXPECT_EQ(ended->ModuleState, EModuleState::Working);
            EXPECT_EQ(SavedState(MiningModule, ended->Idx()), EModuleState::Working);
            EXPECT_EQ(told(event, id), before + 1);
        });
        if (HasFatalFailure()) return;
    }
}

// A level past the game's own top, reached under a higher published top, that a published top lowered to above the
// game's own shows at that top and works there, as a piece bought to it does, where it fell to the game's own top and
// worked below the level that it showed.
TEST_F(StandingModulesTest, ALevelPastTheGamesTopWorksAtALowerPublishedTopAboveIt) {
    Grow();
    const int top = GamesTops().Equipment;
    RaisePastThe(GamesTops());
    if (HasFatalFailure()) return;
    const auto piece = [this] { return Mining(2)->EquipmentModels().front(); };
    const balance::EAbilityType type = piece()->Abilities().front().Type;
    const auto at = [&](int level) { return piece()->GetAbilityValueByLevel(piece()->Abilities().front(), level); };
    ASSERT_NE(at(top + 1), at(top));
    const double boughtThere = at(top + 1);

    Publish("EquipmentUnloadingReceptacleConfig", ReceptacleToppedAt(top + 1));
    for (int restart = 0; restart < 2; ++restart) {
        Restart();
        EXPECT_EQ(piece()->Level(), top + 1) << "after restart " << restart;
        EXPECT_DOUBLE_EQ(piece()->GetAbilityValueByType(type), boughtThere) << "after restart " << restart;
    }
    Publish("EquipmentUnloadingReceptacleConfig", ReceptacleToppedAt(top + 5));
    Restart();
    EXPECT_EQ(piece()->Level(), top + 3);
    EXPECT_DOUBLE_EQ(piece()->GetAbilityValueByType(type), at(top + 3));
}

// The catalogue's offer of a module tells its price and its wait, and is no module: under a published first level
// above 0 a look at the catalogue, a save point in the background, a restart or a kill writes nothing that a start
// stands, where the offer was written at that level under the next index and the next start stood it there as a module
// built, unpaid and past the kind's limit. A build is paid and begins at that level, and stands at the next start
// under that config and under the game's own again.
TEST_F(StandingModulesTest, TheCatalogueOfferUnderAPublishedFirstLevelIsNoModule) {
    Grow(3);
    Json published = BuiltInConfig(MiningModule);
    published.Set("InitialLevel", 1);
    Publish("MiningModuleConfig", published);
    Restart();
    const auto offered = [this] {
        double price = -1;
        for (const auto& [entry, offer] : Get<IStationConfigProvider>().GetCatalog()) {
            if (entry->ModuleType == MiningModule) price = offer.Price;
        }
        return price;
    };
    const std::map<std::string, std::string> files = MiningFiles();
    const double price = offered();
    EXPECT_GT(price, 0);
    StayAway(60);
    StepSeconds(2);
    EXPECT_EQ(offered(), price);
    EXPECT_EQ(MiningFiles(), files) << "the offer writes nothing";
    for (const bool kill : {false, true}) {
        offered();
        kill ? Kill() : Restart();
        EXPECT_EQ(Modules().NumberOfModules(MiningModule), 3) << (kill ? "after a kill" : "after a restart");
        EXPECT_FALSE(Mining(3));
        EXPECT_EQ(Get<IStationConfigProvider>().NextModuleIndex(MiningModule), 3);
    }
    EXPECT_EQ(MiningFiles(), files);

    const ModulePtr built = BuildOnAFreeCell(MiningModule, kMiningCells);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->Id(), "mining-module-3");
    EXPECT_DOUBLE_EQ(1e12 - Cash().Amount(), price) << "paid as offered, from the wallet that the build is given";
    EXPECT_EQ(built->Level(), 1);
    EXPECT_TRUE(built->IsInUnlockProcess());
    FinishTimer(built);
    StepSeconds(2);
    const int level = built->Level();
    offered();
    for (const Json& config : {published, BuiltInConfig(MiningModule)}) {
        Publish("MiningModuleConfig", config);
        for (const bool kill : {false, true}) {
            kill ? Kill() : Restart();
            offered();
            StepSeconds(2);
            EXPECT_EQ(Modules().NumberOfModules(MiningModule), 4) << (kill ? "after a kill" : "after a restart");
            ASSERT_TRUE(Mining(3));
            EXPECT_EQ(Mining(3)->Level(), level);
            EXPECT_FALSE(Find(MiningModule, 4));
            EXPECT_EQ(Get<IStationConfigProvider>().NextModuleIndex(MiningModule), 4);
        }
    }
    EXPECT_FALSE(Logs.Contains("stands again"));
}

// A command module's placement at an index that no station has, one past the one that it holds, whose id names that
// index too, is left out, and the command module stands where it began with its own level and equipment, never a
// second one or a new one at that index.
TEST_F(StandingModulesTest, ACommandModulesPlacementAtAnIndexNoStationHoldsIsLeftOut) {
    Grow();
    const std::vector<std::string> before = Describe();
    EditSave("CommandModule", "", "\"Idx\":0", "\"Idx\":1");
    std::string json = *Host().Files().Read("Saves/CommandModule.data");
    const size_t id = json.find("\"command-module-0\"");
    ASSERT_NE(id, std::string::npos) << json;
    json.replace(id, std::string_view("\"command-module-0\"").size(), "\"command-module-1\"");
    Host().Files().Write("Saves/CommandModule.data", json);
    Restart();
    EXPECT_TRUE(Logs.Claim("is left out: the station holds at most 1 of its kind"));
    EXPECT_TRUE(Logs.Claim("its starting module of Idx 0 stands where it began"));
    EXPECT_EQ(Modules().NumberOfModules(CommandModule), 1);
    EXPECT_EQ(Describe(), before);

    Restart();
    EXPECT_FALSE(Logs.Contains("is left out"));
    EXPECT_EQ(Describe(), before);
}

}  // namespace
}  // namespace orbika::station
