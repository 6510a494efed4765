/*
 * Checks how a promise is made from the tallies before and after an action, written as text and
 * read back, and compared with later tallies. Both tests start from the same claim, in which two
 * tallies change and one stays. The comparison must find the action wholly there or wholly gone;
 * anything between comes back as a list of faults.
 */
#include "driver/promise.h"

#include <gmock/gmock.h>

namespace orbika::driver {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A claim: the wallet gained 150 and the mission turned claimed, while the fire stayed as it was.
const Tallies kBefore = {{"wallet soft", "550"}, {"chapter missions", "1, 48"}, {"fire", "no fire"}};
const Tallies kAfter = {{"wallet soft", "700"}, {"chapter missions", "1, 48 claimed"}, {"fire", "no fire"}};

TEST(Promise, HoldsOnlyWhatTheActionChangedOfWhatWasThereBefore) {
    // A tally that was not there before has no earlier value to compare with, so the added crew
    // entry must stay out of the changes.
    Tallies after = kAfter;
    after["crew"] = "a scene that the action let start";
    const Promise promise = MakePromise(kBefore, after, "2030-01-07T12:00:11");
    EXPECT_THAT(promise.Changes, ElementsAre(testing::Key("chapter missions"), testing::Key("wallet soft")));
    EXPECT_EQ(promise.Changes.at("wallet soft").Before, "550");
    EXPECT_EQ(promise.Changes.at("wallet soft").After, "700");
    EXPECT_THAT(MakePromise(kBefore, kBefore, "").Changes, IsEmpty());

    const Promise read = Promise::FromText(promise.ToText());
    EXPECT_EQ(read.Clock, "2030-01-07T12:00:11");
    EXPECT_EQ(read.ToText(), promise.ToText());
    // The first text names no change, and the second gives a value before but none after; both
    // must throw.
    EXPECT_THROW(Promise::FromText("clock\t2030-01-07T12:00:11\n"), std::runtime_error);
    EXPECT_THROW(Promise::FromText("wallet soft\t550\n"), std::runtime_error);
}

TEST(Promise, IsKeptWhenAllOfItHappenedOrNoneOfIt) {
    const Promise promise = MakePromise(kBefore, kAfter, "");
    struct Case {
        std::string Soft;
        std::string Missions;
        std::vector<std::string> Faults;
    };
    // Faults come in a fixed order: values that match neither side, then those that kept the
    // action, then those that lost it. In the last row 850 is 700 plus a second payout of 150.
    const std::vector<Case> cases = {
        {"700", "1, 48 claimed", {}},
        {"550", "1, 48", {}},
        // The claim lost while its payout stayed: the mission pays again.
        {"700", "1, 48", {"wallet soft kept the action: \"700\"", "chapter missions lost it: \"1, 48\""}},
        // Claimed but not paid.
        {"550",
         "1, 48 claimed",
         {"chapter missions kept the action: \"1, 48 claimed\"", "wallet soft lost it: \"550\""}},
        // Paid twice.
        {"850",
         "1, 48 claimed",
         {"wallet soft holds \"850\", which is neither \"550\" before nor \"700\" after",
          "chapter missions kept the action: \"1, 48 claimed\""}},
    };
    for (const Case& test : cases) {
        Tallies now = kBefore;
        now["wallet soft"] = test.Soft;
        now["chapter missions"] = test.Missions;
        // What the action did not change may have moved by itself.
        now["fire"] = "fire";
        EXPECT_EQ(FindBrokenPromise(promise, now), test.Faults) << test.Soft << " " << test.Missions;
    }
    // A tally absent now counts as an empty value, which matches neither side.
    EXPECT_THAT(FindBrokenPromise(promise, {{"wallet soft", "700"}}),
                ElementsAre(HasSubstr("chapter missions holds \"\""), HasSubstr("wallet soft kept")));
}

}  // namespace
}  // namespace orbika::driver
