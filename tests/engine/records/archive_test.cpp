#include "engine/records/archive.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <array>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <map>

#include "engine/data/date_time.h"
#include "engine/data/ordered_map.h"
#include "platform/repeated_members.h"
#include "support/log_capture.h"

namespace orbika {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Ore { Iron, Ice = 4, Gold = 2 };
ORBIKA_ENUM(Ore, Iron, Ice, Gold)

struct Crate {
    int Count = 7;
    std::optional<std::string> Label;

    void Fields(Archive& a) {
        a("Count", Count);
        a("Label", Label);
    }
};

struct Depot {
    std::string Id;
    float Share = 0.1f;
    double Worth = 0;
    Ore Stored = Ore::Ice;
    Ore Wanted = Ore::Gold;
    OrderedMap<Ore, std::vector<int>> Piles;
    std::vector<std::shared_ptr<Crate>> Crates;
    OrderedSet<int> Docks;

    void Fields(Archive& a) {
        a.Required("id", Id);
        a("Share", Share);
        a.Property("Worth", Worth, [this](double worth) { Worth = std::max(worth, 0.0); });
        a("Stored", Stored);
        a.ByName("Wanted", Wanted);
        a("Piles", Piles);
        a("Crates", Crates);
        a("Docks", Docks);
        a.WriteOnly("CrateCount", Crates.size());
    }
};

TEST(ArchiveTest, WritesMembersInOrderAndReadsThemBack) {
    Depot depot{.Id = "a\"é\n", .Worth = 9e307, .Piles = {{Ore::Ice, {1, 2}}, {Ore::Iron, {}}}, .Docks = {3, 1}};
    depot.Crates = {std::make_shared<Crate>(), nullptr};

    const std::string text = ToJsonText(depot);

    EXPECT_EQ(text, R"({"id":"a\"é\n","Share":0.1,"Worth":9E+307,"Stored":4,"Wanted":"Gold",)"
                    R"("Piles":{"Ice":[1,2],"Iron":[]},"Crates":[{"Count":7,"Label":null},null],"Docks":[3,1],)"
                    R"("CrateCount":2})");
    EXPECT_EQ(ToJsonText(FromJson<Depot>(Json::Parse(text), ReadMode::Strict)), text);
}

TEST(ArchiveTest, ReadsLooselyWrittenValues) {
    test::LogCapture logs;
    const auto depot = FromJsonText<Depot>(R"({"ID": {"a": 1}, "worth": -5, "Stored": "gold", "Wanted": 0, "Other": 1,
        "Piles": {"4": [2.5, 3, "6"]}, "Crates": [{}], "Docks": null})");

    EXPECT_EQ(depot.Id, "{\n  \"a\": 1\n}");
    EXPECT_EQ(depot.Share, 0.1f);
    EXPECT_EQ(depot.Worth, 0);
    EXPECT_EQ(depot.Stored, Ore::Gold);
    EXPECT_EQ(depot.Wanted, Ore::Iron);
    EXPECT_THAT(depot.Piles.at(Ore::Ice), testing::ElementsAre(3, 6));
    EXPECT_TRUE(logs.Claim("Piles.4[0]: 2.5 is no whole number: the record is left out"));
    EXPECT_EQ(depot.Crates.at(0)->Count, 7);
    EXPECT_EQ(FromJsonText<std::shared_ptr<Depot>>(" "), nullptr);
}

TEST(ArchiveTest, ErrorsNameTheFileAndThePlace) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({"id": "", "Crates": [{}, {"Count": []}]})", "depot.json: Crates[1].Count: expected an integer"},
        {R"({"id": "", "Crates": [{"Count": "abc"}]})", "Crates[0].Count: expected an integer"},
        {R"({"id": "", "Wanted": "nan-ore"})", "Wanted: \"nan-ore\" is not an Ore"},
        {R"({"id": "", "Crates": [{"Weight": 1}]})", "Crates[0].Weight: unknown member"},
        {R"({"id": "", "Piles": {"Tin": []}})", "depot.json: Piles.Tin: \"Tin\" is not an Ore"},
        {"{}", "depot.json: \"id\" is missing"},
        {"[]", "depot.json: expected an object"},
        {"{\n\"id\": }", "depot.json: parse error at line 2"},
        {std::string(100000, '['), "nested too deeply"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { FromJson<Depot>(Json::Parse(text, "depot.json"), ReadMode::Strict); },
                    ThrowsMessage<JsonError>(HasSubstr(message)));
    }
}

TEST(ArchiveTest, VectorsAndColoursHaveShortForms) {
    const Json node = Json::Parse(R"({"at": [1, 2, 3], "cell": {"y": 4}, "tint": "#FF000000", "glow": [2, 1, 0]})");

    EXPECT_EQ(MemberOr(node, "at", Vec3()), Vec3(1, 2, 3));
    EXPECT_EQ(MemberOr(node, "cell", Vec2i(1, 1)), Vec2i(1, 4));
    EXPECT_EQ(MemberOr(node, "tint", Color()), (Color{1, 0, 0, 0}));
    EXPECT_EQ(MemberOr(node, "glow", Color()), (Color{2, 1, 0, 1}));
    EXPECT_EQ(MemberOr(node, "absent", 5), 5);
    EXPECT_THROW(MemberOr(node, "at", Vec2()), JsonError);
    EXPECT_EQ(ToJsonText(Vec2(1, 0.5f)), R"({"x":1.0,"y":0.5})");
}

TEST(ArchiveTest, AwkwardValuesSurviveTheRoundTrip) {
    using Table = std::map<int, std::array<std::vector<bool>, 2>>;
    const Table table = {{-1, {{{true, false}, {}}}}};

    EXPECT_EQ(FromJsonText<Table>(ToJsonText(table)), table);
    EXPECT_EQ(FromJsonText<int64_t>(ToJsonText(INT64_MAX)), INT64_MAX);
    EXPECT_EQ(FromJsonText<double>(ToJsonText(0.1 + 0.2)), 0.1 + 0.2);
    EXPECT_EQ(FromJsonText<float>("-1e300"), -FLT_MAX);
    EXPECT_EQ(FromJsonText<std::string>(ToJsonText(std::string("a\xFF"))), "a\uFFFD");
}

// JSON has no number that is not finite, and a record none that means anything: one written is null, and one read, in
// words or in digits past a double's range, is damage that leaves the member as it was, with a warning.
TEST(ArchiveTest, NumbersThatAreNotFiniteAreNeverWrittenAndLeaveTheirMemberAsItWas) {
    EXPECT_EQ(ToJsonText(Depot{.Share = NAN, .Worth = -HUGE_VAL}),
              R"({"id":"","Share":null,"Worth":null,"Stored":4,"Wanted":"Gold","Piles":{},"Crates":[],"Docks":[],)"
              R"("CrateCount":0})");
    test::LogCapture logs;
    for (const char* number :
         {R"("NaN")", R"("Infinity")", R"(" -Infinity ")", R"("inf")", R"("1e999")", "null", "1e999", "-1E+400"}) {
        const Depot depot = FromJsonText<Depot>(fmt::format(
            R"({{"id": "", "Share": {0}, "Worth": {0}, "Stored": {0}, "Wanted": {0}, "Crates": [{{"Count": {0}}}]}})",
            number));
        EXPECT_EQ(std::pair(depot.Share, depot.Worth), std::pair(0.1f, 0.0)) << number;
        EXPECT_EQ(std::tuple(depot.Stored, depot.Wanted, depot.Crates.at(0)->Count), std::tuple(Ore::Ice, Ore::Gold, 7))
            << number;
        EXPECT_EQ(logs.Claim("is not a finite number"), true) << number;
    }
    // Placing a warning costs a reading of the text, so only the first few about one text are told.
    std::string nulls = "[";
    for (int i = 0; i < 20; ++i) nulls += "null,";
    EXPECT_EQ(FromJsonText<std::vector<float>>(nulls + "0]").size(), 21);
    EXPECT_EQ(logs.Count("is not a finite number"), 4);
    EXPECT_TRUE(logs.Claim("[3]: null is not a finite number; 0 is kept (and no more of this text's are told)"));
    logs.Claim("is not a finite number");
    // Each such digit costs a reading of the text, so a file of them is damaged as a whole.
    std::string many = "[";
    for (int i = 0; i < 17; ++i) many += "1e999,";
    EXPECT_THAT([&] { Json::Parse(many + "0]", "many.json"); },
                ThrowsMessage<JsonError>(HasSubstr("many.json: more than 16 numbers overflow")));
}

// A berth's index is one of ten, and its load a share; a count has only its type's range.
struct Berth {
    int Index = 0;
    float Load = 1;
    int Count = 7;
    int Bays = 2;
    Ore Stored = Ore::Ice;

    void Fields(Archive& a) {
        a("Index", Index, Range{0, 9, OutOfRange::Damages});
        a("Bays", Bays, Range{0, 4});
        a("Load", Load, Range{0.0f, 100.0f});
        a("Count", Count);
        a("Stored", Stored);
    }
};

// A whole number past its type costs that member alone, where it cost the whole file; a number outside the range that
// its record declares is held to it, or damages that record alone, which its list or map leaves out.
TEST(ArchiveTest, NumbersPastTheirRangeCostTheirMemberOrTheirRecordAlone) {
    test::LogCapture logs;
    const auto berths = FromJson<std::vector<Berth>>(Json::Parse(R"([
        {"Index": 1, "Count": 3e9, "Stored": 1e308, "Load": 1e308},
        {"Index": 2, "Count": -1e308, "Stored": -4294967296, "Load": -5},
        {"Index": 3, "Count": 1e18, "Load": "50.5", "Bays": 12},
        {"Index": 4, "Count": "1e18", "Load": "NaN", "Bays": "1e18"},
        {"Index": 5, "Count": 9223372036854775807},
        {"Index": -1}, {"Index": 5000, "Count": 1}, {"Index": "1e308"}, {"Index": "NaN"}])",
                                                                 "berths.json"));

    ASSERT_EQ(berths.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(berths[i].Index, i + 1);
        EXPECT_EQ(berths[i].Count, 7) << i;
    }
    EXPECT_EQ(std::tuple(berths[0].Stored, berths[1].Stored), std::tuple(Ore::Ice, Ore::Ice));
    EXPECT_EQ(std::tuple(berths[0].Load, berths[1].Load, berths[2].Load, berths[3].Load),
              std::tuple(100.0f, 0.0f, 50.5f, 1.0f));
    // A whole number within its type but past its range is held to it; one past its type keeps the member.
    EXPECT_EQ(std::tuple(berths[2].Bays, berths[3].Bays), std::tuple(4, 2));
    EXPECT_TRUE(logs.Claim("berths.json: [0].Count: 3000000000 is out of range; 7 is kept"));
    EXPECT_TRUE(logs.Claim("berths.json: [5].Index: -1 is outside 0 to 9: the record is left out"));
    EXPECT_TRUE(logs.Claim("berths.json: [6].Index: 5000 is outside 0 to 9: the record is left out"));
    EXPECT_TRUE(logs.Claim("[7].Index: 1e308 is outside 0 to 9: the record is left out"));
    EXPECT_TRUE(logs.Claim("berths.json: [8].Index: NaN is not a finite number: the record is left out"));

    // An entry of a list of whole numbers that it cannot hold is left out, never the type's default in its place.
    EXPECT_EQ(FromJsonText<std::vector<int>>(R"([1e18, 3, null, "-1e308", "NaN", 4294967296, "7", -2])", "ids.json"),
              (std::vector{3, 7, -2}));
    EXPECT_TRUE(logs.Claim("ids.json: [0]: 1E+18 is outside -2147483648 to 2147483647: the record is left out"));
    EXPECT_TRUE(logs.Claim("ids.json: [2]: a number that is not finite is outside"));

    // A map leaves the damaged record out too; a record read alone is damaged as a whole.
    const auto docks = FromJsonText<std::map<std::string, Berth>>(R"({"a": {"Index": 10}, "b": {"Index": 9}})");
    EXPECT_EQ(docks.size(), 1);
    EXPECT_EQ(docks.at("b").Index, 9);
    EXPECT_THAT([] { FromJsonText<Berth>(R"({"Index": -3})", "berth.json"); },
                ThrowsMessage<DamagedRecord>(HasSubstr("berth.json: Index: -3 is outside 0 to 9")));
}

// Read over a published config, a member that a number damages keeps the value that it is read over, the rest of its
// entry standing, and a list's entry that is itself such a number keeps the entry that it is read over, where the
// whole entry was kept, or with no list around it the whole config was not used; an entry that has none to be read
// over is still left out, as a record of a save is.
TEST(ArchiveTest, AMemberThatANumberDamagesReadOverKeepsTheValueThatItIsReadOver) {
    test::LogCapture logs;
    auto berths = FromJsonText<std::vector<Berth>>(R"([{"Index": 1, "Count": 1}, {"Index": 2, "Count": 2}])");
    ReadJson(Json::Parse(R"([{"Index": 1e308, "Count": 5}, {"Index": 3}, {"Index": -1}])", "berths.json"), berths,
             ReadMode::Over);
    ASSERT_EQ(berths.size(), 2);
    EXPECT_EQ(std::tuple(berths[0].Index, berths[0].Count), std::tuple(1, 5));
    EXPECT_EQ(std::tuple(berths[1].Index, berths[1].Count), std::tuple(3, 2));
    EXPECT_TRUE(logs.Claim("berths.json: [0].Index: 1E+308 is outside 0 to 9; 1 is kept"));
    EXPECT_TRUE(logs.Claim("berths.json: [2].Index: -1 is outside 0 to 9: the record is left out"));

    auto berth = FromJsonText<Berth>(R"({"Index": 4, "Count": 1})");
    ReadJson(Json::Parse(R"({"Index": "NaN", "Count": 6})", "berth.json"), berth, ReadMode::Over);
    EXPECT_EQ(std::tuple(berth.Index, berth.Count), std::tuple(4, 6));
    EXPECT_TRUE(logs.Claim("berth.json: Index: NaN is not a finite number; 4 is kept"));
    // With nothing under it, the member damages its record, as in a save.
    EXPECT_THROW(ReadJson(Json::Parse(R"({"Index": "NaN", "Count": 6})"), berth, ReadMode::OverNothing), DamagedRecord);

    auto ids = FromJsonText<std::vector<int>>("[1, 48, 3]");
    ReadJson(Json::Parse(R"([1e308, 49, "NaN", 1e18])", "ids.json"), ids, ReadMode::Over);
    EXPECT_EQ(ids, (std::vector{1, 49, 3}));
    EXPECT_TRUE(
        logs.Claim("ids.json: [0]: 1E+308 is outside -2147483648 to 2147483647; the entry that it is read "
                   "over is kept"));
    EXPECT_TRUE(logs.Claim("ids.json: [3]: 1E+18 is outside -2147483648 to 2147483647: the record is left out"));

    auto docks = FromJsonText<std::map<std::string, Berth>>(R"({"a": {"Index": 4}})");
    ReadJson(Json::Parse(R"({"a": {"Index": 10}, "b": {"Index": 10}})"), docks, ReadMode::Over);
    ASSERT_EQ(docks.size(), 1);
    EXPECT_EQ(docks.at("a").Index, 4);
}

// A level of a published config: its capacity is of no use below 1, where its default lies, its speed of none at or
// below 0, where its default does not lie, and its stops must hold one.
struct Tier {
    int Capacity = 0;
    float Speed = 1;
    std::vector<int> Stops;

    void Fields(Archive& a) {
        a("Capacity", Capacity, AtLeast(1));
        a("Speed", Speed, Above(0.f));
        a("Stops", Stops, NotEmpty("holds no stop"));
    }
};

// A published entry past the built-in list's end has no built-in value to keep: one that lacks a member whose default
// the game cannot use, or gives it outside its range, as no number or of no entry, is left out with a warning that
// names the file, the entry and the member, where it was taken with the default (a level that carries nothing). One
// that lacks only members whose defaults are usable is taken with them, and an entry over a built-in one keeps the
// built-in's. A save is read as before: there the default stands.
TEST(ArchiveTest, APublishedEntryPastTheBuiltInListThatLacksAMemberOfNoUsableDefaultIsLeftOut) {
    test::LogCapture logs;
    const char* const builtIn = R"([{"Capacity": 4, "Speed": 2, "Stops": [1]}])";
    const struct {
        const char* Added;
        // The capacity of the entry taken; none where it is left out, with the warning after "tiers.json: [1].".
        std::optional<int> Taken;
        const char* Told;
    } rows[] = {
        {R"({"Speed": 3, "Stops": [1]})", std::nullopt,
         "Capacity: none is given, and 0 is outside 1 to 2147483647: the record is left out"},
        {R"({"Capacity": 0, "Stops": [1]})", std::nullopt,
         "Capacity: 0 is outside 1 to 2147483647: the record is left out"},
        {R"({"Capacity": -5.5, "Stops": [1]})", std::nullopt,
         "Capacity: -5.5 is no whole number: the record is left out"},
        {R"({"Capacity": "NaN", "Stops": [1]})", std::nullopt,
         "Capacity: NaN is not a finite number: the record is left out"},
        {R"({"Capacity": null, "Stops": [1]})", std::nullopt,
         "Capacity: null is not a finite number: the record is left out"},
        {R"({"Capacity": 5})", std::nullopt, "Stops: none is given, and [] holds no stop: the record is left out"},
        {R"({"Capacity": 5, "Stops": []})", std::nullopt, "Stops: [] holds no stop: the record is left out"},
        {R"({"Capacity": 5, "Stops": [1]})", 5, nullptr},
        // A speed that cannot be used keeps the default, which can.
        {R"({"Capacity": 5, "Speed": 0, "Stops": [1]})", 5, "Speed: 0 is not above 0; 1 is kept"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Added);
        auto tiers = FromJsonText<std::vector<Tier>>(builtIn);
        ReadJson(Json::Parse(fmt::format(R"([{{"Speed": 3}}, {}])", row.Added), "tiers.json"), tiers, ReadMode::Over);
        EXPECT_EQ(tiers.size(), row.Taken ? 2 : 1);
        EXPECT_EQ(std::tuple(tiers[0].Capacity, tiers[0].Speed, tiers[0].Stops), std::tuple(4, 3.f, std::vector{1}));
        if (row.Taken && tiers.size() == 2) {
            EXPECT_EQ(std::tuple(tiers[1].Capacity, tiers[1].Speed), std::tuple(*row.Taken, 1.f));
        }
        if (row.Told) {
            EXPECT_TRUE(logs.Claim(fmt::format("tiers.json: [1].{}", row.Told))) << row.Told;
        }
        EXPECT_FALSE(logs.Contains("tiers.json"));
    }

    const auto saved = FromJsonText<std::vector<Tier>>(R"([{"Speed": 3, "Stops": [1]}, {"Stops": []}])", "tiers.data");
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(std::tuple(saved[0].Capacity, saved[1].Capacity, saved[1].Stops), std::tuple(0, 0, std::vector<int>()));
    EXPECT_FALSE(logs.Contains("tiers.data"));
}

// A bay's crates are records and its docks numbers.
struct Bay {
    std::string Id;
    double Worth = 0;
    std::vector<Crate> Crates;
    std::vector<int> Docks;

    void Fields(Archive& a) {
        a("Id", Id);
        a("Worth", Worth);
        a("Crates", Crates);
        a("Docks", Docks);
    }
};

// An entry that is not what its list holds, a stray value where a record was written or a value of the wrong type in a
// list of values, is left out of its list or map with a warning that names the file and its place, and the entries
// around it stand, where it cost the whole file. A strict reading still fails. Read over a published config, such an
// entry keeps the entry that it is read over, and one with none under it is left out, where the config was not used.
TEST(ArchiveTest, AnEntryThatCannotBeReadIsLeftOutAndTheOthersStand) {
    struct Case {
        const char* Entries;
        std::vector<int> Counts;
        const char* Warning;
        // Read after an empty record over three crates of 1, 2 and 3.
        std::vector<int> OverCounts;
    };
    const Case cases[] = {
        {"7", {1, 2}, "bay.json: Crates[1]: expected an object: the record is left out", {1, 2}},
        {R"("crate")", {1, 2}, "bay.json: Crates[1]: expected an object", {1, 2}},
        {"[]", {1, 2}, "Crates[1]: expected an object", {1, 2}},
        {"true", {1, 2}, "Crates[1]: expected an object", {1, 2}},
        {"null", {1, 2}, "Crates[1]: expected an object", {}},
        {R"({"Count": 4, "Label": {"Count": 5}}, 8, [{}])",
         {1, 4, 2},
         "bay.json: Crates[2]: expected an object",
         {1, 4, 3}},
    };
    for (const auto& [entries, expected, warning, overCounts] : cases) {
        SCOPED_TRACE(entries);
        test::LogCapture logs;
        const std::string text = fmt::format(
            R"({{"Id": "d", "Worth": 3, "Crates": [{{"Count": 1}}, {}, {{"Count": 2}}], "Docks": [4, "abc", 5]}})",
            entries);
        const auto bay = FromJson<Bay>(Json::Parse(text, "bay.json"));
        std::vector<int> counts;
        for (const Crate& crate : bay.Crates) counts.push_back(crate.Count);
        EXPECT_EQ(counts, expected);
        EXPECT_EQ(std::tuple(bay.Id, bay.Worth), std::tuple("d", 3.0));
        EXPECT_THAT(bay.Docks, testing::ElementsAre(4, 5));
        EXPECT_TRUE(logs.Claim(warning));
        EXPECT_TRUE(logs.Claim("bay.json: Docks[1]: expected an integer, found a string: the record is left out"));
        logs.Claim("the record is left out");

        EXPECT_THROW(FromJson<Bay>(Json::Parse(text), ReadMode::Strict), JsonError);
        if (std::string_view(entries) == "null") continue;
        auto over = FromJsonText<std::vector<Crate>>(R"([{"Count": 1}, {"Count": 2}, {"Count": 3}])");
        ReadJson(Json::Parse(fmt::format("[{{}}, {}]", entries), "over.json"), over, ReadMode::Over);
        counts.clear();
        for (const Crate& crate : over) counts.push_back(crate.Count);
        EXPECT_EQ(counts, overCounts);
        EXPECT_TRUE(logs.Claim(": expected an object; the entry that it is read over is kept"));
    }

    // A list's null pointer is one that the file held; so is a bare record read from null, which keeps its defaults.
    // A record that fails as a whole, as one whose required member is null, is left out as a stray value is.
    EXPECT_EQ(FromJsonText<std::vector<std::shared_ptr<Crate>>>("[null, {}]").size(), 2);
    EXPECT_EQ(FromJsonText<Crate>("null").Count, 7);
    {
        test::LogCapture logs;
        const auto depots = FromJsonText<std::vector<Depot>>(R"([{"id": "a"}, {"id": null}, {"id": "c"}])", "d.json");
        ASSERT_EQ(depots.size(), 2);
        EXPECT_EQ(std::tuple(depots[0].Id, depots[1].Id), std::tuple("a", "c"));
        EXPECT_TRUE(logs.Claim("d.json: [1].id: must not be null: the record is left out"));
    }

    // Lists and maps of values and of records alike.
    test::LogCapture logs;
    EXPECT_THAT(FromJsonText<std::vector<bool>>(R"([true, "maybe", {}, false])"), testing::ElementsAre(true, false));
    EXPECT_THAT(FromJsonText<std::vector<Ore>>(R"(["Gold", "Tin", [], 1, "3", 4])"),
                testing::ElementsAre(Ore::Gold, Ore::Ice));
    EXPECT_THAT(FromJsonText<std::vector<int>>(R"([1, {}, [2], "three", 4])"), testing::ElementsAre(1, 4));
    EXPECT_THAT(FromJsonText<std::vector<double>>(R"([1.5, "a", {}, 2.5])"), testing::ElementsAre(1.5, 2.5));
    const auto piles =
        FromJsonText<std::map<Ore, std::vector<Crate>>>(R"({"Gold": [{}], "Tin": [], "Ice": 7, "Iron": [3, {}]})");
    EXPECT_EQ(piles.size(), 2);
    EXPECT_EQ(piles.at(Ore::Gold).size(), 1);
    EXPECT_EQ(piles.at(Ore::Iron).size(), 1);
    const auto named =
        FromJsonText<std::map<std::string, Crate>>(R"({"a": 1, "b": {"Count": 2}, "c": null})", "m.json");
    EXPECT_EQ(named.size(), 1);
    EXPECT_EQ(named.at("b").Count, 2);
    EXPECT_TRUE(logs.Claim("m.json: a: expected an object: the record is left out"));
    EXPECT_TRUE(logs.Claim("m.json: c: expected an object"));
    EXPECT_TRUE(logs.Claim("Tin: \"Tin\" is not an Ore: the record is left out"));
    EXPECT_TRUE(logs.Claim("Ice: expected a list: the record is left out"));
    EXPECT_EQ(logs.Count("the record is left out"), 12);
    logs.Claim("the record is left out");
}

// An entry that its reader tells by its place is given its place in the file, counting the entries left out before
// it, and the place is never written.
struct Slip {
    int Count = 0;
    int PlaceAsWritten = -1;

    void Fields(Archive& a) { a("Count", Count); }
};

TEST(ArchiveTest, AnEntryToldByItsPlaceKeepsItsPlaceAsWritten) {
    test::LogCapture logs;
    const auto slips = FromJsonText<std::vector<Slip>>(R"([7, {"Count": 1}, null, "x", [], {"Count": 2}])");
    std::vector<std::pair<int, int>> read;
    for (const Slip& slip : slips) read.emplace_back(slip.Count, slip.PlaceAsWritten);
    EXPECT_THAT(read, testing::ElementsAre(std::pair(1, 1), std::pair(2, 5)));
    EXPECT_FALSE(ToJson(slips[0]).Has("PlaceAsWritten"));
    EXPECT_EQ(logs.Count("the record is left out"), 4);
    logs.Claim("the record is left out");
}

// An entry whose own name is spoilt is told by what fits it first, its place then, and the one name left last, and a
// name is never told twice nor taken from a sound entry.
TEST(ArchiveTest, AnEntryWhoseNameIsSpoiltIsToldByWhatFitsItThenByItsPlaceThenByTheOneNameLeft) {
    struct Case {
        const char* Name;
        std::vector<bool> Owned;
        std::vector<int> Places;
        // The names that each entry fits.
        std::vector<std::vector<size_t>> Fits;
        std::vector<int> Told;
    };
    const Case cases[] = {
        {"what it carries over its place", {false, false, true}, {0}, {{1}}, {1}},
        {"its place where nothing fits", {false, false, true}, {0}, {{}}, {0}},
        {"the one name left, past the end", {true, true, false}, {5}, {{}}, {2}},
        {"two that fit each other's place", {false, false, true}, {0, 1}, {{1}, {0}}, {1, 0}},
        {"a place that fits before a fit elsewhere", {false, false, false}, {0, 1}, {{1}, {1}}, {0, 1}},
        {"nothing: its place owned, two left", {true, false, false}, {0}, {{}}, {-1}},
        {"a name once", {false, true, true}, {0, 0}, {{}, {}}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto fits = [&](size_t entry, size_t name) { return std::ranges::count(c.Fits[entry], name) > 0; };
        std::vector<int> told;
        for (const records::ToldName& name : records::TellSpoiltNames(c.Owned, c.Places, fits)) {
            told.push_back(name.Name);
        }
        EXPECT_EQ(told, c.Told);
    }
}

// A quay holds a value of each kind, a nested record and lists of records and values.
struct Quay {
    int Index = -1;
    double Worth = 0;
    bool Open = true;
    Ore Stored = Ore::Ice;
    DateTime Built;
    Crate Main;
    std::optional<Crate> Spare;
    std::vector<Crate> Crates;
    std::map<std::string, int> Tally;

    void Fields(Archive& a) {
        a("Index", Index);
        a("Worth", Worth);
        a("Open", Open);
        a.ByName("Stored", Stored);
        a("Built", Built);
        a("Main", Main);
        a("Spare", Spare);
        a("Crates", Crates);
        a("Tally", Tally);
    }
};

// A member that cannot be read as its type, read as saves are, costs that member alone: it keeps its default, with one
// warning that names the file and the field, and the rest of the record reads, where the whole file was lost (a crew
// save whose member's dormitory was "x" gave the starting crew). A strict reading still fails; read over a published
// config, the member keeps the value that it is read over, the built-in's, where the config was not used. A required
// member fails its record, and one whose range damages its record damages it.
TEST(ArchiveTest, AMemberOfTheWrongTypeCostsThatMemberAlone) {
    constexpr const char* kQuay = R"({"Index": 4, "Worth": 2.5, "Open": false, "Stored": "Gold",
        "Built": "2026-03-01T10:00:00Z", "Main": {"Count": 1, "Label": "m"}, "Spare": {"Count": 6},
        "Crates": [{"Count": 5}, {"Count": 8}], "Tally": {"a": 1}})";
    const Quay defaults;
    const Quay whole = FromJsonText<Quay>(kQuay);
    struct Case {
        const char* Member;
        const char* Value;
        const char* Warning;
        std::function<void(Quay&)> Expected;  // applied to the whole quay
    };
    const Case cases[] = {
        {"Index", R"("abc")", "quay.json: Index: expected an integer, found a string; -1 is kept",
         [&](Quay& q) { q.Index = defaults.Index; }},
        {"Index", "[4]", "quay.json: Index: expected an integer, found an array; -1 is kept",
         [&](Quay& q) { q.Index = defaults.Index; }},
        {"Worth", "{}", "quay.json: Worth: expected a number, found an object; 0 is kept",
         [&](Quay& q) { q.Worth = defaults.Worth; }},
        {"Open", R"("maybe")", "quay.json: Open: expected true or false, found a string; true is kept",
         [&](Quay& q) { q.Open = defaults.Open; }},
        {"Stored", R"("Tin")", "quay.json: Stored: \"Tin\" is not an Ore; 4 is kept",
         [&](Quay& q) { q.Stored = defaults.Stored; }},
        // A number that names none of an enum's values, as digits or as text, is none as a name of none is.
        {"Stored", "1", "quay.json: Stored: 1 is not an Ore; 4 is kept", [&](Quay& q) { q.Stored = defaults.Stored; }},
        {"Stored", R"("3")", "quay.json: Stored: \"3\" is not an Ore; 4 is kept",
         [&](Quay& q) { q.Stored = defaults.Stored; }},
        {"Built", "[]", "quay.json: Built", [&](Quay& q) { q.Built = defaults.Built; }},
        {"Main", "7", R"(quay.json: Main: expected an object; {"Count":7,"Label":null} is kept)",
         [&](Quay& q) { q.Main = defaults.Main; }},
        {"Spare", R"("six")", "quay.json: Spare: expected an object; null is kept", [&](Quay& q) { q.Spare.reset(); }},
        {"Crates", "7", "quay.json: Crates: expected an array, found an integer; [] is kept",
         [&](Quay& q) { q.Crates.clear(); }},
        {"Tally", "[1]", "quay.json: Tally: expected an object, found an array; {} is kept",
         [&](Quay& q) { q.Tally.clear(); }},
        // In a nested record and in a list's record: that member alone.
        {"Main", R"({"Count": "x", "Label": "m"})",
         "quay.json: Main.Count: expected an integer, found a string; 7 is kept", [&](Quay& q) { q.Main.Count = 7; }},
        {"Crates", R"([{"Count": 5}, {"Count": true, "Label": "t"}])", "quay.json: Crates[1].Count",
         [&](Quay& q) {
             q.Crates[1].Count = 7;
             q.Crates[1].Label = "t";
         }},
    };
    for (const auto& [name, value, warning, expected] : cases) {
        SCOPED_TRACE(fmt::format("{}: {}", name, value));
        Json json = Json::Parse(kQuay);
        json.Set(name, Json::Parse(value));
        const std::string text = json.ToText();
        test::LogCapture logs;
        const auto read = FromJson<Quay>(Json::Parse(text, "quay.json"));
        Quay want = whole;
        expected(want);
        EXPECT_EQ(ToJson(read), ToJson(want));
        EXPECT_TRUE(logs.Claim(warning));
        EXPECT_EQ(logs.Count("is kept"), 0) << "one warning";

        EXPECT_THROW(FromJson<Quay>(Json::Parse(text), ReadMode::Strict), JsonError);
        Quay over = whole;
        ReadJson(Json::Parse(text), over, ReadMode::Over);
        Quay overWant = whole;
        // The second crate of the list takes its published label.
        if (std::string_view(value).find("\"t\"") != std::string_view::npos) overWant.Crates[1].Label = "t";
        EXPECT_EQ(ToJson(over), ToJson(overWant));
        EXPECT_EQ(logs.Count("is kept"), 1) << "one warning, of the value that it is read over";
        logs.Claim("is kept");
    }

    // A required member of the wrong type fails its record as a null one does; a number whose range damages its record
    // damages it when it is no number, so that a list leaves the record out, never one of index 0 in its place; and
    // a wide number that is no number comes to its reader as unread, as "NaN" does.
    test::LogCapture logs;
    struct Stock {
        int Amount = 0;
        void Fields(Archive& a) { a.Required("Amount", Amount); }
    };
    EXPECT_THROW(FromJsonText<Stock>(R"({"Amount": "lots"})"), JsonError);
    const auto berths = FromJsonText<std::vector<Berth>>(R"([{"Index": 1}, {"Index": "two"}, {"Index": 3}])", "b.json");
    ASSERT_EQ(berths.size(), 2);
    EXPECT_EQ(std::tuple(berths[0].Index, berths[1].Index), std::tuple(1, 3));
    EXPECT_TRUE(logs.Claim("b.json: [1].Index: expected a number, found a string: the record is left out"));
    EXPECT_THROW(FromJsonText<Berth>(R"({"Index": {}})"), DamagedRecord);
    struct Deep {
        int64_t Level = 3;
        std::string Unread;
        void Fields(Archive& a) { a.Wide("Level", Level, Unread); }
    };
    // Shown on one line, as a warning shows it.
    for (const auto& [level, unread] :
         {std::pair{R"("high")", "high"}, {"true", "true"}, {"[5]", "[5]"}, {R"({"a": [1, 2]})", R"({"a":[1,2]})"}}) {
        const auto deep = FromJsonText<Deep>(fmt::format(R"({{"Level": {}}})", level));
        EXPECT_EQ(std::tuple(deep.Level, deep.Unread), std::tuple(3, std::string(unread))) << level;
    }
    EXPECT_EQ(FromJsonText<Deep>(R"({"Level": "12"})").Level, 12);
    EXPECT_FALSE(logs.Contains("is kept"));

    // A whole number with a fraction, which the game never writes, names no index: it damages a record that such a
    // number damages and keeps any other member, one held to its range as a count too, where it came to a neighbour.
    struct Slot {
        int Index = -1;
        int Bays = 0;
        void Fields(Archive& a) {
            a("Index", Index, AtLeast(0));
            a("Bays", Bays, Range{0, 4});
        }
    };
    const auto slot = FromJsonText<Slot>(R"({"Index": 1.5, "Bays": 2.5})", "s.json");
    EXPECT_EQ(std::tuple(slot.Index, slot.Bays), std::tuple(-1, 0));
    EXPECT_TRUE(logs.Claim("s.json: Index: 1.5 is no whole number; -1 is kept"));
    EXPECT_TRUE(logs.Claim("s.json: Bays: 2.5 is no whole number; 0 is kept"));
    EXPECT_EQ(FromJsonText<Slot>(R"({"Index": 2.0})").Index, 2);
    const auto halves = FromJsonText<std::vector<Berth>>(R"([{"Index": 1}, {"Index": 2.5}])", "h.json");
    ASSERT_EQ(halves.size(), 1);
    EXPECT_TRUE(logs.Claim("h.json: [1].Index: 2.5 is no whole number: the record is left out"));
}

// A pier's whole members, each of another kind: one without a range, one held to its range, one kept outside it, an
// enum, a list of whole numbers and a level read wide.
struct Pier {
    int Berth = -1;
    int Bays = 2;
    int Slot = -1;
    Ore Stored = Ore::Ice;
    std::vector<int> Cranes = {1, 3};
    int64_t Level = 3;
    std::string UnreadLevel;

    void Fields(Archive& a) {
        a("Berth", Berth);
        a("Bays", Bays, Range{0, 4});
        a("Slot", Slot, AtLeast(0));
        a("Stored", Stored);
        a("Cranes", Cranes);
        a.Wide("Level", Level, UnreadLevel);
    }
};

// A tether's hook must be there.
struct Tether {
    int Hook = 0;

    void Fields(Archive& a) { a.Required("Hook", Hook); }
};

// A whole member that cannot be read ("NaN", null, text that is no number, or a fraction, which the game never writes)
// names nothing: it keeps its value with a warning that names the file and the field, a list leaves the entry out, a
// level read wide comes to its reader as unread, and a record whose member is required or whose range damages it is
// left out, where such a member read as 0, the first index, or rounded to its neighbour's.
TEST(ArchiveTest, AWholeNumberThatCannotBeReadNamesNothing) {
    for (const char* value : {R"("NaN")", "null", R"("-Infinity")", R"("abc")", "1.5", R"("2.5")", "-0.5", "1e-9"}) {
        SCOPED_TRACE(value);
        test::LogCapture logs;
        const Pier pier = FromJson<Pier>(
            Json::Parse(fmt::format(R"({{"Berth": {0}, "Bays": {0}, "Slot": {0}, "Stored": {0}, "Cranes": [1, {0}, 3],
                "Level": {0}}})",
                                    value),
                        "p.json"));
        EXPECT_EQ(std::tuple(pier.Berth, pier.Bays, pier.Slot, pier.Stored), std::tuple(-1, 2, -1, Ore::Ice));
        EXPECT_EQ(pier.Cranes, (std::vector{1, 3}));
        EXPECT_EQ(pier.Level, 3);
        EXPECT_FALSE(pier.UnreadLevel.empty());
        for (const char* kept : {"p.json: Berth: ", "p.json: Bays: ", "p.json: Slot: ", "p.json: Stored: "}) {
            EXPECT_EQ(logs.Count(kept), 1) << kept;
        }
        EXPECT_EQ(logs.Count("is kept"), 4);
        logs.Claim("is kept");
        EXPECT_TRUE(logs.Claim("p.json: Cranes[1]: "));

        const auto berths = FromJson<std::vector<Berth>>(
            Json::Parse(fmt::format(R"([{{"Index": 1}}, {{"Index": {}}}, {{"Index": 3}}])", value), "b.json"));
        ASSERT_EQ(berths.size(), 2);
        EXPECT_EQ(std::tuple(berths[0].Index, berths[1].Index), std::tuple(1, 3));
        EXPECT_TRUE(logs.Claim("b.json: [1].Index: "));
        const auto tethers = FromJson<std::vector<Tether>>(
            Json::Parse(fmt::format(R"([{{"Hook": {}}}, {{"Hook": 2}}])", value), "t.json"));
        ASSERT_EQ(tethers.size(), 1);
        EXPECT_EQ(tethers[0].Hook, 2);
        EXPECT_TRUE(logs.Claim("t.json: [0].Hook: "));
        EXPECT_EQ(logs.Lines().size(), 0) << logs.Lines().front().Text;
    }
    // The warnings say what is wrong.
    test::LogCapture logs;
    FromJsonText<std::vector<Berth>>(R"([{"Index": "NaN"}, {"Index": 2.5}])", "b.json");
    EXPECT_TRUE(logs.Claim("b.json: [0].Index: NaN is not a finite number: the record is left out"));
    EXPECT_TRUE(logs.Claim("b.json: [1].Index: 2.5 is no whole number: the record is left out"));
    FromJsonText<Pier>(R"({"Berth": 1.5, "Stored": "4294967298", "Cranes": [0.5]})", "p.json");
    EXPECT_TRUE(logs.Claim("p.json: Berth: 1.5 is no whole number; -1 is kept"));
    EXPECT_TRUE(logs.Claim("p.json: Stored: \"4294967298\" is not an Ore; 4 is kept"));
    EXPECT_TRUE(logs.Claim("p.json: Cranes[0]: 0.5 is no whole number: the record is left out"));
    // A whole number written with a point is still that number.
    EXPECT_EQ(FromJsonText<Pier>(R"({"Berth": 2.0, "Bays": "3.0", "Level": 4.0})").Berth, 2);
    EXPECT_EQ(FromJsonText<Tether>(R"({"Hook": 7.0})").Hook, 7);
}

// A key of a map of numbers or enums that names no key of it ("NaN", one past its type or with a fraction) leaves its
// entry out with a warning that names the file and the entry, and so does a second entry of one key: neither replaces
// a sound entry, where "NaN" read as the first key, "2.4" as 2 and "4294967298" as the enum of 2. Read over a
// published config, a key that names nothing fails it, which is then not used.
TEST(ArchiveTest, AKeyThatNamesNoKeyOfItsMapNeverReplacesAnEntry) {
    for (const char* key :
         {"NaN", "-Infinity", "1e999", "2.4", "-0.5", "1e18", "4294967298", "2", "2.0", "02", "Gold", "gold"}) {
        SCOPED_TRACE(key);
        test::LogCapture logs;
        const auto counts = FromJson<std::map<int, Crate>>(Json::Parse(
            fmt::format(R"({{"0": {{"Count": 1}}, "2": {{"Count": 2}}, "{}": {{"Count": 9}}}})", key), "m.json"));
        std::map<int, int> read;
        for (const auto& [index, crate] : counts) read[index] = crate.Count;
        EXPECT_EQ(read, (std::map<int, int>{{0, 1}, {2, 2}}));
        EXPECT_TRUE(logs.Claim(fmt::format("m.json: {}: ", key)));

        const auto ores = FromJson<OrderedMap<Ore, int>>(
            Json::Parse(fmt::format(R"({{"Iron": 1, "Gold": 2, "{}": 9}})", key), "o.json"));
        EXPECT_EQ(ores, (OrderedMap<Ore, int>{{Ore::Iron, 1}, {Ore::Gold, 2}}));
        EXPECT_TRUE(logs.Claim(fmt::format("o.json: {}: ", key)));
        EXPECT_EQ(logs.Lines().size(), 0) << logs.Lines().front().Text;
    }
    test::LogCapture logs;
    FromJsonText<std::map<int, int>>(R"({"2": 1, "NaN": 2, "2.4": 3, " 2": 4})", "m.json");
    EXPECT_TRUE(logs.Claim("m.json: NaN: NaN is not a finite number: the record is left out"));
    EXPECT_TRUE(logs.Claim("m.json: 2.4: 2.4 is no whole number: the record is left out"));
    EXPECT_TRUE(logs.Claim("2: an entry before it has this key: the record is left out"));
    auto over = std::map<int, int>{{0, 1}, {2, 2}};
    EXPECT_THROW(ReadJson(Json::Parse(R"({"2": 5, "NaN": 9})"), over, ReadMode::Over), JsonError);
    const auto wide = FromJsonText<std::map<int64_t, int>>(R"({"1e18": 1})");
    EXPECT_EQ(wide.count(1000000000000000000), 1);
}

// A member whose name an earlier member of its object has, a stray copy added by hand, is left out as the text is
// parsed with a warning that names the file and the copy, and the first is read: in a small object and in one of many
// members alike, nested or not, a copy right after its first as one further on, and a spoilt first costs that member
// alone. The places that later warnings name are those of the text.
TEST(ArchiveTest, AMemberWrittenTwiceIsLeftOutAndTheFirstIsRead) {
    std::string wide = R"({"id": "w")";
    for (int i = 0; i < 12; ++i) wide += fmt::format(R"(, "m{}": {})", i, i);
    wide += R"(, "m3": 99, "m0": [], "m11": 98})";
    test::LogCapture logs;
    const Json many = Json::Parse(wide, "w.json");
    ASSERT_EQ(many.Members().size(), 13);
    EXPECT_EQ(std::tuple(many["m0"].AsInt(), many["m3"].AsInt(), many["m11"].AsInt()), std::tuple(0, 3, 11));
    for (const char* repeat : {"w.json: m3: ", "w.json: m0: ", "w.json: m11: "}) {
        EXPECT_TRUE(logs.Claim(fmt::format("{}a member of this name is written before it; the first is read", repeat)))
            << repeat;
    }

    const auto depot = FromJsonText<Depot>(
        R"({"id": "d", "Crates": [{"Count": 1, "Count": 3}, {"Count": "x", "Label": "a", "Count": 2}], "Worth": 5,
            "Crates": [], "Worth": -1, "id": "e"})",
        "d.json");
    ASSERT_EQ(depot.Crates.size(), 2);
    EXPECT_EQ(
        std::tuple(depot.Id, depot.Worth, depot.Crates[0]->Count, depot.Crates[1]->Count, *depot.Crates[1]->Label),
        std::tuple("d", 5.0, 1, 7, "a"));
    for (const char* repeat :
         {"d.json: Crates[0].Count: ", "d.json: Crates[1].Count: ", "d.json: Crates: ", "d.json: Worth: "}) {
        EXPECT_TRUE(logs.Claim(fmt::format("{}a member of this name is written before it", repeat))) << repeat;
    }
    EXPECT_TRUE(logs.Claim("d.json: Crates[1].Count: expected an integer"));
    EXPECT_EQ(logs.Lines().size(), 0) << logs.Lines().front().Text;
}

// A file whose records each hold a value of the wrong type, or whose list holds many stray entries, is read at once:
// each costs its member or its entry alone, and the place that each warning names is found without reading the whole
// text again for it, where a save of 4,000 such records held its reading for two minutes.
TEST(ArchiveTest, ManyUnreadableValuesAreReadAtOnce) {
    std::string text = "[";
    for (int i = 0; i < 1500; ++i) text += fmt::format(R"({}{{"Count": "x", "Label": "l{}"}}, 7)", i ? ", " : "", i);
    text += "]";
    test::LogCapture logs;
    const auto start = std::chrono::steady_clock::now();
    const auto crates = FromJsonText<std::vector<Crate>>(text, "many.json");
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(crates.size(), 1500);
    EXPECT_EQ(std::tuple(crates[1499].Count, *crates[1499].Label), std::tuple(7, "l1499"));
    EXPECT_TRUE(logs.Contains("many.json: [2998].Count: expected an integer, found a string; 7 is kept"));
    EXPECT_TRUE(logs.Contains("many.json: [2999]: expected an object: the record is left out"));
    EXPECT_LT(took, std::chrono::seconds(5));
}

// The names of an object of many members, past those compared among themselves, are no repeats in the objects read
// after it, small or wide: each of those is read whole, and only its own repeats are left out.
TEST(ArchiveTest, TheObjectsAfterAWideOneKeepTheirNames) {
    std::string wide = R"({"m0": 0)";
    for (int i = 1; i < 20; ++i) wide += fmt::format(R"(, "m{}": {})", i, i);
    test::LogCapture logs;
    const Json read =
        Json::Parse("[" + wide + R"(, "m3": -1}, {"m1": 1, "m2": 2}, )" + wide + "}, " + wide + "}]", "wide.json");
    ASSERT_EQ(read.Items().size(), 4);
    EXPECT_EQ(read.Items()[0].Members().size(), 20);
    EXPECT_EQ(read.Items()[0]["m3"].AsInt64(), 3);
    EXPECT_EQ(read.Items()[1].Members().size(), 2);
    EXPECT_EQ(read.Items()[2].Members().size(), 20);
    EXPECT_EQ(read.Items()[3].Members().size(), 20);
    EXPECT_TRUE(logs.Claim("wide.json: [0].m3: a member of this name is written before it"));
    EXPECT_EQ(logs.Lines().size(), 0) << logs.Lines().front().Text;
}

// The names of an object are given back with it: after a hundred thousand, each small object's end goes over as few
// buckets as a set that never held one, where every one of them wiped the wide one's buckets again, and a text of both
// was read for seconds. Counted, not timed: a loaded machine does not change it.
TEST(ArchiveTest, AWideObjectLeavesNoWorkToTheObjectsAfterIt) {
    platform::MemberNames<std::string> names;
    const std::size_t fresh = names.Buckets();
    for (const int members : {100000, 2, 9, 100000, 2}) {
        SCOPED_TRACE(members);
        for (int i = 0; i < members; ++i) ASSERT_FALSE(names.Repeats(fmt::format("m{}", i)));
        EXPECT_TRUE(names.Repeats("m1"));
        if (members > 8) {
            EXPECT_GE(names.Buckets(), members);
        }
        names.Clear();
        EXPECT_EQ(names.Buckets(), fresh);
    }
}

}  // namespace
}  // namespace orbika
