#include "balance/api/income_service.h"
#include "crew/api/beds_assignment_manager.h"
#include "crew/api/crew_agent.h"
#include "crew/api/crew_assignment_manager.h"
#include "crew/api/crew_cycle.h"
#include "crew/api/crew_factory.h"
#include "crew/api/crew_member_extender.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_station.h"
#include "crew/api/crew_windows.h"
#include "crew/roster/crew_save_service.h"
#include "crew/ui/hire/crew_frames.h"
#include "crew/ui/hire/crew_pages.h"
#include "crew/ui/popups/upgrade_popups.h"
#include "engine/canvas/sprite.h"
#include "engine/resources/resources.h"
#include "engine/text/text.h"
#include "framework/services/localization.h"
#include "mining/api/fleet.h"
#include "mining/api/mining_manager.h"
#include "persistence/api/save_service.h"
#include "platform/files.h"
#include "support/save_records.h"
#include "support/station_test.h"
#include "ui/api/window_services.h"

namespace orbika::crew {
namespace {

using CrewGameTest = test::GameTest;
using CrewStationGameTest = test::StationTest;
using enum station::EModuleType;

// A station grown past its start: two dormitories with every bunk bought, two mining modules that fly two shuttles
// each, and every bed taken by crew at work, pilots among them.
class GrownCrewStationTest : public test::StationTest {
protected:
    void Grow() {
        Options.Cheats = true;
        Boot();
        Raise(Modules().FirstOfType(CommandModule), 2);
        for (const station::EModuleType type : {DormitoryModule, MiningModule, MiningModule}) Build(type);
        for (const station::ModulePtr& module : Modules().GetModulesOfType(MiningModule)) Raise(module, 2);
        BuyEveryBunk();
        for (const station::ModulePtr& module : Modules().GetModulesOfType(MiningModule)) {
            const auto fleet = Get<mining::IMiningManager>().GetModuleManager(*module);
            ASSERT_TRUE(fleet);
            for (int slot = 0; slot < module->MaxShuttleCount(); ++slot) {
                if (!fleet->ShuttlesList().at(slot)->IsBought()) fleet->ShuttlesList().at(slot)->UpdateLevel(1);
            }
        }
        StepFrames(3);
        Cheat("Crew", "Assign Crews To All Modules");
        StepSeconds(2);
        // As a start finds it.
        Restart();
        StepSeconds(2);
    }

    // The crew save as the game last wrote it.
    std::string CrewSave() {
        std::string json;
        EXPECT_TRUE(Get<persistence::ISaveService>().TryReadJson("Crew Save", json, {}));
        return json;
    }
    // A grown station as a start finds it: each member's post and bed, and the crew save that it read them from.
    struct GrownStation {
        std::vector<std::string> Station;
        std::string Written;
    };
    GrownStation GrowAndRead() {
        Grow();
        return {Roster(), CrewSave()};
    }

    // Grows the station, builds a module on each free cell of the nine around the command module, and stands mining-0
    // on its one cell of them, as a start on a grid of those nine stands it: so that such a grid, smaller than the one
    // that the station was built on, has room for no module past its edge, mining-1 left out, and moves nothing.
    void GrowCrowded() {
        Grow();
        CrowdTheNineCells();
        StartWithNoRoomFor({{MiningModule, 1}});
        Restart();
        Logs.Claim("is not on the station");
    }

    // Buys each bunk that the dormitories' levels open.
    void BuyEveryBunk() {
        for (const station::ModulePtr& dormitory : Modules().GetModulesOfType(DormitoryModule)) {
            for (const station::UnitPtr& unit : dormitory->EquipmentModels()) {
                if (unit->Id().find("bunkbed") == std::string::npos || unit->Level() > 0) continue;
                Cash().SetAmount(1e12);
                EXPECT_TRUE(
                    dormitory->UpgradeEquipment(unit, Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies()))
                    << unit->Id();
            }
        }
    }
    void Build(station::EModuleType type) {
        station::ModulePtr module;
        for (const Place cell : {Place{1, 1}, Place{-1, 1}, Place{0, 2}, Place{-1, -2}, Place{1, -2}, Place{2, -1},
                                 Place{2, 1}, Place{-2, 1}, Place{0, -1}, Place{-1, -1}, Place{1, -1}}) {
            if ((module = StartBuilding(type, cell))) break;
        }
        ASSERT_TRUE(module) << EnumName(type);
        FinishTimer(module);
        StepFrames(3);
    }
    // Sets a field of a member's record in the crew save to the JSON `value`, as a spoilt file may hold it, and quits.
    void EditMember(const std::string& id, std::string_view field, std::string_view value) {
        EditMember(id, {{field, value}});
    }
    // Sets these fields so at once.
    void EditMember(const std::string& id, const std::vector<std::pair<std::string_view, std::string_view>>& fields) {
        EditMembers({{id, fields}});
    }
    // Sets these fields of these members so at once.
    void EditMembers(const std::map<std::string, std::vector<std::pair<std::string_view, std::string_view>>>& members) {
        std::string json = CrewSave();
        Quit();
        for (const auto& [id, fields] : members) {
            const size_t member = json.find(fmt::format(R"("Id":"{}")", id));
            ASSERT_NE(member, std::string::npos) << json;
            for (const auto& [field, value] : fields) {
                const size_t at = json.find(fmt::format(R"("{}":)", field), member) + field.size() + 3;
                json.replace(at, json.find_first_of(",}", at) - at, value);
            }
        }
        Host().Files().Write("Saves/Crew Save.data", json);
    }

    // Adds to the post that `id` waits for in the crew save the dormitory `index` to go back to, and quits.
    void EditWaitedDormitory(const std::string& id, int index) {
        // As the quit writes it, with those whom no template describes.
        Get<CrewSaveService>().Save();
        StepAndLand();
        std::string json = CrewSave();
        Quit();
        const std::string post = R"("ReturnsTo":{)";
        const size_t at = json.find(post, json.find(fmt::format(R"("Id":"{}")", id)));
        ASSERT_NE(at, std::string::npos) << json;
        json.insert(at + post.size(), fmt::format(R"("Dormitory":{},)", index));
        Host().Files().Write("Saves/Crew Save.data", json);
    }

    // This start and a kill after it find every member where `station` has it, each shuttle with its pilot and the
    // income as it was, and say nothing more of the crew.
    void ExpectEachStartToKeep(const std::vector<std::string>& station, double income) {
        for (int start = 0; start < 2; ++start) {
            EXPECT_EQ(Roster(), station) << start;
            EXPECT_EQ(UnpilotedShuttles(), 0) << start;
            EXPECT_DOUBLE_EQ(Income(), income) << start;
            StepAndLand(2);
            Kill();
        }
        EXPECT_FALSE(Logs.Contains("crew member"));
        EXPECT_FALSE(Logs.Contains("ShuttleIndex"));
    }

    // Publishes these crew templates.
    void PublishTemplates(const Json& templates) {
        Json config = Json::Object();
        config.Set("Crew", templates);
        Publish("CrewMemberConfiguration", config);
    }
    // The game's own templates, and those but 041's, and those with a copy of 041's under the id 051.
    struct Templates {
        Json BuiltIn, Lacking = Json::Array(), More = Json::Array();
    };
    static Templates ReadTemplates() {
        Templates templates{Json::Parse(*Resources::LoadText("Config/CrewMemberConfiguration"))["Crew"]};
        for (const Json& entry : templates.BuiltIn.Items()) {
            if (entry["id"].AsString() != "041") templates.Lacking.Add(entry);
            templates.More.Add(entry);
            if (entry["id"].AsString() != "041") continue;
            Json copy = entry;
            copy.Set("id", "051");
            templates.More.Add(copy);
        }
        return templates;
    }
    // Publishes `More`, and at the next start hires 051, whose template only that config has, in 039's place.
    void PostAMemberOfThePublishedConfig(const Templates& templates) {
        PublishTemplates(templates.More);
        Restart();
        Cheat("Crew", "Hire Crew By Id", {"51"});
        const CrewModulePtr mining = Crew().FindModule("mining", 1);
        Get<CrewService>().Dismiss(mining, Crew().GetCrewById("039"));
        Get<CrewService>().Assign(Crew().GetCrewById("051"), mining, false);
        StepAndLand(2);
    }
    // Puts `member` in the pilot's place of `module` on shuttle `number`, as the shuttles tab does.
    void Pilot(const CrewModulePtr& module, const std::string& member, int number) {
        Crew().GetCrewById(member)->ShuttleIndex = number;
        Get<CrewService>().Assign(Crew().GetCrewById(member), module, true);
    }

    static std::vector<std::string> WithoutBeds(std::vector<std::string> roster) {
        for (std::string& line : roster) {
            const size_t bed = line.find(" bed ");
            if (bed != std::string::npos) line.erase(bed, line.find(" shuttle") - bed);
        }
        return roster;
    }

    // The roster with the members whose beds are those of `dormitory` from `first` to `last` free.
    static std::vector<std::string> SleepersFreed(std::vector<std::string> roster, int dormitory, int first, int last) {
        for (std::string& line : roster) {
            for (int bed = first; bed <= last; ++bed) {
                if (line.find(fmt::format(" bed {}-{} ", dormitory, bed)) != std::string::npos)
                    line = line.substr(0, line.find(' ')) + " free";
            }
        }
        std::ranges::sort(roster);
        return roster;
    }
    // Hires 040 and 042 into the two beds that a grown station leaves free, 1-4 and 1-5, in places opened for them.
    void FillEveryBed() {
        Raise(Modules().FirstOfType(OxygenModule), 1);
        Raise(Modules().FirstOfType(PowerModule), 1);
        for (const auto& [id, module] : {std::pair{"40", "oxygen"}, std::pair{"42", "power"}}) {
            Cheat("Crew", "Hire Crew By Id", {id});
            Get<CrewService>().Assign(Crew().GetCrewById(fmt::format("0{}", id)), Crew().FindModule(module, 0), false);
        }
        StepAndLand(2);
        ASSERT_FALSE(Get<BedsAssignmentManager>().GetAvailableSleepLocation());
    }
    station::ModulePtr Dormitory(int index) {
        const auto& dormitories = Modules().GetModulesOfType(DormitoryModule);
        const auto found = std::ranges::find(dormitories, index, &station::IModule::Idx);
        return found == dormitories.end() ? nullptr : *found;
    }
    // The bunk `bunkbed3` of dormitory 0 has its beds 0-4 and 0-5.
    station::UnitPtr Bunk(int dormitory, std::string_view name) {
        for (const station::UnitPtr& unit : Dormitory(dormitory)->EquipmentModels()) {
            if (unit->Id().find(name) != std::string::npos) return unit;
        }
        ADD_FAILURE() << "no " << name << " in dormitory " << dormitory;
        return nullptr;
    }
    // Buys the bunk, which is not bought.
    void Buy(int dormitory, std::string_view name) {
        const station::UnitPtr bunk = Bunk(dormitory, name);
        Cash().SetAmount(1e12);
        EXPECT_EQ(bunk->Level(), 0);
        EXPECT_TRUE(Dormitory(dormitory)->UpgradeEquipment(
            bunk, Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies()));
        StepFrames(3);
    }
    // How a start finds a bunk's beds closed: its save spoilt, lost or at level 0.
    enum class Close { Spoilt, Lost, AtLevel0 };
    // Readies the closing of the bunk `name` of `dormitory` while the game runs; what it returns closes it so, once the
    // game is quit.
    std::function<void()> BunkCloser(int dormitory, std::string_view name, Close how) {
        const std::string key = fmt::format("dormitory-module-equipment-{}-{}", name, dormitory);
        const std::optional<std::string> atLevel0 =
            how != Close::AtLevel0 ? std::nullopt
                                   : test::SaveEdited(Get<persistence::ISaveService>(), key, [](Json& record) {
                                         record.Set("_level", 0);
                                         return true;
                                     });
        return [this, file = "Saves/" + key + ".data", how, atLevel0] {
            if (how == Close::Lost) {
                Host().Files().Delete(file);
            } else {
                Host().Files().Write(file, atLevel0.value_or("garbage"));
            }
        };
    }
    // Quits and writes the crew save `written` with each entry of its list of modules as `edit` gives it back: as it
    // is, another in its place, or none.
    void WriteModulesEdited(const std::string& written, const std::function<std::optional<Json>(const Json&)>& edit) {
        Quit();
        Json file = Json::Parse(written);
        Json save = file["Save"];
        Json modules = Json::Array();
        for (const Json& module : save["Modules"].Items()) {
            if (std::optional<Json> entry = edit(module)) modules.Add(std::move(*entry));
        }
        save.Set("Modules", modules);
        file.Set("Save", save);
        Host().Files().Write("Saves/Crew Save.data", file.ToText());
    }
    // A restart and then a kill, each followed by `check`, given 0 and then 1.
    void RestartThenKill(const std::function<void(int start)>& check) {
        for (int start = 0; start < 2; ++start) {
            if (start == 0) {
                Restart();
            } else {
                Kill();
            }
            check(start);
        }
    }

    CrewStation& Crew() { return Get<CrewStation>(); }
    int UnpilotedShuttles() {
        int count = 0;
        for (const station::ModulePtr& module : Modules().GetModulesOfType(MiningModule)) {
            for (const Ref<mining::ISpaceShuttle>& shuttle :
                 Get<mining::IMiningManager>().GetModuleManager(*module)->ShuttlesList()) {
                count += shuttle->IsBought() && !shuttle->IsPilotAssigned();
            }
        }
        return count;
    }
    double Income() { return Get<balance::IIncomeService>().GetResourcePredictedIncomePerTick("SoftCurrency"); }
    // Each member's post and bed, a line for each.
    std::vector<std::string> Roster() {
        std::vector<std::string> lines;
        for (const CrewModulePtr& module : Crew().Modules) {
            for (const CrewMemberPtr& member : module->Everyone()) {
                lines.push_back(fmt::format("{} {}-{}{} bed {}-{} shuttle {}", member->Id, module->Id, module->Index,
                                            module->IsSpecial(member) ? " pilot" : "", member->DormIndex,
                                            member->BedIndex, member->ShuttleIndex));
            }
        }
        for (const CrewMemberPtr& member : Crew().UnassignedCrew) lines.push_back(member->Id + " free");
        std::ranges::sort(lines);
        return lines;
    }
};

// A saved bed or dormitory that cannot be read, or that names no bed of the station or another's, costs that value
// alone: the pilot keeps its post and sleeps in its own bed, which is free, and nothing else moves, at a restart and
// a kill after it, where it was unassigned for good, its shuttle flying without a pilot and its bed left free.
TEST_F(GrownCrewStationTest, ASpoiltBedCostsThatValueAlone) {
    Grow();
    const std::vector<std::string> station = Roster();
    ASSERT_THAT(station, testing::Contains("041 mining-1 pilot bed 1-3 shuttle 2"));
    const double income = Income();
    const std::pair<const char*, const char*> cases[] = {
        {"DormIndex", R"("x")"}, {"DormIndex", R"("NaN")"}, {"DormIndex", "99"},
        {"DormIndex", "0"},      {"BedIndex", "-1"},        {"BedIndex", "99"},
    };
    for (const auto& [field, value] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", field, value));
        EditMember("041", field, value);
        Restart();
        EXPECT_TRUE(Logs.Claim("of crew member \"041\" is"));
        Logs.Claim(field);
        ExpectEachStartToKeep(station, income);
    }
}

// A module that stands whose unit's save is gone, cannot be read or holds the level 0 of a module never built, beside
// saves that show it built, comes back at level 1 as one whose saved level is below nothing does, told once, with its
// crew at their posts and in their beds, at a restart and a kill after it: where it stood again under its first
// construction and its crew were unassigned for good, and the command module stood at rank 0, upgraded for nothing.
TEST_F(GrownCrewStationTest, AModuleWhoseUnitSaveIsLostComesBackAtLevel1WithItsCrew) {
    Grow();
    const std::vector<std::string> station = Roster();
    const auto level = [](std::string_view value) {
        return [value](std::string& json) {
            Json file = Json::Parse(json);
            Json save = file["Save"];
            save.Set("_level", Json::Parse(value));
            file.Set("Save", save);
            json = file.ToText();
        };
    };
    const std::function<void(std::string&)> gone;
    const struct {
        const char* Name;
        // What becomes of the save's text; none where the file is deleted.
        std::function<void(std::string&)> Spoil;
        const char* Warning;
    } rows[] = {
        // The rule that the others keep: each module's rows begin with it, and end where it ends.
        {"-1", level("-1"), ": _level: -1 is not a level; it comes back at level 1"},
        {"deleted", gone, ": no save of it can be read; it comes back at level 1"},
        {"garbage", [](std::string& json) { json = "garbage{"; },
         ": no save of it can be read; it comes back at level 1"},
        {"0", level("0"), ": _level: 0 is not a level; it comes back at level 1"},
    };
    for (const station::EModuleType type : {MiningModule, CommandModule, OxygenModule, DormitoryModule}) {
        const std::string id = Modules().FirstOfType(type)->Id();
        double income = 0;
        for (const auto& row : rows) {
            SCOPED_TRACE(id + " " + row.Name);
            std::string json;
            ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson(id, json, {}));
            Quit();
            if (row.Spoil) {
                row.Spoil(json);
                Host().Files().Write("Saves/" + id + ".data", json);
            } else {
                Host().Files().Delete("Saves/" + id + ".data");
            }
            Restart();
            EXPECT_TRUE(Logs.Claim(id + row.Warning));
            Logs.Claim("Can't parse save data");
            const station::ModulePtr module = Modules().GetModuleByID(id);
            ASSERT_TRUE(module);
            EXPECT_EQ(module->Level(), 1);
            EXPECT_EQ(module->ModuleState, station::EModuleState::Working);
            if (row.Name == rows[0].Name) income = Income();
            ExpectEachStartToKeep(station, income);
            EXPECT_FALSE(Logs.Contains("_level"));
        }
    }
}

// A published config that opens fewer shuttle slots than the mining modules' shuttles costs no pilot and no shuttle:
// each pilot keeps its shuttle, each shuttle flies with its pilot and the income is as it was, at each start under it
// and after a kill, and with the built-in config back, where the shuttles past its slots stood with their pilots and
// earned nothing while it was published.
TEST_F(GrownCrewStationTest, APublishedShuttleLimitBelowThePilotsCostsNoPilotAndNoShuttle) {
    Grow();
    const std::vector<std::string> station = Roster();
    ASSERT_THAT(station, testing::Contains("041 mining-1 pilot bed 1-3 shuttle 2"));
    const double income = Income();
    Publish("MiningModuleConfig", MiningModuleOpening(1));
    Restart();
    for (const CrewModulePtr& module : Crew().Modules) {
        if (module->Id == "mining") {
            EXPECT_EQ(module->MaxSpecialCrewCount(), 2) << module->Index;
        }
    }
    ExpectEachStartToKeep(station, income);
    Publish("MiningModuleConfig", BuiltInMiningModule());
    Restart();
    ExpectEachStartToKeep(station, income);
}

// The crew of a module that a start left out, once it stands again, each sleep in the bed that they left where it is
// free, and the others in beds that no member waiting to come back left, and nothing else moves, at that start, at the
// next where that start's crew save never landed, and at a restart and a kill after it: where they took the first
// free beds and swapped theirs, one whose bed a hire had taken meanwhile took a later one's, who took another's, and a
// member whose saved bed was spoilt in that start took the bed of one who came back.
TEST_F(GrownCrewStationTest, CrewBackAtALeftOutModuleSleepInTheirOwnBeds) {
    GrowCrowded();
    // One of them hired later than the beds around it were taken, so that the first free bed is not its own.
    PostAMemberOfThePublishedConfig(ReadTemplates());
    // Every bed taken: 039 and 040 in places opened for them, in the two beds that were free.
    Raise(Modules().FirstOfType(OxygenModule), 1);
    Raise(Modules().FirstOfType(PowerModule), 1);
    Cheat("Crew", "Hire Crew By Id", {"40"});
    Get<CrewService>().Assign(Crew().GetCrewById("039"), Crew().FindModule("oxygen", 0), false);
    Get<CrewService>().Assign(Crew().GetCrewById("040"), Crew().FindModule("power", 0), false);
    StepAndLand(3);
    std::vector<std::string> station = Roster();
    ASSERT_THAT(station,
                testing::IsSupersetOf({"020 mining-1 bed 0-5 shuttle 0", "051 mining-1 bed 0-4 shuttle 0",
                                       "038 mining-1 pilot bed 1-2 shuttle 1", "041 mining-1 pilot bed 1-3 shuttle 2",
                                       "045 oxygen-0 bed 0-1 shuttle 0", "039 oxygen-0 bed 1-4 shuttle 0",
                                       "040 power-0 bed 1-5 shuttle 0"}));
    // `station` with the member `id` on the line `line`.
    const auto moved = [](std::vector<std::string> roster, const std::string& id, const std::string& line) {
        std::ranges::replace_if(
            roster, [&](const std::string& was) { return was.starts_with(id + " "); }, line);
        std::ranges::sort(roster);
        return roster;
    };

    const struct {
        const char* Name;
        // Done while the module is out, in play; then to its crew save before the start that stands it again.
        std::function<void()> Meanwhile;
        std::function<void(std::string&)> Spoil;
        std::function<std::vector<std::string>(const std::vector<std::string>&)> Back;
        const char* Warning;
    } cases[] = {
        {"their beds free", [] {}, [](std::string&) {}, [](const std::vector<std::string>& was) { return was; },
         nullptr},
        // The first free bed, 051's, for 039, and no other free but those that the pilots left, who come after 051.
        {"a hire in 051's bed",
         [&] {
             Raise(Modules().FirstOfType(CommandModule), 1);
             Raise(Modules().FirstOfType(OxygenModule), 2);
             Cheat("Crew", "Hire Crew By Id", {"42"});
             Get<CrewService>().Assign(Crew().GetCrewById("042"), Crew().FindModule("oxygen", 0), false);
         },
         [](std::string&) {},
         [&](const std::vector<std::string>& was) {
             std::vector<std::string> back = moved(was, "051", "051 free");
             back.push_back("042 oxygen-0 bed 0-4 shuttle 0");
             std::ranges::sort(back);
             return back;
         },
         "Crew Save.data: crew member \"051\" stays unassigned: mining-1 stands again, but no bed is free"},
        // A bed of none that stands in dormitory 1, whose free beds are the pilots'.
        {"a spoilt bed in that start", [] {},
         [](std::string& json) {
             const size_t member = json.find(R"("Id":"045")");
             ASSERT_NE(member, std::string::npos) << json;
             for (const auto& [field, value] : {std::pair{"DormIndex", "1"}, std::pair{"BedIndex", "99"}}) {
                 const size_t at = json.find(fmt::format(R"("{}":)", field), member) + std::strlen(field) + 3;
                 json.replace(at, json.find_first_of(",}", at) - at, value);
             }
         },
         [](const std::vector<std::string>& was) { return was; },
         "the saved bed 1-99 of crew member \"045\" is none that stands; the member keeps its place in oxygen-0 and "
         "sleeps in bed 0-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        StartWithNoRoomFor({{MiningModule, 1}});
        ASSERT_TRUE(Logs.Claim("the saved crew module mining-1 is not on the station"));
        c.Meanwhile();
        StepAndLand(2);
        std::string json = CrewSave();
        Quit();
        c.Spoil(json);
        Host().Files().Write("Saves/Crew Save.data", json);
        const std::string saved = *Host().Files().Read("Saves/Crew Save.data");
        station = c.Back(station);
        for (int start = 0; start < 2; ++start) {
            Restart();
            EXPECT_EQ(Roster(), station) << start;
            if (c.Warning) {
                EXPECT_TRUE(Logs.Claim(c.Warning)) << start;
            }
            Quit();
            Host().Files().Write("Saves/Crew Save.data", saved);
        }
        Restart();
        if (c.Warning) Logs.Claim(c.Warning);
        ExpectEachStartToKeep(station, Income());
    }
}

// With two mining modules left out, the one that stands again first gives its crew beds that none of the other's left,
// so that the other's each sleep in their own when it stands again too, where a member of the first whose bed a hire
// had taken took the first free bed, one that a member of the other had left, who then took another.
TEST_F(GrownCrewStationTest, CrewBackTakeNoBedOfThoseWhoStillWait) {
    Grow();
    PostAMemberOfThePublishedConfig(ReadTemplates());
    // A module on each free cell of the nine around the command module, and past them an oxygen module that a grid of
    // those nine stands on mining-0's cell of them, and a food module, which waits there: so that such a grid has no
    // room for either mining module, and one a column wider, where the food module stands, room for mining-0 alone,
    // on the oxygen module's cell.
    CrowdTheNineCells();
    for (const auto& [type, cell] : {std::pair{OxygenModule, Place{-2, -1}}, std::pair{FoodModule, Place{-2, 0}}}) {
        const station::ModulePtr module = StartBuilding(type, cell);
        ASSERT_TRUE(module) << EnumName(type);
        FinishTimer(module);
        StepFrames(3);
    }
    std::vector<std::string> station = Roster();
    ASSERT_THAT(station, testing::IsSupersetOf(
                             {"046 mining-0 bed 0-2 shuttle 0", "051 mining-1 bed 0-4 shuttle 0", "039 free"}));
    ASSERT_FALSE(Get<BedsAssignmentManager>().GetSleepLocation(1, 4)->IsOccupied);
    const auto standOnly = [&](std::set<ModuleKey> leftOut) {
        if (leftOut.empty()) {
            Restart();
        } else {
            StartWithNoRoomFor(leftOut);
        }
        Logs.Claim("is not on the station");
    };

    // Both out, and 046's bed, the first free, given to 039.
    standOnly({{MiningModule, 0}, {MiningModule, 1}, {FoodModule, 0}});
    Raise(Modules().FirstOfType(OxygenModule), 1);
    Get<CrewService>().Assign(Crew().GetCrewById("039"), Crew().FindModule("oxygen", 0), false);
    StepAndLand(2);
    ASSERT_THAT(Roster(), testing::Contains("039 oxygen-0 bed 0-2 shuttle 0"));
    station = WithoutBeds(station);
    std::ranges::replace(station, std::string("039 free"), std::string("039 oxygen-0 shuttle 0"));
    std::ranges::sort(station);
    // mining-0 back alone, then both.
    standOnly({{MiningModule, 1}});
    EXPECT_THAT(Roster(), testing::Contains("046 mining-0 bed 1-4 shuttle 0"));
    standOnly({});
    const std::vector<std::string> back = Roster();
    EXPECT_EQ(WithoutBeds(back), station);
    EXPECT_THAT(back, testing::IsSupersetOf({"046 mining-0 bed 1-4 shuttle 0", "051 mining-1 bed 0-4 shuttle 0",
                                             "020 mining-1 bed 0-5 shuttle 0", "038 mining-1 pilot bed 1-2 shuttle 1",
                                             "041 mining-1 pilot bed 1-3 shuttle 2"}));
    // The income as the start after this one reads it: the start that stands mining-1 again reads more until then.
    Kill();
    ExpectEachStartToKeep(back, Income());
}

// A member whose saved bed is closed at a start (its bunk's save spoilt, lost or at level 0), where no bed is free, is
// free and waits with its post for that bed, at every start and after a kill, and takes both again as the bed opens:
// the bunk bought in play, or the save put right at a start; pilots take their shuttles again. Where it lost its post
// for good. (A dormitory whose own save is spoilt beside saves that show it built comes back at level 1 with its beds:
// AModuleWhoseUnitSaveIsLostComesBackAtLevel1WithItsCrew.)
TEST_F(GrownCrewStationTest, CrewWhoseBedIsClosedWaitForItWithTheirPosts) {
    Grow();
    FillEveryBed();
    const std::vector<std::string> station = Roster();
    ASSERT_EQ(std::ranges::count_if(station, [](const std::string& line) { return line.ends_with(" free"); }), 0);
    ASSERT_THAT(station, testing::IsSupersetOf({"038 mining-1 pilot bed 1-2 shuttle 1",
                                                "039 mining-1 bed 0-4 shuttle 0", "049 power-0 bed 0-0 shuttle 0"}));
    const double income = Income();
    const struct {
        const char* Name;
        // The bunk whose save the loss is of.
        int Dormitory;
        const char* Bunk;
        Close How;
        // The beds of the dormitory that close.
        int First, Last;
    } losses[] = {
        {"a bunk's save spoilt", 0, "bunkbed3", Close::Spoilt, 4, 5},
        {"a bunk's save lost", 0, "bunkbed3", Close::Lost, 4, 5},
        {"a bunk at level 0", 0, "bunkbed3", Close::AtLevel0, 4, 5},
        {"the pilots' bunk's save spoilt", 1, "bunkbed2", Close::Spoilt, 2, 3},
    };
    for (const auto& loss : losses) {
        for (const bool inPlay : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, back {}", loss.Name, inPlay ? "in play" : "at a start"));
            const std::string file =
                fmt::format("Saves/dormitory-module-equipment-{}-{}.data", loss.Bunk, loss.Dormitory);
            StepAndLand(2);
            const std::string sound = *Host().Files().Read(file);
            const std::function<void()> closeTheBunk = BunkCloser(loss.Dormitory, loss.Bunk, loss.How);
            Quit();
            closeTheBunk();
            const std::vector<std::string> waiting = SleepersFreed(station, loss.Dormitory, loss.First, loss.Last);
            const int closed = loss.Last - loss.First + 1;
            Restart();
            EXPECT_EQ(Roster(), waiting);
            EXPECT_EQ(Logs.Count("is none that stands, and no bed is free; the member is unassigned until that bed "
                                 "stands again, and then goes back to its place in "),
                      closed);
            Logs.Claim("is none that stands, and no bed is free");
            RestartThenKill([&](int start) {
                EXPECT_EQ(Roster(), waiting) << start;
                EXPECT_EQ(Logs.Count(fmt::format("stays unassigned until its bed {}-", loss.Dormitory)), closed)
                    << start;
                Logs.Claim("stays unassigned until its bed");
            });
            if (!inPlay) {
                Quit();
                Host().Files().Write(file, sound);
                Restart();
            } else {
                Buy(loss.Dormitory, loss.Bunk);
            }
            EXPECT_EQ(Roster(), station);
            ExpectEachStartToKeep(station, income);
        }
    }
}

// While members wait for their closed beds, a bed that the player frees goes to a hire, and one of them whom the player
// posts by hand waits no more: when the bunk is bought, the one still waiting takes its bed with its post as it comes
// home from an expedition, the hire keeps its own and the one posted by hand stays where it was put, its old bed left
// free, at a restart and a kill after it.
TEST_F(GrownCrewStationTest, AHireAndAPostByHandBesideMembersWhoWaitForTheirBeds) {
    Grow();
    FillEveryBed();
    Quit();
    Host().Files().Write("Saves/dormitory-module-equipment-bunkbed3-0.data", "garbage");
    Restart();
    EXPECT_EQ(Logs.Count("and no bed is free; the member is unassigned until that bed stands again"), 2);
    Logs.Claim("and no bed is free");
    ASSERT_THAT(Roster(), testing::IsSupersetOf({"039 free", "020 free", "045 oxygen-0 bed 0-1 shuttle 0",
                                                 "046 mining-0 bed 0-2 shuttle 0"}));

    CrewService& crew = Get<CrewService>();
    crew.Dismiss(Crew().FindModule("oxygen", 0), Crew().GetCrewById("045"));
    Cheat("Crew", "Hire Crew By Id", {"43"});
    crew.Assign(Crew().GetCrewById("043"), Crew().FindModule("oxygen", 0), false);
    crew.Dismiss(Crew().FindModule("mining", 0), Crew().GetCrewById("046"));
    crew.Assign(Crew().GetCrewById("039"), Crew().FindModule("mining", 0), false);
    StepAndLand(2);
    std::vector<std::string> station = Roster();
    EXPECT_THAT(station, testing::IsSupersetOf({"043 oxygen-0 bed 0-1 shuttle 0", "039 mining-0 bed 0-2 shuttle 0",
                                                "045 free", "046 free", "020 free"}));
    Restart();
    EXPECT_EQ(Roster(), station);
    EXPECT_TRUE(Logs.Claim("crew member \"020\" stays unassigned until its bed 0-5 stands again"));

    // Away on an expedition as the bunk is bought, and back in its place as it comes home.
    Get<CrewService>().SendCrewToExpedition("020");
    Buy(0, "bunkbed3");
    std::erase(station, "020 free");
    EXPECT_EQ(Roster(), station);
    Get<CrewService>().ReturnCrewFromExpedition("020");
    station.push_back("020 mining-1 bed 0-5 shuttle 0");
    std::ranges::sort(station);
    EXPECT_EQ(Roster(), station);
    EXPECT_FALSE(Get<BedsAssignmentManager>().GetSleepLocation(0, 4)->IsOccupied);
    ExpectEachStartToKeep(station, Income());
}

// A member whose place the player fills while it waits for its bed stays free when the bed opens, with a warning, and
// waits no more: the bed is free for anyone, at a restart too.
TEST_F(GrownCrewStationTest, AMemberWhosePlaceIsTakenWhileItWaitsForItsBedStaysFree) {
    Grow();
    FillEveryBed();
    Quit();
    Host().Files().Write("Saves/dormitory-module-equipment-bunkbed3-0.data", "garbage");
    Restart();
    Logs.Claim("and no bed is free");
    const CrewModulePtr mining = Crew().FindModule("mining", 1);
    for (const char* id : {"049", "045"}) {
        if (mining->CheckRoom(false)) Get<CrewService>().Reassign(Crew().GetCrewById(id), mining, false);
        StepSeconds(1);
    }
    ASSERT_FALSE(mining->CheckRoom(false));
    std::vector<std::string> station = Roster();
    ASSERT_THAT(station, testing::IsSupersetOf({"039 free", "020 free"}));

    Buy(0, "bunkbed3");
    for (const char* id : {"039", "020"}) {
        EXPECT_TRUE(Logs.Claim(
            fmt::format("crew member \"{}\" stays unassigned: its bed 0-{} stands again, but the places of mining-1 "
                        "are taken",
                        id, id == std::string("039") ? 4 : 5)));
    }
    EXPECT_EQ(Roster(), station);
    Restart();
    EXPECT_EQ(Roster(), station);
    EXPECT_FALSE(Logs.Contains("stays unassigned"));
    EXPECT_TRUE(Get<BedsAssignmentManager>().GetAvailableSleepLocation());
}

// A member whose saved dormitory is none of the station's, where every bed is taken, as the bunk of its bed and of
// another's closes, is free at that start and waits for no bed of that dormitory, and both take their beds back with
// their posts as the bunk is bought, where a start that read that dormitory's bunks failed.
TEST_F(GrownCrewStationTest, AMemberOfNoDormitoryBesideOneWhoWaitsForItsBed) {
    Grow();
    FillEveryBed();
    const std::vector<std::string> station = Roster();
    ASSERT_THAT(station, testing::IsSupersetOf(
                             {"038 mining-1 pilot bed 1-2 shuttle 1", "041 mining-1 pilot bed 1-3 shuttle 2"}));
    EditMember("041", "DormIndex", "99");
    Host().Files().Write("Saves/dormitory-module-equipment-bunkbed2-1.data", "garbage");
    Restart();
    EXPECT_TRUE(
        Logs.Claim("crew member \"038\" is none that stands, and no bed is free; the member is unassigned "
                   "until that bed stands again"));
    EXPECT_TRUE(Logs.Claim("crew member \"041\" is none that stands, and no bed is free; the member is unassigned"));
    EXPECT_EQ(Roster(), SleepersFreed(station, 1, 2, 3));
    Buy(1, "bunkbed2");
    EXPECT_EQ(Roster(), station);
}

// Two faults at once cost a member no more than each does alone: where its saved bed is spoilt (its number or its
// dormitory's cannot be read or names no bed, or it names another's) and its own bunk is closed, its save spoilt or its
// dormitory's, with no bed free, it waits free with its post for a closed bed that no other member's save names, its
// own where the rest of its bed tells it, through a restart and a kill, and takes both again as the bed opens; so does
// one whose bed is spoilt while it waits. Where it was unassigned for good.
TEST_F(GrownCrewStationTest, AMemberWhoseBedIsSpoiltAndClosedWaitsWithItsPost) {
    Grow();
    FillEveryBed();
    ASSERT_THAT(Roster(), testing::IsSupersetOf({"039 mining-1 bed 0-4 shuttle 0", "020 mining-1 bed 0-5 shuttle 0",
                                                 "040 oxygen-0 bed 1-4 shuttle 0"}));
    const double income = Income();
    const struct {
        const char* Name;
        // The fields of 039's record, whose bed is 0-4, of the bunk `bunkbed3` of dormitory 0 that closes.
        std::vector<std::pair<std::string_view, std::string_view>> Fields;
        Close How = Close::Spoilt;
        // The fields are spoilt at the start after the one that finds the bunk closed.
        bool WhileItWaits = false;
        // Where the spoilt bed is another's, either of the two may take the other bed that was closed.
        bool BedsAsSaved = true;
    } rows[] = {
        {"a bed number of text", {{"BedIndex", R"("x")"}}},
        {"a bed number of none, the bunk's save lost", {{"BedIndex", "-1"}}, Close::Lost},
        {"a bed number past the dormitory's, the bunk at level 0", {{"BedIndex", "99"}}, Close::AtLevel0},
        {"a dormitory of text", {{"DormIndex", R"("x")"}}},
        {"a dormitory that is none, the bunk's save lost", {{"DormIndex", "99"}}, Close::Lost},
        {"both", {{"DormIndex", "1.5"}, {"BedIndex", R"("x")"}}},
        {"a bed number spoilt while it waits", {{"BedIndex", R"("x")"}}, Close::Spoilt, true},
        {"a dormitory spoilt while it waits, the bunk at level 0", {{"DormIndex", "-1"}}, Close::AtLevel0, true},
        {"the other closed bed", {{"BedIndex", "5"}}, Close::Spoilt, false, false},
        {"another's open bed", {{"DormIndex", "1"}}, Close::Spoilt, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        StepAndLand(2);
        const std::vector<std::string> before = Roster();
        const std::function<void()> closeTheBunk = BunkCloser(0, "bunkbed3", row.How);
        if (row.WhileItWaits) {
            Quit();
            closeTheBunk();
            Restart();
            Logs.Claim("and no bed is free");
        }
        EditMember("039", row.Fields);
        if (!row.WhileItWaits) closeTheBunk();
        const std::vector<std::string> waiting = SleepersFreed(before, 0, 4, 5);
        Restart();
        EXPECT_EQ(Roster(), waiting);
        EXPECT_EQ(Logs.Count("which no member's save names, stands"), 1);
        for (const auto& [field, value] : row.Fields) Logs.Claim(field);
        Logs.Claim("no bed is free");
        RestartThenKill([&](int start) {
            EXPECT_EQ(Roster(), waiting) << start;
            EXPECT_FALSE(Logs.Contains("which no member's save names")) << start;
            Logs.Claim("stays unassigned until its bed 0-");
        });
        Buy(0, "bunkbed3");
        const std::vector<std::string> back = Roster();
        if (row.BedsAsSaved) {
            EXPECT_EQ(back, before);
        } else {
            EXPECT_EQ(WithoutBeds(back), WithoutBeds(before));
        }
        ExpectEachStartToKeep(back, income);
    }
}

// Where two bunks of two dormitories close with no bed free and a member of each has its bed number, or its
// dormitory, spoilt, each waits for its own bed, the one that the rest of its saved bed tells, and takes it again with
// its post as its bunk is bought, where the first of them in the save's order took the first closed bed, the other's.
TEST_F(GrownCrewStationTest, MembersWhoseBedsAreSpoiltInTwoClosedBunksEachWaitForTheirOwn) {
    Grow();
    FillEveryBed();
    const std::vector<std::string> station = Roster();
    ASSERT_THAT(station, testing::IsSupersetOf({"042 power-0 bed 1-5 shuttle 0", "039 mining-1 bed 0-4 shuttle 0"}));
    const double income = Income();
    for (const std::string_view field : {"BedIndex", "DormIndex"}) {
        SCOPED_TRACE(field);
        StepAndLand(2);
        EditMembers({{"042", {{field, R"("x")"}}}, {"039", {{field, R"("x")"}}}});
        for (const char* bunk : {"bunkbed3-1", "bunkbed3-0"})
            Host().Files().Write(fmt::format("Saves/dormitory-module-equipment-{}.data", bunk), "garbage");
        Restart();
        EXPECT_EQ(Roster(), SleepersFreed(SleepersFreed(station, 1, 4, 5), 0, 4, 5));
        EXPECT_EQ(Logs.Count("which no member's save names, stands"), 2);
        Logs.Claim(field);
        Logs.Claim("no bed is free");
        Buy(1, "bunkbed3");
        Buy(0, "bunkbed3");
        EXPECT_EQ(Roster(), station);
        ExpectEachStartToKeep(station, income);
    }
}

TEST_F(CrewGameTest, EveryTemplateHasItsTextsAPortraitOfItsOwnAndRoomToGrow) {
    Boot();
    const ICrewProgressionManager& rules = Get<ICrewProgressionManager>();
    std::set<std::string> ids, names, portraits;
    std::set<std::pair<RarityType, ECrewMemberOccupation>> kinds;

    for (const CrewMemberConfig& config : Get<CrewStation>().CrewConfigs) {
        SCOPED_TRACE(config.id);
        std::string name, bio;
        EXPECT_TRUE(Get<framework::ILocalization>().TryGetTranslation(config.name, name));
        EXPECT_TRUE(Get<framework::ILocalization>().TryGetTranslation(config.bio, bio));
        EXPECT_TRUE(CrewMemberExtender::GetAvatarSprite(config.iconAssetName));
        EXPECT_TRUE(ids.insert(config.id).second && names.insert(name).second &&
                    portraits.insert(config.iconAssetName).second);
        EXPECT_EQ(config.productionBonuses.size(), EnumValues<ECrewMemberOccupation>().size());

        const int topRank = rules.GetMaxRank(config.rarity);
        EXPECT_TRUE(rules.CanUpgradeRank(config.rarity, topRank - 1, 1000));
        EXPECT_GE(rules.GetMaxLevelByRank(config.rarity, topRank), rules.GetMaxLevel(config.rarity));
        kinds.emplace(config.rarity, config.Occupation);
    }
    EXPECT_EQ(kinds.size(), EnumValues<RarityType>().size() * EnumValues<ECrewMemberOccupation>().size());
}

TEST_F(CrewGameTest, ANewStationIsStaffedKilledRevivedAndRestored) {
    Options.Cheats = true;
    Boot();
    const auto assigned = [this] { return Get<CrewStation>().GetAllAssignedCrew(); };
    ASSERT_EQ(IdsOf(assigned()), std::vector<std::string>{"049"});
    EXPECT_EQ(Get<ICrewCycleManager>().CurrentPhase(), ECrewMemberCyclePhase::Work);

    Cheat("Crew", "Hire Crew By Id", {"1"});
    Cheat("Crew", "Hire Crew By Id", {"3"});
    Cheat("Crew", "Assign Crews To All Modules");
    EXPECT_EQ(IdsOf(Get<CrewStation>().FindModule("oxygen", 0)->AllCrew), std::vector<std::string>{"003"});

    Cheat("Crew", "Kill All Crew");
    EXPECT_TRUE(Living(assigned()).empty());
    Cheat("Crew", "Revive All Crew");
    Cheat("Crew", "Set Level To All Crews", {"12"});
    Cheat("Crew", "Set Rank To All Crews", {"2"});
    Cheat("Crew", "Apply Food To All Crew", {"-1000"});
    Cheat("Crew", "Set AfterHours Phase");
    StepFrames(2);
    Restart();

    EXPECT_EQ(Get<ICrewCycleManager>().CurrentPhase(), ECrewMemberCyclePhase::AfterHours);
    ASSERT_EQ(Living(assigned()).size(), 2u);
    for (const CrewMemberPtr& member : assigned()) {
        EXPECT_EQ(std::pair(member->CurrentLevel, member->CurrentRank), std::pair(10, 2));
        EXPECT_EQ(member->Food.CurrentValue(), 0);
        EXPECT_TRUE(Get<CrewAssignmentManager>().GetCrewMemberView(member));
    }
}

// A pilot's saved shuttle outside the module's shuttles (past those that its level opens, though the fleet has room for
// it, as 4 of 2), or one that an earlier pilot holds, costs that number alone, with a warning that names the file and
// the field: the pilot flies the shuttle of its place, or where that is the earlier pilot's, the one left, at a restart
// and a kill after it, where it kept the number and a shuttle flew without a pilot.
// A level, a rank or a count of cards below what the game writes costs that value alone, with a warning that names the
// file and the field and the value that the member comes back with, and the member keeps its post, where it came back
// as 1 without a word.
TEST_F(GrownCrewStationTest, AProgressBelowWhatTheGameWritesIsWarnedOf) {
    Grow();
    const std::vector<std::string> station = Roster();
    const double income = Income();
    const int cards = Crew().GetCrewById("041")->CardAmount;
    for (const auto& [field, least] : {std::pair("CurrentLevel", 1), {"CurrentRank", 1}, {"CardAmount", 0}}) {
        SCOPED_TRACE(field);
        EditMember("041", field, "-7");
        Restart();
        EXPECT_TRUE(Logs.Claim(fmt::format(
            "Crew Save.data: Save.Modules[6].AllSpecialCrew[1].{}: -7 is outside {} to 2147483647; 1 is kept", field,
            least)));
        const CrewMemberPtr member = Crew().GetCrewById("041");
        ASSERT_TRUE(member);
        // The cards as written where another value is spoilt.
        EXPECT_EQ(std::tuple(member->CurrentLevel, member->CurrentRank, member->CardAmount),
                  std::tuple(1, 1, std::string_view(field) == "CardAmount" ? 1 : cards));
        // The quit writes it so, as it does every value that the reading kept.
        Restart();
        ExpectEachStartToKeep(station, income);
        EXPECT_FALSE(Logs.Contains("is outside"));
    }
}

TEST_F(GrownCrewStationTest, ASpoiltShuttleNumberCostsThatNumberAlone) {
    Grow();
    const std::string first = "038 mining-1 pilot bed 1-2 shuttle ", second = "041 mining-1 pilot bed 1-3 shuttle ";
    const std::vector<std::string> station = Roster();
    ASSERT_THAT(station, testing::IsSupersetOf({first + "1", second + "2"}));
    const double income = Income();
    const struct {
        const char* Id;
        const char* Number;
        const char* Warning;
        std::vector<std::string> Pilots;
    } cases[] = {
        {"041", "99", "the ShuttleIndex 99 of pilot \"041\" of mining-1 is outside 1 to", {first + "1", second + "2"}},
        {"041", "4", "the ShuttleIndex 4 of pilot \"041\" of mining-1 is outside 1 to", {first + "1", second + "2"}},
        {"041", "-1", "the ShuttleIndex -1 of pilot \"041\" of mining-1 is outside 1 to", {first + "1", second + "2"}},
        {"041",
         "1",
         "the ShuttleIndex 1 of pilot \"041\" of mining-1 is an earlier pilot's",
         {first + "1", second + "2"}},
        {"038",
         "2",
         "the ShuttleIndex 2 of pilot \"041\" of mining-1 is an earlier pilot's",
         {first + "2", second + "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.Id, c.Number));
        std::vector<std::string> expected = station;
        std::erase_if(expected,
                      [](const std::string& line) { return line.find("mining-1 pilot") != std::string::npos; });
        expected.insert(expected.end(), c.Pilots.begin(), c.Pilots.end());
        std::ranges::sort(expected);
        EditMember(c.Id, "ShuttleIndex", c.Number);
        Restart();
        EXPECT_TRUE(Logs.Claim(std::string("Crew Save.data: ") + c.Warning));
        ExpectEachStartToKeep(expected, income);
    }
}

// A saved mining module whose index is spoilt beside one whose record is lost, which the writer wrote between the same
// two, may be either: its crew keep their posts, in the first of them, and the other's crew, lost with their record,
// are told once, where the first's were unassigned and the others gone without a word. A kept member is never doubled,
// and nothing is told again once the save is written back.
TEST_F(GrownCrewStationTest, AModuleSpoiltBesideALostOneKeepsItsCrewAtTheirPosts) {
    const auto [station, written] = GrowAndRead();
    const struct {
        const char* Index;
        int Lost;
    } rows[] = {{R"("x")", 1}, {"null", 1}, {"5", 1}, {R"("x")", 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(fmt::format("{} beside mining-{} lost", row.Index, row.Lost));
        WriteModulesEdited(written, [&](const Json& module) -> std::optional<Json> {
            if (module["Id"].AsString() != "mining") return module;
            if (module["Index"].AsInt() == row.Lost) return std::nullopt;
            Json spoilt = module;
            spoilt.Set("Index", Json::Parse(row.Index));
            return spoilt;
        });
        Restart();
        const std::string unread = *row.Index == '5' ? "mining-5 names no module that stands or that the saves hold"
                                                     : "\"mining\"-? cannot be read";
        EXPECT_TRUE(Logs.Claim(fmt::format(
            "Crew Save.data: the saved crew module {}, and nothing tells which of mining-0 and mining-1, which stand "
            "with no saved crew and fit it, it was; its crew go to mining-0, the first of them",
            unread)));
        EXPECT_TRUE(
            Logs.Claim(fmt::format("Crew Save.data: the file holds no crew module mining-1, which stands; "
                                   "whoever worked there is lost with its record")));
        Logs.Claim("Index");
        // The crew of the one spoilt, in mining-0 with their beds and shuttles.
        std::vector<std::string> kept;
        for (const std::string& line : station) {
            const bool mining = line.find(" mining-") != std::string::npos;
            if (!mining) kept.push_back(line);
            if (mining && line.find(fmt::format(" mining-{}", 1 - row.Lost)) != std::string::npos) {
                std::string moved = line;
                moved.replace(moved.find(" mining-") + 8, 1, "0");
                kept.push_back(moved);
            }
        }
        std::ranges::sort(kept);
        for (int start = 0; start < 3; ++start) {
            EXPECT_EQ(Roster(), kept) << start;
            EXPECT_FALSE(Logs.Contains("crew module")) << start;
            StepAndLand(2);
            start % 2 == 0 ? Kill() : Restart();
        }
    }
}

// A saved crew module that names a module which another record of the file names too, as a stray byte in its kind
// or its index leaves it, is a spoilt one, told as the module of its place that stands with no saved crew: everyone
// keeps their post, where its crew went to the module named twice, that module's own crew were unassigned, and the
// warnings said that a module which stands was not on the station.
TEST_F(GrownCrewStationTest, AModuleNamedTwiceInTheSaveKeepsEveryoneAtTheirPosts) {
    const auto [station, written] = GrowAndRead();
    const struct {
        const char* Kind;
        int Index;
        const char* Field;
        const char* Value;
    } rows[] = {{"mining", 0, "Index", "1"}, {"power", 0, "Id", R"("oxygen")"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(fmt::format("{}-{} with {} {}", row.Kind, row.Index, row.Field, row.Value));
        Quit();
        Json file = Json::Parse(written);
        Json save = file["Save"];
        Json modules = Json::Array();
        for (const Json& module : save["Modules"].Items()) {
            Json copy = module;
            if (module["Id"].AsString() == row.Kind && module["Index"].AsInt() == row.Index) {
                copy.Set(row.Field, Json::Parse(row.Value));
            }
            modules.Add(copy);
        }
        save.Set("Modules", modules);
        file.Set("Save", save);
        Host().Files().Write("Saves/Crew Save.data", file.ToText());
        for (int start = 0; start < 2; ++start) {
            Restart();
            // Each of the two records is told as the module it was, once.
            EXPECT_EQ(Logs.Count("names a module that another saved crew module names too"), start == 0 ? 2 : 0);
            EXPECT_EQ(Roster(), station) << start;
            EXPECT_FALSE(Logs.Claim("is not on the station")) << start;
            Logs.Claim("crew module");
            Logs.Claim("unassigned");
        }
    }
}

// A module left out with nobody at work there has no crew record to keep while it waits, and none is lost: once it
// stands again the start tells of no record lost with whoever worked there, where it said so of a record that the game
// itself had written without the module.
TEST_F(GrownCrewStationTest, AModuleLeftOutWithNoCrewIsToldOfNothingWhenItStandsAgain) {
    Grow();
    // A food module past the nine cells, the last kind to stand again: on them, with a cell left for each mining
    // module, there is no room for it.
    CrowdTheNineCells(1);
    Build(FoodModule);
    StepAndLand(2);
    const station::ModulePtr built = Modules().FirstOfType(FoodModule);
    ASSERT_TRUE(built);
    ASSERT_EQ(built->Idx(), 0);
    for (const std::string& line : Roster()) ASSERT_EQ(line.find(" food-0"), std::string::npos) << line;
    StartWithNoRoomFor({{FoodModule, 0}});
    if (HasFatalFailure()) return;
    ASSERT_FALSE(Modules().FirstOfType(FoodModule));
    StepAndLand(2);
    Restart();
    ASSERT_TRUE(Modules().FirstOfType(FoodModule));
    EXPECT_FALSE(Logs.Claim("Crew Save.data: the file holds no crew module food-0, which stands"));
    EXPECT_FALSE(Logs.Contains("Crew Save.data:"));
    const std::vector<std::string> roster = Roster();
    StepAndLand(2);
    Restart();
    EXPECT_FALSE(Logs.Contains("Crew Save.data:"));
    EXPECT_EQ(Roster(), roster);
}

// A crew module's record written twice, the copy naming a module that is not on the station, keeps its crew at their
// posts, in the module that stands, whichever of the two the file holds first: the save shows where they worked, where
// the crew read first into the copy were unassigned, waiting for nothing, and the module stood empty. A module's record
// written twice as it is, while that module is left out, is the one record of it: its crew wait for it and go back to
// it when it stands again, where they waited for nothing. Nothing is told again once the save is written back.
TEST_F(GrownCrewStationTest, ARecordWrittenTwiceKeepsItsCrewWhereTheSaveShowsThem) {
    GrowCrowded();
    const std::vector<std::string> station = Roster();
    // The grid that has no room for mining-1.
    const std::optional<station::GridSize> small = GridWithNoRoomFor({{MiningModule, 1}});
    ASSERT_TRUE(small);
    const std::string written = CrewSave();
    const struct {
        const char* Name;
        // The module whose record is written twice, the copy's kind and index, and whether the copy is written first.
        const char* Kind;
        int Index;
        const char* Id;
        int CopyIndex;
        bool Before;
        // What the first start tells.
        const char* Told;
        // Whether the start leaves the module out.
        bool LeftOut = false;
    } rows[] = {
        {"an index of no module, before", "oxygen", 0, "oxygen", 5, true,
         "the saved crew module oxygen-5 names no module that stands or that the saves hold, and the file writes "
         "\"045\" in oxygen-0 too, which stands; they go back to it"},
        {"another kind's, before", "mining", 0, "food", 3, true,
         "the saved crew module food-3 names no module that stands or that the saves hold, and the file writes "
         "\"046\", \"035\", \"047\" and \"050\" in mining-0 too, which stands; they go back to it"},
        // The copy holds no one but those written before: nobody is unassigned, and no warning says so.
        {"an index of no module, after", "oxygen", 0, "oxygen", 5, false, nullptr},
        {"as it is, with the module left out", "mining", 1, "mining", 1, false,
         "the saved crew module mining-1 is not on the station; its crew are unassigned until it stands again", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Quit();
        Json file = Json::Parse(written);
        Json save = file["Save"];
        Json modules = Json::Array();
        for (const Json& module : save["Modules"].Items()) {
            const bool own = module["Id"].AsString() == row.Kind && module["Index"].AsInt() == row.Index;
            Json copy = module;
            copy.Set("Id", Json(row.Id));
            copy.Set("Index", Json(row.CopyIndex));
            if (own && row.Before) modules.Add(copy);
            modules.Add(module);
            if (own && !row.Before) modules.Add(copy);
        }
        save.Set("Modules", modules);
        file.Set("Save", save);
        Host().Files().Write("Saves/Crew Save.data", file.ToText());
        if (row.LeftOut) {
            StartOnAGridOf(*small, {{MiningModule, 1}});
        } else {
            Restart();
        }
        Logs.Claim("is a double and is left out");
        if (row.Told) {
            EXPECT_TRUE(Logs.Claim(std::string("Crew Save.data: ") + row.Told));
        }
        EXPECT_FALSE(Logs.Contains("Crew Save.data:"));
        const std::string module = fmt::format(" {}-{}", row.Kind, row.Index);
        std::vector<std::string> waiting;
        for (const std::string& line : station) {
            waiting.push_back(line.find(module) == std::string::npos ? line : line.substr(0, 3) + " free");
        }
        std::ranges::sort(waiting);
        EXPECT_EQ(Roster(), row.LeftOut ? waiting : station);
        if (row.LeftOut) {
            for (const CrewMemberPtr& member : Crew().UnassignedCrew) {
                ASSERT_TRUE(member->ReturnsTo) << member->Id;
                EXPECT_EQ(std::pair(member->ReturnsTo->Id, member->ReturnsTo->Index),
                          std::pair(std::string(row.Kind), row.Index))
                    << member->Id;
            }
            StepAndLand(2);
            Restart();
        }
        for (int start = 0; start < 2; ++start) {
            EXPECT_EQ(Roster(), station) << start;
            EXPECT_FALSE(Logs.Contains("Crew Save.data:")) << start;
            StepAndLand(2);
            start == 0 ? Kill() : Restart();
        }
    }
}

// A pilot whose shuttle number tells nothing takes the shuttle of its place among its module's pilots as the save wrote
// them: a pilot whose record is lost before it moves it to no other shuttle, where it took the lost one's and left its
// own without a pilot. What the start writes holds at the next.
TEST_F(GrownCrewStationTest, APilotLostBeforeOneWithoutANumberMovesItToNoOtherShuttle) {
    Grow();
    const std::string first = "038 mining-1 pilot bed 1-2 shuttle ", second = "041 mining-1 pilot bed 1-3 shuttle ";
    ASSERT_THAT(Roster(), testing::IsSupersetOf({first + "1", second + "2"}));
    const std::string written = CrewSave();
    // What takes the place of the first pilot's record, and the second's shuttle number.
    const std::pair<const char*, const char*> rows[] = {{"null", R"("x")"}, {R"("038")", "99"}, {"[]", "null"}};
    for (const auto& [lost, number] : rows) {
        SCOPED_TRACE(fmt::format("{} {}", lost, number));
        Quit();
        std::string json = written;
        const size_t shuttle = json.find(R"("ShuttleIndex":)", json.find(R"("Id":"041")")) + 15;
        json.replace(shuttle, json.find_first_of(",}", shuttle) - shuttle, number);
        const size_t at = json.find(R"({"Id":"038")");
        size_t end = at;
        for (int depth = 0; end == at || depth > 0; ++end) depth += json[end] == '{' ? 1 : json[end] == '}' ? -1 : 0;
        json.replace(at, end - at, lost);
        Host().Files().Write("Saves/Crew Save.data", json);
        for (int start = 0; start < 2; ++start) {
            Restart();
            EXPECT_EQ(Logs.Claim("ShuttleIndex"), start == 0) << start;
            EXPECT_THAT(Roster(), testing::Contains(second + "2")) << start;
            EXPECT_EQ(UnpilotedShuttles(), 1) << start;
        }
        Logs.Claim("the record is left out");
    }
}

// A member who waits to come back, kept in the save while no config has its template or free while a start leaves its
// module out, and whose dormitory to go back to is none that stands nor any whose saves hold a module that was built,
// goes back to its post all the same and sleeps in a free bed, with a warning that names the file and the field, and
// nothing moves at a restart and a kill after it, where it waited for that dormitory for ever.
TEST_F(GrownCrewStationTest, AWaitedDormitoryThatNoSaveHoldsCostsThatValueAlone) {
    GrowCrowded();
    const Templates templates = ReadTemplates();
    PostAMemberOfThePublishedConfig(templates);
    const std::vector<std::string> station = Roster();
    ASSERT_THAT(station, testing::IsSupersetOf(
                             {testing::StartsWith("051 mining-1 bed"), testing::StartsWith("041 mining-1 pilot bed")}));
    const double income = Income();

    const struct {
        const char* Member;
        // Starts with the member set aside, and brings its post back at the next start, in play.
        std::function<void()> SetAside, BringBackInPlay;
    } cases[] = {
        {"051",
         [&] {
             PublishTemplates(templates.BuiltIn);
             Restart();
         },
         [&] { PublishTemplates(templates.More); }},
        // Its module, which no free cell is left for on a smaller grid, stands again on the grid that it was built on.
        {"041",
         [&] {
             StartWithNoRoomFor({{MiningModule, 1}});
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Member);
        c.SetAside();
        if (HasFatalFailure()) return;
        Logs.Claim("has no template");
        Logs.Claim("is not on the station");
        ASSERT_THAT(Roster(), testing::Not(testing::Contains(testing::StartsWith(std::string(c.Member) + " mining"))));
        if (c.BringBackInPlay) c.BringBackInPlay();
        EditWaitedDormitory(c.Member, 5);
        Restart();
        EXPECT_TRUE(Logs.Claim(fmt::format(
            "Crew Save.data: the ReturnsTo.Dormitory 5 of crew member \"{}\" is none that stands or may stand again; "
            "the member is back in its place in mining-1 and sleeps in bed",
            c.Member)));
        // Its module's crew, who come back with it, each in one of the beds that they left.
        const std::vector<std::string> back = Roster();
        EXPECT_EQ(WithoutBeds(back), WithoutBeds(station));
        ExpectEachStartToKeep(back, income);
    }
}

// A published crew config is read over the game's own: a template that it lacks is the game's own, so the pilot whose
// template it leaves out stays; and a member whose template no config has is kept in the save as it was, free and
// waiting for its post, through a restart and a kill, and is back at that post once a config has the template again,
// where each was left out at the start and written away for good.
TEST_F(GrownCrewStationTest, APublishedCrewConfigCostsNoMember) {
    Grow();
    const std::vector<std::string> station = Roster();
    const double income = Income();
    const Templates templates = ReadTemplates();
    PublishTemplates(templates.Lacking);
    Restart();
    ExpectEachStartToKeep(station, income);

    PostAMemberOfThePublishedConfig(templates);
    const std::vector<std::string> grown = Roster();
    ASSERT_THAT(grown, testing::Contains(testing::StartsWith("051 mining-1 bed")));

    PublishTemplates(templates.BuiltIn);
    for (int start = 0; start < 2; ++start) {
        start == 0 ? Restart() : Kill();
        EXPECT_TRUE(Logs.Claim("the saved crew member \"051\" has no template")) << start;
        EXPECT_FALSE(Crew().GetCrewById("051")) << start;
        const std::string save = CrewSave();
        EXPECT_THAT(save, testing::HasSubstr(R"("Id":"051")")) << start;
        StepAndLand(2);
    }
    PublishTemplates(templates.More);
    Restart();
    EXPECT_EQ(Roster(), grown);
    Kill();
    EXPECT_EQ(Roster(), grown);
    EXPECT_FALSE(Logs.Contains("crew member"));
}

// A member's base productivity below nothing in a published crew config, which would take from what its module gives,
// keeps the one that it is read over, with a warning that names the config and the member: the grown station earns as
// it did, with every member at its post, over a restart and a kill, and so with the game's own config published again,
// where each member took from its module and the income fell.
TEST_F(GrownCrewStationTest, APublishedProductionBonusBelowNothingTakesNothingFromTheModule) {
    Grow();
    const std::vector<std::string> station = Roster();
    const double income = Income();
    // What the crew at work add to it.
    const auto earned = [&] { return Get<balance::IIncomeService>().GetResourceIncome("SoftCurrency"); };
    const double earning = earned();
    const Templates templates = ReadTemplates();
    Json lowered = Json::Array();
    for (Json entry : templates.BuiltIn.Items()) {
        Json bonuses = Json::Object();
        for (const Json::Member& bonus : entry["productionBonuses"].Members()) bonuses.Set(bonus.Name, -5);
        entry.Set("productionBonuses", bonuses);
        lowered.Add(entry);
    }
    for (const bool isLowered : {true, false}) {
        PublishTemplates(isLowered ? lowered : templates.BuiltIn);
        Restart();
        EXPECT_EQ(Logs.Claim("published config CrewMemberConfiguration: Crew[0].productionBonuses.Astronaut: -5"),
                  isLowered);
        EXPECT_DOUBLE_EQ(earned(), earning);
        ExpectEachStartToKeep(station, income);
        EXPECT_DOUBLE_EQ(earned(), earning);
        Logs.Claim("published config CrewMemberConfiguration: ");
    }
}

// A pilot who comes back to its place, as one whose template a config lacked for a while, with the number of a shuttle
// that another pilot has taken since flies the shuttle that none has, without a word, where both flew the one shuttle
// and the other flew without a pilot until a later start told of a spoilt number.
TEST_F(GrownCrewStationTest, APilotBackInItsPlaceTakesAShuttleThatNoneHas) {
    Grow();
    const Templates templates = ReadTemplates();
    PublishTemplates(templates.More);
    Restart();
    Cheat("Crew", "Hire Crew By Id", {"51"});
    Get<CrewService>().Dismiss(Crew().FindModule("mining", 1), Crew().GetCrewById("038"));
    Pilot(Crew().FindModule("mining", 1), "051", 1);
    StepAndLand(2);

    PublishTemplates(templates.BuiltIn);
    Restart();
    Logs.Claim("the saved crew member \"051\" has no template");
    Get<CrewService>().Dismiss(Crew().FindModule("mining", 1), Crew().GetCrewById("041"));
    Pilot(Crew().FindModule("mining", 1), "038", 1);
    StepAndLand(2);

    PublishTemplates(templates.More);
    for (int start = 0; start < 2; ++start) {
        start == 0 ? Restart() : Kill();
        EXPECT_THAT(Roster(), testing::IsSupersetOf({"038 mining-1 pilot bed 1-2 shuttle 1",
                                                     "051 mining-1 pilot bed 1-3 shuttle 2", "041 free"}))
            << start;
        EXPECT_EQ(UnpilotedShuttles(), 0) << start;
    }
    EXPECT_FALSE(Logs.Contains("ShuttleIndex"));
}

// The crew of a mining module that a start has no room for wait for it, free, through quits and kills, and are back in
// it when room comes back. A module built meanwhile, which took another index and none of them, needs a free cell of
// the grid that has none: no start reaches that any more, as every module that its saves hold stands where a cell is
// free.
TEST_F(CrewStationGameTest, ALeftOutModulesCrewAreBackInItWhenItStandsAgain) {
    using enum station::EModuleType;
    Options.Cheats = true;
    Boot();
    CrowdAMiningModuleOut();
    if (HasFatalFailure()) return;
    Cheat("Crew", "Hire Crew By Id", {"1"});
    const auto member = [this] { return Get<CrewStation>().GetCrewById("001"); };
    const auto mining = [this](int index) { return Get<CrewStation>().FindModule("mining", index); };
    Get<CrewService>().Assign(member(), mining(0), false);
    StepAndLand(2);

    StartWithNoRoomFor({{MiningModule, 0}});
    if (HasFatalFailure()) return;
    EXPECT_TRUE(
        Logs.Claim("the saved crew module mining-0 is not on the station; its crew are unassigned until it "
                   "stands again"));
    ASSERT_FALSE(mining(0));
    EXPECT_EQ(member()->CurrentState, CrewMemberState::Dismissed);
    EXPECT_EQ(member()->ReturnsTo, (CrewPost{"mining", 0, false}));
    StepAndLand(2);
    StartWithNoRoomFor({{MiningModule, 0}}, /*killed=*/true);
    Logs.Claim("is not on the station");
    EXPECT_EQ(member()->ReturnsTo, (CrewPost{"mining", 0, false}));

    // The grid that it was built on again.
    for (int start = 0; start < 2; ++start) {
        start == 0 ? Restart() : Kill();
        ASSERT_TRUE(mining(0));
        EXPECT_EQ(IdsOf(mining(0)->AllCrew), Ids{"001"}) << start;
        EXPECT_EQ(member()->CurrentState, CrewMemberState::Assigned);
        EXPECT_FALSE(member()->ReturnsTo);
        EXPECT_TRUE(Get<CrewAssignmentManager>().GetCrewMemberView(member()));
        EXPECT_FALSE(Logs.Contains("is not on the station"));
        StepAndLand(2);
    }
}

// The crew's progression config with those members of every rarity's `table` ("levelProgression" or
// "rankProgression") set so.
Json WithProgression(const Json& builtIn, const char* table,
                     const std::vector<std::pair<const char*, double>>& members) {
    Json tables = Json::Array();
    for (const Json& entry : builtIn["CrewProgressionConfigs"].Items()) {
        Json changed = entry[table];
        for (const auto& [name, value] : members) changed.Set(name, value);
        Json rarity = entry;
        rarity.Set(table, changed);
        tables.Add(rarity);
    }
    Json config = Json::Object();
    config.Set("CrewProgressionConfigs", tables);
    return config;
}
Json WithLevelProgression(const Json& builtIn, const std::vector<std::pair<const char*, double>>& members) {
    return WithProgression(builtIn, "levelProgression", members);
}

// A published maximum of the needs below what the crew have takes none of it: once the game's own config is back, each
// member's needs and the values that a revival gives are what they were, where each was cut to the published maximum
// and written so, a health of 100 coming back as 40 for good.
TEST_F(CrewGameTest, APublishedLowerMaximumOfTheNeedsTakesNoneOfThem) {
    Options.Cheats = true;
    Boot();
    const auto needs = [this] {
        std::vector<std::pair<float, float>> values;
        for (Parameter* need : Get<CrewStation>().GetCrewById("049")->Needs()) {
            values.emplace_back(need->CurrentValue(), need->InitialValue());
        }
        return values;
    };
    const std::vector<std::pair<float, float>> before = needs();
    const Json builtIn = Json::Parse(*Resources::LoadText("Config/CrewProgressionConfig"));
    Publish("CrewProgressionConfig", WithLevelProgression(builtIn, {{"maxNeedsStartValue", 40}}));
    Restart();
    StepAndLand(2);
    // Meanwhile each need is shown and used at the published maximum, and so is what a revival gives.
    for (const std::pair<float, float>& need : needs()) EXPECT_LE(std::max(need.first, need.second), 40);
    Publish("CrewProgressionConfig", builtIn);
    Restart();
    const std::vector<std::pair<float, float>> after = needs();
    ASSERT_EQ(after.size(), before.size());
    for (size_t need = 0; need < before.size(); ++need) {
        SCOPED_TRACE(need);
        EXPECT_NEAR(after[need].first, before[need].first, 2);
        EXPECT_LE(after[need].first, before[need].first);
        EXPECT_EQ(after[need].second, before[need].second);
    }
    Kill();
    EXPECT_EQ(needs(), after);
}

// A published maximum of the needs whose steps add up past a float at a member's level is held to what a need's record
// holds, so that what the game writes reads back: it was written as null and warned of at every start.
TEST_F(CrewGameTest, APublishedMaximumOfTheNeedsPastAFloatReadsBack) {
    Options.Cheats = true;
    Boot();
    Cheat("Crew", "Set Level To All Crews", {"10"});
    const Json builtIn = Json::Parse(*Resources::LoadText("Config/CrewProgressionConfig"));
    Publish("CrewProgressionConfig",
            WithLevelProgression(builtIn, {{"maxNeedsStartValue", 3e38}, {"maxNeedsStepValue", 3e38}}));
    Restart();
    StepAndLand(2);
    Restart();
    EXPECT_FALSE(Logs.Claim("is not a finite number"));
    EXPECT_GT(Get<CrewStation>().GetCrewById("049")->Health.MaxValue(), 3e38);
}

// A member who comes back to a module that stands again after its own bed was given to a hire, with every other bed
// taken, is free and waits no more, with a warning, at that start and those after, and the construction of a dormitory
// ended posts it nowhere: a bed given away is no closed bed to wait for. Where it took a bed of the dormitory under
// construction, which no member's save names, to wait there with its post.
TEST_F(GrownCrewStationTest, AMemberBackWhoseBedAHireTookWaitsForNoClosedBed) {
    Grow();
    // A dormitory under construction on a cell of the nine around the command module, which a start on a grid of them
    // stands: its beds are closed, and no member's save names them.
    const station::ModulePtr underConstruction = [&] {
        for (const Place cell : {Place{-1, 1}, Place{1, 1}, Place{-1, -1}, Place{0, -1}, Place{1, -1}}) {
            if (const station::ModulePtr module = StartBuilding(DormitoryModule, cell)) return module;
        }
        return station::ModulePtr();
    }();
    ASSERT_TRUE(underConstruction);
    CrowdTheNineCells();
    FillEveryBed();
    ASSERT_THAT(Roster(), testing::Contains("039 mining-1 bed 0-4 shuttle 0"));
    StartWithNoRoomFor({{MiningModule, 1}});
    ASSERT_FALSE(HasFatalFailure());
    Logs.Claim("is not on the station");
    // 039's bed to a hire, in a pilot's place that a level more of mining-0 opens.
    Raise(Modules().FirstOfType(MiningModule), 2);
    Cheat("Crew", "Hire Crew By Id", {"10"});
    Get<CrewService>().Assign(Crew().GetCrewById("010"), Crew().FindModule("mining", 0), true, false,
                              Get<BedsAssignmentManager>().GetSleepLocation(0, 4));
    StepAndLand(2);
    std::vector<std::string> station = Roster();
    ASSERT_THAT(station, testing::IsSupersetOf({"010 mining-0 pilot bed 0-4 shuttle 3", "039 free"}));
    ASSERT_TRUE(Crew().GetCrewById("039")->ReturnsTo);

    // The rest of mining-1's crew are back in their own beds.
    for (const std::string_view back : {"020 mining-1 bed 0-5 shuttle 0", "038 mining-1 pilot bed 1-2 shuttle 1",
                                        "041 mining-1 pilot bed 1-3 shuttle 2"}) {
        std::ranges::replace(station, std::string(back.substr(0, 3)) + " free", std::string(back));
    }
    std::ranges::sort(station);
    Restart();
    EXPECT_EQ(Roster(), station);
    EXPECT_FALSE(Crew().GetCrewById("039")->ReturnsTo);
    EXPECT_TRUE(Logs.Claim("crew member \"039\" stays unassigned: mining-1 stands again, but no bed is free"));
    RestartThenKill([&](int start) {
        EXPECT_EQ(Roster(), station) << start;
        EXPECT_FALSE(Logs.Contains("crew member")) << start;
    });
    FinishTimer(underConstruction);
    StepAndLand(3);
    EXPECT_EQ(Roster(), station);
}

// A crew module's entry of the crew save spoilt whole, or its list of crew or of pilots, holds the only record of the
// members written there: they are gone with it, told once, and every other member keeps its post, its bed and its
// shuttle, at a restart and a kill after it. An entry that holds nobody, told as the module that fits it, says that it
// gives nobody back, where it said that its crew went back to that module.
TEST_F(GrownCrewStationTest, ACrewModulesEntrySpoiltCostsTheMembersWrittenThereAlone) {
    const auto [station, written] = GrowAndRead();
    const struct {
        const char* Name;
        const char* Module;
        // The entry's member set so, or the whole entry where none is named.
        const char* Member;
        const char* Value;
        // The posts that are gone with it, as the roster writes them.
        const char* Gone;
        const char* Warning;
    } rows[] = {
        {"the entry 7", "oxygen-0", nullptr, "7", " oxygen-0 ",
         "the file holds no crew module oxygen-0, which stands; whoever worked there is lost with its record"},
        {"the entry {}", "oxygen-0", nullptr, "{}", " oxygen-0 ",
         "oxygen-0 is the one module standing with no saved crew whose kind, index and places fit it; it holds "
         "nobody, and whoever worked there is lost with what it held"},
        {"its crew 7", "oxygen-0", "AllCrew", "7", " oxygen-0 ", "AllCrew: expected an array"},
        {"its pilots 7", "mining-1", "AllSpecialCrew", "7", " mining-1 pilot ", "AllSpecialCrew: expected an array"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        WriteModulesEdited(written, [&](const Json& module) {
            if (fmt::format("{}-{}", module["Id"].AsString(), module["Index"].AsInt()) != row.Module) return module;
            if (!row.Member) return Json::Parse(row.Value);
            Json spoilt = module;
            spoilt.Set(row.Member, Json::Parse(row.Value));
            return spoilt;
        });
        std::vector<std::string> left;
        std::ranges::copy_if(station, std::back_inserter(left),
                             [&](const std::string& line) { return line.find(row.Gone) == std::string::npos; });
        ASSERT_LT(left.size(), station.size());
        Restart();
        EXPECT_EQ(Roster(), left);
        EXPECT_EQ(Logs.Count(row.Warning), 1);
        Logs.Claim("Crew Save.data");
        RestartThenKill([&](int start) {
            EXPECT_EQ(Roster(), left) << start;
            EXPECT_FALSE(Logs.Contains("crew module")) << start;
        });
        StepAndLand(2);
    }
}

// A saved mining module's entry spoilt all but its kind, which holds nobody, beside one whose record is lost, may be
// either of the two: it is told as holding nobody, and the crew of both are lost with what the file held, where it
// said that its crew went to the first of them.
TEST_F(GrownCrewStationTest, AnEntryThatHoldsNobodyAndFitsTwoModulesGivesNobodyBack) {
    const auto [station, written] = GrowAndRead();
    WriteModulesEdited(written, [](const Json& module) -> std::optional<Json> {
        if (module["Id"].AsString() != "mining") return module;
        if (module["Index"].AsInt() == 1) return std::nullopt;
        return Json::Parse(R"({"Id": "mining", "Index": "x"})");
    });
    Restart();
    EXPECT_TRUE(Logs.Claim(
        "Crew Save.data: the saved crew module \"mining\"-? cannot be read, and nothing tells which of mining-0 and "
        "mining-1, which stand with no saved crew and fit it, it was; it holds nobody, and whoever worked there is "
        "lost with what it held"));
    std::vector<std::string> left;
    std::ranges::copy_if(station, std::back_inserter(left),
                         [](const std::string& line) { return line.find(" mining-") == std::string::npos; });
    ASSERT_LT(left.size(), station.size());
    EXPECT_EQ(Roster(), left);
    Logs.Claim("Crew Save.data");
    RestartThenKill([&](int start) {
        EXPECT_EQ(Roster(), left) << start;
        EXPECT_FALSE(Logs.Contains("crew module")) << start;
    });
}

// A published top of the levels or the ranks governs those that may be reached, never those that were, as a module's
// does: members at level 20 and rank 4 under a top of 10 or 1 keep both, written back as they were, are shown at the
// top, are sold no rise past it, and work where they stand, as far as the game's own top, so that the income is what
// it was, at that start and the next; with the game's own config back, each is shown at its own level and rank again,
// record by record as before. Where they were paid as at the top, the income fell to what level 10 or 1 pays. A top
// at or above every member's level and rank changes nothing.
TEST_F(GrownCrewStationTest, ALoweredPublishedTopTakesNoLevelOrRankAndPaysWhereTheMembersStand) {
    Grow();
    // The rank that it takes comes with it: 4.
    Cheat("Crew", "Set Level To All Crews", {"20"});
    // The first start gives the maxima of the needs at that level, which the second finds written.
    Restart();
    Restart();
    // Each member's progress in the crew save, record by record, with the maxima of its needs.
    const auto progress = [this] {
        std::vector<std::string> records;
        const std::function<void(const Json&)> walk = [&](const Json& value) {
            if (value.IsArray()) {
                for (const Json& item : value.Items()) walk(item);
            }
            if (!value.IsObject()) return;
            if (value.Has("CurrentLevel")) {
                std::string record =
                    fmt::format("{} level {} rank {} cards {}", value.GetString("Id"), value.GetInt("CurrentLevel"),
                                value.GetInt("CurrentRank"), value.GetInt("CardAmount"));
                for (const char* need : {"Health", "Fun", "Comfort", "Hygiene", "Food", "Sleep"})
                    record += fmt::format(" {} {}", need, ToString(value[need].GetFloat("MaxValue")));
                records.push_back(record);
                return;
            }
            for (const Json::Member& member : value.Members()) walk(member.Value);
        };
        walk(Json::Parse(CrewSave()));
        std::ranges::sort(records);
        return records;
    };
    const std::vector<std::string> records = progress();
    const std::vector<std::string> station = Roster();
    // The income as the crew's productivity raises it.
    const auto earned = [this] { return Get<balance::IIncomeService>().GetResourceIncomePerTick("SoftCurrency"); };
    const double income = earned();
    ASSERT_GE(records.size(), 10u);
    for (const std::string& record : records) ASSERT_THAT(record, testing::HasSubstr(" level 20 rank 4 "));
    // Each member as its card in the collection shows it: its level and its stars.
    const auto cards = [this] {
        Get<ui::OpenWindowSignal>().Open<CrewCollectionPopup>(
            {.WindowOptions = std::make_shared<HireWindowOptions>(), .QueueOptions = ui::QueueOptions::Force});
        StepSeconds(1.5);
        std::set<std::string> shown;
        for (const Ref<ListCrewCard>& card : FindComponents<ListCrewCard>()) {
            if (!card->Member() || Crew().GetCrewById(card->Member()->Id) != card->Member()) continue;
            int stars = 0;
            for (const SceneObject* star : card->GetObject().FindDescendant("Ranks")->Children())
                stars += star->Children().back()->IsActiveSelf();
            shown.insert(fmt::format(
                "{} {}", card->GetObject().FindDescendant("Level")->GetComponentInChildren<Text>()->GetText(), stars));
        }
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
        StepSeconds(1);
        return shown;
    };
    EXPECT_EQ(cards(), std::set<std::string>{"Lv 20 4"});
    // What a common member at level 20 and rank 4 brings: its productivity, the maximum of its needs and the factor
    // on their fall.
    const auto pays = [this] {
        const ICrewProgressionManager& rules = Get<ICrewProgressionManager>();
        return std::tuple(rules.GetProductivityBonuses(RarityType::Common, 20, 4).primaryBonus,
                          rules.GetNeedsMaxValue(RarityType::Common, 20),
                          rules.GetConsumingMultiplier(RarityType::Common, 20));
    };
    const auto paid = pays();

    const Json builtIn = Json::Parse(*Resources::LoadText("Config/CrewProgressionConfig"));
    struct Row {
        int LevelTop, RankTop;
        const char* Shown;
    };
    for (const Row& row : {Row{10, 5, "Lv 10 4"}, Row{1, 5, "Lv 1 4"}, Row{25, 1, "Lv 20 1"}, Row{10, 1, "Lv 10 1"},
                           Row{20, 4, "Lv 20 4"}, Row{40, 8, "Lv 20 4"}}) {
        SCOPED_TRACE(fmt::format("tops {} and {}", row.LevelTop, row.RankTop));
        Publish("CrewProgressionConfig",
                WithProgression(WithProgression(builtIn, "levelProgression", {{"maxValue", row.LevelTop}}),
                                "rankProgression", {{"maxValue", row.RankTop}}));
        for (int start = 0; start < 2; ++start) {
            Restart();
            EXPECT_EQ(Roster(), station) << start;
            EXPECT_DOUBLE_EQ(earned(), income) << start;
            EXPECT_EQ(pays(), paid) << start;
            EXPECT_EQ(progress(), records) << start;
        }
        // A rank top past the ranks that the cards are counted for is held at the game's own.
        if (row.RankTop > 5) {
            EXPECT_TRUE(Logs.Claim("rankProgression.maxValue: maxValue 8 is past the ranks"));
        }
        EXPECT_FALSE(Logs.Contains("published config CrewProgressionConfig:"));
        EXPECT_EQ(cards(), std::set<std::string>{row.Shown});
        // No rise past a top is sold, however much the wallet holds.
        Cash().SetAmount(1e30);
        const CrewMemberPtr member = Crew().GetCrewById("041");
        ASSERT_TRUE(member);
        Get<ui::OpenWindowSignal>().Open<UpgradableCrewPopupView>({.WindowOptions = MemberOptions(member)});
        StepSeconds(1);
        const Ref<UpgradableCrewPopupView> popup = FindComponent<UpgradableCrewPopupView>();
        ASSERT_TRUE(popup);
        popup->LevelUp();
        double price = 0;
        EXPECT_EQ(Get<ICrewProgressionManager>().TryGetRankUpPrice(member->Rarity, 4, price), row.RankTop > 4);
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
        StepSeconds(1);
        EXPECT_EQ(member->CurrentLevel, 20);
        EXPECT_DOUBLE_EQ(Cash().Amount(), 1e30);
    }

    Publish("CrewProgressionConfig", builtIn);
    for (int start = 0; start < 2; ++start) {
        Restart();
        EXPECT_EQ(Roster(), station) << start;
        EXPECT_DOUBLE_EQ(earned(), income) << start;
        EXPECT_EQ(progress(), records) << start;
    }
    EXPECT_EQ(cards(), std::set<std::string>{"Lv 20 4"});
}

}  // namespace
}  // namespace orbika::crew
