/*
 * Checks that a readable type name drops anonymous namespaces, also inside template arguments, but
 * keeps the named ones, while the full name still differs.
 */
#include "engine/core/type_id.h"

#include <gtest/gtest.h>

#include <map>

namespace orbika::test {
namespace {

struct Hidden {};

}  // namespace

struct Named {};

TEST(TypeId, TheReadableNameDropsOnlyTheAnonymousNamespaces) {
    EXPECT_EQ(TypeId::Of<Named>().ReadableName(), "orbika::test::Named");
    EXPECT_EQ(TypeId::Of<Hidden>().ReadableName(), "orbika::test::Hidden");
    EXPECT_NE(TypeId::Of<Hidden>().FullName(), "orbika::test::Hidden");
    EXPECT_EQ(TypeId::Of<Hidden>().Name(), "Hidden");
    // Only the marker's absence is asserted, since the rest of a map's name depends on the
    // standard library.
    EXPECT_EQ((TypeId::Of<std::map<Hidden, Named>>().ReadableName()).find("{anonymous}"), std::string::npos);
}

}  // namespace orbika::test
