/*
 * Declares the body of a crew member on the station floor, together with the clip player it owns
 * and the interface that animator states and routines use to drive it. Animator states look up the
 * view among the animator's parents, then poll it for arrival and call it to move, play clips,
 * show emotions or handle props. InteractionLocation is the main shared state: routines and states
 * write it, and the walking, aligning and interacting states read it to know where to go and which
 * way to face. The day-routine methods and the three routine events connect the view to queues and
 * modules.
 */
#pragma once

#include <cfloat>

#include "crew/agents/interaction_location.h"
#include "crew/api/crew_agent.h"
#include "crew/api/crew_member.h"
#include "engine/core/math.h"
#include "engine/drawing/material.h"
#include "engine/routines/routine.h"
#include "engine/scene/template.h"
#include "engine/tweens/tween.h"

namespace orbika {
// Declared rather than included, because this header only names these types in Ref handles,
// pointers and references. A source file that calls into them needs its own include, as the
// animator states do for Animator and Collider.
class Animator;
class Collider;
class NavAgent;
class Renderer;
}  // namespace orbika
namespace orbika::framework {
class PoolObject;
}
namespace orbika::resources {
class ICrewColorChanger;
}

namespace orbika::crew {

class AnimationItemsUser;
class CrewEmotionView;
class FoodModuleRoutineManager;
class HygieneModuleRoutineManager;
class NavmeshLinkTraverser;

// Lays the clip of a spot over the state machine, blending it in and out.
class InteractorPlayable {
public:
    void Initialize(Animator& animator);
    // 1 shows the state machine alone, 0 the clip alone.
    void SetWeight(float weight);
    float Weight() const;
    // Prepares a clip, paused; null parameters are the defaults.
    void SetAnimationClip(const ClipPtr& clip, const CustomAnimationParameters* parameters);
    float GetDuration(const ClipPtr& clip) const;
    void PlayClip();
    void CancelPlayingClip();
    bool IsPlayingClip() const { return _isPlayingClip; }

    // Raised on every frame of the blend-out.
    Event<> OnClipComplete;

private:
    void PrepareFrame();
    // The weight counts for the state machine, not the clip, so bringing a clip in means a target
    // of 0 and letting it go means a target of 1. At a weight of 0.25 the clip contributes three
    // quarters of the pose.
    void BlendTowards(float target, float speed);

    Ref<Animator> _animator;
    CustomAnimationParameters _params;
    // Separate from _isPlayingClip because SetAnimationClip prepares a clip paused: one can be
    // loaded while nothing is playing yet.
    bool _hasClip = false;
    bool _isPlayingClip = false;
    bool _blendingIn = false;
};

// What the animator's states and the routines ask of a crew agent.
class ICrewMember {
public:
    virtual ~ICrewMember() = default;

    virtual void MoveAgent() = 0;
    virtual void StopAgent() = 0;
    virtual void SetDestination(Vec3 destination) = 0;
    // Not const, and asked for again at each arrival by the states that wander, so callers should
    // take a result once and pass it on to SetDestination instead of calling twice for the same
    // leg.
    virtual Vec3 GetNextPatrolPosition() = 0;
    // Polled from state updates and copied into the animator's arrival parameter, so it should
    // stay cheap and free of side effects.
    virtual bool AtDestination() const = 0;
    // May be empty, when the member has nowhere to go. The animator states test it before use.
    virtual Ref<IInteractionLocation> GetInteractionLocation() const = 0;
    virtual void SetInteractionLocation(Ref<IInteractionLocation> location) = 0;
    virtual Ref<IInteractionLocation> GetSleepPhaseLocation() const = 0;
    virtual Vec3 UpDirection() const = 0;
    virtual Vec3 ForwardDirection() const = 0;
    virtual Quat GetRotation() const = 0;
    virtual void SetRotation(Quat rotation) = 0;
    virtual void Interact() = 0;
    virtual void EndInteraction() = 0;
    virtual void PlayInteractionClip() = 0;
    virtual void PlayEmotion() = 0;
    virtual void StopEmotion() = 0;
    virtual void StopAnimation() = 0;
    virtual bool IsInteracting() const = 0;
    // A delay of 0 is used for members found dead on entering the initial state and for deaths in
    // bed. An ordinary death passes the clip length plus a margin, so that the fall is seen before
    // the skin goes.
    virtual void DeactivateSkin(float delay, bool trackBodyPosition, Vec3 positionOffset) = 0;
    virtual void SetAgentActive(bool active) = 0;
    virtual Ref<Collider> GetCollider() const = 0;
    virtual void SetAgentSpeed(float speed) = 0;
    virtual void ResetAgentSpeed() = 0;
    // The panic states switch this off to keep the agent running through its patrol points, and
    // leaving the panic state switches it on again.
    virtual void EnableAgentAutoBreaking(bool enabled) = 0;
    virtual void SetFireFightPosition() = 0;
    virtual void Panic() = 0;
    virtual void DeactivateFire() = 0;
    virtual void ActivateFireExtinguisher() = 0;
    virtual void DeactivateExtinguisher() = 0;
    virtual void ActivateExtinguisherVfx() = 0;
    virtual void DeactivateExtinguisherVfx() = 0;
    // Null is a valid argument: the death state passes it so that the member no longer carries a
    // tray.
    virtual void ActivateFoodTray(framework::PoolObject* tray) = 0;
    virtual bool InteractionRoutine() const = 0;
    // Can be called on many frames in a row while the agent stands at its module, and once more
    // when the run ends, so whatever it triggers has to tolerate repeats.
    virtual void InRoutineModule() = 0;
};

// A crew member on the station floor: it walks the navigation surfaces, works, eats, washes, parties, sleeps, panics
// and dies as its member's events and its animator graph say.
class CrewMemberView : public CrewAgent, public ICrewMember {
public:
    struct Parts {
        Ref<CrewEmotionView> EmotionView;
        Ref<SceneObject> WakeUpEmoji;
        MaterialPtr BlinkMaterial;
        Ref<SceneObject> InteractionTimerPosition;
        Template FireTemplate;
        Template ExtinguisherTemplate;
        Template ExtinguisherVfx;
        Ref<SceneObject> AppearVfx;
        MaterialPtr AppearMaterial;
        std::string AnimatorGraph;
    };

    static constexpr float kAppearEndValue = 3.5f;
    static constexpr float kAppearDuration = 1.0f;
    static constexpr const char* kAppearProperty = "Vector1_LineYPose";

    // Takes the parts by value and moves them in, so a temporary can be handed over without
    // copying its string and handles.
    explicit CrewMemberView(Parts parts) : _parts(std::move(parts)) {}

    // Template values
    float AppearDelay = 0.54f;
    float StoppingDistance = 0.05f;
    Vec3 ReviveOrientation{0, -200, 0};
    Vec3 SpawnOrientation{0, -270, 0};

    // ICrewMember
    void MoveAgent() override;
    void StopAgent() override;
    void SetDestination(Vec3 destination) override;
    Vec3 GetNextPatrolPosition() override;
    bool AtDestination() const override;
    Ref<IInteractionLocation> GetInteractionLocation() const override { return InteractionLocation; }
    // Writes the same public field that states and routines assign directly, so both ways are
    // equivalent and neither notifies anyone of the change.
    void SetInteractionLocation(Ref<IInteractionLocation> location) override { InteractionLocation = location; }
    Ref<IInteractionLocation> GetSleepPhaseLocation() const override { return SleepPhaseLocation(); }
    Vec3 UpDirection() const override;
    Vec3 ForwardDirection() const override;
    Quat GetRotation() const override;
    void SetRotation(Quat rotation) override;
    void Interact() override;
    void EndInteraction() override;
    void PlayInteractionClip() override;
    void PlayEmotion() override;
    void StopEmotion() override;
    // Cancels only the overlaid clip. The animator's parameters are left alone, so the graph stays
    // in whatever state it is in.
    void StopAnimation() override { _playable.CancelPlayingClip(); }
    bool IsInteracting() const override { return _isInteracting; }
    void DeactivateSkin(float delay, bool trackBodyPosition, Vec3 positionOffset) override;
    void SetAgentActive(bool active) override;
    Ref<Collider> GetCollider() const override { return _collider; }
    void SetAgentSpeed(float speed) override;
    void ResetAgentSpeed() override;
    void EnableAgentAutoBreaking(bool enabled) override;
    void SetFireFightPosition() override;
    void Panic() override;
    void DeactivateFire() override;
    void ActivateFireExtinguisher() override;
    void DeactivateExtinguisher() override;
    void ActivateExtinguisherVfx() override;
    void DeactivateExtinguisherVfx() override;
    void ActivateFoodTray(framework::PoolObject* tray) override;
    bool InteractionRoutine() const override { return IsInRoutine; }
    // Passes the view itself to the listeners, which lets one handler serve many agents.
    void InRoutineModule() override { OnEnteringRoutineModule.Invoke(*this); }

    // Running state that the routines write.
    Ref<IInteractionLocation> InteractionLocation;
    // Read when the run to a module ends: if it is set, the module event is raised again at that
    // point, even if the agent was cut short on its way.
    bool IsInRoutine = false;
    Ref<FoodModuleRoutineManager> Food() const;
    Ref<HygieneModuleRoutineManager> Hygiene() const;

    // The bubble
    void ShowDialog(EEmojiType emotion) override;
    void DisableInfiniteDialog() override;
    void FoodShortages() { OnFoodShortages.Invoke(); }
    const Ref<CrewEmotionView>& EmotionView() const { return _parts.EmotionView; }

    void WarpToDestination();
    Ref<SceneObject> InteractionTimerPosition() const { return _parts.InteractionTimerPosition; }
    const Ref<Animator>& GetAnimator() const { return _animator; }
    const Ref<NavAgent>& Agent() const { return _agent; }
    // Where the member's body lies, for its death position.
    Vec3 BodyPosition() const;

    // Day routines
    void StartEatingActivity();
    void StopEatingActivity();
    void StartAfterHoursActivity();
    void StopAfterHoursActivity();
    void GoToSleep();
    void StartHygieneActivity();
    void CompleteDecontamination();
    void FoodInteract();
    void StopInteraction();
    void WaitForVacantQueue(bool isWaiting);
    void TakeFood(Ref<IInteractionLocation> table, framework::PoolObject* tray);
    void WaitForTable();
    void MoveInQueue();
    void HygieneInteract();
    void CompleteScan();

    // These flags can be read from outside but are changed only within the view, unlike
    // InteractionLocation and IsInRoutine, which others may write.
    bool IsHired() const { return _isHired; }
    bool InCriticalEvent() const { return _inCriticalEvent; }
    bool IsLeaving() const { return _isLeaving; }
    // Returns a plain pointer without ownership, null when no tray is held. Don't keep it beyond
    // the call, since the tray belongs to a pool.
    framework::PoolObject* FoodTray() const { return _foodTray.Get(); }

    Event<> OnFoodShortages;
    Event<CrewMemberView&> OnEnteringRoutineModule;
    // Raised when the agent leaves the station floor or dies, so that queues and routines let go of it.
    Event<CrewMemberView&> OnLeftRoutines;

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnModelSet() override;
    void OnInitialized(bool isPurchased) override;

    // The member's events
    void OnPhaseChanged(CrewCyclePhaseChangedEventArgs args);
    void OnStateChanged(CrewStateChangedEventArgs args);
    void OnCriticalEventStateChanged(CrewCriticalEventStateChangedArgs args);
    void CheckHealth(float);
    void Die();
    void Revive();
    void ForcedWakeUp();
    void Depart();
    void Hire();
    void Fire();
    void WakeUp();
    void Sleep();
    void Unsubscribe();

    // Helpers
    void PrepareClip(const Ref<IInteractionLocation>& location);
    void SwapClip(const Ref<IInteractionLocation>& location);
    bool IsOnMesh() const;
    void ClearPath();
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void FreeHeldSpot();
    void ReturnFoodTray();
    void ShowBodyMaterial(const MaterialPtr& material);
    void SetDissolve(float value);

    // Waits for the navigation mesh, then does the work.
    template <class Work>
    void WhenOnMesh(Work work);
    // Takes the work by value, so the caller's function object may be gone by the time the mesh is
    // ready. Anything the work captures by reference must still outlive the wait.
    Routine WaitForMesh(std::function<void()> work);
    Routine HideSkinAfter(float delay, bool trackBodyPosition, Vec3 positionOffset);
    Routine Blink();

    Parts _parts;
    Ref<Collider> _collider;
    Ref<NavAgent> _agent;
    Ref<NavmeshLinkTraverser> _traverser;
    Ref<Animator> _animator;
    Ref<resources::ICrewColorChanger> _colorChanger;
    Ref<AnimationItemsUser> _items;
    Ref<Renderer> _bodyRenderer;
    MaterialPtr _defaultMaterial;
    MaterialPtr _dissolveMaterial;
    InteractorPlayable _playable;
    float _defaultSpeed = 0;

    Ref<IArea> _currentArea;
    bool _isInteracting = false;
    bool _isHired = false;
    bool _inCriticalEvent = false;
    bool _isLeaving = false;
    Ref<framework::PoolObject> _foodTray;
    Ref<SceneObject> _fire;
    Ref<SceneObject> _extinguisher;
    Ref<SceneObject> _extinguisherVfx;
    RoutineHandle _hideSkin;
    RoutineHandle _blink;
    // A list, because several pieces of work can be waiting for the mesh at once, whereas hiding
    // the skin and blinking have a single handle each.
    std::vector<RoutineHandle> _meshWaits;
    Tween _dissolve;
};

}  // namespace orbika::crew
