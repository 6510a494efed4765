#include "crew/needs/effectors.h"
#include "crew_test.h"
#include "persistence/api/remote_config.h"

namespace orbika::crew {
namespace {

class CrewDayTest : public CrewTest {
public:
    using enum ECrewMemberCyclePhase;

    // The second of the day at the next tick.
    float TimeOfDay() {
        std::optional<float> time;
        Cycle().OnTickInSeconds.AddOnce(this, [&](float seconds, float) { time = seconds; });
        StepUntil([&] { return time.has_value(); }, 1);
        return time.value();
    }
};

TEST_F(CrewDayTest, TheDayWaitsForTheMainTutorialAndThenBeginsWithWork) {
    Tutorials.MainCompleted = false;
    Saves.Saves["CrewTime"] = 1.0;
    Boot();
    StepSeconds(1);
    EXPECT_EQ(Cycle().CurrentPhase(), None);

    std::string heard;
    Cycle().OnEndState.Add(this, [&](Phase phase) { heard += fmt::format("end {}, ", phase.Cycle); });
    Cycle().OnFinishState.Add(this, [&](Phase phase) { heard += fmt::format("finish {}, ", phase.Cycle); });
    Cycle().OnStateChanged.Add(this, [&](Phase phase) { heard += fmt::format("{}; ", phase.Cycle); });
    Tutorials.MainCompleted = true;
    RunUntil(Sleep);

    EXPECT_EQ(heard, "Work; end Work, finish Work, AfterHours; end AfterHours, finish AfterHours, Sleep; ");
    StepSeconds(1);
    EXPECT_NEAR(Cycle().CurrentInGameTime().TotalHours(), 2.4, 0.1);
}

TEST_F(CrewDayTest, AHygieneModuleAddsDecontaminationFromTheNextNight) {
    Boot();
    const CrewMemberPtr member = Employ("001");
    RunUntil(Work);
    Ref<FakeHygieneRoutine> routine;
    Announce(AddModule(EModuleType::HygieneModule),
             [&](SceneObject& module) { routine = module.AddComponent<FakeHygieneRoutine>(); });

    RunUntil(AfterHours);
    EXPECT_TRUE(AgentOf(member)->Shown.empty());
    RunUntil(Decontamination);

    EXPECT_EQ(member->CyclePhase, Decontamination);
    EXPECT_EQ(AgentOf(member)->Shown, std::vector{EEmojiType::Tired});
    EXPECT_EQ(AgentOf(member)->HygieneModule.Get(), routine.Get());
    EXPECT_EQ(routine->ScannerDurations.size(), 2u);
    const float slowSpray = routine->SprayerDuration;
    UpgradeTo(20, Equipment("hygiene", "sprayer"));
    EXPECT_LT(routine->SprayerDuration, slowSpray);
}

TEST_F(CrewDayTest, TheClockResumesFromTheSavePlusTheTimeAway) {
    struct Case {
        double Saved, Away, Resumed;
        // A second that no day holds, which the clock never writes, is warned of and written back as it resumes.
        const char* Warning = nullptr;
    };
    Boot();
    for (const Case& c :
         {Case{2.6, 0, 3}, Case{2.5, 0, 2}, Case{8, 15, 3}, Case{1, 30 * 86400 + 1, 2}, Case{6, -500, 6},
          Case{2147483647, 0, 7}, Case{1e308, 0, 7, "CrewTime: 1E+308 is outside 0 to 2147483647"},
          Case{-7, 0, 0, "CrewTime: -7 is outside"}}) {
        Saves.Saves["CrewTime"] = c.Saved;
        Offline.SecondsAway = c.Away;
        Reboot();
        const bool warned = Logs.Claim(c.Warning ? c.Warning : "CrewTime:");
        EXPECT_EQ(warned, c.Warning != nullptr) << c.Saved;
        if (c.Warning) {
            EXPECT_NEAR(Saves.Saves["CrewTime"].AsDouble(), c.Resumed, 0.1) << c.Saved;
        }
        EXPECT_NEAR(TimeOfDay(), c.Resumed, 0.1) << c.Saved << " + " << c.Away;
    }

    Offline.SecondsAway = 0;
    StepSeconds(3);
    Restart();
    EXPECT_NEAR(TimeOfDay(), 3, 0.1);
}

TEST_F(CrewDayTest, AReturnDuringALaterTutorialContinuesFromWhereTheClockWas) {
    Saves.Saves["CrewTime"] = 0.0;
    Boot();
    StepSeconds(5);
    Saves.SetSaveState(false);

    Get<framework::IAppEventsProvider>().OnApplicationFocusEvent.Invoke(false);
    Offline.OnSoftStart.Invoke(TimeSpan::FromSeconds(2));

    EXPECT_NEAR(TimeOfDay(), 7, 0.1);
}

TEST_F(CrewDayTest, AfterHoursRunsPastMidnightWhenSleepStartsLater) {
    RemoteConfig.Set("CrewCycleConfig", CrewCycleConfig{4, 2, 2, 0, 2, 1});
    Boot();
    float progress = 0;
    Cycle().OnTickPhaseProgress.Add(this, [&](float share) { progress = share; });

    RunUntil(AfterHours);
    StepSeconds(1.5);

    EXPECT_EQ(Cycle().CurrentPhase(), AfterHours);
    EXPECT_NEAR(progress, 0.75, 0.03);
}

// A published phase past the calendar's end, in which the crew stayed for good, keeps the built-in's with a warning
// that names the config, and a length that the game can play, as a year, is the operator's. Sleep begins from the day's
// start to before the length of the last phase, which alone runs on past midnight: one at it or past it left the
// phases that it pushed past the day's end never begun (1e30: no phase at all, and no member ever worked), and one
// below nothing cut the night short.
TEST_F(CrewDayTest, APublishedDayThatCannotBePlayedKeepsTheBuiltInsAndAYearIsTaken) {
    constexpr double kYear = 365 * 86400.0;
    struct Case {
        const char* Member;
        ECrewMemberCyclePhase Phase;
        double Value;
        bool Taken;
    };
    const CrewCycleConfig builtIn = persistence::ReadBuiltInConfig<CrewCycleConfig>("DefaultConfig/CrewCycleConfig");
    const std::vector<Case> cases = {
        {"WorkPhaseDuration", Work, 1e30, false},
        {"WorkPhaseDuration", Work, kYear, true},
        {"SleepPhaseDuration", Sleep, 1e30, false},
        {"SleepPhaseDuration", Sleep, kYear, true},
        {"EatPhaseDuration", Eat, 1e30, false},
        {"EatPhaseDuration", Eat, kYear, true},
        {"DecontaminationPhaseDuration", Decontamination, 1e30, false},
        {"DecontaminationPhaseDuration", Decontamination, kYear, true},
        {"AfterHoursPhaseDuration", AfterHours, 1e30, false},
        {"AfterHoursPhaseDuration", AfterHours, kYear, true},
        // The fixture's after-hours lasts 2 s.
        {"StartSleepPhase", Sleep, 1.5, true},
        {"StartSleepPhase", Sleep, 0, true},
        {"StartSleepPhase", Sleep, 2, false},
        {"StartSleepPhase", Sleep, 9, false},
        {"StartSleepPhase", Sleep, 1e30, false},
        {"StartSleepPhase", Sleep, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}", c.Member, c.Value));
        Json published = ToJson(CrewCycleConfig{4, 2, 2, 0, 2, 0});
        published.Set(c.Member, c.Value);
        RemoteConfig.Set("CrewCycleConfig", published);
        Reboot();
        const bool start = std::string_view(c.Member) == "StartSleepPhase";
        const std::vector<Phase> phases = Cycle().PhasesConfig();
        const auto phase = std::ranges::find(phases, c.Phase, &Phase::Cycle);
        ASSERT_NE(phase, phases.end());
        const double read = start ? phase->StartTime : phase->Duration;
        const Json kept = ToJson(builtIn);
        EXPECT_EQ(read, c.Taken ? static_cast<float>(c.Value) : kept[c.Member].AsFloat());
        EXPECT_EQ(Logs.Claim(fmt::format("published config CrewCycleConfig: {}: ", c.Member)), !c.Taken);
    }
}

// Deep into a long day the clock still takes each frame's time, where it held a float that stopped taking it some
// days in, and held the crew in that phase for as long as the game ran.
TEST_F(CrewDayTest, DeepIntoADayOfAYearTheClockStillRuns) {
    RemoteConfig.Set("CrewCycleConfig", CrewCycleConfig{4, 365 * 86400.f, 2, 0, 2, 0});
    Saves.Saves["CrewTime"] = 3e7;
    Boot();
    const float before = TimeOfDay();
    StepSeconds(10);

    EXPECT_NEAR(TimeOfDay() - before, 10, 1);
    EXPECT_EQ(Cycle().CurrentPhase(), Sleep);
}

TEST_F(CrewDayTest, AtNightBedsCanBeTappedAndADoubleTapWakesTheSleeperForAWhile) {
    Boot();
    const CrewMemberPtr member = Employ("001");
    const Ref<ISleepPhaseLocation> berth = Beds().GetSleepLocation(0, 0)->Location;
    RunUntil(Work);
    EXPECT_FALSE(berth->IsEnabled());

    RunUntil(Sleep);
    UpgradeTo(1, Equipment("dormitory", "bunkbed2"));
    EXPECT_TRUE(berth->IsEnabled());
    EXPECT_TRUE(Beds().GetSleepLocation(0, 2)->Location->IsEnabled());
    EXPECT_EQ(Employ("002")->CyclePhase, Sleep);

    member->InBed = true;
    berth->OnDoubleClick.Invoke();
    EXPECT_EQ(member->CyclePhase, Work);
    StepSeconds(0.6);
    EXPECT_EQ(member->CyclePhase, Sleep);
}

TEST_F(CrewDayTest, AModuleJoinsTheCrewOnceItIsBuiltEvenWhileItIsBeingUpgraded) {
    Boot();
    const auto module = AddModule(EModuleType::OxygenModule, 0);
    Announce(module);
    EXPECT_FALSE(Module("oxygen"));

    const auto upgrading = AddModule(EModuleType::HygieneModule);
    ASSERT_TRUE(upgrading->UpgradeToNextLevel(Wallet()));
    ASSERT_TRUE(upgrading->IsUpgradeInProcess());
    Ref<FakeHygieneRoutine> routine;
    Announce(upgrading, [&](SceneObject& object) { routine = object.AddComponent<FakeHygieneRoutine>(); });
    EXPECT_TRUE(Module("hygiene"));
    EXPECT_EQ(routine->Module, upgrading);
}

// A construction that ended while the game was closed is announced first at level 0 without a timer, then at level 1.
TEST_F(CrewDayTest, AModuleIsSetUpOnceAtLevelOneHoweverOftenItWasAnnouncedBefore) {
    Boot();
    const auto module = AddModule(EModuleType::HygieneModule, 0);
    Ref<FakeHygieneRoutine> routine;
    SceneObject& object =
        Announce(module, [&](SceneObject& room) { routine = room.AddComponent<FakeHygieneRoutine>(); });
    ASSERT_TRUE(module->Build(Wallet()));
    AnnounceAgain(object, module);
    EXPECT_FALSE(Module("hygiene"));
    EXPECT_EQ(routine->Initialized, 0);

    ASSERT_TRUE(module->TrySkipUpgradeTime());
    StepSeconds(0.1);
    ASSERT_EQ(module->CurrentLevel(), 1);
    AnnounceAgain(object, module);
    EXPECT_EQ(routine->Initialized, 1);
    EXPECT_EQ(routine->Module, module);
    EXPECT_TRUE(Module("hygiene"));
}

TEST_F(CrewDayTest, AModuleRestoredMidUpgradeGetsItsEffectorAndOneUnderConstructionDoesNot) {
    Boot();
    const auto oxygen = AddModule(EModuleType::OxygenModule);
    ASSERT_TRUE(oxygen->UpgradeToNextLevel(Wallet()));
    ASSERT_TRUE(oxygen->IsUpgradeInProcess());
    Announce(oxygen);
    const CrewMemberPtr member = Employ("001", "oxygen");
    const ModuleParametersEffector* effector = Get<ModuleEffectorsManager>().GetModuleParametersEffectorFor(member);
    ASSERT_TRUE(effector);
    EXPECT_EQ(effector->ModuleType, EModuleType::OxygenModule);

    const auto dormitory = AddModule(EModuleType::DormitoryModule, 0);
    ASSERT_TRUE(dormitory->Build(Wallet()));
    Announce(dormitory);
    EXPECT_FALSE(Get<DormitoryEffectorsManager>().GetEffectorFor(1));
    const auto upgrading = AddModule(EModuleType::DormitoryModule);
    ASSERT_TRUE(upgrading->UpgradeToNextLevel(Wallet()));
    Announce(upgrading);
    EXPECT_TRUE(Get<DormitoryEffectorsManager>().GetEffectorFor(2));
}

}  // namespace
}  // namespace orbika::crew
