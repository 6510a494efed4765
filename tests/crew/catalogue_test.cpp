/*
 * Runs the hire catalogue in a booted game with a small config and checks what is dealt, when a
 * new deal replaces the old, and what a restart or a kill keeps. The catalogue tests compare
 * `Cards()`, the whole offer as one text, so a changed member, place or star shows. The odds tests
 * go past the catalogue and ask a creator for cards through `Deal`.
 */
#include "crew/hiring/catalogue_provider.h"
#include "crew_test.h"
#include "platform/preferences.h"

namespace orbika::crew {
namespace {

struct FixedOdds : IOddsProvider {
    explicit FixedOdds(float value) : Value(value) {}
    float GetOddsValue() override { return Value; }
    float Value;
};

class HireCatalogueTest : public CrewTest {
public:
    HireCatalogueTest() {
        // Set before Boot(), as the first deal is made from it; the cards come in this order, not
        // sorted by id.
        Config.TutorialCatalogueIds = {"002", "001"};
        Config.MinCatalogueCount = Config.MaxCatalogueCount = 5;
        Config.CommonCardOdds = 0.6f;
        Config.RareCardOdds = 0.3f;
        // The three odds add up to 0.98, which leaves 0.02 for legendary cards.
        Config.EpicCardOdds = 0.08f;
        Boot();
    }

    IPurchaseCatalogueService& Catalogue() { return Get<IPurchaseCatalogueService>(); }
    // Such as "002 001*", where a star marks a card that is purchased.
    std::string Cards() {
        std::string cards;
        for (const auto& item : Catalogue().Items)
            cards += (cards.empty() ? "" : " ") + item->CrewMember->Id + (item->IsPurchased ? "*" : "");
        return cards;
    }
    CrewList Deal(float odds, int count) {
        return Injections().Create<CardsCreatorByOddsUnique>(std::make_shared<FixedOdds>(odds))->GetCards(count);
    }
};

TEST_F(HireCatalogueTest, TheTutorialSetGivesWayAtZeroButNotWhileThePlayerLooks) {
    EXPECT_EQ(Cards(), "002 001");
    Host.Preferences().SetInt(TutorialStatusProvider::kFinishedKey, 1);
    Get<HireWindowOpenStatusSignal>().Dispatch(true);
    // Longer than the 10 seconds of a deal: the time stops at 0 and the set stays while the window
    // is open, and closing it brings the new deal.
    StepSeconds(12);
    EXPECT_EQ(Cards(), "002 001");
    EXPECT_EQ(Catalogue().TimeLeft, 0);

    Get<HireWindowOpenStatusSignal>().Dispatch(false);
    EXPECT_EQ(Catalogue().Items.size(), 5u);
    EXPECT_EQ(Catalogue().TimeLeft, 10);

    const std::string before = Cards();
    // The deal ends after 10 seconds and the next has run for 2.5, so 7.5 are left, read as 8.
    StepSeconds(12.5);
    EXPECT_NE(Cards(), before);
    EXPECT_EQ(Catalogue().TimeLeft, 8);
}

TEST_F(HireCatalogueTest, ACardIsSoldOutOnceAChestBringsItsMemberAndStaysSoAfterARestart) {
    Service().AddCards("001", 2);
    EXPECT_EQ(Cards(), "002 001*");
    // Another set, so that a new deal can be told from the saved one.
    Config.TutorialCatalogueIds = {"003"};

    Offline.SecondsAway = 4;
    Restart();
    EXPECT_EQ(Cards(), "002 001*");
    EXPECT_EQ(Catalogue().TimeLeft, 6);

    // More than the 6 seconds left of the saved deal, so the next one is dealt, from the changed
    // config.
    Offline.SecondsAway = 7;
    Restart();
    EXPECT_EQ(Cards(), "003");
}

TEST_F(HireCatalogueTest, ADealAndAHireOutliveAKill) {
    Host.Preferences().SetInt(TutorialStatusProvider::kFinishedKey, 1);
    // Takes the time below 10, so that the 10 read after the kill shows that the forced deal
    // started it anew.
    StepSeconds(3);
    Catalogue().UpdateCatalogue();  // as the gems of a forced deal buy it
    const std::string dealt = Cards();
    Kill();
    EXPECT_EQ(Cards(), dealt);
    EXPECT_EQ(Catalogue().TimeLeft, 10);

    Hire(Catalogue().Items.at(1)->CrewMember->Id);
    const std::string hired = Cards();
    Kill();
    EXPECT_EQ(Cards(), hired);
    // Without a star the comparison above would hold even if the hire had marked nothing.
    EXPECT_NE(hired.find('*'), std::string::npos);
}

TEST_F(HireCatalogueTest, TheOddsPickTheRarity) {
    using enum RarityType;
    // The odds fall into bands laid end to end: common up to 0.6, rare up to 0.9, epic up to 0.98,
    // then legendary. A band's upper end belongs to the next, so 0.6 is rare.
    for (const auto& [odds, rarity] :
         {std::pair{0.59f, Common}, {0.6f, Rare}, {0.91f, Epic}, {0.99f, Legendary}, {1.0f, Legendary}}) {
        EXPECT_EQ(Deal(odds, 1).at(0)->Rarity, rarity) << odds;
    }
    // The sum is now 0.6 + 0.5 + 0.08 = 1.18, past 1, which is refused.
    Config.RareCardOdds = 0.5f;
    EXPECT_THROW(Deal(0, 1), std::invalid_argument);
}

TEST_F(HireCatalogueTest, ADealRepeatsNobodyAndFallsBackOnLowerRaritiesFirst) {
    using enum RarityType;
    Hire("010");

    // Asks for more cards than there are members, so that the deal has to go through every rarity.
    const CrewList cards = Deal(0.91f, 1000);

    const Ids ids = IdsOf(cards);
    EXPECT_EQ(ids.size(), Crew().CrewConfigs.size() - 1);
    EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(std::ranges::count(ids, "010"), 0);
    std::vector<RarityType> order;
    for (const CrewMemberPtr& card : cards) {
        // Keeps one entry for each run of a rarity, so one dealt in two separate runs would fail
        // the comparison.
        if (order.empty() || order.back() != card->Rarity) order.push_back(card->Rarity);
    }
    EXPECT_EQ(order, (std::vector{Epic, Rare, Common, Legendary}));
}

// A card of the saved deal whose template a published config gave and no config has since is kept in the save as it
// was, at its place, through a start, a hire that writes the deal again and a kill, and is offered again once a config
// has its template, where it was left out and the deal written without it for good; a new deal ends it.
TEST_F(HireCatalogueTest, ACardWhoseTemplateIsGoneForAWhileIsOfferedAgainWithIt) {
    const auto publish = [&](std::vector<std::string> ids) {
        Json crew = Json::Array();
        for (const std::string& id : ids) {
            Json copy = Json::Parse(*Resources::LoadText("Config/CrewMemberConfiguration"))["Crew"][0];
            copy.Set("id", id);
            crew.Add(copy);
        }
        Json config = Json::Object();
        config.Set("Crew", crew);
        RemoteConfig.SetDefault("CrewMemberConfiguration", config);
    };
    publish({"051"});
    Config.TutorialCatalogueIds = {"002", "051", "001"};
    Restart();
    Catalogue().UpdateCatalogue();
    StepFrames(2);
    ASSERT_EQ(Cards(), "002 051 001");

    publish({});
    Restart();
    EXPECT_EQ(Cards(), "002 001");
    const std::string kept = R"(Crew Catalogue Save: the saved hire card "051" has no template; it is kept)";
    EXPECT_TRUE(Logs.Claim(kept));
    Hire("001");
    StepFrames(2);
    Kill();
    EXPECT_EQ(Cards(), "002 001*");
    EXPECT_TRUE(Logs.Claim(kept));
    publish({"051"});
    Restart();
    EXPECT_EQ(Cards(), "002 051 001*");
    EXPECT_FALSE(Logs.Contains("hire card"));

    publish({});
    Restart();
    Logs.Claim(kept);
    // Dealt while 051 has no template, this set replaces the saved deal and the card kept in it.
    Config.TutorialCatalogueIds = {"003"};
    Catalogue().UpdateCatalogue();
    StepFrames(2);
    publish({"051"});
    Restart();
    EXPECT_EQ(Cards(), "003");
}

}  // namespace
}  // namespace orbika::crew
