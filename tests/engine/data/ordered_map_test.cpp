/*
 * Checks that a map keeps insertion order, and that pointers to entries outlive the erasing and
 * adding of others.
 */
#include "engine/data/ordered_map.h"

#include <gmock/gmock.h>

namespace orbika {

TEST(OrderedMapTest, KeepsInsertionOrderAndStableEntries) {
    OrderedMap<std::string, int> map = {{"c", 1}, {"a", 2}, {"b", 3}};
    const int* last = &map.at("b");

    // Setting "c" keeps its place, while the erased "a" returns at the end, counting from zero.
    map.Set("c", 4);
    map.erase("a");
    map["a"] += 5;

    EXPECT_FALSE(map.TryAdd("b", 9));
    EXPECT_THAT(map.Keys(), testing::ElementsAre("c", "b", "a"));
    EXPECT_THAT(map.Values(), testing::ElementsAre(4, 3, 5));
    EXPECT_EQ(map.TryGet("b"), last);
    EXPECT_THROW(map.at("z"), std::out_of_range);
}

}  // namespace orbika
