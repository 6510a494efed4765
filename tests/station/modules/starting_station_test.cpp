/*
 * Starts the game, ends it and starts it again, and checks that the station comes back the same.
 * The module register is boiled down to lines of text, so one comparison covers placement, state
 * and equipment. Some tests go on to read, empty, damage or delete save files between a quit and
 * the next start, while another steps frames after a relaunch to see which room models exist
 * before the game root does.
 */
#include "balance/api/currencies.h"
#include "engine/models/models.h"
#include "engine/resources/resources.h"
#include "persistence/api/save_service.h"
#include "station/api/shared_module_data.h"
#include "station/api/station_config_provider.h"
#include "station/templates/room_art.h"
#include "support/game_test.h"

namespace orbika::station {
namespace {

class StartingStationTest : public test::GameTest {
protected:
    IModuleRegister& Modules() { return Get<IStationConfigProvider>().ModuleRegister(); }

    // All that a restart must keep, a line for each module.
    std::vector<std::string> Describe() {
        // Lines follow the order of the module list, so a reordered register also counts as a
        // difference. Neighbours enter only as a number, so a swap of neighbours that keeps each
        // count goes unnoticed.
        std::vector<std::string> lines;
        for (const ModulePtr& module : Modules().ModulesList()) {
            std::string line = fmt::format("{} level {} {} at {} facing {}, docked to {}, equipment", module->Id(),
                                           module->Level(), module->ModuleState, module->OriginInGrid.ToString(),
                                           module->LookDirection, module->Neighbors().size());
            for (const UnitPtr& unit : module->EquipmentModels()) line += fmt::format(" {}", unit->Level());
            lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(StartingStationTest, IsDockedTogetherAndKeepsItsPurchasesOverRestarts) {
    Boot();
    const ModulePtr command = Modules().FirstOfType(EModuleType::CommandModule);
    ASSERT_TRUE(command);
    // Every module except the command module itself has to be its neighbour: a station of five
    // modules needs four neighbours here.
    EXPECT_EQ(command->Neighbors().size() + 1, Modules().ModulesList().size());
    EXPECT_FALSE(Get<IStationConfigProvider>().IsFullStation());
    EXPECT_EQ(SharedDormitoryModuleData(*Modules().FirstOfType(EModuleType::DormitoryModule)).UnlockedBeds().size(),
              2u);

    const auto& wallet = Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies();
    // The snapshot is taken after this upgrade, so that equipment levels falling back on a restart
    // would show up in it.
    ASSERT_TRUE(command->UpgradeEquipment(command->EquipmentModels().front(), wallet));
    const std::vector<std::string> before = Describe();

    // The second round starts from whatever the first restart left behind, which catches a loss
    // that only appears after a load.
    for (int restart = 0; restart < 2; ++restart) {
        Restart();
        EXPECT_EQ(Describe(), before);
    }
}

// Each write raises the file's counter, so a file that is the same byte for byte was not written.
TEST_F(StartingStationTest, ARestartWritesNoPlacementsOrModulesBackUnlessTheyChanged) {
    Boot();
    std::vector<std::string> keys;
    // Saves are looked up by type name as well as by module id. The ids must be gathered before
    // the quit, while the register is still at hand.
    for (const EModuleType type : EnumValues<EModuleType>()) keys.push_back(EnumName(type));
    for (const ModulePtr& module : Modules().ModulesList()) keys.push_back(module->Id());
    Quit();
    const auto files = [&] {
        std::vector<std::string> texts;
        // A missing file reads as empty text, so a file that first appears during the restart also
        // breaks the equality.
        for (const std::string& key : keys) texts.push_back(Host().Files().Read("Saves/" + key + ".data").value_or(""));
        return texts;
    };
    const std::vector<std::string> saved = files();
    // Without this floor, wrong paths would compare empty text with empty text and pass.
    ASSERT_GE(std::ranges::count_if(saved, [](const std::string& file) { return !file.empty(); }), 6);

    Restart();
    EXPECT_EQ(files(), saved);

    Quit();
    // This is the opposite case: with the file emptied, the restart has to put back one entry for
    // each power module in the register.
    Host().Files().Write("Saves/PowerModule.data", "");
    Restart();
    const auto power = Get<persistence::ISaveService>().Load<std::vector<StationModuleSaveAdapter>>("PowerModule");
    ASSERT_TRUE(power);
    EXPECT_EQ(power->size(), Modules().GetModulesOfType(EModuleType::PowerModule).size());
    Logs.Claim("cannot be read");
}

TEST_F(StartingStationTest, TheLauncherBuildsTheSavedRoomsWhileItWaits) {
    Boot();
    Relaunch();
    // Listing the recipes would build the first level, so only the levels are looked at.
    const auto isBuilt = [](const RoomArt& art) {
        for (int level = 1; level <= RoomArt::kLevels; ++level) {
            if (!Resources::Find<Model>(art.Level(level))) return false;
        }
        return true;
    };
    // The loop ends on whichever comes first, the game root or the last power room level. The root
    // must still be absent afterwards, which shows that the building happened during the wait.
    const RoomArt& power = *RoomArt::Of(EModuleType::PowerModule);
    while (!FindComponent<framework::GameRoot>() && !isBuilt(power)) StepFrames();
    EXPECT_FALSE(FindComponent<framework::GameRoot>());
    EXPECT_TRUE(isBuilt(power));
    // At least one level of this room must still be missing, so building every room up front would
    // fail.
    EXPECT_FALSE(isBuilt(*RoomArt::Of(EModuleType::SocialModule)));
}

TEST_F(StartingStationTest, StandsWhereItBeganWhenTheFileOfAKindsPlacementsIsDamaged) {
    Boot();
    const ModulePtr command = Modules().FirstOfType(EModuleType::CommandModule);
    const auto& wallet = Get<balance::IUpgradeCurrencyBalance>().GetUpgradeCurrencies();
    ASSERT_TRUE(command->UpgradeEquipment(command->EquipmentModels().front(), wallet));
    const std::vector<std::string> before = Describe();
    Quit();

    // Lost, or damaged into a list without a module of the kind: no module is ever taken away.
    const char* damages[] = {"",
                             "{\"BuildVersionData\":",
                             "qjIauD1dYjNbNQ5y7zd+7bHb",
                             nullptr,
                             "[]",
                             R"([{"Idx": 0, "ModuleType": null, "ModuleState": null}])"};
    // The snapshot is taken once and the damage builds up over the rounds, so something lost in
    // one round would also fail the later ones. A null entry means the file is deleted, unlike the
    // empty string, which leaves an empty file.
    for (const char* damage : damages) {
        for (const char* path : {"Saves/CommandModule.data", "Saves/PowerModule.data"}) {
            if (damage) {
                Host().Files().Write(path, damage);
            } else {
                Host().Files().Delete(path);
            }
        }
        Restart();
        EXPECT_EQ(Describe(), before) << "after " << (damage ? damage : "a delete");
        Logs.Claim("cannot be read");
        // The next damage finds the folder as a quit left it, as a player would.
        Quit();
    }
}

}  // namespace
}  // namespace orbika::station
