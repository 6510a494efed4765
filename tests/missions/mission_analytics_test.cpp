#include "sdk/api/mission_analytics.h"
#include "balance/api/currencies.h"
#include "balance/api/income_service.h"
#include "engine/injection/injector.h"
#include "framework/providers/app_events_provider.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "missions/api/mission_signals.h"
#include "missions/model/missions_service.h"
#include "persistence/api/save_service.h"
#include "resources/api/station_resources.h"
#include "sdk/api/balance_helper.h"
#include "station/api/station_config_provider.h"
#include "support/game_test.h"

namespace orbika::test {
namespace {

using missions::ETimePeriodMission;
using missions::MissionsService;

// Keeps the chapter names of the chapter reward reports; the facet behind the real interface holds its events until
// the player's consent, so the missions get this one instead.
class RecordingMissionAnalytics : public sdk::IMissionAnalyticsServiceProvider {
public:
    // Empty bodies drop these reports, so missions that start or complete along the way leave
    // nothing in the list the test compares.
    void OnDailyMissionStart(const std::string&, const std::string&, int, const std::string&, int) override {}
    void OnDailyMissionComplete(const std::string&, const std::string&, int, const std::string&, int) override {}
    void OnDailyMissionReward(const std::string&, const std::string&, int, const std::string&, int,
                              const sdk::MissionRewards&) override {}
    void OnClaimDailyGroupMissionReward(int, const sdk::MissionRewards&) override {}
    void OnWeeklyMissionStart(const std::string&, const std::string&, int, const std::string&, int) override {}
    void OnWeeklyMissionComplete(const std::string&, const std::string&, int, const std::string&, int) override {}
    void OnWeeklyMissionReward(const std::string&, const std::string&, int, const std::string&, int,
                               const sdk::MissionRewards&) override {}
    void OnClaimWeeklyGroupMissionReward(int, const sdk::MissionRewards&) override {}
    void OnChapterMissionStart(const std::string&, int, const std::string&, int) override {}
    void OnChapterMissionComplete(const std::string&, int, const std::string&, int) override {}
    void OnChapterMissionReward(const std::string&, int, const std::string&, int, const sdk::MissionRewards&) override {
    }
    // Appends without removing duplicates, so a claim reported twice would show up as two entries.
    void OnClaimChapterGroupMissionReward(int, const std::string& chapterId, const sdk::MissionRewards&) override {
        ClaimedChapters.push_back(chapterId);
    }

    std::vector<std::string> ClaimedChapters;
};

// Holds the recorder and the service under test together; a test calls Boot, then StartService,
// then ClaimChapter as often as it needs.
class MissionAnalyticsTest : public GameTest {
protected:
    // A missions service of its own, built on the game's services as the boot builds the real one.
    void StartService() {
        // Created before Construct because the analytics provider among the collaborators takes a
        // reference to this very service.
        _service = std::make_shared<MissionsService>();
        station::ICommandModuleLevel& level = Get<station::IStationConfigProvider>().CommandModuleLevel();
        // The plain pointers borrow objects that must outlive the service; only the analytics
        // provider and the initializator are handed over as owned.
        _service->Construct(missions::MissionsCollaborators{
            .Configs = &Get<missions::IMissionConfigProvider>(),
            .Logger = &Get<framework::ILoggerService>(),
            .Saves = &Get<persistence::ISaveService>(),
            .Routines = &Get<framework::ICoroutineProvider>(),
            .ClaimedMission = &Get<missions::ClaimedRewardMissionSignal>(),
            .Wallet = &Get<balance::ICurrencyBalance>(),
            .Income = &Get<balance::IIncomeService>(),
            .AppEvents = &Get<framework::IAppEventsProvider>(),
            .CompleteAllDaily = &Get<missions::CompleteAllDailyMissionSignal>(),
            .ClaimedGroup = &Get<missions::ClaimedRewardGroupMissionSignal>(),
            .Analytics = std::make_unique<missions::MissionAnalyticsProvider>(_analytics, *_service, level),
            .CompleteMission = &Get<missions::CompleteMissionSignal>(),
            .BalanceHelper = &Get<sdk::ICurrencyBalanceHelper>(),
            .Binder = &Injections(),
            .CommandModuleLevel = &level,
            .Initializator = std::make_unique<missions::MissionInitializator>(),
            .ResourceStorage = &Get<resources::IStationResourceStorage>(),
            .ResourceManager = &Get<resources::IStationResourceManager>(),
        });
        _service->StartInitialize();
    }
    // Acts on whichever chapter is current, so repeated calls walk forward: called at chapter 1,
    // it leaves the service at chapter 2.
    void ClaimChapter() {
        _service->CompleteAllMissions(ETimePeriodMission::Chapter, true);
        // The group is fetched at each call, since the current chapter changes between claims.
        _service->ClaimGroupReward(_service->Chapters().Group(), "");
    }

    // Declared before the service, so it is destroyed after the member through which the service
    // is held.
    RecordingMissionAnalytics _analytics;
    std::shared_ptr<MissionsService> _service;
};

// The report names the chapter whose reward was claimed, the last chapter too, after which no next one starts.
TEST_F(MissionAnalyticsTest, AChapterRewardReportNamesTheChapterClaimed) {
    Boot();
    StartService();
    // The ids and the count below rest on this start: three claims from chapter 1 report 1, 2 and
    // 3 and end at 4.
    ASSERT_EQ(_service->NumberChapter(), 1);
    ClaimChapter();
    ClaimChapter();
    ClaimChapter();
    EXPECT_EQ(_service->NumberChapter(), 4);

    // Chapters are numbered from 1, so their count is also the number of the last one.
    const int last = static_cast<int>(Get<missions::IMissionConfigProvider>().GetChaptersConfig().Chapters.size());
    // Jumps ahead without claiming, so the chapters passed over add no id to the list.
    _service->SetChapter(last);
    ASSERT_TRUE(_service->IsLastChapter());
    ClaimChapter();
    EXPECT_EQ(_service->NumberChapter(), last);
    // With no next chapter to move to, the claimed group stays current and its flag can still be
    // read.
    EXPECT_TRUE(_service->Chapters().Group().RewardIsClaimed());
    EXPECT_EQ(_analytics.ClaimedChapters, (std::vector<std::string>{"1", "2", "3", std::to_string(last)}));
}

}  // namespace
}  // namespace orbika::test
