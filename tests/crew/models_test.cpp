#include "crew/api/crew_member_extender.h"
#include "crew/api/crew_progression.h"
#include "crew/api/productivity.h"
#include "crew_test.h"

namespace orbika::crew {
namespace {

class CrewModelsTest : public CrewTest {
protected:
    // Publishes the game's own crew progression, given as config, with one member of the common members' table changed.
    void PublishProgressionWith(const Json& config, const char* table, const char* member, const Json& value) {
        PublishProgressionWith(config, table, {{member, value}});
    }
    // With these members changed.
    void PublishProgressionWith(const Json& config, const char* table,
                                const std::vector<std::pair<const char*, Json>>& members) {
        Json tables = config["CrewProgressionConfigs"][0];
        Json changed = tables[table];
        for (const auto& [member, value] : members) changed.Set(member, value);
        tables.Set(table, changed);
        Json all = Json::Array();
        all.Add(tables);
        Json published = config;
        published.Set("CrewProgressionConfigs", all);
        RemoteConfig.SetDefault("CrewProgressionConfig", published);
    }
};

TEST_F(CrewModelsTest, ANeedClampsAndTellsWhatWasAppliedAndWhatWasAsked) {
    Parameter need = FromJsonText<Parameter>(R"({"CurrentValue": 90, "MaxValue": 100})");
    std::vector<std::pair<float, float>> changes;
    need.OnCurrentValueUpdate.Add(this, [&](float applied, float asked) { changes.emplace_back(applied, asked); });

    need.SetCurrentValue(150);
    need.SetCurrentValue(std::nanf(""));
    need.Add(-105);

    EXPECT_EQ(changes, (std::vector<std::pair<float, float>>{{10, 60}, {0, 0}, {-100, -105}}));
    EXPECT_THROW(need.SetPenalty(-1), std::invalid_argument);
    EXPECT_THROW(FromJsonText<Parameter>(R"({"Recovery": -1})"), JsonError);
    EXPECT_EQ(CrewMemberExtender::GetParameterRatio(Parameter()), 0);
}

// A maximum lowered under a need takes none of it: the level is shown and used at the maximum, takes nothing in while
// above it and is spent from, the save keeps it and the template's revival value, and both stand again once the
// maximum is back. Only a hold brings the kept level down.
TEST_F(CrewModelsTest, ANeedAboveALoweredMaximumIsKeptAndSpentFrom) {
    Parameter need = FromJsonText<Parameter>(R"({"MaxValue": 100, "CurrentValue": 90, "InitialValue": 80})");
    std::vector<std::pair<float, float>> changes;
    need.OnCurrentValueUpdate.Add(this, [&](float applied, float asked) { changes.emplace_back(applied, asked); });
    const auto levels = [&need] { return std::tuple(need.CurrentValue(), need.KeptValue(), need.InitialValue()); };

    need.SetMaxValue(40);
    EXPECT_EQ(levels(), std::tuple(40.f, 90.f, 40.f));
    need.Add(10);
    need.Add(-5);
    EXPECT_EQ(levels(), std::tuple(40.f, 85.f, 40.f));

    Parameter saved = FromJson<Parameter>(ToJson(need));
    EXPECT_EQ(std::pair(saved.KeptValue(), saved.InitialValue()), std::pair(85.f, 40.f));
    saved.SetMaxValue(100);
    EXPECT_EQ(std::pair(saved.CurrentValue(), saved.InitialValue()), std::pair(85.f, 80.f));

    need.Add(-50);
    EXPECT_EQ(levels(), std::tuple(35.f, 35.f, 40.f));
    need.HoldTo(50);
    need.HoldTo(30);
    EXPECT_EQ(levels(), std::tuple(30.f, 30.f, 40.f));
    need.SetMaxValue(100);
    need.Add(100);
    EXPECT_EQ(levels(), std::tuple(100.f, 100.f, 80.f));
    EXPECT_EQ(changes, (std::vector<std::pair<float, float>>{{0, 10}, {0, -5}, {-5, -50}, {-5, -5}, {70, 100}}));
}

TEST_F(CrewModelsTest, RankAndDiscoveryNeedCards) {
    CrewMember member;
    std::string heard;
    member.OnRankIncreased.Add(this, [&] { heard += "rank "; });
    member.OnCardsChanged.Add(this, [&] { heard += "cards "; });
    member.OnDiscovered.Add(this, [&] { heard += "discovered "; });

    member.DiscoverCrew();
    member.AddCards(7);
    member.IncreaseRank(5);
    member.IncreaseRank(5);
    member.DiscoverCrew();
    member.DiscoverCrew();

    EXPECT_EQ(heard, "cards rank cards discovered ");
    EXPECT_EQ(member.CardAmount, 2);
    EXPECT_EQ(member.CurrentRank, 2);
}

TEST_F(CrewModelsTest, MoraleIsTheMeanOfFiveNeedsAndTheDeadKeepTheirStartingComfortAndFun) {
    CrewMember member;
    const auto set = [](Parameter& need, float max, float current, float initial) {
        need.SetMaxValue(max);
        need.SetCurrentValue(current);
        need.SetInitialValue(initial);
    };
    set(member.Health, 100, 0, 100);
    set(member.Comfort, 200, 20, 100);
    set(member.Fun, 100, 30, 90);
    set(member.Sleep, 100, 40, 0);
    set(member.Food, 50, 25, 0);
    set(member.Hygiene, 100, 60, 0);

    EXPECT_FLOAT_EQ(CrewMemberExtender::GetMorale(member), (0.1f + 0.3f + 0.4f + 0.5f + 0.6f) / 5);
    EXPECT_FLOAT_EQ(CrewMemberExtender::GetDeadMorale(member), (0.5f + 0.9f + 0.4f + 0.5f + 0.6f) / 5);
}

TEST_F(CrewModelsTest, MembersSortByRarityThenLevelThenRank) {
    const auto make = [](const char* id, RarityType rarity, int level, int rank) {
        const auto member = std::make_shared<CrewMember>();
        std::tie(member->Id, member->Rarity, member->CurrentLevel, member->CurrentRank) =
            std::tuple(id, rarity, level, rank);
        return member;
    };
    CrewList members = {make("d", RarityType::Rare, 3, 1), make("c", RarityType::Rare, 5, 1),
                        make("a", RarityType::Epic, 1, 1), make("b", RarityType::Rare, 5, 2)};

    std::ranges::sort(members, [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });

    EXPECT_EQ(CrewModuleCrewArgs{IdsOf(members)}.CrewAssignedString(), "a-b-c-d");
}

TEST_F(CrewModelsTest, ModuleIdsMatchExactly) {
    for (const EModuleType type : EnumValues<EModuleType>()) {
        EXPECT_EQ(CrewModuleExtender::GetTypeById(CrewModuleExtender::GetIdByType(type)), type);
    }
    EXPECT_EQ(CrewModuleExtender::GetIdByType(EModuleType::HygieneModule), "hygiene");
    EXPECT_EQ(CrewModuleExtender::GetTypeById("Power"), EModuleType::None);
}

TEST_F(CrewModelsTest, LevelsAndRanksFollowTheirTables) {
    RemoteConfig.SetDefault("CrewProgressionConfig", Json::Parse(R"({"CrewProgressionConfigs": [{"rarity": "Rare",
        "levelProgression": {"maxValue": 30, "priceStartValue": 100, "priceStepValue": 0.1,
            "productivityPrimaryStartValue": 1, "productivityPrimaryStepValue": 0.5, "maxNeedsStartValue": 100,
            "maxNeedsStepValue": 10, "consumingStartValue": 100, "consumingStepValue": 5, "rankRequiresStepValue": 10},
        "rankProgression": {"maxValue": 5, "priceStartValue": 1000, "priceStepValue": 2,
            "primaryProductivityBonuses": [2, 3, 5], "cardsNeededForRankUp": [10, 20, 40, 80]}}]})"));
    Boot();
    const ICrewProgressionManager& rules = Get<ICrewProgressionManager>();
    constexpr RarityType kRare = RarityType::Rare;

    struct Level {
        int Number;
        double Price;
        int Rank;
        float Bonus, NeedsMaximum, Consuming;
    };
    const Level levels[] = {{1, 100, 1, 0, 100, 1},         {2, 111, 1, 1, 110, 1.05f},
                            {4, 135, 1, 5, 130, 1.15f},     {10, 246, 1, 41, 190, 1.45f},
                            {11, 272, 2, 50.5f, 200, 1.5f}, {99, 1817, 3, 421, 390, 2.45f}};
    double price = 0;
    for (const Level& level : levels) {
        SCOPED_TRACE(level.Number);
        int rank = 0;
        EXPECT_TRUE(rules.TryGetLevelUpPrice(kRare, level.Number, price));
        EXPECT_TRUE(rules.TryGetRequiresRankToLevelUp(kRare, level.Number, rank));
        EXPECT_EQ(price, level.Price);
        EXPECT_EQ(rank, level.Rank);
        EXPECT_FLOAT_EQ(rules.GetProductivityBonuses(kRare, level.Number, 1).primaryBonus, level.Bonus);
        EXPECT_FLOAT_EQ(rules.GetNeedsMaxValue(kRare, level.Number), level.NeedsMaximum);
        EXPECT_FLOAT_EQ(rules.GetConsumingMultiplier(kRare, level.Number), level.Consuming);
    }

    EXPECT_TRUE(rules.TryGetRankUpPrice(kRare, 3, price));
    EXPECT_EQ(price, 4000);
    EXPECT_FALSE(rules.TryGetRankUpPrice(kRare, 5, price));
    EXPECT_EQ(rules.GetProductivityBonuses(kRare, 1, 2).primaryBonus, 2);
    EXPECT_EQ(rules.GetProductivityBonuses(kRare, 1, 5).primaryBonus, 10);
    EXPECT_EQ(rules.GetMaxLevelByRank(kRare, 2), 20);
    EXPECT_FALSE(rules.CanUpgradeRank(kRare, 4, 79));
    EXPECT_TRUE(rules.CanUpgradeRank(kRare, 4, 80));
    EXPECT_FALSE(rules.CanUpgradeRank(kRare, 5, 999));

    // A rarity without tables cannot grow.
    EXPECT_TRUE(rules.IsRankMaxed(RarityType::Epic, 1));
    EXPECT_FALSE(rules.TryGetLevelUpPrice(RarityType::Epic, 1, price));
    EXPECT_EQ(rules.GetNeedsMaxValue(RarityType::Epic, 7), 100);
}

// What a level or a rank adds to a member's productivity is a pay, judged as a module's is: a published table under
// which it falls below nothing at a level or a rank, where a member took from its module's income, is worth nothing
// where the game's own adds something, or falls from one level or rank to the next, keeps the table read over with a
// warning that names the config and the table; one that adds something at each, if less or the same at each, is the
// operator's. A member saved at those levels and ranks works, at each restart, at what the table in use gives. Under a
// lower published top, a table is judged as far as the game's own top, at which a member kept past it works.
TEST_F(CrewModelsTest, APublishedProductivityThatFallsBelowNothingKeepsTheTableReadOver) {
    struct Case {
        const char* Table;
        const char* Member;
        Json Value;
        bool Taken;
        // The table's published top, where it is not the game's own.
        int Top = 0;
    };
    const auto list = [](std::initializer_list<double> values) {
        Json json = Json::Array();
        for (const double value : values) json.Add(value);
        return json;
    };
    const std::vector<Case> cases = {
        // Below nothing from level 2, at the top, and at rank 3.
        {"levelProgression", "productivityPrimaryStartValue", Json(-1), false},
        {"levelProgression", "productivityPrimaryStepValue", Json(-0.5), false},
        {"levelProgression", "productivitySecondaryStepValue", Json(-0.1), false},
        {"rankProgression", "primaryProductivityBonuses", list({4, -6, 8, 12}), false},
        // Nothing at level 2 or rank 2, where the game's own adds something.
        {"levelProgression", "productivityPrimaryStartValue", Json(0), false},
        {"rankProgression", "secondaryProductivityBonuses", list({0, 3, 4, 6}), false},
        // Above nothing, but less at level 25 than at 24, and at rank 3 than at rank 2.
        {"levelProgression", "productivityPrimaryStepValue", Json(-0.03), false},
        {"rankProgression", "primaryProductivityBonuses", list({4, -1, 8, 12}), false},
        // Less, or the same from level to level or rank to rank, and adding something at each.
        {"levelProgression", "productivityPrimaryStartValue", Json(0.5), true},
        {"levelProgression", "productivitySecondaryStepValue", Json(0), true},
        {"rankProgression", "primaryProductivityBonuses", list({1, 0, 0, 0}), true},
        {"rankProgression", "secondaryProductivityBonuses", list({2, 3}), true},
        // Nothing from rank 2 on, by a list of one nought or by an empty one, where the game's own adds something.
        {"rankProgression", "primaryProductivityBonuses", list({0}), false},
        {"rankProgression", "primaryProductivityBonuses", list({}), false},
        // Sound up to a lower top, but not as far as the game's own: less at level 25 than at 24, or below nothing
        // at rank 4.
        {"levelProgression", "productivityPrimaryStepValue", Json(-0.03), false, 10},
        {"rankProgression", "primaryProductivityBonuses", list({4, 6, -20, 12}), false, 2},
        {"levelProgression", "productivityPrimaryStartValue", Json(0.5), true, 10},
        // Below nothing at rank 5 alone, by the last entry, which the rank after it sums.
        {"rankProgression", "primaryProductivityBonuses", list({4, 6, 8, -20}), false},
    };
    Boot();
    const CrewMemberPtr member = Employ("001");
    member->CurrentRank = 4;
    member->CurrentLevel = 20;
    const auto bonuses = [&](int level, int rank) {
        const ProductivityBonuses both =
            Get<ICrewProgressionManager>().GetProductivityBonuses(RarityType::Common, level, rank);
        return std::pair(both.primaryBonus, both.secondaryBonus);
    };
    std::map<std::pair<int, int>, std::pair<float, float>> builtIn;
    for (int level = 1; level <= 25; ++level) {
        for (int rank = 1; rank <= 5; ++rank) builtIn[{level, rank}] = bonuses(level, rank);
    }
    const Json config = Json::Parse(*Resources::LoadText("Config/CrewProgressionConfig"));
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{}.{} {} top {}", c.Table, c.Member, c.Value.ToText(), c.Top));
        // The common members' tables, as the game's own with the one member changed, and the top.
        std::vector<std::pair<const char*, Json>> members = {{c.Member, c.Value}};
        if (c.Top > 0) members.emplace_back("maxValue", c.Top);
        PublishProgressionWith(config, c.Table, members);
        Restart();

        EXPECT_EQ(
            Logs.Claim(fmt::format("published config CrewProgressionConfig: CrewProgressionConfigs[0].{}.", c.Table)),
            !c.Taken);
        bool same = true;
        for (const auto& [at, gives] : builtIn) {
            const std::pair<float, float> read = bonuses(at.first, at.second);
            EXPECT_GE(read.first, 0) << at.first << " " << at.second;
            EXPECT_GE(read.second, 0) << at.first << " " << at.second;
            same = same && read == gives;
        }
        EXPECT_EQ(same, !c.Taken);
        const CrewMemberPtr saved = Crew().GetCrewById("001");
        ASSERT_TRUE(saved);
        EXPECT_EQ(std::pair(saved->CurrentLevel, saved->CurrentRank), std::pair(20, 4));
        const IProductivityService& productivity = Get<IProductivityService>();
        for (const ECrewMemberOccupation job : {ECrewMemberOccupation::Engineer, ECrewMemberOccupation::Pilot}) {
            const float earned = job == saved->Occupation ? bonuses(20, 4).first : bonuses(20, 4).second;
            EXPECT_FLOAT_EQ(productivity.GetCrewMemberTotalProductivity(*saved, job) -
                                productivity.GetBaseProductivityBonus(*saved, job) -
                                productivity.GetMoraleProductivity(*saved, job),
                            earned);
        }
    }
}

// The factor on the fall of needs is a use: one that a published table puts below nothing at a level, where each phase
// raised a member's needs, keeps the table read over with a warning that names the config; one that falls, or is
// nothing, is the operator's.
TEST_F(CrewModelsTest, APublishedFactorOnTheFallOfNeedsBelowNothingKeepsTheTableReadOver) {
    struct Case {
        const char* Member;
        double Value;
        bool Taken;
    };
    const Json config = Json::Parse(*Resources::LoadText("Config/CrewProgressionConfig"));
    Boot();
    const auto factors = [&] {
        std::vector<float> at;
        for (int level = 1; level <= 25; ++level)
            at.push_back(Get<ICrewProgressionManager>().GetConsumingMultiplier(RarityType::Common, level));
        return at;
    };
    const std::vector<float> builtIn = factors();
    // The game's own is 100 from level 2, by 2 a level.
    for (const Case& c : {Case{"consumingStartValue", -50, false}, Case{"consumingStepValue", -10, false},
                          Case{"consumingStepValue", -4, true}, Case{"consumingStartValue", 0, true}}) {
        SCOPED_TRACE(fmt::format("{} {}", c.Member, c.Value));
        PublishProgressionWith(config, "levelProgression", c.Member, Json(c.Value));
        Reboot();

        EXPECT_EQ(Logs.Claim("published config CrewProgressionConfig: CrewProgressionConfigs[0].levelProgression."
                             "consumingStepValue: consumingStartValue"),
                  !c.Taken);
        const std::vector<float> read = factors();
        EXPECT_EQ(read == builtIn, !c.Taken);
        EXPECT_TRUE(std::ranges::all_of(read, [](float factor) { return factor >= 0; }));
    }
}

// The cards that each rise of rank takes are counts: a published list that holds one below nothing, under which the
// rise gave the member a card, or that lacks one for a rise to the top, which the member's card offered for coins
// while no tap took it, as a list of none does, keeps the list read over with a warning that names the config; counts
// of nothing, and one past the top, are the operator's.
TEST_F(CrewModelsTest, APublishedCountOfCardsBelowNothingOrNoneForARiseKeepsTheListReadOver) {
    const auto list = [](std::initializer_list<int> values) {
        Json json = Json::Array();
        for (const int value : values) json.Add(value);
        return json;
    };
    const Json config = Json::Parse(*Resources::LoadText("Config/CrewProgressionConfig"));
    Boot();
    // The cards that each rise from rank 1 to 4 takes, or -99 where none is known.
    const auto counts = [this] {
        std::vector<int> at;
        for (int rank = 1; rank <= 4; ++rank) {
            int cards = -99;
            if (!Get<ICrewProgressionManager>().TryGetCardsAmountForRankUp(RarityType::Common, rank, cards))
                cards = -99;
            at.push_back(cards);
        }
        return at;
    };
    const std::vector<int> builtIn = counts();
    ASSERT_TRUE(std::ranges::all_of(builtIn, [](int cards) { return cards > 0; }));
    for (const auto& [value, taken] : {std::pair{list({-1, -1, -1, -1}), false},
                                       {list({2, -1, 5, 8}), false},
                                       {Json::Array(), false},
                                       {list({2, 3}), false},
                                       {list({0, 0, 0, 0}), true},
                                       {list({1, 2, 3, 4, 5}), true}}) {
        SCOPED_TRACE(value.ToText());
        PublishProgressionWith(config, "rankProgression", "cardsNeededForRankUp", value);
        Reboot();

        EXPECT_EQ(Logs.Claim("published config CrewProgressionConfig: CrewProgressionConfigs[0].rankProgression."
                             "cardsNeededForRankUp: the list holds a count below nothing, or none for a rise to the "
                             "top; the 4 read over are kept"),
                  !taken);
        const std::vector<int> read = counts();
        EXPECT_EQ(read == builtIn, !taken);
        EXPECT_TRUE(std::ranges::all_of(read, [](int cards) { return cards >= 0; }));
        // A member at rank 4 without a card rises only where the rise takes none.
        EXPECT_EQ(Get<ICrewProgressionManager>().CanUpgradeRank(RarityType::Common, 4, 0), read[3] == 0);
    }
}

// A member is hired at its template's health and revived to the health that the template gives a revival: a published
// one of none or below, under which every hire arrived dead with its price paid and a revival left the member dead,
// keeps the one read over with a warning that names the config; one above none, however small, is the operator's.
TEST_F(CrewModelsTest, APublishedHealthOfNothingToHireOrReviveAtKeepsTheOneReadOver) {
    const Json config = Json::Parse(*Resources::LoadText("Config/CrewMemberConfiguration"));
    Boot();
    const std::vector<Json>& templates = config["Crew"].Items();
    size_t next = 0;
    for (const char* field : {"CurrentValue", "InitialValue"}) {
        for (const auto& [value, taken] : {std::pair{-1.0, false}, {0.0, false}, {1e-30, true}}) {
            SCOPED_TRACE(fmt::format("{} {}", field, value));
            Json crew = Json::Array();
            for (Json entry : templates) {
                Json health = entry["health"];
                health.Set(field, value);
                entry.Set("health", health);
                crew.Add(entry);
            }
            Json published = config;
            published.Set("Crew", crew);
            RemoteConfig.SetDefault("CrewMemberConfiguration", published);
            Reboot();

            EXPECT_EQ(Logs.Claim(fmt::format("published config CrewMemberConfiguration: Crew[0].health.{}: {} is not "
                                             "above 0; 100 is kept",
                                             field, ToString(value))),
                      !taken);
            // A member not hired before, hired, dead and revived.
            ASSERT_LT(next, templates.size());
            const CrewMemberPtr member = Employ(templates[next++]["id"].AsString());
            ASSERT_TRUE(member);
            EXPECT_TRUE(member->IsAlive());
            const float hired = member->Health.CurrentValue();
            member->Health.SetCurrentValue(0);
            StepSeconds(1);
            Revive(member);
            EXPECT_TRUE(member->IsAlive());
            // The game's own is 100 for both.
            const float given = std::string_view(field) == "CurrentValue" ? hired : member->Health.CurrentValue();
            EXPECT_EQ(given, taken ? static_cast<float>(value) : 100);
            Service().Dismiss(Module("power"), member);
        }
    }
}

// A published top of the ranks raised past the list of cards read over is judged with the list that comes: one that
// holds a count below nothing, or counts fewer rises than the list read over, keeps the list read over, with a warning
// that names the config, where it was taken and each rise took -1 cards and gave the member one, or, emptied, held the
// top at rank 1; and the top comes down to the ranks that the list kept counts, with
// a warning, where a rise past the list's end was offered for coins that no tap took. A list that counts each rise
// to the top is taken with it.
TEST_F(CrewModelsTest, APublishedRankTopRaisedPastTheCardsIsJudgedWithTheListThatComes) {
    const Json config = Json::Parse(*Resources::LoadText("Config/CrewProgressionConfig"));
    const Json builtInCards = config["CrewProgressionConfigs"][0]["rankProgression"]["cardsNeededForRankUp"];
    Boot();
    const auto progression = [this]() -> const ICrewProgressionManager& { return Get<ICrewProgressionManager>(); };
    ASSERT_EQ(progression().GetMaxRank(RarityType::Common), 5);
    const std::string prefix = "published config CrewProgressionConfig: CrewProgressionConfigs[0].rankProgression.";
    struct Case {
        std::optional<Json> Cards;
        bool ListTaken;
        int Top;
    };
    for (const Case& c : {Case{std::nullopt, false, 5},
                          {Json::Parse("[1, 2, 3, 4, 5]"), true, 6},
                          {Json::Parse("[-1, -1, -1, -1, -1, -1, -1]"), false, 5},
                          {Json::Parse("[1, 2, 3, 4, 5, 6, -7]"), false, 5},
                          {Json::Parse("[1, 2, 3, 4, 5, 6, 7]"), true, 8},
                          {Json::Array(), false, 5},
                          {Json::Parse("[1, 2]"), false, 5}}) {
        SCOPED_TRACE(c.Cards ? c.Cards->ToText() : "the list read over");
        std::vector<std::pair<const char*, Json>> members = {{"maxValue", Json(8)}};
        if (c.Cards) members.emplace_back("cardsNeededForRankUp", *c.Cards);
        PublishProgressionWith(config, "rankProgression", members);
        Reboot();

        EXPECT_EQ(Logs.Claim(prefix + "cardsNeededForRankUp: the list holds a count below nothing, or none for a rise "
                                      "to the top; the 4 read over are kept"),
                  c.Cards && !c.ListTaken);
        EXPECT_EQ(Logs.Claim(fmt::format("{}maxValue: maxValue 8 is past the ranks that cardsNeededForRankUp counts "
                                         "the cards of, which end at {}; {} is kept",
                                         prefix, c.Top, c.Top)),
                  c.Top < 8);
        EXPECT_EQ(progression().GetMaxRank(RarityType::Common), c.Top);
        for (int rank = 1; rank < c.Top; ++rank) {
            int cards = -99;
            EXPECT_TRUE(progression().TryGetCardsAmountForRankUp(RarityType::Common, rank, cards)) << rank;
            EXPECT_EQ(cards, c.ListTaken ? rank : builtInCards[rank - 1].AsInt()) << rank;
        }
        EXPECT_TRUE(progression().IsRankMaxed(RarityType::Common, c.Top));
        EXPECT_FALSE(progression().CanUpgradeRank(RarityType::Common, c.Top, 1000));
    }
}

// A published template of a new id has no health read over it: one that hires or revives a member at none or below, or
// lacks either, is left out with a warning that names the config and the field, where it was taken and each hire of it
// arrived dead, its price paid, or a revival left it dead; one that lives is taken.
TEST_F(CrewModelsTest, APublishedTemplateOfANewIdWithoutALivingHealthIsLeftOut) {
    const Json config = Json::Parse(*Resources::LoadText("Config/CrewMemberConfiguration"));
    const Json& first = config["Crew"].Items()[0];
    const std::string place =
        fmt::format("published config CrewMemberConfiguration: Crew[{}].health", config["Crew"].Items().size());
    const auto health = [&first](const char* field, double value) {
        Json read = first["health"];
        read.Set(field, value);
        return std::optional(read);
    };
    Boot();
    struct Case {
        std::optional<Json> Health;
        std::string Warning;
    };
    for (const Case& c : {Case{health("CurrentValue", -1), ".CurrentValue: -1 hires a member dead"},
                          {health("CurrentValue", 0), ".CurrentValue: 0 hires a member dead"},
                          {health("InitialValue", -1), ".InitialValue: -1 revives a member dead"},
                          {std::nullopt, ": none is given, and 0 hires a member dead"},
                          {first["health"], ""}}) {
        SCOPED_TRACE(c.Health ? c.Health->ToText() : "no health");
        Json fresh = first;
        fresh.Set("id", "990");
        if (c.Health) {
            fresh.Set("health", *c.Health);
        } else {
            fresh.Remove("health");
        }
        Json crew = config["Crew"];
        crew.Add(fresh);
        Json published = config;
        published.Set("Crew", crew);
        RemoteConfig.SetDefault("CrewMemberConfiguration", published);
        Reboot();

        const bool taken = c.Warning.empty();
        EXPECT_EQ(Logs.Claim(place + c.Warning + ": the record is left out"), !taken);
        const CrewMemberPtr member = Get<ICrewFactory>().CreateModelById("990");
        ASSERT_EQ(member != nullptr, taken);
        if (!taken) continue;
        ASSERT_TRUE(Service().TryHire(member));
        EXPECT_TRUE(member->IsAlive());
        member->Health.SetCurrentValue(0);
        StepSeconds(1);
        Revive(member);
        EXPECT_TRUE(member->IsAlive());
    }
}

// A factor on the fall of needs is judged as far as the higher of a published top and the game's own: a member kept at
// the game's top past a lower published one works there, so a factor that falls below nothing only past the published
// top keeps the pair read over, where it was taken and that member's needs rose with each phase.
TEST_F(CrewModelsTest, APublishedFactorBelowNothingPastALowerTopKeepsThePairReadOver) {
    const Json config = Json::Parse(*Resources::LoadText("Config/CrewProgressionConfig"));
    Boot();
    const int builtInTop = Get<ICrewProgressionManager>().GetMaxLevel(RarityType::Common);
    ASSERT_EQ(builtInTop, 25);
    const float builtInAtTop = Get<ICrewProgressionManager>().GetConsumingMultiplier(RarityType::Common, builtInTop);
    // From 100 at level 1: by -5 a level it is 55 at level 10 and -20 at 25; by -4, 4 at 25.
    for (const auto& [step, taken] : {std::pair{-5.0, false}, {-4.0, true}}) {
        SCOPED_TRACE(step);
        PublishProgressionWith(config, "levelProgression",
                               {{"maxValue", Json(10)}, {"consumingStepValue", Json(step)}});
        Reboot();

        EXPECT_EQ(Logs.Claim("published config CrewProgressionConfig: CrewProgressionConfigs[0].levelProgression."
                             "consumingStepValue: consumingStartValue"),
                  !taken);
        const float atTop = Get<ICrewProgressionManager>().GetConsumingMultiplier(RarityType::Common, builtInTop);
        EXPECT_GE(atTop, 0);
        EXPECT_EQ(atTop == builtInAtTop, !taken);
    }
}

}  // namespace
}  // namespace orbika::crew
