#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <gmock/gmock.h>

#include "platform/files.h"
#include "platform/flusher.h"
#include "samples/boosters/booster_samples.h"
#include "support/game_test.h"

namespace orbika::app {
namespace {

using QuitTest = test::GameTest;

// After a quit the folder holds on the disk what the game showed as it closed, with no temporary twin or note beside
// it, however slowly the disk takes the quit's saves: a test may then change it by hand as a player may between two
// starts, without racing the writer.
TEST_F(QuitTest, WhatTheQuitSavedHasLandedWhenItReturns) {
    namespace fs = std::filesystem;
    const auto isSlow = std::make_shared<std::atomic<bool>>(false);
    BeforeEachLandingStep = [isSlow] {
        if (*isSlow) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    Relaunch();
    Boot();
    StepSeconds(3);
    *isSlow = true;
    Quit();

    platform::Files& files = Host().Files();
    const std::vector<std::string> paths = files.ListFilesAtAnyDepth("Saves");
    ASSERT_FALSE(paths.empty());

    std::vector<std::string> behind;
    for (const std::string& path : paths) {
        std::ifstream file(fs::path(Host().DataFolder()) / "Saves" / path, std::ios::binary);
        const std::optional<std::string> onDisk =
            file ? std::optional(std::string(std::istreambuf_iterator<char>(file), {})) : std::nullopt;
        if (onDisk != files.Read("Saves/" + path)) behind.push_back(path);
    }
    EXPECT_THAT(behind, testing::IsEmpty()) << "files that the disk does not hold yet";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Host().DataFolder())) {
        EXPECT_FALSE(entry.path().native().ends_with(platform::kUnfinishedSuffix)) << entry.path();
    }
}

// A file of the player's at the name of the boosters' folder in the saves costs no booster: the one running at a quit
// goes on after the restart, where its save was held for good, and the file stays aside as it was.
TEST_F(QuitTest, ABoosterRunningAtAQuitGoesOnPastAFileAtTheNameOfItsFolder) {
    Options.Sample = "excavator";
    const std::string stray = Host().DataFolder() + "/Saves/" + std::string(platform::kBoostersFolder);
    std::filesystem::create_directories(Host().DataFolder() + "/Saves");
    std::ofstream(stray) << "the player's";
    Boot();
    const auto loadingTime = [] { return FindComponent<samples::Excavator>()->LoadingTime(); };
    ASSERT_EQ(loadingTime(), 4);
    PressOn(FindComponent<samples::UIActiveBoosterView>()->GetObject());
    Lift();
    StepSeconds(1);
    ASSERT_EQ(loadingTime(), 2);

    Quit();
    EXPECT_EQ(Host().Files().WriteTrouble(), std::nullopt) << "the quit's saves landed";
    Restart();
    EXPECT_EQ(loadingTime(), 2) << "the booster goes on";
    std::string kept;
    std::getline(std::ifstream(stray + ".set-aside"), kept);
    EXPECT_EQ(kept, "the player's");
    EXPECT_TRUE(Logs.Claim("is moved aside to"));
    StepSeconds(10);
    EXPECT_EQ(loadingTime(), 4) << "and wears off in its time";
}

}  // namespace
}  // namespace orbika::app
