/*
 * Checks which links reach the host's shell, which records the pages it is asked to open. A web
 * address goes through unchanged, and a page name becomes a file address in the assets folder.
 */
#include "framework/utilities/links.h"

#include <gmock/gmock.h>

#include "engine/resources/resources.h"
#include "support/world_test.h"

namespace orbika::framework {
namespace {

using LinksTest = test::WorldTest;

TEST_F(LinksTest, AWebAddressOpensAsItIsAndAShippedPageAsItsFile) {
    OpenLink("https://orbika.test/help");
    OpenLink("Legal/privacy");
    ASSERT_EQ(Host.Shell().Pages.size(), 2u);
    EXPECT_EQ(Host.Shell().Pages[0], "https://orbika.test/help");
    EXPECT_EQ(Host.Shell().Pages[1], "file://" + Host.AssetsFolder() + "/Legal/privacy.txt");
}

TEST_F(LinksTest, ALinkToNoShippedFileOpensNothing) {
    // This page can be loaded as a resource but has no file on disk, so there is nothing to open.
    Resources::Override("Legal/in_memory", "only in memory", "txt");
    for (const char* link : {"", "Legal/missing", "Legal/../../README", "/etc/passwd", "file:///bin/sh",
                             "market://details?id=x", "Legal/in_memory"}) {
        OpenLink(link);
    }
    // The message after << is evaluated only on failure, when the list has a first page to show.
    EXPECT_TRUE(Host.Shell().Pages.empty()) << Host.Shell().Pages.front();
    EXPECT_TRUE(Logs.Contains("There is no page at \"Legal/missing\""));
}

}  // namespace
}  // namespace orbika::framework
