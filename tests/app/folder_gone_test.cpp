#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "balance/api/currencies.h"
#include "platform/device.h"
#include "support/game_test.h"

namespace orbika::app {
namespace {

namespace fs = std::filesystem;

// Every file of a folder with its bytes, but the journal's lines, which are for readers outside the game.
std::map<std::string, std::string> Records(const std::string& folder) {
    std::map<std::string, std::string> records;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder);
        if (!entry.is_regular_file() || name.starts_with("journal/")) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        records[name] = std::string(std::istreambuf_iterator<char>(file), {});
    }
    return records;
}

enum class Gone { Moved, Deleted, Unmounted };

class FolderGoneTest : public test::GameTest, public testing::WithParamInterface<Gone> {
protected:
    double Soft() { return Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId).Amount(); }
};

// A played game whose data folder goes in play, moved away, deleted or unmounted, makes it again with every record of
// the game before anything else lands there: the records that this run never read or wrote, such as the device's id,
// the purchases and the modules not placed yet, are there as they were, byte for byte, with what the player did since,
// and the next start reads that folder as the game. An unmount leaves the name to the folder that the mount covered,
// which is how the file layer sees it: an empty folder made at the name stands for it.
TEST_P(FolderGoneTest, MakesItAgainWithEveryRecordOfTheGame) {
    const std::string root = Host().DataFolder();
    const std::string moved = root + ".moved";
    Boot();
    StepSeconds(61);
    Restart();
    StepAndLand();
    Host().Files().WaitForWrites();
    const std::map<std::string, std::string> before = Records(root);
    ASSERT_GT(before.size(), 50u);
    const std::string id = Host().Device().UniqueId;

    if (GetParam() == Gone::Deleted) {
        fs::remove_all(root);
    } else {
        fs::rename(root, moved);
    }
    if (GetParam() == Gone::Unmounted) fs::create_directory(root);
    // A wallet's change lands alone in its frame: the folder made again holds it with everything else as it was.
    balance::ICurrency& soft = Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId);
    const double coins = soft.Amount() + 1234;
    soft.SetAmount(coins);
    StepAndLand();
    Host().Files().WaitForWrites();
    EXPECT_EQ(Host().Files().WriteTrouble(), std::nullopt);
    EXPECT_TRUE(Logs.Claim("made again with every file"));
    std::map<std::string, std::string> after = Records(root);
    EXPECT_NE(after.at("Saves/soft.data"), before.at("Saves/soft.data"));
    after["Saves/soft.data"] = before.at("Saves/soft.data");
    EXPECT_EQ(after.size(), before.size());
    for (const auto& [name, bytes] : before) {
        EXPECT_EQ(after.contains(name) ? after.at(name) : "missing", bytes) << name;
    }

    Quit();
    EXPECT_EQ(Records(root).size(), before.size());
    Restart();
    EXPECT_EQ(Host().Device().UniqueId, id);
    EXPECT_EQ(Soft(), coins);
    EXPECT_FALSE(Logs.Contains("made again"));
    std::error_code ignored;
    fs::remove_all(moved, ignored);
}

INSTANTIATE_TEST_SUITE_P(Gone, FolderGoneTest, testing::Values(Gone::Moved, Gone::Deleted, Gone::Unmounted),
                         [](const testing::TestParamInfo<Gone>& info) {
                             switch (info.param) {
                                 case Gone::Moved: return "Moved";
                                 case Gone::Deleted: return "Deleted";
                                 case Gone::Unmounted: return "Unmounted";
                             }
                             return "";
                         });

}  // namespace
}  // namespace orbika::app
