/*
 * Checks that ranges are even and exclude their upper end, and that a seed fixes a shuffle.
 */
#include "engine/data/random.h"

#include <gmock/gmock.h>

#include <climits>

namespace orbika {

TEST(RandomTest, IntegerRangesLeaveOutTheirEnd) {
    RandomGenerator chance(1);
    std::map<int, int> counts;
    // Three values share 3000 draws, about 1000 each; a deviation of 100 is nearly four standard
    // deviations.
    for (int i = 0; i < 3000; ++i) ++counts[chance.Range(-1, 2)];

    EXPECT_EQ(counts.size(), 3u);
    for (const int value : {-1, 0, 1}) EXPECT_NEAR(counts[value], 1000, 100);
    EXPECT_EQ(chance.Range(4, 4), 4);
    // This span is wider than an int, so computing it as one would overflow.
    EXPECT_LT(chance.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, OneSeedGivesOneShuffle) {
    const auto shuffled = [](uint64_t seed) {
        std::vector<int> cards = {1, 2, 3, 4, 5, 6, 7, 8};
        RandomGenerator(seed).Shuffle(cards);
        return cards;
    };

    EXPECT_EQ(shuffled(5), shuffled(5));
    EXPECT_NE(shuffled(5), shuffled(6));
    EXPECT_THAT(shuffled(5), testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
}

}  // namespace orbika
