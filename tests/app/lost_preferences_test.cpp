#include <gmock/gmock.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "crew/api/crew_member.h"
#include "crew/api/purchase_catalogue.h"
#include "meta/api/application_rating_service.h"
#include "meta/rate_us/rate_us.h"
#include "platform/files.h"
#include "platform/preferences.h"
#include "support/station_test.h"

namespace orbika::app {
namespace {

class LostPreferencesTest : public test::StationTest {
protected:
    const std::string file{platform::Preferences::kFile};

    station::CatalogOffer MiningOffer() {
        for (const auto& [entry, offer] : Get<station::IStationConfigProvider>().GetCatalog()) {
            if (entry->ModuleType == station::EModuleType::MiningModule) return offer;
        }
        ADD_FAILURE() << "the catalogue offers no mining module";
        return station::CatalogOffer();
    }
    // Boots a played game and builds a mining module, and tells the catalogue's next one, priced and timed as a played
    // game's are.
    station::CatalogOffer BuildAMiningModule() {
        Boot();
        const station::ModulePtr bay = StartBuilding(station::EModuleType::MiningModule, {1, 1});
        EXPECT_TRUE(bay);
        if (bay) FinishTimer(bay);
        StepFrames(3);
        const station::CatalogOffer played = MiningOffer();
        EXPECT_GT(played.ConstructionTime, 10);
        return played;
    }
    std::vector<std::string> DealtIds() {
        auto& catalogue = Get<crew::IPurchaseCatalogueService>();
        catalogue.UpdateCatalogue();
        std::vector<std::string> ids;
        for (const auto& item : catalogue.Items) ids.push_back(item->CrewMember->Id);
        return ids;
    }
};

// A game played past its tutorials whose preferences are lost (deleted, or damaged past reading) is still a played
// game, as its tutorials' record says: the hire catalogue deals from the whole crew and the next mining module costs
// and takes what it does in a played game, where every renewal dealt the tutorial's three cards for good and the next
// mining module cost its base price and was built in ten seconds.
TEST_F(LostPreferencesTest, APlayedGameKeepsItsTermsWhereThePreferencesAreLost) {
    struct Case {
        const char* Shows;
        std::function<void(platform::Files&)> Spoil;
    };
    const Case cases[] = {
        {"deleted", [&](platform::Files& files) { files.Delete(file); }},
        {"cut short", [&](platform::Files& files) { files.Write(file, R"({"FTUE":1,"FinishTutorialAct)"); }},
    };

    const station::CatalogOffer played = BuildAMiningModule();
    ASSERT_FALSE(HasFailure());
    ASSERT_THAT(DealtIds(), testing::Not(testing::ElementsAre("001", "002", "003")));
    const std::optional<std::string> preferences = Host().Files().Read(file);
    ASSERT_TRUE(preferences);
    Quit();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shows);
        Host().Files().Write(file, *preferences);
        c.Spoil(Host().Files());
        Restart();
        const station::CatalogOffer offer = MiningOffer();
        EXPECT_EQ(offer.Price, played.Price);
        EXPECT_EQ(offer.ConstructionTime, played.ConstructionTime);
        EXPECT_THAT(DealtIds(), testing::Not(testing::ElementsAre("001", "002", "003")));
        Logs.Claim("is ignored");
        EXPECT_TRUE(Logs.Claim("marks of the main tutorial"));
        Quit();
    }
    // Put back once: the next start finds them.
    Restart();
    EXPECT_FALSE(Logs.Contains("marks of the main tutorial"));
}

// One mark of the main tutorial lost from preferences that keep the rest, the main tutorial's own among them, as an
// editor leaves them, costs no more than the played game's terms: the catalogue still deals from the whole crew and the
// next mining module costs and takes what it does, where every renewal dealt the tutorial's three cards, all hired, and
// the next mining module cost its base price and was built in ten seconds, for good.
TEST_F(LostPreferencesTest, APlayedGameKeepsItsTermsWhereOneMarkOfItsTutorialIsLost) {
    const station::CatalogOffer played = BuildAMiningModule();
    ASSERT_FALSE(HasFailure());

    for (const char* mark : {"FinishTutorialBuildingAction", "FinishTutorialCrewManagementAction"}) {
        SCOPED_TRACE(mark);
        Host().Preferences().DeleteKey(mark);
        Quit();
        Restart();
        const station::CatalogOffer offer = MiningOffer();
        EXPECT_EQ(offer.Price, played.Price);
        EXPECT_EQ(offer.ConstructionTime, played.ConstructionTime);
        EXPECT_THAT(DealtIds(), testing::Not(testing::ElementsAre("001", "002", "003")));
        Host().Preferences().SetInt(mark, 1);
    }
}

// A game in its main tutorial is no played game, whatever its preferences lost: no mark is put back, and the next
// start, a first run, keeps the tutorial's terms (its quick mining module and its three cards).
TEST_F(LostPreferencesTest, AGameInItsMainTutorialKeepsTheTutorialsTerms) {
    Tutorials = test::TutorialProgress::NewPlayer;
    Boot();
    Quit();
    Host().Files().Delete(file);
    Restart();
    EXPECT_FALSE(Logs.Contains("marks of the main tutorial"));
    EXPECT_FALSE(Host().Preferences().HasKey("FinishTutorialBuildingAction"));
    EXPECT_EQ(MiningOffer().ConstructionTime, 10);
    EXPECT_THAT(DealtIds(), testing::ElementsAre("001", "002", "003"));
}

// The rating prompt's counts at the top of an int, as the preferences may hold them, stay there at the next prompt and
// its "Not now", so that the retry still waits its three hours, where each went round to below nothing and the next
// prompt came after one.
TEST_F(LostPreferencesTest, TheRatingPromptsCountsAtTheTopStayThere) {
    constexpr int kTop = std::numeric_limits<int>::max();
    Boot();
    Quit();
    for (const char* count :
         {meta::ApplicationRatingService::kTimesShown, meta::ApplicationRatingService::kTimesDismissed})
        Host().Preferences().SetInt(count, kTop);
    Restart();
    Get<meta::IApplicationRatingService>().ShowRateUsPopUpView();
    ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(FindComponent<meta::RateUsPopUp>()); }, 5));
    StepSeconds(1);
    PressOn(*FindComponent<meta::RateUsPopUp>()->GetObject().FindDescendant("Reject"));
    Lift();
    StepSeconds(1);
    EXPECT_EQ(Host().Preferences().GetInt(meta::ApplicationRatingService::kTimesShown), kTop);
    EXPECT_EQ(Host().Preferences().GetInt(meta::ApplicationRatingService::kTimesDismissed), kTop);
    EXPECT_FLOAT_EQ(
        meta::ApplicationRatingService::RetryDelay(Get<meta::IApplicationRatingService>().RateUsDismissedTimes()),
        3 * 3600);
}

}  // namespace
}  // namespace orbika::app
