#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/flusher.h"
#include "platform/test_host.h"

namespace orbika::platform {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kTargets = {"Saves/Wallet.data", "Saves/Missions.data", "Saves/Units/Drill.data",
                                           "Saves/New.data"};

std::map<std::string, std::string> Contents(const std::string& folder) {
    Files files(folder);
    std::map<std::string, std::string> contents;
    for (const std::string& path : files.ListFilesAtAnyDepth("")) contents[path] = files.Read(path).value();
    return contents;
}

std::map<std::string, std::string> Arrange(const std::string& folder, std::string_view age) {
    fs::remove_all(folder);
    Files files(folder);
    for (const std::string& target : kTargets) {
        if (age == "new" || target != kTargets.back()) files.Write(target, std::string(age) + " " + target);
    }
    return Contents(folder);
}

// Writes the group in a child process, which dies just before step `death` of the landing: a negative one dies
// while the twins are still being written. Tells whether the child lived to the end.
bool LandInAChildThatDies(const std::string& folder, int death) {
    const pid_t child = fork();
    if (child == 0) {
        Flusher flusher(folder, true);
        int step = 0;
        flusher.BeforeEachStep = [&] {
            if (step++ == death) _exit(3);
        };
        for (const std::string& target : kTargets) {
            const std::string beside = folder + "/" + target + std::string(kUnfinishedSuffix);
            const std::string bytes = "new " + target;
            // The first two are written before they join the group, the others by the landing.
            if (target == kTargets[2] || target == kTargets[3]) {
                flusher.Add({Descriptor(), beside, folder + "/" + target, bytes});
                continue;
            }
            Descriptor twin(open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
            if (write(twin.Get(), bytes.data(), death < 0 ? bytes.size() / 2 : bytes.size()) < 0) _exit(4);
            if (death < 0 && target == kTargets[1]) _exit(3);
            flusher.Add({std::move(twin), beside, folder + "/" + target});
        }
        flusher.Close();
        flusher.WaitFor(folder);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << death;
    EXPECT_NE(WEXITSTATUS(status), 4) << death;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Whatever moment the game dies at, the next start finds the group's files all old or all new, and no twin.
TEST(Landing, AGroupIsWholeAfterADeathAtAnyStep) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const auto newFiles = Arrange(folder, "new");
    const auto oldFiles = Arrange(folder, "old");

    int oldOutcomes = 0;
    int newOutcomes = 0;
    bool lived = false;
    for (int death = -1; !lived && death < 20; ++death) {
        Arrange(folder, "old");
        lived = LandInAChildThatDies(folder, death);
        Files(folder).FinishInterruptedWrites("Saves");

        const auto found = Contents(folder);
        EXPECT_TRUE(found == oldFiles || found == newFiles) << "a death before step " << death;
        (found == oldFiles ? oldOutcomes : newOutcomes) += 1;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            EXPECT_FALSE(entry.path().native().ends_with(kUnfinishedSuffix)) << entry.path() << ", death " << death;
        }
    }
    EXPECT_TRUE(lived);
    // Deaths before the note and after it: the steps of each kind were all reached.
    EXPECT_GE(oldOutcomes, 6);
    EXPECT_GE(newOutcomes, 5);
}

TEST(Landing, OnlyAWholeNoteNamingTwinsOfItsFilesIsFollowed) {
    const std::vector<Landing> landings = {{"Saves/a.data.unfinished", "Saves/a.data"},
                                           {"Saves/deep er/b\nc.unfinished.unfinished", "Saves/deep er/b\nc"}};
    const std::string note = WriteLandingNote(landings);
    EXPECT_EQ(ReadLandingNote(note), landings);
    for (size_t cut = 0; cut < note.size(); ++cut) EXPECT_EQ(ReadLandingNote(note.substr(0, cut)), std::nullopt);

    const std::vector<Landing> unsound[] = {
        {{"../a.unfinished", "../a"}},     {{"Saves/a.unfinished", "Saves/b"}},   {{"Saves/a", "Saves/a"}},
        {{"/etc/a.unfinished", "/etc/a"}}, {{"Saves//a.unfinished", "Saves//a"}}, {{"Saves/a.unfinishedx", "Saves/a"}},
    };
    for (const std::vector<Landing>& landing : unsound) {
        EXPECT_EQ(ReadLandingNote(WriteLandingNote(landing)), std::nullopt) << landing[0].first;
    }
    std::string flipped = note;
    flipped[12] ^= 1;
    EXPECT_EQ(ReadLandingNote(flipped), std::nullopt);
}

// A twin that cannot be written, as on a full disk, keeps every file of its group as it was, and each is reported.
TEST(Landing, AGroupWithATwinThatFailsLandsNothing) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.Path() + "/data";
    const auto oldFiles = Arrange(folder, "old");
    // In the place of one twin stands a folder, which no write can open.
    fs::create_directories(folder + "/" + kTargets[2] + std::string(kUnfinishedSuffix));
    std::vector<std::string> failures;
    {
        Flusher flusher(folder, true);
        std::uint64_t group = 0;
        for (const std::string& target : kTargets) {
            const std::string full = folder + "/" + target;
            group = flusher.Add({Descriptor(), full + std::string(kUnfinishedSuffix), full, "new " + target});
        }
        flusher.Close();
        flusher.WaitFor(folder);
        failures = flusher.TakeFailures();
        EXPECT_TRUE(flusher.HasLanded(group) && flusher.HasFailed(group));

        // The next group, which can be written, is told apart.
        const std::string other = folder + "/Saves/Other.data";
        const std::uint64_t next = flusher.Add({Descriptor(), other + std::string(kUnfinishedSuffix), other, "x"});
        flusher.Close();
        flusher.WaitFor(other);
        EXPECT_TRUE(flusher.HasLanded(next));
        EXPECT_FALSE(flusher.HasFailed(next));
        fs::remove(other);
    }
    fs::remove(folder + "/" + kTargets[2] + std::string(kUnfinishedSuffix));
    EXPECT_EQ(Contents(folder), oldFiles);
    EXPECT_EQ(failures.size(), kTargets.size());
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        EXPECT_FALSE(entry.path().native().ends_with(kUnfinishedSuffix)) << entry.path();
    }
}

// A frame's files join one group; groups land in order, and a reader of a file waits for the newest bytes.
TEST(Landing, GroupsLandInTheirOrder) {
    const TemporaryFolder temporary;
    Files files(temporary.Path());
    std::uint64_t last = 0;
    for (int i = 1; i <= 30; ++i) {
        for (const std::string& target : kTargets) last = files.WriteBehind(target, std::to_string(i));
        files.WriteBehind(kTargets[0], "last of " + std::to_string(i));
        if (i % 3 == 0) files.CommitBehind();
    }
    EXPECT_EQ(files.Read(kTargets[1]), "30");
    files.FinishWrites();
    EXPECT_TRUE(files.HasLanded(last));
    EXPECT_EQ(files.Read(kTargets[0]), "last of 30");
    EXPECT_EQ(files.ListFilesAtAnyDepth("").size(), kTargets.size());
}

}  // namespace
}  // namespace orbika::platform
