/*
 * Steps crew agents through simulated time in a small walkable room and checks which spots they
 * hold, how lines and meals move them, and what their bubble, clips and taps report. A test hires
 * agents through the shared fixture, lets a few frames pass, then changes a member's health, state
 * or phase, or ends an interaction by hand, and reads the agents and spots. Much of the answer is
 * expected inside that call, so many checks follow with no time stepped between. Small fakes for
 * the clock, pantry, logger and coroutines leave the day and the food to the test. The closing
 * equipment test boots an installer instead and builds no room.
 */
#include "crew/agents/agent_props.h"
#include "crew/agents/agent_templates.h"
#include "crew/agents/agents_queue.h"
#include "crew/agents/crew_emotion_view.h"
#include "crew/agents/crew_member_view.h"
#include "crew/agents/food_routine.h"
#include "crew/agents/hygiene_routine.h"
#include "crew/agents/navmesh_link_traverser.h"
#include "crew/api/crew_cycle.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_needs.h"
#include "crew/crew_installers.h"
#include "engine/animation/animator.h"
#include "engine/models/models.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_surface.h"
#include "engine/physics/physics.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "framework/pool/pool_object.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "resources/api/food_consumption.h"
#include "support/context_test.h"
#include "support/world_test.h"

namespace orbika::crew {
namespace {

// Collects messages in Lines instead of printing them. The three-argument overload keeps only the
// message and drops its second argument, and an exception is kept as its what() text.
class QuietLogger : public Object, public framework::ILoggerService {
public:
    std::vector<std::string> Lines;
    void PrintLog(std::string_view message, LogType) override { Lines.emplace_back(message); }
    void PrintLog(std::string_view message, std::string_view, LogType) override { Lines.emplace_back(message); }
    void PrintLogException(const std::exception& error) override { Lines.emplace_back(error.what()); }
};

// Runs the agents' routines on this object rather than on the agents. The fixture hands the same
// instance to each agent it adds, so StopAllCoroutines is not limited to one agent's routines.
class SelfRoutines : public Object, public framework::ICoroutineProvider {
public:
    RoutineHandle StartCoroutine(Routine routine) override { return StartRoutine(std::move(routine)); }
    void StopCoroutine(RoutineHandle handle) override { handle.Stop(); }
    void StopAllCoroutines() override { StopAllRoutines(); }
};

// A day that moves only when the test says so.
class HandClock : public Object, public ICrewCycleManager {
public:
    // Starts at Eat, so a canteen test is at mealtime without having to send a phase event first.
    ECrewMemberCyclePhase Current = ECrewMemberCyclePhase::Eat;

    // The order matters to listeners: OnEndState fires while CurrentPhase still gives the phase
    // that is ending, and OnStateChanged fires once it gives the new one. From Eat, End(Work)
    // reports the end of Eat, then the change to Work. The next phase may equal the current one,
    // in which case both events still fire.
    void End(ECrewMemberCyclePhase next) {
        OnEndState.Invoke(Phase{.Cycle = Current});
        Current = next;
        OnStateChanged.Invoke(Phase{.Cycle = next});
    }
    std::vector<Phase> PhasesConfig() const override { return {}; }
    ECrewMemberCyclePhase CurrentPhase() const override { return Current; }
    Phase GetCurrState() const override { return {.Cycle = Current}; }
    // Does nothing, so code under test cannot turn the day. Only End, or a direct write to Current
    // that sends no events, changes the phase.
    void SetPhase(ECrewMemberCyclePhase) override {}
    TimeSpan CurrentInGameTime() const override { return {}; }
    float RealTimeToCrew(float realSeconds) const override { return realSeconds; }
};

// A pantry that answers every request, and recoveries that are only counted.
class Pantry : public Object, public resources::IFoodConsumption, public ICrewParameterRecover {
public:
    // Nothing here draws it down, however many requests are answered; it changes only when a test
    // writes to it.
    float Stock = 1000;
    int FoodRecoveries = 0;

    float ConsumptionRate() const override { return 0; }
    // Calls back before returning, and with true even when Stock is 0. An empty pantry therefore
    // shows only through the two amount getters.
    void RequestConsumption(float, Callback<bool> onResult) override { onResult(true); }
    float GetFoodResourceAmount() const override { return Stock; }
    void RegisterMember(const std::string&, float) override {}
    void RemoveMember(const std::string&) override {}
    // Counts the call and leaves the member as it is, so a test can tell that a meal was credited
    // without reading the member's needs.
    void RecoverFood(CrewMember&) override { ++FoodRecoveries; }
    void RecoverSleep(CrewMember&) override {}
    void RecoverComfort(CrewMember&, const balance::UnitModel*) override {}
    void RecoverHygiene(CrewMember&, const balance::UnitModel*) override {}
    void RecoverFun(CrewMember&, const balance::UnitModel*, const balance::UnitModel*) override {}
    float TotalFoodAmount() const override { return Stock; }
};

// A room of floor with agents from the game's own template, and spots to use.
class CrewAgentsTest : public test::WorldTest {
public:
    // The content is registered before an agent can be loaded from its template. The floor slab is
    // 0.2 thick and centred 0.1 below the origin, which puts its top at y = 0, the height at which
    // agents and spots are placed. The surface is built only after the floor has been added to the
    // same object.
    CrewAgentsTest() {
        RegisterAgentContent();
        SceneObject& room = SceneObject::Create("Room");
        room.AddComponent<NavFloor>(Vec3{14, 0.2f, 14}, Vec3{0, -0.1f, 0});
        room.AddComponent<NavSurface>().Build();
        Area = room.AddChild("Area").AddComponent<WaypointArea>(Vec3{4, 0, 4});
    }

    // The two halves have different lifetimes. The member is shared and stays usable for as long
    // as the test holds it, while the Ref to the agent turns false once a departed agent's object
    // is gone.
    struct Hand {
        CrewMemberPtr Member;
        Ref<CrewMemberView> Agent;
    };

    // Hires one agent with all its needs full at 100, so nothing falls short unless the test makes
    // it so. The needs are filled before the agent receives the model, and the model is set before
    // Initialize. Callers usually step two frames before they use the agent.
    Hand AddAgent(Vec3 position = {}) {
        auto member = std::make_shared<CrewMember>();
        // Ids follow the order of hiring within one test: "01", "02" and so on. The queue test
        // compares against these strings.
        member->Id = "0" + std::to_string(++_hired);
        for (Parameter* need : member->Needs()) {
            need->SetMaxValue(100);
            need->SetInitialValue(100);
            need->SetCurrentValue(100);
        }
        SceneObject& object = Instantiate(Resources::LoadTemplate(kCrewMemberTemplate), position, Quat{1, 0, 0, 0});
        SceneObject& skin = AddModel(object, "Models/Figures/astronaut");
        const Ref<CrewMemberView> agent = object.GetComponent<CrewMemberView>();
        agent->SetModel(member);
        agent->Initialize(skin, *Area, Routines, true, Logger);
        return {member, agent};
    }

    // Spots in a row along x, each with its own clip length.
    std::vector<Ref<InteractionLocation>> AddSpots(SceneObject& parent, int count, float seconds = 2) {
        // The spots are returned in the order in which they are added as children. The queue tests
        // rely on it: spots[0] is the counter and higher indices stand further back.
        std::vector<Ref<InteractionLocation>> spots;
        for (int i = 0; i < count; ++i) {
            SceneObject& spot = parent.AddChild("spot");
            // The position is relative to the parent, with 1.5 between neighbours, so x runs 0,
            // 1.5, 3. Under the canteen's tables, which sit at z = 3, the one seat ends up at z =
            // 5 in the room.
            spot.SetLocalPosition({1.5f * static_cast<float>(i), 0, 2});
            // The Custom duration type makes the time at the spot follow the seconds argument
            // instead of the clip's own length. The item is a prop for the right arm, built from a
            // template made on the spot.
            spots.emplace_back(spot.AddComponent<InteractionLocation>(InteractionLocation::Settings{
                .ConfigId = "equipment-test",
                .Clip = Clip::Load("Animations/Crew/type"),
                .CustomParams =
                    CustomAnimationParameters{
                        .DurationType = AnimationDurationType::Custom, .BlendInSpeed = 4, .Duration = seconds},
                .Items = {{.Body = BodyType::RightArm,
                           .ItemPrefab = Template{"Prop", [](SceneObject& prop) { prop.AddChild("Wrench"); }}}},
            }));
        }
        return spots;
    }

    // A canteen with a line of two before its counter and one seat.
    struct Canteen {
        Ref<AgentsQueue> Queue;
        std::vector<Ref<InteractionLocation>> Line;
        std::vector<Ref<InteractionLocation>> Seats;
        Ref<FoodModuleRoutineManager> Meal;
    };
    // The pantry serves as both food store and recoverer, and the clock gives the phase. Both
    // belong to the caller and are passed by reference, so a test can change them while the
    // canteen runs.
    Canteen BuildCanteen(Pantry& pantry, HandClock& clock) {
        Canteen canteen;
        SceneObject& room = SceneObject::Create("Canteen");
        SceneObject& line = room.AddChild("Line");
        canteen.Line = AddSpots(line, 2);
        // The queue is not handed its spots: they are children of the object it is added to, and
        // they are put there first. The seats and their InteractionManager follow the same order.
        canteen.Queue = line.AddComponent<AgentsQueue>();
        SceneObject& tables = room.AddChild("Tables");
        tables.SetLocalPosition({0, 0, 3});
        canteen.Seats = AddSpots(tables, 1);
        const Ref<InteractionManager> seating = tables.AddComponent<InteractionManager>();
        const Ref<InteractionLocation> entrance =
            room.AddChild("Entrance")
                .AddComponent<InteractionLocation>(InteractionLocation::Settings{.ConfigId = "entrance"});
        const Ref<FoodServingManager> serving = room.AddComponent<FoodServingManager>(std::vector{canteen.Queue});
        canteen.Meal = room.AddComponent<FoodModuleRoutineManager>(Template{}, seating, serving, entrance);
        canteen.Meal->ParameterRecover = pantry;
        canteen.Meal->FoodConsumption = pantry;
        // Comes last, after the recoverer and the food store have been set on the manager.
        canteen.Meal->Initialize(clock);
        return canteen;
    }

    // Adds a new InteractionManager to the module on each call, so call it once per module and
    // after AddSpots. The area is the fixture's shared one, not one of the module's own.
    ModuleData WorkIn(SceneObject& module) {
        return {.InteractionManager = module.AddComponent<InteractionManager>(), .ModuleAreaManager = *Area};
    }

private:
    // Declared before the members that it fills.
    std::vector<std::shared_ptr<Object>> _owned;

    // Keeps the object in the list as a shared Object and returns a typed pointer to that same
    // object. The members below dereference the returned pointer at once, and their references
    // stay valid because the list holds the object; a growing list moves the pointers, not the
    // objects.
    template <class T>
    std::shared_ptr<T> Own() {
        _owned.push_back(std::make_shared<T>());
        return std::static_pointer_cast<T>(_owned.back());
    }

public:
    Ref<WaypointArea> Area;
    QuietLogger& Logger = *Own<QuietLogger>();
    SelfRoutines& Routines = *Own<SelfRoutines>();

private:
    int _hired = 0;
};

TEST_F(CrewAgentsTest, AHiredAgentWalksToOneFreeSpotWorksWithItsPropsAndGivesThemBack) {
    SceneObject& module = SceneObject::Create("Module");
    const auto spots = AddSpots(module, 1, 2);
    const auto [member, agent] = AddAgent();
    agent->SetModule(WorkIn(module));
    StepFrames(2);

    member->SetState(CrewMemberState::Assigned);
    // The spot is booked within this call, while the agent still stands at the origin two units
    // away. The checks right after it are about the booking, not the arrival.
    agent->Interact();
    EXPECT_EQ(agent->InteractionLocation, Ref<IInteractionLocation>(spots[0].Get()));
    EXPECT_FALSE(spots[0]->IsVacant());

    // The clip plays at the spot, with the spot's prop in the agent's hand, until it ends and frees the spot.
    const Ref<SceneObject> prop = spots[0]->AnimationItems()[0].ItemInstance;
    // The prop turns active only once the agent is at work, so this wait covers the walk; 20
    // seconds is a limit, not an expected time.
    ASSERT_TRUE(StepUntil([&] { return prop->IsActiveInHierarchy(); }, 20));
    EXPECT_TRUE(prop->IsChildOf(agent->GetObject()));
    EXPECT_NEAR(glm::distance(agent->GetObject().Position(), spots[0]->Position()), 0, 0.1f);
    // The clip lasts 2 seconds here, so 5 leaves room for it to blend and end. The prop must be
    // hidden and back under its spot by the time the spot is vacant.
    ASSERT_TRUE(StepUntil([&] { return spots[0]->IsVacant(); }, 5));
    EXPECT_FALSE(prop->IsActiveSelf());
    EXPECT_TRUE(prop->IsChildOf(spots[0]->GetObject()));
}

TEST_F(CrewAgentsTest, LeavingTheStationFreesTheSpotAndStopsListeningToTheMember) {
    SceneObject& module = SceneObject::Create("Module");
    const auto spots = AddSpots(module, 2);
    const auto [member, agent] = AddAgent();
    agent->SetModule(WorkIn(module));
    StepFrames(2);
    member->SetState(CrewMemberState::Assigned);
    // Others' subscriptions to the member's progress outlive the agent.
    int saves = 0;
    member->OnCardsChanged.Add(this, [&] { ++saves; });

    // The spots must be free as soon as this returns, since no frame is stepped before the check.
    member->Discard();
    EXPECT_TRUE(spots[0]->IsVacant() && spots[1]->IsVacant());
    member->SetState(CrewMemberState::Dismissed);
    // Dismissing and assigning the member again gives an agent that still listened a chance to
    // take a spot. The second vacancy check, after 3 seconds, would catch it.
    member->SetState(CrewMemberState::Assigned);
    StepSeconds(3);
    EXPECT_TRUE(spots[0]->IsVacant() && spots[1]->IsVacant());
    EXPECT_FALSE(agent);

    // The test's own subscription must still be there, so a departing agent may remove only its
    // own handlers from the member and must not clear the event.
    member->AddCards(1);
    EXPECT_EQ(saves, 1);
}

TEST_F(CrewAgentsTest, ARevivalBeforeTheBodyIsHiddenPlantsNoTombstone) {
    const auto [member, agent] = AddAgent();
    int killed = 0;
    agent->OnKilled.Add(this, [&](Vec3) { ++killed; });
    StepFrames(2);

    member->Health.SetCurrentValue(0);
    // Half a second after death the kill has not been reported yet, so the revival can still call
    // it off. The 5 seconds that follow give a report left pending enough time to show itself.
    StepSeconds(0.5);
    member->Revive();
    StepSeconds(5);
    EXPECT_EQ(killed, 0);
    EXPECT_TRUE(agent->Skin()->IsActiveSelf());

    member->Health.SetCurrentValue(0);
    // Health is set to zero twice on purpose: one death must give one OnKilled. The 3 further
    // seconds after the first report would let a second one arrive and raise the count to 2.
    member->Health.SetCurrentValue(0);
    ASSERT_TRUE(StepUntil([&] { return killed > 0; }, 5));
    StepSeconds(3);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(agent->Skin()->IsActiveSelf());
}

// The day's planner counts the evening's fun for whoever still holds the spot as it is freed.
TEST_F(CrewAgentsTest, AnEveningSpotIsFreedWhileItsGuestStillHoldsIt) {
    SceneObject& lounge = SceneObject::Create("Lounge");
    // Both ways out of the evening are tried, each with a new spot and a new agent. Those of the
    // first pass stay in the world during the second.
    for (const ECrewMemberCyclePhase next : {ECrewMemberCyclePhase::Eat, ECrewMemberCyclePhase::Sleep}) {
        const Ref<InteractionLocation> spot = AddSpots(lounge, 1)[0];
        const auto [member, agent] = AddAgent();
        StepFrames(2);
        int heldWhenFreed = 0;
        // A structured binding cannot be captured by a lambda before C++20, so agent is copied
        // into an ordinary variable of the same name. The copy is a Ref to the same agent, so it
        // sees the agent's state at the moment the event fires.
        spot->OnVacant.Add(this, [&, agent = agent](const Ref<IInteractionLocation>& freed) {
            if (agent->SocialModuleLocation == freed) ++heldWhenFreed;
        });
        agent->SocialModuleLocation = spot;
        agent->SocialArea = *Area;
        // The agent is given its place directly, without a booking, so the spot has to be marked
        // taken by hand. Otherwise the later check for a vacant spot would prove nothing.
        spot->SetVacant(false);
        member->SetPhase(ECrewMemberCyclePhase::AfterHours);
        StepSeconds(1);

        member->SetPhase(next);
        // The comparison ran inside the event, so a count of 0 means that the agent let go of the
        // spot before freeing it. More than one event is accepted.
        EXPECT_GE(heldWhenFreed, 1) << static_cast<int>(next);
        EXPECT_TRUE(spot->IsVacant());
        EXPECT_FALSE(agent->SocialModuleLocation);
        EXPECT_NE(agent->InteractionLocation, Ref<IInteractionLocation>(spot.Get()));
    }
}

TEST_F(CrewAgentsTest, ADepartingAgentGivesItsTrayBackToThePool) {
    SceneObject& pool = SceneObject::Create("Pool");
    const Ref<SceneObject> tray = pool.AddChild("Tray");
    framework::PoolObject pooled(*tray, pool);
    const auto [member, agent] = AddAgent();
    StepFrames(2);
    agent->ActivateFoodTray(&pooled);
    ASSERT_TRUE(tray->IsChildOf(agent->GetObject()));

    member->Discard();
    // The tray is back in the pool as soon as Discard returns, well before the agent's object
    // goes. The checks after 3 seconds make sure that it outlives the agent and still hangs under
    // the pool.
    EXPECT_TRUE(pooled.IsInsidePool());
    StepSeconds(3);
    EXPECT_FALSE(agent);
    ASSERT_TRUE(tray);
    EXPECT_TRUE(tray->IsChildOf(pool));
}

// With neither a canteen nor a dormitory to go to, the meal is spent strolling about the station.
TEST_F(CrewAgentsTest, AMealWithNowhereToGoIsSpentAboutTheStation) {
    const auto [member, agent] = AddAgent({2, 0, 2});
    StepFrames(2);
    member->SetPhase(ECrewMemberCyclePhase::Eat);
    StepFrames(1);
    EXPECT_TRUE(agent->GetAnimator()->GetBool("AfterHours"));
    // Rules out only the exact origin: the test asks that some place to walk to was chosen, not
    // which one.
    EXPECT_NE(agent->Agent()->Destination(), Vec3{0});
}

TEST_F(CrewAgentsTest, ADecontaminationWithoutAHygieneModuleLeavesTheAgentBe) {
    const auto [member, agent] = AddAgent();
    StepFrames(2);
    member->SetPhase(ECrewMemberCyclePhase::Decontamination);
    // A full second is allowed so that a routine which starts a little after the phase change
    // would be noticed too.
    StepSeconds(1);
    EXPECT_FALSE(agent->GetAnimator()->GetBool("Hygiene"));
    EXPECT_FALSE(agent->IsInRoutine);
}

TEST_F(CrewAgentsTest, AQueueServesItsHeadMovesUpAndLetsTheDeadOut) {
    SceneObject& line = SceneObject::Create("Line");
    const auto spots = AddSpots(line, 3);
    AgentsQueue& queue = line.AddComponent<AgentsQueue>();
    std::vector<Hand> agents;
    // They start away from the line, and no time is stepped once they have registered. The checks
    // below therefore read which place each agent was given, not where it has walked to.
    for (int i = 0; i < 4; ++i) agents.push_back(AddAgent({-3, 0, -3}));
    StepFrames(2);
    std::vector<std::string> served;
    queue.OnVacant.Add(this, [&](AgentsQueue&, CrewMemberView& agent) { served.push_back(agent.Model()->Id); });

    for (const Hand& hand : agents) queue.Register(*hand.Agent);
    // Four agents register for three places, so the fourth is not taken into the queue.
    ASSERT_EQ(queue.Agents().size(), 3u);
    EXPECT_EQ(queue.VacantLocationsCount(), 0);

    // The head is served once, and nobody moves until the queue is told to.
    agents[0].Agent->EndInteraction();
    // The agent at the counter was hired first, hence "01". Ending its interaction raises OnVacant
    // within the call and pauses the queue.
    EXPECT_EQ(served, std::vector<std::string>{"01"});
    EXPECT_TRUE(queue.IsPaused);
    EXPECT_EQ(agents[1].Agent->InteractionLocation, Ref<IInteractionLocation>(spots[1].Get()));
    // Each one left moves up by one place: the second goes from 1 to 0 and the third from 2 to 1,
    // which empties place 2.
    queue.MoveQueue();
    EXPECT_FALSE(queue.IsPaused);
    EXPECT_EQ(agents[1].Agent->InteractionLocation, Ref<IInteractionLocation>(spots[0].Get()));
    EXPECT_EQ(agents[2].Agent->InteractionLocation, Ref<IInteractionLocation>(spots[1].Get()));
    EXPECT_TRUE(spots[2]->IsVacant());

    // One who dies at the head leaves the line unserved, and the one behind takes the counter.
    agents[1].Member->Health.SetCurrentValue(0);
    EXPECT_EQ(served.size(), 1u);
    // Two were left after the first was served, and this death leaves one. The queue is not
    // paused, so that one moves from place 1 to 0 without a call to MoveQueue.
    ASSERT_EQ(queue.Agents().size(), 1u);
    EXPECT_EQ(agents[2].Agent->InteractionLocation, Ref<IInteractionLocation>(spots[0].Get()));
    EXPECT_FALSE(spots[0]->IsVacant());
    EXPECT_TRUE(spots[1]->IsVacant() && spots[2]->IsVacant());

    queue.ClearQueue();
    EXPECT_TRUE(queue.Agents().empty());
    EXPECT_EQ(queue.VacantLocationsCount(), 3);
}

TEST_F(CrewAgentsTest, OneWhoLeavesTheMiddleOfALineLetsOnlyThoseBehindStepUp) {
    SceneObject& line = SceneObject::Create("Line");
    const auto spots = AddSpots(line, 4);
    AgentsQueue& queue = line.AddComponent<AgentsQueue>();
    std::vector<Hand> agents;
    for (int i = 0; i < 4; ++i) agents.push_back(AddAgent({-3, 0, -3}));
    StepFrames(2);
    int served = 0;
    queue.OnVacant.Add(this, [&](AgentsQueue&, CrewMemberView&) { ++served; });
    for (const Hand& hand : agents) queue.Register(*hand.Agent);
    const auto at = [&](const Hand& hand, int spot) {
        return hand.Agent->InteractionLocation == Ref<IInteractionLocation>(spots[spot].Get());
    };

    // The head keeps the counter and is not served early; the last steps up into the gap.
    agents[1].Member->Health.SetCurrentValue(0);
    // Before the death the places 0 to 3 are held in order. Agent 2 then moves from 2 to 1 and
    // agent 3 from 3 to 2, while agent 0 stays and is not reported as served.
    EXPECT_EQ(served, 0);
    EXPECT_FALSE(queue.IsPaused);
    EXPECT_TRUE(at(agents[0], 0) && at(agents[2], 1) && at(agents[3], 2));
    EXPECT_TRUE(spots[3]->IsVacant());
    EXPECT_FALSE(spots[1]->IsVacant() || spots[2]->IsVacant());

    // While the head is served the line stands off the counter: one leaving there does not send the next onto it.
    agents[0].Agent->EndInteraction();
    ASSERT_EQ(served, 1);
    // At this point agent 2 holds place 1, agent 3 holds place 2 and the counter is empty. The
    // death frees place 1 and agent 3 takes it, but place 0 opens only through MoveQueue.
    agents[2].Member->Health.SetCurrentValue(0);
    EXPECT_TRUE(queue.IsPaused);
    EXPECT_TRUE(at(agents[3], 1));
    EXPECT_TRUE(spots[0]->IsVacant() && spots[2]->IsVacant());
    queue.MoveQueue();
    EXPECT_TRUE(at(agents[3], 0));
    EXPECT_EQ(served, 1);
}

TEST_F(CrewAgentsTest, AQueueWhoseCounterLosesPowerHoldsUntilItIsBack) {
    SceneObject& line = SceneObject::Create("Line");
    const auto spots = AddSpots(line, 3);
    AgentsQueue& queue = line.AddComponent<AgentsQueue>();
    const Hand first = AddAgent({-3, 0, -3});
    const Hand second = AddAgent({-3, 0, -3});
    StepFrames(2);
    queue.Register(*first.Agent);
    queue.Register(*second.Agent);
    first.Agent->EndInteraction();

    // Switched off, the counter takes nobody; the next comes to the first place that has power.
    spots[0]->IsOffline = true;
    // The first agent has been served and the second still holds place 1, so with the counter off
    // the first free place that has power is number 2.
    const Hand third = AddAgent({-3, 0, -3});
    StepFrames(2);
    queue.Register(*third.Agent);
    EXPECT_TRUE(queue.WaitPowerOn);
    EXPECT_EQ(third.Agent->InteractionLocation, Ref<IInteractionLocation>(spots[2].Get()));
    // Asking the line to move while the counter is off must change nothing: the second agent keeps
    // place 1.
    queue.MoveQueue();
    EXPECT_EQ(second.Agent->InteractionLocation, Ref<IInteractionLocation>(spots[1].Get()));

    spots[0]->IsOffline = false;
    // No further MoveQueue is made. The queue notices the power by itself within two frames,
    // clears both flags and moves the agents from 1 to 0 and from 2 to 1.
    StepFrames(2);
    EXPECT_FALSE(queue.WaitPowerOn);
    EXPECT_FALSE(queue.IsPaused);
    EXPECT_EQ(second.Agent->InteractionLocation, Ref<IInteractionLocation>(spots[0].Get()));
    EXPECT_EQ(third.Agent->InteractionLocation, Ref<IInteractionLocation>(spots[1].Get()));
}

TEST_F(CrewAgentsTest, AnAgentWaitingForAScannerWithoutPowerKeepsItsTurn) {
    SceneObject& line = SceneObject::Create("Scanner");
    const auto spots = AddSpots(line, 1);
    const Ref<AgentsQueue> queue = line.AddComponent<AgentsQueue>();
    ScannerManager& scanner = line.AddComponent<ScannerManager>(std::vector{queue});
    const Hand first = AddAgent({-3, 0, -3});
    const Hand second = AddAgent({-3, 0, -3});
    StepFrames(2);
    // Each agent registers before InRoutineModule is called. With a single place, the first joins
    // the queue and the second is kept by the scanner in WaitingAgents.
    for (const Hand& hand : {first, second}) {
        hand.Agent->IsInRoutine = true;
        scanner.Register(*hand.Agent);
        hand.Agent->InRoutineModule();
    }
    ASSERT_EQ(queue->Agents().size(), 1u);
    ASSERT_EQ(scanner.WaitingAgents().size(), 1u);

    // The scan ends as the module switches off: there is no place, so the second one waits on.
    spots[0]->IsOffline = true;
    first.Agent->EndInteraction();
    EXPECT_TRUE(queue->Agents().empty());
    // The place is vacant but offline, so the second agent must be neither sent to it nor dropped
    // from the waiting list.
    EXPECT_EQ(scanner.WaitingAgents(), std::vector{second.Agent});
    EXPECT_NE(second.Agent->InteractionLocation, Ref<IInteractionLocation>(spots[0].Get()));
}

TEST_F(CrewAgentsTest, AnEmptyPantryHoldsTheCounterUntilFoodComesInDuringTheMeal) {
    Pantry pantry;
    pantry.Stock = 0;
    HandClock clock;
    const Canteen canteen = BuildCanteen(pantry, clock);
    const Hand first = AddAgent({-3, 0, -3});
    const Hand second = AddAgent({-3, 0, -3});
    StepFrames(2);
    for (const Hand& hand : {first, second}) {
        canteen.Meal->Register(*hand.Agent);
        hand.Agent->InRoutineModule();
    }
    const EmojiView::Widgets& bubble = first.Agent->GetObject().GetComponentInChildren<EmojiView>()->GetWidgets();
    const auto at = [](const Hand& hand, const Ref<InteractionLocation>& spot) {
        return hand.Agent->InteractionLocation == Ref<IInteractionLocation>(spot.Get());
    };

    // Nothing to serve: the head says so and keeps the line waiting behind it.
    first.Agent->EndInteraction();
    StepSeconds(0.5);
    EXPECT_TRUE(bubble.AlertRoot->IsActiveInHierarchy());
    // An unserved head keeps its place even though its interaction has ended, so the second agent
    // cannot step up to the counter.
    EXPECT_EQ(canteen.Queue->FirstLocationAgent(), first.Agent);
    EXPECT_TRUE(at(second, canteen.Line[1]));

    // Food that comes in after the meal frees nobody; during it, the head goes to a seat unserved and the line moves.
    clock.Current = ECrewMemberCyclePhase::Work;
    // The phase was written straight to Current, so the canteen receives no event and can learn of
    // it only by asking the clock. Outside Eat the call must leave the queue paused.
    canteen.Meal->UpdateFoodServingQueues();
    EXPECT_TRUE(canteen.Queue->IsPaused);
    clock.Current = ECrewMemberCyclePhase::Eat;
    // Stock is still 0. The call itself lets the head go, so the test needs no delivery of food.
    // The second agent moves from place 1 to the counter within the same call.
    canteen.Meal->UpdateFoodServingQueues();
    EXPECT_FALSE(canteen.Queue->IsPaused);
    EXPECT_TRUE(at(first, canteen.Seats[0]));
    EXPECT_TRUE(at(second, canteen.Line[0]));
    // The head went to its seat without having been served, so it has nothing to recover.
    EXPECT_EQ(first.Member->FoodRecoverAmount, 0);
}

TEST_F(CrewAgentsTest, OnceTheMealIsOverAFreedSeatGoesToNobody) {
    Pantry pantry;
    HandClock clock;
    const Canteen canteen = BuildCanteen(pantry, clock);
    FoodModuleRoutineManager& meal = *canteen.Meal;
    const auto& seats = canteen.Seats;
    const Hand seated = AddAgent({-3, 0, -3});
    const Hand standing = AddAgent({-3, 0, -3});
    StepFrames(2);
    for (const Hand& hand : {seated, standing}) {
        meal.Register(*hand.Agent);
        hand.Agent->InRoutineModule();
    }

    // Both are served; the only seat goes to the first, and the second waits with its tray.
    seated.Agent->EndInteraction();
    EXPECT_EQ(seated.Agent->InteractionLocation, Ref<IInteractionLocation>(seats[0].Get()));
    standing.Agent->EndInteraction();
    EXPECT_EQ(meal.AgentsWithoutTable(), std::vector{standing.Agent});

    // Sends the end of Eat and then the change to Work. Either way, the list of those waiting for
    // a table must be empty when the call returns.
    clock.End(ECrewMemberCyclePhase::Work);
    EXPECT_TRUE(meal.AgentsWithoutTable().empty());
    seated.Agent->EndInteraction();
    EXPECT_TRUE(seats[0]->IsVacant());
    EXPECT_NE(standing.Agent->InteractionLocation, Ref<IInteractionLocation>(seats[0].Get()));
    // The seated agent finished after the phase had changed, so its meal is not credited either.
    EXPECT_EQ(pantry.FoodRecoveries, 0);

    // A seat that nobody was recorded at frees up quietly.
    seats[0]->SetVacant(false);
    seats[0]->SetVacant(true);
    EXPECT_TRUE(meal.AgentsAtTables().empty());
}

TEST_F(CrewAgentsTest, AClipBlendsInAtItsSpeedAndCompletesAfterItsDuration) {
    const auto [member, agent] = AddAgent();
    StepFrames(2);
    Animator& animator = *agent->GetAnimator();
    InteractorPlayable playable;
    playable.Initialize(animator);
    int completions = 0;
    playable.OnClipComplete.Add(this, [&] { ++completions; });

    const CustomAnimationParameters custom{.DurationType = AnimationDurationType::Custom, .Duration = 4};
    playable.SetAnimationClip(Clip::Load("Animations/Crew/type"), &custom);
    playable.PlayClip();
    StepSeconds(1);
    // Weight is the share of the state machine, with 1 meaning that no clip shows. The clip's own
    // share is thus 1 minus Weight, and it has reached about 0.3 after one second.
    EXPECT_NEAR(1 - playable.Weight(), 0.3f, 0.02f);
    StepSeconds(2.9);
    EXPECT_EQ(completions, 0);
    // 3.9 seconds have passed without a completion, and this allows 0.3 more, so the 4-second clip
    // has to complete between 3.9 and 4.2.
    ASSERT_TRUE(StepUntil([&] { return completions > 0; }, 0.3));
    // It keeps reporting through the blend-out, which takes a fifth of a second.
    StepSeconds(0.25);
    // One clip raises OnClipComplete more than once, so a listener has to cope with repeats.
    EXPECT_GT(completions, 1);
    EXPECT_FLOAT_EQ(playable.Weight(), 1);

    // Cancelled while it blends in, the state machine shows at once and nothing completes.
    completions = 0;
    playable.SetAnimationClip(Clip::Load("Animations/Crew/type"), nullptr);
    playable.PlayClip();
    StepSeconds(0.5);
    playable.CancelPlayingClip();
    // No time is stepped after the cancel, so the weight has to jump back to 1 and not blend. The
    // 3 seconds that follow would reveal a completion still pending.
    EXPECT_FLOAT_EQ(playable.Weight(), 1);
    StepSeconds(3);
    EXPECT_EQ(completions, 0);
}

TEST_F(CrewAgentsTest, TheBubbleMergesRepeatsAndPutsHealthLossesAndGainsFirst) {
    using Item = EmojiProgressbarQueueObject;
    const auto order = [](const std::vector<Item>& queue) {
        std::vector<std::pair<EEmojiType, float>> shown;
        for (const Item& item : queue) shown.emplace_back(item.type, item.textValue);
        return shown;
    };
    std::vector<Item> queue;
    // Three gains of the same kind must end up as one entry showing 9, the latest of them, and not
    // their sum of 21.
    for (float gain : {5.f, 7.f, 9.f}) {
        CrewEmotionView::AddNewQueueItem(queue, {EEmojiType::Fun, 50, 50 + gain, gain, 100});
    }
    CrewEmotionView::AddNewQueueItem(queue, {EEmojiType::Comfort, 60, 50, -10, 100});
    // This gain has the opposite sign to the Comfort loss queued just before it, so the two stay
    // separate entries.
    CrewEmotionView::AddNewQueueItem(queue, {EEmojiType::Comfort, 50, 55, 5, 100});
    CrewEmotionView::AddNewQueueItem(queue, {EEmojiType::Food, 40, 90, 50, 100});
    CrewEmotionView::AddNewQueueItem(queue, {EEmojiType::Sleep, 90, 70, -20, 100});
    CrewEmotionView::AddNewQueueItem(queue, {EEmojiType::Health, 100, 99, -1, 100});

    // A Comfort loss counts with the gains, and a Comfort gain with the losses; then the larger change goes first.
    EXPECT_EQ(order(queue), (std::vector<std::pair<EEmojiType, float>>{{EEmojiType::Health, -1},
                                                                       {EEmojiType::Food, 50},
                                                                       {EEmojiType::Comfort, -10},
                                                                       {EEmojiType::Fun, 9},
                                                                       {EEmojiType::Sleep, -20},
                                                                       {EEmojiType::Comfort, 5}}));
}

TEST_F(CrewAgentsTest, ADoubleTapPassesTheSharedLockWhileOtherTapsWaitASecond) {
    ClickableObject& bed = SceneObject::Create("Bed").AddComponent<ClickableObject>();
    ClickableObject& stone = SceneObject::Create("Stone").AddComponent<ClickableObject>();
    std::string heard;
    bed.OnClick.Add(this, [&] { heard += "bed "; });
    bed.OnDoubleClick.Add(this, [&] { heard += "bed-double "; });
    stone.OnClick.Add(this, [&] { heard += "stone "; });
    // One press and release, with time stepped in between. The two positions tell a tap from a
    // drag, and hold tells it from a long press.
    const auto tap = [this](ClickableObject& target, Vec2 from, Vec2 to, float hold = 0.05f) {
        target.OnPointerDown({.Position = from});
        StepSeconds(hold);
        target.OnPointerUp({.Position = to});
    };
    StepFrames(1);

    tap(bed, {100, 100}, {100, 100});
    StepSeconds(0.1);
    // The second tap comes a tenth of a second after the first and lifts slightly off its starting
    // point, yet it still makes a double. The first tap must not be heard as a single click as
    // well.
    tap(bed, {100, 100}, {102, 101});
    StepSeconds(0.5);
    EXPECT_EQ(heard, "bed-double ");

    // Another object is tapped half a second after the double, and the tap is lost: the wait is
    // shared between objects, not kept by each of them.
    tap(stone, {10, 10}, {10, 10});
    StepSeconds(0.5);
    EXPECT_EQ(heard, "bed-double ");

    StepSeconds(1);
    // A release 25 units from the press is no tap, and neither is the 0.6-second hold below. Each
    // is followed by 1.1 seconds, so that the next attempt is judged on its own and not refused
    // because of the lock.
    tap(stone, {10, 10}, {35, 10});
    StepSeconds(1.1);
    tap(stone, {10, 10}, {10, 10}, 0.6f);
    StepSeconds(1.1);
    EXPECT_EQ(heard, "bed-double ");
    tap(stone, {10, 10}, {10, 10});
    // A single click is held back in case a second tap follows. It is still silent 0.2 seconds
    // after the release and must be heard by 0.4.
    StepSeconds(0.2);
    EXPECT_EQ(heard, "bed-double ");
    StepSeconds(0.2);
    EXPECT_EQ(heard, "bed-double stone ");
}

TEST_F(CrewAgentsTest, EveryDoorwayCrossingHasItsOwnTimeLimit) {
    SceneObject& next = SceneObject::Create("Next room");
    next.SetPosition({15, 0, 0});
    next.AddComponent<NavFloor>(Vec3{14, 0.2f, 14}, Vec3{0, -0.1f, 0});
    next.AddComponent<NavSurface>().Build();
    // The first floor ends at x = 7 and the next begins at x = 8, so this link is the only way
    // across the gap. It is 2 units long, which an agent at speed 1 covers in two seconds.
    SceneObject::Create("Door").AddComponent<NavLink>(Vec3{6.5f, 0, 0}, Vec3{8.5f, 0, 0});

    SceneObject& walker = SceneObject::Create("Walker");
    walker.SetPosition({-4, 0, 0});
    NavAgent& agent = walker.AddComponent<NavAgent>();
    agent.Speed = 1;
    const NavmeshLinkTraverser& traverser = walker.AddComponent<NavmeshLinkTraverser>();
    // Each crossing takes two seconds at this pace: after two of them a shared allowance would be spent.
    for (int trip = 0; trip < 4; ++trip) {
        // Goals alternate between 12 in the far room and 3 in the near one, so each of the four
        // trips crosses the doorway once.
        const Vec3 goal{trip % 2 == 0 ? 12.f : 3.f, 0, 0};
        agent.SetDestination(goal);
        float longestJump = 0;
        Vec3 last = walker.Position();
        ASSERT_TRUE(StepUntil(
            [&] {
                // Records the largest move between two checks. A crossing cut short by putting the
                // walker at the far end would show up as a jump far above the limit of 0.2.
                longestJump = std::max(longestJump, glm::distance(walker.Position(), last));
                last = walker.Position();
                return glm::distance(walker.Position(), goal) < 0.1f;
            },
            40));
        EXPECT_LT(longestJump, 0.2f) << "trip " << trip;
    }
    EXPECT_FALSE(traverser.Traversing());
}

// Health falls every 5 s without air, and each loss shows its bar for 2 s: the no-oxygen alert must still come back
// between the bars, and a bar queued before the deprivation began must not wait for the next one-off emotion.
TEST_F(CrewAgentsTest, WithoutAirTheNoOxygenAlertAndTheHealthBarsTakeTurns) {
    const Hand hand = AddAgent();
    const Ref<EmojiView> bubble = hand.Agent->GetObject().GetComponentInChildren<EmojiView>();
    ASSERT_TRUE(bubble);
    const EmojiView::Widgets& parts = bubble->GetWidgets();
    // An active part is not enough: the bubble also counts as hidden while its root is scaled to
    // half size or less.
    const auto showing = [&](const Ref<SceneObject>& part) {
        return parts.Root->IsActiveInHierarchy() && parts.Root->LocalScale().x > 0.5f && part->IsActiveInHierarchy();
    };
    const Ref<SceneObject> bar(parts.Bar->GetObject());
    hand.Member->Health.ReductionTick = 5;
    hand.Member->Health.SetPenalty(1);
    // Puts a Fun bar in the bubble before the deprivation begins, so that the alert has to deal
    // with one already there.
    hand.Member->Fun.Add(-10);
    StepSeconds(0.5);
    ASSERT_TRUE(showing(bar));

    hand.Agent->SetNegativeState(ENegativeStateType::OxygenDeprivation);
    float alertSeconds = 0;
    float barSeconds = 0;
    for (int step = 0; step < 200; ++step) {
        StepSeconds(0.1);
        // 200 steps of 0.1 second make 20 seconds, and only the second half is counted, once the
        // taking of turns has settled.
        if (step >= 100 && showing(parts.AlertRoot)) alertSeconds += 0.1f;
        if (step >= 100 && showing(bar)) barSeconds += 0.1f;
    }
    // From 10 s to 20 s: two health bars and, between them, the alert for about as long.
    EXPECT_GT(alertSeconds, 3);
    EXPECT_GT(barSeconds, 2);
    // About 20.5 seconds at one point per 5 seconds give four losses, so 100 falls to 96.
    EXPECT_EQ(hand.Member->Health.CurrentValue(), 96);

    hand.Agent->DeactivateNegativeState(ENegativeStateType::OxygenDeprivation);
    StepSeconds(10);
    EXPECT_FALSE(showing(parts.AlertRoot));
}

TEST_F(CrewAgentsTest, ATapRayPassesThroughAnAgentToTheModuleBehindIt) {
    SceneObject& floor = SceneObject::Create("Module floor");
    const Ref<BoxCollider> module = floor.AddComponent<BoxCollider>(Vec3{6, 0.2f, 6});
    const auto [member, agent] = AddAgent();
    StepFrames(2);
    // Makes sure that the agent really has an enabled collider in the ray's path. Without one the
    // ray would reach the floor anyway and the test would prove nothing.
    ASSERT_TRUE(agent->GetCollider() && agent->GetCollider()->IsEnabled());

    const auto hit = Physics::Raycast(Ray{Vec3{0, 10, 0}, Vec3{0, -1, 0}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider.Get(), module.Get());
}

}  // namespace
}  // namespace orbika::crew

namespace orbika::crew {
namespace {

class EquipmentSwitchTest : public test::ContextTest {};

TEST_F(EquipmentSwitchTest, EquipmentGoesOnForItsPhaseAndOffAfterItOnceEach) {
    Install<CrewAgentsInstaller>();
    // The hand clock takes the cycle manager's place after the installer has run and before Boot,
    // so that what is booted works with the test's clock.
    HandClock& clock = Fake<HandClock, ICrewCycleManager>();
    Boot();
    std::vector<std::string> switched;
    SceneObject& lounge = Root().AddChild("Lounge");
    // Each callback also records an unexpected argument: "on(false)" or "off(true)" in the list
    // would show that the right callback ran with the wrong value.
    const Callback<bool> on(&lounge, [&](bool value) { switched.push_back(value ? "on" : "on(false)"); });
    const Callback<bool> off(&lounge, [&](bool value) { switched.push_back(value ? "off(true)" : "off"); });
    lounge.AddComponent<EquipmentSwitchBehaviourView>(
        std::vector{EquipmentSwitchBehaviour{ECrewMemberCyclePhase::AfterHours, on, off}});

    // The clock starts at Eat, so this change concerns neither callback. Entering AfterHours gives
    // "on"; the repeated AfterHours ends and restarts the same phase and must add nothing; Sleep
    // gives "off", and Eat again adds nothing.
    clock.End(ECrewMemberCyclePhase::Work);
    clock.End(ECrewMemberCyclePhase::AfterHours);
    clock.End(ECrewMemberCyclePhase::AfterHours);
    clock.End(ECrewMemberCyclePhase::Sleep);
    clock.End(ECrewMemberCyclePhase::Eat);
    EXPECT_EQ(switched, (std::vector<std::string>{"on", "off"}));
}

}  // namespace
}  // namespace orbika::crew
