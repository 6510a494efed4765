#include <functional>

#include "balance/api/currencies.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/records/json.h"
#include "engine/resources/resources.h"
#include "engine/text/text.h"
#include "missions/api/group_mission.h"
#include "missions/model/missions_service.h"
#include "missions/ui/mission_notification.h"
#include "missions/ui/missions_hud.h"
#include "missions/ui/missions_window.h"
#include "persistence/api/save_service.h"
#include "platform/repeated_members.h"
#include "support/game_test.h"
#include "support/named_row.h"
#include "support/save_records.h"
#include "ui/api/window_services.h"
#include "ui/api/window_signals.h"
#include "ui/kit/tabs/tabs.h"

namespace orbika::test {
namespace {

using missions::AMissionStrategy;
using missions::ETimePeriodMission;
using missions::MissionsService;

class MissionsServiceTest : public GameTest {
protected:
    MissionsService& Service() { return Get<MissionsService>(); }
    std::vector<int> IdsOf(ETimePeriodMission period) {
        std::vector<int> ids;
        for (const auto& mission : Service().Track(period).MissionsList()) ids.push_back(mission->Id());
        return ids;
    }
    double Soft() { return Get<balance::ICurrencyBalance>().GetCurrency(balance::SoftCurrency::kId).Amount(); }
    double Gems() { return Get<balance::ICurrencyBalance>().GetCurrency(balance::HardCurrency::kId).Amount(); }
    // Publishes the built-in day's missions, each changed by `change`, for the next start.
    void PublishEachDaily(const std::function<void(Json&)>& change) {
        Json daily = Json::Parse(*Resources::LoadText("DefaultConfig/DailyMissionsConfig"));
        Json missions = Json::Array();
        for (Json mission : daily["Missions"].Items()) {
            change(mission);
            missions.Add(mission);
        }
        daily.Set("Missions", missions);
        Publish("DailyMissionsConfig", daily);
    }
    // The track's file, with its record as it stands, written again changed by `spoil`.
    void SpoilTheFile(const missions::AMissionServiceBase& track, const std::function<void(Json& record)>& spoil) {
        Get<persistence::ISaveService>().Save(*track.Save(), track.KeySave());
        StepAndLand();
        const std::optional<std::string> spoilt =
            SaveEdited(Get<persistence::ISaveService>(), track.KeySave(), [&](Json& record) {
                spoil(record);
                return true;
            });
        if (spoilt) Host().Files().Write("Saves/" + track.KeySave() + persistence::kSaveExtension, *spoilt);
    }
    // The day's and the week's records each spoilt by `spoil` as their files hold them, which may be as no record of
    // the game's type can be ("NaN" for a whole number), and a kill a minute later: each set goes on as it was, to its
    // own end. Gives what each had left before, the day's first.
    std::vector<double> SpoilEachSetAndKill(const std::function<void(Json& record)>& spoil) {
        std::vector<std::vector<int>> ids;
        std::vector<double> left;
        for (missions::AExpiringMissionService* track :
             std::initializer_list<missions::AExpiringMissionService*>{&Service().Daily(), &Service().Weekly()}) {
            ids.push_back(IdsOf(track == &Service().Daily() ? ETimePeriodMission::Daily : ETimePeriodMission::Weekly));
            left.push_back(track->ExpiredGroup().SecondsLeft());
            SpoilTheFile(*track, spoil);
        }
        StepFrames();
        Kill(60);
        EXPECT_EQ(IdsOf(ETimePeriodMission::Daily), ids[0]);
        EXPECT_EQ(IdsOf(ETimePeriodMission::Weekly), ids[1]);
        EXPECT_NEAR(Service().Daily().ExpiredGroup().SecondsLeft(), left[0] - 60, 15);
        EXPECT_NEAR(Service().Weekly().ExpiredGroup().SecondsLeft(), left[1] - 60, 15);
        return left;
    }
};

TEST_F(MissionsServiceTest, ANewGameDrawsSixDailiesThreeWeekliesAndTheFirstChapter) {
    Boot();
    ASSERT_TRUE(Service().IsInitializated());
    EXPECT_EQ(IdsOf(ETimePeriodMission::Daily).size(), 6u);
    EXPECT_EQ(IdsOf(ETimePeriodMission::Weekly).size(), 3u);
    EXPECT_EQ(Service().NumberChapter(), 1);
    EXPECT_EQ(IdsOf(ETimePeriodMission::Chapter), (std::vector<int>{1, 48, 3}));
    EXPECT_EQ(Service().Chapters().Group().Goal(), 3);
    ASSERT_NE(Service().FocusedMission(), nullptr);

    // Two of each draw group, never one kind twice.
    std::map<missions::MissionGlobalType, int> groups;
    for (const auto& mission : Service().Daily().MissionsList()) ++groups[mission->GlobalType()];
    for (const auto& [group, count] : groups) EXPECT_EQ(count, 2);

    // The same missions come back after a restart.
    const std::vector<int> daily = IdsOf(ETimePeriodMission::Daily);
    const std::vector<int> weekly = IdsOf(ETimePeriodMission::Weekly);
    Restart(60);
    EXPECT_EQ(IdsOf(ETimePeriodMission::Daily), daily);
    EXPECT_EQ(IdsOf(ETimePeriodMission::Weekly), weekly);
}

// A published target below 1 keeps the game's own, with a warning naming the config: the day's missions drawn under
// it ask for something, where each was done as it came and claimed for nothing. A mission already written with a
// target of nothing, drawn so by an earlier release, is read as written, never as a damaged record that it leaves out.
TEST_F(MissionsServiceTest, APublishedTargetBelowOneKeepsTheGamesOwnAndASavedTargetOfNothingStands) {
    Boot();
    PublishEachDaily([](Json& mission) { mission.Set("ObjectiveQuantity", Json(-5)); });
    Restart(24 * 3600);
    EXPECT_TRUE(Logs.Contains("published config DailyMissionsConfig: Missions[0].ObjectiveQuantity: -5"));
    const std::vector<int> drawn = IdsOf(ETimePeriodMission::Daily);
    ASSERT_EQ(drawn.size(), 6u);
    for (const auto& mission : Service().Daily().MissionsList()) {
        EXPECT_GE(mission->ObjectiveQuantity(), 1) << mission->Id();
        EXPECT_FALSE(mission->IsObjectiveCompleted()) << mission->Id();
    }

    missions::MissionsSave written = *Service().Daily().Save();
    for (auto& mission : written.CurrentMissions) mission->ObjectiveQuantity = 0;
    Get<persistence::ISaveService>().Save(written, Service().Daily().KeySave());
    StepFrames();
    Restart(60);
    EXPECT_EQ(IdsOf(ETimePeriodMission::Daily), drawn);
    EXPECT_FALSE(Logs.Contains("CurrentMissions[0].ObjectiveQuantity"));
    for (const auto& mission : Service().Daily().MissionsList()) EXPECT_EQ(mission->ObjectiveQuantity(), 0);
}

// A saved mission that lacks its target, or whose target is below nothing, which no release wrote, is no goal that the
// game sets: it stands in its set with its progress, its config's target told with a warning that names the file and
// the field, and pays nothing until that is done, on the day's, the week's and the chapter's tracks alike, where it
// stood done at once and paid its reward for nothing. The record is written back so.
TEST_F(MissionsServiceTest, ASavedMissionThatTellsNoTargetTakesItsConfigs) {
    Boot();
    for (const ETimePeriodMission period :
         {ETimePeriodMission::Daily, ETimePeriodMission::Weekly, ETimePeriodMission::Chapter}) {
        for (const bool lacksIt : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, {}", EnumName(period), lacksIt ? "none" : "-5"));
            const std::vector<int> ids = IdsOf(period);
            ASSERT_FALSE(ids.empty());
            std::map<int, double> targets;
            for (const auto& mission : Service().Track(period).MissionsList())
                targets[mission->Id()] = mission->ObjectiveQuantity();
            const double gems = Gems();
            SpoilTheFile(Service().Track(period), [&](Json& record) {
                Json missions = Json::Array();
                for (Json mission : record["CurrentMissions"].Items()) {
                    if (lacksIt) {
                        mission.Remove("ObjectiveQuantity");
                    } else {
                        mission.Set("ObjectiveQuantity", Json(-5));
                    }
                    mission.Set("IsComplete", Json(true));
                    missions.Add(mission);
                }
                record.Set("CurrentMissions", missions);
            });
            StepFrames();
            Kill(60);
            EXPECT_EQ(IdsOf(period), ids);
            EXPECT_TRUE(
                Logs.Claim(fmt::format("Save.CurrentMissions[0].ObjectiveQuantity: {} is no goal that the game "
                                       "sets; its config's",
                                       lacksIt ? "none" : "-5")));
            Logs.Claim("is no goal that the game sets");
            for (const auto& mission : Service().Track(period).MissionsList()) {
                EXPECT_EQ(mission->ObjectiveQuantity(), targets[mission->Id()]) << mission->Id();
                EXPECT_EQ(mission->IsObjectiveCompleted(), mission->CurrentProgress() >= targets[mission->Id()])
                    << mission->Id();
            }
            EXPECT_EQ(Gems(), gems);
            Restart(60);
            EXPECT_FALSE(Logs.Contains("is no goal that the game sets")) << "the record was written back";
        }
    }
}

// A published mission whose type names none (-5, 99) keeps the built-in's type, with a warning that names the
// config: the missions start and a new day draws its six, where each start under it threw in the missions' boot and
// left the day without missions for as long as the config was published. So does one that the type's byte would cut
// to another type's number (258 to 2), where every mission of the day was of that type.
TEST_F(MissionsServiceTest, APublishedMissionTypeThatNamesNoneKeepsTheBuiltIns) {
    Boot();
    for (const int type : {-5, 99, 258}) {
        SCOPED_TRACE(type);
        PublishEachDaily([type](Json& mission) { mission.Set("GlobalType", Json(type)); });
        Restart(24 * 3600);
        EXPECT_EQ(IdsOf(ETimePeriodMission::Daily).size(), 6u);
        EXPECT_TRUE(Logs.Claim("published config DailyMissionsConfig: Missions[0].GlobalType: "));
        Logs.Claim("published config DailyMissionsConfig: ");
        PublishEachDaily([](Json&) {});
        Restart(60);
    }
}

// A published list of missions none of which is of a kind that the game has keeps the built-in list, with a warning
// that names the config: the day draws its six, the week its three and the chapter goes on, where the day and the
// week drew none, without a word, their rewards never offered while it stood, and the chapter showed no mission.
TEST_F(MissionsServiceTest, APublishedListOfMissionsOfNoKindKeepsTheBuiltInOne) {
    Boot();
    const std::vector<int> chapter = IdsOf(ETimePeriodMission::Chapter);
    const char* keys[] = {"DailyMissionsConfig", "WeeklyMissionsConfig", "ChapterMissionsConfig"};
    for (const char* key : keys) {
        Json config = Json::Parse(*Resources::LoadText(std::string("DefaultConfig/") + key));
        Json missions = Json::Array();
        for (Json mission : config["Missions"].Items()) {
            mission.Set("Id", Json(-mission["Id"].AsInt()));
            missions.Add(mission);
        }
        config.Set("Missions", missions);
        Publish(key, config);
    }
    for (const double later : {7 * 24 * 3600.0, 60.0}) {
        Restart(later);
        EXPECT_EQ(IdsOf(ETimePeriodMission::Daily).size(), 6u);
        EXPECT_EQ(IdsOf(ETimePeriodMission::Weekly).size(), 3u);
        EXPECT_EQ(IdsOf(ETimePeriodMission::Chapter), chapter);
        for (const char* key : keys) {
            EXPECT_TRUE(Logs.Claim(fmt::format("published config {}: Missions: ", key))) << key;
        }
        EXPECT_FALSE(Logs.Contains("is not linked"));
    }
}

// A day's record of no mission, its reward unclaimed, as a day with none to draw leaves it, is drawn anew and keeps the
// days whose missions have begun, where the start kept today's alone, so that a day before it, forgotten, could begin
// again once the clock went back.
TEST_F(MissionsServiceTest, ADaysRecordOfNoMissionKeepsTheDaysBegun) {
    Boot();
    for (int day = 0; day < 3; ++day) Restart(24 * 3600);
    const std::vector<int64_t> begun = Service().Daily().Save()->Begun;
    ASSERT_GE(begun.size(), 4u);
    missions::MissionsSave none = *Service().Daily().Save();
    none.CurrentMissions.clear();
    none.ClaimedGroup = false;
    Get<persistence::ISaveService>().Save(none, Service().Daily().KeySave());
    StepFrames();
    Kill(60);
    EXPECT_TRUE(Logs.Claim("the set holds no mission"));
    EXPECT_EQ(IdsOf(ETimePeriodMission::Daily).size(), 6u);
    EXPECT_EQ(Service().Daily().Save()->Begun, begun);
    StepAndLand();
    Restart(60);
    EXPECT_EQ(Service().Daily().Save()->Begun, begun);
}

}  // namespace
}  // namespace orbika::test

namespace orbika::test {
namespace {

using missions::ETimePeriodMission;

class MissionClaimsTest : public MissionsServiceTest {
protected:
    // Opens the missions list on the given tab and lets it settle.
    Ref<missions::MissionsScrollPopup> OpenList(ETimePeriodMission tab) {
        auto options = std::make_shared<missions::MissionsScrollPopupOptions>();
        options->DefaultActive = tab;
        Get<ui::OpenWindowSignal>().Open<missions::MissionsScrollPopup>({.WindowOptions = options});
        StepSeconds(1);
        return FindComponent<missions::MissionsScrollPopup>();
    }
    // The Chapter tab's title shows the chapter's number, and its reward as still to earn or, where it was paid, as
    // paid, beside a bar of the missions in play, where there are any.
    void ExpectTheTitle(int number, bool paid, bool missions) {
        const Ref<missions::MissionsScrollPopup> popup = OpenList(ETimePeriodMission::Chapter);
        ASSERT_TRUE(popup);
        const Ref<SceneObject> title = popup->GetObject().FindDescendant("Group");
        ASSERT_TRUE(title);
        const Ref<SceneObject> shown = title->FindDescendant("InProgress");
        ASSERT_TRUE(shown && shown->IsActiveInHierarchy());
        EXPECT_EQ(shown->FindDescendant("ChapterNumber")->GetComponent<Text>()->GetText(),
                  fmt::format("Chapter {}", number));
        const Ref<SceneObject> rewards = shown->FindDescendant("Rewards");
        const Ref<SceneObject> note = shown->FindDescendant("Paid");
        ASSERT_TRUE(rewards && note);
        EXPECT_EQ(rewards->IsActiveInHierarchy() && rewards->ChildCount() > 0, !paid);
        EXPECT_EQ(note->IsActiveInHierarchy(), paid);
        // Beside the reward's picture, or the check in its place.
        const Ref<SceneObject> picture = shown->FindDescendant("GroupReward");
        ASSERT_TRUE(picture && picture->GetComponent<Image>());
        EXPECT_EQ(picture->GetComponent<Image>()->GetSprite().Name() == "ui_icn_check", paid);
        EXPECT_EQ(shown->FindDescendant("Bar")->IsActiveInHierarchy(), missions);
        popup->Hide();
        StepSeconds(1);
    }
    // Opens the settings, a popup that is not the missions' own, and lets it settle.
    TypeId OpenSettings() {
        const TypeId settings = ui::FindWindowType("SettingsPopup");
        EXPECT_TRUE(settings);
        Get<ui::OpenWindowSignal>().Dispatch(
            std::make_shared<ui::OpenWindowRequest>(ui::OpenWindowRequest{.Type = settings}));
        StepSeconds(1);
        return settings;
    }
    // Quits, and spoils the chapter's number in its record as the game wrote it: `value` stands in its place.
    void QuitAndSpoilTheChapterNumber(const char* value) {
        std::string json;
        ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson(missions::kChapterNumberKey, json, {}));
        Quit();
        const size_t at = json.find(':', json.find("\"Save\""));
        ASSERT_NE(at, std::string::npos) << json;
        json.replace(at + 1, json.find_first_of(",}", at) - at - 1, value);
        Host().Files().Write("Saves/ChapterNumber.data", json);
    }
    static Json ShippedChapters() { return Json::Parse(*Resources::LoadText("DefaultConfig/ChaptersConfig")); }
    // Publishes the chapters' missions cut to the first, which leaves out every chapter but the one that holds it, and
    // restarts under them. Gives the game's own.
    Json PublishTheChaptersMissionsCutAndRestart() {
        const Json missions = Json::Parse(*Resources::LoadText("DefaultConfig/ChapterMissionsConfig"));
        Json cut = missions;
        Json first = Json::Array();
        first.Add(missions["Missions"][0]);
        cut.Set("Missions", first);
        Publish("ChapterMissionsConfig", cut);
        Restart();
        Logs.Claim("ChaptersConfig: chapter ");
        return missions;
    }
    // A chapters config of the chapters of `full` whose number `keeps` alone.
    static Json ChaptersWhere(const Json& full, const std::function<bool(int)>& keeps) {
        Json chapters = Json::Array();
        for (const Json& chapter : full["Chapters"].Items())
            if (keeps(chapter["Id"].AsInt())) chapters.Add(chapter);
        Json config = Json::Object();
        config.Set("Chapters", chapters);
        return config;
    }
    // The chapters of `full` with those of 10 and 11 swapping their missions, or with each numbered one up, as a
    // chapter put in front numbers them.
    static Json ChaptersRenumbered(const Json& full, bool swapped) {
        Json chapters = Json::Array();
        for (Json chapter : full["Chapters"].Items()) {
            const int id = chapter["Id"].AsInt();
            if (!swapped) {
                chapter.Set("Id", Json(id + 1));
            } else if (id == 10 || id == 11) {
                for (const Json& other : full["Chapters"].Items())
                    if (other["Id"].AsInt() == 21 - id) chapter.Set("MissionsIds", other["MissionsIds"]);
            }
            chapters.Add(chapter);
        }
        Json config = Json::Object();
        config.Set("Chapters", chapters);
        return config;
    }
};

bool FirstEight(int chapter) { return chapter <= 8; }

TEST_F(MissionClaimsTest, ClaimingEveryChapterMissionThenTheChapterPaysOnceAndStartsTheNext) {
    Boot();
    MissionsService& service = Service();
    const double soft = Soft();
    // A claim of an unfinished mission pays nothing.
    AMissionStrategy& first = *service.Chapters().MissionsList().front();
    service.ClaimMissionReward(first);
    EXPECT_EQ(Soft(), soft);
    EXPECT_FALSE(first.RewardWasReceived());

    double paid = 0;
    for (const auto& mission : service.Chapters().MissionsList()) {
        service.CompleteMission(ETimePeriodMission::Chapter, mission->Id());
        for (const auto& reward : mission->GetReward())
            if (reward.Type == missions::RewardType::Soft) paid += reward.Value;
        service.ClaimMissionReward(*mission);
    }
    EXPECT_EQ(Soft(), soft + paid);
    missions::IGroupMission& group = service.Chapters().Group();
    EXPECT_EQ(group.Progress(), 3);
    ASSERT_TRUE(group.IsCompleted());

    const double gems = Gems();
    service.ClaimGroupReward(group, "");
    EXPECT_EQ(Gems(), gems + 5);
    EXPECT_EQ(service.NumberChapter(), 2);
    EXPECT_EQ(IdsOf(ETimePeriodMission::Chapter), (std::vector<int>{49, 10, 4}));
    EXPECT_FALSE(service.Chapters().Group().RewardIsClaimed());
    ASSERT_NE(service.FocusedMission(), nullptr);
    EXPECT_EQ(service.FocusedMission()->TimePeriodMission, ETimePeriodMission::Chapter);

    // A pause saves; a restart resumes the same chapter and its missions.
    Restart(60);
    EXPECT_EQ(Service().NumberChapter(), 2);
    EXPECT_EQ(IdsOf(ETimePeriodMission::Chapter), (std::vector<int>{49, 10, 4}));
}

// A published reward or reward multiplier below nothing keeps the built-in's: a claim of a day's mission drawn from it
// pays, never takes from the wallet.
TEST_F(MissionClaimsTest, APublishedRewardBelowNothingKeepsTheBuiltInsAndAClaimPays) {
    Boot();
    PublishEachDaily([](Json& mission) {
        mission.Set("RewardMultiplier", Json(-5));
        Json rewards = Json::Array();
        for (Json reward : mission["Rewards"].Items()) {
            reward.Set("Value", Json(-500));
            rewards.Add(reward);
        }
        mission.Set("Rewards", rewards);
    });
    Restart(24 * 3600);
    MissionsService& service = Service();
    const double soft = Soft();
    const double gems = Gems();
    ASSERT_EQ(service.Daily().MissionsList().size(), 6u);
    for (const auto& mission : service.Daily().MissionsList()) {
        service.CompleteMission(ETimePeriodMission::Daily, mission->Id());
        for (const auto& reward : mission->GetReward()) EXPECT_GE(reward.Value, 0) << mission->Id();
        service.ClaimMissionReward(*mission);
    }
    EXPECT_GE(Soft(), soft);
    EXPECT_GE(Gems(), gems);
    EXPECT_TRUE(Logs.Contains("published config DailyMissionsConfig: Missions[0].Rewards[0].Value: -500"));
    EXPECT_TRUE(Logs.Contains("published config DailyMissionsConfig: Missions[0].RewardMultiplier: -5"));
}

// The chapter's number that cannot be read, or whose file is lost, is the chapter whose missions are in play, which no
// other chapter has: the player stays in chapter 10 and its reward pays the tenth's, where the start put the player
// back to chapter 1 without a word, beside chapter 10's missions, so that chapters 2 to 10 were played and paid
// again.
TEST_F(MissionClaimsTest, AChapterNumberThatCannotBeReadIsTheChapterOfItsMissions) {
    const struct {
        const char* What;
        const char* Value;    // in the place of the number in the record as the game writes it
        const char* Written;  // as the file stands, in the place of the record; null with neither: the file is lost
        const char* Told;
    } rows[] = {
        {"text", R"("x")", nullptr, "\"x\" is no chapter"},
        {"a fraction", "1.5", nullptr, "1.5 is no chapter"},
        {"below the first", "-1", nullptr, "-1 is no chapter"},
        {"null", "null", nullptr, "null is no chapter"},
        // The first of two copies is read, and the repeat is told once, by its file.
        {"written twice", R"("x", "Save": 10)", nullptr, "\"x\" is no chapter"},
        {"bytes cut short", nullptr, R"({"BuildVersionData":{"Version":"1.0.0","Bu)", "the file cannot be read"},
        {"lost", nullptr, nullptr, "the file is missing"},
        // A whole number of another chapter than the one whose missions are in play, which no other chapter has.
        {"the first chapter", "1", nullptr, "1 is not the chapter of its missions"},
        {"a chapter below", "3", nullptr, "3 is not the chapter of its missions"},
        {"a chapter above", "12", nullptr, "12 is not the chapter of its missions"},
    };
    Boot();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        Service().Chapters().SetChapter(10);
        Restart();
        ASSERT_EQ(Service().NumberChapter(), 10);
        const std::vector<int> tenth = IdsOf(ETimePeriodMission::Chapter);
        if (row.Value) {
            QuitAndSpoilTheChapterNumber(row.Value);
        } else {
            Quit();
            if (row.Written) {
                Host().Files().Write("Saves/ChapterNumber.data", row.Written);
            } else {
                Host().Files().Delete("Saves/ChapterNumber.data");
            }
        }
        Restart();
        EXPECT_EQ(Service().NumberChapter(), 10);
        EXPECT_EQ(IdsOf(ETimePeriodMission::Chapter), tenth);
        EXPECT_EQ(Logs.Count("ChapterNumber: "), 1);
        EXPECT_TRUE(Logs.Claim(
            fmt::format("ChapterNumber: {}; chapter 10, whose missions ChapterMissions holds, is kept", row.Told)));
        // A repeat is told once, and by its file.
        const int repeats = Logs.Count(platform::kRepeatedMember);
        EXPECT_EQ(repeats, Logs.Claim(fmt::format("Saves/ChapterNumber.data: Save: {}", platform::kRepeatedMember)));
        Logs.Claim("ChapterNumber.data");
        // It lands with the start's first frame: a kill before the next save point leaves it, and the next start
        // reads it as it stands.
        StepAndLand();
        Kill(60);
        EXPECT_EQ(Service().NumberChapter(), 10);
        EXPECT_FALSE(Logs.Contains("ChapterNumber: "));
        EXPECT_FALSE(Logs.Contains("ChapterNumber.data"));
    }
}

// A published reward whose type names none (99) keeps the built-in's: a claim of a day's mission drawn from it pays
// what the built-in reward pays, where the claim threw for a type that no reward has.
TEST_F(MissionClaimsTest, APublishedRewardTypeThatNamesNoneKeepsTheBuiltIns) {
    Boot();
    PublishEachDaily([](Json& mission) {
        Json rewards = Json::Array();
        for (Json reward : mission["Rewards"].Items()) {
            reward.Set("Type", Json(99));
            rewards.Add(reward);
        }
        mission.Set("Rewards", rewards);
    });
    Restart(24 * 3600);
    MissionsService& service = Service();
    ASSERT_EQ(service.Daily().MissionsList().size(), 6u);
    const double soft = Soft();
    const double gems = Gems();
    for (const auto& mission : service.Daily().MissionsList()) {
        service.CompleteMission(ETimePeriodMission::Daily, mission->Id());
        service.ClaimMissionReward(*mission);
    }
    StepSeconds(2);
    EXPECT_GT(Soft() + Gems(), soft + gems);
    EXPECT_TRUE(Logs.Claim("published config DailyMissionsConfig: Missions[0].Rewards[0].Type: "));
}

// A set's list of missions emptied, which the game never writes while the set's reward is unclaimed, is a list that
// cannot be read: the chapter's missions are in play again and the day's and the week's are drawn, the sets' rewards
// waiting on them, where each set stood with no missions and its reward ready to be claimed at once, a chapter's
// missions never done and their rewards never paid. A mission that the list writes twice, which the game never does,
// is in play once, and one whose id names no mission of the game's is none in play, but in a chapter, whose record
// the game writes in the chapter's order, where it is the chapter's mission that the list lacks: the set's goal is the
// missions that it shows, where the copy or the mission of no id stood in the goal as one more to claim, so that a
// chapter waited for good with every mission shown claimed. Each is told once, and written back at that start.
TEST_F(MissionClaimsTest, ASpoiltListOfASetsMissionsLeavesItsRewardToBeEarned) {
    constexpr int kNoMission = 999;
    const struct {
        const char* What;
        void (*Spoil)(std::vector<missions::MissionSavePtr>& missions);
        bool Drawn;  // the day's and the week's may be drawn anew
        bool Whole;  // each set has as many missions as before
    } rows[] = {
        {"its first written twice",
         [](std::vector<missions::MissionSavePtr>& missions) {
             missions.insert(missions.begin() + 1, std::make_shared<missions::MissionSave>(*missions.front()));
         },
         false, true},
        {"emptied", [](std::vector<missions::MissionSavePtr>& missions) { missions.clear(); }, true, true},
        {"its first's id naming no mission",
         [](std::vector<missions::MissionSavePtr>& missions) {
             missions.front() = std::make_shared<missions::MissionSave>(*missions.front());
             missions.front()->Id = kNoMission;
         },
         true, false},  // last: the day and the week hold one less after it
    };
    Boot();
    Service().Chapters().SetChapter(10);
    Restart();
    const std::vector<int> tenth = IdsOf(ETimePeriodMission::Chapter);
    ASSERT_FALSE(tenth.empty());
    for (const auto& row : rows) {
        for (const auto& [name, period] :
             {std::pair{"chapter", ETimePeriodMission::Chapter}, std::pair{"day", ETimePeriodMission::Daily},
              std::pair{"week", ETimePeriodMission::Weekly}}) {
            SCOPED_TRACE(fmt::format("{}, {}", name, row.What));
            const missions::AMissionServiceBase& track = Service().Track(period);
            const std::string key = track.KeySave();
            const std::vector<int> before = IdsOf(period);
            const int goal = Service().Track(period).Group().Goal();
            ASSERT_TRUE(track.Save());
            missions::MissionsSave spoilt = *track.Save();
            ASSERT_FALSE(spoilt.ClaimedGroup);
            ASSERT_FALSE(spoilt.CurrentMissions.empty());
            row.Spoil(spoilt.CurrentMissions);
            Get<persistence::ISaveService>().Save(spoilt, key);
            StepFrames();
            Kill(60);
            missions::AMissionServiceBase& restarted = Service().Track(period);
            const std::vector<int> shown = IdsOf(period);
            EXPECT_EQ(std::ranges::count(shown, kNoMission), 0);
            if (row.Whole) {
                EXPECT_EQ(shown.size(), before.size());
                EXPECT_EQ(restarted.Group().Goal(), goal);
            }
            if (period == ETimePeriodMission::Chapter || !row.Drawn) {
                EXPECT_EQ(shown, before);
            }
            if (period == ETimePeriodMission::Chapter) {
                EXPECT_EQ(Service().NumberChapter(), 10);
                EXPECT_EQ(shown, tenth);
            }
            EXPECT_EQ(restarted.Group().Goal(), static_cast<int>(shown.size()));
            EXPECT_LT(restarted.Group().Progress(), restarted.Group().Goal());
            EXPECT_TRUE(Logs.Claim("/" + key + ".data"));
            // Written back at that start: the next reads it without a word, the set as that start showed it.
            Kill(60);
            EXPECT_EQ(IdsOf(period), shown);
            EXPECT_EQ(Service().Track(period).Group().Goal(), static_cast<int>(shown.size()));
            EXPECT_FALSE(Logs.Contains("/" + key + ".data"));
        }
    }
}

// A mission of the game's own that a published config lacks is no spoilt entry of its set: it stays in the record
// without a word, in play as the game's own in a day's set and out of play in a chapter's, and is in play, as it
// stood, once the game's own config is back.
TEST_F(MissionClaimsTest, AMissionThatAPublishedConfigLacksStaysInItsSet) {
    Boot();
    for (const auto& [key, period] : {std::pair{"DailyMissionsConfig", ETimePeriodMission::Daily},
                                      std::pair{"ChapterMissionsConfig", ETimePeriodMission::Chapter}}) {
        SCOPED_TRACE(key);
        const std::vector<int> before = IdsOf(period);
        ASSERT_FALSE(before.empty());
        const int lacked = before.front();
        const Json builtIn = Json::Parse(*Resources::LoadText(std::string("DefaultConfig/") + key));
        Json missions = Json::Array();
        for (const Json& mission : builtIn["Missions"].Items())
            if (mission["Id"].AsInt() != lacked) missions.Add(mission);
        Json lacking = builtIn;
        lacking.Set("Missions", missions);
        Publish(key, lacking);
        Restart(60);
        EXPECT_EQ(std::ranges::count(IdsOf(period), lacked), period == ETimePeriodMission::Daily ? 1 : 0);
        Publish(key, builtIn);
        Restart(60);
        EXPECT_EQ(IdsOf(period), before);
        EXPECT_EQ(Service().Track(period).Group().Goal(), static_cast<int>(before.size()));
        EXPECT_FALSE(Logs.Contains("CurrentMissions"));
    }
}

// A published chapter that lists one of its missions twice holds it once: the chapter begins it once, its goal counts
// it once, its reward is paid once it and the others are claimed, and the next start reads the record without a word,
// where it began the mission twice, one shown, so that the goal stood a mission more than the missions shown.
TEST_F(MissionClaimsTest, AChapterThatAPublishedConfigListsAMissionTwiceInHoldsItOnce) {
    Boot();
    const auto claimEach = [this] {
        for (const auto& mission : Service().Chapters().MissionsList()) {
            Service().CompleteMission(ETimePeriodMission::Chapter, mission->Id());
            Service().ClaimMissionReward(*mission);
        }
    };
    // The second chapter's first mission listed again after it.
    std::vector<int> listed;
    Json chapters = Json::Array();
    const Json shipped = ShippedChapters();
    for (Json chapter : shipped["Chapters"].Items()) {
        if (chapter["Id"].AsInt() == 2) {
            Json twice = Json::Array();
            for (const Json& id : chapter["MissionsIds"].Items()) {
                listed.push_back(id.AsInt());
                twice.Add(id);
                if (listed.size() == 1) twice.Add(id);
            }
            chapter.Set("MissionsIds", twice);
        }
        chapters.Add(chapter);
    }
    ASSERT_GE(listed.size(), 2u);
    Json published = Json::Object();
    published.Set("Chapters", chapters);
    Publish("ChaptersConfig", published);
    Restart();
    EXPECT_TRUE(
        Logs.Claim(fmt::format("published config ChaptersConfig: Chapters[1].MissionsIds[1]: mission {} is "
                               "listed twice; the copy is left out",
                               listed.front())));
    claimEach();
    Service().ClaimGroupReward(Service().Chapters().Group(), "");
    ASSERT_EQ(Service().NumberChapter(), 2);
    EXPECT_EQ(IdsOf(ETimePeriodMission::Chapter), listed);
    EXPECT_EQ(Service().Chapters().Group().Goal(), static_cast<int>(listed.size()));
    ASSERT_TRUE(Service().Chapters().Save());
    EXPECT_EQ(Service().Chapters().Save()->CurrentMissions.size(), listed.size());

    StepAndLand();
    Kill(60);
    EXPECT_FALSE(Logs.Contains("CurrentMissions"));
    ASSERT_EQ(Service().NumberChapter(), 2);
    EXPECT_EQ(IdsOf(ETimePeriodMission::Chapter), listed);
    EXPECT_EQ(Service().Chapters().Group().Goal(), static_cast<int>(listed.size()));
    claimEach();
    missions::IGroupMission& group = Service().Chapters().Group();
    ASSERT_TRUE(group.IsCompleted());
    const double before = Gems() + Soft();
    Service().ClaimGroupReward(group, "");
    EXPECT_GT(Gems() + Soft(), before);
    EXPECT_EQ(Service().NumberChapter(), 3);
    Restart();
    EXPECT_EQ(Service().NumberChapter(), 3);
    EXPECT_FALSE(Service().Chapters().Group().IsCompleted());
    EXPECT_FALSE(Logs.Contains("CurrentMissions"));
}

// A set's reward is owed as it stood when the set was completed, as each mission's own is: a config published before
// the claim, paying less or more, leaves it, over a kill and a restart, where the claim paid the published reward. The
// next set, completed under the published config, pays that config's. A record of an earlier build, which kept no
// reward, pays the config in use, as it did.
struct OwedGroupReward {
    const char* Name;
    ETimePeriodMission Period;
    double Factor;  // of every gem and coin reward of the published config
    bool Earlier;   // the record is an earlier build's, kept with no reward
};

class OwedGroupRewardTest : public MissionClaimsTest, public ::testing::WithParamInterface<OwedGroupReward> {
protected:
    static double Worth(const std::vector<missions::RewardData>& rewards) {
        double worth = 0;
        for (const missions::RewardData& reward : rewards)
            if (reward.Type == missions::RewardType::Hard || reward.Type == missions::RewardType::Soft)
                worth += reward.Value;
        return worth;
    }
    static void Scale(Json& rewards, double factor) {
        Json scaled = Json::Array();
        for (Json reward : rewards.Items()) {
            const int type = reward["Type"].AsInt();
            if (type == 0 || type == 2) reward.Set("Value", Json(reward["Value"].AsDouble() * factor));
            scaled.Add(reward);
        }
        rewards = scaled;
    }
    void PublishScaled(ETimePeriodMission period, double factor) {
        if (period == ETimePeriodMission::Chapter) {
            Json config = ShippedChapters();
            Json chapters = Json::Array();
            for (Json chapter : config["Chapters"].Items()) {
                Json rewards = chapter["Rewards"];
                Scale(rewards, factor);
                chapter.Set("Rewards", rewards);
                chapters.Add(chapter);
            }
            config.Set("Chapters", chapters);
            Publish("ChaptersConfig", config);
            return;
        }
        Json config = Json::Parse(*Resources::LoadText("DefaultConfig/MissionsEconomicConfig"));
        const char* key = period == ETimePeriodMission::Daily ? "DailyGroupReward" : "WeeklyGroupReward";
        Json rewards = config[key];
        Scale(rewards, factor);
        config.Set(key, rewards);
        Publish("MissionsEconomicConfig", config);
    }
    // Claims every mission of the set in play; its group is then complete.
    void ClaimEveryMission(ETimePeriodMission period) {
        for (const auto& mission : std::vector(Service().Track(period).MissionsList())) {
            Service().CompleteMission(period, mission->Id());
            Service().ClaimMissionReward(*mission);
        }
        ASSERT_TRUE(Service().Track(period).Group().IsCompleted());
    }
    // Claims the set's reward; gives what it paid in gems and coins.
    double ClaimTheGroup(ETimePeriodMission period) {
        missions::IGroupMission& group = Service().Track(period).Group();
        EXPECT_TRUE(group.IsCompleted());
        EXPECT_FALSE(group.RewardIsClaimed());
        const double before = Gems() + Soft();
        Service().ClaimGroupReward(group, "");
        return Gems() + Soft() - before;
    }
};

TEST_P(OwedGroupRewardTest, ASetsRewardIsPaidAsItStoodWhenTheSetWasCompleted) {
    const OwedGroupReward& row = GetParam();
    Boot();
    ClaimEveryMission(row.Period);
    const double owed = Worth(Service().Track(row.Period).Group().Rewards());
    ASSERT_GT(owed, 0);
    StepAndLand();
    if (row.Earlier) {
        missions::MissionsSave earlier = *Service().Track(row.Period).Save();
        earlier.GroupReward.Reset();
        Get<persistence::ISaveService>().Save(earlier, Service().Track(row.Period).KeySave());
        StepAndLand();
    }
    // Killed once the claim has landed, started under the published config, and restarted.
    PublishScaled(row.Period, row.Factor);
    Kill(60);
    Restart(60);
    const double published = owed * row.Factor;
    const double expected = row.Earlier ? published : owed;
    EXPECT_DOUBLE_EQ(Worth(Service().Track(row.Period).Group().Rewards()), expected);
    EXPECT_DOUBLE_EQ(ClaimTheGroup(row.Period), expected);
    // Paid once, over a restart.
    StepAndLand();
    const double gems = Gems();
    Restart(60);
    EXPECT_EQ(Gems(), gems);
    if (row.Period == ETimePeriodMission::Chapter) {
        EXPECT_EQ(Service().NumberChapter(), 2);
    } else {
        EXPECT_TRUE(Service().Track(row.Period).Group().RewardIsClaimed());
    }

    if (row.Earlier) return;
    // The next set is completed under the published config, and pays its reward.
    if (row.Period != ETimePeriodMission::Chapter)
        Restart(row.Period == ETimePeriodMission::Daily ? 24 * 3600 : 7 * 24 * 3600);
    ClaimEveryMission(row.Period);
    const double next = Worth(Service().Track(row.Period).Group().Rewards());
    StepAndLand();
    Restart(60);
    EXPECT_DOUBLE_EQ(ClaimTheGroup(row.Period), next);
    // The second chapter pays 400 coins in the game's own config.
    EXPECT_DOUBLE_EQ(next, row.Period == ETimePeriodMission::Chapter ? 400 * row.Factor : published);
}

INSTANTIATE_TEST_SUITE_P(Sets, OwedGroupRewardTest,
                         testing::Values(OwedGroupReward{"DayLower", ETimePeriodMission::Daily, 0.2, false},
                                         OwedGroupReward{"DayHigher", ETimePeriodMission::Daily, 10, false},
                                         OwedGroupReward{"WeekLower", ETimePeriodMission::Weekly, 0.25, false},
                                         OwedGroupReward{"ChapterLower", ETimePeriodMission::Chapter, 0.2, false},
                                         OwedGroupReward{"ChapterHigher", ETimePeriodMission::Chapter, 10, false},
                                         OwedGroupReward{"DayEarlierRecord", ETimePeriodMission::Daily, 0.2, true},
                                         OwedGroupReward{"ChapterEarlierRecord", ETimePeriodMission::Chapter, 0.2,
                                                         true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A set's kept reward with one value spoilt in the record costs that value alone: the claim pays what the config in use
// tells of it, as a mission's own reward whose type is spoilt does, never coins for the gems that it was, nothing for
// an amount that cannot be read, or one reward of two for an entry that is no reward.
struct SpoiltGroupReward {
    const char* Name;
    ETimePeriodMission Period;
    const char* Entry;  // the first entry of the kept reward, as the file then holds it
};

class SpoiltGroupRewardTest : public MissionClaimsTest, public ::testing::WithParamInterface<SpoiltGroupReward> {};

TEST_P(SpoiltGroupRewardTest, AKeptRewardWithASpoiltValuePaysWhatTheConfigTellsOfIt) {
    const SpoiltGroupReward& row = GetParam();
    Boot();
    for (const auto& mission : std::vector(Service().Track(row.Period).MissionsList())) {
        Service().CompleteMission(row.Period, mission->Id());
        Service().ClaimMissionReward(*mission);
    }
    ASSERT_TRUE(Service().Track(row.Period).Group().IsCompleted());
    StepAndLand();
    const std::string key = Service().Track(row.Period).KeySave();
    std::string json;
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson(key, json, {}));
    Quit();
    const size_t list = json.find("\"GroupReward\":[");
    ASSERT_NE(list, std::string::npos) << json;
    const size_t first = list + std::string_view("\"GroupReward\":[").size();
    json.replace(first, json.find('}', first) + 1 - first, row.Entry);
    Host().Files().Write("Saves/" + key + ".data", json);

    Restart(60);
    const auto amount = [this](const char* id) { return Get<balance::ICurrencyBalance>().GetCurrency(id).Amount(); };
    const double gems = Gems(), soft = Soft(), keys = amount(balance::KeyACurrency::kId);
    missions::IGroupMission& group = Service().Track(row.Period).Group();
    ASSERT_TRUE(group.IsCompleted());
    ASSERT_FALSE(group.RewardIsClaimed());
    Service().ClaimGroupReward(group, "");
    // The game's own rewards: a day's set pays 10 gems and a titanium key, the first chapter 300 coins and 5 gems.
    const bool isDay = row.Period == ETimePeriodMission::Daily;
    EXPECT_EQ(Gems() - gems, isDay ? 10 : 5);
    EXPECT_EQ(Soft() - soft, isDay ? 0 : 300);
    EXPECT_EQ(amount(balance::KeyACurrency::kId) - keys, isDay ? 1 : 0);
    // Paid once: a kill after the claim has landed, or a quit, pays nothing more.
    StepAndLand();
    const double paid = Gems();
    for (const bool killed : {true, false}) {
        if (killed) {
            Kill(60);
        } else {
            Restart(60);
        }
        EXPECT_EQ(Gems(), paid) << killed;
        EXPECT_TRUE(Service().Track(row.Period).Group().RewardIsClaimed() ||
                    (row.Period == ETimePeriodMission::Chapter && Service().NumberChapter() == 2))
            << killed;
    }
    Logs.Claim("GroupReward");
}

INSTANTIATE_TEST_SUITE_P(
    Spoils, SpoiltGroupRewardTest,
    testing::Values(SpoiltGroupReward{"DayTypeOfNoReward", ETimePeriodMission::Daily, R"({"Type":99,"Value":10.0})"},
                    SpoiltGroupReward{"DayAmountNoNumber", ETimePeriodMission::Daily, R"({"Type":0,"Value":"NaN"})"},
                    SpoiltGroupReward{"DayEntryNoReward", ETimePeriodMission::Daily, "7"},
                    SpoiltGroupReward{"DayAsWritten", ETimePeriodMission::Daily, R"({"Type":0,"Value":10.0})"},
                    SpoiltGroupReward{"ChapterAmountNoNumber", ETimePeriodMission::Chapter,
                                      R"({"Type":2,"Value":null})"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A published config that lacks the saved chapter, one of fewer chapters or one that leaves it out.
struct LackingChapters {
    const char* Name;
    bool (*Keeps)(int chapter);
    // The config's chapter that stands for the player's: the highest below it.
    int Shown;
};

class LackingChaptersTest : public MissionClaimsTest, public ::testing::WithParamInterface<LackingChapters> {
protected:
    // Under the whole config again, the saved chapter 10 goes on where it was, its missions claimed: its reward is paid
    // once, and the eleventh begins and stays.
    void ExpectTheTenthPaidOnceUnder(const Json& full, const std::vector<int>& tenth) {
        Publish("ChaptersConfig", full);
        Restart();
        EXPECT_EQ(Service().NumberChapter(), 10);
        EXPECT_EQ(IdsOf(ETimePeriodMission::Chapter), tenth);
        for (const auto& mission : Service().Chapters().MissionsList()) EXPECT_TRUE(mission->RewardWasReceived());
        missions::IGroupMission& group = Service().Chapters().Group();
        ASSERT_TRUE(group.IsCompleted());
        ASSERT_FALSE(group.RewardIsClaimed());
        const double before = Gems() + Soft();
        Service().ClaimGroupReward(group, "");
        EXPECT_GT(Gems() + Soft(), before);
        EXPECT_EQ(Service().NumberChapter(), 11);
        const double paid = Gems() + Soft();
        Restart();
        EXPECT_EQ(Service().NumberChapter(), 11);
        EXPECT_EQ(Get<persistence::ISaveService>().Load<int>("ChapterNumber"), 11);
        EXPECT_FALSE(Service().Chapters().Group().IsCompleted());
        EXPECT_EQ(Gems() + Soft(), paid);
    }
};

// A published config bounds the chapters that may be reached, never the one reached: a saved chapter that it lacks
// stays as saved, shown as the config's highest below it, whose missions and reward are not offered again, and goes on
// where it was once the config has it again, each reward paid once.
TEST_P(LackingChaptersTest, AChapterThatAPublishedConfigLacksStaysAsSavedAndPaysEachRewardOnce) {
    const LackingChapters& lacking = GetParam();
    Boot();
    Service().Chapters().SetChapter(10);
    Restart();
    ASSERT_EQ(Service().NumberChapter(), 10);
    const std::vector<int> tenth = IdsOf(ETimePeriodMission::Chapter);
    const auto saved = [this] { return Get<persistence::ISaveService>().Load<int>("ChapterNumber"); };
    ExpectTheTitle(10, false, true);

    const Json full = ShippedChapters();
    Publish("ChaptersConfig", ChaptersWhere(full, lacking.Keeps));
    Restart();
    EXPECT_EQ(Service().NumberChapter(), lacking.Shown);
    EXPECT_EQ(IdsOf(ETimePeriodMission::Chapter), tenth);
    EXPECT_TRUE(Service().Chapters().Group().RewardIsClaimed());
    // The chapter shown for the player's offers no reward: its own was paid, where it showed it as still to earn.
    ExpectTheTitle(lacking.Shown, true, true);
    // The missions of the player's chapter are paid as they are claimed; the reward of the eighth is not paid again.
    double paid = 0;
    for (const auto& mission : Service().Chapters().MissionsList()) {
        Service().CompleteMission(ETimePeriodMission::Chapter, mission->Id());
        for (const auto& reward : mission->GetReward())
            if (reward.Type == missions::RewardType::Soft) paid += reward.Value;
        Service().ClaimMissionReward(*mission);
    }
    const double gems = Gems();
    const double soft = Soft();
    Service().ClaimGroupReward(Service().Chapters().Group(), "");
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Soft(), soft);
    EXPECT_EQ(Service().NumberChapter(), lacking.Shown);
    Restart();
    EXPECT_EQ(Service().NumberChapter(), lacking.Shown);
    EXPECT_EQ(saved(), 10);
    EXPECT_GT(paid, 0);
    ExpectTheTenthPaidOnceUnder(full, tenth);
}

// A number spoilt while a published config lacks the chapter in play is the chapter of its missions, as the game's own
// chapters tell it: it stays as saved, told once, its missions going on and no chapter's reward offered, and goes on
// where it was once the config has it again, its reward paid once, where it was taken for chapter 1 without a word and
// stayed so under the game's own config again, so that chapters 2 to 10 came again.
TEST_P(LackingChaptersTest, ASpoiltNumberUnderItIsTheChapterOfItsMissions) {
    const LackingChapters& lacking = GetParam();
    Boot();
    Service().Chapters().SetChapter(10);
    Restart();
    const std::vector<int> tenth = IdsOf(ETimePeriodMission::Chapter);
    const auto saved = [this] { return Get<persistence::ISaveService>().Load<int>("ChapterNumber"); };
    const Json full = ShippedChapters();
    Publish("ChaptersConfig", ChaptersWhere(full, lacking.Keeps));
    Restart();
    QuitAndSpoilTheChapterNumber(R"("x")");
    Restart();
    EXPECT_EQ(Logs.Count("ChapterNumber: "), 1);
    EXPECT_TRUE(
        Logs.Claim("ChapterNumber: \"x\" is no chapter; chapter 10, whose missions ChapterMissions holds, is kept"));
    Logs.Claim("ChapterNumber.data");
    EXPECT_EQ(Service().NumberChapter(), lacking.Shown);
    EXPECT_EQ(IdsOf(ETimePeriodMission::Chapter), tenth);
    EXPECT_TRUE(Service().Chapters().Group().RewardIsClaimed());
    // It lands with the start: a kill leaves it, and the next start reads it without a word.
    StepAndLand();
    Kill(60);
    EXPECT_FALSE(Logs.Contains("ChapterNumber: "));
    EXPECT_FALSE(Logs.Contains("ChapterNumber.data"));
    EXPECT_EQ(saved(), 10);
    EXPECT_EQ(Service().NumberChapter(), lacking.Shown);
    for (const auto& mission : Service().Chapters().MissionsList()) {
        Service().CompleteMission(ETimePeriodMission::Chapter, mission->Id());
        Service().ClaimMissionReward(*mission);
    }
    const double gems = Gems();
    const double soft = Soft();
    Service().ClaimGroupReward(Service().Chapters().Group(), "");
    EXPECT_EQ(Gems() + Soft(), gems + soft) << "the reward of a chapter shown for the player's was paid again";
    Restart();
    EXPECT_EQ(saved(), 10);
    ExpectTheTenthPaidOnceUnder(full, tenth);
}

INSTANTIATE_TEST_SUITE_P(
    PublishedChapters, LackingChaptersTest,
    ::testing::Values(LackingChapters{"FewerChapters", &FirstEight, 8},
                      LackingChapters{"ItsChapterLeftOut", [](int chapter) { return chapter != 10; }, 9}),
    [](const ::testing::TestParamInfo<LackingChapters>& info) { return std::string(info.param.Name); });

// A chapter whose missions a published config lacks, with its missions saved under way, shows the chapter that stands
// for it paid and no bar, where its three saved missions read "0/3" over an empty list.
TEST_F(MissionClaimsTest, AChapterWhoseMissionsAConfigLacksShowsNoBarOfItsSavedMissions) {
    Boot();
    Service().Chapters().SetChapter(2);
    Restart();
    ASSERT_FALSE(IdsOf(ETimePeriodMission::Chapter).empty());
    const Json missions = PublishTheChaptersMissionsCutAndRestart();
    EXPECT_TRUE(IdsOf(ETimePeriodMission::Chapter).empty());
    ExpectTheTitle(1, true, false);

    Publish("ChapterMissionsConfig", missions);
    Restart();
    EXPECT_EQ(Service().NumberChapter(), 2);
    ExpectTheTitle(2, false, true);
}

// The HUD's mission that the game moved to a day's while a published config lacked the chapter's missions comes back to
// the chapter's at the start at which they are in play again, as a chapter's missions take it as they begin in play,
// where it stayed on the day's mission: a chapter whose missions a published config cuts, saved under way, and one
// reached while a published config lacks it. A focus restored is the game's own: one that the player chose is not
// kept as a choice over a restart, and one outside the chapter stays where the chapter's missions do not begin again.
TEST_F(MissionClaimsTest, TheFocusComesBackToTheChapterWhereItsMissionsBeginAgain) {
    const auto focused = [this] {
        const missions::AMissionStrategy* mission = Service().FocusedMission();
        return mission ? std::pair{mission->TimePeriodMission, mission->Id()} : std::pair{ETimePeriodMission::Daily, 0};
    };
    // Withdrawn: the game's own config again.
    const auto withdraw = [this](const char* key) {
        Json served = Json::Parse(Host().Files().Read("remote_config.json").value_or("{}"));
        ASSERT_TRUE(served.Remove(key));
        Host().Files().Write("remote_config.json", served.ToText());
    };
    for (const bool itsMissionsCut : {true, false}) {
        SCOPED_TRACE(itsMissionsCut ? "its missions cut" : "reached while its chapter is lacked");
        Boot();
        Service().Chapters().SetChapter(itsMissionsCut ? 10 : 9);
        Restart();
        ASSERT_EQ(focused().first, ETimePeriodMission::Chapter);
        if (itsMissionsCut) {
            PublishTheChaptersMissionsCutAndRestart();
        } else {
            Publish("ChaptersConfig", ChaptersWhere(ShippedChapters(), [](int chapter) { return chapter != 10; }));
            Restart();
            Service().Chapters().SetChapter(10);
            Restart();
        }
        ASSERT_EQ(focused().first, ETimePeriodMission::Daily);

        withdraw(itsMissionsCut ? "ChapterMissionsConfig" : "ChaptersConfig");
        Restart();
        const auto back = focused();
        EXPECT_EQ(back.first, ETimePeriodMission::Chapter);
        // Another of the chapter's missions done lands its record before the next save point, and a kill then finds
        // the focus where it came back, where the record told the missions in play and the focus saved was the day's.
        const std::vector<int> chapter = IdsOf(ETimePeriodMission::Chapter);
        const auto other = std::ranges::find_if(chapter, [&](int id) { return id != back.second; });
        ASSERT_NE(other, chapter.end());
        Service().CompleteMission(ETimePeriodMission::Chapter, *other);
        StepAndLand();
        Kill();
        EXPECT_EQ(focused(), back);
        Restart();
        EXPECT_EQ(focused(), back);
        missions::AMissionStrategy* daily = Service().Daily().MissionsList().back().get();
        Service().SetNewFocusedMission(daily, true);
        const auto chosen = focused();
        for (int start = 0; start < 2; ++start) {
            Restart();
            EXPECT_EQ(focused(), chosen) << start;
            ASSERT_TRUE(Service().FocusedMission());
            EXPECT_FALSE(Service().FocusedMission()->IsManualFocused()) << start;
        }
    }
}

// A whole number stands where a config's chapter of that number holds the missions in play: a published config that
// gives chapter 10's missions to chapter 11, and 11's to 10, moves no one, where the missions in play would tell the
// player's chapter by the config in use alone. The game's own config tells it.
TEST_F(MissionClaimsTest, ANumberWhoseChapterHoldsItsMissionsInTheGamesOwnConfigStands) {
    Boot();
    Service().Chapters().SetChapter(10);
    Restart();
    const std::vector<int> tenth = IdsOf(ETimePeriodMission::Chapter);
    const Json full = ShippedChapters();
    Publish("ChaptersConfig", ChaptersRenumbered(full, /*swapped=*/true));
    for (int start = 0; start < 2; ++start) {
        Restart();
        EXPECT_EQ(Service().NumberChapter(), 10);
        EXPECT_EQ(IdsOf(ETimePeriodMission::Chapter), tenth);
        EXPECT_FALSE(Logs.Contains("ChapterNumber: "));
    }
    Publish("ChaptersConfig", full);
    Restart();
    EXPECT_EQ(Service().NumberChapter(), 10);
    EXPECT_EQ(IdsOf(ETimePeriodMission::Chapter), tenth);
    EXPECT_FALSE(Logs.Contains("ChapterNumber: "));
}

// A chapter claimed under a published config that numbers its missions as another chapter goes on to missions that the
// player has not played: none of them starts again, neither under that config, where the next number's chapter held the
// very missions just claimed and paid them and the chapter's reward again, nor under the game's own config again, where
// chapter 10 came a third time. Chapters 10 and 11 swap their missions, or a chapter put in front numbers each one up.
class RenumberedChaptersTest : public MissionClaimsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RenumberedChaptersTest, AChapterClaimedUnderItStartsNoneOfItsMissionsAgain) {
    const bool swapped = GetParam();
    Boot();
    Service().Chapters().SetChapter(10);
    Restart();
    const std::vector<int> tenth = IdsOf(ETimePeriodMission::Chapter);
    const Json full = ShippedChapters();
    const Json published = ChaptersRenumbered(full, swapped);
    Publish("ChaptersConfig", published);
    Restart();
    ASSERT_EQ(IdsOf(ETimePeriodMission::Chapter), tenth);
    for (const auto& mission : Service().Chapters().MissionsList()) {
        Service().CompleteMission(ETimePeriodMission::Chapter, mission->Id());
        Service().ClaimMissionReward(*mission);
    }
    ASSERT_TRUE(Service().Chapters().Group().IsCompleted());
    // The reward is that of the config's chapter of those missions, where it was that of its chapter of the number.
    double coins = 0;
    for (const Json& chapter : published["Chapters"].Items()) {
        if (chapter["MissionsIds"].ToText() != full["Chapters"][9]["MissionsIds"].ToText()) continue;
        for (const Json& reward : chapter["Rewards"].Items())
            if (reward["Type"].AsInt() == 2) coins += reward["Value"].AsDouble();
    }
    const double soft = Soft();
    Service().ClaimGroupReward(Service().Chapters().Group(), "");
    EXPECT_EQ(Soft() - soft, coins);
    EXPECT_NE(IdsOf(ETimePeriodMission::Chapter), tenth) << "the chapter just claimed starts again";
    Restart();
    EXPECT_NE(IdsOf(ETimePeriodMission::Chapter), tenth);
    Publish("ChaptersConfig", full);
    Restart();
    EXPECT_NE(Service().NumberChapter(), 10);
    EXPECT_NE(IdsOf(ETimePeriodMission::Chapter), tenth) << "chapter 10 comes again under the game's own config";
}

INSTANTIATE_TEST_SUITE_P(PublishedChapters, RenumberedChaptersTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "TenAndElevenSwapped" : "EachNumberedUp");
                         });

// A chapter claimed as the last of a published config goes on once a config has more: the game's own config again
// starts chapter 11, its reward unpaid until its missions are, where the player stayed at chapter 10, its reward
// claimed, with nothing more to play for good. A published chapter 11 that the track can start none of the missions
// of, one of no mission, one of ids that no chapter mission carries, or one whose missions a published list of chapter
// missions lacks, is no chapter to play either, where its reward was there at once for nothing, and chapter 11's
// missions never came. The HUD's mission comes back to the chapter's as chapter 11 begins.
struct AfterAPublishedLast {
    const char* Name;
    // Chapter 11 as published: none, or listing these missions.
    std::optional<std::vector<int>> Eleventh;
    // Chapter 11 is published as the game's own, its missions left out of the published chapter missions.
    bool MissionsLacked;
    // The claim of chapter 10 is followed by a kill, else by a restart.
    bool Killed;
};

class ChapterAfterAPublishedLastTest : public MissionClaimsTest,
                                       public ::testing::WithParamInterface<AfterAPublishedLast> {};

TEST_P(ChapterAfterAPublishedLastTest, GoesOnOnceAConfigHasMore) {
    const AfterAPublishedLast& row = GetParam();
    Boot();
    Service().Chapters().SetChapter(11);
    const std::vector<int> eleventh = IdsOf(ETimePeriodMission::Chapter);
    Service().Chapters().SetChapter(10);
    Restart();
    const Json full = ShippedChapters();
    Json published =
        ChaptersWhere(full, [&row](int chapter) { return row.Eleventh || row.MissionsLacked || chapter <= 10; });
    if (row.Eleventh) {
        Json chapters = Json::Array();
        for (Json chapter : published["Chapters"].Items()) {
            if (chapter["Id"].AsInt() == 11) chapter.Set("MissionsIds", ToJson(*row.Eleventh));
            chapters.Add(chapter);
        }
        published.Set("Chapters", chapters);
    }
    const Json missions = Json::Parse(*Resources::LoadText("DefaultConfig/ChapterMissionsConfig"));
    if (row.MissionsLacked) {
        Json lacking = missions;
        Json kept = Json::Array();
        for (const Json& mission : missions["Missions"].Items())
            if (std::ranges::find(eleventh, mission["Id"].AsInt()) == eleventh.end()) kept.Add(mission);
        lacking.Set("Missions", kept);
        Publish("ChapterMissionsConfig", lacking);
    }
    Publish("ChaptersConfig", published);
    Restart();
    for (const auto& mission : Service().Chapters().MissionsList()) {
        Service().CompleteMission(ETimePeriodMission::Chapter, mission->Id());
        Service().ClaimMissionReward(*mission);
    }
    const double before = Gems() + Soft();
    Service().ClaimGroupReward(Service().Chapters().Group(), "");
    EXPECT_GT(Gems() + Soft(), before);
    EXPECT_EQ(Service().NumberChapter(), 10);
    if (row.Killed) {
        StepAndLand();
        Kill(60);
    } else {
        Restart();
    }
    EXPECT_EQ(Service().NumberChapter(), 10);
    const double paid = Gems() + Soft();
    Service().ClaimGroupReward(Service().Chapters().Group(), "");
    EXPECT_EQ(Gems() + Soft(), paid) << "a chapter's reward paid for nothing";
    Logs.Claim("ChaptersConfig: chapter 11: none of its missions");

    if (row.MissionsLacked) Publish("ChapterMissionsConfig", missions);
    Publish("ChaptersConfig", full);
    for (int start = 0; start < 2; ++start) {
        Restart();
        EXPECT_EQ(Service().NumberChapter(), 11);
        EXPECT_EQ(IdsOf(ETimePeriodMission::Chapter), eleventh);
        EXPECT_FALSE(Service().Chapters().Group().IsCompleted());
        EXPECT_EQ(Gems() + Soft(), paid);
        // The HUD's mission, a day's while no chapter's was in play, comes back to the chapter's as its missions begin.
        ASSERT_TRUE(Service().FocusedMission());
        EXPECT_EQ(Service().FocusedMission()->TimePeriodMission, ETimePeriodMission::Chapter) << start;
    }
}

INSTANTIATE_TEST_SUITE_P(
    PublishedChapters, ChapterAfterAPublishedLastTest,
    ::testing::Values(AfterAPublishedLast{"TheLast", std::nullopt, false, false},
                      AfterAPublishedLast{"TheNextOfNoMission", std::vector<int>{}, false, false},
                      AfterAPublishedLast{"TheNextOfMissionsOfNoKind", std::vector<int>{9999, 9998}, false, true},
                      AfterAPublishedLast{"TheNextWhoseMissionsAreLacked", std::nullopt, true, false}),
    [](const ::testing::TestParamInfo<AfterAPublishedLast>& info) { return std::string(info.param.Name); });

// A published chapter of which the track can start some missions, the rest of ids that no chapter mission carries or
// that a published list lacks, is played with those: only one of none is left out, where leaving out each that lacked
// one mission left the player waiting for good.
TEST_F(MissionClaimsTest, APublishedChapterThatCanStartSomeOfItsMissionsPlaysThose) {
    Boot();
    Service().Chapters().SetChapter(11);
    const int kept = IdsOf(ETimePeriodMission::Chapter).front();
    Service().Chapters().SetChapter(10);
    Restart();
    const Json full = ShippedChapters();
    Json chapters = Json::Array();
    for (Json chapter : full["Chapters"].Items()) {
        if (chapter["Id"].AsInt() == 11) chapter.Set("MissionsIds", ToJson(std::vector<int>{9999, kept}));
        chapters.Add(chapter);
    }
    Json published = Json::Object();
    published.Set("Chapters", chapters);
    Publish("ChaptersConfig", published);
    Restart();
    for (const auto& mission : Service().Chapters().MissionsList()) {
        Service().CompleteMission(ETimePeriodMission::Chapter, mission->Id());
        Service().ClaimMissionReward(*mission);
    }
    Service().ClaimGroupReward(Service().Chapters().Group(), "");
    for (int start = 0; start < 2; ++start) {
        EXPECT_EQ(Service().NumberChapter(), 11);
        EXPECT_EQ(IdsOf(ETimePeriodMission::Chapter), std::vector<int>{kept});
        EXPECT_FALSE(Service().Chapters().Group().IsCompleted());
        Restart();
    }
    EXPECT_FALSE(Logs.Contains("none of its missions"));
    Logs.Claim("No mission of kind 9999 to start");
}

// A published config that plays the chapters after the ninth in another order, and is taken back part way: each
// chapter's missions are played and paid once, in the game's own order where the config holds them, and the game's own
// config again goes on after the last played, where the config's next by number was a chapter just played, which began
// again and was paid again, and the game's own config then offered it a third time.
struct TakenBack {
    const char* Name;
    // Where each published chapter after the ninth takes the missions and reward of the game's own: 0 leaves it out.
    std::map<int, int> From;
    // Each step: 'c' claims the missions of the chapter in play and its reward, 'k' kills the game once they land, 'r'
    // restarts it, 'l' restarts it with the record of the chapter in play lost, 'e' with the record of the chapters
    // played lost, as an earlier build kept none, 'b' publishes the game's own config again and restarts.
    const char* Steps;
    // The game's own chapters whose missions the claims played, in turn.
    std::vector<int> Played;
};

class ChaptersTakenBackTest : public MissionClaimsTest, public ::testing::WithParamInterface<TakenBack> {};

TEST_P(ChaptersTakenBackTest, PlaysAndPaysEachChapterOnce) {
    const TakenBack& row = GetParam();
    Boot();
    Service().Chapters().SetChapter(9);
    Restart();
    const Json full = ShippedChapters();
    std::map<std::vector<int>, int> own;
    Json chapters = Json::Array();
    for (const Json& chapter : full["Chapters"].Items()) {
        const int id = chapter["Id"].AsInt();
        std::vector<int> missions;
        for (const Json& mission : chapter["MissionsIds"].Items()) missions.push_back(mission.AsInt());
        std::ranges::sort(missions);
        own[missions] = id;
        const int from = id <= 9 ? id : row.From.contains(id) ? row.From.at(id) : 0;
        if (from == 0) continue;
        Json published = full["Chapters"][from - 1];
        published.Set("Id", Json(id));
        chapters.Add(published);
    }
    Json published = Json::Object();
    published.Set("Chapters", chapters);
    Publish("ChaptersConfig", published);
    Restart();

    std::vector<int> played;
    double paid = 0;
    for (const char step : std::string_view(row.Steps)) {
        SCOPED_TRACE(testing::Message() << "step " << step << " after " << testing::PrintToString(played));
        switch (step) {
            case 'c': {
                std::vector<int> missions = IdsOf(ETimePeriodMission::Chapter);
                std::ranges::sort(missions);
                for (const auto& mission : Service().Chapters().MissionsList()) {
                    Service().CompleteMission(ETimePeriodMission::Chapter, mission->Id());
                    Service().ClaimMissionReward(*mission);
                }
                missions::IGroupMission& group = Service().Chapters().Group();
                ASSERT_TRUE(group.IsCompleted());
                ASSERT_FALSE(group.RewardIsClaimed());
                played.push_back(own[missions]);
                const double before = Soft();
                Service().ClaimGroupReward(group, "");
                paid += Soft() - before;
                StepAndLand();
                break;
            }
            case 'k': Kill(60); break;
            case 'r': Restart(60); break;
            case 'l':
            case 'e':
                Relaunch(60);
                Host().Files().Delete(fmt::format(
                    "Saves/{}.data", step == 'l' ? missions::kChapterSaveKey : missions::kChaptersPlayedKey));
                Boot();
                break;
            case 'b':
                Publish("ChaptersConfig", full);
                Restart();
                break;
        }
        EXPECT_FALSE(Service().Chapters().Group().IsCompleted() && !Service().Chapters().Group().RewardIsClaimed())
            << "a chapter's reward there at once";
    }
    EXPECT_EQ(played, row.Played);
    // Each chapter's reward once: the game's own rewards of the chapters played.
    double owed = 0;
    for (const int chapter : row.Played)
        for (const Json& reward : full["Chapters"][chapter - 1]["Rewards"].Items())
            if (reward["Type"].AsInt() == 2) owed += reward["Value"].AsDouble();
    EXPECT_EQ(paid, owed);
    // Nothing played is offered again.
    std::vector<int> offered = IdsOf(ETimePeriodMission::Chapter);
    std::ranges::sort(offered);
    EXPECT_EQ(std::ranges::count(played, own[offered]), 0) << "the chapter offered now was played";
    Logs.Claim("ChapterNumber: ");
}

INSTANTIATE_TEST_SUITE_P(
    PublishedChapters, ChaptersTakenBackTest,
    ::testing::Values(
        // Chapters 10 and 11 swapped, the config ending there: taken back after both, after a kill, or between them.
        TakenBack{"SwappedThenTakenBack", {{10, 11}, {11, 10}}, "cccbc", {9, 10, 11, 12}},
        TakenBack{"SwappedThenKilledAndTakenBack", {{10, 11}, {11, 10}}, "ccrckbc", {9, 10, 11, 12}},
        TakenBack{"SwappedAndTakenBackBetweenThem", {{10, 11}, {11, 10}}, "cckbcc", {9, 10, 11, 12}},
        // The eleventh's record lost under it: the chapter that begins anew is the game's own of the number.
        TakenBack{"SwappedWithTheRecordInPlayLost", {{10, 11}, {11, 10}}, "cclcbc", {9, 10, 11, 12}},
        // An earlier build's save, which keeps no record of the chapters played: those below the player's were.
        TakenBack{"SwappedUnderAnEarlierBuildsSave", {{10, 11}, {11, 10}}, "ccecbc", {9, 10, 11, 12}},
        // The twelfth in place of the tenth, then the eleventh: each once, and the game's own config goes on after.
        TakenBack{"TwelfthInPlaceOfTheTenth", {{10, 12}, {11, 11}}, "cccrbc", {9, 12, 11, 13}},
        TakenBack{"TwelfthInPlaceOfTheTenthKilled", {{10, 12}, {11, 11}}, "cckcbc", {9, 12, 11, 13}}),
    [](const ::testing::TestParamInfo<TakenBack>& info) { return std::string(info.param.Name); });

// A chapter past the config whose missions were lost has none to show: it records none, so that the config that has it
// again starts its missions, never a group of none whose reward is there at once.
TEST_F(MissionClaimsTest, AChapterPastTheConfigWithItsMissionsLostPlaysThemOnceTheConfigHasItAgain) {
    Boot();
    Service().Chapters().SetChapter(10);
    Restart();
    const std::vector<int> tenth = IdsOf(ETimePeriodMission::Chapter);
    ASSERT_FALSE(tenth.empty());

    const Json full = ShippedChapters();
    Publish("ChaptersConfig", ChaptersWhere(full, FirstEight));
    Relaunch();
    Host().Files().Delete(std::string("Saves/") + missions::kChapterSaveKey + ".data");
    Boot();
    EXPECT_EQ(Service().NumberChapter(), 8);
    EXPECT_TRUE(Service().Chapters().Group().RewardIsClaimed());
    Restart();

    Publish("ChaptersConfig", full);
    Restart();
    EXPECT_EQ(Service().NumberChapter(), 10);
    EXPECT_EQ(IdsOf(ETimePeriodMission::Chapter), tenth);
    for (const auto& mission : Service().Chapters().MissionsList()) EXPECT_FALSE(mission->RewardWasReceived());
    EXPECT_FALSE(Service().Chapters().Group().IsCompleted());
}

// A chapter reached while a published config lacks it, by the claim of the one before or by the console, waits for
// the config that has it and then plays its missions, where it recorded none and the config that had it again offered
// a group of none.
TEST_F(MissionClaimsTest, AChapterReachedWhileAPublishedConfigLacksItPlaysItsMissionsOnceTheConfigHasIt) {
    Boot();
    const Json full = ShippedChapters();
    Service().Chapters().SetChapter(10);
    Restart();
    const std::vector<int> tenth = IdsOf(ETimePeriodMission::Chapter);
    ASSERT_FALSE(tenth.empty());
    for (const bool byTheConsole : {false, true}) {
        SCOPED_TRACE(byTheConsole ? "set by the console" : "reached by a claim");
        Service().Chapters().SetChapter(9);
        Publish("ChaptersConfig", ChaptersWhere(full, [](int chapter) { return chapter != 10; }));
        Restart();
        ASSERT_EQ(Service().NumberChapter(), 9);
        if (byTheConsole) {
            Service().Chapters().SetChapter(10);
        } else {
            for (const auto& mission : Service().Chapters().MissionsList()) {
                Service().CompleteMission(ETimePeriodMission::Chapter, mission->Id());
                Service().ClaimMissionReward(*mission);
            }
            Service().ClaimGroupReward(Service().Chapters().Group(), "");
        }
        EXPECT_EQ(Service().NumberChapter(), 9);
        Restart();
        EXPECT_EQ(Get<persistence::ISaveService>().Load<int>("ChapterNumber"), 10);
        // The ninth stands for it, paid, beside no missions: where it showed its reward as still to earn and "0/0".
        ExpectTheTitle(9, true, false);

        Publish("ChaptersConfig", full);
        Restart();
        EXPECT_EQ(Service().NumberChapter(), 10);
        EXPECT_EQ(IdsOf(ETimePeriodMission::Chapter).size(), tenth.size());
        for (const auto& mission : Service().Chapters().MissionsList()) EXPECT_FALSE(mission->RewardWasReceived());
        EXPECT_FALSE(Service().Chapters().Group().IsCompleted());
    }
}

TEST_F(MissionClaimsTest, ARerollChargesGemsAndKeepsTheGroupUnlessThePlayerCannotPay) {
    Boot();
    MissionsService& service = Service();
    const int price = service.Economic().RerollMissionCost;
    AMissionStrategy* mission = service.Daily().MissionsList()[2].get();
    const auto group = mission->GlobalType();
    const double gems = Gems();
    ASSERT_GE(gems, price);
    ASSERT_TRUE(service.RerollMission(*mission));
    EXPECT_EQ(Gems(), gems - price);
    AMissionStrategy* fresh = service.Daily().MissionsList()[2].get();
    EXPECT_NE(fresh, mission);
    EXPECT_EQ(fresh->GlobalType(), group);
    EXPECT_EQ(service.Daily().MissionsList().size(), 6u);

    Get<balance::ICurrencyBalance>().GetCurrency(balance::HardCurrency::kId).SetAmount(price - 1);
    EXPECT_FALSE(service.RerollMission(*fresh));
    EXPECT_EQ(service.Daily().MissionsList()[2].get(), fresh);
    EXPECT_EQ(Gems(), price - 1);
}

// A claim, a reroll and a group's reward each land with what they paid or cost: a kill after them finds them done,
// paid once.
TEST_F(MissionClaimsTest, ClaimsRerollsAndGroupRewardsOutliveAKill) {
    Boot();
    MissionsService& service = Service();
    const double soft = Soft();
    const double gems = Gems();
    AMissionStrategy& first = *service.Chapters().MissionsList().front();
    service.CompleteMission(ETimePeriodMission::Chapter, first.Id());
    StepFrames();
    // In one frame, as a tap makes them.
    World::Current().On(Phase::Update).Add(this, [&] {
        World::Current().On(Phase::Update).RemoveAll(this);
        service.ClaimMissionReward(first);
        service.RerollMission(*service.Daily().MissionsList()[2]);
    });
    StepFrames();
    std::vector<int> daily = IdsOf(ETimePeriodMission::Daily);
    const int price = service.Economic().RerollMissionCost;
    Kill();

    EXPECT_TRUE(Service().Chapters().MissionsList().front()->RewardWasReceived());
    EXPECT_EQ(Soft(), soft + 150);
    // The rerolled mission is back, if not in the same place.
    std::vector<int> restored = IdsOf(ETimePeriodMission::Daily);
    std::ranges::sort(daily);
    std::ranges::sort(restored);
    EXPECT_EQ(restored, daily);
    EXPECT_EQ(Gems(), gems - price);

    for (const auto& mission : Service().Chapters().MissionsList()) {
        if (mission->RewardWasReceived()) continue;
        Service().CompleteMission(ETimePeriodMission::Chapter, mission->Id());
        Service().ClaimMissionReward(*mission);
    }
    Service().ClaimGroupReward(Service().Chapters().Group(), "");
    const double rewarded = Gems();
    Kill();
    EXPECT_EQ(Service().NumberChapter(), 2);
    EXPECT_EQ(Gems(), rewarded);
}

// The three tracks' records are of one kind, with ids that their configs share: one track's file put in another's
// place, as the game writes it, is none of that track's. It reads as none with a warning, where the week's three
// missions done were a day's to claim at once and a chapter's reward stood ready without its missions; the track draws
// its set anew, which lands at once, so that the next start, after a kill too, finds it as it was, where each start
// drew it again, and nothing is paid. An earlier build's record, which names no track, reads as before.
TEST_F(MissionClaimsTest, ATracksFileInAnothersPlaceIsNoneOfThatTracks) {
    struct Swap {
        ETimePeriodMission From;
        ETimePeriodMission To;
    };
    constexpr ETimePeriodMission kDay = ETimePeriodMission::Daily;
    constexpr ETimePeriodMission kWeek = ETimePeriodMission::Weekly;
    constexpr ETimePeriodMission kChapter = ETimePeriodMission::Chapter;
    const Swap swaps[] = {{kWeek, kDay},    {kWeek, kChapter}, {kDay, kWeek},
                          {kDay, kChapter}, {kChapter, kDay},  {kChapter, kWeek}};
    const auto file = [](const std::string& key) { return "Saves/" + key + ".data"; };
    const auto done = [this](ETimePeriodMission period) {
        int count = 0;
        for (const auto& mission : Service().Track(period).MissionsList()) count += mission->IsCompleted() ? 1 : 0;
        return count;
    };
    Boot();
    for (const Swap& swap : swaps) {
        const std::string from = Service().Track(swap.From).KeySave();
        const std::string to = Service().Track(swap.To).KeySave();
        SCOPED_TRACE(from + " over " + to);
        Service().CompleteAllMissions(swap.From, false);
        const int completed = done(swap.From);
        ASSERT_GT(completed, 0);
        Restart();
        const std::optional<std::string> written = Host().Files().Read(file(from));
        ASSERT_TRUE(written);
        ASSERT_EQ(written->find("CurrentMissions"), std::string::npos) << "as the game writes it";
        Relaunch();
        Host().Files().Write(file(to), *written);
        Boot();
        const std::string told =
            fmt::format("{}.data: Save.Track: \"{}\" names the save {}, not this one", to, from, from);
        EXPECT_TRUE(Logs.Claim(told + ": the record is read as none"));
        EXPECT_EQ(done(swap.From), completed);
        EXPECT_EQ(done(swap.To), 0);
        EXPECT_FALSE(Service().Track(swap.To).MissionsList().empty());
        const double soft = Soft();
        const double gems = Gems();
        Service().CollectAllMissions(swap.To);
        Service().ClaimGroupReward(Service().Track(swap.To).Group(), "");
        EXPECT_EQ(Soft(), soft);
        EXPECT_EQ(Gems(), gems);

        // The set drawn in its place is the track's own from then on.
        const std::vector<int> drawn = IdsOf(swap.To);
        Kill();
        EXPECT_FALSE(Logs.Contains("not this one"));
        EXPECT_EQ(IdsOf(swap.To), drawn);
        EXPECT_EQ(done(swap.From), completed);
    }

    // A record as an earlier build wrote it names no track.
    const std::optional<std::string> earlier =
        SaveWithout(Get<persistence::ISaveService>(), missions::kDailySaveKey, "Track");
    ASSERT_TRUE(earlier);
    const std::vector<int> daily = IdsOf(ETimePeriodMission::Daily);
    Relaunch();
    Host().Files().Write(file(missions::kDailySaveKey), *earlier);
    Boot();
    EXPECT_EQ(IdsOf(ETimePeriodMission::Daily), daily);
    EXPECT_FALSE(Logs.Contains("not this one"));
    EXPECT_FALSE(Logs.Contains("drawn anew"));
}

// A record of an earlier build names no periods begun, and may hold its start as the local reading, which west of UTC
// reads as the day before and east of it, early in the local day, hours past the moment: the set that it holds goes
// on at the first start of this build, its group's reward paid once; so it does at a start with the clock put back
// three days, which the moment's reckoning tells from a start days past the moment.
struct EarlierRecord : NamedRow {
    int Zone = 0;
    bool LocalReading = false;
    double ClockBackDays = 0;
    // The clock moved that many hours before the first start, to a local hour early in the day.
    double HoursFirst = 0;
};

class EarlierRecordTest : public MissionClaimsTest, public ::testing::WithParamInterface<EarlierRecord> {};

TEST_P(EarlierRecordTest, AnEarlierBuildsRecordGoesOnWithItsGroupPaidOnce) {
    const EarlierRecord& row = GetParam();
    Host().Clock().SetLocalOffsetTicks(row.Zone * TimeSpan::kTicksPerHour);
    Host().Clock().MoveWallClock(row.HoursFirst * 3600);
    Boot();
    missions::DailyMissionService& daily = Service().Daily();
    for (const auto& mission : std::vector(daily.MissionsList())) {
        Service().CompleteMission(ETimePeriodMission::Daily, mission->Id());
        Service().ClaimMissionReward(*mission);
    }
    Service().ClaimGroupReward(daily.Group(), "");
    StepFrames();
    const std::vector<int> ids = IdsOf(ETimePeriodMission::Daily);
    const double gems = Gems();
    missions::MissionsSave earlier = *daily.Save();
    earlier.Begun.clear();
    if (row.LocalReading) earlier.StartMissions += row.Zone * 3600;
    Get<persistence::ISaveService>().Save(earlier, daily.KeySave());
    StepFrames();
    KillAndRelaunch();
    Host().Clock().SetLocalOffsetTicks(row.Zone * TimeSpan::kTicksPerHour);
    Host().Clock().MoveWallClock(-row.ClockBackDays * 86400);
    Boot();

    EXPECT_EQ(IdsOf(ETimePeriodMission::Daily), ids);
    EXPECT_TRUE(Service().Daily().Group().RewardIsClaimed());
    EXPECT_EQ(Gems(), gems);
    EXPECT_FALSE(Logs.Contains("drawn anew"));
}

INSTANTIATE_TEST_SUITE_P(
    ZonesAndClock, EarlierRecordTest,
    ::testing::Values(Named("the local reading 5 hours west", EarlierRecord{.Zone = -5, .LocalReading = true}),
                      Named("the local reading 10 hours east, at 08:00 there",
                            EarlierRecord{.Zone = 10, .LocalReading = true, .HoursFirst = -14}),
                      Named("the clock three days back at the start", EarlierRecord{.ClockBackDays = 3})),
    RowName<EarlierRecord>);

// A saved start of a day's or a week's set below nothing, past the calendar or no whole number is told by the periods
// begun: each set goes on to its own end, early in its period and late, where the week's, four hours before Monday's
// 06:00, was drawn again for the week after, the set in play lost and the next drawn before its time, and a start at
// the calendar's end held each set for good. Each is told once, naming the file and the field, with the start that
// comes back; the chapter's, which names no period, is held within the range.
TEST_F(MissionsServiceTest, AStartOfASetThatNamesNoPeriodBegunCostsNoSet) {
    Boot();
    const int64_t drawn = Host().Clock().UtcTicks();
    constexpr const char* kPastTheCalendar = "1000000000000000000";
    constexpr int64_t kNever = persistence::ITimeProvider::kNever;
    const struct {
        double HoursIn;
        const char* Start;
        const char* Shown;
        int64_t Chapter;
    } rows[] = {
        // A Monday's noon, its evening, a Friday afternoon and the next Monday's 02:00.
        {1, "-1", "-1", 0},
        {9, kPastTheCalendar, kPastTheCalendar, kNever},
        {50, "\"NaN\"", "NaN", 0},
        {100, "-1", "-1", 0},
        {120, "1.5", "1.5", 0},
        {6 * 24 + 14, "-1", "-1", 0},
        {6 * 24 + 14.5, kPastTheCalendar, kPastTheCalendar, kNever},
        {6 * 24 + 14.7, "1e308", "9223372036854775807", kNever},
    };
    const std::vector<int> chapter = IdsOf(ETimePeriodMission::Chapter);
    for (const auto& [hoursIn, start, shown, chapterStart] : rows) {
        SCOPED_TRACE(testing::Message() << hoursIn << " h after the sets were drawn, start " << start);
        Host().Advance(hoursIn * 3600 -
                       static_cast<double>(Host().Clock().UtcTicks() - drawn) / TimeSpan::kTicksPerSecond);
        StepSeconds(1);
        const int64_t starts[] = {Service().Daily().Save()->StartMissions, Service().Weekly().Save()->StartMissions};
        const auto spoil = [start](Json& spoilt) { spoilt.Set("StartMissions", Json::Parse(start)); };
        SpoilTheFile(Service().Chapters(), spoil);
        SpoilEachSetAndKill(spoil);
        const missions::AMissionServiceBase* tracks[] = {&Service().Daily(), &Service().Weekly(),
                                                         &Service().Chapters()};
        for (size_t t = 0; t < 3; ++t) {
            const int64_t held = t < 2 ? starts[t] : chapterStart;
            EXPECT_EQ(tracks[t]->Save()->StartMissions, held) << tracks[t]->KeySave();
            EXPECT_EQ(Logs.Count(fmt::format("{}.data: Save.StartMissions: {} is outside 0 to 253402300799; it is "
                                             "held to {}",
                                             tracks[t]->KeySave(), shown, held)),
                      1)
                << tracks[t]->KeySave();
        }
        EXPECT_EQ(IdsOf(ETimePeriodMission::Chapter), chapter);
        EXPECT_EQ(Logs.Count("StartMissions"), 3);
        Logs.Claim("StartMissions");
    }
}

// A period begun that a spoilt record names years past the moment, within the calendar (2038 where it is 2030), is no
// period that began: each set goes on to its own end and the next day begins at its 06:00, where the set's start moved
// to that period and held the sets in play, with no day or week to come, for years.
TEST_F(MissionsServiceTest, APeriodBegunYearsAheadCostsNoSet) {
    static constexpr int64_t kIn2038 = 2147483648;
    Boot();
    const std::vector<double> left = SpoilEachSetAndKill([](Json& spoilt) {
        Json begun = spoilt["Begun"];
        begun.Add(Json(kIn2038));
        spoilt.Set("Begun", begun);
    });
    EXPECT_NE(Service().Daily().Save()->StartMissions, kIn2038);
    for (const char* file : {"DailyMission", "WeeklyMission"}) {
        EXPECT_EQ(Logs.Count(fmt::format("{}: the period begun {} lies past the moment", file, kIn2038)), 1) << file;
    }
    ASSERT_TRUE(Logs.Claim("lies past the moment"));
    // The record landed without it: the next start finds nothing to leave out.
    StepFrames();
    Kill(left[0]);
    EXPECT_FALSE(Logs.Contains("lies past the moment"));
    EXPECT_NEAR(Service().Daily().ExpiredGroup().SecondsLeft(), 24 * 3600 - 60, 60) << "no day began";
}

// A day's or a week's record that holds neither its start nor its periods begun, as one whose two members are lost,
// is written with periods begun within the range that they are read by, so that the next start reads it without a
// word, where the period of the calendar's first day was written, before 1970 (-64800, -237600), and the next start
// left it out of the record as damage with a warning.
// One whose start lies past the calendar names no period that began either: its set is drawn anew and ends within its
// length, where it was held to the calendar's end and went on for good. So does one further past the moment than any
// two zones lie apart, as a clock once at the calendar's end or days ahead and put right since leaves an earlier
// build's record, where its set went on for years or days.
TEST_F(MissionsServiceTest, ARecordWithNoStartIsWrittenWithPeriodsBegunThatReadBack) {
    Boot();
    const int64_t inThreeDays = Service().Daily().Save()->StartMissions + 3 * 86400;
    // In a zone far enough east, the epoch's local reading names a day's period that began.
    const struct {
        int64_t Start;
        int Zone = 0;
    } rows[] = {{0},           {1000000000000000000}, {persistence::ITimeProvider::kNever}, {253402236000},
                {inThreeDays}, {inThreeDays, 10}};
    for (const auto& [start, zone] : rows) {
        SCOPED_TRACE(testing::Message() << "start " << start << " in zone " << zone);
        const auto inTheZone = [&] { Host().Clock().SetLocalOffsetTicks(zone * TimeSpan::kTicksPerHour); };
        for (missions::AExpiringMissionService* track :
             std::initializer_list<missions::AExpiringMissionService*>{&Service().Daily(), &Service().Weekly()}) {
            missions::MissionsSave spoilt = *track->Save();
            spoilt.StartMissions = start;
            spoilt.Begun.clear();
            Get<persistence::ISaveService>().Save(spoilt, track->KeySave());
        }
        StepFrames();
        KillAndRelaunch(60);
        inTheZone();
        Boot();
        EXPECT_EQ(Logs.Count("names no period that began, and Begun none"), 2);
        Logs.Claim("StartMissions");
        Relaunch(60);
        inTheZone();
        Boot();
        EXPECT_FALSE(Logs.Contains("Begun"));
        for (missions::AExpiringMissionService* track :
             std::initializer_list<missions::AExpiringMissionService*>{&Service().Daily(), &Service().Weekly()}) {
            for (const int64_t begun : track->Save()->Begun) EXPECT_GE(begun, 0) << track->KeySave();
            EXPECT_LE(track->ExpiredGroup().SecondsLeft(), 7 * 24 * 3600) << track->KeySave();
        }
    }
}

// The local clock places the day's 06:00 and the week's Monday; the wait for them goes by the absolute clock, so the
// zone moved in play moves neither.
TEST_F(MissionClaimsTest, TheDayEndsAtSixLocalTimeAndAZoneMovedInPlayMovesNoEnd) {
    Host().Clock().SetLocalOffsetTicks(5 * TimeSpan::kTicksPerHour);  // 17:00 local, a Monday
    Boot();
    MissionsService& service = Service();
    EXPECT_NEAR(service.Daily().ExpiredGroup().SecondsLeft(), 13 * 3600, 15);
    EXPECT_NEAR(service.Weekly().ExpiredGroup().SecondsLeft(), (6 * 24 + 13) * 3600, 15);
    Host().Clock().SetLocalOffsetTicks(-7 * TimeSpan::kTicksPerHour);
    StepSeconds(1);
    EXPECT_NEAR(service.Daily().ExpiredGroup().SecondsLeft(), 13 * 3600, 15);
    EXPECT_NEAR(service.Weekly().ExpiredGroup().SecondsLeft(), (6 * 24 + 13) * 3600, 15);
}

// A day that a change of summer time makes 25 hours long ends at the next 06:00 of the local clock, where 24 hours
// after its start the day that holds the moment would be the same day again, ended at once, frame after frame. The
// clocks go back an hour at 01:00 UTC on Tuesday: the day begun at 06:00 (04:00 UTC) ends at 06:00 (05:00 UTC).
TEST_F(MissionClaimsTest, ADayLengthenedBySummerTimeEndsAtSixLocalTimeOnce) {
    constexpr int64_t kHour = TimeSpan::kTicksPerHour;
    Host().Clock().SetLocalOffsetTicks(2 * kHour);  // 14:00 local, a Monday
    const int64_t mondayNoon = Host().Clock().UtcTicks();
    Host().Clock().ChangeLocalOffsetAt(mondayNoon + 13 * kHour, 1 * kHour);
    Boot();
    MissionsService& service = Service();
    int draws = 0;
    service.Daily().OnInitializeted.Add(this, [&draws] { ++draws; });
    EXPECT_NEAR(service.Daily().ExpiredGroup().SecondsLeft(), 17 * 3600, 15);

    Host().Clock().SetUtcTicks(mondayNoon + 16 * kHour - 2 * TimeSpan::kTicksPerSecond);  // 04:59:58 local
    StepSeconds(4);
    EXPECT_EQ(draws, 0);
    EXPECT_NEAR(service.Daily().ExpiredGroup().SecondsLeft(), 3600, 15);
    Host().Clock().SetUtcTicks(mondayNoon + 17 * kHour - 2 * TimeSpan::kTicksPerSecond);  // 05:59:58 local
    StepSeconds(4);
    EXPECT_EQ(draws, 1);
    EXPECT_NEAR(service.Daily().ExpiredGroup().SecondsLeft(), 24 * 3600, 15);
}

// A first start at any hour of any day, in zones east and west: the day's set ends at the next 06:00 of the local
// clock, and the week's at the Monday 06:00 after the one that begins its week, which on a Monday before 06:00 is that
// day's: the first week then lasts until the next Monday's, over a restart too, and renews there with the day.
struct FirstStart : NamedRow {
    double LocalHours;  // from Monday 00:00, local
    double Zone;
    double DayLeft, WeekLeft;  // hours
};

class FirstStartTest : public MissionsServiceTest, public ::testing::WithParamInterface<FirstStart> {};

TEST_P(FirstStartTest, EndsTheDayAndTheWeekAtTheirSixOClock) {
    constexpr double kHour = 3600;
    const FirstStart& start = GetParam();
    // The host's clock reads Monday 12:00 UTC.
    const auto zone = static_cast<int64_t>(start.Zone * TimeSpan::kTicksPerHour);
    Host().Clock().SetLocalOffsetTicks(zone);
    Host().Clock().MoveWallClock((start.LocalHours - start.Zone - 12) * kHour);
    Boot();
    auto& daily = Service().Daily().ExpiredGroup();
    auto& weekly = Service().Weekly().ExpiredGroup();
    EXPECT_NEAR(daily.SecondsLeft(), start.DayLeft * kHour, 15);
    EXPECT_NEAR(weekly.SecondsLeft(), start.WeekLeft * kHour, 15);

    Relaunch(kHour / 4);
    Host().Clock().SetLocalOffsetTicks(zone);
    Boot();
    const double weekLeft = Service().Weekly().ExpiredGroup().SecondsLeft();
    EXPECT_NEAR(weekLeft, start.WeekLeft * kHour - kHour / 4, 30);
    int weeks = 0;
    Service().Weekly().OnInitializeted.Add(this, [&weeks] { ++weeks; });
    Host().Advance(weekLeft - 5);
    StepSeconds(2);
    EXPECT_EQ(weeks, 0);
    StepSeconds(5);
    EXPECT_EQ(weeks, 1);
    EXPECT_NEAR(Service().Weekly().ExpiredGroup().SecondsLeft(), 7 * 24 * kHour, 15);
    EXPECT_NEAR(Service().Daily().ExpiredGroup().SecondsLeft(), 24 * kHour, 15);
}

INSTANTIATE_TEST_SUITE_P(
    HoursAndZones, FirstStartTest,
    ::testing::Values(FirstStart{"monday_0300", 3, 0, 3, 7 * 24 + 3},
                      FirstStart{"monday_0300_east", 3, 14, 3, 7 * 24 + 3},
                      FirstStart{"monday_0300_west", 3, -12, 3, 7 * 24 + 3},
                      FirstStart{"monday_0550_west", 5 + 50.0 / 60, -5, 10.0 / 60, 7 * 24 + 10.0 / 60},
                      FirstStart{"monday_0600_east", 6, 5, 24, 7 * 24}, FirstStart{"sunday_2300_west", -1, -5, 7, 7},
                      FirstStart{"wednesday_0430", 52.5, 0, 1.5, 5 * 24 + 1.5},
                      FirstStart{"tuesday_1200_east", 36, 14, 18, 5 * 24 + 18}),
    RowName<FirstStart>);

TEST_F(MissionClaimsTest, ANewDayRedrawsTheDailiesAndLeavesTheChapterAlone) {
    Boot();
    MissionsService& service = Service();
    service.CompleteMission(ETimePeriodMission::Daily, IdsOf(ETimePeriodMission::Daily).front());
    service.ClaimMissionReward(*service.Daily().MissionsList().front());
    const double left = service.Daily().ExpiredGroup().SecondsLeft();
    ASSERT_GT(left, 0);
    ASSERT_LE(left, 24 * 3600);

    // While the game runs, the day's end comes whatever the windows do.
    StayAway(left + 5);
    StepFrames(2);
    EXPECT_EQ(service.Daily().ExpiredGroup().Progress(), 0);
    EXPECT_FALSE(service.Daily().MissionsList().front()->RewardWasReceived());
    EXPECT_EQ(service.Daily().MissionsList().size(), 6u);
    EXPECT_EQ(service.NumberChapter(), 1);
    EXPECT_GT(service.Daily().ExpiredGroup().SecondsLeft(), 24 * 3600 - 10);
}

// The day ends by the missions' clock, not by summed frame times: a game left running with the list visited and closed
// redraws the dailies in the frame after 06:00, and not a frame before.
TEST_F(MissionClaimsTest, AGameLeftRunningRedrawsTheDailiesAtTheDaysEnd) {
    Boot();
    MissionsService& service = Service();
    service.CompleteMission(ETimePeriodMission::Daily, IdsOf(ETimePeriodMission::Daily).front());
    service.ClaimMissionReward(*service.Daily().MissionsList().front());
    const Ref<missions::MissionsScrollPopup> popup = OpenList(ETimePeriodMission::Daily);
    ASSERT_TRUE(popup);
    popup->GetObject().GetComponentInChildren<ui::TabsGroupView>()->ActivateTab(ui::ETabType::WeeklyMission);
    StepSeconds(1);
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    StepSeconds(1);
    ASSERT_FALSE(Get<ui::IWindowsModel>().IsWindowOpened(TypeId::Of<missions::MissionsScrollPopup>()));

    const double left = service.Daily().ExpiredGroup().SecondsLeft();
    Host().Clock().MoveWallClock(left - 1);
    StepSeconds(0.5);
    EXPECT_EQ(service.Daily().ExpiredGroup().Progress(), 1);
    EXPECT_NEAR(service.Daily().ExpiredGroup().SecondsLeft(), 0.5, 0.05);
    StepSeconds(1);
    EXPECT_EQ(service.Daily().ExpiredGroup().Progress(), 0);
    EXPECT_FALSE(service.Daily().MissionsList().front()->RewardWasReceived());
    EXPECT_GT(service.Daily().ExpiredGroup().SecondsLeft(), 24 * 3600 - 10);
}

}  // namespace
}  // namespace orbika::test

namespace orbika::test {
namespace {

TEST_F(MissionClaimsTest, AMissionFinishedUnderAPopupIsAnnouncedOnTheTopBar) {
    Boot();
    auto& windows = Get<ui::IWindowsModel>();
    const TypeId banner = TypeId::Of<missions::MissionCompleteNotification>();
    // The missions list covers the button, but the player watches the list itself: no banner.
    Get<ui::OpenWindowSignal>().Open<missions::MissionsScrollPopup>();
    StepSeconds(1);
    ASSERT_TRUE(windows.IsWindowOpened(TypeId::Of<missions::MissionsScrollPopup>()));
    Service().CompleteMission(ETimePeriodMission::Chapter, IdsOf(ETimePeriodMission::Chapter).front());
    StepSeconds(0.5);
    EXPECT_FALSE(windows.IsWindowOpened(banner));
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    StepSeconds(1);

    // Any other popup hides the button: the banner slides in, and closes by itself while the popup stays.
    const TypeId settings = OpenSettings();
    ASSERT_TRUE(windows.IsWindowOpened(settings));
    Service().CompleteMission(ETimePeriodMission::Daily, IdsOf(ETimePeriodMission::Daily).front());
    StepSeconds(0.5);
    EXPECT_TRUE(windows.IsWindowOpened(banner));
    StepSeconds(4);
    EXPECT_FALSE(windows.IsWindowOpened(banner));
    EXPECT_TRUE(windows.IsWindowOpened(settings));
}

// The banner lies over the counters at the top of the HUD and hides each of them whole, add buttons and all, where the
// robots' one showed past its edge; on a wide screen, where they keep the canvas's width in the middle, it keeps it
// too, where it ran from one edge of the screen to the other.
TEST_F(MissionClaimsTest, TheBannerKeepsTheWidthOfTheTopOfTheHud) {
    Boot();
    const std::vector<int> ids = IdsOf(ETimePeriodMission::Daily);
    ASSERT_GE(ids.size(), 3u);
    const std::pair<int, int> screens[] = {{1080, 1920}, {1920, 1080}, {1080, 2400}};
    const SceneObject& game = FindComponent<framework::GameRoot>()->GetObject();
    for (size_t i = 0; i < std::size(screens); ++i) {
        const auto [width, height] = screens[i];
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Host().Display().Width = width;
        Host().Display().Height = height;
        OpenSettings();
        Service().CompleteMission(ETimePeriodMission::Daily, ids[i]);
        StepSeconds(1);
        const Ref<missions::MissionCompleteNotification> shown = FindComponent<missions::MissionCompleteNotification>();
        ASSERT_TRUE(shown);
        const Rect banner = RectTransform::Of(*shown->GetObject().FindDescendant("Banner")).ScreenRect();
        const Rect column = CanvasScaler().ReferenceColumn({width, height});
        EXPECT_GE(banner.Min.x, column.Min.x);
        EXPECT_LE(banner.Max.x, column.Max.x);
        EXPECT_GT(banner.Width(), 0.9f * column.Width());
        for (const char* part :
             {"TopScreenCanvas/SafeArea/Top/Soft/Counter", "TopScreenCanvas/SafeArea/Top/Soft/Counter/Add",
              "TopScreenCanvas/SafeArea/Top/Hard/Counter", "TopScreenCanvas/SafeArea/Top/Hard/Counter/Add",
              "MainScreenCanvas/SafeArea/Top/Robots/Counter", "MainScreenCanvas/SafeArea/Top/Robots/Counter/Add",
              "MainScreenCanvas/SafeArea/Top/Resources"}) {
            SCOPED_TRACE(part);
            const Ref<SceneObject> shown = game.Find(part);
            ASSERT_TRUE(shown);
            const Rect hidden = RectTransform::Of(*shown).ScreenRect();
            EXPECT_LE(banner.Min.x, hidden.Min.x);
            EXPECT_GE(banner.Max.x, hidden.Max.x);
            EXPECT_LE(banner.Min.y, hidden.Min.y);
            EXPECT_GE(banner.Max.y, hidden.Max.y);
        }
        Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
        StepSeconds(4);
    }
}

// A lesson that begins while the banner shows keeps it out of sight, and passes its close by: its time stands still
// meanwhile, and it finishes it once the lesson is over, rather than staying over the counters for good.
TEST_F(MissionClaimsTest, ABannerThatALessonInterruptsFinishesItsTimeAfter) {
    Boot();
    auto& windows = Get<ui::IWindowsModel>();
    const TypeId banner = TypeId::Of<missions::MissionCompleteNotification>();
    OpenSettings();
    Service().CompleteMission(ETimePeriodMission::Daily, IdsOf(ETimePeriodMission::Daily).front());
    StepSeconds(0.5);
    ASSERT_TRUE(windows.IsWindowOpened(banner));

    auto& lessons = Get<ui::IWindowsTutorialModel>();
    lessons.TutorialRunning(true);
    StepSeconds(10);
    EXPECT_TRUE(windows.IsOutOfSight(ui::WindowLayers::TopBar));
    lessons.TutorialRunning(false);
    StepSeconds(0.5);
    EXPECT_TRUE(windows.IsWindowOpened(banner));
    EXPECT_FALSE(windows.IsOutOfSight(ui::WindowLayers::TopBar));
    StepSeconds(3);
    EXPECT_FALSE(windows.IsWindowOpened(banner));
}

// A banner held while a fire is fought opens as the fire's result closes, and a lesson may begin with it, while it
// slides in or before it has opened: either way it is seen for its whole time once the lesson is over.
class BannerAfterAFireTest : public MissionClaimsTest, public testing::WithParamInterface<bool> {};

TEST_P(BannerAfterAFireTest, ABannerHeldByAFireAndMetByALessonFinishesItsTimeAfter) {
    const bool isLessonFirst = GetParam();
    Boot();
    auto& windows = Get<ui::IWindowsModel>();
    auto& lessons = Get<ui::IWindowsTutorialModel>();
    const TypeId banner = TypeId::Of<missions::MissionCompleteNotification>();
    OpenSettings();
    Object fire;
    Get<ui::IWindowsHoldModel>().HoldUnasked(fire, true);
    Service().CompleteMission(ETimePeriodMission::Daily, IdsOf(ETimePeriodMission::Daily).front());
    StepSeconds(2);
    ASSERT_FALSE(windows.IsWindowOpened(banner));

    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    if (isLessonFirst) lessons.TutorialRunning(true);
    Get<ui::IWindowsHoldModel>().HoldUnasked(fire, false);
    StepFrames(2);
    if (!isLessonFirst) lessons.TutorialRunning(true);
    StepSeconds(10);
    EXPECT_FALSE(windows.IsWindowOpened(banner) && !windows.IsOutOfSight(ui::WindowLayers::TopBar));
    lessons.TutorialRunning(false);
    EXPECT_TRUE(StepUntil([&] { return windows.IsWindowOpened(banner); }, 1));
    StepSeconds(1);
    EXPECT_TRUE(windows.IsWindowOpened(banner));
    EXPECT_TRUE(StepUntil([&] { return !windows.IsWindowOpened(banner); }, 3));
}

INSTANTIATE_TEST_SUITE_P(Orders, BannerAfterAFireTest, testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "LessonFirst" : "BannerFirst"); });

// The first chapter's "Have 4 crew members at work" is the longest objective a new player meets; beside the bar and the
// rewards every objective must fit its row.
TEST_F(MissionClaimsTest, EveryObjectiveFitsItsRow) {
    Boot();
    for (const ETimePeriodMission tab :
         {ETimePeriodMission::Chapter, ETimePeriodMission::Daily, ETimePeriodMission::Weekly}) {
        const Ref<missions::MissionsScrollPopup> popup = OpenList(tab);
        ASSERT_TRUE(popup);
        int shown = 0;
        for (const Ref<Text>& text : popup->GetObject().GetComponentsInChildren<Text>()) {
            if (text->GetObject().Name() != "Objective" || !text->GetObject().IsActiveInHierarchy()) continue;
            ++shown;
            EXPECT_FALSE(text->Overflows()) << text->PlainText();
        }
        EXPECT_GT(shown, 0);
        popup->Hide();
        StepSeconds(1);
    }
}

// The missions button on the HUD fits each objective of every track and chapter in its panel beside the bar: one that
// takes two lines, such as "Upgrade the unloading receptacle to level 5", spilled over the panel's top edge.
TEST_F(MissionClaimsTest, EveryObjectiveFitsTheMissionsButton) {
    Boot();
    const Ref<missions::MissionButton> button = FindComponent<missions::MissionButton>();
    ASSERT_TRUE(button);
    const Ref<Text> objective = button->GetObject().FindDescendant("MissionObjective")->GetComponent<Text>();
    ASSERT_TRUE(objective);
    const auto fits = [&](ETimePeriodMission period) {
        for (const auto& mission : Service().Track(period).MissionsList()) {
            button->SetupProgress(*mission, 0, {});
            StepFrames();
            ASSERT_EQ(objective->GetText(), mission->Objective());
            EXPECT_FALSE(objective->Overflows()) << objective->GetText();
        }
    };
    fits(ETimePeriodMission::Daily);
    fits(ETimePeriodMission::Weekly);
    const int chapters = static_cast<int>(Get<missions::IMissionConfigProvider>().GetChaptersConfig().Chapters.size());
    ASSERT_GT(chapters, 1);
    for (int chapter = 1; chapter <= chapters; ++chapter) {
        SCOPED_TRACE(chapter);
        Service().SetChapter(chapter);
        StepFrames();
        fits(ETimePeriodMission::Chapter);
    }
}

// A tab slides the old list out one way over 0.15 s and the new one in from the other side over 0.25 s; the
// direction follows the tabs' order on the screen, Chapter, Daily, Weekly.
TEST_F(MissionClaimsTest, ChangingTabsSlidesTheListTowardsTheTabsOrder) {
    Boot();
    const Ref<missions::MissionsScrollPopup> popup = OpenList(ETimePeriodMission::Chapter);
    ASSERT_TRUE(popup);
    const Ref<ui::TabsGroupView> tabs = popup->GetObject().GetComponentInChildren<ui::TabsGroupView>();
    const Ref<SceneObject> catalogue = popup->GetObject().FindDescendant("Catalogue");
    ASSERT_TRUE(tabs && catalogue);
    RectTransform& slide = RectTransform::Of(*catalogue);
    const auto shownTrack = [&] { return popup->Items().front()->TimePeriod(); };
    ASSERT_EQ(shownTrack(), ETimePeriodMission::Chapter);
    EXPECT_FLOAT_EQ(slide.AnchoredPosition().x, 0);

    tabs->ActivateTab(ui::ETabType::DailyMission);
    StepSeconds(0.1);
    EXPECT_LT(slide.AnchoredPosition().x, -100);
    EXPECT_LT(catalogue->GetComponent<CanvasGroup>()->Alpha(), 1);
    EXPECT_EQ(shownTrack(), ETimePeriodMission::Chapter);
    StepSeconds(0.15);
    EXPECT_EQ(shownTrack(), ETimePeriodMission::Daily);
    EXPECT_GT(slide.AnchoredPosition().x, 100);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(slide.AnchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(catalogue->GetComponent<CanvasGroup>()->Alpha(), 1);

    // Back towards the chapter the list leaves to the right; the tab already shown does nothing.
    tabs->ActivateTab(ui::ETabType::ChapterMission);
    StepSeconds(0.1);
    EXPECT_GT(slide.AnchoredPosition().x, 100);
    StepSeconds(0.5);
    EXPECT_EQ(shownTrack(), ETimePeriodMission::Chapter);
    tabs->ActivateTab(ui::ETabType::ChapterMission);
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(slide.AnchoredPosition().x, 0);
}

// Once everything is claimed the button counts down to the day's reset, in the missions' time format; the countdown
// only listens, so the track's own timer runs on when the button shows something else.
TEST_F(MissionClaimsTest, TheHudCountdownShowsTheTimeLeftAndLeavesTheTrackTimerRunning) {
    const struct {
        double Seconds;
        const char* Text;
    } cases[] = {{5 * 3600 + 3 * 60 + 9, "05h 03m 09s"}, {26 * 3600 + 59, "01d 02h 00m"}, {59, "00h 00m 59s"}};
    for (const auto& c : cases)
        EXPECT_EQ(missions::MissionExtensions::ToHumanTimeMission(c.Seconds, "d", "h", "m", "s"), c.Text) << c.Seconds;

    Boot();
    const Ref<missions::MissionButton> button = FindComponent<missions::MissionButton>();
    ASSERT_TRUE(button);
    missions::ExpiredGroupMission& day = Service().Daily().ExpiredGroup();
    button->SetupTimer(day, {});
    StepFrames(2);
    const Ref<SceneObject> timer = button->GetObject().FindDescendant("MissionTimer");
    ASSERT_TRUE(timer && timer->IsActiveInHierarchy());
    const Ref<SceneObject> countdown = button->GetObject().FindDescendant("MissionCountdown");
    ASSERT_TRUE(countdown);
    EXPECT_NE(countdown->GetComponent<Text>()->GetText().find("min"), std::string::npos);
    button->SetupProgress(*Service().Chapters().MissionsList().front(), 0, {});
    EXPECT_TRUE(day.IsTimerRunning());
}

// The HUD's face: a bar that fills, pulses and gives way to the claim prompt, and the tab that a tap opens.
TEST_F(MissionClaimsTest, TheHudButtonFollowsTheMissionsFromBarToClaim) {
    Boot();
    const Ref<missions::MissionMediator> mediator = FindComponent<missions::MissionMediator>();
    ASSERT_TRUE(mediator);
    const auto visible = [&](const char* name) {
        const Ref<SceneObject> object = mediator->GetObject().FindDescendant(name);
        return object && object->IsActiveInHierarchy();
    };
    EXPECT_TRUE(visible("MissionProgress"));
    EXPECT_FALSE(visible("MissionClaim"));
    EXPECT_EQ(mediator->TabPeriodOpen(), ETimePeriodMission::Chapter);

    // A daily mission finishes: the bar fills (0.5 s), pulses (1.2 s), then the prompt shows; the list opens on Daily.
    Service().CompleteMission(ETimePeriodMission::Daily, IdsOf(ETimePeriodMission::Daily).front());
    StepSeconds(1);
    EXPECT_TRUE(visible("MissionProgress"));
    EXPECT_FALSE(visible("MissionClaim"));
    StepSeconds(1);
    EXPECT_TRUE(visible("MissionClaim"));
    EXPECT_FALSE(visible("MissionProgress"));
    EXPECT_EQ(mediator->TabPeriodOpen(), ETimePeriodMission::Daily);
    // A chapter mission waiting too: the chapter wins.
    Service().CompleteMission(ETimePeriodMission::Chapter, IdsOf(ETimePeriodMission::Chapter).front());
    EXPECT_EQ(mediator->TabPeriodOpen(), ETimePeriodMission::Chapter);
}

}  // namespace
}  // namespace orbika::test

namespace orbika::test {
namespace {

// The shine sweeps over the claim prompt without taking a place in its row.
TEST_F(MissionsServiceTest, TheClaimPromptKeepsItsShapeWhileItsShineSweeps) {
    Boot();
    const Ref<SceneObject> claim = FindComponent<framework::GameRoot>()->GetObject().FindDescendant("MissionClaim");
    ASSERT_TRUE(claim);
    claim->SetActive(true);
    const Ref<SceneObject> shine = claim->FindDescendant("Shine");
    const Ref<SceneObject> label = claim->FindDescendant("Label");
    ASSERT_TRUE(shine && label);
    shine->SetActive(false);
    StepFrames(2);
    const Rect face = RectTransform::Of(*claim).ScreenRect();
    const Rect text = RectTransform::Of(*label).ScreenRect();

    shine->SetActive(true);
    StepFrames(2);
    ASSERT_TRUE(shine->IsActiveSelf());
    EXPECT_EQ(RectTransform::Of(*claim).ScreenRect(), face);
    EXPECT_EQ(RectTransform::Of(*label).ScreenRect(), text);
}

}  // namespace
}  // namespace orbika::test
