/*
 * Checks how Cast turns text and JSON values into numbers, lists, dates and strings, and what
 * input that does not fit gives: an exception, an empty result or a kept default. The last two
 * tests take typed values through a config lookup with a resource behind it, and through a save
 * and a load.
 */
#include "persistence/api/object_formatter.h"

#include "engine/data/date_time.h"
#include "persistence/api/null_objects.h"
#include "support/fake_remote_config.h"
#include "support/memory_save_service.h"
#include "support/world_test.h"

namespace orbika::persistence {

using ObjectFormatter::Cast;
using Numbers = std::vector<int>;

class ConversionTest : public test::WorldTest {};

TEST_F(ConversionTest, TakesAValueOrTheJsonInsideAString) {
    EXPECT_EQ(Cast<int>("42"), 42);
    EXPECT_EQ(Cast<int>(2.0), 2);
    EXPECT_EQ(Cast<float>(1.5), 1.5f);
    EXPECT_EQ(Cast<std::string>(Json()), "");
    EXPECT_EQ(Cast<Numbers>("[1, 2]"), (Numbers{1, 2}));
    EXPECT_EQ(Cast<DateTime>("2030-01-07T00:00:00"), DateTime(2030, 1, 7));
    EXPECT_EQ(Cast<Numbers>(""), std::nullopt);
    // This stands before the fraction below, which does log a line.
    EXPECT_TRUE(Logs.Lines().empty());
    // A fraction is no whole number, as "NaN" is none: it keeps the default, where it rounded to its neighbour.
    EXPECT_EQ(Cast<int>(2.5), 0);
    EXPECT_TRUE(Logs.Claim("2.5 is no whole number; 0 is kept"));
}

TEST_F(ConversionTest, OnlyPlainNumbersAndBooleansThrow) {
    EXPECT_THROW(Cast<int>("many"), JsonError);
    EXPECT_EQ(Cast<Numbers>("many"), std::nullopt);
    EXPECT_EQ(Cast<Json>("many", false), std::nullopt);
    EXPECT_EQ(Logs.Count("[Type Formatter] "), 1);
    EXPECT_EQ(Logs.Count("Unsupported type of reflection"), 2);
}

TEST_F(ConversionTest, AConfigFallsBackOnTheFeaturesOwnResource) {
    Resources::Override("Config/Numbers", "[1]");
    test::FakeRemoteConfig configs;
    configs.Set("Good", "[2]");
    // The list lacks its closing bracket, so the lookup gives the resource's 1 and not 2.
    configs.Set("Broken", "[2");

    EXPECT_EQ(configs.GetCachedOrBuiltIn<Numbers>("Good", "Config/Numbers"), Numbers{2});
    EXPECT_EQ(configs.GetCachedOrBuiltIn<Numbers>("Broken", "Config/Numbers"), Numbers{1});
    // With neither a config nor a resource to read, the result is an empty list.
    EXPECT_EQ(NullRemoteConfigService().GetCachedOrBuiltIn<Numbers>("Good", "Config/Absent"), Numbers());
    EXPECT_TRUE(Logs.Claim("\"Config/Absent\" is missing"));
    EXPECT_TRUE(Logs.Contains("NullRemoteConfigService is null class"));
}

TEST_F(ConversionTest, ARecordReadAsTextAndSavedBackStillLoads) {
    test::MemorySaveService saves;
    saves.Save(Numbers{3}, "key");

    // What was saved as a list is now saved as a string under the same key, and the list must
    // still be found in it.
    saves.Save(saves.Load<std::string>("key").value(), "key");

    EXPECT_EQ(saves.Load<Numbers>("key"), Numbers{3});
}

}  // namespace orbika::persistence
