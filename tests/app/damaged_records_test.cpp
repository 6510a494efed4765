#include <gmock/gmock.h>

#include <cmath>

#include "persistence/api/save_service.h"
#include "platform/files.h"
#include "resources/api/station_resources.h"
#include "support/game_test.h"

namespace orbika::app {
namespace {

using DamagedRecordsTest = test::GameTest;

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
