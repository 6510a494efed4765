#include <limits>
#include "crew/api/crew_member.h"

#include "crew/api/crew_module.h"
#include "crew/api/crew_station.h"
#include "critical_events/api/fire_signals.h"
#include "critical_events/fire_test.h"
#include "critical_events/hud/fire_hud.h"
#include "critical_events/service/save_service.h"
#include "critical_events/service/timer.h"
#include "engine/drawing/renderer.h"
#include "engine/models/models.h"
#include "engine/resources/resources.h"
#include "meta/offline/welcome_back_popups.h"
#include "meta/settings/settings.h"
#include "persistence/api/network_service.h"
#include "persistence/api/save_service.h"
#include "persistence/network/reconnect_screens.h"
#include "resources/api/deactivation.h"
#include "resources/api/resource_generation_manager.h"
#include "station/api/station_configurator.h"
#include "support/named_row.h"
#include "support/save_records.h"
#include "tutorial/api/tutorial_service_provider.h"
#include "ui/api/window_services.h"
#include "ui/api/window_signals.h"

namespace orbika::test {
namespace {

using critical_events::CritEventFailPopup;
using critical_events::CritEventSuccessPopup;
using critical_events::FireStationPopup;
using station::EModuleType;

bool IsModuleActive(GameTest& game, EModuleType type) {
    return game.Get<resources::ModuleDeactivationManager>().GetModule(type, 0)->IsActive();
}

// The windows that the game opens unasked wait.
bool ArePromptsHeld(GameTest& game) { return game.Get<ui::IWindowsHoldModel>().IsUnaskedHeld(); }

std::vector<resources::GeneratorPtr> GeneratorsOf(GameTest& game, const char* moduleId) {
    return game.Get<resources::IResourceGenerationManager>().GetResourceGenerators(moduleId, 0);
}

TEST_F(FireTest, APutOutFireLocksTheStationUntilItsResultIsClosedAndBoostsTheModule) {
    Boot();
    crew::Parameter& health = Get<crew::CrewStation>().GetAllCrew().front()->Health;
    health.SetCurrentValue(health.MaxValue() / 2);
    StartFire();
    EXPECT_TRUE(Service().EventInProgress);
    EXPECT_TRUE(critical_events::CriticalEventHelper::Instance()->EventInProgress);
    EXPECT_TRUE(ArePromptsHeld(*this));
    EXPECT_FALSE(IsModuleActive(*this, EModuleType::PowerModule));
    EXPECT_TRUE(IsModuleActive(*this, EModuleType::OxygenModule));
    for (const auto& generator : GeneratorsOf(*this, "oxygen")) EXPECT_TRUE(generator->ForceStopped());
    EXPECT_EQ(Get<station::IStationConfigurator>().State(), station::EConfiguratorState::CriticalEvent);

    // The countdown waits for the alert.
    ASSERT_TRUE(WaitForWindow<FireStationPopup>(4));
    StepSeconds(5);
    EXPECT_EQ(Service().TimerTime, Service().Config.TimeDuration);
    EXPECT_TRUE(Pickups().empty());
    // A second tap on its button, while it goes, starts nothing more.
    OpenWindow<FireStationPopup>()->CloseButton->OnClick.Invoke();
    Close<FireStationPopup>();
    EXPECT_LT(Service().TimerTime, Service().Config.TimeDuration);

    // Three pickups in three modules, each counted once.
    const auto pickups = Pickups();
    ASSERT_EQ(pickups.size(), 3u);
    std::set<const SceneObject*> modules;
    for (const auto& pickup : pickups) modules.insert(&*pickup->GetObject().Parent()->Parent()->Parent());
    EXPECT_EQ(modules.size(), 3u);
    pickups[0]->Collect();
    pickups[0]->Collect();
    EXPECT_EQ(Service().MinigameProgress(), 1);
    CollectAll();
    EXPECT_TRUE(Service().EventEndInProgress);
    EXPECT_TRUE(IsModuleActive(*this, EModuleType::PowerModule));
    for (const auto& generator : GeneratorsOf(*this, "power")) EXPECT_TRUE(generator->MultiplicationEnabled());
    for (const auto& generator : GeneratorsOf(*this, "oxygen")) EXPECT_FALSE(generator->ForceStopped());
    EXPECT_GT(health.CurrentValue(), health.MaxValue() / 2 * (1 + Service().Config.CrewSuccessStatsBonus) - 1);

    // Until the result is closed, no fire can start and the grid stays locked.
    ASSERT_TRUE(WaitForWindow<CritEventSuccessPopup>(Service().Config.SuccessFinisherDelay +
                                                     Service().Config.SuccessUiDisplayDelay + 2));
    EXPECT_TRUE(critical_events::CriticalEventHelper::Instance()->EventInProgress);
    EXPECT_TRUE(ArePromptsHeld(*this));
    int closes = 0;
    Get<critical_events::CritEventCloseResultSignal>().AddListener(this, [&](bool) { ++closes; });
    // A second tap, while it goes, ends nothing more.
    OpenWindow<CritEventSuccessPopup>()->CloseButton->OnClick.Invoke();
    Close<CritEventSuccessPopup>();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Service().EventInProgress);
    EXPECT_FALSE(critical_events::CriticalEventHelper::Instance()->EventInProgress);
    EXPECT_FALSE(ArePromptsHeld(*this));
    EXPECT_EQ(Get<station::IStationConfigurator>().State(), station::EConfiguratorState::Idle);
    EXPECT_GT(Service().BonusTimeLeft, 0);
}

TEST_F(FireTest, ARunOutFireSmokesItsNeighboursAndAnyCloseOfTheResultEndsItOnce) {
    Boot();
    int closes = 0;
    Get<critical_events::CritEventCloseResultSignal>().AddListener(this, [&](bool) { ++closes; });
    StartFire();
    ASSERT_TRUE(WaitForWindow<FireStationPopup>(4));
    // The shading closes the alert as well as its button does.
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    StepSeconds(1);
    EXPECT_FALSE(Service().TimerPause);

    StepSeconds(Service().Config.TimeDuration);
    EXPECT_TRUE(Service().EventEndInProgress);
    EXPECT_FALSE(Service().Success);
    bool smokes = false;
    for (const auto& neighbour : Service().GetNeighborsModules()) {
        for (const auto& group : neighbour->Manager->CeilingParticles()) smokes |= group->IsPlaying();
    }
    EXPECT_TRUE(smokes);
    // The pickups left over go away.
    StepSeconds(1.5);
    EXPECT_TRUE(FindComponents<critical_events::FireExtinguisher>().empty());

    ASSERT_TRUE(WaitForWindow<CritEventFailPopup>(Service().Config.FailFinisherDelay +
                                                  Service().Config.FailUiDisplayDelay + 2));
    // The shading closes the result as well.
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    StepSeconds(1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Service().EventInProgress);
    for (const auto& generator : GeneratorsOf(*this, "power")) EXPECT_TRUE(generator->MultiplicationEnabled());
}

// What a published config takes at a fire's end is a share of what stands: a penalty past the whole rate, or a share
// of the needs past all of them, would run the module's generators below nothing and leave every member dead.
TEST_F(FireTest, APublishedPenaltyPastTheWholeTakesNoMoreThanItsShare) {
    Boot();
    Json published = Json::Parse(*Resources::LoadText("Configs/CritEventConfiguration"));
    published.Set("ProductionPenalty", 5);
    published.Set("CrewFailStatsBonus", -5);
    Publish("CritEventConfiguration", published);
    Restart();
    ASSERT_TRUE(LoseFire());
    Close<CritEventFailPopup>();
    StepSeconds(5);
    for (const auto& generator : GeneratorsOf(*this, "power")) EXPECT_GE(generator->GenerationRate(), 0);
    for (const crew::CrewMemberPtr& member : Get<crew::CrewStation>().GetAllCrew())
        EXPECT_TRUE(member->IsAlive()) << member->Id;
}

TEST_F(FireTest, AnAlertThatIsRefusedIsAskedForAgain) {
    Boot();
    StartFire();
    // A window that refuses all others holds the alert back for a while.
    Get<ui::OpenWindowSignal>().Open<meta::SettingsPopup>({.IsBlacklistEnabled = true});
    StepSeconds(4);
    EXPECT_FALSE(OpenWindow<FireStationPopup>());
    Get<ui::CloseWindowSignal>().Dispatch(ui::WindowLayers::Popup);
    EXPECT_TRUE(WaitForWindow<FireStationPopup>(6));
    EXPECT_TRUE(Service().TimerPause);
}

float GlowOf(const critical_events::FireExtinguisher& pickup) {
    return pickup.GetObject().GetComponentInChildren<Renderer>()->OwnMaterial()->GetFloat("Vector1_B9DC386C");
}

// Closes the alert of a fire that has broken out, each of its extinguishers glowing at once or not, and puts it out
// until its success popup comes.
void PutOutTheFire(FireTest& test, bool glowing) {
    ASSERT_TRUE(test.WaitForWindow<FireStationPopup>(4));
    test.Close<FireStationPopup>();
    ASSERT_FALSE(test.Pickups().empty());
    for (const auto& pickup : test.Pickups()) EXPECT_EQ(GlowOf(*pickup) > 0, glowing);
    test.CollectAll();
    ASSERT_TRUE(test.WaitForWindow<CritEventSuccessPopup>(5));
}

TEST_F(FireTest, TheFirstFireSinceInstallGlowsAtOnceAndLaterOnesAfterTheirDelay) {
    Boot();
    StartFire();
    ASSERT_EQ(Service().ActivationCount, 1);
    PutOutTheFire(*this, true);
    if (HasFatalFailure()) return;
    Close<CritEventSuccessPopup>();

    StartFire(EModuleType::OxygenModule);
    ASSERT_GE(Service().ActivationCount, 2);
    ASSERT_TRUE(WaitForWindow<FireStationPopup>(4));
    Close<FireStationPopup>();
    const float delay = Service().Config.ExtinguisherHighlightDelay;
    ASSERT_GT(delay, 2);
    ASSERT_FALSE(Pickups().empty());
    for (const auto& pickup : Pickups()) EXPECT_EQ(GlowOf(*pickup), 0);
    StepSeconds(delay);
    for (const auto& pickup : Pickups()) EXPECT_GT(GlowOf(*pickup), 0);
}

TEST_F(FireTest, TheCheatStartsOneFireOnlyInTheWorkPhase) {
    Options.Cheats = true;
    Boot();
    SetPhase(crew::ECrewMemberCyclePhase::Sleep);
    Cheat("Critical Events", "Activate Critical Event");
    EXPECT_FALSE(Service().EventInProgress);

    SetPhase(crew::ECrewMemberCyclePhase::Work);
    Cheat("Critical Events", "Activate Critical Event");
    ASSERT_TRUE(Service().EventInProgress);
    const auto first = Service().Module();
    const int fires = Service().ActivationCount;
    for (int i = 0; i < 5; ++i) Cheat("Critical Events", "Activate Critical Event");
    EXPECT_EQ(Service().Module(), first);
    EXPECT_EQ(Service().ActivationCount, fires);
}

TEST_F(FireTest, LeftAloneAFireStartsAfterTheThresholdOfPlayInTheWorkPhase) {
    Boot();
    auto& timer = Get<critical_events::ITimer>();
    SetPhase(crew::ECrewMemberCyclePhase::Sleep);
    timer.SetCurrentValue(2690);
    StepSeconds(5);
    EXPECT_FALSE(Service().EventInProgress);
    timer.SetCurrentValue(3601);
    StepSeconds(1);
    EXPECT_FALSE(Service().EventInProgress);

    // With every module off, it waits for one to work again.
    auto& deactivation = Get<resources::ModuleDeactivationManager>();
    const auto working = deactivation.GetAllActiveModules();
    for (const auto& module : working) module->Deactivate(deactivation.Power);
    SetPhase(crew::ECrewMemberCyclePhase::Work);
    StepSeconds(3);
    EXPECT_FALSE(Service().EventInProgress);
    for (const auto& module : working) module->Activate(deactivation.Power);
    // A module that starts working again lights no flames of its own.
    for (const auto& module : Get<critical_events::CritEventStation>().Modules) {
        if (module == Service().Module() && Service().EventInProgress) continue;
        for (const auto& group : module->Manager->FireParticles()) EXPECT_FALSE(group->IsPlaying());
    }
    StepSeconds(1.1);
    EXPECT_TRUE(Service().EventInProgress);
    EXPECT_EQ(timer.CurrentValue(), 0);
}

TEST_F(FireTest, EachEdgeOfTheMarkerGlowsOnItsOwnSideOfTheScreen) {
    Boot();
    const Vec2 screen = World::Current().ScreenSize();
    SceneObject& overlay = FindComponent<critical_events::CriticalEventDirectionView>()->GetObject();
    struct Case {
        const char* Edge;
        Vec2 Min;
        Vec2 Max;
    };
    // Each glow lies wholly on the screen, along its edge: in pixels from the bottom left.
    for (const Case& c : std::vector<Case>{{"TopEdge", {0, screen.y / 2}, screen},
                                           {"BottomEdge", {0, 0}, {screen.x, screen.y / 2}},
                                           {"LeftEdge", {0, 0}, {screen.x / 2, screen.y}},
                                           {"RightEdge", {screen.x / 2, 0}, screen}}) {
        const auto glow = overlay.FindDescendant(c.Edge)->GetComponentInChildren<Image>(Search::IncludeInactive);
        ASSERT_TRUE(glow) << c.Edge;
        for (const Vec3& corner : RectTransform::Of(glow->GetObject()).WorldCorners()) {
            EXPECT_GE(corner.x, c.Min.x - 0.5f) << c.Edge;
            EXPECT_GE(corner.y, c.Min.y - 0.5f) << c.Edge;
            EXPECT_LE(corner.x, c.Max.x + 0.5f) << c.Edge;
            EXPECT_LE(corner.y, c.Max.y + 0.5f) << c.Edge;
        }
    }
}

// What a restart makes of a fire that was under way.

TEST_F(FireTest, AFireLeftDuringItsAlertComesBackWhateverTheTimeAway) {
    Boot();
    StartFire(EModuleType::OxygenModule);
    ASSERT_TRUE(WaitForWindow<FireStationPopup>(4));
    Restart(3600);
    StepSeconds(0.5);
    EXPECT_TRUE(Service().EventInProgress);
    EXPECT_EQ(Service().Module()->ModuleType, EModuleType::OxygenModule);
    EXPECT_TRUE(critical_events::CriticalEventHelper::Instance()->EventInProgress);
    EXPECT_TRUE(WaitForWindow<FireStationPopup>(4));
}

// A module that no index names is damage to the saved fire, which is then none: never a fire on the first module of
// its kind.
TEST_F(FireTest, AFireSavedOnAnIndexOutOfRangeIsNotTakenUpOnAnotherModule) {
    Boot();
    Relaunch();
    Host().Files().Write(
        "Saves/Critical Event Save.data",
        R"({"BuildVersionData": {"Version": "1.0.0", "BuildNumber": 1}, "SaveVersion": 0, "Save": )"
        R"({"InProgress": true, "IsPaused": true, "ModuleType": 3, "ModuleIndex": 1e18, "TimeLeft": 30}})");
    Boot();
    StepSeconds(0.5);
    EXPECT_FALSE(Service().EventInProgress);
    EXPECT_FALSE(OpenWindow<FireStationPopup>());
    EXPECT_TRUE(
        Logs.Claim("Critical Event Save.data: Save.ModuleIndex: 1E+18 is outside 0 to 2147483647: the record is "
                   "read as none"));
}

// A time left past the length that its own record names is one that no config wrote: it is held to that length with
// the words of damage, never told as a longer wait published before, for the fire under way and the boost after one.
// So is a length past the calendar's end, which no config makes: the record tells none, and the fire and the boost
// last the game's own at most, where 1e30 s in both kept the fire burning and the boost on for good.
TEST_F(FireTest, ATimeLeftPastItsRecordsOwnLengthIsToldAsDamage) {
    const struct {
        const char* File;
        const char* Save;
        std::vector<const char*> Warnings;
        // A boost under way holds a fire back, so the fires come first.
    } rows[] = {
        {"Critical Event Save",
         R"({"InProgress": true, "IsPaused": true, "ModuleType": 3, "ModuleIndex": 0, "TotalDuration": 45, )"
         R"("TimeLeft": 90})",
         {"Critical Event Save.data: TimeLeft: 90 is outside 0 to 45; it is held to 45"}},
        {"Critical Event Save",
         R"({"InProgress": true, "IsPaused": true, "ModuleType": 3, "ModuleIndex": 0, "TotalDuration": 1e30, )"
         R"("TimeLeft": 1e30})",
         {"Critical Event Save.data: Save.TotalDuration: 1E+30 is outside",
          "Critical Event Save.data: TimeLeft: 1E+30 is outside 0 to 45; it is held to 45"}},
        {"Critical Bonus Event Save",
         R"({"TimeLeft": 900, "ModuleType": 3, "ModuleIndex": 0, "Success": true, "ProductionDuration": 600})",
         {"Critical Bonus Event Save.data: TimeLeft: 900 is outside 0 to 600; it is held to 600"}},
        {"Critical Bonus Event Save",
         R"({"TimeLeft": 1e30, "ModuleType": 3, "ModuleIndex": 0, "Success": true, "ProductionDuration": 1e30})",
         {"Critical Bonus Event Save.data: Save.ProductionDuration: 1E+30 is outside",
          "Critical Bonus Event Save.data: TimeLeft: 1E+30 is outside 0 to 600; it is held to 600"}},
    };
    Boot();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Save);
        Relaunch();
        Host().Files().Write(fmt::format("Saves/{}.data", row.File),
                             fmt::format(R"({{"BuildVersionData": {{"Version": "1.0.0", "BuildNumber": 1}}, )"
                                         R"("SaveVersion": 0, "Save": {}}})",
                                         row.Save));
        Boot();
        StepSeconds(0.5);
        for (const char* warning : row.Warnings) EXPECT_TRUE(Logs.Claim(warning)) << warning;
        EXPECT_FALSE(Logs.Contains("a longer wait published before"));
        EXPECT_LE(Service().TimerTime, Service().Config.TimeDuration);
        EXPECT_LE(Service().BonusTimeLeft, Service().Config.ProductionDuration);
    }
}

TEST_F(FireTest, AFireLeftInItsCountdownRestartsOnAQuickReturnAndFailsOnALateOne) {
    Boot();
    StartFire();
    ASSERT_TRUE(WaitForWindow<FireStationPopup>(4));
    Close<FireStationPopup>();
    StepSeconds(4);
    const float left = Service().TimerTime;

    // The boot itself takes some seconds of the time away.
    Restart(left - 15);
    StepSeconds(0.5);
    EXPECT_TRUE(Service().EventInProgress);
    EXPECT_TRUE(Service().TimerPause);
    EXPECT_EQ(Service().TimerTime, Service().Config.TimeDuration);
    ASSERT_TRUE(WaitForWindow<FireStationPopup>(4));
    Close<FireStationPopup>();

    Restart(Service().Config.TimeDuration + 5);
    EXPECT_TRUE(WaitForWindow<CritEventFailPopup>(2));
    EXPECT_TRUE(IsModuleActive(*this, EModuleType::PowerModule));
    for (const auto& generator : GeneratorsOf(*this, "power")) EXPECT_TRUE(generator->MultiplicationEnabled());
    // Coming back to the game while the popup is open fails nothing again, nor does a restart after its penalty.
    int ends = 0;
    Get<critical_events::CritEventFireEndSignal>().AddListener(this, [&](const auto&) { ++ends; });
    StayAway(600);
    StepSeconds(1);
    EXPECT_EQ(ends, 0);
    Restart(Service().Config.ProductionDuration + 10);
    StepSeconds(1);
    EXPECT_FALSE(OpenWindow<CritEventFailPopup>());
    EXPECT_FALSE(Service().EventInProgress);
}

struct PublishedCountdown : NamedRow {
    float Length;
};

class PublishedCountdownTest : public FireTest, public ::testing::WithParamInterface<PublishedCountdown> {};

// A published countdown bounds the fires to come, never one under way: a fire left in its countdown keeps the length
// that it broke out with over restarts under a shorter or a longer one, and burns out only once that has passed,
// where a shorter one burnt it out at a return within its time left, with a warning that took the game's own time left
// for damage, and a longer one gave it the published length.
TEST_P(PublishedCountdownTest, TakesNothingFromAFireUnderWay) {
    Boot();
    const float own = Service().Config.TimeDuration;
    StartFire();
    ASSERT_TRUE(WaitForWindow<FireStationPopup>(4));
    Close<FireStationPopup>();
    StepSeconds(4);
    ASSERT_GT(Service().TimerTime, 30);
    Json published = Json::Parse(*Resources::LoadText("Configs/CritEventConfiguration"));
    published.Set("TimeDuration", GetParam().Length);
    Publish("CritEventConfiguration", published);

    Restart(15);
    StepSeconds(0.5);
    EXPECT_TRUE(Service().EventInProgress);
    EXPECT_FALSE(OpenWindow<CritEventFailPopup>());
    EXPECT_EQ(Service().FireLength, own);
    EXPECT_EQ(Service().TimerTime, own);
    ASSERT_TRUE(WaitForWindow<FireStationPopup>(4));
    Close<FireStationPopup>();
    StepSeconds(2);
    EXPECT_LT(Service().TimerTime, own);
    EXPECT_FALSE(Logs.Contains("TimeLeft")) << "the fire's own time left is no damage";

    // Saved again under the published one in use, it keeps its own over the next restart too.
    Restart(15);
    StepSeconds(0.5);
    EXPECT_TRUE(Service().EventInProgress);
    EXPECT_FALSE(OpenWindow<CritEventFailPopup>());
    EXPECT_EQ(Service().FireLength, own);
    ASSERT_TRUE(WaitForWindow<FireStationPopup>(4));
    Close<FireStationPopup>();
    StepSeconds(2);
    EXPECT_FALSE(Logs.Contains("TimeLeft")) << "the fire's own time left is no damage";

    Restart(own + 5);
    EXPECT_TRUE(WaitForWindow<CritEventFailPopup>(2));
}

INSTANTIATE_TEST_SUITE_P(FireTest, PublishedCountdownTest,
                         ::testing::Values(PublishedCountdown{"Shorter", 5}, PublishedCountdown{"Longer", 120}),
                         RowName<PublishedCountdown>);

TEST_F(FireTest, TheResultOfAFireThatBurntOutAwayIsAskedForAgainAfterALessonHeldTheWindows) {
    Boot();
    StartFire();
    ASSERT_TRUE(WaitForWindow<FireStationPopup>(4));
    Close<FireStationPopup>();

    Relaunch(Service().Config.TimeDuration + 5);
    ASSERT_TRUE(StepUntil([this] {
        const auto root = FindComponent<framework::GameRoot>();
        const auto* service =
            root && root->GetContext() ? root->GetContext()->Injections().Find<ACritEventService>() : nullptr;
        return service && service->IsActive;
    }));
    auto& windows = Get<ui::IWindowsTutorialModel>();
    windows.BlockAll();
    windows.WindowsBlocked(true);
    Boot();
    StepSeconds(6);
    EXPECT_FALSE(OpenWindow<CritEventFailPopup>());
    EXPECT_TRUE(Service().EventInProgress);
    EXPECT_TRUE(ArePromptsHeld(*this)) << "until the result of the fire is closed";

    windows.WindowsBlocked(false);
    ASSERT_TRUE(WaitForWindow<CritEventFailPopup>(7));
    Close<CritEventFailPopup>();
    EXPECT_FALSE(Service().EventInProgress);
    EXPECT_FALSE(ArePromptsHeld(*this));
    StepSeconds(6);
    EXPECT_FALSE(OpenWindow<CritEventFailPopup>());
}

// The time away during a fire is offered as any other, once the fire's result has been closed: after a return to the
// game, and after a start of a game that was closed while the fire burnt out.
TEST_F(FireTest, AnAbsenceThatEndsDuringAFireIsOfferedOnceItsResultIsClosed) {
    for (const bool isClosed : {false, true}) {
        Boot();
        StartFire();
        ASSERT_TRUE(WaitForWindow<FireStationPopup>(4));
        Close<FireStationPopup>();
        isClosed ? Restart(2 * 3600) : StayAway(2 * 3600);
        ASSERT_TRUE(WaitForWindow<CritEventFailPopup>(10)) << isClosed;
        EXPECT_FALSE(OpenWindow<meta::WelcomeBackPopupView>()) << isClosed;

        Close<CritEventFailPopup>();
        ASSERT_TRUE(WaitForWindow<meta::WelcomeBackPopupView>(2)) << isClosed;
        EXPECT_NEAR(OpenWindow<meta::WelcomeBackPopupView>()->Options()->OfflineTime.TotalSeconds(), 2 * 3600, 60);
        Close<meta::WelcomeBackPopupView>();
        StepSeconds(2);
        EXPECT_FALSE(OpenWindow<meta::WelcomeBackPopupView>()) << "paid once";
        Quit();
    }
}

// A player who lost the link stays behind its popup, which only a successful retry closes: the fire's start closes
// every window, and the popup is back over the fire's alert; a feature's popup, which can be closed, takes its place
// while it is shown, and once closed gives it back.
TEST_F(FireTest, APlayerWhoLostTheLinkStaysBehindItsPopupThroughAFireAndAFeaturesPopup) {
    Boot();
    const auto& network = Get<persistence::INetworkService>();
    const auto popup = [this] { return OpenWindow<persistence::ReConnectPopUp>(); };
    const auto isClosable = [&] { return popup()->CloseButton->GetObject().IsActiveInHierarchy(); };
    Host().Network().SetOnline(false);
    ASSERT_TRUE(WaitForWindow<persistence::ReConnectPopUp>(3));
    ASSERT_FALSE(isClosable());

    StartFire();
    ASSERT_TRUE(WaitForWindow<FireStationPopup>(4));
    ASSERT_TRUE(network.IsInternetConnectionLostPopupOpened());
    EXPECT_FALSE(isClosable());

    Get<persistence::INetworkService>().CheckInternetConnectionWithPopUp({this, [] {}}, {});
    StepSeconds(2);
    ASSERT_TRUE(popup());
    EXPECT_TRUE(isClosable());
    StepSeconds(1);
    ASSERT_TRUE(popup() && isClosable()) << "not replaced in turn";
    Close<persistence::ReConnectPopUp>();
    StepSeconds(1);
    ASSERT_TRUE(network.IsInternetConnectionLostPopupOpened());
    EXPECT_FALSE(isClosable());

    Host().Network().SetOnline(true);
    PressOn(*popup()->GetObject().FindDescendant("Retry"));
    Lift();
    StepSeconds(2);
    EXPECT_FALSE(network.IsInternetConnectionLostPopupOpened()) << "the retry closes it for good";
    EXPECT_TRUE(OpenWindow<FireStationPopup>());
}

TEST_F(FireTest, AnEndedFireIsNotTakenUpAgainAndItsBoostResumesWithoutItsCrewChange) {
    Boot();
    ASSERT_TRUE(WinFire());
    const float health = Get<crew::CrewStation>().GetAllCrew().front()->Health.MaxValue() / 2;
    Get<crew::CrewStation>().GetAllCrew().front()->Health.SetCurrentValue(health);
    const float boostLeft = Service().BonusTimeLeft;

    Restart(30);
    StepSeconds(1);
    EXPECT_FALSE(Service().EventInProgress);
    EXPECT_FALSE(OpenWindow<CritEventSuccessPopup>());
    EXPECT_FALSE(OpenWindow<FireStationPopup>());
    EXPECT_LT(Service().BonusTimeLeft, boostLeft - 30);
    EXPECT_GT(Service().BonusTimeLeft, boostLeft - 50);
    EXPECT_TRUE(Service().Success);
    EXPECT_LT(Get<crew::CrewStation>().GetAllCrew().front()->Health.CurrentValue(), health * 1.1f);
    for (const auto& generator : GeneratorsOf(*this, "power")) EXPECT_TRUE(generator->MultiplicationEnabled());

    // A boost that ran out while away is forgotten.
    Restart(Service().Config.ProductionDuration);
    StepSeconds(1);
    EXPECT_LE(Service().BonusTimeLeft, 0);
    for (const auto& generator : GeneratorsOf(*this, "power")) EXPECT_FALSE(generator->MultiplicationEnabled());
}

// A published boost shorter than the one that a put-out fire earned takes none of it: once the game's own length is
// back, the boost runs on from where it was, where it was cut to the published length and written so.
TEST_F(FireTest, APublishedShorterBoostTakesNoneOfTheBoostUnderWay) {
    Boot();
    ASSERT_TRUE(WinFire());
    const float boostLeft = Service().BonusTimeLeft;
    ASSERT_GT(boostLeft, 500);
    const Json builtIn = Json::Parse(*Resources::LoadText("Configs/CritEventConfiguration"));
    Json shorter = builtIn;
    shorter.Set("ProductionDuration", 60);
    Publish("CritEventConfiguration", shorter);
    Restart();
    StepSeconds(1);
    EXPECT_GT(Service().BonusTimeLeft, boostLeft - 30);
    Publish("CritEventConfiguration", builtIn);
    Restart();
    StepSeconds(1);
    EXPECT_GT(Service().BonusTimeLeft, boostLeft - 30);
    EXPECT_LT(Service().BonusTimeLeft, boostLeft);
    for (const auto& generator : GeneratorsOf(*this, "power")) EXPECT_TRUE(generator->MultiplicationEnabled());
}

struct PublishedLength : NamedRow {
    bool Won;
    float Length;
    // The fire ends under the published length, not before it is published.
    bool EndsUnderIt = false;
    // The record of the boost or penalty is of an earlier build, which wrote no length.
    bool EarlierRecord = false;
};

class PublishedLengthTest : public FireTest, public ::testing::WithParamInterface<PublishedLength> {};

// A boost keeps the time that it was earned at under any published length, and the game's own again. A penalty lasts
// the length in use at most: a shorter one shortens it for good, a kill just after the start and the game's own length
// again included, and a longer one never lengthens it.
TEST_P(PublishedLengthTest, BoundsAPenaltyUnderWayAndNoBoost) {
    const PublishedLength& row = GetParam();
    Boot();
    const Json builtIn = Json::Parse(*Resources::LoadText("Configs/CritEventConfiguration"));
    Json published = builtIn;
    published.Set("ProductionDuration", row.Length);
    if (row.EndsUnderIt) {
        Publish("CritEventConfiguration", published);
        Restart();
    }
    if (row.Won) {
        ASSERT_TRUE(WinFire());
    } else {
        ASSERT_TRUE(LoseFire());
    }
    ASSERT_EQ(Service().Success, row.Won);
    const float left = Service().BonusTimeLeft;
    ASSERT_GT(left, 500);
    // The least length in use since the fire ended.
    float least = Service().Config.ProductionDuration;
    const auto expectLeft = [&](const char* when) {
        least = std::min(least, Service().Config.ProductionDuration);
        if (!row.Won && least < left) {
            EXPECT_LE(Service().BonusTimeLeft, least) << when;
            EXPECT_GT(Service().BonusTimeLeft, least - 60) << when;
        } else {
            EXPECT_LT(Service().BonusTimeLeft, left) << when;
            EXPECT_GT(Service().BonusTimeLeft, left - 60) << when;
        }
        EXPECT_EQ(Service().Success, row.Won) << when;
        for (const auto& generator : GeneratorsOf(*this, "power"))
            EXPECT_TRUE(generator->MultiplicationEnabled()) << when;
    };

    if (!row.EndsUnderIt) {
        Publish("CritEventConfiguration", published);
        StayAway(0);
        std::optional<std::string> earlier;
        if (row.EarlierRecord) {
            earlier = SaveWithout(Get<persistence::ISaveService>(), "Critical Bonus Event Save", "ProductionDuration");
            ASSERT_TRUE(earlier);
        }
        Relaunch();
        if (earlier) Host().Files().Write("Saves/Critical Bonus Event Save.data", *earlier);
        Boot();
        StepSeconds(1);
        expectLeft("published");
    }
    Publish("CritEventConfiguration", builtIn);
    Kill();
    StepSeconds(1);
    expectLeft("the built-in again, after a kill");
    Restart();
    StepSeconds(1);
    expectLeft("and a restart");
    EXPECT_FALSE(Logs.Contains("TimeLeft")) << "a published length is no damage";
}

INSTANTIATE_TEST_SUITE_P(
    FireTest, PublishedLengthTest,
    ::testing::Values(PublishedLength{"BoostUnderAShorter", true, 300},
                      PublishedLength{"BoostUnderALonger", true, 1200},
                      PublishedLength{"PenaltyUnderAShorter", false, 300},
                      PublishedLength{"PenaltyUnderALonger", false, 1200},
                      PublishedLength{"BoostEarnedUnderALonger", true, 1200, true},
                      PublishedLength{"PenaltyEarnedUnderALonger", false, 1200, true},
                      PublishedLength{"BoostOfAnEarlierRecordUnderAShorter", true, 300, false, true},
                      PublishedLength{"PenaltyOfAnEarlierRecordUnderAShorter", false, 300, false, true}),
    RowName<PublishedLength>);

TEST_F(FireTest, APutOutFireAndItsBoostOutliveAKill) {
    Boot();
    StartFire();
    ASSERT_TRUE(WaitForWindow<FireStationPopup>(4));
    Close<FireStationPopup>();
    StayAway(1);  // which writes the fire as burning
    CollectAll();
    ASSERT_TRUE(WaitForWindow<CritEventSuccessPopup>(5));

    Kill();
    StepSeconds(1);
    EXPECT_FALSE(Service().EventInProgress);
    EXPECT_FALSE(OpenWindow<FireStationPopup>());
    EXPECT_GT(Service().BonusTimeLeft, 0);
    EXPECT_TRUE(Service().Success);
    EXPECT_EQ(Host().Preferences().GetInt("Activation Count"), 1);
}

TEST_F(FireTest, AFireWonJustBeforeAQuitIsOverAfterAnAbsenceLongerThanItsBoost) {
    Boot();
    ASSERT_TRUE(WinFire());

    Restart(Service().Config.ProductionDuration + 30);
    StepSeconds(1);
    EXPECT_FALSE(Service().EventInProgress);
    EXPECT_FALSE(OpenWindow<FireStationPopup>());
}

TEST_F(FireTest, AFireLeftDuringABoostGivesWayToItsBoostAndHoldsBackNoLaterFire) {
    Boot();
    ASSERT_TRUE(WinFire(EModuleType::PowerModule));
    Close<CritEventSuccessPopup>();
    StartFire(EModuleType::OxygenModule);
    ASSERT_TRUE(WaitForWindow<FireStationPopup>(4));

    // The boost goes on in the module that earned it; the second fire is dropped and blocks nothing.
    Restart(30);
    StepSeconds(1);
    EXPECT_GT(Service().BonusTimeLeft, 0);
    for (const auto& generator : GeneratorsOf(*this, "power")) EXPECT_TRUE(generator->MultiplicationEnabled());
    for (const auto& generator : GeneratorsOf(*this, "oxygen")) EXPECT_FALSE(generator->MultiplicationEnabled());
    EXPECT_FALSE(Service().EventInProgress);
    EXPECT_FALSE(OpenWindow<FireStationPopup>());
    Get<critical_events::ITimer>().SetCurrentValue(3601);
    SetPhase(crew::ECrewMemberCyclePhase::Work);
    StepSeconds(1);
    EXPECT_TRUE(Service().EventInProgress);
}

// What a fire leaves on a mining module: the boost of a fire put out, the penalty of one burnt out, or the fire
// itself, its alert open.
struct LeftOnTheModule : NamedRow {
    enum class Kind { Boost, Penalty, Fire } Of;
};

class ALeftOutModulesFireTest : public FireTest, public ::testing::WithParamInterface<LeftOnTheModule> {
protected:
    using Kind = LeftOnTheModule::Kind;
    bool IsTheFire() const { return GetParam().Of == Kind::Fire; }
    const char* Key() const { return IsTheFire() ? "Critical Event Save" : "Critical Bonus Event Save"; }
    // The record that waits for its module now; "" where none does.
    std::string Saved() {
        std::string json;
        if (!Get<persistence::ISaveService>().TryReadJson("Critical Events Waiting", json, {})) return "";
        const Json waiting = Json::Parse(json)["Save"][IsTheFire() ? "Fires" : "Bonuses"];
        return waiting.Size() == 1 ? waiting[0].ToText() : waiting.ToText();
    }
    // Builds a first mining module and leaves on it what the row names; false where a popup of the way did not come.
    bool LeaveItOn(const std::function<void()>& build) {
        build();
        switch (GetParam().Of) {
            case Kind::Boost:
                if (!WinFire(EModuleType::MiningModule)) return false;
                Close<CritEventSuccessPopup>();
                return true;
            case Kind::Penalty:
                if (!LoseFire(EModuleType::MiningModule)) return false;
                Close<CritEventFailPopup>();
                return true;
            case Kind::Fire: StartFire(EModuleType::MiningModule); return WaitForWindow<FireStationPopup>(4);
        }
        return false;
    }
    // Nothing of it shows, pays or counts down.
    void ExpectNothingOfIt() {
        EXPECT_FALSE(Service().EventInProgress);
        EXPECT_LE(Service().BonusTimeLeft, 0);
        EXPECT_FALSE(Service().BonusModule());
        EXPECT_FALSE(OpenWindow<FireStationPopup>());
        EXPECT_FALSE(OpenWindow<CritEventSuccessPopup>());
        EXPECT_FALSE(OpenWindow<CritEventFailPopup>());
        for (const auto& generator : Get<resources::IResourceGenerationManager>().GetAllResourceGenerators())
            EXPECT_FALSE(generator->MultiplicationEnabled()) << generator->ModuleId << "-" << generator->ModuleIndex;
    }
    // It stands on mining module 0 as it stood, the `away` seconds of `starts` starts counted, each boot's some
    // seconds with them.
    void ExpectItOnTheModule(float left, double away, int starts = 1) {
        StepSeconds(1);
        if (IsTheFire()) {
            EXPECT_TRUE(Service().EventInProgress);
            ASSERT_TRUE(Service().Module());
            EXPECT_EQ(Service().Module()->ModuleType, EModuleType::MiningModule);
            EXPECT_EQ(Service().Module()->ModuleIndex, 0);
            EXPECT_TRUE(WaitForWindow<FireStationPopup>(4));
            return;
        }
        EXPECT_LE(Service().BonusTimeLeft, left - away);
        EXPECT_GT(Service().BonusTimeLeft, left - away - 10 * starts);
        EXPECT_EQ(Service().Success, GetParam().Of == Kind::Boost);
        ASSERT_TRUE(Service().BonusModule());
        EXPECT_EQ(Service().BonusModule()->ModuleType, EModuleType::MiningModule);
        EXPECT_EQ(Service().BonusModule()->ModuleIndex, 0);
    }
    // Leaves on a mining module, crowded out, what the row names, and starts on a grid without room for it, which sets
    // it aside; `left` is the boost's or the penalty's time left.
    void SetItAside(float& left) {
        Boot();
        ASSERT_TRUE(LeaveItOn([&] { CrowdAMiningModuleOut(); }));
        left = Service().BonusTimeLeft;
        StartWithNoRoomFor({{EModuleType::MiningModule, 0}});
        if (HasFatalFailure()) return;
        EXPECT_TRUE(Logs.Claim("waits for its module"));
        Logs.Claim("is not on the station");
    }
    // The start that stands the module again, beside one under way, tells that what waited gives way; `aFire` says to
    // what a fire does.
    void ExpectToldItGivesWay(const char* aFire) {
        const std::string told[] = {
            "the bonus after a fire on MiningModule 0 waits until the boost or penalty under way has ended",
            "the penalty after a fire on MiningModule 0 is not taken up: another boost or penalty runs",
            std::string("the fire on MiningModule 0 is not taken up: ") + aFire};
        EXPECT_TRUE(Logs.Claim(told[static_cast<int>(GetParam().Of)]));
    }
    // Saves at a save point and at a focus loss, each landed.
    void SaveAndLand() {
        Get<persistence::ISaveService>().SaveAll(false);
        StepAndLand();
        StayAway(1);
        StepAndLand(2);
    }
};

// A fire, or the boost or penalty after one, on a module that a start leaves out waits in its file with the module's
// saves, written as it was at every save, a quit and a kill between: nothing of it shows, pays or counts down. The
// start that stands the module again takes it up once, the time away counted as for any, where it was written away at
// the first save and the module came back without it.
TEST_P(ALeftOutModulesFireTest, WaitsInItsFileAndIsTakenUpOnceWhenTheModuleStandsAgain) {
    using enum EModuleType;
    Boot();
    ASSERT_TRUE(LeaveItOn([&] { CrowdAMiningModuleOut(); }));
    const float left = Service().BonusTimeLeft;

    std::string kept;
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "after a kill" : "after a quit");
        StartWithNoRoomFor({{MiningModule, 0}}, killed);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(
            Logs.Claim("MiningModule 0 waits for its module, which this start leaves out; it is kept as it was"));
        Logs.Claim("is not on the station");
        StepSeconds(1);
        ExpectNothingOfIt();
        if (kept.empty()) kept = Saved();
        ASSERT_FALSE(kept.empty());
        SaveAndLand();
        EXPECT_EQ(Saved(), kept);
    }
    const Json saved = Json::Parse(kept);
    EXPECT_EQ(saved["ModuleType"].AsInt(), static_cast<int>(MiningModule));
    EXPECT_EQ(saved["ModuleIndex"].AsInt(), 0);
    if (IsTheFire()) {
        EXPECT_TRUE(saved["InProgress"].AsBool());
    } else {
        EXPECT_NEAR(saved["TimeLeft"].AsDouble(), left, 2);
    }

    // The grid that it was built on again.
    Restart(30);
    EXPECT_FALSE(Logs.Contains("waits for its module"));
    ExpectItOnTheModule(left, 30);
    EXPECT_EQ(Saved(), "");
    Restart(30);
    ExpectItOnTheModule(left, 60, 2);
}

// A module built while another is left out takes another index and none of what waits for that one, which the start
// that stands it again, its unit's save mended, takes up on it alone. A fire on a module that never stood and that no
// save holds is left out with a warning, as ever, and holds nothing back.
TEST_P(ALeftOutModulesFireTest, IsTakenUpByNoModuleBuiltMeanwhile) {
    using enum EModuleType;
    Boot();
    const auto buildMining = [&] {
        for (const Place cell : {Place{1, 1}, Place{-1, 1}, Place{0, 2}, Place{-1, -2}, Place{1, -2}}) {
            if (const station::ModulePtr built = StartBuilding(MiningModule, cell)) {
                FinishTimer(built);
                StepFrames(3);
                return built;
            }
        }
        return station::ModulePtr();
    };
    ASSERT_TRUE(LeaveItOn([&] { ASSERT_TRUE(buildMining()); }));
    const float left = Service().BonusTimeLeft;

    // Its placement spoilt, and its unit's level, which leaves it out with its saves.
    std::string unit;
    std::string placements;
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("mining-module-0", unit, {}));
    ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson("MiningModule", placements, {}));
    Relaunch();
    const std::string unitFile = "Saves/mining-module-0.data";
    Json spoilt = Json::Parse(unit);
    Json record = spoilt["Save"];
    record.Set("_level", Json("NaN"));
    spoilt.Set("Save", record);
    Host().Files().Write(unitFile, spoilt.ToText());
    Host().Files().Write("Saves/MiningModule.data", WithThePlacementLeftOut(placements, 0));
    Boot();
    EXPECT_TRUE(Logs.Claim("MiningModule 0 waits for its module, which this start leaves out; it is kept as it was"));
    ASSERT_FALSE(Get<critical_events::CritEventStation>().GetModule(MiningModule, 0));
    const std::string kept = Saved();
    ASSERT_FALSE(kept.empty());

    const station::ModulePtr built = buildMining();
    ASSERT_TRUE(built);
    EXPECT_EQ(built->Id(), "mining-module-1");
    StepSeconds(2);
    ExpectNothingOfIt();
    Restart();
    Logs.Claim("waits for its module");
    ExpectNothingOfIt();
    EXPECT_EQ(Saved(), kept);

    Relaunch();
    Host().Files().Write(unitFile, unit);
    Boot();
    ExpectItOnTheModule(left, 0);
    ASSERT_TRUE(Get<critical_events::CritEventStation>().GetModule(MiningModule, 1));

    // A record of a module that no save holds.
    Relaunch();
    Json crafted = Json::Parse(kept);
    crafted.Set("ModuleIndex", Json(7));
    Host().Files().Write(fmt::format("Saves/{}.data", Key()),
                         fmt::format(R"({{"BuildVersionData": {{"Version": "1.0.0", "BuildNumber": 1}}, )"
                                     R"("SaveVersion": 0, "Save": {}}})",
                                     crafted.ToText()));
    Boot();
    EXPECT_TRUE(Logs.Claim("on MiningModule 7 is left out: the station has no such module"));
    ExpectNothingOfIt();
    SaveAndLand();
    std::string live;
    if (IsTheFire()) {
        ASSERT_TRUE(Get<persistence::ISaveService>().TryReadJson(Key(), live, {}));
        EXPECT_FALSE(Json::Parse(live)["Save"]["InProgress"].AsBool());
    } else {
        EXPECT_FALSE(Get<persistence::ISaveService>().TryReadJson(Key(), live, {}));
    }
    EXPECT_EQ(Saved(), "");
}

// What waits for a left-out module holds nothing back meanwhile: a fire breaks out elsewhere, a boost or a penalty is
// earned, and none takes its place. The start that stands the module again, with another fire burning or another
// boost or penalty running, keeps the game's one at a time: a fire or a penalty that waits, a cost to the player, is
// not taken up, told so, and a boost, which the player earned, waits on until the one under way has ended.
TEST_P(ALeftOutModulesFireTest, GivesWayAtItsReturnToOneThatBurnsOrRuns) {
    using enum EModuleType;
    float left = 0;
    SetItAside(left);
    if (HasFatalFailure()) return;
    if (IsTheFire()) {
        Get<critical_events::ITimer>().SetCurrentValue(3601);
        SetPhase(crew::ECrewMemberCyclePhase::Work);
        ASSERT_TRUE(WaitForWindow<FireStationPopup>(6));
    } else {
        ASSERT_TRUE(WinFire(PowerModule));
        Close<CritEventSuccessPopup>();
    }
    const std::string waited = Saved();
    ASSERT_FALSE(waited.empty());
    SaveAndLand();
    EXPECT_EQ(Saved(), waited);

    Restart();
    StepSeconds(1);
    ASSERT_TRUE(Get<critical_events::CritEventStation>().GetModule(MiningModule, 0));
    ExpectToldItGivesWay("another fire burns");
    if (IsTheFire()) {
        EXPECT_TRUE(Service().EventInProgress);
        ASSERT_TRUE(Service().Module());
        EXPECT_NE(Service().Module()->ModuleType, MiningModule);
    } else {
        ASSERT_TRUE(Service().BonusModule());
        EXPECT_EQ(Service().BonusModule()->ModuleType, PowerModule);
    }
    if (GetParam().Of != Kind::Boost) {
        EXPECT_EQ(Saved(), "");
        return;
    }
    EXPECT_EQ(Saved(), waited);
    StepSeconds(Service().BonusTimeLeft + 2);
    ASSERT_LE(Service().BonusTimeLeft, 0);
    Restart(30);
    ExpectItOnTheModule(left, 30);
    EXPECT_EQ(Saved(), "");
}

// Beside another module's boost at its return: one that runs keeps its place, so that a fire or a penalty that waits is
// not taken up, told so, nor later, and a boost that waits waits on; one that ended over the time away leaves the place
// to the boost that waits, taken up at that start with that time counted once, a kill at once after it.
TEST_P(ALeftOutModulesFireTest, BesideAnotherModulesBoostThatRunsOrEndsOverTheTimeAway) {
    using enum EModuleType;
    float left = 0;
    SetItAside(left);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WinFire(PowerModule));
    Close<CritEventSuccessPopup>();
    // The power module's boost to its last 20 seconds.
    StepSeconds(Service().BonusTimeLeft - 20);
    SaveAndLand();

    Restart(5);
    ExpectToldItGivesWay("a boost or penalty runs, to which a fire gives way");
    ASSERT_TRUE(Service().BonusModule());
    EXPECT_EQ(Service().BonusModule()->ModuleType, PowerModule);
    EXPECT_FALSE(Service().EventInProgress);

    // A kill before the next save point, and the power module's boost ends over the time away.
    Kill(30);
    if (GetParam().Of != Kind::Boost) {
        StepSeconds(1);
        ExpectNothingOfIt();
        EXPECT_EQ(Saved(), "");
        return;
    }
    // The boots' seconds of both starts counted with it.
    ExpectItOnTheModule(left, 35, 2);
    EXPECT_EQ(Saved(), "");
    Kill(30);
    ExpectItOnTheModule(left, 65, 3);
}

INSTANTIATE_TEST_SUITE_P(FireTest, ALeftOutModulesFireTest,
                         ::testing::Values(LeftOnTheModule{"Boost", LeftOnTheModule::Kind::Boost},
                                           LeftOnTheModule{"Penalty", LeftOnTheModule::Kind::Penalty},
                                           LeftOnTheModule{"Fire", LeftOnTheModule::Kind::Fire}),
                         RowName<LeftOnTheModule>);

TEST_F(FireTest, TheBurningModulesCrewPanicsFightsTheFireAndCheersItsEnd) {
    Boot();
    const auto& modules = Get<crew::CrewStation>().Modules;
    const auto staffed = std::ranges::find_if(modules, [](const crew::CrewModulePtr& module) {
        return !module->AllCrew.empty() && module->ModuleType() != EModuleType::CommandModule;
    });
    ASSERT_NE(staffed, modules.end());
    const crew::CrewMemberPtr member = (*staffed)->AllCrew.front();
    StartFire((*staffed)->ModuleType());
    EXPECT_EQ(member->CurrCritEventState, crew::CriticalEventState::Panic);
    ASSERT_TRUE(WaitForWindow<FireStationPopup>(4));
    Close<FireStationPopup>();
    Pickups().front()->Collect();
    EXPECT_EQ(member->CurrCritEventState, crew::CriticalEventState::Firefight);
    CollectAll();
    EXPECT_EQ(member->CurrCritEventState, crew::CriticalEventState::Win);
}

TEST_F(FireTest, AStartHeldBackByTheMainTutorialLeavesTheStationAsItWas) {
    Options.Cheats = true;
    Tutorials = TutorialProgress::NewPlayer;
    Boot();
    const auto isFireMode = [this] {
        const auto direction = FindComponent<critical_events::CriticalEventDirectionView>();
        return FindComponent<critical_events::CriticalEventUIProgressView>(Search::IncludeInactive)
                   ->GetObject()
                   .IsActiveInHierarchy() ||
               direction->IsActivated();
    };
    const int fires = Service().ActivationCount;

    // With the main tutorial left unfinished, the console's fire is held back before anything hears of it.
    Cheat("Tutorial System", "Mark Tutorial As Completed");
    Cheat("Tutorial System", "Skip Current Tutorial");
    ASSERT_FALSE(Get<tutorial::ITutorialServiceProvider>().IsMainTutorialsCompleted());
    SetPhase(crew::ECrewMemberCyclePhase::Work);
    ASSERT_FALSE(Service().CandidateModules().empty());
    Cheat("Critical Events", "Activate Critical Event");
    StepSeconds(4);
    EXPECT_FALSE(Service().EventInProgress);
    EXPECT_FALSE(critical_events::CriticalEventHelper::Instance()->EventInProgress);
    EXPECT_FALSE(isFireMode());
    EXPECT_EQ(Service().ActivationCount, fires);

    // A start raised all the same is dropped by its commands.
    const CritEventModulePtr power = ModuleOf(EModuleType::PowerModule);
    ASSERT_TRUE(power);
    const bool wasActive = IsModuleActive(*this, EModuleType::PowerModule);
    Get<critical_events::CritEventFireStartSignal>().Dispatch({power});
    StepSeconds(4);
    EXPECT_FALSE(Service().EventInProgress);
    EXPECT_EQ(IsModuleActive(*this, EModuleType::PowerModule), wasActive);
    for (const auto& generator : GeneratorsOf(*this, "oxygen")) EXPECT_FALSE(generator->ForceStopped());
    EXPECT_NE(Get<station::IStationConfigurator>().State(), station::EConfiguratorState::CriticalEvent);
    EXPECT_FALSE(OpenWindow<FireStationPopup>());
    EXPECT_EQ(Service().ActivationCount, fires);
}

TEST_F(FireTest, DuringTheMainTutorialAModuleWhoseFireEndsStaysOffUntilTheTutorialIsDone) {
    Tutorials = TutorialProgress::NewPlayer;
    Boot();
    const CritEventModulePtr power = ModuleOf(EModuleType::PowerModule);
    ASSERT_TRUE(power);
    Get<critical_events::OfflineEndSignal>().Dispatch(
        {.critEventModule = power, .Success = true, .ProductionDuration = 5, .ShowPopup = false});
    EXPECT_FALSE(IsModuleActive(*this, EModuleType::PowerModule));
    Get<tutorial::ITutorialServiceProvider>().OnMainTutorialComplete().Invoke();
    EXPECT_TRUE(IsModuleActive(*this, EModuleType::PowerModule));
}

TEST_F(FireTest, AFiresEndRestartsOnlyWorkingModulesAndANewEndingReplacesTheBoostBeforeIt) {
    Boot();
    StartFire(EModuleType::PowerModule);
    // Another module goes off meanwhile, for want of power.
    auto& deactivation = Get<resources::ModuleDeactivationManager>();
    deactivation.GetModule(EModuleType::OxygenModule, 0)->Deactivate(deactivation.Power);
    ASSERT_TRUE(WaitForWindow<FireStationPopup>(4));
    Close<FireStationPopup>();
    CollectAll();
    for (const auto& generator : GeneratorsOf(*this, "oxygen")) {
        EXPECT_FALSE(generator->ForceStopped());
        EXPECT_FALSE(generator->InOperation());
    }
    for (const auto& generator : GeneratorsOf(*this, "power")) EXPECT_TRUE(generator->InOperation());
    deactivation.GetModule(EModuleType::OxygenModule, 0)->Activate(deactivation.Power);
    for (const auto& generator : GeneratorsOf(*this, "oxygen")) EXPECT_TRUE(generator->InOperation());

    // A second ending, of another module: the first boost ends with it.
    Get<critical_events::OfflineEndSignal>().Dispatch({.critEventModule = ModuleOf(EModuleType::OxygenModule),
                                                       .Success = false,
                                                       .ProductionDuration = 5,
                                                       .ShowPopup = false});
    for (const auto& generator : GeneratorsOf(*this, "power")) EXPECT_FALSE(generator->MultiplicationEnabled());
    for (const auto& generator : GeneratorsOf(*this, "oxygen")) EXPECT_TRUE(generator->MultiplicationEnabled());
    StepSeconds(6);
    for (const auto& generator : GeneratorsOf(*this, "oxygen")) EXPECT_FALSE(generator->MultiplicationEnabled());
    EXPECT_LE(Service().BonusTimeLeft, 0);
}

TEST_F(FireTest, AMiningModuleTurnsItsBeltsRedForTheAlarm) {
    Boot();
    const station::ModulePtr mining = StartBuilding(EModuleType::MiningModule, {1, 1});
    ASSERT_TRUE(mining);
    FinishTimer(mining);
    StepFrames(3);
    const CritEventModulePtr burning = ModuleOf(EModuleType::MiningModule);
    ASSERT_TRUE(burning);
    ASSERT_TRUE(dynamic_cast<critical_events::MiningModuleFireCritEventsManager*>(burning->Manager.Get()));
    const auto conveyor =
        burning->ModuleInstance->GetComponentInChildren<critical_events::ConveyorMeshRenderer>(Search::IncludeInactive);
    ASSERT_TRUE(conveyor && !conveyor->LevelMeshes.empty());
    const MaterialPtr belt = conveyor->LevelMeshes.front()->SharedMaterials().back();

    // What flies off from the module, as its shuttles do, is no part of the room that the fire's marker looks for.
    SceneObject& away = burning->ModuleInstance->AddChild("Away");
    away.SetPosition(burning->Manager->CameraFocusPosition() + Vec3(0, 0, 200));
    AddModel(away, "Models/Props/extinguisher");
    const Bounds room = burning->Manager->RoomBounds();
    EXPECT_TRUE(room.Contains(burning->Manager->CameraFocusPosition()));
    EXPECT_FALSE(room.Contains(away.Position()));
    EXPECT_GT(room.Size().x, 5);

    StartFire(EModuleType::MiningModule);
    EXPECT_NE(conveyor->LevelMeshes.front()->SharedMaterials().back(), belt);
    StepSeconds(critical_events::FireCritEventsManager::kVfxTimeAfterStartEvent + 0.5);
    EXPECT_EQ(conveyor->LevelMeshes.front()->SharedMaterials().back(), belt);
}

// The count of fires since install at the top of an int, as the preferences may hold it, stays there at the next fire,
// whose extinguishers glow after their delay as every later fire's do, where it went round to below nothing and the
// next fires glowed at once as the first since install; one below nothing is none.
TEST_F(FireTest, ACountOfFiresAtTheTopStaysThere) {
    constexpr int kTop = std::numeric_limits<int>::max();
    Boot();
    Quit();
    Host().Preferences().SetInt("Activation Count", kTop);
    Restart();
    StartFire();
    EXPECT_EQ(Service().ActivationCount, kTop);
    PutOutTheFire(*this, false);
    if (HasFatalFailure()) return;
    Quit();
    EXPECT_EQ(Host().Preferences().GetInt("Activation Count"), kTop);

    Host().Preferences().SetInt("Activation Count", -1000);
    Restart();
    EXPECT_EQ(Service().ActivationCount, 0);
    StartFire();
    EXPECT_EQ(Service().ActivationCount, 1);
}

// A fire taken up again after a restart is the fire that broke out, counted once: the first since install glows at
// once as it did, where each restart during it counted another fire, and the first one taken up glowed only after the
// delay of later fires.
TEST_F(FireTest, AFireTakenUpAfterARestartIsCountedOnce) {
    Boot();
    StartFire();
    ASSERT_EQ(Service().ActivationCount, 1);
    ASSERT_TRUE(WaitForWindow<FireStationPopup>(4));
    Close<FireStationPopup>();
    StayAway(1);  // which writes the fire as burning

    Kill();
    StepSeconds(1);
    ASSERT_TRUE(Service().EventInProgress);
    EXPECT_EQ(Service().ActivationCount, 1);
    Restart(1);
    StepSeconds(1);
    ASSERT_TRUE(Service().EventInProgress);
    EXPECT_EQ(Service().ActivationCount, 1);
    EXPECT_EQ(Host().Preferences().GetInt("Activation Count"), 1);
    ASSERT_TRUE(WaitForWindow<FireStationPopup>(5));
    Close<FireStationPopup>();
    ASSERT_FALSE(Pickups().empty());
    for (const auto& pickup : Pickups()) EXPECT_GT(GlowOf(*pickup), 0);
}

}  // namespace
}  // namespace orbika::test
