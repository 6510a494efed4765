#include <gmock/gmock.h>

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
