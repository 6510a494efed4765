#include <fcntl.h>
#include <gmock/gmock.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "balance/api/currencies.h"
#include "engine/canvas/layout.h"
#include "engine/input/tap_targets.h"
#include "engine/scene/scene.h"
#include "persistence/saves/save_trouble_notice.h"
#include "platform/disk.h"
#include "platform/files.h"
#include "platform/preferences.h"
#include "support/game_test.h"
#include "support/system_calls.h"
#include "ui/api/toasts.h"

namespace orbika::app {
namespace {

using platform::RealSystemCalls;

// A read of one file fails, at its open or at its read, while the error is set: as a file owned by another user, or
// of mode 000, does to a game that is not root, and a failing disk to any.
struct ReadRefusal {
    std::string Path;
    std::atomic<int> Error = 0;
    std::atomic<bool> AtOpen = false;
    // The descriptor whose next read fails.
    std::atomic<int> Opened = -1;
};
ReadRefusal refused;

const platform::SystemCalls kRefusingARead = test::RealCallsBut([](platform::SystemCalls& calls) {
    calls.Open = [](const char* path, int flags, mode_t mode) {
        const bool isRefused =
            refused.Error != 0 && (flags & O_ACCMODE) == O_RDONLY && (flags & O_DIRECTORY) == 0 && refused.Path == path;
        if (isRefused && refused.AtOpen) {
            errno = refused.Error;
            return -1;
        }
        const int file = RealSystemCalls().Open(path, flags, mode);
        if (isRefused) refused.Opened = file;
        return file;
    };
    calls.Read = [](int file, void* bytes, size_t count) {
        if (file < 0 || file != refused.Opened) return RealSystemCalls().Read(file, bytes, count);
        refused.Opened = -1;
        errno = refused.Error;
        return ssize_t(-1);
    };
});

std::string BytesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

enum class Record { Wallet, Preferences, Tutorials };

struct UnreadableCase {
    const char* Name;
    Record Unread;
    int Error;
    bool AtOpen;
};

const char* FileOf(Record record) {
    switch (record) {
        case Record::Wallet: return "Saves/soft.data";
        case Record::Preferences: return "preferences.json";
        case Record::Tutorials: return "Saves/tutorials_data.data";
    }
    return "";
}

class UnreadableFilesTest : public test::GameTest, public testing::WithParamInterface<UnreadableCase> {
protected:
    void SetUp() override {
        refused.Error = 0;
        LandThrough(kRefusingARead);
    }
    void TearDown() override { refused.Error = 0; }

    balance::ICurrency& Soft() { return Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId); }
};

constexpr double kPlayersCoins = 99'265;
constexpr const char* kPlayersMark = "a player's mark";

// A save or the preferences that the game may not read, or whose read fails, are no damage: the game plays on from
// their defaults, tells the player that progress can't be saved, and writes nothing over that file all run long, while
// the other records land; the next start that can read it finds the player's record as it was.
TEST_P(UnreadableFilesTest, AFileThatCannotBeReadIsNeverWrittenOverAndReadsAgainLater) {
    const UnreadableCase& c = GetParam();
    const bool isWallet = c.Unread == Record::Wallet;
    const bool isPreferences = c.Unread == Record::Preferences;
    Boot();
    Soft().SetAmount(kPlayersCoins);
    Host().Preferences().SetInt(kPlayersMark, 7);
    StepAndLand();
    Quit();
    const std::string path = Host().DataFolder() + "/" + FileOf(c.Unread);
    const std::string before = BytesOf(path);
    ASSERT_FALSE(before.empty());

    refused.Path = path;
    refused.AtOpen = c.AtOpen;
    refused.Error = c.Error;
    Relaunch();
    Boot();
    EXPECT_TRUE(Logs.Claim(fmt::format("Cannot read {}: {}", path, std::strerror(c.Error))));
    EXPECT_EQ(Soft().Amount() == kPlayersCoins, !isWallet);
    EXPECT_EQ(Host().Preferences().HasKey(kPlayersMark), !isPreferences);
    EXPECT_EQ(Host().Files().WriteTrouble(), std::error_code(c.Error, platform::UnreadableFileCategory()));

    // The player is told once the boot's screens are gone, and the HUD marks it for the rest of the run: a tap tells
    // it again.
    std::vector<std::string> toasts;
    Get<ui::ShowNotificationSignal>().AddListener(this, [&](const ui::ToastPtr& toast) {
        if (toast->Message.find("saved") != std::string::npos) toasts.push_back(toast->Message);
    });
    StepSeconds(4);
    const Ref<persistence::SaveTroubleMarkView> mark = FindComponent<persistence::SaveTroubleMarkView>();
    ASSERT_TRUE(mark);
    PressOn(mark->GetObject());
    Lift();
    StepSeconds(0.5);
    const std::string told = "Progress can't be saved: a file in the game's folder can't be read.";
    EXPECT_THAT(toasts, testing::ElementsAre(told, told));

    // Play changes both records, through a save point and the quit.
    Soft().SetAmount(Soft().Amount() + 10);
    const double played = Soft().Amount();
    Host().Preferences().SetInt("a later mark", 1);
    StepSeconds(61);
    Quit();
    EXPECT_EQ(BytesOf(path), before);
    EXPECT_FALSE(std::filesystem::exists(path + std::string(platform::kUnfinishedSuffix)));

    refused.Error = 0;
    Restart();
    EXPECT_EQ(Soft().Amount(), isWallet ? kPlayersCoins : played);
    EXPECT_EQ(Host().Preferences().GetInt(kPlayersMark), 7);
    EXPECT_EQ(Host().Preferences().HasKey("a later mark"), !isPreferences);
    EXPECT_EQ(Host().Files().WriteTrouble(), std::nullopt);
    StepSeconds(4);
    Layout::Flush();
    EXPECT_FALSE(FindTapPoint(FindComponent<persistence::SaveTroubleMarkView>()->GetObject()));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableFilesTest,
                         testing::Values(UnreadableCase{"AWalletWithoutTheRightToOpenIt", Record::Wallet, EACCES, true},
                                         UnreadableCase{"AWalletWhoseReadFails", Record::Wallet, EIO, false},
                                         UnreadableCase{"PreferencesWithoutTheRightToOpenThem", Record::Preferences,
                                                        EACCES, true},
                                         UnreadableCase{"PreferencesWhoseReadFails", Record::Preferences, EIO, false},
                                         UnreadableCase{"ATutorialListWhoseReadFails", Record::Tutorials, EIO, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace orbika::app
