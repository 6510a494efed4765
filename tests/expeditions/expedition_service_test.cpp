#include <filesystem>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "balance/api/currencies.h"
#include "crew/api/crew_factory.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_station.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "expeditions/api/expeditions.h"
#include "expeditions/model/expedition.h"
#include "expeditions/service/expedition_service.h"
#include "expeditions/ui/expedition_windows.h"
#include "missions/strategies/expedition_missions.h"
#include "persistence/api/remote_config.h"
#include "persistence/api/save_service.h"
#include "station/api/module_register.h"
#include "support/game_test.h"
#include "support/named_row.h"
#include "ui/api/window_services.h"
#include "ui/kit/buttons.h"

namespace orbika::test {
namespace {

using crew::CrewMemberState;
using expeditions::EExpeditionCompleteFlag;
using expeditions::EExpeditionStatusType;
using expeditions::ExpeditionPtr;
using expeditions::IExpedition;
using expeditions::IExpeditionService;

class ExpeditionServiceTest : public GameTest {
protected:
    IExpeditionService& Service() { return Get<IExpeditionService>(); }
    ExpeditionPtr Find(const std::string& id) {
        for (const ExpeditionPtr& e : Service().AllExpeditions())
            if (e->Id() == id) return e;
        return nullptr;
    }
    // In the list.
    bool Shown(const std::string& id) {
        return std::ranges::any_of(Service().GetExpeditions(), [&](const ExpeditionPtr& e) { return e->Id() == id; });
    }
    // A run under way with that much left at most, shown, with the member away.
    void ExpectUnderWay(const std::string& id, TimeSpan atMost, const std::string& member) {
        const ExpeditionPtr run = Find(id);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->Status(), EExpeditionStatusType::InProgress);
        EXPECT_LE(run->TimeLeft(), atMost);
        EXPECT_TRUE(Shown(id));
        EXPECT_EQ(Get<crew::CrewStation>().GetCrewById(member)->CurrentState, CrewMemberState::InExpedition);
    }
    // Ends a run under way in success and claims it: it pays that much once and brings the member back.
    void EndAndClaim(const std::string& id, double reward, const std::string& member) {
        const ExpeditionPtr run = Find(id);
        ASSERT_TRUE(run && run->TryForceComplete(EExpeditionCompleteFlag::Success));
        const double soft = Soft();
        Service().ClaimRewards(*run);
        EXPECT_EQ(Soft(), soft + reward);
        EXPECT_NE(Get<crew::CrewStation>().GetCrewById(member)->CurrentState, CrewMemberState::InExpedition);
        EXPECT_FALSE(Shown(id));
    }
    // The game's own list of expeditions, each as the change leaves it.
    static expeditions::ExpeditionsDataConfig BuiltInExpeditionsWith(
        const std::function<void(expeditions::ExpeditionData&)>& change) {
        auto config =
            persistence::ReadBuiltInConfig<expeditions::ExpeditionsDataConfig>(expeditions::kExpeditionsDataPath);
        for (expeditions::ExpeditionData& expedition : config.Expeditions) change(expedition);
        return config;
    }
    static void PayOneCoinForIceHarvest(expeditions::ExpeditionData& expedition) {
        if (expedition.Id == "ice_harvest") expedition.Rewards = {{.Type = "soft", .Value = 1}};
    }
    crew::CrewMemberPtr FirstMember() { return Get<crew::CrewStation>().GetAllCrew().front(); }
    double Soft() { return Get<balance::ICurrencyBalance>().GetCurrency("soft").Amount(); }
    // Sends the first crew member on the first expedition.
    ExpeditionPtr Launch(const std::string& id = "dust_survey") {
        const ExpeditionPtr expedition = Find(id);
        EXPECT_TRUE(expedition->TryAssignCrew(FirstMember(), -1));
        expedition->Start();
        return expedition;
    }
    void Listen() {
        Service().OnExpeditionStatusChanged.Add(this, [this](IExpedition& e) { Relayed.push_back(e.Status()); });
    }
    // The crew's save as written now, with no one in its list of those away.
    std::string CrewSaveWithNoOneAway() {
        std::string crew;
        EXPECT_TRUE(Get<persistence::ISaveService>().TryReadJson("Crew Save", crew, {}));
        const size_t away = crew.find("\"InExpeditionCrew\":[");
        EXPECT_NE(away, std::string::npos) << crew;
        if (away == std::string::npos) return crew;
        const size_t list = crew.find('[', away);
        int depth = 0;
        size_t end = list;
        do {
            depth += crew[end] == '[' ? 1 : crew[end] == ']' ? -1 : 0;
        } while (depth > 0 && ++end < crew.size());
        crew.replace(list, end + 1 - list, "[]");
        return crew;
    }
    // The expeditions' save as the game holds it, and the game quit, so that a test may write it over while closed.
    std::string TheSaveAtTheQuit() {
        std::string text;
        EXPECT_TRUE(Get<persistence::ISaveService>().TryReadJson(expeditions::kExpeditionSaveKey, text, {}));
        Quit();
        return text;
    }
    // Writes the expeditions' save file as the next start reads it.
    void WriteTheSave(const std::string& text) {
        Host().Files().Write(std::string("Saves/") + expeditions::kExpeditionSaveKey + ".data", text);
    }
    // Quits, and writes the expeditions' save with the first `from` that it holds as `to`.
    void QuitWithTheSaveChanged(const std::string& from, const std::string& to) {
        std::string text = TheSaveAtTheQuit();
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, from.size(), to);
        WriteTheSave(text);
    }
    // One member of a record of the expeditions' save, and what a stray byte might leave in its place: its name, its
    // value and the comma after them, or "" for none.
    struct Spoilt {
        std::string Id, Name, Replacement;
    };
    // Quits, and writes each over its member.
    void Spoil(const std::vector<Spoilt>& members) {
        std::string text = TheSaveAtTheQuit();
        // Where the value or the record that begins at `at` ends: at the comma or the brace after it.
        const auto endOf = [&text](size_t at) {
            for (int depth = 0; depth > 0 || (text[at] != ',' && text[at] != '}'); ++at)
                depth += text[at] == '[' || text[at] == '{' ? 1 : text[at] == ']' || text[at] == '}' ? -1 : 0;
            return at;
        };
        for (const Spoilt& member : members) {
            const size_t record = text.rfind('{', text.find("\"Id\":\"" + member.Id + "\""));
            ASSERT_NE(record, std::string::npos) << text;
            const size_t at = text.find("\"" + member.Name + "\":", record);
            // One that is only taken away may be one that the record lacks.
            if (member.Replacement.empty() && (at == std::string::npos || at > endOf(record))) continue;
            ASSERT_LT(at, endOf(record)) << text;
            const size_t end = endOf(at + member.Name.size() + 3);
            // The last member of its record, which is only taken away, takes the comma before it and leaves the brace.
            text.replace(text[end] == '}' ? at - 1 : at, end + 1 - at, member.Replacement);
        }
        WriteTheSave(text);
    }

    // The status of each expedition that the game holds, and the group to come.
    std::map<std::string, std::string> Board() {
        std::map<std::string, std::string> board;
        for (const ExpeditionPtr& e : Service().AllExpeditions()) board[e->Id()] = EnumName(e->Status());
        board["(the group to come)"] =
            std::to_string(Get<expeditions::ExpeditionService>().Save().ExpeditionOffsetIndex);
        return board;
    }

    // Runs and claims those, the first group of the list unless told, and tells what the board shows then.
    std::vector<std::string> ClaimTheFirstGroup(const std::vector<std::string>& ids = {"dust_survey", "ice_harvest",
                                                                                       "beacon_repair"}) {
        for (const std::string& id : ids) {
            const ExpeditionPtr run = Launch(id);
            EXPECT_TRUE(run->TryForceComplete(EExpeditionCompleteFlag::Success));
            Service().ClaimRewards(*run);
        }
        std::vector<std::string> shown;
        for (const ExpeditionPtr& e : Service().GetExpeditions()) shown.push_back(e->Id());
        return shown;
    }
    // The status of each that the board shows.
    std::map<std::string, std::string> ShownNow() {
        std::map<std::string, std::string> shown;
        for (const ExpeditionPtr& e : Service().GetExpeditions()) shown[e->Id()] = EnumName(e->Status());
        return shown;
    }

    std::vector<EExpeditionStatusType> Relayed;
};

TEST_F(ExpeditionServiceTest, ALaunchSendsTheCrewAwayAndAClaimPaysAndBringsThemBack) {
    Boot();
    std::vector<std::string> shown;
    for (const ExpeditionPtr& e : Service().GetExpeditions()) shown.push_back(e->Id());
    EXPECT_EQ(shown, (std::vector<std::string>{"dust_survey", "ice_harvest", "beacon_repair"}));
    EXPECT_EQ(Find("beacon_repair")->Status(), EExpeditionStatusType::Locked);
    Listen();

    const ExpeditionPtr run = Launch();
    const crew::CrewMemberPtr member = FirstMember();
    EXPECT_EQ(member->CurrentState, CrewMemberState::InExpedition);
    EXPECT_THROW(Service().ClaimRewards(*run), std::logic_error);
    ASSERT_TRUE(run->TryForceComplete(EExpeditionCompleteFlag::Success));
    EXPECT_EQ(Service().TotalSuccessExpedition(), 1);

    const double soft = Soft();
    Service().ClaimRewards(*run);
    EXPECT_EQ(Soft(), soft + 600);
    EXPECT_NE(Get<crew::CrewStation>().GetCrewById(member->Id)->CurrentState, CrewMemberState::InExpedition);
    EXPECT_EQ(run->Status(), EExpeditionStatusType::Claimed);
    EXPECT_EQ(run->AssignedCrewAmount(), 0);
    EXPECT_EQ(Find("beacon_repair")->Status(), EExpeditionStatusType::Available);
    EXPECT_EQ(Relayed, (std::vector{EExpeditionStatusType::InProgress, EExpeditionStatusType::Success,
                                    EExpeditionStatusType::Available, EExpeditionStatusType::Available,
                                    EExpeditionStatusType::Claimed}));
}

// A reward that a float would round is paid to the coin.
TEST_F(ExpeditionServiceTest, ARewardIsPaidToTheCoin) {
    GameTest::Launch();
    std::string data = Resources::LoadText("DefaultConfig/ExpeditionsData", "json").value();
    const size_t at = data.find(R"("Value": 600)");
    ASSERT_NE(at, std::string::npos);
    data.replace(at, 12, R"("Value": 123456789)");
    Resources::Override("DefaultConfig/ExpeditionsData", data);
    Boot();
    const ExpeditionPtr run = Launch();
    ASSERT_TRUE(run->TryForceComplete(EExpeditionCompleteFlag::Success));
    const double soft = Soft();
    Service().ClaimRewards(*run);
    EXPECT_EQ(Soft() - soft, 123456789);
}

TEST_F(ExpeditionServiceTest, ClaimingAWholeGroupShowsTheNext) {
    Boot();
    EXPECT_EQ(ClaimTheFirstGroup(), (std::vector<std::string>{"comet_chase", "greenhouse_run", "derelict_probe"}));
    EXPECT_EQ(Find("dust_survey")->Status(), EExpeditionStatusType::Unavailable);
}

TEST_F(ExpeditionServiceTest, AFailedRunCanBeRetriedOrAbandonedWithTheCrewBack) {
    Boot();
    const ExpeditionPtr run = Launch();
    EXPECT_THROW(Service().AbortFailedExpedition(*run), std::logic_error);
    ASSERT_TRUE(run->TryForceComplete(EExpeditionCompleteFlag::Fail));
    Service().RetryFailedExpedition(*run);
    EXPECT_EQ(run->Status(), EExpeditionStatusType::Available);
    EXPECT_EQ(run->AssignedCrewAmount(), 0);
    EXPECT_NE(FirstMember()->CurrentState, CrewMemberState::InExpedition);

    const ExpeditionPtr again = Launch();
    ASSERT_TRUE(again->TryForceComplete(EExpeditionCompleteFlag::Fail));
    Service().AbortFailedExpedition(*again);
    EXPECT_EQ(again->Status(), EExpeditionStatusType::Available);
    EXPECT_NE(FirstMember()->CurrentState, CrewMemberState::InExpedition);
}

// Each step of a run lands with what it cost or paid: a kill after any of them finds it done and paid once. The launch
// with its crew, a video's time cut, the outcome and the claim.
TEST_F(ExpeditionServiceTest, EveryStepOfARunOutlivesAKill) {
    Boot();
    const auto run = [this] { return Find("dust_survey"); };
    Launch();
    run()->ReduceDuration(TimeSpan::FromSeconds(60));
    const DateTime endsAt = run()->EndTime();
    const TimeSpan left = run()->TimeLeft();
    Kill();
    EXPECT_EQ(run()->Status(), EExpeditionStatusType::InProgress);
    EXPECT_EQ(run()->AssignedCrewAmount(), 1);
    EXPECT_EQ(run()->EndTime(), endsAt);
    EXPECT_EQ(run()->ReduceTimeByAdCount(), 1);
    EXPECT_LE(run()->TimeLeft(), left);

    ASSERT_TRUE(run()->TryForceComplete(EExpeditionCompleteFlag::Success));
    Kill();
    ASSERT_EQ(run()->Status(), EExpeditionStatusType::Success);
    EXPECT_EQ(Service().TotalSuccessExpedition(), 1);

    const double soft = Soft();
    Service().ClaimRewards(*run());
    Kill();
    EXPECT_EQ(run()->Status(), EExpeditionStatusType::Claimed);
    EXPECT_EQ(Soft(), soft + 600);
}

// A video's cut that passes the run's end ends it, with more cut than its length: that is the game's own record, which
// the next start reads without a word.
TEST_F(ExpeditionServiceTest, ACutPastTheEndIsNoDamage) {
    Boot();
    const ExpeditionPtr run = Launch();
    run->ReduceDuration(run->Length() + TimeSpan::FromMinutes(10));
    ASSERT_NE(run->Status(), EExpeditionStatusType::InProgress);
    const EExpeditionStatusType outcome = run->Status();
    Restart(1);
    EXPECT_EQ(Find("dust_survey")->Status(), outcome);
    EXPECT_FALSE(Logs.Contains("SkippedTime"));
}

// A count of successes at the top of an int, which a save handed in may hold within its range, stays there at the next
// success, one that ends in play or while the game is closed, where it went round to below nothing.
TEST_F(ExpeditionServiceTest, ACountOfSuccessesAtTheTopStaysThere) {
    constexpr int kTop = std::numeric_limits<int>::max();
    Boot();
    Launch("dust_survey");
    StepAndLand();
    QuitWithTheSaveChanged("\"TotalSuccessExpedition\":0", "\"TotalSuccessExpedition\":" + ToString(kTop));
    // Ended while closed, a success or not.
    Restart(600);
    EXPECT_EQ(Service().TotalSuccessExpedition(), kTop);
    // And in play.
    const ExpeditionPtr run = Launch("ice_harvest");
    ASSERT_TRUE(run->TryForceComplete(EExpeditionCompleteFlag::Success));
    EXPECT_EQ(Service().TotalSuccessExpedition(), kTop);
    Restart();
    EXPECT_EQ(Service().TotalSuccessExpedition(), kTop);
    EXPECT_FALSE(Logs.Contains("TotalSuccessExpedition"));
}

// A run's count of videos at the top of an int, which a save handed in may hold within its range, stays there at a
// video's cut, which lands at once and outlives a kill, and no further video is offered, where the count went round to
// below nothing, offered 2^31 more videos and was held to 0 with a warning at the next start.
TEST_F(ExpeditionServiceTest, ACountOfVideosAtTheTopStaysThere) {
    constexpr int kTop = std::numeric_limits<int>::max();
    Boot();
    Launch("dust_survey");
    Find("dust_survey")->ReduceDuration(TimeSpan::FromSeconds(60));
    StepAndLand();
    QuitWithTheSaveChanged("\"ReduceTimeByAdCount\":1", "\"ReduceTimeByAdCount\":" + ToString(kTop));
    Restart();
    const TimeSpan left = Find("dust_survey")->TimeLeft();
    Find("dust_survey")->ReduceDuration(TimeSpan::FromSeconds(60));
    EXPECT_EQ(Find("dust_survey")->ReduceTimeByAdCount(), kTop);
    Kill();
    const ExpeditionPtr run = Find("dust_survey");
    EXPECT_EQ(run->ReduceTimeByAdCount(), kTop);
    EXPECT_LE(run->TimeLeft(), left - TimeSpan::FromSeconds(60));
    Restart();
    EXPECT_EQ(Find("dust_survey")->ReduceTimeByAdCount(), kTop);
    EXPECT_FALSE(Logs.Contains("ReduceTimeByAdCount"));
}

// The usual case: the run ends while the game is closed. It is counted and told once, after the boot.
TEST_F(ExpeditionServiceTest, ARunThatEndedWhileClosedIsCountedAndToldAfterTheBoot) {
    Boot();
    const std::string id = Launch()->Id();
    const std::string member = FirstMember()->Id;
    Restart(600);
    const ExpeditionPtr run = Find(id);
    EXPECT_NE(run->Status(), EExpeditionStatusType::InProgress);
    EXPECT_EQ(run->AssignedCrewAmount(), 1);
    EXPECT_EQ(Get<crew::CrewStation>().GetCrewById(member)->CurrentState, CrewMemberState::InExpedition);
    EXPECT_EQ(Service().TotalSuccessExpedition(), run->Status() == EExpeditionStatusType::Success ? 1 : 0);
    const int total = Service().TotalSuccessExpedition();
    Restart(60);
    EXPECT_EQ(Service().TotalSuccessExpedition(), total);
}

// The crew's save follows every posting, the expeditions' only focus changes: crew away on no run come back.
TEST_F(ExpeditionServiceTest, CrewAwayOnNoRunComeBackAtTheStart) {
    Boot();
    Launch();
    const std::string member = FirstMember()->Id;
    const std::filesystem::path save = std::filesystem::path(Host().DataFolder()) / "Saves" / "ExpeditionSave.data";
    Quit();
    std::filesystem::remove(save);
    Restart();
    EXPECT_NE(Get<crew::CrewStation>().GetCrewById(member)->CurrentState, CrewMemberState::InExpedition);
    EXPECT_EQ(Find("dust_survey")->Status(), EExpeditionStatusType::Available);
}

// Shown all at once by a tester, then in groups again after a restart: the group that comes keeps its run.
TEST_F(ExpeditionServiceTest, ShowingAGroupLeavesARunUnderWayAsItIs) {
    Options.Cheats = true;
    Boot();
    Cheat("Expeditions", "Display All Expeditions");
    EXPECT_EQ(Service().GetExpeditions().size(), Service().AllExpeditions().size());
    Launch();
    const std::string member = FirstMember()->Id;
    Restart(1);
    EXPECT_EQ(Find("dust_survey")->Status(), EExpeditionStatusType::InProgress);
    EXPECT_EQ(Find("dust_survey")->AssignedCrewAmount(), 1);
    EXPECT_EQ(Find("ice_harvest")->Status(), EExpeditionStatusType::Available);
    EXPECT_EQ(Get<crew::CrewStation>().GetCrewById(member)->CurrentState, CrewMemberState::InExpedition);
}

// A config bounds the runs that may be launched, never one under way: a run that a published config leaves out, or
// renames, goes on under the built-in expedition of its id, counting down with its crew away, and is shown until it is
// claimed and paid once, or abandoned, and then offered no more while the config lacks it, where it stood still,
// unseen, and its crew came back to the station meanwhile.
TEST_F(ExpeditionServiceTest, ARunThatAPublishedConfigLeavesOutGoesOnUntilItEnds) {
    using expeditions::ExpeditionsDataConfig;
    Boot();
    const auto builtIn = persistence::ReadBuiltInConfig<ExpeditionsDataConfig>(expeditions::kExpeditionsDataPath);
    const std::string member = FirstMember()->Id;
    const TimeSpan length = Launch("dust_survey")->TimeLeft();
    ExpeditionsDataConfig published = builtIn;
    published.Expeditions.erase(published.Expeditions.begin());
    Publish(expeditions::kExpeditionsDataKey, ToJson(published));
    Restart(60);
    ASSERT_NO_FATAL_FAILURE(ExpectUnderWay("dust_survey", length - TimeSpan::FromSeconds(60), member));
    ASSERT_NO_FATAL_FAILURE(EndAndClaim("dust_survey", 600, member));
    Restart(1);
    EXPECT_FALSE(Find("dust_survey"));

    // Renamed, and abandoned once it fails.
    Launch("ice_harvest");
    published.Expeditions.front().Id = "ice_harvest_2";
    Publish(expeditions::kExpeditionsDataKey, ToJson(published));
    Restart(60);
    ExpeditionPtr run = Find("ice_harvest");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->Status(), EExpeditionStatusType::InProgress);
    EXPECT_TRUE(Find("ice_harvest_2"));
    ASSERT_TRUE(run->TryForceComplete(EExpeditionCompleteFlag::Fail));
    Service().AbortFailedExpedition(*run);
    EXPECT_FALSE(Shown("ice_harvest"));
    EXPECT_NE(Get<crew::CrewStation>().GetCrewById(member)->CurrentState, CrewMemberState::InExpedition);
}

// A run of an expedition that only a published config has goes on once a config without it is published, under the
// expedition that its record carries: shown and counting down with its crew away, through a kill, and paid once as
// that config promised, where it stood unseen and its crew came back. A record of an earlier game, which carries
// none, is kept as saved with its crew away, and ends to be claimed once a config has it again.
TEST_F(ExpeditionServiceTest, ARunOfAnExpeditionOnlyAPublishedConfigHasGoesOnWithoutIt) {
    using expeditions::ExpeditionsDataConfig;
    const auto away = [this](const std::string& member) {
        return Get<crew::CrewStation>().GetCrewById(member)->CurrentState == CrewMemberState::InExpedition;
    };
    Boot();
    const auto builtIn = persistence::ReadBuiltInConfig<ExpeditionsDataConfig>(expeditions::kExpeditionsDataPath);
    ExpeditionsDataConfig published = builtIn;
    expeditions::ExpeditionData probe = builtIn.Expeditions.front();
    probe.Id = "deep_probe";
    probe.UnlockConditions.clear();
    probe.Rewards = {{.Type = "soft", .Value = 777}};
    published.Expeditions.insert(published.Expeditions.begin(), probe);
    Publish(expeditions::kExpeditionsDataKey, ToJson(published));
    Restart(1);
    const std::string member = FirstMember()->Id;
    const TimeSpan length = Launch("deep_probe")->TimeLeft();
    Publish(expeditions::kExpeditionsDataKey, ToJson(builtIn));
    Restart(60);
    ASSERT_NO_FATAL_FAILURE(ExpectUnderWay("deep_probe", length - TimeSpan::FromSeconds(60), member));
    Kill(60);
    ASSERT_NO_FATAL_FAILURE(ExpectUnderWay("deep_probe", length - TimeSpan::FromSeconds(120), member));
    const double soft = Soft();
    ASSERT_NO_FATAL_FAILURE(EndAndClaim("deep_probe", 777, member));
    Restart(1);
    EXPECT_FALSE(Find("deep_probe"));
    EXPECT_EQ(Soft(), soft + 777);

    // The record of an earlier game carries no expedition.
    Publish(expeditions::kExpeditionsDataKey, ToJson(published));
    Restart(1);
    Launch("deep_probe");
    Publish(expeditions::kExpeditionsDataKey, ToJson(builtIn));
    std::string text = TheSaveAtTheQuit();
    const size_t carried = text.find(",\"Expedition\":{");
    ASSERT_NE(carried, std::string::npos) << text;
    int depth = 0;
    size_t end = text.find('{', carried);
    do {
        depth += text[end] == '{' ? 1 : text[end] == '}' ? -1 : 0;
    } while (depth > 0 && ++end < text.size());
    text.erase(carried, end + 1 - carried);
    WriteTheSave(text);
    for (int start = 0; start < 2; ++start) {
        Restart(60);
        EXPECT_FALSE(Find("deep_probe"));
        EXPECT_TRUE(away(member));
    }
    Publish(expeditions::kExpeditionsDataKey, ToJson(published));
    Restart(length.TotalSeconds());
    const ExpeditionPtr run = Find("deep_probe");
    ASSERT_TRUE(run);
    ASSERT_NE(run->Status(), EExpeditionStatusType::InProgress);
    EXPECT_TRUE(away(member));
    if (run->Status() == EExpeditionStatusType::Success) {
        const double before = Soft();
        Service().ClaimRewards(*run);
        EXPECT_EQ(Soft(), before + 777);
    } else {
        Service().AbortFailedExpedition(*run);
    }
    EXPECT_FALSE(away(member));
}

// A published list shorter than a group, over some starts, leaves the groups of a later config as they go: the group
// that it shows is followed by another, where the offset grew by one at every start and the next group of the built-in
// config lay past its end, so that the list showed none.
TEST_F(ExpeditionServiceTest, AListShorterThanAGroupLeavesTheGroupsOfALaterConfigGoingRound) {
    using expeditions::ExpeditionsDataConfig;
    Boot();
    const auto builtIn = persistence::ReadBuiltInConfig<ExpeditionsDataConfig>(expeditions::kExpeditionsDataPath);
    ExpeditionsDataConfig shortList;
    shortList.Expeditions = {builtIn.Expeditions.front()};
    Publish(expeditions::kExpeditionsDataKey, ToJson(shortList));
    for (int start = 0; start < 5; ++start) Restart(1);
    Publish(expeditions::kExpeditionsDataKey, ToJson(builtIn));
    Restart(1);
    const std::vector<ExpeditionPtr> group = Service().GetExpeditions();
    ASSERT_EQ(group.size(), 3u);
    // In its order, as each unlocks the next.
    for (const ExpeditionPtr& run : group) {
        Launch(run->Id());
        ASSERT_TRUE(run->TryForceComplete(EExpeditionCompleteFlag::Success));
        Service().ClaimRewards(*run);
    }
    EXPECT_EQ(Service().GetExpeditions().size(), 3u);
}

// A published list short of one expedition of the board shows the board as it stood, less that one where no run of
// it is under way, and the built-in list again brings it back as it stood, over restarts: no later group is shown,
// where the start under the short list, its shown ones fewer than a group, showed the next group, and the start
// under the built-in one, its shown ones more than a group, another, which opened for good runs that were shut.
class ShortListTest : public ExpeditionServiceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShortListTest, LeavesTheBoardAsItStood) {
    using expeditions::ExpeditionsDataConfig;
    Boot();
    const auto builtIn = persistence::ReadBuiltInConfig<ExpeditionsDataConfig>(expeditions::kExpeditionsDataPath);
    Launch("dust_survey");
    Restart(1);
    const std::map<std::string, std::string> board = Board();
    ExpeditionsDataConfig shortList = builtIn;
    std::erase_if(shortList.Expeditions, [](const auto& e) { return e.Id == GetParam(); });
    Publish(expeditions::kExpeditionsDataKey, ToJson(shortList));
    for (int start = 0; start < 2; ++start) {
        Restart(1);
        std::map<std::string, std::string> expected = board;
        // A run under way goes on; an idle one is not offered while the list lacks it.
        if (GetParam() != std::string("dust_survey")) expected.erase(GetParam());
        EXPECT_EQ(Board(), expected) << "start " << start << " under the short list";
    }
    Publish(expeditions::kExpeditionsDataKey, ToJson(builtIn));
    for (int start = 0; start < 2; ++start) {
        Restart(1);
        EXPECT_EQ(Board(), board) << "start " << start << " under the built-in list";
    }
}

INSTANTIATE_TEST_SUITE_P(ExpeditionServiceTest, ShortListTest,
                         ::testing::Values("dust_survey", "ice_harvest", "beacon_repair"));

// A board that shows more than a group, as an earlier build left it under a short list, is a group again at the
// next start and stands so at every later one, keeping its run under way with its crew away and the claimed one as
// claimed, those that it puts away taken from the end of the config, where it stood at six for good.
TEST_F(ShortListTest, ABoardOfMoreThanAGroupIsAGroupAgainAndKeepsItsRun) {
    Boot();
    const ExpeditionPtr ice = Launch("ice_harvest");
    ASSERT_TRUE(ice->TryForceComplete(EExpeditionCompleteFlag::Success));
    Service().ClaimRewards(*ice);
    const std::string member = FirstMember()->Id;
    Launch("greenhouse_run");
    Restart(1);
    ASSERT_NO_FATAL_FAILURE(Spoil({{"comet_chase", "Status", R"("Status":"Available",)"},
                                   {"derelict_probe", "Status", R"("Status":"Locked",)"}}));
    const std::map<std::string, std::string> group = {
        {"dust_survey", "Available"}, {"ice_harvest", "Claimed"}, {"greenhouse_run", "InProgress"}};
    for (int start = 0; start < 3; ++start) {
        if (start == 2) {
            Kill(1);
        } else {
            Restart(1);
        }
        EXPECT_EQ(ShownNow(), group) << "start " << start;
        EXPECT_EQ(Get<crew::CrewStation>().GetCrewById(member)->CurrentState, CrewMemberState::InExpedition);
    }
}

// The board holds as many as its config says, over any published list that comes and goes: what it shows stands, a
// run under way with its crew away, a claimed one claimed, and it is refilled only to its count, once all that it
// shows of the list in use is claimed. Where a short list lacks what it shows, the places of those stay theirs while
// the board shows some of that list, and go with the turn of the board; a list that lacks the whole board is offered
// beside them, and they wait as they stood for the full list, however the board was played under the short one.
// Before, a start under a list that lacked the whole board showed its next group beside the records of the old one,
// and the full list again showed six, then gave up the old board for good; a claim under a list that lacked one of the
// board showed a group more beside the rest.
struct BoardUnderAShortList : NamedRow {
    // What the short list lacks of the full one.
    std::vector<std::string> Lacking;
    // A run under way when the short list comes, or none.
    const char* Run;
    // Whether the board is played out under the short list before the full list comes back.
    bool PlayedUnderIt;
    // Whether the last start under the short list follows a kill.
    bool Killed;
};

class BoardTest : public ExpeditionServiceTest, public ::testing::WithParamInterface<BoardUnderAShortList> {
protected:
    // Claims every one that the board shows, as a player would, runs first, until it turns (none of what it showed is
    // shown, and none shown is claimed), checking after each step that it never shows more than a group; the runs
    // that it kept go on under way until they are claimed.
    void PlayOut() {
        const std::vector<ExpeditionPtr> board = Service().GetExpeditions();
        const auto turned = [&] {
            const std::vector<ExpeditionPtr> shown = Service().GetExpeditions();
            return std::ranges::none_of(shown, [&](const ExpeditionPtr& e) {
                return e->Status() == EExpeditionStatusType::Claimed || std::ranges::find(board, e) != board.end();
            });
        };
        for (int step = 0; !turned(); ++step) {
            ASSERT_LT(step, 12) << "the board never turns";
            std::vector<ExpeditionPtr> left = Service().GetExpeditions();
            // Runs first, as their crew may be all there is.
            std::ranges::stable_partition(
                left, [](const ExpeditionPtr& e) { return e->Status() == EExpeditionStatusType::InProgress; });
            const auto next = std::ranges::find_if(left, [](const ExpeditionPtr& e) {
                return e->Status() != EExpeditionStatusType::Locked && e->Status() != EExpeditionStatusType::Claimed;
            });
            ASSERT_NE(next, left.end()) << "the board offers nothing and stands";
            const ExpeditionPtr run = *next;
            if (run->Status() == EExpeditionStatusType::Available) {
                for (const crew::CrewMemberPtr& m : Get<crew::CrewStation>().GetAllCrew())
                    if (m->CurrentState != CrewMemberState::InExpedition && run->TryAssignCrew(m, -1)) break;
                ASSERT_GT(run->AssignedCrewAmount(), 0) << "no one to send on " << run->Id();
                run->Start();
            }
            ASSERT_TRUE(run->TryForceComplete(EExpeditionCompleteFlag::Success)) << run->Id();
            Service().ClaimRewards(*run);
            ASSERT_LE(Service().GetExpeditions().size(), 3u) << "after the claim of " << run->Id();
        }
        // The next group.
        ASSERT_EQ(Service().GetExpeditions().size(), 3u);
    }
    // Each of `stood` is shown as it was, and no more than a group is.
    void ExpectStands(const std::map<std::string, std::string>& stood, const std::string& when) {
        const std::map<std::string, std::string> shown = ShownNow();
        EXPECT_LE(shown.size(), 3u) << when;
        for (const auto& [id, status] : stood) {
            const auto it = shown.find(id);
            EXPECT_TRUE(it != shown.end() && it->second == status) << id << " " << status << " " << when;
        }
    }
};

TEST_P(BoardTest, ShowsItsCountAndKeepsWhatStood) {
    using expeditions::ExpeditionsDataConfig;
    const BoardUnderAShortList& row = GetParam();
    Boot();
    // The full list, each of it open to anyone, so that the board can be played out with the crew of a new game.
    auto builtIn = persistence::ReadBuiltInConfig<ExpeditionsDataConfig>(expeditions::kExpeditionsDataPath);
    for (expeditions::ExpeditionData& e : builtIn.Expeditions) e.Requirements.clear();
    Publish(expeditions::kExpeditionsDataKey, ToJson(builtIn));
    Restart(1);
    std::string member;
    if (*row.Run) {
        member = FirstMember()->Id;
        Launch(row.Run);
    }
    Restart(1);
    const std::map<std::string, std::string> before = ShownNow();
    ExpeditionsDataConfig shortList = builtIn;
    std::erase_if(shortList.Expeditions,
                  [&](const auto& e) { return std::ranges::find(row.Lacking, e.Id) != row.Lacking.end(); });
    Publish(expeditions::kExpeditionsDataKey, ToJson(shortList));
    // Those that the short list lacks are not offered, but a run of one stands. A board left with nothing of the short
    // list offers it to its count beside such a run; one that shows some of it holds the places of those that the
    // list lacks.
    std::map<std::string, std::string> stood = before;
    for (const std::string& id : row.Lacking)
        if (id != row.Run) stood.erase(id);
    const bool offersTheList = std::ranges::all_of(
        stood, [&](const auto& entry) { return std::ranges::find(row.Lacking, entry.first) != row.Lacking.end(); });
    const size_t count = offersTheList ? 3 : stood.size();
    for (int start = 0; start < 2; ++start) {
        if (start == 1 && row.Killed) {
            Kill(1);
        } else {
            Restart(1);
        }
        const std::string when = "at start " + std::to_string(start) + " under the short list";
        ASSERT_NO_FATAL_FAILURE(ExpectStands(stood, when));
        EXPECT_EQ(Service().GetExpeditions().size(), count) << when;
        stood = ShownNow();
    }
    if (*row.Run) {
        EXPECT_EQ(Get<crew::CrewStation>().GetCrewById(member)->CurrentState, CrewMemberState::InExpedition);
    }
    if (row.PlayedUnderIt) {
        ASSERT_NO_FATAL_FAILURE(PlayOut());
        Restart(1);
        stood = ShownNow();
    }
    // What it held is back in its place, where nothing of the short list turned it; a run of it claimed meanwhile
    // holds its place as claimed.
    if (offersTheList || !row.PlayedUnderIt) {
        stood = before;
        if (row.PlayedUnderIt && *row.Run) stood[row.Run] = "Claimed";
    }
    Publish(expeditions::kExpeditionsDataKey, ToJson(builtIn));
    for (int start = 0; start < 2; ++start) {
        Restart(1);
        const std::string when = "at start " + std::to_string(start) + " under the full list";
        ASSERT_NO_FATAL_FAILURE(ExpectStands(stood, when));
        EXPECT_EQ(Service().GetExpeditions().size(), 3u) << when;
    }
    ASSERT_NO_FATAL_FAILURE(PlayOut());
    if (*row.Run) {
        EXPECT_NE(Get<crew::CrewStation>().GetCrewById(member)->CurrentState, CrewMemberState::InExpedition);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ExpeditionServiceTest, BoardTest,
    ::testing::Values(
        BoardUnderAShortList{"WholeBoard", {"dust_survey", "ice_harvest", "beacon_repair"}, "", false, false},
        BoardUnderAShortList{"WholeBoardKilled", {"dust_survey", "ice_harvest", "beacon_repair"}, "", false, true},
        BoardUnderAShortList{"WholeBoardPlayed", {"dust_survey", "ice_harvest", "beacon_repair"}, "", true, false},
        BoardUnderAShortList{
            "WholeBoardWithARun", {"dust_survey", "ice_harvest", "beacon_repair"}, "dust_survey", false, false},
        BoardUnderAShortList{
            "WholeBoardWithARunPlayed", {"dust_survey", "ice_harvest", "beacon_repair"}, "dust_survey", true, false},
        BoardUnderAShortList{"OneIdlePlayed", {"ice_harvest"}, "", true, false},
        BoardUnderAShortList{"TheRunPlayed", {"dust_survey"}, "dust_survey", true, true}),
    RowName<BoardUnderAShortList>);

// A failed run of an expedition that the config in use lacks, retried, cannot be launched again, and the board fills
// its place from the next group, only to its count; where after the retry it stood available, to be launched from the
// setup window that the retry opens.
TEST_F(ExpeditionServiceTest, ARetriedRunThatTheConfigLacksIsOfferedNoMore) {
    using expeditions::ExpeditionsDataConfig;
    Boot();
    ExpeditionsDataConfig published =
        persistence::ReadBuiltInConfig<ExpeditionsDataConfig>(expeditions::kExpeditionsDataPath);
    Launch("dust_survey");
    std::erase_if(published.Expeditions, [](const auto& e) { return e.Id == "dust_survey"; });
    Publish(expeditions::kExpeditionsDataKey, ToJson(published));
    Restart(1);
    const ExpeditionPtr run = Find("dust_survey");
    ASSERT_TRUE(run && run->TryForceComplete(EExpeditionCompleteFlag::Fail));
    Service().RetryFailedExpedition(*run);
    EXPECT_EQ(run->Status(), EExpeditionStatusType::Unavailable);
    EXPECT_FALSE(Shown("dust_survey"));
    EXPECT_NE(FirstMember()->CurrentState, CrewMemberState::InExpedition);
    EXPECT_EQ(Service().GetExpeditions().size(), 3u);
    Restart(1);
    EXPECT_EQ(Service().GetExpeditions().size(), 3u);
}

// The testers' reset under a list that lacks one of the board shows the list's first group, where it offered the last
// one beside the place that the board held for the one that the list lacks.
TEST_F(ExpeditionServiceTest, AResetUnderAListThatLacksOneOfTheBoardShowsItsFirstGroup) {
    using expeditions::ExpeditionsDataConfig;
    Boot();
    ExpeditionsDataConfig published =
        persistence::ReadBuiltInConfig<ExpeditionsDataConfig>(expeditions::kExpeditionsDataPath);
    std::erase_if(published.Expeditions, [](const auto& e) { return e.Id == "beacon_repair"; });
    Publish(expeditions::kExpeditionsDataKey, ToJson(published));
    Restart(1);
    Service().ResetAllExpeditionsProgress();
    std::vector<std::string> shown;
    for (const ExpeditionPtr& e : Service().GetExpeditions()) shown.push_back(e->Id());
    EXPECT_EQ(shown, (std::vector<std::string>{"dust_survey", "ice_harvest", "comet_chase"}));
}

// A run under way keeps the odds that it was launched at: a published config that counts a crew's points lower (or
// higher) bounds the runs that may be launched, where the start counted the run's points again under it and a run
// launched with every chance ended on none. Points that the file spoilt are counted again from the crew, under the
// config in use.
TEST_F(ExpeditionServiceTest, APublishedWorthOfTheCrewLeavesTheOddsOfARunUnderWay) {
    using expeditions::ExpeditionGlobalData;
    Boot();
    const float launched = Launch("dust_survey")->SuccessRate();
    ASSERT_GT(launched, 0);
    const ExpeditionGlobalData builtIn =
        persistence::ReadBuiltInConfig<ExpeditionGlobalData>(expeditions::kExpeditionsGlobalPath);
    ExpeditionGlobalData worthless = builtIn;
    for (auto& [job, worth] : worthless.AstronautTypeCoefficients) worth = 0;
    worthless.PointsIfRequirementsMet = 0;
    const auto rate = [this] {
        const ExpeditionPtr run = Find("dust_survey");
        EXPECT_TRUE(run && run->Status() == EExpeditionStatusType::InProgress);
        return run ? run->SuccessRate() : -1;
    };
    Publish(expeditions::kExpeditionsGlobalKey, ToJson(worthless));
    for (int start = 0; start < 2; ++start) {
        Restart(60);
        EXPECT_EQ(rate(), launched) << "start " << start;
    }
    Publish(expeditions::kExpeditionsGlobalKey, ToJson(builtIn));
    Restart(60);
    EXPECT_EQ(rate(), launched);
    Publish(expeditions::kExpeditionsGlobalKey, ToJson(worthless));
    ASSERT_NO_FATAL_FAILURE(Spoil({{"dust_survey", "CrewPoints", R"("CrewPoints":1000000,)"}}));
    Restart(60);
    EXPECT_EQ(rate(), 0);
}

// A published expedition bounds the runs that may be launched, never one under way: the points that it asks and the
// reward that it pays are those that the run was launched with, until it is claimed.
TEST_F(ExpeditionServiceTest, APublishedExpeditionLeavesTheOddsAndTheRewardOfARunUnderWay) {
    Boot();
    const auto published = BuiltInExpeditionsWith([](expeditions::ExpeditionData& expedition) {
        if (expedition.Id == "dust_survey") expedition.ExpeditionPoints = 1'000'000'000;
        PayOneCoinForIceHarvest(expedition);
    });
    const float launched = Launch("dust_survey")->SuccessRate();
    ASSERT_EQ(launched, 1);
    const crew::CrewMemberPtr second = Get<crew::ICrewFactory>().CreateModelById("003");
    ASSERT_TRUE(Get<crew::CrewService>().TryHire(second));
    ASSERT_TRUE(Find("ice_harvest")->TryAssignCrew(second, -1));
    Find("ice_harvest")->Start();
    Publish(expeditions::kExpeditionsDataKey, ToJson(published));
    Restart(60);
    EXPECT_EQ(Find("dust_survey")->SuccessRate(), launched);
    StepSeconds(300);
    EXPECT_EQ(Find("dust_survey")->Status(), EExpeditionStatusType::Success);
    const ExpeditionPtr harvest = Find("ice_harvest");
    ASSERT_TRUE(harvest->TryForceComplete(EExpeditionCompleteFlag::Success));
    const double soft = Soft();
    Service().ClaimRewards(*harvest);
    EXPECT_EQ(Soft(), soft + 400);
}

// The mission of coins claimed from expeditions counts what a claim paid: a run launched before a published reward
// pays the reward that it was launched with, and the mission counts that, not the published one.
TEST_F(ExpeditionServiceTest, TheMissionOfClaimedCoinsCountsWhatTheClaimPaid) {
    Boot();
    const auto published = BuiltInExpeditionsWith(PayOneCoinForIceHarvest);
    Launch("ice_harvest");
    Publish(expeditions::kExpeditionsDataKey, ToJson(published));
    Restart(60);
    auto mission = Injections().Create<missions::ClaimRewardFromExpeditionMission>();
    mission->SetConfig(missions::MissionConfig{
        .Id = 99, .ObjectiveQuantity = 1'000'000, .ObjectiveLocalizationKey = "daily_claim_expedition"});
    station::ICommandModuleLevel level;
    missions::MissionInitializator initializator;
    mission->StartMission(std::make_shared<missions::MissionSave>(), 0, missions::DefaultObjectiveMultipliers(),
                          missions::ETimePeriodMission::Daily, level, initializator);
    const ExpeditionPtr harvest = Find("ice_harvest");
    ASSERT_TRUE(harvest->TryForceComplete(EExpeditionCompleteFlag::Success));
    const double soft = Soft();
    Service().ClaimRewards(*harvest);
    ASSERT_EQ(Soft(), soft + 400);
    EXPECT_EQ(mission->CurrentProgress(), 400);
}

// A run's launch copy with one value of its reward spoilt costs that value alone: the claim pays what the config in
// use tells of it, as a copy that lacks the reward does, where an amount that cannot be read paid nothing and a kind
// that is no name paid nothing either.
struct SpoiltLaunchReward : test::NamedRow {
    const char* Entry;  // the first entry of the launch copy's reward, as the file then holds it
};

class SpoiltLaunchRewardTest : public ExpeditionServiceTest, public testing::WithParamInterface<SpoiltLaunchReward> {};

TEST_P(SpoiltLaunchRewardTest, PaysWhatTheConfigTellsOfIt) {
    Boot();
    Launch("dust_survey");
    StepAndLand();
    std::string text = TheSaveAtTheQuit();
    const size_t copy = text.find("\"Expedition\":{", text.find("\"Id\":\"dust_survey\""));
    ASSERT_NE(copy, std::string::npos) << text;
    const size_t first = text.find("\"Rewards\":[{", copy);
    ASSERT_NE(first, std::string::npos) << text;
    const size_t at = first + std::string_view("\"Rewards\":[").size();
    text.replace(at, text.find('}', at) + 1 - at, GetParam().Entry);
    WriteTheSave(text);
    Restart(60);
    const ExpeditionPtr run = Find("dust_survey");
    ASSERT_TRUE(run && run->TryForceComplete(EExpeditionCompleteFlag::Success));
    const double soft = Soft();
    Service().ClaimRewards(*run);
    // The game's own dust survey pays 600 coins, once: a kill after the claim has landed, or a quit, pays nothing more.
    EXPECT_EQ(Soft(), soft + 600);
    StepAndLand();
    for (const bool killed : {true, false}) {
        if (killed) {
            Kill(60);
        } else {
            Restart(60);
        }
        EXPECT_EQ(Soft(), soft + 600) << killed;
        EXPECT_NE(Find("dust_survey")->Status(), EExpeditionStatusType::Success) << killed;
    }
    Logs.Claim("ExpeditionSave");
}

INSTANTIATE_TEST_SUITE_P(Spoils, SpoiltLaunchRewardTest,
                         testing::Values(SpoiltLaunchReward{{"AsWritten"}, R"({"Type":"soft","Value":600.0})"},
                                         SpoiltLaunchReward{{"AmountNoNumber"}, R"({"Type":"soft","Value":"NaN"})"},
                                         SpoiltLaunchReward{{"AmountNull"}, R"({"Type":"soft","Value":null})"},
                                         SpoiltLaunchReward{{"KindNoText"}, R"({"Type":[7],"Value":600.0})"},
                                         SpoiltLaunchReward{{"KindNotPaid"}, R"({"Type":"zz","Value":600.0})"},
                                         SpoiltLaunchReward{{"KindNone"}, R"({"Type":"","Value":600.0})"}),
                         test::RowName<SpoiltLaunchReward>);

// A published reward of a kind that the claim has nothing to pay in, past an expedition's rewards in the game's own
// config, is left out with a warning that names the config and the entry, one that lacks its kind as well, and one in
// the place of a reward of the game's own keeps that reward whole, its amount with its kind, at each start that reads
// it: the run shows and pays the game's own rewards alone, and the game's own config published again changes nothing.
// Such a reward was shown as coins, and its claim flew coins and paid nothing.
TEST_F(ExpeditionServiceTest, APublishedRewardOfAKindThatIsNotPaidIsLeftOut) {
    using expeditions::ExpeditionData;
    Boot();
    const expeditions::ExpeditionsDataConfig builtIn = BuiltInExpeditionsWith([](ExpeditionData&) {});
    const auto rewardsOf = [](const expeditions::ExpeditionsDataConfig& config, const std::string& id) {
        for (const ExpeditionData& expedition : config.Expeditions)
            if (expedition.Id == id) return ToJson(expedition.Rewards).ToText();
        return std::string("none");
    };
    const auto changed = [](const std::string& id, const std::function<void(ExpeditionData&)>& change) {
        return ToJson(BuiltInExpeditionsWith([&](ExpeditionData& expedition) {
            if (expedition.Id == id) change(expedition);
        }));
    };
    std::string lacking =
        changed("greenhouse_run", [](ExpeditionData& e) { e.Rewards.push_back({.Type = "", .Value = 500}); }).ToText();
    const std::string kindOfNone = R"({"Type":"","Value":500)";
    ASSERT_NE(lacking.find(kindOfNone), std::string::npos) << lacking;
    lacking.replace(lacking.find(kindOfNone), kindOfNone.size(), R"({"Value":500)");
    const struct {
        const char* Id;
        Json Published;
        std::string Warning;
        // The coins that the game's own rewards pay.
        double Paid;
    } rows[] = {
        {"dust_survey",
         changed("dust_survey", [](ExpeditionData& e) { e.Rewards.push_back({.Type = "zz", .Value = 500}); }),
         "Rewards[1].Type: \"zz\" is no currency or resource that the game pays: the record is left out", 600},
        {"ice_harvest",
         changed("ice_harvest", [](ExpeditionData& e) { e.Rewards[0] = {.Type = "zz", .Value = 120000}; }),
         "Rewards[0].Type: \"zz\" is no currency or resource that the game pays; the entry that it is read over is "
         "kept",
         400},
        {"greenhouse_run", Json::Parse(lacking),
         "Rewards[2].Type: none is given, and \"\" is no currency or resource that the game pays: the record is left "
         "out",
         1200},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Id);
        for (const bool published : {true, false}) {
            Publish(expeditions::kExpeditionsDataKey, published ? row.Published : ToJson(builtIn));
            for (int start = 0; start < 2; ++start) {
                Restart();
                ASSERT_TRUE(Find(row.Id)) << published;
                EXPECT_EQ(ToJson(Find(row.Id)->Rewards()).ToText(), rewardsOf(builtIn, row.Id)) << published;
                EXPECT_EQ(Logs.Claim(row.Warning), published) << "start " << start;
                EXPECT_FALSE(Logs.Claim("published config ExpeditionsData")) << published << " start " << start;
            }
            if (!published) continue;
            const ExpeditionPtr run = Launch(row.Id);
            ASSERT_TRUE(run->TryForceComplete(EExpeditionCompleteFlag::Success));
            const double soft = Soft();
            const double gems = Get<balance::ICurrencyBalance>().GetCurrency("hard").Amount();
            Service().ClaimRewards(*run);
            EXPECT_EQ(Soft(), soft + row.Paid);
            EXPECT_EQ(Get<balance::ICurrencyBalance>().GetCurrency("hard").Amount(), gems);
        }
    }
}

// A published count of more or fewer refills the board to it, or puts away the idle ones past it from the end, and
// keeps it so over restarts, a run under way standing with its crew away, where a count of four showed a whole group
// of four beside the three shown, and a count of two left all three shown.
TEST_F(ExpeditionServiceTest, APublishedCountIsWhatTheBoardHolds) {
    using expeditions::ExpeditionGlobalData;
    Boot();
    const std::string member = FirstMember()->Id;
    Launch("dust_survey");
    Restart(1);
    ExpeditionGlobalData global =
        persistence::ReadBuiltInConfig<ExpeditionGlobalData>(expeditions::kExpeditionsGlobalPath);
    std::map<std::string, std::string> stood = ShownNow();
    for (const int count : {4, 2, 3}) {
        global.MaxActiveExpeditions = count;
        Publish(expeditions::kExpeditionsGlobalKey, ToJson(global));
        for (int start = 0; start < 2; ++start) {
            Restart(1);
            const std::map<std::string, std::string> shown = ShownNow();
            EXPECT_EQ(shown.size(), static_cast<size_t>(count)) << "count " << count << " start " << start;
            EXPECT_EQ(shown.count("dust_survey") ? shown.at("dust_survey") : "", "InProgress") << "count " << count;
            // Those that stood and still fit stand, as they were.
            for (const auto& [id, status] : stood) {
                if (shown.size() < stood.size()) continue;
                EXPECT_EQ(shown.count(id) ? shown.at(id) : "", status) << id;
            }
            EXPECT_EQ(Get<crew::CrewStation>().GetCrewById(member)->CurrentState, CrewMemberState::InExpedition);
        }
        stood = ShownNow();
    }
}

// A count published and then the built-in one again leaves the board where it was in the list: once the group
// that it shows is claimed, the next group comes, where a count of five took the board's place back to the start
// of the list and the claimed group came again at once, paid again.
TEST_F(ExpeditionServiceTest, ACountPublishedAndTakenBackLeavesTheNextGroupAsItWas) {
    using expeditions::ExpeditionGlobalData;
    Boot();
    ExpeditionGlobalData global =
        persistence::ReadBuiltInConfig<ExpeditionGlobalData>(expeditions::kExpeditionsGlobalPath);
    const int builtIn = global.MaxActiveExpeditions;
    for (const int count : {5, builtIn}) {
        global.MaxActiveExpeditions = count;
        Publish(expeditions::kExpeditionsGlobalKey, ToJson(global));
        Restart(1);
    }
    EXPECT_EQ(ClaimTheFirstGroup(), (std::vector<std::string>{"comet_chase", "greenhouse_run", "derelict_probe"}));
}

// A count raised is refilled from the group that the board shows, so that the next group, which a turn opens, is
// whole, where the refill took the second of the next group of four.
TEST_F(ExpeditionServiceTest, ACountRaisedIsRefilledFromTheGroupShown) {
    using expeditions::ExpeditionGlobalData;
    Boot();
    ExpeditionGlobalData global =
        persistence::ReadBuiltInConfig<ExpeditionGlobalData>(expeditions::kExpeditionsGlobalPath);
    global.MaxActiveExpeditions = 4;
    Publish(expeditions::kExpeditionsGlobalKey, ToJson(global));
    Restart(1);
    const std::vector<std::string> board{"dust_survey", "ice_harvest", "beacon_repair", "comet_chase"};
    std::vector<std::string> shown;
    for (const ExpeditionPtr& e : Service().GetExpeditions()) shown.push_back(e->Id());
    EXPECT_EQ(shown, board);
    Restart(1);
    shown.clear();
    for (const ExpeditionPtr& e : Service().GetExpeditions()) shown.push_back(e->Id());
    EXPECT_EQ(shown, board) << "after a restart";
}

// A count of more than the list holds shows the whole list, where it showed no more than the group that stood.
TEST_F(ExpeditionServiceTest, ACountOfMoreThanTheListShowsTheWholeList) {
    using expeditions::ExpeditionGlobalData;
    Boot();
    ExpeditionGlobalData global =
        persistence::ReadBuiltInConfig<ExpeditionGlobalData>(expeditions::kExpeditionsGlobalPath);
    global.MaxActiveExpeditions = static_cast<int>(Service().AllExpeditions().size()) + 1;
    Publish(expeditions::kExpeditionsGlobalKey, ToJson(global));
    Restart(1);
    EXPECT_EQ(Service().GetExpeditions().size(), Service().AllExpeditions().size());
}

// A published list shorter than a group, of expeditions that the board does not show, offers them beside a run under
// way, which goes on with its crew away, and once claimed they are not offered again; where the board read "No
// expeditions right now." while it was published, or showed the run alone.
struct ShortListBesideTheBoard : NamedRow {
    std::vector<std::string> List;
    // A run under way when the list comes, or none.
    const char* Run;
};

class ShortListBesideTheBoardTest : public ExpeditionServiceTest,
                                    public ::testing::WithParamInterface<ShortListBesideTheBoard> {};

TEST_P(ShortListBesideTheBoardTest, OffersItOnce) {
    using expeditions::ExpeditionsDataConfig;
    const ShortListBesideTheBoard& row = GetParam();
    Boot();
    const auto builtIn = persistence::ReadBuiltInConfig<ExpeditionsDataConfig>(expeditions::kExpeditionsDataPath);
    const std::string member = FirstMember()->Id;
    if (*row.Run) Launch(row.Run);
    ExpeditionsDataConfig published = builtIn;
    std::erase_if(published.Expeditions,
                  [&](const auto& e) { return std::ranges::find(row.List, e.Id) == row.List.end(); });
    ASSERT_EQ(published.Expeditions.size(), row.List.size());
    Publish(expeditions::kExpeditionsDataKey, ToJson(published));
    for (int start = 0; start < 2; ++start) {
        Restart(1);
        for (const std::string& id : row.List) EXPECT_TRUE(Shown(id)) << id << " start " << start;
        EXPECT_EQ(Service().GetExpeditions().size(), row.List.size() + (*row.Run ? 1 : 0)) << "start " << start;
        if (*row.Run) ExpectUnderWay(row.Run, TimeSpan::FromDays(1), member);
    }
    if (*row.Run) {
        const ExpeditionPtr run = Find(row.Run);
        ASSERT_TRUE(run->TryForceComplete(EExpeditionCompleteFlag::Success));
        Service().ClaimRewards(*run);
        EXPECT_NE(Get<crew::CrewStation>().GetCrewById(member)->CurrentState, CrewMemberState::InExpedition);
    }
    ClaimTheFirstGroup(row.List);
    for (int start = 0; start < 2; ++start) {
        Restart(1);
        for (const std::string& id : row.List)
            EXPECT_EQ(Find(id)->Status(), EExpeditionStatusType::Claimed) << id << " start " << start;
    }
}

INSTANTIATE_TEST_SUITE_P(ExpeditionServiceTest, ShortListBesideTheBoardTest,
                         ::testing::Values(ShortListBesideTheBoard{"OfOne", {"solar_storm"}, ""},
                                           ShortListBesideTheBoard{"OfTwo", {"solar_storm", "moon_drill"}, ""},
                                           ShortListBesideTheBoard{"OfOneBesideARun", {"solar_storm"}, "dust_survey"},
                                           ShortListBesideTheBoard{
                                               "OfTwoBesideARun", {"solar_storm", "moon_drill"}, "dust_survey"}),
                         RowName<ShortListBesideTheBoard>);

// A published list that lacks the whole board, an empty one, or a count below what the board shows, and then the
// built-in one again, finds the board as it stood, its claimed one claimed, the one unlocked available and the run
// under way with its crew away, and its next group as it was: the published config offers its own beside those
// places, or fewer of them, where the board gave them up for good and refilled from the group after. A count raised
// and taken back offers the built-in count again, the run standing, and the places that the raised count added wait
// for the board's turn, as the next group.
struct HeldBoard : NamedRow {
    // Those that a published list lacks, all of it where empty; or none, with a count published.
    std::vector<std::string> Lacking;
    int Count;
    // What the board shows while it is published, the run among them.
    size_t Shown;
};

class HeldBoardTest : public ExpeditionServiceTest, public ::testing::WithParamInterface<HeldBoard> {};

TEST_P(HeldBoardTest, ComesBackAsItStood) {
    using expeditions::ExpeditionGlobalData;
    using expeditions::ExpeditionsDataConfig;
    const HeldBoard& row = GetParam();
    Boot();
    const auto list = persistence::ReadBuiltInConfig<ExpeditionsDataConfig>(expeditions::kExpeditionsDataPath);
    const auto global = persistence::ReadBuiltInConfig<ExpeditionGlobalData>(expeditions::kExpeditionsGlobalPath);
    ASSERT_EQ(ClaimTheFirstGroup({"dust_survey"}).size(), 3u);
    const std::string member = FirstMember()->Id;
    Launch("ice_harvest");
    Restart(1);
    const std::map<std::string, std::string> stood = ShownNow();
    ASSERT_EQ(stood, (std::map<std::string, std::string>{
                         {"dust_survey", "Claimed"}, {"ice_harvest", "InProgress"}, {"beacon_repair", "Available"}}));
    const int offset = Get<expeditions::ExpeditionService>().Save().ExpeditionOffsetIndex;
    const char* key = row.Count >= 0 ? expeditions::kExpeditionsGlobalKey : expeditions::kExpeditionsDataKey;
    if (row.Count >= 0) {
        ExpeditionGlobalData published = global;
        published.MaxActiveExpeditions = row.Count;
        Publish(key, ToJson(published));
    } else {
        ExpeditionsDataConfig published = list;
        std::erase_if(published.Expeditions, [&](const auto& e) {
            return row.Lacking.empty() || std::ranges::find(row.Lacking, e.Id) != row.Lacking.end();
        });
        Publish(key, ToJson(published));
    }
    for (int start = 0; start < 2; ++start) {
        Restart(1);
        EXPECT_EQ(Service().GetExpeditions().size(), row.Shown) << "start " << start << " under the published config";
        ExpectUnderWay("ice_harvest", TimeSpan::FromDays(1), member);
    }
    Publish(key, row.Count >= 0 ? ToJson(global) : ToJson(list));
    for (int start = 0; start < 2; ++start) {
        Restart(1);
        EXPECT_EQ(ShownNow(), stood) << "start " << start << " under the built-in config again";
        EXPECT_EQ(Get<expeditions::ExpeditionService>().Save().ExpeditionOffsetIndex, offset);
    }
    ExpectUnderWay("ice_harvest", TimeSpan::FromDays(1), member);
    const ExpeditionPtr ice = Find("ice_harvest");
    ASSERT_TRUE(ice->TryForceComplete(EExpeditionCompleteFlag::Success));
    Service().ClaimRewards(*ice);
    EXPECT_EQ(ClaimTheFirstGroup({"beacon_repair"}),
              (std::vector<std::string>{"comet_chase", "greenhouse_run", "derelict_probe"}));
}

INSTANTIATE_TEST_SUITE_P(
    ExpeditionServiceTest, HeldBoardTest,
    ::testing::Values(HeldBoard{"AListLackingTheBoard", {"dust_survey", "ice_harvest", "beacon_repair"}, -1, 3},
                      HeldBoard{"AnEmptyList", {}, -1, 1}, HeldBoard{"ACountOfNone", {}, 0, 1},
                      HeldBoard{"ACountOfOne", {}, 1, 1}, HeldBoard{"ACountOfTwo", {}, 2, 2},
                      HeldBoard{"ARaisedCount", {}, 5, 5}, HeldBoard{"ACountPastTheList", {}, 13, 12}),
    RowName<HeldBoard>);

// A published list that names an expedition twice shows it once and takes no other off the board, and the full
// list again finds the board as it stood, where the board showed it twice, gave up the one after it, and the full
// list again showed one of the next group in its place.
TEST_F(ExpeditionServiceTest, AListThatNamesAnExpeditionTwiceTakesNothingOffTheBoard) {
    using expeditions::ExpeditionsDataConfig;
    Boot();
    const auto builtIn = persistence::ReadBuiltInConfig<ExpeditionsDataConfig>(expeditions::kExpeditionsDataPath);
    const std::map<std::string, std::string> stood = ShownNow();
    ExpeditionsDataConfig twice = builtIn;
    twice.Expeditions.insert(twice.Expeditions.begin() + 1, builtIn.Expeditions.front());
    Publish(expeditions::kExpeditionsDataKey, ToJson(twice));
    Restart(1);
    EXPECT_TRUE(
        Logs.Claim("published config ExpeditionsData: Expeditions: \"dust_survey\" is named by more than one "
                   "entry; the first is kept"));
    EXPECT_EQ(Service().GetExpeditions().size(), stood.size());
    EXPECT_EQ(ShownNow(), stood) << "under the list that names one twice";
    Publish(expeditions::kExpeditionsDataKey, ToJson(builtIn));
    Restart(1);
    EXPECT_EQ(ShownNow(), stood) << "under the full list again";
}

// A saved group to come below nothing, which the game never writes, is held to the first with a warning that names the
// file and the field, where it was kept without a word; one past the list's groups, as a count of one under a longer
// list writes, is taken round them without one. The board stands as saved either way, and its turn opens a group of
// the list.
struct GroupToCome : NamedRow {
    int Offset;
    bool Told;
    std::vector<std::string> Next;
};

class GroupToComeTest : public ExpeditionServiceTest, public ::testing::WithParamInterface<GroupToCome> {};

TEST_P(GroupToComeTest, IsTakenRoundTheList) {
    const GroupToCome& row = GetParam();
    Boot();
    const std::map<std::string, std::string> stood = ShownNow();
    std::string text = TheSaveAtTheQuit();
    const std::string field = "\"ExpeditionOffsetIndex\":";
    const size_t at = text.find(field) + field.size();
    ASSERT_GT(at, field.size()) << text;
    text.replace(at, text.find_first_of(",}", at) - at, std::to_string(row.Offset));
    WriteTheSave(text);
    Restart(1);
    EXPECT_EQ(
        Logs.Claim(fmt::format("ExpeditionSave.data: Save.ExpeditionOffsetIndex: {} is outside 0 to", row.Offset)),
        row.Told);
    EXPECT_EQ(ShownNow(), stood);
    EXPECT_EQ(Get<expeditions::ExpeditionService>().Save().ExpeditionOffsetIndex, row.Told ? 0 : row.Offset);
    EXPECT_EQ(ClaimTheFirstGroup(), row.Next);
}

INSTANTIATE_TEST_SUITE_P(
    ExpeditionServiceTest, GroupToComeTest,
    ::testing::Values(GroupToCome{"BelowNothing", -1, true, {"comet_chase", "greenhouse_run", "derelict_probe"}},
                      GroupToCome{"PastTheGroups", 99, false, {"ring_mapping", "gas_giant_dive", "void_leviathan"}}),
    RowName<GroupToCome>);

// A published length bounds the runs to come, never one under way: a run keeps the length that it was launched with,
// and the time that a video cut from it, under a shorter, a longer or an unusable length and the built-in one again,
// and ends once that has passed; where a shorter one ended it early at the next start and warned its cut as damage
// ("SkippedTime: 300 is outside 0 to 240"), and one of nothing or less ended it at once. A record that tells no
// length, as an earlier build's, runs the longer of the config's and the game's own.
struct PublishedLength : NamedRow {
    const char* Duration;
    // The record lacks the copy of its expedition that it was launched with.
    bool Untold = false;
};

class PublishedLengthTest : public ExpeditionServiceTest, public ::testing::WithParamInterface<PublishedLength> {};

TEST_P(PublishedLengthTest, LeavesARunUnderWayItsOwnLength) {
    using expeditions::ExpeditionsDataConfig;
    const PublishedLength& row = GetParam();
    Boot();
    const std::string member = FirstMember()->Id;
    const ExpeditionPtr launched = Launch("ice_harvest");
    const TimeSpan length = launched->Length();
    launched->ReduceDuration(TimeSpan::FromMinutes(5));
    const DateTime end = launched->EndTime();
    const TimeSpan left = launched->TimeLeft();
    Restart(1);
    const auto builtIn = persistence::ReadBuiltInConfig<ExpeditionsDataConfig>(expeditions::kExpeditionsDataPath);
    std::string text = ToJson(builtIn).ToText();
    const std::string builtInLength = R"("Duration":"00:15:00")";
    const size_t at = text.find(builtInLength);
    ASSERT_NE(at, std::string::npos) << text.substr(0, 400);
    text.replace(at, builtInLength.size(), std::string(R"("Duration":")") + row.Duration + "\"");
    double away = 1;
    for (const Json& published : {Json::Parse(text), ToJson(builtIn)}) {
        Publish(expeditions::kExpeditionsDataKey, published);
        if (row.Untold) {
            ASSERT_NO_FATAL_FAILURE(Spoil({{"ice_harvest", "Expedition", ""}}));
        }
        Restart(60);
        away += 60;
        ASSERT_NO_FATAL_FAILURE(ExpectUnderWay("ice_harvest", left - TimeSpan::FromSeconds(away), member));
        const ExpeditionPtr run = Find("ice_harvest");
        EXPECT_EQ(run->EndTime(), end);
        EXPECT_EQ(run->Length(), length);
        EXPECT_GT(run->TimeLeft(), left - TimeSpan::FromSeconds(away + 60)) << "boots take a few seconds each";
        EXPECT_FALSE(Logs.Contains("SkippedTime")) << "the time that a video cut is no damage";
    }
    Restart(left.TotalSeconds() - away + 5);
    EXPECT_NE(Find("ice_harvest")->Status(), EExpeditionStatusType::InProgress);
}

INSTANTIATE_TEST_SUITE_P(ExpeditionServiceTest, PublishedLengthTest,
                         ::testing::Values(PublishedLength{"Shorter", "00:04:00"},
                                           PublishedLength{"Longer", "01:00:00"},
                                           PublishedLength{"OfNothing", "00:00:00"},
                                           PublishedLength{"BelowNothing", "-00:05:00"},
                                           PublishedLength{"ShorterOverARecordThatTellsNone", "00:04:00", true}),
                         RowName<PublishedLength>);

// The times of a run under way and the length of the copy that it was launched with agree, as every launch writes
// them, and one of them spoilt costs that value, never the run: a copy shorter than the run's own times keeps the
// times, told once, where the run ended at the next start; an end read too late is held to the run's length from now,
// as every end is, and a start read too early moves nothing, neither told as the copy's nor, under a longer config,
// taking its length, where both did; a copy's length past the calendar is the config's, and one spoilt long leaves the
// run its saved end; an end that cannot be read is told by the start and the copy's length, never the config's.
struct SpoiltRunTimes : NamedRow {
    // The member of the run's record spoilt, and what is written in its place, as the record's text: a time moved by
    // `Days`, where it is none.
    std::string Member;
    std::string Value;
    double Days = 0;
    // Published for the run's expedition before, if any.
    const char* Published = nullptr;
    // What the start warns of the record, once, after its place.
    std::vector<std::string> Told;
    bool EndMoves = false;
    // The run's length stays the one that it was launched with.
    bool KeepsLength = true;
};

class SpoiltRunTimesTest : public ExpeditionServiceTest, public ::testing::WithParamInterface<SpoiltRunTimes> {};

TEST_P(SpoiltRunTimesTest, CostThatValueAlone) {
    const SpoiltRunTimes& row = GetParam();
    Boot();
    const std::string member = FirstMember()->Id;
    const ExpeditionPtr launched = Launch("ice_harvest");
    const TimeSpan length = launched->Length();
    const DateTime start = launched->StartTime();
    const DateTime end = launched->EndTime();
    Restart(1);
    if (row.Published) {
        const TimeSpan published = *TimeSpan::Parse(row.Published);
        Publish(expeditions::kExpeditionsDataKey, ToJson(BuiltInExpeditionsWith([&](expeditions::ExpeditionData& e) {
                    if (e.Id == "ice_harvest") e.Duration = published;
                })));
    }
    std::string value = row.Value;
    if (value.empty()) {
        const DateTime moved = (row.Member == "StartTime" ? start : end) + TimeSpan::FromDays(row.Days);
        value = "\"" + row.Member + "\":" + ToJson(moved).ToText() + ",";
    }
    ASSERT_NO_FATAL_FAILURE(Spoil({{"ice_harvest", row.Member, value}}));
    for (int again = 0; again < 2; ++again) {
        Restart(60);
        ASSERT_NO_FATAL_FAILURE(ExpectUnderWay("ice_harvest", row.KeepsLength ? length : TimeSpan::Largest(), member));
        const ExpeditionPtr run = Find("ice_harvest");
        if (row.EndMoves) {
            EXPECT_GT(run->EndTime(), end);
        } else {
            EXPECT_EQ(run->EndTime(), end);
        }
        if (row.KeepsLength) {
            EXPECT_EQ(run->Length(), length);
        }
        std::vector<std::string> told;
        for (const test::LogCapture::Line& line : Logs.Lines())
            if (line.Type == LogType::Warning && line.Text.find("Save.ExpeditionsData.") != std::string::npos)
                told.push_back(line.Text);
        ASSERT_EQ(told.size(), row.Told.size()) << "told once: " << ::testing::PrintToString(told);
        for (size_t k = 0; k < told.size(); ++k)
            EXPECT_NE(told[k].find("Save.ExpeditionsData.ice_harvest" + row.Told[k]), std::string::npos) << told[k];
    }
    Restart(Find("ice_harvest")->TimeLeft().TotalSeconds() + 5);
    EXPECT_NE(Find("ice_harvest")->Status(), EExpeditionStatusType::InProgress) << "it ends at its end";
}

INSTANTIATE_TEST_SUITE_P(
    ExpeditionServiceTest, SpoiltRunTimesTest,
    ::testing::Values(
        SpoiltRunTimes{"ACopyTooShort",
                       "Duration",
                       R"("Duration":"00:00:01",)",
                       0,
                       nullptr,
                       {".Expedition.Duration: 1 s is shorter than the run's own times tell; the run keeps 900 s"}},
        SpoiltRunTimes{"AnEndTooLate", "FinishTime", "", 1, nullptr, {}, true},
        SpoiltRunTimes{"AnEndTooLateUnderALongerConfig", "FinishTime", "", 1, "01:00:00", {}, true},
        SpoiltRunTimes{"AStartTooEarlyUnderALongerConfig", "StartTime", "", -30.0 / 24 / 60, "01:00:00"},
        SpoiltRunTimes{
            "ACopyPastTheCalendar",
            "Duration",
            R"("Duration":"10675199.02:48:05",)",
            0,
            nullptr,
            {".Expedition.Duration: 10675199.02:48:05 is outside 00:00:00 to 2932896.23:59:59; 00:15:00 is kept"}},
        SpoiltRunTimes{"ACopyTooLong", "Duration", R"("Duration":"99999.00:00:00",)", 0, nullptr, {}, false, false},
        SpoiltRunTimes{"AnEndLostUnderAShorterConfig",
                       "FinishTime",
                       R"("FinishTime":"x",)",
                       0,
                       "00:04:00",
                       {".FinishTime: \"x\" is not a date", ": a run under way tells one of its start and its end"}}),
    RowName<SpoiltRunTimes>);

// A spoilt status tells nothing, and the record is told by the mark of its status beside it, or in a record of an
// earlier build, which has none, by the rest of it: a run under way goes on with its crew away, an idle one stays where
// the board showed it, and the board neither loses one nor grows by a group at each start, where such a run came back
// lost and one more group was shown at every start.
struct SpoiltStatus {
    const char* Status;
    // The record keeps the mark of its status.
    bool Marked;
};

void PrintTo(const SpoiltStatus& row, std::ostream* out) {
    *out << (*row.Status ? row.Status : "none") << (row.Marked ? " beside its mark" : " without a mark");
}

class SpoiltStatusTest : public ExpeditionServiceTest, public ::testing::WithParamInterface<SpoiltStatus> {
protected:
    void SpoilStatus(const std::vector<std::string>& ids) {
        std::vector<Spoilt> members;
        for (const std::string& id : ids) {
            members.push_back({id, "Status", GetParam().Status});
            if (!GetParam().Marked) members.push_back({id, "StatusMark", ""});
        }
        Spoil(members);
    }
    // Restarts twice and kills once, running `check` after each.
    void OverStarts(const std::function<void()>& check) {
        for (int start = 0; start < 2; ++start) {
            Restart(1);
            ASSERT_NO_FATAL_FAILURE(check());
        }
        Kill(1);
        ASSERT_NO_FATAL_FAILURE(check());
    }
};

TEST_P(SpoiltStatusTest, IsToldByTheRestOfItsRecord) {
    Boot();
    const size_t board = Service().GetExpeditions().size();
    std::string idle;
    for (const ExpeditionPtr& shown : Service().GetExpeditions())
        if (shown->Id() != "dust_survey" && shown->Status() == EExpeditionStatusType::Available) idle = shown->Id();
    ASSERT_FALSE(idle.empty());
    const std::string member = FirstMember()->Id;
    const TimeSpan length = Launch()->TimeLeft();
    Restart(1);
    ASSERT_NO_FATAL_FAILURE(SpoilStatus({"dust_survey", idle}));
    ASSERT_NO_FATAL_FAILURE(OverStarts([&] {
        ExpectUnderWay("dust_survey", length, member);
        EXPECT_EQ(Find(idle)->Status(), EExpeditionStatusType::Available);
        EXPECT_EQ(Service().GetExpeditions().size(), board);
    }));
    ASSERT_TRUE(Find("dust_survey")->TryForceComplete(EExpeditionCompleteFlag::Success));
    const double soft = Soft();
    Service().ClaimRewards(*Find("dust_survey"));
    EXPECT_EQ(Soft(), soft + 600);
    EXPECT_NE(Get<crew::CrewStation>().GetCrewById(member)->CurrentState, CrewMemberState::InExpedition);
    EXPECT_EQ(Service().GetExpeditions().size(), board);
}

// A run that had ended and waits for its claim still waits, its outcome not drawn again, where it was told as under
// way and drawn again at the start: a run forced to fail whose crew is sure to win came back won and counted. The mark
// tells its outcome; without it, one whose crew could win it is told as won, so that a win is never taken.
TEST_P(SpoiltStatusTest, AnEndedRunWaitsForItsClaimWithItsOutcomeDrawnOnce) {
    Boot();
    const std::string member = FirstMember()->Id;
    ASSERT_TRUE(Launch()->TryForceComplete(EExpeditionCompleteFlag::Fail));
    EXPECT_EQ(Find("dust_survey")->SuccessRate(), 1);
    Restart(1);
    ASSERT_NO_FATAL_FAILURE(SpoilStatus({"dust_survey"}));
    const EExpeditionStatusType outcome =
        GetParam().Marked ? EExpeditionStatusType::Failed : EExpeditionStatusType::Success;
    ASSERT_NO_FATAL_FAILURE(OverStarts([&] {
        EXPECT_EQ(Find("dust_survey")->Status(), outcome);
        EXPECT_EQ(Find("dust_survey")->AssignedCrewAmount(), 1);
        EXPECT_EQ(Get<crew::CrewStation>().GetCrewById(member)->CurrentState, CrewMemberState::InExpedition);
        EXPECT_EQ(Service().TotalSuccessExpedition(), 0);
    }));
    const double soft = Soft();
    if (outcome == EExpeditionStatusType::Success) {
        Service().ClaimRewards(*Find("dust_survey"));
    } else {
        Service().AbortFailedExpedition(*Find("dust_survey"));
    }
    EXPECT_EQ(Soft(), soft + (outcome == EExpeditionStatusType::Success ? 600 : 0));
    EXPECT_NE(Get<crew::CrewStation>().GetCrewById(member)->CurrentState, CrewMemberState::InExpedition);
}

// A claimed one stays claimed and a locked one locked, where both came back available, the claimed one to be run and
// paid again. Without the mark, one that waits for another that is not claimed is locked, as it cannot have run, and
// one seated since its record began is claimed, as a claim leaves it, which never pays it twice.
TEST_P(SpoiltStatusTest, AClaimedOrALockedOneKeepsItsState) {
    Boot();
    const size_t board = Service().GetExpeditions().size();
    ASSERT_EQ(Find("beacon_repair")->Status(), EExpeditionStatusType::Locked);
    ASSERT_TRUE(Launch("ice_harvest")->TryForceComplete(EExpeditionCompleteFlag::Success));
    Service().ClaimRewards(*Find("ice_harvest"));
    Restart(1);
    ASSERT_NO_FATAL_FAILURE(SpoilStatus({"ice_harvest", "beacon_repair"}));
    ASSERT_NO_FATAL_FAILURE(OverStarts([&] {
        EXPECT_EQ(Find("ice_harvest")->Status(), EExpeditionStatusType::Claimed);
        EXPECT_EQ(Find("beacon_repair")->Status(), EExpeditionStatusType::Locked);
        EXPECT_EQ(Find("dust_survey")->Status(), EExpeditionStatusType::Available);
        EXPECT_EQ(Service().GetExpeditions().size(), board);
    }));
    // The one that it waits for claimed, it opens; and the group claimed, the next is shown.
    ASSERT_TRUE(Launch("dust_survey")->TryForceComplete(EExpeditionCompleteFlag::Success));
    Service().ClaimRewards(*Find("dust_survey"));
    EXPECT_EQ(Find("beacon_repair")->Status(), EExpeditionStatusType::Available);
    ASSERT_TRUE(Launch("beacon_repair")->TryForceComplete(EExpeditionCompleteFlag::Success));
    Service().ClaimRewards(*Find("beacon_repair"));
    EXPECT_TRUE(Shown("comet_chase"));
    EXPECT_FALSE(Shown("ice_harvest"));
}

INSTANTIATE_TEST_SUITE_P(ExpeditionServiceTest, SpoiltStatusTest,
                         ::testing::Values(SpoiltStatus{"\"Status\":\"x\",", true},
                                           SpoiltStatus{"\"Status\":null,", true}, SpoiltStatus{"", true},
                                           SpoiltStatus{"\"Status\":99,", true},
                                           SpoiltStatus{"\"Status\":\"x\",", false},
                                           SpoiltStatus{"\"Status\":null,", false}, SpoiltStatus{"", false},
                                           SpoiltStatus{"\"Status\":99,", false}));

// A run whose crew ids lost a member, or lost the list, seats those that the crew's own save has away on no other run,
// and goes on and is paid with them, where it went on with none, its crew came back at the start and it ended failed.
// "B" and "C" stand for the ids of its two members; a list that begins with an empty seat is of C alone, in the second
// seat, who comes back to it, where it came back to the first, with the odds of that seat.
class SpoiltCrewIdsTest : public ExpeditionServiceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SpoiltCrewIdsTest, CostThatIdAlone) {
    Boot();
    const std::string a = FirstMember()->Id;
    std::vector<std::string> crew;
    for (const char* id : {"003", "004"}) {
        const crew::CrewMemberPtr member = Get<crew::ICrewFactory>().CreateModelById(id);
        ASSERT_TRUE(Get<crew::CrewService>().TryHire(member));
        crew.push_back(member->Id);
    }
    Launch("dust_survey");
    const ExpeditionPtr run = Find("ice_harvest");
    // A list that begins with an empty seat is of C alone, in the second seat.
    const bool alone = std::string_view(GetParam()).starts_with(R"("CrewIds":["",)");
    if (alone) crew.erase(crew.begin());
    for (const std::string& id : crew)
        ASSERT_TRUE(run->TryAssignCrew(Get<crew::CrewStation>().GetCrewById(id), alone ? 1 : -1));
    run->Start();
    const float rate = run->SuccessRate();
    // Each in its own seat.
    const auto seated = [this] {
        std::vector<std::string> ids;
        for (const expeditions::ICrewSlot* slot : Find("ice_harvest")->Slots())
            ids.push_back(slot->IsAssignedCrew() ? slot->AssignedCrew()->Id : "");
        return ids;
    };
    const std::vector<std::string> seats = seated();
    Restart(1);
    std::string spoilt = GetParam();
    for (const auto& [mark, id] : {std::pair{"B", crew.front()}, {"C", crew.back()}})
        for (size_t at; (at = spoilt.find(std::string("\"") + mark + "\"")) != std::string::npos;)
            spoilt.replace(at + 1, 1, id);
    ASSERT_NO_FATAL_FAILURE(Spoil({{"ice_harvest", "CrewIds", spoilt}}));
    const auto away = [this](const std::string& id) {
        return Get<crew::CrewStation>().GetCrewById(id)->CurrentState == CrewMemberState::InExpedition;
    };
    for (int start = 0; start < 3; ++start) {
        if (start < 2) {
            Restart(1);
        } else {
            Kill(1);
        }
        // Named by its file, as the reader names it.
        const bool told = Logs.Contains(
            "Saves/ExpeditionSave.data: Save.ExpeditionsData.ice_harvest.CrewIds: the run lost members of its crew");
        EXPECT_TRUE(told || start > 0);
        EXPECT_EQ(Find("dust_survey")->AssignedCrewAmount(), 1);
        EXPECT_EQ(Find("ice_harvest")->Status(), EExpeditionStatusType::InProgress);
        EXPECT_EQ(Find("ice_harvest")->AssignedCrewAmount(), static_cast<int>(crew.size()));
        EXPECT_EQ(Find("ice_harvest")->SuccessRate(), rate);
        EXPECT_EQ(seated(), seats);
        for (const std::string& id : crew) EXPECT_TRUE(away(id)) << id;
        EXPECT_TRUE(away(a));
    }
    for (const std::string id : {"dust_survey", "ice_harvest"}) {
        ASSERT_TRUE(Find(id)->TryForceComplete(EExpeditionCompleteFlag::Success));
        Service().ClaimRewards(*Find(id));
    }
    for (const std::string& id : crew) EXPECT_FALSE(away(id)) << id;
    EXPECT_FALSE(away(a));
}

INSTANTIATE_TEST_SUITE_P(ExpeditionServiceTest, SpoiltCrewIdsTest,
                         ::testing::Values(R"("CrewIds":["B",49],)", R"("CrewIds":["B",null],)",
                                           R"("CrewIds":["B","zz"],)", R"("CrewIds":[{},"C"],)", R"("CrewIds":"x",)",
                                           R"("CrewIds":null,)", "", R"("CrewIds":["",49],)", R"("CrewIds":["",null],)",
                                           R"("CrewIds":["","zz"],)"));

// A run whose crew ids and the crew's record of its member are both lost seats no one, and says so at each start,
// naming the file and the record, where it went on without a word with its seats empty; the board stands, and the run
// ends lost, to be abandoned.
class CrewLostTest : public ExpeditionServiceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CrewLostTest, IsToldAndTheBoardStands) {
    Boot();
    const std::string member = FirstMember()->Id;
    Launch("dust_survey");
    Restart(1);
    const std::map<std::string, std::string> board = Board();
    std::string crew;
    ASSERT_NO_FATAL_FAILURE(crew = CrewSaveWithNoOneAway());
    ASSERT_NO_FATAL_FAILURE(Spoil({{"dust_survey", "CrewIds", GetParam()}}));
    Host().Files().Write("Saves/Crew Save.data", crew);
    for (int start = 0; start < 2; ++start) {
        Restart(1);
        EXPECT_EQ(Logs.Count("Saves/ExpeditionSave.data: Save.ExpeditionsData.dust_survey.CrewIds: the run names no "
                             "member of its crew"),
                  start + 1);
        EXPECT_EQ(Board(), board) << "start " << start;
        EXPECT_FALSE(Get<crew::CrewStation>().GetCrewById(member));
    }
    const ExpeditionPtr run = Find("dust_survey");
    EXPECT_EQ(run->AssignedCrewAmount(), 0);
    ASSERT_TRUE(run->TryForceComplete(EExpeditionCompleteFlag::Original));
    EXPECT_EQ(run->Status(), EExpeditionStatusType::Failed);
    Service().AbortFailedExpedition(*run);
    EXPECT_EQ(run->Status(), EExpeditionStatusType::Available);
}

INSTANTIATE_TEST_SUITE_P(ExpeditionServiceTest, CrewLostTest,
                         ::testing::Values(R"("CrewIds":[],)", R"("CrewIds":["zz"],)", ""));

// A member is in one place, which the crew's save tells: a run whose ids name a member that the crew's save has at work
// or free on the station, or one that an earlier run seats, or one member twice, seats it nowhere else, with a warning
// that names the file and the record once, and goes on without it, the member away on no run taking its seat where
// there is one, where the run seated a member at work beside its work, counted twice, or two runs seated one member.
struct NamedElsewhere : NamedRow {
    // The runs launched, with the member sent on each: "F" or "G", two hired and free.
    std::vector<std::pair<std::string, std::string>> Runs;
    // What the first run's ids name then: "A" at work, "F", "G"; and the one of them that it does not seat.
    std::vector<std::string> Ids;
    std::string Told;
    // Whom each run seats then.
    std::map<std::string, int> Seated;
    bool NoOneAway = false;
    // The runs have ended in success, and wait for their claim.
    bool Ended = false;
};

class NamedElsewhereTest : public ExpeditionServiceTest, public ::testing::WithParamInterface<NamedElsewhere> {};

TEST_P(NamedElsewhereTest, StaysWhereTheCrewsSaveHasIt) {
    const NamedElsewhere& row = GetParam();
    Boot();
    std::map<std::string, std::string> ids{{"A", FirstMember()->Id}};
    ASSERT_EQ(FirstMember()->CurrentState, CrewMemberState::Assigned);
    for (const auto& [mark, template_] : {std::pair{"F", "003"}, {"G", "004"}}) {
        const crew::CrewMemberPtr member = Get<crew::ICrewFactory>().CreateModelById(template_);
        ASSERT_TRUE(Get<crew::CrewService>().TryHire(member));
        ids[mark] = member->Id;
    }
    const auto member = [&](const std::string& mark) { return Get<crew::CrewStation>().GetCrewById(ids[mark]); };
    for (const auto& [id, mark] : row.Runs) {
        ASSERT_TRUE(Find(id)->TryAssignCrew(member(mark), -1));
        Find(id)->Start();
        if (row.Ended) {
            ASSERT_TRUE(Find(id)->TryForceComplete(EExpeditionCompleteFlag::Success));
        }
    }
    Restart(1);
    std::string crew;
    if (row.NoOneAway) {
        ASSERT_NO_FATAL_FAILURE(crew = CrewSaveWithNoOneAway());
    }
    std::string named = "\"CrewIds\":[";
    for (const std::string& mark : row.Ids) named += (named.ends_with("[") ? "\"" : ",\"") + ids[mark] + "\"";
    const std::string& first = row.Runs.front().first;
    ASSERT_NO_FATAL_FAILURE(Spoil({{first, "CrewIds", named + "],"}}));
    if (row.NoOneAway) Host().Files().Write("Saves/Crew Save.data", crew);
    for (int start = 0; start < 2; ++start) {
        // The second start after a kill: the first wrote the record as it seats them at once.
        if (start == 0) {
            Restart(1);
        } else {
            Kill(1);
        }
        EXPECT_EQ(Logs.Count("Saves/ExpeditionSave.data: Save.ExpeditionsData." + first + ".CrewIds: " + ids[row.Told] +
                             " is "),
                  1)
            << "told once, naming the file and the record";
        EXPECT_EQ(member("A")->CurrentState, CrewMemberState::Assigned) << "at work as before";
        for (const auto& [id, seated] : row.Seated) {
            EXPECT_EQ(Find(id)->Status(),
                      row.Ended ? EExpeditionStatusType::Success : EExpeditionStatusType::InProgress)
                << id;
            EXPECT_EQ(Find(id)->AssignedCrewAmount(), seated) << id << " start " << start;
        }
        for (const crew::CrewMemberPtr& one : Get<crew::CrewStation>().GetAllCrew()) {
            int seats = 0;
            for (const ExpeditionPtr& run : Service().AllExpeditions())
                for (const expeditions::ICrewSlot* slot : run->Slots()) seats += slot->AssignedCrew() == one ? 1 : 0;
            EXPECT_LE(seats, 1) << one->Id << " in one place";
            EXPECT_EQ(seats == 1, one->CurrentState == CrewMemberState::InExpedition) << one->Id << " start " << start;
        }
    }
    for (const auto& [id, seated] : row.Seated) {
        if (!row.Ended) {
            ASSERT_TRUE(Find(id)->TryForceComplete(seated > 0 ? EExpeditionCompleteFlag::Success
                                                              : EExpeditionCompleteFlag::Original));
        }
        if (row.Ended || seated > 0) {
            Service().ClaimRewards(*Find(id));
        } else {
            Service().AbortFailedExpedition(*Find(id));
        }
    }
    for (const crew::CrewMemberPtr& one : Get<crew::CrewStation>().GetAllCrew())
        EXPECT_NE(one->CurrentState, CrewMemberState::InExpedition) << one->Id;
    EXPECT_EQ(member("A")->CurrentState, CrewMemberState::Assigned);
}

INSTANTIATE_TEST_SUITE_P(
    ExpeditionServiceTest, NamedElsewhereTest,
    ::testing::Values(
        NamedElsewhere{"AMemberAtWork", {{"dust_survey", "F"}}, {"A"}, "A", {{"dust_survey", 1}}},
        NamedElsewhere{"AFreeMember", {{"dust_survey", "F"}}, {"G"}, "G", {{"dust_survey", 1}}},
        NamedElsewhere{"AMemberAtWorkWithNoOneAway", {{"dust_survey", "F"}}, {"A"}, "A", {{"dust_survey", 0}}, true},
        NamedElsewhere{"AMemberOfAnotherRun",
                       {{"ice_harvest", "F"}, {"dust_survey", "G"}},
                       {"G"},
                       "G",
                       {{"dust_survey", 1}, {"ice_harvest", 1}}},
        NamedElsewhere{"OneMemberTwice", {{"ice_harvest", "F"}}, {"F", "F"}, "F", {{"ice_harvest", 1}}},
        // Ended, waiting for the claim that brings the crew home: a worker named would be taken from
        // its work by the claim, or a member of another run brought home by two claims.
        NamedElsewhere{
            "AMemberAtWorkNamedByAnEndedRun", {{"dust_survey", "F"}}, {"A"}, "A", {{"dust_survey", 1}}, false, true},
        NamedElsewhere{"AMemberOfAnotherEndedRun",
                       {{"ice_harvest", "F"}, {"dust_survey", "G"}},
                       {"G"},
                       "G",
                       {{"dust_survey", 1}, {"ice_harvest", 1}},
                       false,
                       true}),
    RowName<NamedElsewhere>);

// A member away on a run whose record the crew's save lost is the one that its run names: it is away on that run again,
// seated, as its template has it, told once, and comes home when the run is claimed, where it was gone for good and the
// run went on with its seat empty.
TEST_F(ExpeditionServiceTest, AMemberAwayWhoseRecordIsLostIsBackOnItsRun) {
    Boot();
    const std::string member = FirstMember()->Id;
    Launch("dust_survey");
    Restart(1);
    std::string crew;
    ASSERT_NO_FATAL_FAILURE(crew = CrewSaveWithNoOneAway());
    Quit();
    Host().Files().Write("Saves/Crew Save.data", crew);
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        start == 1 ? Kill(1) : Restart(1);
        EXPECT_EQ(Logs.Claim("Saves/Crew Save.data: the file holds no record of crew member \"" + member +
                             "\", whom a run under way names; it is away on that run again"),
                  start == 0);
        EXPECT_FALSE(Logs.Contains("the run names no member of its crew"));
        const crew::CrewMemberPtr back = Get<crew::CrewStation>().GetCrewById(member);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->CurrentState, CrewMemberState::InExpedition);
        EXPECT_EQ(Find("dust_survey")->AssignedCrewAmount(), 1);
        EXPECT_EQ(Get<crew::CrewStation>().InExpeditionCrew.size(), 1u);
    }
    const ExpeditionPtr run = Find("dust_survey");
    ASSERT_TRUE(run->TryForceComplete(EExpeditionCompleteFlag::Success));
    Service().ClaimRewards(*run);
    for (int start = 0; start < 2; ++start) {
        const crew::CrewMemberPtr home = Get<crew::CrewStation>().GetCrewById(member);
        ASSERT_TRUE(home);
        EXPECT_NE(home->CurrentState, CrewMemberState::InExpedition);
        EXPECT_TRUE(Get<crew::CrewStation>().InExpeditionCrew.empty());
        Restart(1);
    }
}

// A member away on a run whose id in the crew's save is spoilt, which that save keeps away for want of a template, is
// the one that its run names by an id of no member: it is away again under that id, seated on its run, at the start
// and after a kill, where the run lost its crew, was written so and ended failed, and the member was kept for good.
class SpoiltAwayIdTest : public ExpeditionServiceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SpoiltAwayIdTest, IsTheMemberThatItsRunNames) {
    Boot();
    const std::string member = FirstMember()->Id;
    Launch("dust_survey");
    Restart(1);
    std::string crew;
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("Crew Save", crew, {}));
    const size_t id = crew.find("\"Id\":\"" + member + "\"", crew.find("\"InExpeditionCrew\":["));
    ASSERT_NE(id, std::string::npos) << crew;
    crew.replace(id, member.size() + 7, std::string("\"Id\":") + GetParam());
    Quit();
    Host().Files().Write("Saves/Crew Save.data", crew);
    for (const bool kill : {false, true}) {
        kill ? Kill() : Restart(1);
        SCOPED_TRACE(kill ? "killed" : "started");
        EXPECT_EQ(Find("dust_survey")->AssignedCrewAmount(), 1);
        const crew::CrewMemberPtr back = Get<crew::CrewStation>().GetCrewById(member);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->CurrentState, CrewMemberState::InExpedition);
        EXPECT_FALSE(Logs.Contains("the run names no member of its crew"));
    }
    EXPECT_EQ(Logs.Count("Saves/Crew Save.data: the saved crew member"), 2);
    EXPECT_EQ(Logs.Count("and the run that names \"" + member + "\", which no member is, tells that it is that member"),
              1);
}

INSTANTIATE_TEST_SUITE_P(ExpeditionServiceTest, SpoiltAwayIdTest, ::testing::Values(R"("zzz")", "null"));

// Two members away on runs whose ids in the crew's save are both spoilt are each the member that its run names, told by
// the steps of their needs, away under that id and seated on its run, at the start and after a kill, where neither was
// and both runs lost their crew; two whose steps are alike, which nothing tells apart, are the two that the runs name
// in their order, each with its own progress, told once, where both were kept away for good and each run said that it
// named no member.
struct TwoAway {
    const char* First;
    const char* Second;
    bool Alike;
};

void PrintTo(const TwoAway& row, std::ostream* out) { *out << row.First << " and " << row.Second; }

class TwoSpoiltAwayIdsTest : public ExpeditionServiceTest, public ::testing::WithParamInterface<TwoAway> {};

TEST_P(TwoSpoiltAwayIdsTest, AreEachTheMemberThatItsRunNames) {
    Options.Cheats = true;
    Boot();
    const std::pair<std::string, std::string> runs[] = {{"dust_survey", GetParam().First},
                                                        {"ice_harvest", GetParam().Second}};
    std::map<std::string, int> cards;
    for (const auto& [run, member] : runs) {
        Cheat("Crew", "Hire Crew By Id", {member.substr(member.find_first_not_of('0'))});
        const crew::CrewMemberPtr hired = Get<crew::CrewStation>().GetCrewById(member);
        ASSERT_TRUE(hired) << member;
        hired->AddCards(4);
        cards[member] = hired->CardAmount;
        ASSERT_TRUE(Find(run)->TryAssignCrew(hired, -1));
        Find(run)->Start();
    }
    Restart(1);
    std::string crew;
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("Crew Save", crew, {}));
    for (const auto& [spoilt, run] : {std::pair{R"("zzz")", runs[0]}, std::pair{"null", runs[1]}}) {
        const std::string& member = run.second;
        const size_t id = crew.find("\"Id\":\"" + member + "\"", crew.find("\"InExpeditionCrew\":["));
        ASSERT_NE(id, std::string::npos) << crew;
        crew.replace(id, member.size() + 7, std::string("\"Id\":") + spoilt);
    }
    Quit();
    Host().Files().Write("Saves/Crew Save.data", crew);
    for (const bool kill : {false, true}) {
        kill ? Kill() : Restart(1);
        SCOPED_TRACE(kill ? "killed" : "started");
        for (const auto& [run, member] : runs) {
            const crew::CrewMemberPtr back = Get<crew::CrewStation>().GetCrewById(member);
            EXPECT_EQ(Find(run)->AssignedCrewAmount(), 1) << run;
            ASSERT_TRUE(back) << member;
            EXPECT_EQ(back->CurrentState, CrewMemberState::InExpedition);
            EXPECT_EQ(back->CardAmount, cards[member]);
        }
        EXPECT_EQ(Get<crew::CrewStation>().InExpeditionCrew.size(), 2u);
        EXPECT_FALSE(Logs.Contains("the run names no member of its crew"));
        Logs.Claim("has no template; it is kept in the save");
    }
    for (const auto& [run, member] : runs) {
        EXPECT_EQ(
            Logs.Count("and the run that names \"" + member + "\", which no member is, tells that it is that member"),
            GetParam().Alike ? 0 : 1);
    }
    EXPECT_EQ(Logs.Count(R"(that runs under way name, which no member is, whose steps they have alike; in their )"
                         R"(order, "zzz" is "024" and "" is "030", each keeping its own progress and place)"),
              GetParam().Alike ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(ExpeditionServiceTest, TwoSpoiltAwayIdsTest,
                         ::testing::Values(TwoAway{"045", "020", false}, TwoAway{"024", "030", true}));

TEST_F(ExpeditionServiceTest, TheCheatsEndEveryRunAsChosen) {
    Options.Cheats = true;
    Boot();
    const ExpeditionPtr run = Launch();
    Cheat("Expeditions", "Fail");
    Cheat("Expeditions", "Complete All Expedition");
    EXPECT_EQ(run->Status(), EExpeditionStatusType::Failed);
    EXPECT_EQ(Find("ice_harvest")->Status(), EExpeditionStatusType::Available);
    Cheat("Expeditions", "Return Expedition", {"comet_chase"});
    EXPECT_EQ(Find("comet_chase")->Status(), EExpeditionStatusType::Available);
    Cheat("Expeditions", "Reset Progress");
    EXPECT_EQ(run->Status(), EExpeditionStatusType::Available);
    EXPECT_NE(FirstMember()->CurrentState, CrewMemberState::InExpedition);
}

}  // namespace
}  // namespace orbika::test

namespace orbika::test {
namespace {

// Explore, once the command module has reached the configured level.
class ExpeditionButtonTest : public GameTest {
protected:
    Ref<kit::ChunkyButton> Explore() {
        for (const Ref<kit::ChunkyButton>& button : FindComponents<kit::ChunkyButton>())
            if (button->GetObject().Name() == "ExpeditionsButton") return button;
        return {};
    }
    bool Shown(std::string_view text) {
        for (const Ref<Text>& label : FindComponents<Text>())
            if (label->GetText().find(text) != std::string::npos) return true;
        return false;
    }
};

// The HUD comes up before the boot has read the configs: the button still waits for the command rank they name.
TEST_F(ExpeditionButtonTest, BelowTheCommandRankItNamesTheRankAndOnceReachedItOpensTheList) {
    Options.Cheats = true;
    Boot();
    const Ref<kit::ChunkyButton> explore = Explore();
    ASSERT_TRUE(explore);
    const Ref<SceneObject> shade = explore->GetObject().FindDescendant("Shade");
    EXPECT_TRUE(shade->IsActiveSelf());
    explore->OnClick.Invoke();
    StepSeconds(0.5);
    EXPECT_TRUE(Shown("ui_icn_rank_2"));
    EXPECT_FALSE(Shown("Dust Survey"));

    Cheat("Game", "Level Up Modules To Max");
    ASSERT_TRUE(StepUntil([&] { return !shade->IsActiveSelf(); }, 30));
    explore->OnClick.Invoke();
    StepSeconds(1);
    EXPECT_TRUE(Shown("Dust Survey"));
}

// A run that has ended is collected through the button whatever the requirements of a launch, or a config that hides
// the button, say: its result opens, a claim pays and brings the crew home, and a retry brings them home and, below the
// rank, names the rank that a launch needs, opening no setup, or at the rank opens the run's setup, as the list's retry
// does; where the shaded button only named the rank, the hidden one could not be tapped, the member stayed away while
// such a config was published, and a retry at the rank named the rank as if it were still to reach.
struct OwedRun : NamedRow {
    // Whether a published config hides the button; else it is shaded below the command rank of a new game.
    bool Hidden;
    EExpeditionCompleteFlag Outcome;
    // The command module has reached the rank that a launch needs.
    bool AtTheRank = false;
};

class OwedRunTest : public ExpeditionServiceTest, public ::testing::WithParamInterface<OwedRun> {
protected:
    Ref<kit::ChunkyButton> Explore() {
        for (const Ref<kit::ChunkyButton>& button : FindComponents<kit::ChunkyButton>())
            if (button->GetObject().Name() == "ExpeditionsButton") return button;
        return {};
    }
    bool Visible(const Ref<kit::ChunkyButton>& button) { return button && button->GetObject().IsActiveInHierarchy(); }
    template <class Window>
    Ref<orbika::Button> ButtonOf(std::string_view name) {
        const Ref<Window> window = FindComponent<Window>();
        if (!window || !Get<ui::IWindowsModel>().IsWindowOpened(TypeId::Of<Window>())) return {};
        const Ref<SceneObject> object = window->GetObject().FindDescendant(name);
        return object ? Ref<orbika::Button>(object->GetComponent<orbika::Button>()) : Ref<orbika::Button>();
    }
    bool TextShown(std::string_view text) {
        for (const Ref<Text>& label : FindComponents<Text>())
            if (label->GetObject().IsActiveInHierarchy() && label->GetText().find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_P(OwedRunTest, IsCollectedThroughTheButton) {
    const OwedRun& row = GetParam();
    Options.Cheats = row.AtTheRank;
    Boot();
    if (row.AtTheRank) {
        Cheat("Game", "Level Up Modules To Max");
        ASSERT_TRUE(StepUntil([&] { return !Explore()->GetObject().FindDescendant("Shade")->IsActiveSelf(); }, 30));
    }
    if (row.Hidden) {
        auto global =
            persistence::ReadBuiltInConfig<expeditions::ExpeditionGlobalData>(expeditions::kExpeditionsGlobalPath);
        global.ShowExpeditionButton = false;
        Publish(expeditions::kExpeditionsGlobalKey, ToJson(global));
        Restart(1);
    }
    const std::string member = FirstMember()->Id;
    Launch("dust_survey");
    Restart(1);
    EXPECT_EQ(Visible(Explore()), !row.Hidden) << "under way";
    ASSERT_TRUE(Find("dust_survey")->TryForceComplete(row.Outcome));
    Restart(1);
    const Ref<kit::ChunkyButton> explore = Explore();
    ASSERT_TRUE(Visible(explore)) << "ended";
    EXPECT_TRUE(explore->GetObject().FindDescendant("Shade")->IsActiveSelf());
    const double soft = Soft();
    explore->OnClick.Invoke();
    StepSeconds(1);
    EXPECT_FALSE(TextShown("Dust Survey")) << "the list opens only at the rank";
    if (row.Outcome == EExpeditionCompleteFlag::Success) {
        const Ref<orbika::Button> claim = ButtonOf<expeditions::SuccessExpeditionPopup>("Claim");
        ASSERT_TRUE(claim);
        claim->OnClick.Invoke();
        EXPECT_GT(Soft(), soft);
        EXPECT_EQ(Find("dust_survey")->Status(), EExpeditionStatusType::Claimed);
    } else {
        const Ref<orbika::Button> retry = ButtonOf<expeditions::FailExpeditionPopup>("Retry");
        ASSERT_TRUE(retry);
        retry->OnClick.Invoke();
        StepSeconds(1);
        EXPECT_EQ(Get<ui::IWindowsModel>().IsWindowOpened(TypeId::Of<expeditions::ExpeditionSetupWindowView>()),
                  row.AtTheRank);
        EXPECT_EQ(TextShown("ui_icn_rank_2"), !row.AtTheRank);
        EXPECT_EQ(Find("dust_survey")->Status(), EExpeditionStatusType::Available);
    }
    EXPECT_NE(Get<crew::CrewStation>().GetCrewById(member)->CurrentState, CrewMemberState::InExpedition);
    Restart(1);
    EXPECT_NE(Get<crew::CrewStation>().GetCrewById(member)->CurrentState, CrewMemberState::InExpedition);
    EXPECT_EQ(Find("dust_survey")->Status(), row.Outcome == EExpeditionCompleteFlag::Success
                                                 ? EExpeditionStatusType::Claimed
                                                 : EExpeditionStatusType::Available);
    EXPECT_EQ(Visible(Explore()), !row.Hidden) << "collected";
}

INSTANTIATE_TEST_SUITE_P(
    ExpeditionServiceTest, OwedRunTest,
    ::testing::Values(OwedRun{"WonBelowTheRank", false, EExpeditionCompleteFlag::Success},
                      OwedRun{"LostBelowTheRank", false, EExpeditionCompleteFlag::Fail},
                      OwedRun{"WonUnderAHiddenButton", true, EExpeditionCompleteFlag::Success},
                      OwedRun{"LostUnderAHiddenButton", true, EExpeditionCompleteFlag::Fail},
                      OwedRun{"WonUnderAHiddenButtonAtTheRank", true, EExpeditionCompleteFlag::Success, true},
                      OwedRun{"LostUnderAHiddenButtonAtTheRank", true, EExpeditionCompleteFlag::Fail, true}),
    RowName<OwedRun>);

// A board whose count a published config lowers turns when what it offers is claimed, and a count raised again shows
// what that turn put away as claimed in its place until its group comes round, never as one to launch again, where a
// claimed Dust Survey was offered at once under the built-in count, launched again and paid a second time.
TEST_F(ExpeditionServiceTest, ACountLoweredAndRaisedAgainOffersNoClaimedRunAgainBeforeItsTurn) {
    Boot();
    const std::string member = FirstMember()->Id;
    Launch("dust_survey");
    const auto builtIn =
        persistence::ReadBuiltInConfig<expeditions::ExpeditionGlobalData>(expeditions::kExpeditionsGlobalPath);
    expeditions::ExpeditionGlobalData one = builtIn;
    one.MaxActiveExpeditions = 1;
    Publish(expeditions::kExpeditionsGlobalKey, ToJson(one));
    Restart(60);
    ASSERT_NO_FATAL_FAILURE(EndAndClaim("dust_survey", 600, member));
    EXPECT_FALSE(Shown("dust_survey"));
    Publish(expeditions::kExpeditionsGlobalKey, ToJson(builtIn));
    for (int start = 0; start < 2; ++start) {
        Restart(1);
        const ExpeditionPtr dust = Find("dust_survey");
        ASSERT_TRUE(dust);
        EXPECT_EQ(dust->Status(), EExpeditionStatusType::Claimed) << "start " << start;
        EXPECT_TRUE(Shown("dust_survey")) << "start " << start;
    }
    // The rest of its group claimed, the board turns, and the next group is offered.
    for (const char* id : {"ice_harvest", "beacon_repair"}) {
        const ExpeditionPtr run = Find(id);
        ASSERT_TRUE(run);
        if (run->Status() == EExpeditionStatusType::Locked) run->SetStatus(EExpeditionStatusType::Available);
        const ExpeditionPtr launched = Launch(id);
        ASSERT_TRUE(launched->TryForceComplete(EExpeditionCompleteFlag::Success)) << id;
        Service().ClaimRewards(*launched);
    }
    EXPECT_FALSE(Shown("dust_survey"));
    EXPECT_TRUE(Shown("comet_chase"));
}

// The board turns through each of its groups as the one that it offers is claimed, and the first comes round again,
// to be launched, over a restart too, where a run that a turn had put away stayed claimed when its group came round
// and the board never offered it again.
TEST_F(ExpeditionServiceTest, TheFirstGroupComesRoundToLaunchOnceEveryGroupIsClaimed) {
    Boot();
    const std::vector<std::vector<std::string>> groups = {{"dust_survey", "ice_harvest", "beacon_repair"},
                                                          {"comet_chase", "greenhouse_run", "derelict_probe"},
                                                          {"solar_storm", "moon_drill", "pirate_signal"},
                                                          {"ring_mapping", "gas_giant_dive", "void_leviathan"}};
    for (const std::vector<std::string>& group : groups) {
        for (const std::string& id : group) {
            const ExpeditionPtr run = Find(id);
            ASSERT_TRUE(run && Shown(id)) << id;
            EXPECT_NE(run->Status(), EExpeditionStatusType::Claimed) << id;
            // Won, as a run whose crew came back leaves it.
            run->SetStatus(EExpeditionStatusType::Success);
            Service().ClaimRewards(*run);
        }
    }
    const std::map<std::string, std::string> first = {
        {"dust_survey", "Available"}, {"ice_harvest", "Available"}, {"beacon_repair", "Locked"}};
    EXPECT_EQ(ShownNow(), first);
    Restart(1);
    EXPECT_EQ(ShownNow(), first) << "after a restart";
}

// The progress of every expedition reset, as the cheat does, after two turns, and a count published past a group: the
// board shows the first two groups, the second to launch, where the second, put away by its turn before the reset,
// stood claimed.
TEST_F(ExpeditionServiceTest, AResetBoardOffersWhatItsTurnsPutAwayBefore) {
    Boot();
    for (const char* id :
         {"dust_survey", "ice_harvest", "beacon_repair", "comet_chase", "greenhouse_run", "derelict_probe"}) {
        const ExpeditionPtr run = Find(id);
        ASSERT_TRUE(run && Shown(id)) << id;
        run->SetStatus(EExpeditionStatusType::Success);
        Service().ClaimRewards(*run);
    }
    ASSERT_TRUE(Shown("solar_storm"));
    Service().ResetAllExpeditionsProgress();
    auto six = persistence::ReadBuiltInConfig<expeditions::ExpeditionGlobalData>(expeditions::kExpeditionsGlobalPath);
    six.MaxActiveExpeditions = 6;
    Publish(expeditions::kExpeditionsGlobalKey, ToJson(six));
    Restart(1);
    EXPECT_EQ(ShownNow(), (std::map<std::string, std::string>{{"dust_survey", "Available"},
                                                              {"ice_harvest", "Available"},
                                                              {"beacon_repair", "Locked"},
                                                              {"comet_chase", "Available"},
                                                              {"greenhouse_run", "Available"},
                                                              {"derelict_probe", "Locked"}}));
}

// A seat's level and rank ask where the member works, as it is paid: one kept past the game's own tops, as a published
// top above them once raised it, stands at those tops, where a seat that asks the top rank or level exactly refused it
// and one that recommends them gave no bonus. Below the tops, a member's own level and rank are asked.
TEST_F(ExpeditionServiceTest, ASeatAsksTheLevelAndRankAtWhichAMemberWorks) {
    using expeditions::EExpeditionRequirementType;
    using expeditions::EExpeditionRestrictionType;
    Boot();
    const crew::ICrewProgressionManager& progression = Get<crew::ICrewProgressionManager>();
    const crew::CrewMemberPtr member = Get<crew::CrewStation>().GetAllCrew().front();
    const int topRank = progression.GetMaxRank(member->Rarity);
    const int topLevel = progression.GetMaxLevel(member->Rarity);
    const expeditions::CrewSlot seat(
        {{EExpeditionRequirementType::Rank, EExpeditionRestrictionType::Mandatory, topRank},
         {EExpeditionRequirementType::Level, EExpeditionRestrictionType::Recommended, topLevel}},
        &progression);
    struct Row {
        int Rank, Level;
        bool Seated, Recommended;
    };
    for (const Row& row : {Row{topRank + 2, topLevel + 15, true, true}, Row{topRank, topLevel, true, true},
                           Row{topRank, topLevel - 1, true, false}, Row{topRank - 1, topLevel, false, false}}) {
        SCOPED_TRACE(fmt::format("rank {} level {}", row.Rank, row.Level));
        member->CurrentRank = row.Rank;
        member->CurrentLevel = row.Level;
        bool recommended = false;
        EXPECT_EQ(seat.CanAssign(*member, recommended), row.Seated);
        EXPECT_EQ(recommended, row.Recommended);
    }
}

}  // namespace
}  // namespace orbika::test
