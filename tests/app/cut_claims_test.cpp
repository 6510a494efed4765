#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "balance/api/currencies.h"
#include "crew/api/crew_station.h"
#include "engine/controls/button.h"
#include "engine/core/world.h"
#include "engine/input/tap_targets.h"
#include "engine/scene/scene.h"
#include "expeditions/api/expeditions.h"
#include "meta/api/vip_investor_service.h"
#include "meta/offline/welcome_back_popups.h"
#include "missions/api/mission_records.h"
#include "missions/model/missions_service.h"
#include "missions/ui/missions_window.h"
#include "persistence/api/save_service.h"
#include "platform/files.h"
#include "shop/api/loot_boxes.h"
#include "shop/api/shop_signals.h"
#include "support/named_row.h"
#include "support/power_cuts.h"
#include "support/station_test.h"
#include "ui/api/window_services.h"

namespace orbika::test {
namespace {

using missions::ETimePeriodMission;

// What a player sees of the records that a claim changes together: the wallet, and what the claim marks as done.
struct Story {
    std::map<std::string, double> Wallet;
    std::string Marks;
    // What a claim whose reward is drawn gives beside the wallet, as the crew's cards.
    std::string Drawn;
    bool operator==(const Story&) const = default;
};

void PrintTo(const Story& story, std::ostream* out) {
    *out << "{";
    for (const auto& [currency, amount] : story.Wallet)
        *out << currency << " " << fmt::format("{:.3f}", amount) << ", ";
    *out << story.Marks << story.Drawn << "}";
}

class CutClaimsTest;

// A claim that pays and marks what it paid for in one frame, played by its tap.
struct CutClaim : NamedRow {
    // Once, before the folder as it stands before the claim: what the claim needs.
    std::function<void(CutClaimsTest&)> SetUp;
    // Before each tap, the first and one after a start that found the claim not made: brings its button into reach.
    std::function<void(CutClaimsTest&)> ToTheTap;
    // The name of the button that claims.
    const char* Button;
    // What the claim marks, beside the wallet.
    std::function<std::string(CutClaimsTest&)> Marks;
    // What it gives that is drawn at each claim, where it is: claimed again, it gives again, but not the same.
    std::function<std::string(CutClaimsTest&)> Drawn;
    // How much more the soft currency may come to when it is claimed again, for what the time since the cut adds.
    double Slack = 0;
};

class CutClaimsTest : public StationTest, public ::testing::WithParamInterface<CutClaim> {
public:
    missions::MissionsService& Missions() { return Get<missions::MissionsService>(); }

    // What a finger can reach now by that name, where it takes a tap: a button that is not switched off.
    static Ref<SceneObject> Reachable(std::string_view name) {
        for (const TapTarget& target : ListTapTargets()) {
            if (!target.Target || target.Target->Name() != name) continue;
            const Ref<Button> button = target.Target->GetComponent<Button>();
            if (!button || button->Interactable()) return target.Target;
        }
        return {};
    }
    void Tap(std::string_view name) {
        ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(Reachable(name)); }, 10)) << name << " cannot be tapped";
        // At rest, so that it does not slide away from under the finger.
        StepSeconds(1);
        const Ref<SceneObject> button = Reachable(name);
        ASSERT_TRUE(button) << name << " went out of reach";
        PressOn(*button);
        Lift();
    }

    // Every mission of the track completed, and claimed, as the console does, in one frame.
    void ClaimEveryMission(ETimePeriodMission track, bool claimed) {
        World::Current().InFrame([&] {
            Missions().CompleteAllMissions(track, false);
            if (claimed) Missions().CollectAllMissions(track);
        });
        StepAndLand();
    }
    void OpenMissions(ETimePeriodMission tab) {
        auto options = std::make_shared<missions::MissionsScrollPopupOptions>();
        options->DefaultActive = tab;
        Get<ui::OpenWindowSignal>().Open<missions::MissionsScrollPopup>({.WindowOptions = options});
    }
    // Each track's group, the chapter in play and the chapters played.
    std::string MissionMarks() {
        std::string marks;
        for (const auto& [track, group] : Missions().GroupMissionOfType())
            marks += fmt::format("{}: {}/{}{}; ", EnumName(track), group->Progress(), group->Goal(),
                                 group->RewardIsClaimed() ? " claimed" : "");
        const auto played = Get<persistence::ISaveService>().Load<Json>(missions::kChaptersPlayedKey);
        return marks + fmt::format("chapter {}, played {}", Missions().NumberChapter().value_or(0),
                                   played ? played->ToText() : "none");
    }

    Story Now() {
        Story story;
        for (const char* id : {balance::SoftCurrency::kId, balance::HardCurrency::kId, balance::KeyACurrency::kId,
                               balance::KeyBCurrency::kId})
            story.Wallet[id] = Get<balance::ICurrencyBalance>().GetCurrency(id).Amount();
        story.Marks = GetParam().Marks(*this);
        if (GetParam().Drawn) story.Drawn = GetParam().Drawn(*this);
        return story;
    }

protected:
    // Of the ways in which a power cut may leave the landing, no more than this many are tried.
    static constexpr std::uint64_t kMostChoices = 64;
    static constexpr size_t kMostTried = 32;

    void SetUp() override { LandThrough(PowerCuts::CallsWhenRecorded(), /*waitsForDisk=*/true); }

    // Claimed again from the state before the cut, it ends as the claim did, once.
    void ExpectClaimedOnceAsAfter(const Story& before, const Story& after) {
        const CutClaim& row = GetParam();
        const Story again = Now();
        EXPECT_EQ(again.Marks, after.Marks) << "claimed again from the state before the cut";
        if (row.Drawn) {
            EXPECT_TRUE(again.Wallet != before.Wallet || again.Drawn != before.Drawn)
                << "claimed again, it gave nothing";
            return;
        }
        for (const auto& [currency, amount] : after.Wallet) {
            const double slack = currency == balance::SoftCurrency::kId ? row.Slack : 0;
            EXPECT_NEAR(again.Wallet.at(currency), amount, slack) << currency << ", claimed again";
        }
    }

    // Booted, with what the claim needs and its button in reach: the story that the game tells then, the folder and
    // the moment, for each start after it to come at.
    void BeforeTheClaim() {
        Boot();
        ASSERT_NO_FATAL_FAILURE(GetParam().SetUp(*this));
        ASSERT_NO_FATAL_FAILURE(GetParam().ToTheTap(*this));
        Get<persistence::ISaveService>().SaveAll(false);
        _before = Now();
        Host().Files().WaitForWrites();
        _old = PowerCuts::Read(Host().DataFolder());
        _claimedAt = Host().Clock().UtcTicks();
    }

    // The tap, and a second of frames after it, each landed before the next: the writer lands two groups that wait as
    // one, which would hide a claim whose saves come in two frames.
    void Claim() {
        ASSERT_NO_FATAL_FAILURE(Tap(GetParam().Button));
        Host().Files().WaitForWrites();
        StepAndLand(60);
    }

    // As BeforeTheClaim found them.
    Story _before;
    PowerCuts::Tree _old;
    int64_t _claimedAt = 0;
};

// A power cut at any moment of the landing of a claim's frame leaves the next start with the whole claim or none of
// it: never the reward beside the claim not made, nor the claim made without its reward. Claimed again from the state
// before it, it pays once.
TEST_P(CutClaimsTest, LandsWholeOrNotAfterACutAtAnyMoment) {
    const CutClaim& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(BeforeTheClaim());
    PowerCuts::States states;
    {
        GamePowerCuts recording(*this);
        ASSERT_NO_FATAL_FAILURE(Claim());
        states = recording.Cuts(kMostChoices);
    }
    const Story after = Now();
    ASSERT_NE(after.Wallet, _before.Wallet) << "the claim paid nothing";
    ASSERT_NE(after.Marks, _before.Marks) << "the claim marked nothing";
    const PowerCuts::Tree landed = PowerCuts::Read(Host().DataFolder());
    EXPECT_TRUE(std::ranges::find(states.Trees, landed) != states.Trees.end())
        << "no cut leaves the folder as it landed";

    // Each state, in the order of the calls that may leave them, or as many spread between the first and the last.
    std::vector<size_t> order(states.Trees.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](size_t i) { return states.LastMoments[i]; });
    std::vector<PowerCuts::Tree> cuts;
    if (order.size() <= kMostTried) {
        for (const size_t i : order) cuts.push_back(states.Trees[i]);
    } else {
        for (size_t i = 0; i < kMostTried; ++i)
            cuts.push_back(states.Trees[order[i * (order.size() - 1) / (kMostTried - 1)]]);
    }
    if (std::ranges::find(cuts, _old) == cuts.end()) cuts.insert(cuts.begin(), _old);
    if (std::ranges::find(cuts, landed) == cuts.end()) cuts.push_back(landed);
    for (size_t i = 0; i < cuts.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "the state " << i << " of " << cuts.size() << " that a cut leaves");
        Quit();
        PowerCuts::Materialise(cuts[i], Host().DataFolder());
        // Each start comes a moment after the cut, as the first would: no time away piles up over the states.
        Host().Clock().SetUtcTicks(_claimedAt);
        RestartAfterReboot();
        const Story found = Now();
        EXPECT_THAT(found, ::testing::AnyOf(_before, after));
        if (found == _before) {
            ASSERT_NO_FATAL_FAILURE(row.ToTheTap(*this));
            ASSERT_NO_FATAL_FAILURE(Claim());
            ExpectClaimedOnceAsAfter(_before, after);
        }
    }
}

std::string MissionMarks(CutClaimsTest& game) { return game.MissionMarks(); }

// Each call of the landing of a claim's frames that changes the disk failing once, the first and the last of each kind:
// the claim is held and lands whole once a try does, as the game plays on, and a kill at the landing's next step after
// the failure, the try's undo or the retry, whenever that comes, leaves the next start with the whole claim or none
// of it. One claim of each kind of records that it lands, as the group that holds them is one whatever they are.
class FailingClaimsTest : public CutClaimsTest {};

TEST_P(FailingClaimsTest, LandsWholeWhereverACallOfItsLandingFails) {
    const CutClaim& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(BeforeTheClaim());
    std::vector<std::pair<PowerCuts::Call, std::string>> calls;
    {
        GamePowerCuts recording(*this);
        ASSERT_NO_FATAL_FAILURE(Claim());
        calls = recording.CallsMade();
    }
    ASSERT_NE(Now(), _before) << "the claim changed nothing";

    using Call = PowerCuts::Call;
    std::set<size_t> failing;
    for (const Call kind : {Call::Write, Call::DataSync, Call::SyncFolder, Call::Rename, Call::Unlink}) {
        std::vector<size_t> made;
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].first == kind) made.push_back(i);
        ASSERT_FALSE(made.empty()) << "the landing made no call of the kind " << static_cast<int>(kind);
        failing.insert({made.front(), made.back()});
    }
    Story claimed;
    for (const size_t at : failing) {
        const auto& [kind, path] = calls[at];
        const int skipped =
            static_cast<int>(std::count(calls.begin(), calls.begin() + static_cast<ptrdiff_t>(at), calls[at]));
        for (const bool killed : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "the call " << at << " of kind " << static_cast<int>(kind) << " on "
                                              << path << " failing, " << (killed ? "then a kill" : "played on"));
            Quit();
            PowerCuts::Materialise(_old, Host().DataFolder());
            Host().Clock().SetUtcTicks(_claimedAt);
            const auto kill = std::make_shared<KillAfterTheFailures>(Host().DataFolder());
            if (killed) BeforeEachLandingStep = kill->Step();
            RestartAfterReboot();
            BeforeEachLandingStep = nullptr;
            ASSERT_EQ(Now(), _before);
            ASSERT_NO_FATAL_FAILURE(row.ToTheTap(*this));
            {
                GamePowerCuts refusing(*this);
                refusing.FailOnce(kind, path, skipped);
                kill->Watch(&refusing);
                ASSERT_NO_FATAL_FAILURE(Claim());
                ASSERT_EQ(refusing.FailuresToCome(), 0u) << "the landing made that call no more";
                // As this claim left the game, its reward drawn anew.
                claimed = Now();
                ASSERT_NE(claimed.Marks, _before.Marks) << "claimed again, it marked nothing";
                if (killed) {
                    ASSERT_TRUE(BootAsTheKillLeftIt(*this, *kill)) << "no step of landing came after the failure";
                    EXPECT_THAT(Now(), ::testing::AnyOf(_before, claimed));
                    continue;
                }
                // The next frame's saves try the held group again.
                LandWhatIsHeld();
                EXPECT_FALSE(Host().Files().WriteTrouble()) << "the claim never landed";
            }
            Restart();
            EXPECT_EQ(Now(), claimed);
        }
    }
}

// Every mission of the track claimed, and its group's reward claimed; or every one completed, and the first claimed.
CutClaim OfMissions(const char* name, ETimePeriodMission track, bool theGroup) {
    return CutClaim{{name},
                    [track, theGroup](CutClaimsTest& game) { game.ClaimEveryMission(track, theGroup); },
                    [track](CutClaimsTest& game) { game.OpenMissions(track); },
                    theGroup ? "GroupClaim" : "Claim",
                    MissionMarks};
}

const CutClaim kFreeChest{{"the_free_chest"},
                          [](CutClaimsTest&) {},
                          [](CutClaimsTest& game) {
                              game.Get<shop::OpenShopRequestSignal>().Dispatch({});
                              game.Tap("FreeChest");
                          },
                          "OpenFree",
                          [](CutClaimsTest& game) {
                              std::string marks;
                              auto& chests = game.Get<shop::ILootBoxService>();
                              for (const shop::LootBoxConfig& chest : chests.GetLootBoxCatalogue()) {
                                  const std::shared_ptr<shop::ChestInfo> info = chests.GetSave(chest);
                                  marks += fmt::format("{}: {} opened, locked until {}; ", chest.Id, info->LimitedIndex,
                                                       info->CanUnlockTime);
                              }
                              return marks;
                          },
                          [](CutClaimsTest& game) {
                              std::string cards;
                              for (const crew::CrewMemberPtr& member : game.Get<crew::CrewStation>().GetAllCrew())
                                  cards += fmt::format("{} {} cards, ", member->Id, member->CardAmount);
                              return cards;
                          }};

const CutClaim kWelcomeBack{
    {"the_welcome_back"},
    [](CutClaimsTest& game) {
        // A station that earns while away, away for two hours.
        const station::ModulePtr bay = game.StartBuilding(station::EModuleType::MiningModule, {1, 1});
        ASSERT_TRUE(bay);
        CutClaimsTest::FinishTimer(bay);
        game.StepSeconds(2);
        game.Restart(2 * 3600);
    },
    [](CutClaimsTest&) {},
    "Collect",
    // Whether a welcome back is offered, once a start has had the moment that it takes to offer one.
    [](CutClaimsTest& game) {
        const auto offered = [&] { return static_cast<bool>(FindComponent<meta::WelcomeBackPopupView>()); };
        return game.StepUntil(offered, 3) ? "a welcome back offered" : "none offered";
    },
    // A start on the folder before the collect offers the seconds since the cut too.
    /*Drawn=*/{},
    /*Slack=*/100};

const CutClaim kExpedition{
    {"an_expedition"},
    [](CutClaimsTest& game) {
        auto& expeditions = game.Get<expeditions::IExpeditionService>();
        const expeditions::ExpeditionPtr run = expeditions.AllExpeditions().front();
        World::Current().InFrame([&] {
            ASSERT_TRUE(run->TryAssignCrew(game.Get<crew::CrewStation>().GetAllCrew().front(), -1));
            run->Start();
        });
        game.StepAndLand();
        ASSERT_TRUE(run->TryForceComplete(expeditions::EExpeditionCompleteFlag::Success));
        game.StepAndLand();
    },
    [](CutClaimsTest& game) { game.Tap("ExpeditionsButton"); },
    "Claim",
    [](CutClaimsTest& game) {
        std::string marks;
        for (const expeditions::ExpeditionPtr& run : game.Get<expeditions::IExpeditionService>().AllExpeditions())
            marks += fmt::format("{} {}, ", run->Id(), EnumName(run->Status()));
        for (const crew::CrewMemberPtr& member : game.Get<crew::CrewStation>().GetAllCrew())
            marks += fmt::format("{} {}, ", member->Id, EnumName(member->CurrentState));
        return marks;
    }};

const CutClaim kInvestor{
    {"the_investor"},
    // An offer comes a while after the session's start.
    [](CutClaimsTest& game) {
        ASSERT_TRUE(game.StepUntil([&] { return game.Get<meta::IVipInvestorService>().IsVipOfferActive(); }, 700));
    },
    [](CutClaimsTest& game) { game.Tap("Vip"); },
    "Watch",
    [](CutClaimsTest& game) {
        return game.Get<meta::IVipInvestorService>().IsVipOfferActive() ? "an offer stands" : "none stands";
    }};

INSTANTIATE_TEST_SUITE_P(EachClaim, CutClaimsTest,
                         ::testing::Values(OfMissions("a_chapter", ETimePeriodMission::Chapter, true),
                                           OfMissions("a_day", ETimePeriodMission::Daily, true),
                                           OfMissions("a_week", ETimePeriodMission::Weekly, true),
                                           OfMissions("a_chapter_mission", ETimePeriodMission::Chapter, false),
                                           OfMissions("a_day_mission", ETimePeriodMission::Daily, false), kFreeChest,
                                           kWelcomeBack, kExpedition, kInvestor),
                         RowName<CutClaim>);
INSTANTIATE_TEST_SUITE_P(EachKindOfClaim, FailingClaimsTest,
                         ::testing::Values(OfMissions("a_chapter", ETimePeriodMission::Chapter, true), kFreeChest,
                                           kWelcomeBack, kExpedition),
                         RowName<CutClaim>);

}  // namespace
}  // namespace orbika::test
