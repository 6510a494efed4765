/*
 * Turns the events of a crew member's model into what its body does in the scene: walking,
 * animator flags, spot clips, materials and the emotion bubble. State and phase changes arrive
 * through the handlers bound in OnModelSet, which close the previous activity before opening the
 * next. InteractionLocation is the state most methods share: taking a spot marks it occupied, and
 * EndInteraction hands it back together with its props. InteractorPlayable blends a spot's clip
 * over the animator's state machine and reports the clip's end, which runs EndInteraction as well.
 * Walking orders given off the navigation mesh wait in routines until the agent stands on it.
 */
#include "crew/agents/crew_member_view.h"

#include <cmath>

#include "crew/agents/agent_props.h"
#include "crew/agents/animator_parameters.h"
#include "crew/agents/crew_emotion_view.h"
#include "crew/agents/food_routine.h"
#include "crew/agents/hygiene_routine.h"
#include "crew/agents/navmesh_link_traverser.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/drawing/renderer.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "framework/pool/pool_object.h"
#include "framework/services/logging.h"
#include "platform/log.h"
#include "resources/api/crew_color_changer.h"

namespace orbika::crew {
using namespace params;
namespace {

constexpr float kBlinkSeconds = 1.5f;
constexpr float kMeshSearchReach = 150;

// The tolerance is relative, so it shrinks with the values. Near 1 it is about 0.000001, but
// against 0 only a number below 8 * FLT_MIN passes. The blends still meet it because BlendTowards
// lands exactly on its target.
bool ApproximatelyEqual(float a, float b) {
    return std::abs(a - b) < std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8 * FLT_MIN);
}

}  // namespace

// The clip player

void InteractorPlayable::Initialize(Animator& animator) {
    _animator = animator;
    animator.Mixer.OnPrepareFrame.Add(&animator, [this] { PrepareFrame(); });
    SetWeight(1);
}

// At 1 the pose comes from the animator's state machine alone, at 0 from the clip alone; the
// blends move between the two.
void InteractorPlayable::SetWeight(float weight) {
    if (_animator) _animator->Mixer.MachineWeight = weight;
}

float InteractorPlayable::Weight() const { return _animator ? _animator->Mixer.MachineWeight : 1; }

// Reads _params, so the parameters of the new clip have to be stored before this is asked. A
// custom duration ignores the clip's own length, and a null clip played at clip length lasts 0
// seconds.
float InteractorPlayable::GetDuration(const ClipPtr& clip) const {
    switch (_params.DurationType) {
        case AnimationDurationType::Custom: return _params.Duration;
        case AnimationDurationType::Infinite: return FLT_MAX;
        case AnimationDurationType::ClipLength: break;
    }
    return clip ? clip->Length : 0;
}

// Loads a clip without starting it: the mixer is paused and the weight goes back to 1, so the body
// keeps its state machine pose until PlayClip. Null parameters mean the defaults.
void InteractorPlayable::SetAnimationClip(const ClipPtr& clip, const CustomAnimationParameters* parameters) {
    _params = parameters ? *parameters : CustomAnimationParameters::Default();
    if (!_animator) return;
    _animator->Mixer.SetClip(clip);
    _hasClip = clip != nullptr;
    _animator->Mixer.SetDuration(GetDuration(clip));
    _animator->Mixer.Pause();
    SetWeight(1);
}

// Only raises the flags and starts the mixer. The weight itself moves in PrepareFrame, a step each
// frame, so the clip fades in rather than cutting in.
void InteractorPlayable::PlayClip() {
    if (!_animator || !_animator->Mixer.HasClip()) return;
    _animator->Mixer.Play();
    _isPlayingClip = true;
    _blendingIn = true;
}

// With a clip loaded this ends playback silently and OnClipComplete is not raised. A caller that
// also wants the spot given back has to call EndInteraction itself, as FreeHeldSpot does.
void InteractorPlayable::CancelPlayingClip() {
    _isPlayingClip = false;
    SetWeight(1);
    if (_animator && _animator->Mixer.HasClip()) {
        _animator->Mixer.Pause();
    } else {
        OnClipComplete.Invoke();
    }
}

// Moves the weight by speed times the frame time and lands on the target once the rest is no
// larger than a step. From 1 towards 0 at speed 4 with frames of 0.1 s, the step is 0.4 and the
// weight goes 0.6, 0.2, 0.
void InteractorPlayable::BlendTowards(float target, float speed) {
    const float weight = Weight();
    const float step = speed * Time::Delta();
    if (std::abs(target - weight) <= step) {
        SetWeight(target);
    } else {
        SetWeight(weight + (target - weight >= 0 ? step : -step));
    }
}

void InteractorPlayable::PrepareFrame() {
    if (!_isPlayingClip) return;
    if (_blendingIn) {
        BlendTowards(0, _params.BlendInSpeed);
        if (ApproximatelyEqual(Weight(), 0)) _blendingIn = false;
    }
    if (_animator->Mixer.HasClip() && _animator->Mixer.IsDone()) {
        BlendTowards(1, _params.BlendOutSpeed);
        if (ApproximatelyEqual(Weight(), 1)) _isPlayingClip = false;
        // Raised from the first frame on which the clip is done, and again on each frame until the
        // weight is back at 1, so listeners must stand repeats. At a blend-out speed of 4 and
        // frames of 0.1 s that is three times: at 0.4, 0.8 and 1. EndInteraction thus gives the
        // spot back while the body is still blending out.
        OnClipComplete.Invoke();
    }
}

// Creation and binding

void CrewMemberView::OnCreate() {
    SceneObject& self = GetObject();
    _collider = self.GetComponent<Collider>();
    _agent = self.GetComponent<NavAgent>();
    _traverser = self.GetComponent<NavmeshLinkTraverser>();
    if (!_agent) Log::Error("NavAgent not assigned in CrewMemberView on {}!", self.Name());
    // Kept so that ResetAgentSpeed can undo any later SetAgentSpeed.
    if (_agent) _defaultSpeed = _agent->Speed;
    _animator = self.GetComponent<Animator>();
    if (!_animator) Log::Error("Animator not assigned in CrewMemberView on {}!", self.Name());
    _colorChanger = self.GetComponent<resources::ICrewColorChanger>();
    if (_animator) {
        _animator->SetGraph(_parts.AnimatorGraph);
        _playable.Initialize(*_animator);
        // This link is what frees a spot when its clip runs out, without the member's model having
        // a say.
        _playable.OnClipComplete.Add(this, &CrewMemberView::EndInteraction);
    }
    _items = self.GetComponent<AnimationItemsUser>();
    if (_parts.WakeUpEmoji) _parts.WakeUpEmoji->SetActive(false);
}

// Binds the view to its member. Each subscription to the member made here, including the bubble's
// own, needs its counterpart in Unsubscribe.
void CrewMemberView::OnModelSet() {
    CrewMember& member = *Model();
    // A member may already be dead when it is bound. Written as "not above 0", the test also
    // catches a NaN health.
    if (!(member.Health.CurrentValue() > 0)) Die();

    member.OnDiscard.Add(this, &CrewMemberView::Depart);
    member.OnStateChange.Add(this, &CrewMemberView::OnStateChanged);
    member.OnCyclePhaseChange.Add(this, &CrewMemberView::OnPhaseChanged);
    member.OnRevival.Add(this, &CrewMemberView::Revive);
    member.OnForceWakeUp.Add(this, &CrewMemberView::ForcedWakeUp);
    member.Health.OnCurrentValueChanged.Add(this, &CrewMemberView::CheckHealth);

    if (const Ref<CrewEmotionView>& bubble = _parts.EmotionView) {
        bubble->CrewMember = Model();
        bubble->AddTrackedParameter(member.Health, EEmojiType::Health);
        bubble->AddTrackedParameter(member.Comfort, EEmojiType::Comfort);
        bubble->AddTrackedParameter(member.Fun, EEmojiType::Fun);
        bubble->AddTrackedParameter(member.Hygiene, EEmojiType::Hygiene);
        bubble->AddTrackedParameter(member.Food, EEmojiType::Food);
        bubble->AddTrackedParameter(member.Sleep, EEmojiType::Sleep);
        bubble->InitMorale();
        member.OnCyclePhaseChange.Add(bubble.Get(), &CrewEmotionView::HandleCyclePhaseChange);
        OnFoodShortages.Add(bubble.Get(), &CrewEmotionView::HandleFoodShortages);
        // Comes after the possible Die above, which switches the bubble off; taking the value from
        // IsAlive keeps it off for a dead member.
        bubble->IsEnabled = member.IsAlive();
    }
    member.OnCriticalEventStateChange.Add(this, &CrewMemberView::OnCriticalEventStateChanged);
}

void CrewMemberView::OnInitialized(bool isPurchased) {
    // A skinned mesh is preferred, and any other renderer serves as the body when there is none.
    // Inactive objects are searched too.
    _bodyRenderer = Skin()->GetComponentInChildren<SkinnedMeshRenderer>(Search::IncludeInactive);
    if (!_bodyRenderer) _bodyRenderer = Skin()->GetComponentInChildren<Renderer>(Search::IncludeInactive);
    // Must be read before the appear material goes on, since the end of the appearance and of a
    // blink both restore this one.
    if (_bodyRenderer) _defaultMaterial = _bodyRenderer->SharedMaterial();
    if (_parts.EmotionView) _parts.EmotionView->SetCharacterMeshRenderer(_bodyRenderer);
    _currentArea = _stationArea;

    if (isPurchased) {
        SetBool(kPurchased, true);
    } else {
        GetObject().SetRotation(Euler(SpawnOrientation));
        if (_parts.AppearVfx) _parts.AppearVfx->SetActive(true);
        ShowBodyMaterial(_parts.AppearMaterial);
        // The tween waits AppearDelay before its first step, so the start value is set by hand;
        // otherwise the body would show whatever the material last held during the delay.
        SetDissolve(0);
        _dissolve = Tweens::Value(0.f, kAppearEndValue, kAppearDuration, this, &CrewMemberView::SetDissolve)
                        .SetDelay(AppearDelay)
                        .OnComplete(this, [this] {
                            ShowBodyMaterial(_defaultMaterial);
                            // A member that was not purchased gets this flag only when its
                            // appearance is over, while a purchased one has it at once.
                            SetBool(kPurchased, true);
                        });
    }
    if (_items) _items->Initialize(*Skin());
}

void CrewMemberView::OnDisable() {
    if (_animator) _animator->Mixer.SetClip(nullptr);
}

void CrewMemberView::OnDestroy() {
    Unsubscribe();
    _dissolve.Kill();
}

// Runs from Depart and again from OnDestroy, so it has to work when the handlers are already gone.
// The bubble's phase handler was added under the bubble's pointer and is removed under that one,
// not under this view's.
void CrewMemberView::Unsubscribe() {
    if (!Model()) return;
    CrewMember& member = *Model();
    member.OnDiscard.RemoveAll(this);
    member.OnStateChange.RemoveAll(this);
    member.OnCyclePhaseChange.RemoveAll(this);
    member.OnRevival.RemoveAll(this);
    member.OnForceWakeUp.RemoveAll(this);
    member.Health.OnCurrentValueChanged.RemoveAll(this);
    member.OnCriticalEventStateChange.RemoveAll(this);
    if (const Ref<CrewEmotionView>& bubble = _parts.EmotionView) {
        member.OnCyclePhaseChange.RemoveAll(bubble.Get());
        bubble->IsEnabled = false;
    }
}

// Navigation

bool CrewMemberView::IsOnMesh() const { return _agent && _agent->IsOnMesh(); }

// Runs the work once the agent stands on the mesh. Finished waits are dropped first so the list
// does not grow without end. Several waits may be pending together, and each runs its own work.
template <class Work>
void CrewMemberView::WhenOnMesh(Work work) {
    std::erase_if(_meshWaits, [](const RoutineHandle& wait) { return !wait.IsRunning(); });
    _meshWaits.push_back(StartRoutine(WaitForMesh(std::function<void()>(std::move(work)))));
}

// The work is taken by value so that the routine owns it across the wait. Crossing a link counts
// as not ready, even on the mesh. Without an agent the condition can't come true, which is why
// callers check _agent before waiting.
Routine CrewMemberView::WaitForMesh(std::function<void()> work) {
    co_await WaitUntil([&] { return _agent && _agent->IsOnMesh() && !(_traverser && _traverser->Traversing()); });
    work();
}

// Off the mesh it queues itself, so the three settings change together once the agent can move.
// StopAgent needs no mesh and acts at once.
void CrewMemberView::MoveAgent() {
    if (!IsOnMesh()) {
        if (_agent) WhenOnMesh([this] { MoveAgent(); });
        return;
    }
    _agent->IsStopped = false;
    _agent->UpdatePosition = true;
    _agent->UpdateRotation = true;
}

void CrewMemberView::StopAgent() {
    if (!_agent) return;
    _agent->IsStopped = true;
    _agent->UpdatePosition = false;
    _agent->UpdateRotation = false;
}

// The destination is copied into the waiting work, so the order still holds after the caller's
// value is gone.
void CrewMemberView::SetDestination(Vec3 destination) {
    if (!IsOnMesh()) {
        if (_agent) WhenOnMesh([this, destination] { _agent->SetDestination(destination); });
        return;
    }
    _agent->SetDestination(destination);
}

// Without an area this is the world origin, not the agent's own position.
Vec3 CrewMemberView::GetNextPatrolPosition() { return _currentArea ? _currentArea->GetPosition() : Vec3{0}; }

// A short remaining distance alone is no arrival: while a path is still being worked out or a link
// is being crossed the answer stays false. Off the mesh it is false too, before the agent is asked
// for its distance.
bool CrewMemberView::AtDestination() const {
    return IsOnMesh() && _agent->RemainingDistance() < StoppingDistance && !_agent->IsPathPending() &&
           !(_traverser && _traverser->Traversing());
}

void CrewMemberView::ClearPath() {
    if (IsOnMesh()) _agent->ResetPath();
}

void CrewMemberView::WarpToDestination() {
    if (_agent) _agent->Warp(_agent->Destination());
}

Vec3 CrewMemberView::UpDirection() const { return GetObject().Up(); }
Vec3 CrewMemberView::ForwardDirection() const { return GetObject().Forward(); }
Quat CrewMemberView::GetRotation() const { return GetObject().Rotation(); }
void CrewMemberView::SetRotation(Quat rotation) { GetObject().SetRotation(rotation); }

void CrewMemberView::SetAgentActive(bool active) {
    if (_agent) _agent->SetEnabled(active);
}

void CrewMemberView::SetAgentSpeed(float speed) {
    if (_agent) _agent->Speed = speed;
}

void CrewMemberView::ResetAgentSpeed() { SetAgentSpeed(_defaultSpeed); }

void CrewMemberView::EnableAgentAutoBreaking(bool enabled) {
    if (_agent) _agent->AutoBraking = enabled;
}

// Animator parameters

void CrewMemberView::SetBool(std::string_view name, bool value) {
    if (_animator) _animator->SetBool(name, value);
}

// The animator is also the memory for states such as kIsSleeping, which Hire, Fire and
// ForcedWakeUp read back through here. Without an animator each flag reads as false.
bool CrewMemberView::GetBool(std::string_view name) const { return _animator && _animator->GetBool(name); }

void CrewMemberView::SetTrigger(std::string_view name) {
    if (_animator) _animator->SetTrigger(name);
}

void CrewMemberView::ResetTrigger(std::string_view name) {
    if (_animator) _animator->ResetTrigger(name);
}

// Spots

void CrewMemberView::PrepareClip(const Ref<IInteractionLocation>& location) {
    if (InteractionSpot* spot = AsSpot(location))
        _playable.SetAnimationClip(spot->AnimationClip(), spot->AnimationParams());
}

// The next spot's clip is prepared before the old one is cancelled: a cancel with no clip at all counts as the end of
// the interaction, which would give up the spot that was just taken.
void CrewMemberView::SwapClip(const Ref<IInteractionLocation>& location) {
    if (location) PrepareClip(location);
    _playable.CancelPlayingClip();
}

// Takes a random vacant spot of the work module and sends the agent there. It refuses when the
// member is not hired, is leaving, or already holds a location, so a second call changes nothing.
void CrewMemberView::Interact() {
    if (_isInteracting || !_isHired || InteractionLocation || _isLeaving) return;
    const Ref<IModuleInteractionManager> manager = _workModule.InteractionManager;
    const Ref<IInteractionLocation> spot = manager ? manager->GetRandomVacantLocation() : nullptr;
    if (!spot) return;

    InteractionLocation = spot;
    _isInteracting = true;
    SetBool(kWaitingActivation, spot->IsOffline);
    SetBool(kInteracting, true);
    // Marked taken before the walk starts, so that nobody else is given the same spot while this
    // agent is still on its way.
    spot->SetVacant(false);

    const auto walk = [this] {
        if (!_agent->IsEnabled()) _agent->SetEnabled(true);
        // The walk may run much later, when the agent reaches the mesh, and by then the spot may
        // have been given up. It therefore goes by the location held at that moment rather than by
        // the one picked above.
        if (!InteractionLocation) return;
        if (InteractionSpot* target = AsSpot(InteractionLocation)) _agent->SetDestination(target->Position());
        PrepareClip(InteractionLocation);
    };
    if (IsOnMesh()) {
        walk();
    } else if (_agent) {
        WhenOnMesh(walk);
    }
}

// Gives back whatever the agent holds. The flags are reset even with no location, so it can be
// called before any new activity, whether or not one was running.
void CrewMemberView::EndInteraction() {
    InteractionSpot* spot = AsSpot(InteractionLocation);
    if (spot) {
        spot->DeactivateVFX();
        spot->DeactivateTimer();
    }
    // Has to run while InteractionLocation is still set, because StopEmotion reads from the spot
    // which particles to stop.
    StopEmotion();
    _isInteracting = false;
    SetBool(kInteracting, false);
    if (!InteractionLocation) return;

    if (spot) {
        // The props go back to the spot, which keeps them for the next user.
        for (AnimationItem& item : spot->AnimationItems()) {
            if (!item.ItemInstance) continue;
            item.ItemInstance->SetActive(false);
            item.ItemInstance->SetParent(&dynamic_cast<Component*>(spot)->GetObject(), false);
        }
        if (_items) {
            for (const std::string& name : spot->CharacterBonesItemsNames()) _items->SetItemState(name, false);
        }
    }
    // The location is emptied before the spot is announced as vacant, so anything that reacts to
    // the vacancy finds this agent already without it.
    const Ref<IInteractionLocation> left = std::exchange(InteractionLocation, nullptr);
    left->SetVacant(true);
}

// The clip starts even when there are no props to hold. What is handed to the body and switched on
// here is taken back by EndInteraction.
void CrewMemberView::PlayInteractionClip() {
    _playable.PlayClip();
    InteractionSpot* spot = AsSpot(InteractionLocation);
    if (!_items || !spot) return;
    for (AnimationItem& item : spot->AnimationItems()) {
        if (item.ItemInstance) _items->SetItem(item.Body, *item.ItemInstance);
    }
    for (const std::string& name : spot->CharacterBonesItemsNames()) _items->SetItemState(name, true);
}

void CrewMemberView::PlayEmotion() {
    InteractionSpot* spot = AsSpot(InteractionLocation);
    if (!spot || !_parts.EmotionView) return;
    for (EEmojiType emotion : spot->Emoji()) _parts.EmotionView->Activate(emotion);
    for (EEmojiType emotion : spot->EmojiParticle()) _parts.EmotionView->ShowDialogParticle(emotion);
}

// Ends only the particles. Emotions given to Activate by PlayEmotion stay with the bubble.
void CrewMemberView::StopEmotion() {
    InteractionSpot* spot = AsSpot(InteractionLocation);
    if (!spot || !_parts.EmotionView) return;
    for (EEmojiType emotion : spot->EmojiParticle()) _parts.EmotionView->StopEmojiParticle(emotion);
}

// The spot goes first. Should the cancel then find no clip and report an end, EndInteraction runs
// a second time with nothing left to give back.
void CrewMemberView::FreeHeldSpot() {
    EndInteraction();
    _playable.CancelPlayingClip();
}

// Fires

void CrewMemberView::SetFireFightPosition() {
    const Ref<IModuleInteractionManager> manager = _workModule.InteractionManager;
    InteractionLocation = manager ? manager->GetRandomVacantLocation() : nullptr;
    if (InteractionLocation) InteractionLocation->SetVacant(false);
}

void CrewMemberView::Panic() {
    EndInteraction();
    _playable.CancelPlayingClip();
    // One fire at a time: a repeated panic keeps the one already burning.
    if (_parts.FireTemplate && !_fire) _fire = Instantiate(_parts.FireTemplate, &GetObject());
}

void CrewMemberView::DeactivateFire() {
    if (_fire) _fire->Destroy();
    _fire = nullptr;
}

void CrewMemberView::ActivateFireExtinguisher() {
    if (!_parts.ExtinguisherTemplate) return;
    // An extinguisher from an earlier call is destroyed first, or its pointer would be overwritten
    // and the object left on the agent.
    DeactivateExtinguisher();
    _extinguisher = Instantiate(_parts.ExtinguisherTemplate, &GetObject());
    if (_items) _items->SetItem(BodyType::RightArm, *_extinguisher);
}

void CrewMemberView::DeactivateExtinguisher() {
    if (_extinguisher) _extinguisher->Destroy();
    _extinguisher = nullptr;
}

void CrewMemberView::ActivateExtinguisherVfx() {
    if (!_parts.ExtinguisherVfx) return;
    DeactivateExtinguisherVfx();
    _extinguisherVfx = Instantiate(_parts.ExtinguisherVfx, &GetObject());
    if (_items) _items->SetItem(BodyType::RightArm, *_extinguisherVfx);
}

void CrewMemberView::DeactivateExtinguisherVfx() {
    if (_extinguisherVfx) _extinguisherVfx->Destroy();
    _extinguisherVfx = nullptr;
}

// The food tray

void CrewMemberView::ActivateFoodTray(framework::PoolObject* tray) {
    if (tray) {
        SceneObject& object = tray->GetObject();
        if (_items) {
            _items->SetItem(BodyType::LeftArm, object);
        } else {
            object.SetParent(&GetObject(), false);
            object.SetLocalPosition(Vec3{0});
            object.SetLocalRotation(Quat{1, 0, 0, 0});
        }
        const Ref<Renderer> renderer = object.GetComponentInChildren<MeshRenderer>(Search::IncludeInactive);
        if (_colorChanger && renderer) {
            _colorChanger->AddRenderer(renderer);
            // The changer must not keep a renderer whose tray is gone, so the tray's own event
            // takes it off the list again.
            tray->OnDestroyedOneTime.Add(this, [this, renderer] {
                if (_colorChanger) _colorChanger->RemoveRenderer(renderer);
            });
        }
    } else {
        ReturnFoodTray();
    }
    _foodTray = tray;
}

// The pointer is cleared before the tray goes back, so a second call, as from StopEatingActivity
// followed by Die, does not return the same tray twice.
void CrewMemberView::ReturnFoodTray() {
    if (framework::PoolObject* tray = _foodTray.Get()) {
        _foodTray = nullptr;
        tray->ReturnToPool();
    }
}

// Bubbles

void CrewMemberView::ShowDialog(EEmojiType emotion) {
    if (_parts.EmotionView) _parts.EmotionView->Activate(emotion);
}

void CrewMemberView::DisableInfiniteDialog() {
    if (_parts.EmotionView) _parts.EmotionView->DisableInfinite();
}

// Null when there is no module or its manager is of another type; callers treat both as having
// nowhere to eat.
Ref<FoodModuleRoutineManager> CrewMemberView::Food() const {
    return FoodModule ? dynamic_cast<FoodModuleRoutineManager*>(FoodModule.Get()) : nullptr;
}

Ref<HygieneModuleRoutineManager> CrewMemberView::Hygiene() const {
    return HygieneModule ? dynamic_cast<HygieneModuleRoutineManager*>(HygieneModule.Get()) : nullptr;
}

// Looks

void CrewMemberView::ShowBodyMaterial(const MaterialPtr& material) {
    if (_bodyRenderer && material) _bodyRenderer->SetAllMaterials(material);
}

void CrewMemberView::SetDissolve(float value) {
    if (_parts.AppearMaterial) _parts.AppearMaterial->SetFloat(kAppearProperty, value);
}

// A body position within 0.0001 of the origin is taken as "not known" and the object's position is
// used instead. A reading of (0, 0.00005, 0) falls back, for example, while (0, 0.9, 0) is kept.
Vec3 CrewMemberView::BodyPosition() const {
    const Vec3 body = _animator ? _animator->BodyPosition() : Vec3{0};
    return glm::length(body) < 0.0001f ? GetObject().Position() : body;
}

// Sleep, death, revival and departure

void CrewMemberView::Sleep() {
    const Ref<IInteractionLocation> bed = SleepPhaseLocation();
    if (!bed) {
        _logger->PrintLog("Sleeping location is NULL!", LogType::Error);
    } else {
        PrepareClip(bed);
    }
    SetBool(kIsSleeping, true);
}

void CrewMemberView::WakeUp() {
    SetBool(kIsSleeping, false);
    Model()->RecoverFun = false;
}

void CrewMemberView::ForcedWakeUp() {
    if (!GetBool(kIsSleeping)) return;
    if (_parts.EmotionView) _parts.EmotionView->DisableAll();
    SetBool(kIsSleeping, false);
    if (_parts.WakeUpEmoji) _parts.WakeUpEmoji->SetActive(true);
    // An older blink would put the default material back in the middle of the new one. If the
    // second starts 1 s after the first, stopping the first makes the blink last until 2.5 s
    // instead of breaking off at 1.5 s.
    _blink.Stop();
    _blink = StartRoutine(Blink());
    OnForcedWakeUp.Invoke();
}

Routine CrewMemberView::Blink() {
    ShowBodyMaterial(_parts.BlinkMaterial);
    co_await WaitSeconds(kBlinkSeconds);
    ShowBodyMaterial(_defaultMaterial);
}

void CrewMemberView::CheckHealth(float) {
    if (!(Model()->Health.CurrentValue() > 0)) Die();
}

void CrewMemberView::Die() {
    SetBool(kIsDead, true);
    _playable.CancelPlayingClip();
    DeactivateAllNegativeStates();
    if (const Ref<CrewEmotionView>& bubble = _parts.EmotionView) {
        bubble->DisableAll();
        bubble->IsEnabled = false;
    }
    if (_collider) _collider->SetEnabled(false);
    StopAfterHoursActivity();
    // The dead leave every line and seat at once, unserved.
    IsInRoutine = false;
    OnLeftRoutines.Invoke(*this);
    ReturnFoodTray();
}

void CrewMemberView::DeactivateSkin(float delay, bool trackBodyPosition, Vec3 positionOffset) {
    _hideSkin.Stop();
    _hideSkin = StartRoutine(HideSkinAfter(delay, trackBodyPosition, positionOffset));
}

// The body's position is read after the delay, so it is where the fall ended. With tracking, a
// body at (2, 0, 1) and an offset of (0, 0.5, 0) give (2, 0.5, 1), which is both stored as
// DeathPosition and reported. Without tracking the offset is ignored and DeathPosition stays
// untouched.
Routine CrewMemberView::HideSkinAfter(float delay, bool trackBodyPosition, Vec3 positionOffset) {
    co_await WaitSeconds(delay);
    Skin()->SetActive(false);
    if (trackBodyPosition) {
        const Vec3 position = BodyPosition() + positionOffset;
        Model()->DeathPosition = Vector3Serializable(position);
        OnKilled.Invoke(position);
    } else {
        OnKilled.Invoke(GetObject().Position());
    }
}

void CrewMemberView::Revive() {
    // A body still falling must not be hidden, nor a tombstone planted, once its member lives again.
    _hideSkin.Stop();
    SetBool(kIsDead, false);
    SetTrigger(kRevive);
    Skin()->SetActive(true);
    if (const Ref<CrewEmotionView>& bubble = _parts.EmotionView) {
        bubble->DisableAll();
        bubble->IsEnabled = true;
    }
    if (_agent) {
        _agent->SetEnabled(true);
        StopAgent();
        // StopAgent has just turned this off, so it must follow that call. The revived agent stays
        // stopped but keeps its position updated.
        _agent->UpdatePosition = true;
    }
    if (_collider) _collider->SetEnabled(true);
    GetObject().SetRotation(Euler(ReviveOrientation));
}

void CrewMemberView::Depart() {
    // Set before anything is released, so that Interact refuses to take a new spot while the
    // member is on its way out.
    _isLeaving = true;
    _hideSkin.Stop();
    if (const Ref<CrewEmotionView>& bubble = _parts.EmotionView) {
        bubble->DisableAll();
        bubble->IsEnabled = false;
    }
    SetAgentActive(false);
    StopAfterHoursActivity();
    // Whatever it held is free for the others: its spot, its place in a line and its tray.
    IsInRoutine = false;
    OnLeftRoutines.Invoke(*this);
    FreeHeldSpot();
    ReturnFoodTray();
    Unsubscribe();
    _isHired = false;
    OnDiscarded.Invoke();

    ShowBodyMaterial(_parts.AppearMaterial);
    SetDissolve(kAppearEndValue);
    // An appearance still running would end by putting the default material back and marking the
    // member purchased, so it is killed before the reverse tween takes its place. The object lives
    // on until that tween completes.
    _dissolve.Kill();
    _dissolve = Tweens::Value(kAppearEndValue, 0.f, kAppearDuration, this, &CrewMemberView::SetDissolve)
                    .SetDelay(AppearDelay)
                    .OnComplete(this, [this] { GetObject().Destroy(); });
}

// The member's state and phase

void CrewMemberView::OnStateChanged(CrewStateChangedEventArgs args) {
    switch (args.CrewMemberState) {
        case CrewMemberState::None: return;
        case CrewMemberState::Assigned: Hire(); return;
        case CrewMemberState::Dismissed: Fire(); return;
        // Away on an expedition the agent is not on the floor at all.
        case CrewMemberState::InExpedition: return;
    }
    throw std::out_of_range("CrewMemberState");
}

// _isHired has to be set before Interact, which turns away anyone not hired. A sleeping or dead
// member only gets its new area.
void CrewMemberView::Hire() {
    if (_isHired) return;
    _isHired = true;
    _currentArea = _workModule.ModuleAreaManager;
    if (!GetBool(kIsSleeping) && Model()->Health.CurrentValue() > 0) Interact();
}

void CrewMemberView::Fire() {
    if (!_isHired) return;
    _isHired = false;
    _currentArea = _stationArea;
    // A sleeper is not disturbed: only its area changes, and it keeps its clip and its place.
    if (GetBool(kIsSleeping)) return;
    EndInteraction();
    _playable.CancelPlayingClip();
    SetDestination(GetNextPatrolPosition());
}

// The activities that are over are closed before the new one opens. CompleteDecontamination ends
// whatever interaction is held and StopEatingActivity clears kAfterHours, so calling either after
// a Start method would undo what that method set up. None is handled as Eat.
void CrewMemberView::OnPhaseChanged(CrewCyclePhaseChangedEventArgs args) {
    switch (args.CrewMemberCyclePhase) {
        case ECrewMemberCyclePhase::None:
        case ECrewMemberCyclePhase::Eat:
            StopAfterHoursActivity();
            WakeUp();
            CompleteDecontamination();
            StartEatingActivity();
            return;
        case ECrewMemberCyclePhase::Sleep:
            StopEatingActivity();
            CompleteDecontamination();
            GoToSleep();
            return;
        case ECrewMemberCyclePhase::Work:
            EndInteraction();
            _playable.CancelPlayingClip();
            StopEatingActivity();
            StopAfterHoursActivity();
            WakeUp();
            CompleteDecontamination();
            return;
        case ECrewMemberCyclePhase::AfterHours:
            StopEatingActivity();
            CompleteDecontamination();
            StartAfterHoursActivity();
            WakeUp();
            return;
        case ECrewMemberCyclePhase::Decontamination:
            StopEatingActivity();
            StartHygieneActivity();
            return;
    }
    throw std::out_of_range("CrewMemberCyclePhase");
}

// _inCriticalEvent keeps StartAfterHoursActivity and StartHygieneActivity from pulling the member
// away until the event is won or lost. Either outcome also frees the location it held.
void CrewMemberView::OnCriticalEventStateChanged(CrewCriticalEventStateChangedArgs args) {
    switch (args.CriticalEventState) {
        case CriticalEventState::None: return;
        case CriticalEventState::Panic:
            SetTrigger(kPanic);
            _inCriticalEvent = true;
            return;
        case CriticalEventState::Firefight:
            SetTrigger(kFirefight);
            _inCriticalEvent = true;
            return;
        case CriticalEventState::Win:
        case CriticalEventState::Fail:
            _inCriticalEvent = false;
            SetTrigger(args.CriticalEventState == CriticalEventState::Win ? kWin : kFail);
            if (InteractionLocation) std::exchange(InteractionLocation, nullptr)->SetVacant(true);
            return;
    }
}

// Day routines

void CrewMemberView::StartEatingActivity() {
    EndInteraction();
    _playable.CancelPlayingClip();
    ClearPath();
    const Ref<FoodModuleRoutineManager> food = Food();
    if (!food) {
        // With nowhere to eat the member spends the phase as if after hours, in the dorm area or
        // else the station area.
        _currentArea = DormArea ? DormArea : _stationArea;
        SetDestination(GetNextPatrolPosition());
        SetBool(kAfterHours, true);
        return;
    }
    // Registers first: EndInteraction has emptied InteractionLocation, so FoodInteract finds a
    // clip to prepare only if registering assigned a place.
    food->Register(*this);
    FoodInteract();
    _currentArea = food->Area;
}

// Also runs on entering phases that no meal came before, so each step must hold when nothing was
// started. kAfterHours is cleared because a meal without a food module sets it.
void CrewMemberView::StopEatingActivity() {
    IsInRoutine = false;
    if (const Ref<FoodModuleRoutineManager> food = Food()) food->Unregister(*this);
    SetBool(kAfterHours, false);
    SetBool(kAtDestination, false);
    ResetTrigger(kMoveInQueue);
    SetBool(kEating, false);
    SetBool(kFoodServed, false);
    SetBool(kIsWaiting, false);
    SetBool(kHasTable, false);
    _playable.CancelPlayingClip();
    _currentArea = _isHired ? _workModule.ModuleAreaManager : _stationArea;
    ReturnFoodTray();
}

// Sends the member to its social spot if it has one, otherwise to a position in the dorm area or,
// failing that, the station area.
void CrewMemberView::StartAfterHoursActivity() {
    if (_inCriticalEvent) return;
    EndInteraction();
    _playable.CancelPlayingClip();
    _currentArea = DormArea ? DormArea : _stationArea;
    if (_agent && !_agent->IsOnMesh()) {
        Log::Error("_agent.isOnNavMesh == false");
        if (const auto point = Navigation::NearestPoint(GetObject().Position(), kMeshSearchReach)) {
            // The agent is off while its object is moved to the nearest mesh point within 150
            // units, and is switched on again only at the new position.
            _agent->SetEnabled(false);
            GetObject().SetPosition(*point);
            _agent->SetEnabled(true);
            StopAgent();
        }
    }
    if (SocialModuleLocation) _currentArea = SocialArea ? SocialArea : _currentArea;
    ClearPath();
    IsInRoutine = false;

    if (InteractionSpot* spot = AsSpot(SocialModuleLocation)) {
        SetDestination(spot->Position());
    } else if (_currentArea) {
        SetDestination(_currentArea->GetPosition());
    }
    if (SocialModuleLocation) {
        InteractionLocation = SocialModuleLocation;
        PrepareClip(SocialModuleLocation);
    }
    SetBool(kAfterHours, true);
    SetBool(kHasSocialModuleSpot, SocialModuleLocation != nullptr);
}

// The flag and the area are reset even without a social spot, because evenings without one set
// them too.
void CrewMemberView::StopAfterHoursActivity() {
    SetBool(kAfterHours, false);
    _currentArea = _isHired ? _workModule.ModuleAreaManager : _stationArea;
    if (!SocialModuleLocation) return;
    // The spot is freed while it is still known as this agent's, which is how its evening's fun is counted.
    const Ref<IInteractionLocation> spot = SocialModuleLocation;
    // If the agent is using the spot, EndInteraction also returns the props. If it was only
    // reserved, there is nothing to return and marking it vacant is enough.
    if (InteractionLocation == spot) {
        EndInteraction();
    } else {
        spot->SetVacant(true);
    }
    if (InteractionSpot* social = AsSpot(spot)) {
        social->DeactivateVFX();
        if (social->ActivateAnimationObjects()) social->DisableObjectAnimation();
    }
    SocialModuleLocation = nullptr;
}

void CrewMemberView::GoToSleep() {
    EndInteraction();
    _playable.CancelPlayingClip();
    if (const Ref<IInteractionLocation> spot = SocialModuleLocation) {
        spot->SetVacant(true);
        if (InteractionSpot* social = AsSpot(spot); social && social->ActivateAnimationObjects()) {
            social->DisableObjectAnimation();
        }
    }
    SetBool(kIsSleeping, true);
    SetBool(kAfterHours, false);
    SetBool(kEating, false);
    _currentArea = _isHired ? _workModule.ModuleAreaManager : _stationArea;
    SocialModuleLocation = nullptr;
    // Comes last because it loads the bed's clip, which the ending and cancelling above would
    // otherwise act upon.
    Sleep();
}

// The counterpart of CompleteDecontamination. As with meals, registering comes before
// HygieneInteract so that a place assigned there has its clip prepared.
void CrewMemberView::StartHygieneActivity() {
    if (_inCriticalEvent) return;
    EndInteraction();
    _playable.CancelPlayingClip();
    if (_agent && _agent->IsEnabled()) ClearPath();
    // While the only hygiene module is still being built there is nowhere to go.
    const Ref<HygieneModuleRoutineManager> hygiene = Hygiene();
    if (!hygiene) return;
    hygiene->Register(*this);
    HygieneInteract();
    _currentArea = hygiene->Area;
}

// Starts by ending whatever interaction is held, of any kind, so it belongs before the start of
// the next activity.
void CrewMemberView::CompleteDecontamination() {
    EndInteraction();
    IsInRoutine = false;
    if (const Ref<HygieneModuleRoutineManager> hygiene = Hygiene()) hygiene->Unregister(*this);
    SetBool(kAtDestination, false);
    ResetTrigger(kMoveInQueue);
    SetBool(kHygiene, false);
    SetBool(kScanned, false);
    _playable.CancelPlayingClip();
}

void CrewMemberView::FoodInteract() {
    if (InteractionLocation) PrepareClip(InteractionLocation);
    SetBool(kEating, true);
}

void CrewMemberView::StopInteraction() {
    EndInteraction();
    _playable.CancelPlayingClip();
    ClearPath();
}

// The clip is prepared only when the wait is over, and only if a place has been assigned by then.
void CrewMemberView::WaitForVacantQueue(bool isWaiting) {
    SetBool(kIsWaiting, isWaiting);
    if (!isWaiting && InteractionLocation) PrepareClip(InteractionLocation);
}

// Food and a table together. A null table skips the preparation and only cancels the current clip,
// and a null tray returns the one held.
void CrewMemberView::TakeFood(Ref<IInteractionLocation> table, framework::PoolObject* tray) {
    SwapClip(table);
    SetBool(kFoodServed, true);
    SetBool(kHasTable, true);
    ActivateFoodTray(tray);
}

// Served but without a seat: kFoodServed is true while kHasTable stays false, until TakeFood sets
// both.
void CrewMemberView::WaitForTable() {
    _playable.CancelPlayingClip();
    SetBool(kFoodServed, true);
    SetBool(kHasTable, false);
}

// InteractionLocation must already be the next place in line, since its clip is the one swapped
// in.
void CrewMemberView::MoveInQueue() {
    SetTrigger(kMoveInQueue);
    SwapClip(InteractionLocation);
}

void CrewMemberView::HygieneInteract() {
    if (InteractionLocation) PrepareClip(InteractionLocation);
    SetBool(kHygiene, true);
}

// The clip of the current location is loaded before kScanned is raised, so it is ready when the
// animator sees the flag.
void CrewMemberView::CompleteScan() {
    SwapClip(InteractionLocation);
    SetBool(kScanned, true);
}

}  // namespace orbika::crew
