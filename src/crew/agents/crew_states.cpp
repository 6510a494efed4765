/*
 * Implements the behaviours attached to the states of a crew member's animator graph and registers
 * them by name. On entry a state usually clears the arrival flag, sets the agent moving or halts
 * it, and picks a destination or clip; on update it copies facts such as arrival, alignment or an
 * offline spot into animator parameters; on exit it undoes what it switched on. The graph's
 * transitions can act on those parameters, so the states pass control to one another through them
 * and not by direct calls. What they share beyond that is the view's InteractionLocation, which
 * must be set before a state that walks to, aligns with or uses a spot.
 */
#include "crew/agents/crew_states.h"

#include "crew/agents/animator_parameters.h"
#include "crew/agents/beds_and_tombstones.h"
#include "crew/agents/crew_member_view.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/data/random.h"
#include "engine/physics/collider.h"
#include "engine/records/json.h"
#include "engine/scene/scene_object.h"
#include "framework/services/logging.h"

namespace orbika::crew {
using namespace params;
namespace {

// Added to the length of the death clip before the skin is hidden: a clip of length 2.5 gives a
// delay of 3.5, so the body lies still for a moment first.
constexpr float kDeathExtraDelay = 1.0f;
constexpr float kPanicSpeed = 5.5f;
constexpr float kRunToPanicSpeed = 7.0f;
constexpr float kFirefightRunSpeed = 7.0f;
constexpr float kRunSpeed = 8.0f;

// One generator shared by all the idle-picking states and built on first use, so agents entering
// idle together draw successive numbers and not the same one.
RandomGenerator& IdleChance() {
    static RandomGenerator random;
    return random;
}

// The agent of the animator, found once.
class AgentState : public StateBehaviour {
protected:
    // The view is searched for only while the cached pointer is null, so a failed lookup is tried
    // again next time and callers must check the result. The cache ignores later animators: an
    // instance has to serve a single animator, or it would drive the first one's agent for all of
    // them. The pointer doesn't own the view.
    CrewMemberView* Agent(Animator& animator) {
        if (!_agent) {
            const Ref<CrewMemberView> found = animator.GetObject().GetComponentInParent<CrewMemberView>();
            _agent = found.Get();
        }
        return _agent;
    }
    static void ReportArrival(Animator& animator, CrewMemberView& agent) {
        animator.SetBool(kAtDestination, agent.AtDestination());
    }
    void ReportArrival(Animator& animator) {
        if (CrewMemberView* agent = Agent(animator)) ReportArrival(animator, *agent);
    }
    // Null when the agent has no location or when its location isn't an InteractionSpot, so one
    // check covers both cases.
    static InteractionSpot* Spot(CrewMemberView& agent) { return AsSpot(agent.InteractionLocation); }
    static void HeadToSpot(CrewMemberView& agent) {
        if (InteractionSpot* spot = Spot(agent)) agent.SetDestination(spot->Position());
    }
    // The agent is activated before it is told to move, as an earlier state may have switched it
    // off. Clearing the flag stops an arrival left over from the previous walk from being taken
    // for this one.
    static void StartMoving(Animator& animator, CrewMemberView& agent) {
        agent.SetAgentActive(true);
        agent.MoveAgent();
        animator.SetBool(kAtDestination, false);
    }
    // Accepts null, so callers can pass the lookup result straight in. It keeps the agent
    // wandering without setting the arrival parameter.
    static void PatrolOnArrival(CrewMemberView* agent) {
        if (agent && agent->AtDestination()) agent->SetDestination(agent->GetNextPatrolPosition());
    }
    void ResetSpeed(Animator& animator) {
        if (CrewMemberView* agent = Agent(animator)) agent->ResetAgentSpeed();
    }

private:
    CrewMemberView* _agent = nullptr;
};

// Settings that aren't an object, or that lack the key, give 0 and not an error.
int NumberOfStates(const Json& settings) { return settings.IsObject() ? settings.GetInt("numberOfStates", 0) : 0; }

class CrewInitialStateBehaviour : public AgentState {
public:
    void OnStateEnter(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        // Living members, and views without a model yet, are left untouched. Only a dead member is
        // hidden at once and taken off navigation.
        if (!agent || !agent->Model() || agent->Model()->IsAlive()) return;
        agent->DeactivateSkin(0, false, Vec3{0});
        agent->SetAgentActive(false);
    }
};

// Halts the agent and picks one of the idle states at random.
class IdlePickingState : public AgentState {
public:
    explicit IdlePickingState(const Json& settings) : _numberOfStates(NumberOfStates(settings)) {}

    void OnStateEnter(Animator& animator, const StateInfo&) override {
        animator.SetBool(kAtDestination, false);
        // Set before the agent is looked up, so the graph gets its idle index even when no view is
        // found.
        animator.SetInteger(kIdleIndex, IdleChance().Range(0, _numberOfStates));
        if (CrewMemberView* agent = Agent(animator)) {
            agent->StopAgent();
            agent->ResetAgentSpeed();
        }
    }

private:
    int _numberOfStates;
};

class CrewIdleSelectionState : public IdlePickingState {
public:
    using IdlePickingState::IdlePickingState;

    void OnStateExit(Animator& animator, const StateInfo&) override {
        animator.SetBool(kAtDestination, false);
        // Sleep, after hours and eating each have their own destination. Starting work here would
        // overwrite it, so Interact is called only when none of the three is set.
        if (animator.GetBool(kIsSleeping) || animator.GetBool(kAfterHours) || animator.GetBool(kEating)) return;
        if (CrewMemberView* agent = Agent(animator)) agent->Interact();
    }
};

class CrewPatrolWalkStateBehaviour : public AgentState {
public:
    void OnStateEnter(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        if (!agent) return;
        StartMoving(animator, *agent);
        // An agent on its way to a working spot keeps the destination it already has. If its spot
        // is offline, IsInteracting is true but so is the waiting flag, which makes this false and
        // sends the agent on patrol until the spot comes back.
        const bool goingToWork = agent->IsInteracting() && !animator.GetBool(kWaitingActivation);
        if (!animator.GetBool(kIsSleeping) && !goingToWork) agent->SetDestination(agent->GetNextPatrolPosition());
    }
    void OnStateUpdate(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        if (!agent) return;
        ReportArrival(animator, *agent);
        // Refreshed on every frame, so the graph notices when the spot goes offline or returns
        // during the walk. Without a location the parameter keeps its last value.
        if (agent->InteractionLocation) animator.SetBool(kWaitingActivation, agent->InteractionLocation->IsOffline);
    }
};

class CrewWalkToInteractStateBehaviour : public AgentState {
public:
    void OnStateEnter(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        if (!agent) return;
        animator.SetBool(kAtDestination, false);
        agent->MoveAgent();
        // The target is set once, on entry. A spot that moves during the walk isn't followed here,
        // unlike in the running states, which set it again on each update.
        HeadToSpot(*agent);
    }
    void OnStateUpdate(Animator& animator, const StateInfo&) override { ReportArrival(animator); }
};

}  // namespace

CrewAligningStateBehaviour::CrewAligningStateBehaviour(const Json& settings) {
    // Without settings, or without the key, Speed keeps the default from its declaration.
    if (settings.IsObject()) Speed = settings.GetFloat("speed", Speed);
}

// Expects unit vectors, for which the dot product is the cosine of the angle between them: 1 when
// they agree, 0 at a right angle. Both bounds are exclusive.
bool CrewAligningStateBehaviour::IsAligned(Vec3 forward, Vec3 target) {
    const float dot = glm::dot(forward, target);
    return dot > kMinDot && dot < kMaxDot;
}

void CrewAligningStateBehaviour::OnStateEnter(Animator& animator, const StateInfo&) {
    if (!_agent) _agent = animator.GetObject().GetComponentInParent<CrewMemberView>().Get();
    animator.SetBool(kAtDestination, false);
    _timer = 0;
    if (!_agent) return;
    _agent->StopAgent();
    // Arriving only means being near enough, so the body is put exactly on the spot before it
    // turns and the clip starts.
    if (InteractionSpot* spot = AsSpot(_agent->InteractionLocation)) _agent->GetObject().SetPosition(spot->Position());
}

void CrewAligningStateBehaviour::OnStateUpdate(Animator& animator, const StateInfo&) {
    InteractionSpot* spot = _agent ? AsSpot(_agent->InteractionLocation) : nullptr;
    if (!spot) return;
    const Vec3 target = spot->Forward();
    // Tested before this frame's turn is applied, so the flag describes the rotation reached on
    // the previous frame.
    animator.SetBool(kAligned, IsAligned(_agent->ForwardDirection(), target));
    const Quat goal = LookRotation(target, _agent->UpDirection());
    // Turns by a share of the angle that remains, so the motion slows as it nears the goal. With a
    // Speed of 5 and a frame of 0.02 the share is 0.1: from 90 degrees off it turns 9, then 8.1,
    // and never quite lands. That is why alignment has a tolerance and a time limit.
    _agent->SetRotation(Slerp(_agent->GetRotation(), goal, Speed * Time::Delta()));
    _timer += Time::Delta();
    // Ends a turn that takes too long by snapping to the goal and reporting alignment, so the
    // agent can't be stuck turning. The timer restarts in case the state stays active.
    if (_timer > kMaxDuration) {
        _agent->SetRotation(goal);
        _timer = 0;
        animator.SetBool(kAligned, true);
    }
}

namespace {

class CrewInteractionState : public AgentState {
public:
    void OnStateEnter(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        if (!agent) return;
        agent->PlayInteractionClip();
        agent->PlayEmotion();
        if (InteractionSpot* spot = Spot(*agent)) {
            if (spot->ActivateAnimationObjects()) spot->EnableObjectAnimation();
            spot->ActivateVFX();
            // Switched off first, so that a timer still running from an earlier interaction is
            // started afresh and doesn't just carry on.
            spot->DeactivateTimer();
            spot->ActivateTimer();
        }
    }
    void OnStateExit(Animator& animator, const StateInfo&) override {
        if (CrewMemberView* agent = Agent(animator)) agent->StopEmotion();
        // Both flags are cleared so that the next walk and turn have to earn them again. Left set,
        // they could let the graph skip straight to the next interaction.
        animator.SetBool(kAligned, false);
        animator.SetBool(kAtDestination, false);
    }
};

// An interaction that can be cut short when its spot goes offline: the update feeds that to the
// graph, and the exit then also stops the clip, the effects and the object animation that entry
// started.
class CrewSkippableInteractionState : public CrewInteractionState {
public:
    void OnStateUpdate(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        if (agent && agent->InteractionLocation) {
            animator.SetBool(kWaitingActivation, agent->InteractionLocation->IsOffline);
        }
    }
    void OnStateExit(Animator& animator, const StateInfo& state) override {
        CrewInteractionState::OnStateExit(animator, state);
        CrewMemberView* agent = Agent(animator);
        if (!agent) return;
        InteractionSpot* spot = Spot(*agent);
        if (!spot) {
            // With no spot left, nothing would update this flag again, so it is cleared here to
            // keep the graph from waiting on a place that is gone.
            animator.SetBool(kWaitingActivation, false);
            return;
        }
        agent->StopAnimation();
        spot->DeactivateVFX();
        if (spot->ActivateAnimationObjects()) spot->DisableObjectAnimation();
    }
};

class WalkToSleepLocationBehaviour : public AgentState {
public:
    void OnStateEnter(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        if (!agent) return;
        animator.SetBool(kAtDestination, false);
        agent->MoveAgent();
        // The bed becomes the current location, so the states that align and lie down work on it
        // just as they would on any other spot.
        agent->InteractionLocation = agent->SleepPhaseLocation();
        if (InteractionSpot* bed = Spot(*agent)) {
            agent->SetDestination(bed->Position());
            if (agent->GetCollider()) agent->GetCollider()->SetEnabled(true);
        } else if (const auto& logger = agent->LoggerService()) {
            logger->PrintLog("Sleeping location is NULL!", LogType::Error);
        }
    }
    void OnStateUpdate(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        if (!agent) return;
        // Read again on every frame, so a bed assigned or changed during the walk is followed. If
        // there is none, the last destination stands.
        if (InteractionSpot* bed = AsSpot(agent->SleepPhaseLocation())) agent->SetDestination(bed->Position());
        ReportArrival(animator, *agent);
    }
    void OnStateExit(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        // A member called away to eat already has somewhere to go, and a patrol point would
        // replace it.
        if (agent && !animator.GetBool(kEating)) agent->SetDestination(agent->GetNextPatrolPosition());
    }
};

class CrewSleepStateBehaviour : public AgentState {
public:
    void OnStateEnter(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        if (!agent) return;
        agent->PlayInteractionClip();
        agent->PlayEmotion();
        if (agent->GetCollider()) agent->GetCollider()->SetEnabled(false);
        agent->Model()->InBed = true;
        // Reset on each entry, because the state object is reused from one night to the next.
        _killed = false;
        LieDown(*agent, true);
    }
    void OnStateUpdate(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        // The death parameter stays set across frames, so the flag makes sure the skin is hidden
        // once and not on every update.
        if (!agent || !animator.GetBool(kIsDead) || _killed) return;
        agent->StopEmotion();
        // The offset depends on whether the bed's index is even: beds 0 and 2 shift the position
        // by -1 along z, beds 1 and 3 don't shift it.
        const Vec3 offset = agent->Model()->BedIndex % 2 == 0 ? Vec3{0, 0, -1} : Vec3{0};
        agent->DeactivateSkin(0, true, offset);
        _killed = true;
    }
    void OnStateExit(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        if (!agent) return;
        agent->StopEmotion();
        agent->Model()->InBed = false;
        animator.SetBool(kAligned, false);
        LieDown(*agent, false);
    }

private:
    // The body goes onto its berth, and back to the floor on rising.
    static void LieDown(CrewMemberView& agent, bool down) {
        const Ref<SceneObject> skin = agent.Skin();
        if (!skin) return;
        if (!down) {
            // The identity pose relative to the parent puts the skin back on the agent, wherever
            // that stands now.
            skin->SetLocalPosition(Vec3{0});
            skin->SetLocalRotation(Quat{1, 0, 0, 0});
            return;
        }
        // The location is held through an interface, so it is cast across to Component to reach
        // its scene object. An empty or unrelated location gives null, and the skin then stays
        // where it is.
        auto* bed = dynamic_cast<Component*>(agent.SleepPhaseLocation().Get());
        const Ref<SleepPhaseLocation> berth = bed ? bed->GetObject().GetComponent<SleepPhaseLocation>() : nullptr;
        if (!berth || !berth->Berth) return;
        skin->SetPosition(berth->Berth->Position());
        skin->SetRotation(berth->Berth->Rotation());
    }

    bool _killed = false;
};

class CrewDeathStateBehaviour : public AgentState {
public:
    void OnStateEnter(Animator& animator, const StateInfo& state) override {
        CrewMemberView* agent = Agent(animator);
        if (!agent) return;
        // The interaction is ended before the agent is stopped and its emotion and tray are taken
        // away, so no work goes on in the name of a dead member.
        agent->EndInteraction();
        agent->StopAgent();
        agent->StopEmotion();
        agent->ActivateFoodTray(nullptr);
        animator.SetBool(kIsSleeping, false);
        agent->DeactivateSkin(state.ClipLength + kDeathExtraDelay, true, Vec3{0});
    }
};

// Keeps the agent off navigation for as long as the revival plays, so it can't slide or be steered
// while getting up.
class CrewReviveStateBehaviour : public AgentState {
public:
    void OnStateEnter(Animator& animator, const StateInfo&) override {
        if (CrewMemberView* agent = Agent(animator)) agent->SetAgentActive(false);
    }
    void OnStateExit(Animator& animator, const StateInfo&) override {
        if (CrewMemberView* agent = Agent(animator)) agent->SetAgentActive(true);
    }
};

class RunToInteractBehaviour : public AgentState {
public:
    void OnStateEnter(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        if (!agent) return;
        animator.SetBool(kAtDestination, false);
        agent->MoveAgent();
        agent->SetAgentSpeed(kRunSpeed);
        HeadToSpot(*agent);
    }
    void OnStateUpdate(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        if (!agent) return;
        // Aims again on every frame because the location may be reassigned during the run, for
        // example when a queue moves up.
        HeadToSpot(*agent);
        ReportArrival(animator, *agent);
    }
    void OnStateExit(Animator& animator, const StateInfo&) override { ResetSpeed(animator); }
};

class RunToModuleBehaviour : public RunToInteractBehaviour {
public:
    // Replaces the inherited update and doesn't call it, so the aiming and the arrival report are
    // repeated here. The module is told first, and the arrival reported afterwards reflects any
    // new destination that set.
    void OnStateUpdate(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        if (!agent) return;
        HeadToSpot(*agent);
        if (agent->AtDestination()) agent->InRoutineModule();
        ReportArrival(animator, *agent);
    }
    void OnStateExit(Animator& animator, const StateInfo& state) override {
        RunToInteractBehaviour::OnStateExit(animator, state);
        CrewMemberView* agent = Agent(animator);
        // Tells the module again on leaving, which also covers a run that ended before an update
        // saw the arrival.
        if (agent && agent->IsInRoutine) agent->InRoutineModule();
    }
};

class WaitForTableStateBehaviour : public AgentState {
public:
    void OnStateEnter(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        if (!agent) return;
        agent->MoveAgent();
        animator.SetBool(kAtDestination, false);
        agent->SetDestination(agent->GetNextPatrolPosition());
    }
    // Arrival is deliberately kept from the animator: the flag stays false while the member
    // strolls from point to point until a table is free.
    void OnStateUpdate(Animator& animator, const StateInfo&) override { PatrolOnArrival(Agent(animator)); }
};

class RunToPanicState : public AgentState {
public:
    void OnStateEnter(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        if (!agent) return;
        StartMoving(animator, *agent);
        // Without braking the agent doesn't slow down near its target, which keeps the run at full
        // pace into the panic that follows.
        agent->EnableAgentAutoBreaking(false);
        agent->SetAgentSpeed(kRunToPanicSpeed);
        agent->SetDestination(agent->GetNextPatrolPosition());
    }
    void OnStateUpdate(Animator& animator, const StateInfo&) override { ReportArrival(animator); }
};

class PanicStateBehaviour : public AgentState {
public:
    void OnStateEnter(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        if (!agent) return;
        StartMoving(animator, *agent);
        agent->EnableAgentAutoBreaking(false);
        agent->SetAgentSpeed(kPanicSpeed);
        agent->Panic();
        agent->SetDestination(agent->GetNextPatrolPosition());
    }
    void OnStateUpdate(Animator& animator, const StateInfo&) override { PatrolOnArrival(Agent(animator)); }
    void OnStateExit(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        if (!agent) return;
        // Undoes the switch made on entry, and also the one made by the run that leads into panic,
        // which has no exit step of its own.
        agent->EnableAgentAutoBreaking(true);
        agent->DeactivateFire();
    }
};

class RunToFirefightPositionState : public AgentState {
public:
    void OnStateEnter(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        if (!agent) return;
        StartMoving(animator, *agent);
        agent->SetAgentSpeed(kFirefightRunSpeed);
        // Must come before HeadToSpot, which reads the agent's current location: the other way
        // round the agent would set off for its old spot.
        agent->SetFireFightPosition();
        HeadToSpot(*agent);
        agent->ActivateFireExtinguisher();
    }
    void OnStateUpdate(Animator& animator, const StateInfo&) override { ReportArrival(animator); }
    void OnStateExit(Animator& animator, const StateInfo&) override { ResetSpeed(animator); }
};

class FireExtinguishState : public AgentState {
public:
    void OnStateEnter(Animator& animator, const StateInfo&) override {
        animator.SetBool(kAtDestination, false);
        if (CrewMemberView* agent = Agent(animator)) agent->ActivateExtinguisherVfx();
    }
    void OnStateExit(Animator& animator, const StateInfo&) override {
        if (CrewMemberView* agent = Agent(animator)) {
            agent->DeactivateExtinguisher();
            agent->DeactivateExtinguisherVfx();
        }
        // Drops a request that was raised again while the extinguisher was in use, which could
        // otherwise start the firefight over. It is done even when no agent is found.
        animator.ResetTrigger(kFirefight);
    }
};

class CritEventFinishState : public IdlePickingState {
public:
    using IdlePickingState::IdlePickingState;

    void OnStateExit(Animator& animator, const StateInfo&) override {
        CrewMemberView* agent = Agent(animator);
        if (!agent) return;
        // The model leaves the critical event only when this state ends, so the event still counts
        // as under way while the closing idle plays. It is cleared before Interact, so work
        // resumes with the event already over.
        agent->Model()->SetCriticalEventState(CriticalEventState::None);
        animator.SetBool(kAtDestination, false);
        if (!animator.GetBool(kIsSleeping)) agent->Interact();
    }
};

}  // namespace

// The strings are the keys by which behaviours are looked up, so changing one breaks every graph
// that uses it, while renaming a class alone doesn't. A new state needs an entry here before it
// can be created by name.
void RegisterCrewStateBehaviours() {
    StateBehaviours::Register<CrewInitialStateBehaviour>("CrewInitialStateBehaviour");
    StateBehaviours::Register<CrewIdleSelectionState>("CrewIdleSelectionState");
    StateBehaviours::Register<CrewPatrolWalkStateBehaviour>("CrewPatrolWalkStateBehaviour");
    StateBehaviours::Register<CrewWalkToInteractStateBehaviour>("CrewWalkToInteractStateBehaviour");
    StateBehaviours::Register<CrewAligningStateBehaviour>("CrewAligningStateBehaviour");
    StateBehaviours::Register<CrewInteractionState>("CrewInteractionState");
    StateBehaviours::Register<CrewSkippableInteractionState>("CrewSkippableInteractionState");
    StateBehaviours::Register<WalkToSleepLocationBehaviour>("WalkToSleepLocationBehaviour");
    StateBehaviours::Register<CrewSleepStateBehaviour>("CrewSleepStateBehaviour");
    StateBehaviours::Register<CrewDeathStateBehaviour>("CrewDeathStateBehaviour");
    StateBehaviours::Register<CrewReviveStateBehaviour>("CrewReviveStateBehaviour");
    StateBehaviours::Register<RunToInteractBehaviour>("RunToInteractBehaviour");
    StateBehaviours::Register<RunToModuleBehaviour>("RunToModuleBehaviour");
    StateBehaviours::Register<WaitForTableStateBehaviour>("WaitForTableStateBehaviour");
    StateBehaviours::Register<RunToPanicState>("RunToPanicState");
    StateBehaviours::Register<PanicStateBehaviour>("PanicStateBehaviour");
    StateBehaviours::Register<RunToFirefightPositionState>("RunToFirefightPositionState");
    StateBehaviours::Register<FireExtinguishState>("FireExtinguishState");
    StateBehaviours::Register<CritEventFinishState>("CritEventFinishState");
}

}  // namespace orbika::crew
