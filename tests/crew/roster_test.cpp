/*
 * Follows crew members through hiring, posting, dismissal, moves, expeditions, death and revival,
 * and checks that lists, beds, agents and signals agree after each step. The fixture only boots
 * the station; a test calls Listen once its set-up is done, so that Heard holds just the signals
 * of the steps under test. Moves and replacements finish after a short delay, which is why those
 * tests step the clock before they look at the result.
 */
#include "crew_test.h"
#include "module_window/api/select_module_signal.h"

namespace orbika::crew {
namespace {

class CrewRosterTest : public CrewTest {
public:
    CrewRosterTest() { Boot(); }

    // From now on, notes the crew's signals in Heard.
    void Listen() {
        // Heard keeps every signal in order, so a test can check sequence and repeats, while Staff
        // keeps just the latest crew string of each module.
        Get<CrewAssignedSignal>().AddListener(this, [this](const CrewSignalArgs& args) {
            Heard.push_back((args.IsRevive ? "revived " : "assigned ") + args.ModuleType);
        });
        Get<CrewDismissedSignal>().AddListener(
            this, [this](const CrewSignalArgs& args) { Heard.push_back("dismissed " + args.ModuleType); });
        Get<NoCrewSignal>().AddListener(
            this, [this](const CrewSignalArgs& args) { Heard.push_back("no crew " + args.ModuleType); });
        Get<CrewDeathSignal>().AddListener(this, [this] { Heard.push_back("death"); });
        Get<CrewMemberAddedSignal>().AddListener(this, [this] { Heard.push_back("added"); });
        Get<CrewMemberReassignSignal>().AddListener(this, [this] { Heard.push_back("moved"); });
        Get<CrewModuleCrewSizeChangedSignal>().AddListener(this, [this](const CrewModuleCrewSizeChangedArgs& args) {
            Staff[args.ModuleArgs.ModuleId] = args.CrewArgs.CrewAssignedString();
        });
    }
    std::vector<std::string> Heard;
    std::map<std::string, std::string> Staff;
};

TEST_F(CrewRosterTest, ANewcomerTakesABedAndAppearsInTheCommandModule) {
    Listen();
    Employ("001");
    const CrewMemberPtr second = Employ("002");

    // Each hire is announced before its posting, and the second member does not disturb the first
    // one's entries.
    EXPECT_EQ(Heard, (Ids{"added", "assigned power", "added", "assigned power"}));
    EXPECT_EQ(Staff["power"], "001-002");
    EXPECT_EQ(second->CurrentState, CrewMemberState::Assigned);
    // Bed indices start at 0, so the second member sleeps in bed 1.
    EXPECT_EQ(second->BedIndex, 1);
    EXPECT_EQ(AgentOf(second)->GetObject().Position(), Vec3(10, 0, 0));
    EXPECT_EQ(Service().SpawnPosition, Vec3(10, 0, 0));
    EXPECT_TRUE(Crew().UnassignedCrew.empty());
}

TEST_F(CrewRosterTest, BunksSetTheCapacityAndAreHandedOutInTheOrderTheyWereBought) {
    Employ("001");
    Employ("002");
    const CrewMemberPtr third = Employ("003", "mining");
    // The two beds there at the start are taken, so the third member stays unassigned and has no
    // agent.
    EXPECT_FALSE(Service().CanAssign());
    EXPECT_EQ(Crew().UnassignedCrew, CrewList{third});
    EXPECT_FALSE(AgentOf(third));

    UpgradeTo(1, Equipment("dormitory", "bunkbed3"));
    // Taking a bunk from level 1 to 2 adds no bed: three bunks of two give the 6 expected below.
    UpgradeTo(2, Equipment("dormitory", "bunkbed3"));
    UpgradeTo(1, Equipment("dormitory", "bunkbed2"));
    Service().Assign(third, Module("mining"));

    EXPECT_EQ(Beds().TotalSleepLocationsCount(), 6);
    // Bed 4 belongs to bunkbed3, which was bought first; going by position would have given bed 2
    // of bunkbed2.
    EXPECT_EQ(third->BedIndex, 4);
}

TEST_F(CrewRosterTest, AnIdIsHiredOnlyOnceAndCardsHireWhoeverIsMissing) {
    Service().AddCards("010", 2);
    // The first cards hire 010 and these only add to it, 2 + 3 = 5. The id 999 hires nobody.
    Service().AddCards("010", 3);
    Service().AddCards("999", 1);

    EXPECT_FALSE(Service().TryHire(Get<ICrewFactory>().CreateModelById("010")));
    EXPECT_EQ(Crew().CollectedCrewIds(), Ids{"010"});
    EXPECT_EQ(Saves.Saves.at("Crew Save")["UnassignedCrew"][0]["CardAmount"].AsInt(), 5);
    EXPECT_EQ(Get<ICrewFactory>().CreateUncollected().size(), Crew().CrewConfigs.size() - 1);
}

TEST_F(CrewRosterTest, ADismissalFreesTheBedAndRemovesTheAgent) {
    const CrewMemberPtr first = Employ("001");
    const CrewMemberPtr second = Employ("002");
    const Ref<RecordingAgent> agent = AgentOf(first);
    Listen();

    Service().Dismiss(Module("power"), first);
    EXPECT_EQ(Staff["power"], "002");
    Service().Dismiss(Module("power"), second);
    // The agent is looked at after two frames, as its removal need not be complete when Dismiss
    // returns.
    StepFrames(2);

    // A dismissal sends the death signal too. The no-crew signal comes only with the last member,
    // ahead of its dismissal.
    EXPECT_EQ(Heard, (Ids{"dismissed power", "death", "no crew power", "dismissed power", "death"}));
    EXPECT_EQ(Staff["power"], "none");
    EXPECT_FALSE(agent);
    EXPECT_EQ(Beds().GetAvailableSleepLocation()->Index, 0);
}

TEST_F(CrewRosterTest, AMoveKeepsTheAgentAndTheBedEvenWhenItIsAskedForTwice) {
    const CrewMemberPtr member = Employ("001");
    const Ref<RecordingAgent> agent = AgentOf(member);
    Listen();

    Service().Reassign(member, Module("mining"), false);
    // No death is heard here, unlike in a plain dismissal: the agent is kept for the new post.
    EXPECT_EQ(Heard, (Ids{"dismissed power", "no crew power"}));
    Service().Reassign(member, Module("mining"), false);
    // Cleared after the second request, so that the list shows only the delayed half of the move,
    // which must happen once.
    Heard.clear();
    StepSeconds(0.2);

    EXPECT_EQ(Heard, (Ids{"moved", "assigned mining"}));
    EXPECT_EQ(Crew().GetAllCrew(), CrewList{member});
    EXPECT_EQ(Module("mining")->AllCrew, CrewList{member});
    EXPECT_EQ(AgentOf(member), agent);
    // Bed 1 being the first free one shows that the member still holds bed 0.
    EXPECT_EQ(Beds().GetAvailableSleepLocation()->Index, 1);
}

TEST_F(CrewRosterTest, AMoveToAFullModuleEndsAsADismissal) {
    const CrewMemberPtr member = Employ("001");

    // The member has left power by the time the full module turns it away, so it ends unassigned,
    // without agent or bed, and not back at its old post.
    Service().Reassign(member, Module("command"), false);
    StepSeconds(0.2);

    EXPECT_TRUE(Logs.Contains("command-0 module is full. Cannot add more crew members"));
    EXPECT_EQ(Crew().UnassignedCrew, CrewList{member});
    EXPECT_FALSE(AgentOf(member));
    EXPECT_EQ(Beds().GetAvailableSleepLocation()->Index, 0);
}

TEST_F(CrewRosterTest, AReplacementTakesTheBedThatWasFreed) {
    const CrewMemberPtr old = Employ("001");
    Employ("002");
    const CrewMemberPtr newcomer = Hire("003");

    // Both beds are taken before this, so the newcomer can sleep only in the bed that the replaced
    // member gives up.
    Service().Replace(old, newcomer, false);
    StepSeconds(0.2);

    EXPECT_EQ(IdsOf(Module("power")->AllCrew), (Ids{"002", "003"}));
    EXPECT_EQ(Crew().UnassignedCrew, CrewList{old});
    EXPECT_EQ(newcomer->BedIndex, 0);
}

TEST_F(CrewRosterTest, AnExpeditionTakesAMemberOffTheStationUntilItReturns) {
    const CrewMemberPtr member = Employ("001");

    Service().SendCrewToExpedition("001");
    // Assigning a member who is away must change nothing.
    Service().Assign(member, Module("power"));
    EXPECT_EQ(Crew().InExpeditionCrew, CrewList{member});
    EXPECT_EQ(Crew().AllCrewCount(), 0);

    Service().ReturnCrewFromExpedition("001");
    // A second return must not list the member twice. It comes back unassigned, not to its former
    // post.
    Service().ReturnCrewFromExpedition("001");
    EXPECT_EQ(Crew().GetAllCrew(), CrewList{member});
    EXPECT_EQ(member->CurrentState, CrewMemberState::Dismissed);
}

TEST_F(CrewRosterTest, DeathLeavesATombstoneAndRevivalBringsBackHealthComfortAndFun) {
    const CrewMemberPtr member = Employ("010");
    member->Food.SetCurrentValue(40);
    Listen();

    member->Health.SetCurrentValue(0);
    EXPECT_EQ(Heard, (Ids{"death", "no crew power"}));
    EXPECT_EQ(Analytics.Events, Ids{"death 010 power_1"});
    EXPECT_EQ(member->Fun.CurrentValue() + member->Comfort.CurrentValue(), 0);
    EXPECT_TRUE(Tombstones.Stones.contains(member));
    EXPECT_EQ(Service().GetRevivalPrice(member), 0) << "nobody is left alive";
    // A hired member without a post counts as living, which is enough for the revival to have a
    // price.
    Hire("001");
    EXPECT_EQ(Service().GetRevivalPrice(member), 60);

    Revive(member);
    EXPECT_EQ(Heard.back(), "revived power");
    EXPECT_EQ(Analytics.Events.back(), "crew_revived");
    EXPECT_EQ(Staff["power"], "010");
    EXPECT_EQ(member->Health.CurrentValue(), member->Health.InitialValue());
    EXPECT_EQ(member->Fun.CurrentValue(), member->Fun.InitialValue());
    // Food keeps the 40 it had before death; Health, Comfort and Fun alone are restored.
    EXPECT_EQ(member->Food.CurrentValue(), 40);
    EXPECT_TRUE(Tombstones.Stones.empty());
}

TEST_F(CrewRosterTest, DiscardingFreesOnlyABedThatIsTheMembersOwn) {
    const CrewMemberPtr dismissed = Employ("001");
    Service().Dismiss(Module("power"), dismissed);
    // The heir takes bed 0-0, which the dismissed member had before, so discarding the latter must
    // leave it occupied.
    const CrewMemberPtr heir = Employ("002");

    Get<CrewDiscardedSignal>().Dispatch({dismissed});
    EXPECT_TRUE(Beds().GetSleepLocation(0, 0)->IsOccupied);

    heir->Health.SetCurrentValue(0);
    // The bed was still the dead member's own, so this discard frees it and clears the tombstone
    // as well.
    Get<CrewDiscardedSignal>().Dispatch({heir});
    EXPECT_FALSE(Beds().GetSleepLocation(0, 0)->IsOccupied);
    EXPECT_TRUE(Crew().GetAllCrew().empty());
    EXPECT_TRUE(Tombstones.Stones.empty());
}

TEST_F(CrewRosterTest, ATapOnABedOpensItsDormitory) {
    std::vector<EModuleType> selected;
    Get<module_window::SelectModuleSignal>().AddListener(
        this, [&](const module_window::SelectModuleArgs& args) { selected.push_back(args.ModuleType); });

    Beds().GetSleepLocation(0, 1)->Location->OnClick.Invoke();

    // Comparing the whole list also checks that one tap selects the module once.
    EXPECT_EQ(selected, std::vector{EModuleType::DormitoryModule});
}

}  // namespace
}  // namespace orbika::crew
