/*
 * Boots the analytics installers over a fake currency configuration and a recording analytics
 * service, then checks which events come out and with what parameters. The tests call a provider
 * or a balance helper, step frames or seconds so that queued events leave, and read the recorder.
 * What is pinned is mostly conversion: amounts to integers, doubles or text, lists to numbered
 * keys, long text to pieces. Wallets, recorder and shared data belong to the fixture, so balances
 * carry over from step to step within one test.
 */
#include <limits>

#include "balance/api/currencies.h"
#include "balance/api/installers.h"
#include "engine/data/strings.h"
#include "sdk/api/analytics_loading_data.h"
#include "sdk/api/analytics_service_provider.h"
#include "sdk/api/balance_helper.h"
#include "sdk/api/crew_analytics.h"
#include "sdk/api/expedition_analytics.h"
#include "sdk/api/menu_analytics.h"
#include "sdk/api/mission_analytics.h"
#include "sdk/api/shared_data.h"
#include "sdk/api/station_analytics.h"
#include "sdk/events/orbika_analytics_installer.h"
#include "support/context_test.h"
#include "support/recording_analytics.h"

namespace orbika::sdk {
namespace {

using framework::EventParameters;
using framework::EventValue;
using Texts = std::vector<std::string>;

class GameEventsTest : public test::ContextTest {
public:
    GameEventsTest() {
        // The starting balances are the base of the sums below, such as 120 - 50 = 70 for hard
        // currency and 1 + 2 = 3 for keys. The fake must stand before the installers run and the
        // context boots.
        Fake<balance::CurrencyInitialConfig>() = {
            .SoftCurrencyAmount = 120, .HardCurrencyAmount = 120, .KeyGoldCurrencyAmount = 1};
        Install<OrbikaAnalyticsInstaller, balance::CurrencyBalanceInstaller, balance::UpgradeSystemInstaller,
                balance::CurrenciesInstaller>();
        Boot();
        // Becomes command_module_level in the helper's events. The expedition and mission calls
        // take their level as an argument instead.
        Global<SharedData>().CommandModuleLevel = 4;
    }

    // The parameters of the one event that has been reported since the last call.
    EventParameters Sent(const std::string& name) {
        // Reporting is deferred, so without a step the recorder would still be empty. The name
        // check does not stop the test; with no event at all, at(0) throws. Emptying the recorder
        // is what lets the next call expect exactly one name again, and it makes an unexpected
        // extra event fail here.
        StepFrames();
        EXPECT_EQ(Analytics.Names(), Texts{name});
        const auto events = std::exchange(Analytics.Events, {});
        return events.at(0).Parameters;
    }

    template <class T>
    T& Currency() {
        return Get<balance::ICurrencyBalance>().GetCurrency<T>();
    }

    // Member initialisers run before the constructor's body, so this fake is registered before
    // anything is installed or booted.
    test::RecordingAnalytics& Analytics = Fake<test::RecordingAnalytics, framework::IAnalyticsService>();
};

TEST_F(GameEventsTest, EventsLeaveLaterInOrderAndAfterTheirDelay) {
    auto& general = Get<IAnalyticsServiceProvider>();
    Get<IPushNotificationAnalyticsServiceProvider>().OnNotificationSent("n", "1", "high", "mining", 500);
    // The notification was reported first but arrives last: it is still held back at 0.45 seconds
    // and is out by 0.55. The event with an empty name is dropped, and the other two keep their
    // order.
    for (const char* name : {"first", "", "second"}) general.SendEvent(name, {});
    EXPECT_TRUE(Analytics.Events.empty());
    StepSeconds(0.45);
    EXPECT_EQ(Analytics.Names(), (Texts{"first", "second"}));
    StepSeconds(0.1);
    EXPECT_EQ(Analytics.Names().back(), "notification_sent");
}

TEST_F(GameEventsTest, TheHelperReportsOnlyRealChanges) {
    auto& helper = Get<ICurrencyBalanceHelper>();
    // 200 is more than the 120 held and the next amount is zero, so neither call may report. Both
    // are proven silent by Sent, which accepts hc_spend only as the single recorded event.
    helper.Withdraw(Currency<balance::SoftCurrency>(), 200, "upgrade", "Shop", "m", 2, "s");
    helper.Accumulate(Currency<balance::HardCurrency>(), 0, "missions", "", "", 0, "");
    helper.Withdraw(Currency<balance::HardCurrency>(), 50, "skip", "Timer", "m", 2, "s");
    EXPECT_EQ(Sent("hc_spend"), (EventParameters{{"sink_category", "Timer"},
                                                 {"amount", 50.0},
                                                 {"command_module_level", 4},
                                                 {"balance", uint64_t{70}},
                                                 {"module_id", "m"},
                                                 {"module_level", 2},
                                                 {"source_type", "skip"},
                                                 {"source_id", "s"}}));

    // Module names are matched with their case: "MiningModule" is translated, "miningmodule" is
    // not.
    for (const auto& [module, text] :
         {std::pair{"MiningModule", "mining_module"}, {"miningmodule", "NONE"}, {"7", "NOY DEFINED"}, {"", "NONE"}}) {
        // Soft income is reported as a whole number with the fraction cut off, 12.7 giving 12,
        // where rounding would give 13.
        helper.Accumulate(Currency<balance::SoftCurrency>(), 12.7, "mining_module", module, "m", 1, "");
        const EventParameters received = Sent("sc_get");
        EXPECT_EQ(received.at("module").ToText(), text);
        EXPECT_EQ(received.at("amount"), EventValue(uint64_t{12}));
    }

    // A price that a float would round past the balance is paid whole.
    auto& soft = Currency<balance::SoftCurrency>();
    // Floats near this value are 128 apart, so it would become 1234567936, which is 45 more than
    // the wallet holds.
    soft.SetAmount(1'234'567'891);
    Get<IUpgradeBalanceHelper>().Withdraw(soft, 1'234'567'891, "buy-shuttle", "Shuttles", "m", 1, "m");
    EXPECT_EQ(soft.Amount(), 0);
    EXPECT_EQ(Sent("sc_spend").at("amount"), EventValue(1'234'567'891.0));

    // The wallet goes 1, 3, 2, 7, yet one event is expected: only the first call reports. Its
    // balance is the text "3", taken when the call was made and not when the event left, by which
    // time the wallet held 7.
    auto& keys = Currency<balance::KeyBCurrency>();
    helper.Accumulate(keys, 2, "capsule", "", "", 0, "");
    helper.Withdraw(keys, 1, "shop", "", "", 0, "");
    Get<IUpgradeBalanceHelper>().Accumulate(keys, 5, "shop", "", "", 0, "");
    EXPECT_EQ(Sent("keys_get"), (EventParameters{{"keys_get", "keyGold_2"}, {"source", "capsule"}, {"balance", "3"}}));
    EXPECT_EQ(keys.Amount(), 7);

    // An income that would pass the largest number fills the wallet to it, where the wallet refused it whole.
    soft.SetAmount(1e300);
    StepFrames();
    Analytics.Events.clear();
    helper.Accumulate(soft, std::numeric_limits<double>::max(), "offline", "", "", 0, "");
    EXPECT_EQ(soft.Amount(), std::numeric_limits<double>::max());
    EXPECT_EQ(Sent("sc_get").at("balance"), EventValue(std::numeric_limits<uint64_t>::max()));
}

TEST_F(GameEventsTest, RewardsCardsAndMoraleAreSpeltOut) {
    Get<IExpeditionAnalyticsServiceProvider>().OnExpeditionClaim("e", "Moon", 60, true, ESpeedUpType::RewardVideo,
                                                                 {{"soft", 150}}, 3, false);
    EXPECT_EQ(Sent("expedition_claim"), (EventParameters{{"expedition_id", "e"},
                                                         {"expedition_name", "Moon"},
                                                         {"completion_time", 60},
                                                         {"expedition_result", true},
                                                         {"speed_up_type", "rv"},
                                                         {"is_time_skipped", true},
                                                         {"command_module_level", 3},
                                                         {"expedition_type", "Optional"},
                                                         {"reward_1_type", "soft"},
                                                         {"reward_1_amount", 150.0}}));

    // A group name of blanks adds no parameter: the whole set is compared, so an extra key would
    // fail.
    Get<IMissionAnalyticsServiceProvider>().OnClaimChapterGroupMissionReward(2, "  ", {{"hard", 5}});
    EXPECT_EQ(Sent("ftue_chapters_mission_reward"),
              (EventParameters{{"command_module_level", 2}, {"reward_1_type", "hard"}, {"reward_1_amount", 5.0}}));

    Get<IShopAnalyticsServiceProvider>().OnLootBoxRewardFinished("p", {"a", "b"}, {}, {"c", "d"}, {}, 0, "", 4, 4,
                                                                 true);
    // Checks names and order, not values. Common cards count from 1, while the first epic card has
    // no number and the second gets 1.
    const Texts keys = Sent("lootbox_reward_finish").Keys();
    EXPECT_EQ(Texts(keys.begin() + 2, keys.begin() + 6),
              (Texts{"common_cards_get_1", "common_cards_get_2", "epic_cards_get", "epic_cards_get_1"}));

    // Morale is cut to a whole percent, not rounded, so 0.999 does not show as a full 100%.
    Get<ICrewAnalyticsServiceProvider>().OnCrewReplace("a", "", "", 0.999f, "b", "", "", 0.5f, 1,
                                                       station::EModuleType::SocialModule, "m");
    EXPECT_EQ(Sent("crew_replace").at("old_crew_morale").ToText(), "99%");
}

// A late game's amounts are sent as the doubles that the wallet holds, where a float made them infinite and an int
// wrapped them.
TEST_F(GameEventsTest, LateGameAmountsAreSentAsTheDoublesTheyAre) {
    // The balance still fits a double, whose limit is about 1.8e308. The cost is past a float's
    // limit of about 3.4e38.
    constexpr double kBalance = 9e307;
    constexpr double kCost = 3e40;
    double count = 5e9;  // past an int's range
    auto& crew = Get<ICrewAnalyticsServiceProvider>();
    crew.OnCrewHired("001", "Engineer", kCost, kBalance, "Rare");
    crew.OnCrewMemberRevive("power", "power_1", "001", "Engineer", "soft", kCost, kBalance);
    crew.OnCrewRankUp("assigned", "001", "Engineer", "2", "Rare", "10", "power", "power_1", 3, 4, count);
    Get<IBuildingAnalyticsServiceProvider>().OnModuleEquipmentUpgrade("power_1", station::EModuleType::PowerModule,
                                                                      "battery", 3, 4, kCost, kBalance);
    Get<IMissionAnalyticsServiceProvider>().OnClaimDailyGroupMissionReward(3, {{"soft", count}});
    StepFrames();

    struct Case {
        const char* event;
        const char* key;
        double value;
    };
    // Five events are recorded together, so Sent, which wants exactly one, cannot be used. Each is
    // looked up by name, and the values must match exactly because nothing should have rounded
    // them.
    for (const Case& c :
         {Case{"crew_hired", "cost", kCost}, Case{"crew_hired", "balance", kBalance},
          Case{"crew_revived", "amount", kCost}, Case{"crew_revived", "balance", kBalance},
          Case{"crew_rankup", "sc_cost", count}, Case{"module_equipment_upgrade", "upgrade_cost", kCost},
          Case{"module_equipment_upgrade", "balance", kBalance},
          Case{"ftue_daily_mission_reward", "reward_1_amount", count}}) {
        const auto sent = std::find_if(Analytics.Events.begin(), Analytics.Events.end(),
                                       [&](const test::RecordingAnalytics::Sent& e) { return e.Name == c.event; });
        // Has to be the stopping kind of check, as the next line dereferences the iterator.
        ASSERT_NE(sent, Analytics.Events.end()) << c.event;
        EXPECT_EQ(sent->Parameters.GetOr(c.key), EventValue(c.value)) << c.event << " " << c.key;
    }
}

TEST_F(GameEventsTest, ALongCustomTextIsCutBetweenItsMembers) {
    const auto piecesOf = [this](const std::string& custom) {
        Get<INavigationAnalyticsServiceProvider>().OnNavigationOpen("id", "name", "tap", custom);
        Texts pieces;
        for (const auto& [key, value] : Sent("popup_open")) {
            // Collects custom_1, custom_2 and so on, the next number coming from the pieces
            // already found. A gap in the numbering ends the collection, so a skipped number shows
            // up as missing text.
            if (key == "custom_" + std::to_string(pieces.size() + 1)) pieces.push_back(value.ToText());
        }
        return pieces;
    };
    // An entry is 59 characters with its quotes, and a piece holds at most 99. Three joined
    // entries make 179: the first 99 characters reach into the second entry, so the cut moves back
    // to just after the comma, at 60. The comma stays with the piece before it, so the pieces put
    // together give the text back. Text with no comma is cut at 99 exactly.
    const std::string entry = '"' + std::string(57, 'a') + '"';
    const std::string unbroken(99, 'b');
    EXPECT_EQ(piecesOf(""), Texts{});
    EXPECT_EQ(piecesOf(unbroken), Texts{unbroken});
    EXPECT_EQ(piecesOf(unbroken + "c"), (Texts{unbroken, "c"}));
    EXPECT_EQ(piecesOf(Join({entry, entry, entry}, ",")), (Texts{entry + ",", entry + ",", entry}));
}

TEST_F(GameEventsTest, LoadingTimesAreRoundedAndShortDownloadsLeftOut) {
    // Times are sent as text with up to three decimals: 1.2346 becomes "1.235", and 3 - 1.2346 =
    // 1.7654 becomes "1.765". The download takes 0.5 seconds, and six events is the count without
    // it.
    Global<AnalyticsLoadingData>() = {
        .StartFetchRCTime = 1.2346, .FinishFetchRCTime = 3, .StartDownloadRCTime = 3, .FinishDownloadRCTime = 3.5};
    Get<ILoadingAnalyticsServiceProvider>().SendLoadingData();
    StepFrames();
    EXPECT_EQ(Analytics.Events.size(), 6u);
    EXPECT_EQ(Analytics.Last("rc_fetching_start", "fetching_start_time"), "1.235");
    EXPECT_EQ(Analytics.Last("rc_fetching_complete", "fetching_total_time"), "1.765");

    // Only the finish time changes, making the download 0.6 seconds, which is long enough to
    // report. The earlier events are still in the recorder.
    Global<AnalyticsLoadingData>().FinishDownloadRCTime = 3.6;
    Get<ILoadingAnalyticsServiceProvider>().SendLoadingData();
    StepFrames();
    EXPECT_EQ(Analytics.Last("rc_downloading_complete", "downloading_total_time"), "0.6");
}

}  // namespace
}  // namespace orbika::sdk
