#include <fcntl.h>
#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/disk.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/scheduler.h"
#include "platform/test_host.h"
#include "support/system_calls.h"

namespace orbika::platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Host, KeepsASecondGameOutOfItsFolderUntilItEnds) {
    const TemporaryFolder folder;
    {
        const TestHost first(folder.Path());
        EXPECT_THAT([&] { TestHost second(folder.Path()); },
                    ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    }
    EXPECT_NO_THROW(TestHost{folder.Path()});
    EXPECT_THAT([] { TestHost host("/dev/null/orbika"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("cannot write")));
}

// The folders that the lock opened to sync, in order, and how many of its syncs are still to fail.
struct LockSyncs {
    std::string Opened;
    std::vector<std::string> Synced;
    int Failing = 0;
};

LockSyncs& Syncs() {
    static LockSyncs syncs;
    return syncs;
}

const SystemCalls kWatchedSyncs = test::RealCallsBut([](SystemCalls& calls) {
    calls.Open = [](const char* path, int flags, mode_t mode) {
        if (flags & O_DIRECTORY) Syncs().Opened = path;
        return RealSystemCalls().Open(path, flags, mode);
    };
    calls.SyncFolder = [](int folder) {
        if (Syncs().Failing > 0) {
            --Syncs().Failing;
            errno = EIO;
            return -1;
        }
        Syncs().Synced.push_back(Syncs().Opened);
        return RealSystemCalls().SyncFolder(folder);
    };
});

// A power cut after the first start must not lose the new data folder's name, so the lock takes it only once the
// folders that gained one are synced, and a sync that failed is made again by the next try.
TEST(FolderLock, TakesANewDataFolderOnceItIsSyncedIntoTheFoldersThatHoldIt) {
    const TemporaryFolder parent;
    const std::string folder = parent.Path() + "/games/orbika";
    Syncs() = {.Failing = 1};
    FolderLock lock(folder, kWatchedSyncs, /*isDurable=*/true);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_NO_THROW(FolderLock(folder, RealSystemCalls(), false)) << "taken before its name was synced";

    EXPECT_TRUE(lock.Take());
    EXPECT_THAT(Syncs().Synced, ElementsAre(parent.Path(), parent.Path() + "/games"));
    EXPECT_THAT([&] { FolderLock second(folder, RealSystemCalls(), false); },
                ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
}

TEST(Host, SettlesARelativeDataFolderOnceAgainstTheWorkingFolder) {
    const TemporaryFolder folder;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    {
        TestHost host("data2/");
        EXPECT_EQ(host.DataFolder(), folder.Path() + "/data2");
        host.Files().Write(host.DataFolder() + "/Saves/a.data", "x");
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() + "/data2/Saves/a.data"));
        EXPECT_EQ(host.Files().Read("Saves/a.data"), "x");
    }
    std::filesystem::current_path(before);
}

TEST(Scheduler, RunsTasksWhenDueInTheOrderPosted) {
    TestHost host;
    std::vector<int> ran;
    host.Scheduler().Post([&] { ran.push_back(4); }, 1);
    host.Scheduler().Post([&] {
        ran.push_back(1);
        host.Scheduler().Post([&] { ran.push_back(3); });
    });
    host.Scheduler().Post([&] { ran.push_back(2); });

    host.Poll();
    EXPECT_THAT(ran, ElementsAre(1, 2));
    host.Advance(1);
    host.Poll();
    EXPECT_THAT(ran, ElementsAre(1, 2, 3, 4));
}

}  // namespace
}  // namespace orbika::platform
