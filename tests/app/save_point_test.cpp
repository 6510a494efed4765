#include "mining/api/shuttle_saves.h"
#include "persistence/api/save_service.h"
#include "platform/files.h"
#include "support/station_test.h"

namespace orbika::app {
namespace {

using SavePointTest = test::StationTest;

// What moves without the player is written at each round of the save service, which runs at every save point and at
// each loss of focus: a kill loses no more than the time since the last one.
TEST_F(SavePointTest, EveryRecordThatMovesWithoutThePlayerIsWrittenInTheRound) {
    Boot();
    const station::ModulePtr mining = StartBuilding(station::EModuleType::MiningModule, {1, 1});
    ASSERT_TRUE(mining);
    FinishTimer(mining);
    StepFrames(3);
    station::ModulePtr building;
    for (const Place cell : {Place{2, 0}, Place{-1, -1}, Place{-2, -1}, Place{-1, 1}}) {
        if ((building = StartBuilding(station::EModuleType::HygieneModule, cell))) break;
    }
    ASSERT_TRUE(building && building->IsInUnlockProcess());
    StepSeconds(2);

    platform::Files& files = Host().Files();
    files.WaitForWrites();
    for (const std::string& name : files.ListFiles("Saves")) files.Delete("Saves/" + name);
    Get<persistence::ISaveService>().SaveAll(false);
    files.WaitForWrites();

    for (const std::string& key :
         {std::string("Crew Save"), std::string("CrewTime"), std::string("Crew Catalogue Save"),
          std::string("Station Resources"), std::string("Resource Generators"), std::string("Critical Event Save"),
          std::string("Income"), std::string("OfflineTime"), building->Id(),
          mining::SpaceShuttleSaveData::ShuttleId(mining->Id(), 0)}) {
        EXPECT_TRUE(files.Exists("Saves/" + key + ".data")) << key;
    }
}

}  // namespace
}  // namespace orbika::app
