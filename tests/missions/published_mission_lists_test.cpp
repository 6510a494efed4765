#include "balance/api/currencies.h"
#include "engine/records/json.h"
#include "engine/resources/resources.h"
#include "missions/model/missions_service.h"
#include "persistence/api/save_service.h"
#include "support/game_test.h"

namespace orbika::test {
namespace {

using missions::AMissionStrategy;
using missions::ETimePeriodMission;
using missions::MissionsService;

class PublishedMissionListsTest : public GameTest {
protected:
    MissionsService& Service() { return Get<MissionsService>(); }
    std::vector<int> IdsOf(ETimePeriodMission track) {
        std::vector<int> ids;
        for (const auto& mission : Service().Track(track).MissionsList()) ids.push_back(mission->Id());
        return ids;
    }
    // The HUD's mission, by its track and its id.
    std::string Focus() {
        const AMissionStrategy* focused = Service().FocusedMission();
        return focused ? fmt::format("{} {}", EnumName(focused->TimePeriodMission), focused->Id()) : "none";
    }
    // The track's missions as its file holds them, each with its progress, its claim and its focus.
    std::string Written(ETimePeriodMission track) {
        StepAndLand();
        std::string text;
        EXPECT_TRUE(Get<persistence::ISaveService>().TryReadJson(Service().Track(track).KeySave(), text, {}));
        const Json save = Json::Parse(text)["Save"];
        return save["CurrentMissions"].ToText() + " claimed " + save["ClaimedGroup"].ToText();
    }
    double Amount(const char* currency) { return Get<balance::ICurrencyBalance>().GetCurrency(currency).Amount(); }
    static const char* KeyOf(ETimePeriodMission track) {
        return track == ETimePeriodMission::Daily ? "DailyMissionsConfig" : "WeeklyMissionsConfig";
    }
    static Json BuiltIn(ETimePeriodMission track) {
        return Json::Parse(*Resources::LoadText(std::string("DefaultConfig/") + KeyOf(track)));
    }
    // The game's own list cut to its first mission that `set` lacks.
    static Json CutToOne(ETimePeriodMission track, const std::vector<int>& set) {
        Json config = BuiltIn(track);
        Json one = Json::Array();
        for (const Json& mission : config["Missions"].Items()) {
            if (std::ranges::find(set, mission["Id"].AsInt()) != set.end()) continue;
            one.Add(mission);
            break;
        }
        config.Set("Missions", one);
        return config;
    }
};

// A published list of a day's or a week's missions cut to one tells what the next set draws, never the set in play:
// each of its missions goes on with its progress and its claim, and the HUD's mission that the player chose stays
// so, at each start under that list, after a kill and with the game's own list published again, record by record,
// nothing paid again; a reroll draws no mission that the list lacks, and the next set is the list's one mission.
// Where the set lost the missions that the list lacked while it stood, and the HUD's mission moved to another
// track's for good.
TEST_F(PublishedMissionListsTest, AListCutToOneGovernsTheNextDrawNeverTheSetInPlay) {
    Boot();
    std::map<ETimePeriodMission, int> cutTo;
    for (const ETimePeriodMission track : {ETimePeriodMission::Daily, ETimePeriodMission::Weekly}) {
        SCOPED_TRACE(EnumName(track));
        const std::vector<int> set = IdsOf(track);
        ASSERT_GE(set.size(), 3u);
        // The first mission done and claimed, the last one followed by hand.
        AMissionStrategy& claimed = *Service().Track(track).MissionsList().front();
        Service().CompleteMission(track, claimed.Id());
        Service().ClaimMissionReward(claimed);
        Service().SetNewFocusedMission(Service().Track(track).MissionsList().back().get(), true);
        // As the next start finds them.
        Restart(60);
        const std::string focus = Focus();
        ASSERT_EQ(focus, fmt::format("{} {}", EnumName(track), set.back()));
        const std::string written = Written(track);
        const double soft = Amount(balance::SoftCurrency::kId), gems = Amount(balance::HardCurrency::kId);

        const Json cut = CutToOne(track, set);
        cutTo[track] = cut["Missions"][0]["Id"].AsInt();
        Publish(KeyOf(track), cut);
        for (const char* step : {"restart under the list", "kill", "the game's own list", "restart"}) {
            SCOPED_TRACE(step);
            if (step == std::string("kill")) {
                Kill(60);
            } else {
                if (step == std::string("the game's own list")) Publish(KeyOf(track), BuiltIn(track));
                Restart(60);
            }
            EXPECT_EQ(IdsOf(track), set);
            EXPECT_EQ(Focus(), focus);
            EXPECT_EQ(Written(track), written);
            EXPECT_TRUE(Service().Track(track).MissionsList().front()->RewardWasReceived());
            EXPECT_EQ(Amount(balance::SoftCurrency::kId), soft);
            EXPECT_EQ(Amount(balance::HardCurrency::kId), gems);
        }
    }

    // Under the cut lists a reroll draws none of the missions that they lack.
    for (const ETimePeriodMission track : {ETimePeriodMission::Daily, ETimePeriodMission::Weekly}) {
        Publish(KeyOf(track), CutToOne(track, IdsOf(track)));
    }
    Restart(60);
    Get<balance::ICurrencyBalance>().GetCurrency(balance::HardCurrency::kId).SetAmount(1e6);
    for (const ETimePeriodMission track : {ETimePeriodMission::Daily, ETimePeriodMission::Weekly}) {
        SCOPED_TRACE(EnumName(track));
        std::vector<int> set = IdsOf(track);
        for (size_t at = 1; at < set.size(); ++at) {
            Service().RerollMission(*Service().Track(track).MissionsList().at(at));
            const std::vector<int> now = IdsOf(track);
            for (size_t other = 0; other < now.size(); ++other) {
                if (now[other] != set[other]) {
                    EXPECT_EQ(now[other], cutTo[track]) << other;
                }
            }
            set = now;
        }
    }
    // The next day's and week's sets are the lists' one mission each.
    Restart(8 * 24 * 3600);
    EXPECT_EQ(IdsOf(ETimePeriodMission::Daily), std::vector<int>{cutTo[ETimePeriodMission::Daily]});
    EXPECT_EQ(IdsOf(ETimePeriodMission::Weekly), std::vector<int>{cutTo[ETimePeriodMission::Weekly]});
}

// A mission of the set in play that a published list lacks goes on as the game's own, and shows each of its rewards
// with its icon, as it did under the game's own list, where a build that gave the game's own missions no icons showed
// its rewards without any and passed every test.
TEST_F(PublishedMissionListsTest, AMissionThatAPublishedListLacksShowsItsRewardsWithTheirIcons) {
    Boot();
    const auto icons = [&](ETimePeriodMission track) {
        std::vector<std::vector<std::string>> shown;
        for (const auto& mission : Service().Track(track).MissionsList()) {
            std::vector<std::string>& rewards = shown.emplace_back();
            for (const auto& reward : mission->GetReward()) rewards.emplace_back(reward.Icon.Name());
        }
        return shown;
    };
    std::map<ETimePeriodMission, std::vector<std::vector<std::string>>> before;
    for (const ETimePeriodMission track : {ETimePeriodMission::Daily, ETimePeriodMission::Weekly}) {
        before[track] = icons(track);
        for (const std::vector<std::string>& rewards : before[track]) {
            ASSERT_FALSE(rewards.empty());
            for (const std::string& icon : rewards) ASSERT_FALSE(icon.empty());
        }
        Publish(KeyOf(track), CutToOne(track, IdsOf(track)));
    }
    Restart(60);
    for (const ETimePeriodMission track : {ETimePeriodMission::Daily, ETimePeriodMission::Weekly}) {
        SCOPED_TRACE(EnumName(track));
        EXPECT_EQ(icons(track), before[track]);
    }
}

}  // namespace
}  // namespace orbika::test
