#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "balance/api/currencies.h"
#include "missions/api/mission_records.h"
#include "missions/model/missions_service.h"
#include "persistence/api/save_service.h"
#include "platform/files.h"
#include "resources/api/station_resources.h"
#include "support/game_test.h"
#include "support/station_test.h"

namespace orbika::app {
namespace {

using DamagedRecordsTest = test::GameTest;
using DamagedStationRecordsTest = test::StationTest;

// A number that is not finite, as a file may hold in words or overflowing digits, is damage: the member takes its
// default with a warning, and no record is written with one again. A need out of its range is held to it.
TEST_F(DamagedRecordsTest, ANumberThatIsNotFiniteTakesItsDefaultAndIsNeverWrittenAgain) {
    struct Case {
        const char* Record;
        const char* File;  // the payload, as plain JSON
        // What the start keeps, as the record that it wrote again holds it
        std::function<bool(const Json&)> Keeps;
    };
    const auto finite = [](const Json& value) { return value.IsNumber() && std::isfinite(value.AsDouble()); };
    const Case cases[] = {
        {"Crew Catalogue Save", R"({"Items": [], "TimeLeftBeforeUpdate": "NaN"})",
         [&](const Json& record) {
             return finite(record["TimeLeftBeforeUpdate"]) && record["TimeLeftBeforeUpdate"].AsDouble() > 0;
         }},
        {"ExpeditionSave",
         R"({"ExpeditionsData": {"beacon_repair": {"Id": "beacon_repair", "Status": "Locked", "CrewPoints": "NaN"}}})",
         [](const Json& record) {
             const Json& points = record["ExpeditionsData"]["beacon_repair"]["CrewPoints"];
             return points.IsNumber() && points.AsDouble() == 0;
         }},
        {"Critical Event Save", R"({"TotalDuration": 1e999, "Time": "-Infinity"})",
         [&](const Json& record) { return finite(record["TotalDuration"]) && finite(record["Time"]); }},
        {"Crew Save",
         R"({"Modules": [{"Id": "power", "Index": 0, "AllCrew": [
             {"Id": "001", "Fun": {"CurrentValue": 1e308}, "Health": {"CurrentValue": "NaN"},
              "Sleep": {"MaxValue": 1e308, "CurrentValue": 1e308}, "Food": {"CurrentValue": -1e308},
              "Comfort": {"CurrentValue": 1e999}, "Hygiene": {"Penalty": "Infinity", "CurrentValue": 30}, "CurrentState": 1, "WasAssigned": true,
              "CardAmount": "NaN", "CurrentLevel": 1e999}]}]})",
         [](const Json& record) {
             const Json* found = nullptr;
             for (const Json& module : record["Modules"].Items()) {
                 for (const Json& member : module["AllCrew"].Items()) {
                     if (member["Id"].AsString() == "001") found = &member;
                 }
             }
             if (!found) return false;
             const Json& member = *found;
             const auto level = [&member](const char* need) { return member[need]["CurrentValue"].AsDouble(); };
             return level("Fun") == 100 && level("Health") == 100 && level("Sleep") == 100 && level("Food") == 0 &&
                    level("Hygiene") == 30 && level("Comfort") > 0 && member["Hygiene"]["Penalty"].AsDouble() < 100 &&
                    member["CardAmount"].AsInt() == 1 && member["CurrentLevel"].AsInt() == 1;
         }},
        {"soft", R"({"Id": "soft", "_amount": "Infinity"})",
         [&](const Json& record) { return finite(record["_amount"]); }},
    };
    Launch();
    for (const Case& c : cases) Host().Files().Write(fmt::format("Saves/{}.data", c.Record), c.File);
    Boot();
    StepSeconds(2);
    EXPECT_TRUE(Logs.Claim("is not a finite number"));

    // What the quit wrote, as the next start reads it.
    Restart();
    auto& saves = Get<persistence::ISaveService>();
    for (const Case& c : cases) {
        const std::optional<Json> record = saves.Load<Json>(c.Record);
        EXPECT_TRUE(record && c.Keeps(*record)) << c.Record << ": " << (record ? record->ToText() : "missing");
    }
    for (const std::string& name : Host().Files().ListFiles("Saves")) {
        std::string text;
        saves.TryReadJson(name.substr(0, name.rfind('.')), text, {});
        EXPECT_THAT(text, testing::Not(testing::ContainsRegex("NaN|Infinity"))) << name;
    }
}

// A number past its field's type costs that field alone, where it cost the whole record; one that the game never
// writes, outside the range of its field, is held to it, or leaves out the one record that it damages, such as a
// module's placement, which never makes a new module. Countdowns are held to their lengths.
TEST_F(DamagedRecordsTest, ANumberOutOfItsRangeCostsThatFieldOrThatRecordAlone) {
    // The first `Field` after `After` in the record's payload takes `Value`; with no field, the payload is the value.
    struct Edit {
        const char* Record;
        const char* Field;
        const char* Value;
        const char* After = "";
    };
    struct Case {
        std::vector<Edit> Edits;
        const char* Record;  // what is checked, as the start wrote it again
        std::function<bool(const Json&)> Keeps;
        const char* Warning;  // empty where the game counts the number again
    };
    const auto member = [](const Json& crew, std::string_view id) -> const Json* {
        for (const Json& module : crew["Modules"].Items()) {
            for (const Json& one : module["AllCrew"].Items()) {
                if (one["Id"].AsString() == id) return &one;
            }
        }
        return nullptr;
    };
    const auto expedition = [](const Json& save, const char* id) { return save["ExpeditionsData"][id]; };
    const auto missionIds = [](const Json& save) {
        std::vector<int> ids;
        for (const Json& mission : save["CurrentMissions"].Items()) ids.push_back(mission["Id"].AsInt());
        return ids;
    };
    const auto placement = [](const Json& placements, int x, int y) {
        return placements.Size() == 1 && placements[0]["Idx"].AsInt() == 0 &&
               placements[0]["OriginInGrid"]["X"].AsInt() == x && placements[0]["OriginInGrid"]["Y"].AsInt() == y;
    };
    const Case cases[] = {
        // One member's number costs that number, never the crew: the marked sleep is still there.
        {{{"Crew Save", "CardAmount", "1e308"},
          {"Crew Save", "DormIndex", "-1e308"},
          {"Crew Save", "CurrentValue", "44", R"("Sleep")"}},
         "Crew Save",
         [&](const Json& crew) {
             const Json* one = member(crew, "049");
             return one && (*one)["CardAmount"].AsInt() == 1 && (*one)["DormIndex"].AsInt() == 0 &&
                    std::abs((*one)["Sleep"]["CurrentValue"].AsDouble() - 44) < 2;
         },
         "AllCrew[0].CardAmount: 1E+308 is outside 0 to 2147483647; 1 is kept"},
        // An index that no module of its kind can have is damage to that value: the command module stands at the
        // index that its id names, with the level of its own save, where a new one was built at level 1.
        {{{"CommandModule", "Idx", "5000"}, {"command-module-0", "_level", "3"}},
         "CommandModule",
         [&](const Json& placements) { return placement(placements, 0, 0); },
         "Idx: 5000 is not the index that its Id \"command-module-0\" names, and the station holds at most 1 of its "
         "kind; the placement stands at Idx 0"},
        {{}, "command-module-0", [](const Json& unit) { return unit["_level"].AsInt() == 3; }, ""},
        {{{"DormitoryModule", "Idx", "-1"}},
         "DormitoryModule",
         [&](const Json& placements) { return placement(placements, 0, 1); },
         "[0].Idx: -1 is outside 0 to"},
        {{{"PowerModule", "X", "1e18", "OriginInGrid"}},
         "PowerModule",
         [&](const Json& placements) { return placement(placements, -1, 0); },
         "OriginInGrid.X: 1E+18 is outside"},
        // A level past the top that a higher published top could have given stays as saved, without a word, for a
        // config that has that top again; one past what any top gives is held to the top, and the warning names the
        // level that the module has.
        {{{"oxygen-module-0", "_level", "999"}},
         "oxygen-module-0",
         [](const Json& unit) { return unit["_level"].AsInt() == 999; },
         ""},
        {{{"power-module-0", "_level", "2147483648"}},
         "power-module-0",
         [](const Json& unit) { return unit["_level"].AsInt() >= 5 && unit["_level"].AsInt() < 999; },
         "power-module-0: _level: 2147483648 is outside 0 to 1073741823; it is held to 5"},
        // Past a 64-bit integer as well; and a level that is no number at all is the unit's starting level, which the
        // warning names, never the record's -1 for no saved level.
        {{{"dormitory-module-equipment-bunkbed2-0", "_level", "1e19"}},
         "dormitory-module-equipment-bunkbed2-0",
         [](const Json& unit) { return unit["_level"].AsInt() >= 5 && unit["_level"].AsInt() < 999; },
         "dormitory-module-equipment-bunkbed2-0: _level: 1E+19 is outside 0 to"},
        {{{"dormitory-module-0", "_level", R"("NaN")"}},
         "dormitory-module-0",
         [](const Json& unit) { return unit["_level"].AsInt() == 1; },
         "dormitory-module-0: _level: NaN is not a level; it comes back at level 1"},
        // One expedition's numbers cost those numbers alone; the points are counted from the seated crew.
        {{{"ExpeditionSave", "TotalSuccessExpedition", "4"},
          {"ExpeditionSave", "ReduceTimeByAdCount", "1e18"},
          {"ExpeditionSave", "CrewPoints", "1e308"},
          {"ExpeditionSave", "SkippedTime", R"("99999999.00:00:00")"}},
         "ExpeditionSave",
         [&](const Json& save) {
             const Json beacon = expedition(save, "beacon_repair");
             return save["TotalSuccessExpedition"].AsInt() == 4 && beacon["ReduceTimeByAdCount"].AsInt() == 0 &&
                    beacon["CrewPoints"].AsDouble() == 0 && TimeSpan::FromJson(beacon["SkippedTime"]).TotalDays() < 1;
         },
         "beacon_repair.ReduceTimeByAdCount: 1E+18 is out of range; 0 is kept"},
        {{{"ExpeditionSave", "CrewPoints", "-1", R"("comet_chase")"},
          {"ExpeditionSave", "ReduceTimeByAdCount", "-1", R"("comet_chase")"}},
         "ExpeditionSave",
         [&](const Json& save) {
             const Json comet = expedition(save, "comet_chase");
             return comet["ReduceTimeByAdCount"].AsInt() == 0 && comet["CrewPoints"].AsDouble() == 0;
         },
         "comet_chase.ReduceTimeByAdCount: -1 is outside 0 to 2147483647; it is held to 0"},
        // A mission that the game never started is left out of the day's set; the rest of the set goes on.
        {{{"DailyMission", "ObjectiveQuantity", "1e308"}},
         "DailyMission",
         [&](const Json& save) {
             return missionIds(save) == std::vector{6, 14, 16, 32, 20};
         },
         "CurrentMissions[0].ObjectiveQuantity: 1E+308 is outside"},
        // A target below nothing, which no release wrote, is no goal that the game sets: its config's is kept, where
        // it was done at once and paid its reward.
        {{{"DailyMission", "ObjectiveQuantity", "-5", R"("Id":14,)"}},
         "DailyMission",
         [](const Json& save) {
             for (const Json& mission : save["CurrentMissions"].Items()) {
                 if (mission["Id"].AsInt() == 14) return mission["ObjectiveQuantity"].AsDouble() >= 1;
             }
             return false;
         },
         "ObjectiveQuantity: -5 is no goal that the game sets; its config's"},
        // A mission's whole number past its type costs that number: the rest of the set stands.
        {{{"WeeklyMission", "BaseValue", "-1"}, {"WeeklyMission", "CommandModuleLevel", "1e18", R"("Id":1,)"}},
         "WeeklyMission",
         [&](const Json& save) {
             return missionIds(save) == std::vector{1, 5};
         },
         "CurrentMissions[0].BaseValue: -1 is outside 0 to"},
        {{},
         "WeeklyMission",
         [](const Json&) { return true; },
         "CurrentMissions[1].CommandModuleLevel: 1E+18 is out of range"},
        {{{"ChapterNumber", "", "-1"}},
         "ChapterNumber",
         [](const Json& number) { return number.AsInt() == 1; },
         "ChapterNumber: -1 is no chapter; chapter 1, whose missions ChapterMissions holds, is kept"},
        // A countdown saved as time left waits its length at most: the deal renews within its 900 s.
        {{{"Crew Catalogue Save", "TimeLeftBeforeUpdate", "1e18"}},
         "Crew Catalogue Save",
         [](const Json& catalogue) {
             return catalogue["TimeLeftBeforeUpdate"].AsDouble() > 800 &&
                    catalogue["TimeLeftBeforeUpdate"].AsDouble() <= 900;
         },
         "Crew Catalogue Save.data: TimeLeftBeforeUpdate: 1E+18 is outside 0 to 900; it is held to 900"},
        // A fire's boost or penalty lasts its configured time at most, where a spoilt length that it was earned at
        // tells none.
        {{{"Critical Bonus Event Save", "",
           R"({"TimeLeft": 1e18, "ModuleType": 2, "ModuleIndex": 0, "Success": true, "ProductionDuration": -5})"}},
         "Critical Bonus Event Save",
         [](const Json& bonus) {
             return bonus["TimeLeft"].AsDouble() > 0 && bonus["TimeLeft"].AsDouble() <= 600 &&
                    bonus["ProductionDuration"].AsDouble() == 600;
         },
         "Critical Bonus Event Save.data: TimeLeft: 1E+18 is outside 0 to"},
        {{{"Resource Generators", "Stacks", "1e18"},
          {"Resource Generators", "ModuleIndex", "-1e18"},
          {"Resource Generators", "CollectedAmount", "1e308"},
          {"Resource Generators", "CollectedAmount", "885", R"("oxygen")"},
          {"Resource Generators", "Amount", "-1", R"("oxygen")"}},
         "Resource Generators",
         [](const Json& save) {
             const Json& power = save["_resourceGenerators"][0];
             const Json& oxygen = save["_resourceGenerators"][1];
             return power["ModuleId"].AsString() == "power" && power["Stacks"].AsInt() < 10 &&
                    power["ModuleIndex"].AsInt() == 0 && power["CollectedAmount"].AsDouble() <= 1e12 &&
                    oxygen["ModuleId"].AsString() == "oxygen" && oxygen["CollectedAmount"].AsDouble() >= 885 &&
                    oxygen["CollectedAmount"].AsDouble() <= 885 + 10;
         },
         "_resourceGenerators[0].Stacks: 1E+18 is out of range; 0 is kept"},
        // A waiting yield past what any generator reaches is held; one above its storage's room, as ten stacks make
        // it, is the game's own and waits whole (with the stack that the run adds) for a larger room.
        {{},
         "Resource Generators",
         [](const Json&) { return true; },
         "power-0.CollectedAmount: 3.4028235E+38 is outside 0 to 1000000000000; it is held to 1000000000000"},
        // An amount below nothing in the stack that fills costs that stack alone: the yield that waits stays, where
        // the generator started empty.
        {{},
         "Resource Generators",
         [](const Json&) { return true; },
         "Resource Generators: oxygen-0.Amount: -1 is outside 0 to"},
        // Stacks below nothing cost the stacks alone: the yield that waits stays, where the generator started empty.
        {{{"Resource Generators", "Stacks", "-1", "MultiplicationEnabled"}},
         "Resource Generators",
         [](const Json& save) { return save["_resourceGenerators"][1]["Stacks"].AsInt() >= 0; },
         "Resource Generators: oxygen-0.Stacks: -1 is outside 0 to 10; it is held to 0"},
        // A fire's module that no index can name is damage to the fire, never a fire on the first module of its kind.
        {{{"Critical Event Save", "",
           R"({"InProgress": true, "IsPaused": true, "ModuleType": 2, "ModuleIndex": 1e18, "TimeLeft": 30, "Time": 5})"}},
         "Critical Event Save",
         [](const Json& save) { return !save["InProgress"].AsBool(); },
         "Critical Event Save.data: ModuleIndex: 1E+18 is outside 0 to 2147483647: the record is read as none"},
        // What waits for a module that a start left out is read as the fire's records are: an entry that no index
        // names is left out of its list, and a boost on a module that stands waits on while another runs.
        {{{"Critical Events Waiting", "",
           R"({"Bonuses": [{"TimeLeft": 100, "ModuleType": 2, "ModuleIndex": 1e18, "Success": true}, )"
           R"({"TimeLeft": 100, "ModuleType": 2, "ModuleIndex": 0, "Success": true, "ProductionDuration": 600}]})"}},
         "Critical Events Waiting",
         [](const Json& waiting) {
             return waiting["Bonuses"].Size() == 1 && waiting["Bonuses"][0]["ModuleIndex"].AsInt() == 0 &&
                    waiting["Bonuses"][0]["TimeLeft"].AsDouble() == 100;
         },
         "Bonuses[0].ModuleIndex: 1E+18 is outside 0 to 2147483647"},
        {{{"LootBoxSaveData", "LimitedIndex", "1e18"}},
         "LootBoxSaveData",
         [](const Json& save) { return save["Chests"]["lootbox_free"]["LimitedIndex"].AsInt() == 0; },
         "LimitedIndex: 1E+18 is out of range; 0 is kept"},
        {{{"VipInvestorService", "", R"({"CompleteTimestamp": 0, "StartTimestamp": 0, "OffersCount": -1e308})"}},
         "VipInvestorService",
         [](const Json& save) { return save["OffersCount"].AsInt() >= 0 && save["OffersCount"].AsInt() < 10; },
         "OffersCount: -1E+308 is outside 0 to"},
        {{{"FocusedMissionData", "", R"({"IdMission": 1, "TimePeriod": 4294967296})"}},
         "FocusedMissionData",
         [](const Json& save) { return save["TimePeriod"].AsInt() < 10; },
         "TimePeriod: 4294967296 is out of range"},
    };
    Boot();
    StepSeconds(2);
    Restart();
    std::map<std::string, std::string> texts;
    for (const Case& c : cases) {
        for (const Edit& edit : c.Edits) {
            if (texts.contains(edit.Record) || !*edit.Field) continue;
            const std::optional<Json> record = Get<persistence::ISaveService>().Load<Json>(edit.Record);
            ASSERT_TRUE(record) << edit.Record;
            texts[edit.Record] = record->ToText();
        }
    }
    Relaunch();
    for (const Case& c : cases) {
        for (const Edit& edit : c.Edits) {
            std::string& text = texts[edit.Record];
            if (!*edit.Field) {
                text = edit.Value;
                continue;
            }
            const std::string field = fmt::format(R"("{}":)", edit.Field);
            const size_t at = text.find(field, text.find(edit.After));
            ASSERT_NE(at, std::string::npos) << edit.Record << ": " << edit.Field;
            const size_t start = at + field.size();
            text.replace(start, text.find_first_of(",}]", start) - start, edit.Value);
        }
    }
    for (const auto& [record, text] : texts) Host().Files().Write(fmt::format("Saves/{}.data", record), text);
    Boot();
    StepSeconds(2);
    for (const Case& c : cases) EXPECT_TRUE(!*c.Warning || Logs.Claim(c.Warning)) << c.Warning;
    EXPECT_FALSE(Logs.Contains("oxygen-0.CollectedAmount"));
    EXPECT_FALSE(Logs.Contains("-1 is kept"));
    EXPECT_LT(
        Get<resources::IStationResourceStorage>().GetStationResource<resources::OxygenStationResource>()->MaxAmount,
        885);

    // What the quit wrote, as the next start reads it.
    Restart();
    auto& saves = Get<persistence::ISaveService>();
    for (const Case& c : cases) {
        const std::optional<Json> record = saves.Load<Json>(c.Record);
        EXPECT_TRUE(record && c.Keeps(*record)) << c.Record << ": " << (record ? record->ToText() : "missing");
    }
    EXPECT_FALSE(Logs.Contains("is left out")) << "the start after it finds nothing to leave out";
}

// A file's record with one value set, as a player edits the decrypted file: `Field` of each record whose `Match`
// member reads `Matched`, or of the payload itself where `Match` is empty, where `Again` as a second member of that
// name after the others.
struct SetValue {
    const char* Record;
    const char* Match;
    const char* Matched;
    const char* Field;
    const char* Value;
    bool Again = false;
};

Json WithValueSet(const Json& node, const SetValue& set) {
    if (node.IsArray()) {
        Json items = Json::Array();
        for (const Json& item : node.Items()) items.Add(WithValueSet(item, set));
        return items;
    }
    if (!node.IsObject()) return node;
    const Json* match = *set.Match ? node.Find(set.Match) : nullptr;
    const bool matches = match && match->AsText() == set.Matched;
    Json members = Json::Object();
    for (const auto& [name, value] : node.Members()) {
        members.Append(name, matches && name == set.Field ? Json::Parse(set.Value) : WithValueSet(value, set));
    }
    return members;
}

// A value of the wrong type in a saved record costs that field alone, where it cost the whole file (the crew save gave
// the starting crew): the field keeps its default, with one warning that names the file and the field, the rest of
// the record stands, and the start writes the record again without it. Where a neighbouring rule gives the field a
// meaning, it holds: a placement whose index cannot be read is a spoilt placement, and its kind's starting module
// stands where it began, and a level that is no whole number starts the unit again, as "NaN" does.
TEST_F(DamagedRecordsTest, AValueOfTheWrongTypeCostsThatFieldAlone) {
    struct Case {
        SetValue Set;
        const char* Warning;                     // empty for a value that reads
        std::function<bool(const Json&)> Keeps;  // the record, as the start wrote it again
    };
    const auto crewMember = [](const Json& crew, std::string_view id) -> const Json* {
        const auto find = [id](const Json& list) -> const Json* {
            for (const Json& one : list.Items()) {
                if (one["Id"].AsString() == id) return &one;
            }
            return nullptr;
        };
        for (const Json& module : crew["Modules"].Items()) {
            if (const Json* one = find(module["AllCrew"])) return one;
        }
        return find(crew["UnassignedCrew"]);
    };
    const auto generator = [](const Json& save, std::string_view id) -> const Json* {
        for (const Json& one : save["_resourceGenerators"].Items()) {
            if (one["ModuleId"].AsString() == id) return &one;
        }
        return nullptr;
    };
    const Case cases[] = {
        // Text where a number is, a number where a boolean and a record are, in one member of a module's list.
        {{"Crew Save", "Id", "049", "DormIndex", R"("x")"},
         "DormIndex: x is no index; the member is given a free bed",
         [&](const Json& crew) {
             const Json* one = crewMember(crew, "049");
             return one && (*one)["DormIndex"].AsInt() == 0 && (*one)["CardAmount"].AsInt() == 3 &&
                    (*one)["DeathPosition"].IsObject() && (*one)["WasAssigned"].IsBool();
         }},
        {{"Crew Save", "Id", "049", "WasAssigned", R"("maybe")"}, "WasAssigned: expected true or false", nullptr},
        {{"Crew Save", "Id", "049", "DeathPosition", "3"}, "DeathPosition: expected an object", nullptr},
        {{"Crew Save", "Id", "049", "CardAmount", "3"}, "", nullptr},
        // A member written twice, a stray copy after the rest, costs that copy: the first is read, where the last was
        // and the crew were gone.
        {{"Crew Save", "", "", "Modules", "[]", true},
         "Crew Save.data: Save.Modules: a member of this name is written before it; the first is read, and this one is "
         "left out",
         [&](const Json& crew) { return crew["Modules"].Size() > 1 && crewMember(crew, "049"); }},
        // A module's index that no module of its kind stands or was built at is spoilt: the module standing with no
        // saved crew that fits it is told, where its crew waited for a module that never stands.
        {{"Crew Save", "Id", "power", "Index", "7"},
         "Crew Save.data: the saved crew module power-7 names no module that stands or that the saves hold, and "
         "power-0 is the one module standing with no saved crew whose kind, index and places fit it",
         [](const Json& crew) {
             return crew["UnassignedCrew"].Size() == 0 &&
                    std::ranges::any_of(crew["Modules"].Items(), [](const Json& module) {
                        return module["Id"].AsString() == "power" && module["Index"].AsInt() == 0 &&
                               module["AllCrew"].Size() == 1;
                    });
         }},
        // A list given as a number, and a nested countdown given as a list.
        {{"Crew Catalogue Save", "", "", "Items", "7"},
         "Crew Catalogue Save.data: Save.Items: expected an array, found an integer; [] is kept",
         [](const Json& catalogue) { return catalogue["Items"].IsArray(); }},
        {{"ExpeditionSave", "Id", "beacon_repair", "SkippedTime", "[1]"},
         "beacon_repair.SkippedTime: expected a string, found an array",
         [](const Json& save) {
             return TimeSpan::FromJson(save["ExpeditionsData"]["beacon_repair"]["SkippedTime"]).TotalSeconds() == 0;
         }},
        {{"Resource Generators", "ModuleId", "power", "Stacks", R"("many")"},
         "Stacks: expected an integer, found a string; 0 is kept",
         [&](const Json& save) {
             const Json* power = generator(save, "power");
             return power && (*power)["Stacks"].AsInt() >= 0 && (*power)["Stacks"].AsInt() < 10 &&
                    generator(save, "oxygen");
         }},
        // A placement whose index cannot be read is the module that its id names, where that index is free.
        {{"DormitoryModule", "Id", "dormitory-module-0", "Idx", R"("first")"},
         "DormitoryModule.data: Save[0].Idx: expected a number, found a string; its Id \"dormitory-module-0\" names "
         "Idx 0, at which the placement stands",
         [](const Json& placements) {
             return placements.Size() == 1 && placements[0]["Idx"].AsInt() == 0 &&
                    placements[0]["OriginInGrid"]["X"].AsInt() == 0 && placements[0]["OriginInGrid"]["Y"].AsInt() == 1;
         }},
        // A number that names no value of its enum, as a saved reward's type 99, is none, as a name of none is: the
        // reward keeps its default type, and the day's missions pay their config's, where it was kept as it stood,
        // showed no icon and threw at its claim.
        {{"DailyMission", "Value", "350.0", "Type", "99"},
         "DailyMission.data: Save.CurrentMissions[5].CalculatedReward[0].Type: 99 is not a RewardType; 2 is kept",
         [](const Json& save) {
             for (const Json& mission : save["CurrentMissions"].Items()) {
                 for (const Json& reward : mission["CalculatedReward"].Items()) {
                     if (reward["Type"].AsInt() < 0 || reward["Type"].AsInt() > 6) return false;
                 }
             }
             return save["CurrentMissions"].Size() == 6;
         }},
        {{"dormitory-module-0", "", "", "_level", R"("high")"},
         "dormitory-module-0: _level: high is not a level; it comes back at level 1",
         [](const Json& unit) { return unit["_level"].AsInt() == 1; }},
        // Nor does a fraction, which the game never writes, where it rounded to the level beside it.
        {{"command-module-0", "", "", "_level", "2.5"},
         "command-module-0: _level: 2.5 is not a level; it comes back at level 1",
         [](const Json& unit) { return unit["_level"].AsInt() == 1; }},
        // A run's mark that a turn put it away, given as a list, is none; the game's own mark reads back.
        {{"ExpeditionSave", "Id", "beacon_repair", "PutAwayAtATurn", "[true]"},
         "beacon_repair.PutAwayAtATurn: expected true or false",
         [](const Json& save) {
             const Json& beacon = save["ExpeditionsData"]["beacon_repair"];
             return beacon["PutAwayAtATurn"].IsBool() && !beacon["PutAwayAtATurn"].AsBool() &&
                    beacon["Id"].AsString() == "beacon_repair";
         }},
        {{"ExpeditionSave", "Id", "comet_chase", "PutAwayAtATurn", "true"},
         "",
         [](const Json& save) { return save["ExpeditionsData"]["comet_chase"]["PutAwayAtATurn"].AsBool(); }},
    };
    Boot();
    StepSeconds(2);
    Restart();
    std::map<std::string, Json> files;
    for (const Case& c : cases) {
        if (files.contains(c.Set.Record)) continue;
        std::string text;
        ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson(c.Set.Record, text, {})) << c.Set.Record;
        files[c.Set.Record] = Json::Parse(text);
    }
    Relaunch();
    for (const Case& c : cases) {
        Json& file = files[c.Set.Record];
        Json payload = file["Save"];
        if (*c.Set.Match) {
            payload = WithValueSet(payload, c.Set);
        } else if (c.Set.Again) {
            payload.Append(c.Set.Field, Json::Parse(c.Set.Value));
        } else {
            payload.Set(c.Set.Field, Json::Parse(c.Set.Value));
        }
        file.Set("Save", payload);
    }
    for (const auto& [record, file] : files) {
        Host().Files().Write(fmt::format("Saves/{}.data", record), file.ToText());
    }
    Boot();
    StepSeconds(2);
    for (const Case& c : cases) {
        if (!*c.Warning) continue;
        EXPECT_EQ(Logs.Count(c.Warning), 1) << c.Warning;
        Logs.Claim(c.Warning);
    }
    EXPECT_FALSE(Logs.Contains("Can't parse save data"));

    // What the quit wrote, as the next start reads it, without a word.
    Restart();
    auto& saves = Get<persistence::ISaveService>();
    for (const Case& c : cases) {
        if (!c.Keeps) continue;
        const std::optional<Json> record = saves.Load<Json>(c.Set.Record);
        EXPECT_TRUE(record && c.Keeps(*record)) << c.Set.Record << ": " << (record ? record->ToText() : "missing");
    }
    EXPECT_FALSE(Logs.Contains("is kept"));
    EXPECT_FALSE(Logs.Contains("is left out"));
    EXPECT_FALSE(Logs.Contains("is not a level"));
}

// A save that holds another record's file, whose own id says so, reads as none, where it was read as this one: the
// cash file put in the gems' place gave the largest amount of gems, and one mining module's deposit was paid at
// another. The record of its own name, or of none, reads.
TEST_F(DamagedStationRecordsTest, AFileOfAnotherRecordIsNoneOfThisOne) {
    struct Case {
        const char* Record;
        const char* File;                        // plain JSON
        const char* Warning;                     // empty where it reads
        std::function<bool(const Json&)> Keeps;  // the record, as the start wrote it again
    };
    const auto amount = [](double expected) {
        return [expected](const Json& record) { return record["_amount"].AsDouble() == expected; };
    };
    const Case cases[] = {
        {"hard", R"({"Id": "soft", "_amount": 123456789})",
         "hard.data: Id: \"soft\" names the save soft, not this one: the record is read as none", amount(50)},
        {"keyGold", R"({"Id": "keyTitanium", "_amount": 9})",
         "keyGold.data: Id: \"keyTitanium\" names the save keyTitanium, not this one: the record is read as none",
         nullptr},
        {"soft", R"({"Id": "soft", "_amount": 777})", "", amount(777)},
        {"keyTitanium", R"({"_amount": 4})", "", amount(4)},
        {"IncomeGenerator-mining-module-0",
         R"({"NodeId": "mining-module-1", "Deposit": 987654, "Stacks": 3, "TimeToDeposit": 5, "CycleDuration": 10,
             "StacksLimit": 30})",
         "IncomeGenerator-mining-module-0.data: NodeId: \"mining-module-1\" names the save "
         "IncomeGenerator-mining-module-1, not this one: the record is read as none",
         [](const Json& record) {
             return record["NodeId"].AsString() == "mining-module-0" && record["Deposit"].AsDouble() < 987654;
         }},
    };
    Boot();
    StepSeconds(2);
    const station::ModulePtr mining = StartBuilding(station::EModuleType::MiningModule, {1, 1});
    ASSERT_TRUE(mining);
    FinishTimer(mining);
    StepFrames(3);
    Relaunch();
    for (const Case& c : cases) Host().Files().Write(fmt::format("Saves/{}.data", c.Record), c.File);
    Boot();
    StepSeconds(2);
    for (const Case& c : cases) {
        if (!*c.Warning) continue;
        EXPECT_TRUE(Logs.Claim(c.Warning)) << c.Warning;
    }
    const auto& wallet = Get<balance::ICurrencyBalance>();
    EXPECT_EQ(wallet.GetCurrency<balance::HardCurrency>().Amount(), 50);
    EXPECT_EQ(wallet.GetCurrency<balance::KeyBCurrency>().Amount(), 0);
    EXPECT_EQ(wallet.GetCurrency<balance::SoftCurrency>().Amount(), 777);
    EXPECT_EQ(wallet.GetCurrency<balance::KeyACurrency>().Amount(), 4);

    // What the quit wrote reads again without a word.
    Restart();
    auto& saves = Get<persistence::ISaveService>();
    for (const Case& c : cases) {
        if (!c.Keeps) continue;
        const std::optional<Json> record = saves.Load<Json>(c.Record);
        EXPECT_TRUE(record && c.Keeps(*record)) << c.Record << ": " << (record ? record->ToText() : "missing");
    }
    EXPECT_FALSE(Logs.Contains("not this one"));

    // The game's own file, as it writes it, put in another's place is none of that one either; an empty id names
    // nothing.
    const std::optional<std::string> cash = Host().Files().Read("Saves/soft.data");
    ASSERT_TRUE(cash);
    ASSERT_EQ(cash->find("_amount"), std::string::npos) << "as the game writes it";
    Relaunch();
    Host().Files().Write("Saves/hard.data", *cash);
    Host().Files().Write("Saves/keyTitanium.data", R"({"Id": "", "_amount": 6})");
    Boot();
    StepSeconds(2);
    EXPECT_TRUE(Logs.Claim("hard.data: Save.Id: \"soft\" names the save soft, not this one"));
    const auto& read = Get<balance::ICurrencyBalance>();
    EXPECT_EQ(read.GetCurrency<balance::HardCurrency>().Amount(), 50);
    EXPECT_EQ(read.GetCurrency<balance::SoftCurrency>().Amount(), 777);
    EXPECT_EQ(read.GetCurrency<balance::KeyACurrency>().Amount(), 6);
    EXPECT_FALSE(Logs.Contains("not this one"));
}

// An index that cannot be read names nothing: a fire on module "NaN" is no fire, and a mission whose id is "NaN" no
// mission of the day's set, where the fire burned the first power module and the mission read as mission 0.
TEST_F(DamagedRecordsTest, AnIndexThatCannotBeReadNamesNothing) {
    Boot();
    StepSeconds(2);
    Restart();
    std::string text;
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("DailyMission", text, {}));
    Json file = Json::Parse(text);
    const Json& missions = file["Save"]["CurrentMissions"];
    ASSERT_GT(missions.Size(), 1);
    const std::string first = missions[0]["Id"].AsText();
    const int count = missions.Size();
    file.Set("Save", WithValueSet(file["Save"], {"DailyMission", "Id", first.c_str(), "Id", R"("NaN")"}));
    Relaunch();
    Host().Files().Write("Saves/DailyMission.data", file.ToText());
    Host().Files().Write(
        "Saves/Critical Event Save.data",
        R"({"InProgress": true, "IsPaused": true, "ModuleType": 2, "ModuleIndex": "NaN", "TimeLeft": 30})");
    Boot();
    StepSeconds(2);
    EXPECT_TRUE(
        Logs.Claim("DailyMission.data: Save.CurrentMissions[0].Id: NaN is not a finite number: the record is "
                   "left out"));
    EXPECT_TRUE(
        Logs.Claim("Critical Event Save.data: ModuleIndex: NaN is not a finite number: the record is read as "
                   "none"));

    Restart();
    auto& saves = Get<persistence::ISaveService>();
    const std::optional<Json> daily = saves.Load<Json>("DailyMission");
    ASSERT_TRUE(daily);
    EXPECT_EQ((*daily)["CurrentMissions"].Size(), count - 1) << daily->ToText();
    for (const Json& mission : (*daily)["CurrentMissions"].Items()) EXPECT_NE(mission["Id"].AsText(), first);
    const std::optional<Json> fire = saves.Load<Json>("Critical Event Save");
    EXPECT_TRUE(!fire || !(*fire)["InProgress"].AsBool()) << fire->ToText();
    EXPECT_FALSE(Logs.Contains("is left out"));
}

// The room is what the station's modules give; an amount saved above it, crafted or left by a module whose record was
// lost, would fill the gauge for good.
TEST_F(DamagedRecordsTest, AStationResourceSavedAboveItsRoomComesDownToIt) {
    Launch();
    Host().Files().Write("Saves/Station Resources.data", R"({"_allResources": [
        {"Id": "power", "Amount": 1e18, "MaxAmount": 1e18}, {"Id": "food", "Amount": 5, "MaxAmount": 1e18}]})");
    Boot();
    auto& storage = Get<resources::IStationResourceStorage>();
    const resources::AStationResource& power = *storage.GetStationResource<resources::PowerStationResource>();
    const resources::AStationResource& food = *storage.GetStationResource<resources::FoodStationResource>();
    EXPECT_LT(power.MaxAmount, 1e6);
    EXPECT_EQ(power.Amount, power.MaxAmount);
    EXPECT_LE(food.Amount, 5);
    EXPECT_GT(food.Amount, 4);
    EXPECT_TRUE(Logs.Claim("where its room is"));
}

}  // namespace
}  // namespace orbika::app

namespace orbika::app {
namespace {

using missions::MissionSave;
using missions::MissionsSave;

// What the game writes it reads back as written, whatever play and the cheats reach: a weekly collect-cash mission
// begun with the wallet past 2^53 (its start is the wallet then) and completed, a target of a config's largest whole
// number times the largest multiplier, a count taken below nothing. What the game never writes, an id below nothing
// or a start before the Unix epoch or past the calendar, is left out or held with a warning that names the field, and a
// fire on a module that the station lacks is left out with one.
TEST_F(DamagedRecordsTest, AValueThatTheGameWritesComesBackAsWritten) {
    constexpr double kWallet = std::numeric_limits<double>::max() / 2;
    constexpr double kLargestTarget = 2147483647.0 * 2147483647.0;
    struct Case {
        const char* Record;
        std::function<void(MissionsSave&)> Edit;
        std::function<bool(const MissionsSave&)> Keeps;
        const char* Warning;  // empty where the record reads without one
    };
    const auto mission = [](const MissionsSave& save, int id) -> const MissionSave* {
        for (const auto& one : save.CurrentMissions) {
            if (one && one->Id == id) return one.get();
        }
        return nullptr;
    };
    const Case cases[] = {
        {"WeeklyMission",
         [](MissionsSave& save) {
             // The collect-cash mission, begun with the wallet full and completed, and a mission beside it.
             auto& list = save.CurrentMissions;
             const auto found = std::ranges::find_if(list, [](const auto& one) { return one->Id == 1; });
             MissionSave& cash = found != list.end() ? **found : *list[0];
             MissionSave& other = &cash == list[0].get() ? *list[1] : *list[0];
             cash.Id = 1;
             cash.BaseValue = kWallet;
             cash.ObjectiveQuantity = 5000;
             cash.CurrentValue = kWallet + 5000;
             cash.IsComplete = true;
             cash.RewardReceived = false;
             other.ObjectiveQuantity = kLargestTarget;
             other.CurrentValue = -3;
         },
         [&](const MissionsSave& save) {
             const MissionSave* cash = mission(save, 1);
             const auto other = std::ranges::find_if(save.CurrentMissions, [](const auto& one) {
                 return one->ObjectiveQuantity == kLargestTarget && one->CurrentValue == -3;
             });
             return save.CurrentMissions.size() == 3 && cash && cash->BaseValue == kWallet &&
                    cash->CurrentValue == kWallet + 5000 && cash->IsComplete && other != save.CurrentMissions.end();
         },
         ""},
        {"DailyMission",
         [](MissionsSave& save) {
             save.CurrentMissions[0]->Id = -1;
             save.StartMissions = -1;
             // A day named past the calendar, which would stop every later day from beginning.
             save.Begun.push_back(1000000000000000000);
         },
         [](const MissionsSave& save) {
             return save.CurrentMissions.size() == 5 &&
                    std::ranges::none_of(save.CurrentMissions, [](const auto& one) { return one->Id < 0; }) &&
                    !save.Begun.empty() && std::ranges::all_of(save.Begun, [](int64_t day) { return day < 1e12; });
         },
         "CurrentMissions[0].Id: -1 is outside 0 to 2147483647"},
        {"DailyMission", nullptr, nullptr, "is outside 0 to 253402300799: the record is left out"},
        {"DailyMission", nullptr, nullptr, "StartMissions: -1 is outside 0 to 253402300799; it is held to 1"},
    };
    Boot();
    StepSeconds(2);
    Restart();
    std::map<std::string, MissionsSave> records;
    for (const Case& c : cases) {
        if (!c.Edit) continue;
        MissionsSave& record = records[c.Record];
        if (record.CurrentMissions.empty()) {
            ASSERT_TRUE(Get<persistence::ISaveService>().TryToLoad(c.Record, record)) << c.Record;
        }
        c.Edit(record);
    }
    // A fire on a module that the station lacks.
    Relaunch();
    for (const auto& [key, record] : records) {
        Host().Files().Write(fmt::format("Saves/{}.data", key), ToJson(record).ToText());
    }
    Host().Files().Write(
        "Saves/Critical Event Save.data",
        R"({"InProgress": true, "IsPaused": true, "ModuleType": 2, "ModuleIndex": 7, "TimeLeft": 30})");
    Boot();
    StepSeconds(2);
    for (const Case& c : cases) EXPECT_TRUE(!*c.Warning || Logs.Claim(c.Warning)) << c.Warning;
    EXPECT_TRUE(Logs.Contains("Saves/Critical Event Save.data: the fire on"));
    EXPECT_TRUE(Logs.Claim("7 is left out: the station has no such module"));

    // The mission reached with the wallet past 2^53 pays its reward once the next start has read it.
    Restart();
    for (const Case& c : cases) {
        MissionsSave record;
        if (c.Keeps) {
            EXPECT_TRUE(Get<persistence::ISaveService>().TryToLoad(c.Record, record) && c.Keeps(record)) << c.Record;
        }
    }
    auto& service = Get<missions::MissionsService>();
    const auto& weekly = service.Track(missions::ETimePeriodMission::Weekly).MissionsList();
    const auto cash = std::ranges::find_if(weekly, [](const auto& one) { return one->Id() == 1; });
    ASSERT_NE(cash, weekly.end());
    ASSERT_TRUE((*cash)->IsCompleted());
    auto& gems = Get<balance::ICurrencyBalance>().GetCurrency(balance::HardCurrency::kId);
    const double before = gems.Amount();
    service.ClaimMissionReward(**cash);
    EXPECT_EQ(gems.Amount(), before + 15);
    EXPECT_FALSE(Logs.Contains("is outside")) << "the start after it finds nothing out of range";
}

// A count or a clock below what the game writes, which it counts from 0, is held to 0 with a warning that names the
// field, and written so: a construction's videos watched at -1000 offered the player 1003 skips of the config's 3, an
// expeditions' count of successes at -5 began a chapter's mission of successes below nothing, and the play since the
// last fire at -1e30, to which a second added is lost, kept every later fire away.
TEST_F(DamagedRecordsTest, ACountOrAClockBelowWhatTheGameWritesIsHeldToNothing) {
    const struct {
        const char* Record;
        const char* Field;
        const char* Value;
        const char* Warning;
    } rows[] = {
        {"command-module-0", "RvUsedCount", "-1000", "RvUsedCount: -1000 is outside 0 to 2147483647; it is held to 0"},
        {"ExpeditionSave", "TotalSuccessExpedition", "-5",
         "TotalSuccessExpedition: -5 is outside 0 to 2147483647; it is held to 0"},
        {"Critical Event Save", "Time", "-1e30", "Time: -1E+30 is outside 0 to"},
    };
    Boot();
    StepSeconds(2);
    Restart();
    std::map<std::string, Json> records;
    for (const auto& row : rows) {
        const std::optional<Json> record = Get<persistence::ISaveService>().Load<Json>(row.Record);
        records[row.Record] = record ? *record : Json::Object();
        records[row.Record].Set(row.Field, Json::Parse(row.Value));
    }
    Relaunch();
    for (const auto& [key, record] : records) Host().Files().Write(fmt::format("Saves/{}.data", key), record.ToText());
    Boot();
    StepSeconds(2);
    for (const auto& row : rows) EXPECT_TRUE(Logs.Claim(row.Warning)) << row.Warning;

    Restart();
    for (const auto& row : rows) {
        const std::optional<Json> record = Get<persistence::ISaveService>().Load<Json>(row.Record);
        ASSERT_TRUE(record) << row.Record;
        EXPECT_GE((*record)[row.Field].AsDouble(), 0) << row.Record << ": " << record->ToText();
    }
    EXPECT_FALSE(Logs.Contains("is outside")) << "the start after it finds nothing out of range";
}

// A warning of a spoilt value that a start holds to its range names the file that holds it, the crew's clock's too,
// where it named its save's key alone.
TEST_F(DamagedRecordsTest, TheCrewClockOutsideEveryDayIsToldWithItsFile) {
    Boot();
    StepSeconds(2);
    Quit();
    Host().Files().Write("Saves/CrewTime.data", "-7");
    Boot();
    StepSeconds(2);
    EXPECT_TRUE(Logs.Claim("Saves/CrewTime.data: -7 is outside 0 to 2147483647"));
}

}  // namespace
}  // namespace orbika::app
