#include <gmock/gmock.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/scheduler.h"
#include "platform/test_host.h"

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
