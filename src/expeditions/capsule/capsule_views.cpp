/*
 * Runs a capsule's life from spawn to payout. The spawner's loop dispatches a signal at random
 * intervals, and its own listener answers by creating a capsule and handing it a path and the
 * config. MoveCapsule flies that path in one routine, while OpenCapsule waits for a tap or a timer
 * and then stops the flight. The two share the flags IsCapsuleOpen, which bars opening before the
 * hover, and IsDie, which leaves the removal to the opening. The opening rolls the loot, pays it
 * through the items kept by CapsuleService, sends icons to the counters and destroys the capsule.
 */
#include "expeditions/capsule/capsule_views.h"

#include <algorithm>
#include <stdexcept>

#include "balance/api/income_service.h"
#include "camera/api/camera_controller.h"
#include "critical_events/api/critical_event_helper.h"
#include "engine/animation/clip_player.h"
#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "engine/data/random.h"
#include "engine/drawing/camera.h"
#include "engine/drawing/effects/particle_system.h"
#include "engine/drawing/effects/ribbons.h"
#include "engine/physics/collider.h"
#include "engine/tweens/tweens.h"
#include "expeditions/capsule/capsule_service.h"
#include "framework/app/game_context.h"
#include "framework/providers/coroutine_provider.h"
#include "framework/services/logging.h"
#include "platform/host.h"
#include "platform/preferences.h"
#include "platform/services/services.h"
#include "sdk/api/expedition_analytics.h"
#include "tutorial/api/tutorial_service_provider.h"

namespace orbika::expeditions {
namespace {

constexpr float kListenDelay = 1;
constexpr float kApproachDelay = 2;
constexpr float kSpinSlowDown = 9;
constexpr float kSpinStep = 0.2f;
constexpr float kAutoOpenDelay = 4;
constexpr float kLootDelay = 0.5f;
constexpr float kRemovalDelay = 3;
constexpr float kIconFlight = 1;
constexpr float kIconInterval = 0.1f;
constexpr const char* kSoftIncomeId = "SoftCurrency";

}  // namespace

// The spawner

void PointsForCapsule::Start() {
    StartRoutine(ListenSoon());
    if (_settings.Volume) _settings.Volume->OnTriggerExit.Add(this, &PointsForCapsule::OnCapsuleLeft);
}

Routine PointsForCapsule::ListenSoon() {
    co_await WaitSeconds(kListenDelay);
    // Only from here on does a spawn signal make a capsule; in the first second this spawner does
    // not listen.
    _spawnSignal->AddListener(this, &PointsForCapsule::SpawnCapsule);
}

Routine PointsForCapsule::SpawnLoop() {
    while (true) {
        // The wait comes first, so even the first capsule takes a full interval. The loop sends
        // the signal instead of calling SpawnCapsule, so every sender of that signal meets the
        // same checks there.
        co_await WaitSeconds(Random::Range(config.SpawnTimeIntervalFrom, config.SpawnTimeIntervalTo));
        // A tick that falls inside a tutorial is dropped.
        if (!_tutorial || !_tutorial->IsTutorialInProgress()) _spawnSignal->Dispatch(CapsuleSpawnSignalOptions(false));
    }
}

void PointsForCapsule::SpawnCapsule(const CapsuleSpawnSignalOptions& options) {
    const Ref<critical_events::CriticalEventHelper> fires = critical_events::CriticalEventHelper::Instance();
    if (fires && fires->EventInProgress) {
        _logger->PrintLog("<color=red> CAN'T INSTANTIATE CAPSULE. WORK Critical Event! </color>");
        return;
    }
    if (_settings.Points.empty() || !_settings.TemplateCapsule) return;

    // Paths are drawn without being put back, so with four of them each is flown once before the
    // bag is refilled. The last path of one round may still be the first of the next. The path is
    // copied, as the erase removes it from the bag.
    if (_bag.empty()) _bag = _settings.Points;
    const auto index = static_cast<size_t>(Random::Range(0, static_cast<int>(_bag.size())));
    const SpaceCapsuleMovePoints path = _bag[index];
    _bag.erase(_bag.begin() + static_cast<std::ptrdiff_t>(index));

    const Ref<framework::GameRoot> root = GetObject().GetComponentInParent<framework::GameRoot>();
    SceneObject* parent = root ? &root->GetObject() : nullptr;
    SceneObject& capsule = Instantiate(_settings.TemplateCapsule, path.StartPos, Quat(1, 0, 0, 0), parent);

    platform::Preferences& preferences = CurrentHost().Preferences();
    // At the top of an int, which the preferences may hold, the number stays there.
    int number = preferences.GetInt(kNumberKey, -1);
    // With nothing stored the read gives -1, so the first capsule gets the number 0.
    CountUp(number);
    if (const Ref<OpenCapsule> controller = capsule.GetComponent<OpenCapsule>()) {
        // AutoOpen has to be set first: SetConfig reads it to decide whether to start the timer.
        controller->AutoOpen = options.AutoOpen;
        controller->SetConfig(path, config, number);
    }
    preferences.SetInt(kNumberKey, number);
    _logger->PrintLog("<color=green>INSTANTIATE CAPSULE " + std::to_string(number) + "</color>");
}

void PointsForCapsule::OnCapsuleLeft(Collider& other) {
    // Other colliders may leave the volume too; one without capsule effects below it is passed
    // over.
    const Ref<CapsuleIdleVFX> effects = other.GetObject().GetComponentInChildren<CapsuleIdleVFX>();
    if (!effects) return;
    effects->StopTrailSmokeVFX();
    effects->StopCapsule_V3Trail();
    effects->StopPlayZigzagTrail();
}

// Spin and effects

void RotateCapsule::Update() { GetObject().Rotate({0, Tilt, 0}); }

void CapsuleIdleVFX::Switch(const Ref<ParticleSystem>& system, bool isOn) {
    if (!system) return;
    if (isOn) {
        system->Play();
    } else {
        system->Stop();
    }
}

void CapsuleIdleVFX::SwitchTrail(size_t index, bool isOn) {
    // Slot 0 is the body trail and slot 1 the zigzag trail, as BuildCapsule lists them. A missing
    // slot or trail is passed over.
    if (index < _settings.Trails.size() && _settings.Trails[index]) _settings.Trails[index]->SetEnabled(isOn);
}

void CapsuleIdleVFX::PlayJetSide() { Switch(_settings.SideJet, true); }
void CapsuleIdleVFX::StopJetSide() { Switch(_settings.SideJet, false); }
void CapsuleIdleVFX::PlayBackJet() { Switch(_settings.BackJet, true); }
void CapsuleIdleVFX::StopBackJet() { Switch(_settings.BackJet, false); }
void CapsuleIdleVFX::PlayJetFX() { Switch(_settings.MainJet, true); }
void CapsuleIdleVFX::StopJetFX() { Switch(_settings.MainJet, false); }
void CapsuleIdleVFX::PlayTrailSmokeVFX() { Switch(_settings.TrailSmoke, true); }
void CapsuleIdleVFX::StopTrailSmokeVFX() { Switch(_settings.TrailSmoke, false); }
void CapsuleIdleVFX::PlayCapsule_V3Trail() { SwitchTrail(0, true); }
void CapsuleIdleVFX::StopCapsule_V3Trail() { SwitchTrail(0, false); }
void CapsuleIdleVFX::PlayZigzagTrail() { SwitchTrail(1, true); }
void CapsuleIdleVFX::StopPlayZigzagTrail() { SwitchTrail(1, false); }
void CapsuleIdleVFX::OpenVFX() { Switch(_settings.OpenEffect, true); }

// The flight

void MoveCapsule::OnCreate() {
    if (_settings.Rotation) _rotateCapsule = _settings.Rotation->GetComponent<RotateCapsule>();
}

// A disabled capsule freezes its latest move or turn and carries on with it once enabled again.
void MoveCapsule::OnEnable() {
    if (_tween.IsActive()) _tween.Play();
}

void MoveCapsule::OnDisable() {
    if (_tween.IsActive()) _tween.Pause();
}

// The five floats are told apart by their order alone. They act as times: start goes both to a
// wait in seconds and to Tweens::Move, and entering and exiting fill that same argument of
// Tweens::Move, so a larger value makes a slower flight.
void MoveCapsule::Init(const SpaceCapsuleMovePoints& path, float entering, float exiting, float round, float start,
                       float stop) {
    // While the capsule approaches, true means that it cannot be opened yet: CapsuleOpen returns
    // as long as this is set, and UpdatePosition clears it at the hover.
    IsCapsuleOpen = true;
    IsDie = false;
    _path = path;
    _vfx = GetObject().GetComponentInChildren<CapsuleIdleVFX>();
    _entering = entering;
    _exiting = exiting;
    _round = round;
    _start = start;
    _stop = stop;
    StartRoutine(UpdatePosition());
}

void MoveCapsule::FaceAt(Vec3 point) const {
    if (!_settings.Model) return;
    // At distance zero there is no direction to look in, so the model keeps its facing.
    const Vec3 ahead = point - _settings.Model->Position();
    if (glm::length(ahead) > 0) _settings.Model->LookAt(point);
}

Routine MoveCapsule::UpdatePosition() {
    // The approach.
    if (_vfx) {
        _vfx->StopJetSide();
        _vfx->StopJetFX();
    }
    if (!IsCapsuleOpen || IsDie) co_return;
    FaceAt(_path.FinishPos);
    co_await WaitSeconds(kApproachDelay);
    _tween = Tweens::Move(GetObject(), _path.FinishPos, _entering);
    // Waiting for the tween itself, not for a time, keeps taps out until the move has ended, even
    // if it was paused on the way.
    co_await _tween;
    if (_vfx) _vfx->PlayJetSide();

    // It hovers, and can be tapped from now on.
    IsCapsuleOpen = false;
    if (_vfx) _vfx->StopCapsule_V3Trail();
    co_await WaitSeconds(_stop);

    // It turns to the way out.
    if (_vfx) {
        _vfx->PlayJetSide();
        _vfx->StopPlayZigzagTrail();
        _vfx->StopTrailSmokeVFX();
        _vfx->PlayJetFX();
    }
    if (IsOpened()) co_return;
    StartRoutine(StopRotationCapsule(kSpinSlowDown));
    if (_settings.Model) {
        _tween = Tweens::LookAt(_settings.Model, _path.MoveOutPos, _round).OnComplete(this, [this] {
            if (_vfx) _vfx->StopJetSide();
        });
    }
    co_await WaitSeconds(_round);

    // The engines light while it holds its place.
    if (IsOpened()) co_return;
    if (_vfx) {
        _vfx->PlayBackJet();
        _vfx->PlayCapsule_V3Trail();
        _vfx->PlayZigzagTrail();
        _vfx->PlayTrailSmokeVFX();
    }
    _tween = Tweens::Move(GetObject(), _path.FinishPos, _start);
    co_await WaitSeconds(_start);

    // It leaves. Once opened, only the opening removes it, so that a late tap is still paid.
    if (IsOpened()) co_return;
    if (_vfx) _vfx->StopJetSide();
    // A tap still works during the exit. Open() sets IsDie but lets this tween run on, so the
    // callback has to check the flag; otherwise the capsule could be destroyed at the end of its
    // path before the loot routine has paid.
    _tween = Tweens::Move(GetObject(), _path.MoveOutPos, _exiting).OnComplete(this, [this] {
        if (!IsDie) CapsuleMoveDestroy();
    });
}

// The argument works as a number of steps: 9 takes 2 / 9 = 0.22 off the tilt every 0.2 s, so the
// spin dies down from 2 in about 1.8 s.
Routine MoveCapsule::StopRotationCapsule(float time) {
    const float step = 2 / time;
    float value = 2;
    while (value > 0) {
        if (_rotateCapsule) _rotateCapsule->Tilt = value;
        value -= step;
        co_await WaitSeconds(kSpinStep);
    }
}

// Ends the flight for good. IsCapsuleOpen bars a second opening, and IsDie keeps the exit from
// destroying the object and OnEnable from listening for taps again.
void MoveCapsule::Open() {
    IsCapsuleOpen = true;
    for (const auto& trail : _settings.TrailCapsule) {
        if (trail) trail->SetEnabled(false);
    }
    if (_vfx) _vfx->StopJetSide();
    if (_rotateCapsule) {
        // StopRotationCapsule may still be running and would write the tilt again; stopping all
        // routines at the end of this method prevents that.
        _rotateCapsule->Tilt = 0;
        _rotateCapsule->SetEnabled(false);
    }
    IsDie = true;
    if (_vfx) {
        _vfx->StopCapsule_V3Trail();
        _vfx->StopPlayZigzagTrail();
        _vfx->StopTrailSmokeVFX();
        _vfx->StopBackJet();
        _vfx->StopJetSide();
        _vfx->StopJetFX();
    }
    // A move or turn under way runs to its end.
    StopAllRoutines();
}

void MoveCapsule::CapsuleMoveDestroy() {
    // The tween ends first, so that it does not go on driving a destroyed object.
    _tween.Kill();
    GetObject().Destroy();
}

// The tap

void ClickableObject::OnPointerDown(const PointerEvent& event) {
    _pressPosition = event.Position;
    _pressTime = Time::Unscaled();
}

// A press counts as a tap if the pointer moved no further than kMinDragDelta and was held for less
// than kMaxClickTime. Unscaled time keeps the limit the same when the game's time is slowed or
// paused.
void ClickableObject::OnPointerUp(const PointerEvent& event) {
    if (glm::length(event.Position - _pressPosition) > kMinDragDelta) return;
    if (Time::Unscaled() - _pressTime >= kMaxClickTime) return;
    // The listener decides whether the tap has any effect; the haptic follows in either case.
    OnClick.Invoke();
    if (isOptionEnabled && _hapticTypes) CurrentHost().Services().Haptics.Play(*_hapticTypes);
}

// The opening effect

void RewardObjects::SetActive(bool isShown) const {
    // The flight to the counters does not come through here: MoveToTarget shows each icon itself,
    // at full size.
    for (const auto& view : Views) {
        if (!view) continue;
        view->SetActive(isShown);
        view->SetLocalScale(0);
        Tweens::Scale(view, 1.0f, 0.5f);
    }
}

void OpenCapsuleParticle::OnCreate() { _particleSystem = GetObject().GetComponent<ParticleSystem>(); }

void OpenCapsuleParticle::Play(Ref<SceneObject> simulationSpace) {
    for (const auto& system : _settings.AllParticles) {
        // The space is set before the burst plays, so that its particles are emitted in it. It is
        // null when there is no station camera.
        if (system) system->SetSimulationSpace(simulationSpace);
    }
    if (_particleSystem) _particleSystem->Play();
}

void OpenCapsuleParticle::DisableViews() {
    for (const RewardObjects& group : _settings.Views) group.SetActive(false);
}

Routine OpenCapsuleParticle::MoveToTarget(ui::Reward type, Vec3 target, Ref<Camera> camera, Callback<> onFinish) {
    const auto group = std::ranges::find(_settings.Views, type, &RewardObjects::Type);
    if (group == _settings.Views.end()) throw std::out_of_range("the capsule has no icons for " + RewardTypeToId(type));

    Vec3 end = target;
    // With a camera the target is read as a screen point. Its x and y are kept and its depth is
    // replaced by that of this object, so the icons end over the counter on screen, as far from
    // the camera as the burst. Without a camera the target is taken as a place in the world.
    if (camera) {
        const float depth = camera->WorldToScreenPoint(GetObject().Position()).z;
        end = camera->ScreenToWorldPoint({target.x, target.y, depth});
    }
    // A copy, so that the loop keeps its own list across the waits.
    const std::vector<Ref<SceneObject>> icons = group->Views;
    for (const Ref<SceneObject>& icon : icons) {
        if (!icon) continue;
        icon->SetActive(true);
        icon->SetLocalScale(1);
        Tweens::Value(0.0f, 1.0f, kIconFlight, this, [icon, end](float progress) {
            // The capsule may be destroyed during the flight, and its icons with it.
            if (!icon) return;
            const float p = std::clamp(progress, 0.0f, 1.0f);
            // Each tick closes the share p of the gap that is left, so the pull grows towards the
            // end. The size holds at 1 until p passes 14/15, then shrinks to nothing: at p = 0.95
            // it is 0.05 * 15 = 0.75.
            icon->SetPosition(icon->Position() + (end - icon->Position()) * p);
            icon->SetLocalScale(std::min(1.0f, std::max(0.0f, (1 - p) * 15)));
        });
        Tweens::Move(icon, end, kIconFlight).OnComplete(this, [icon] {
            if (icon) icon->SetActive(false);
        });
        co_await WaitSeconds(kIconInterval);
    }
    // Called once the last icon is on its way, not when it lands: with four icons that is after
    // about 0.4 s, while the last one lands at about 1.3 s.
    onFinish();
}

// The controller

void OpenCapsule::Start() { _stationCamera = _camera->Camera(); }

void OpenCapsule::OnEnable() {
    const Ref<MoveCapsule> move = GetObject().GetComponent<MoveCapsule>();
    // _isListening prevents a second subscription when the object is disabled and enabled again.
    // Opening clears that flag, so IsDie is needed as well to keep an opened capsule from
    // listening anew.
    if (_isListening || (move && move->IsDie)) return;
    if (const Ref<ClickableObject> clickable = GetObject().GetComponent<ClickableObject>()) {
        clickable->OnClick.Add(this, &OpenCapsule::CapsuleOpen);
        _isListening = true;
    }
}

void OpenCapsule::SetConfig(const SpaceCapsuleMovePoints& path, const SpaceCapsuleMiniGameConfig& config, int number) {
    _config = config;
    _numberCapsule = number;
    if (const Ref<MoveCapsule> move = GetObject().GetComponent<MoveCapsule>()) {
        move->Init(path, config.CapsuleEnteringSpeed, config.CapsuleExitingSpeed, config.CapsuleStationaryTimeRound,
                   config.CapsuleStationaryTimeStart, config.CapsuleStationaryTimeStop);
    }
    if (AutoOpen) StartRoutine(AutoOpenLater());
}

Routine OpenCapsule::AutoOpenLater() {
    // The timer starts together with the flight, and CapsuleOpen acts only once the hover has
    // begun. Of the 4 s, the approach delay takes 2, which leaves 2 for the entering move.
    co_await WaitSeconds(kAutoOpenDelay);
    CapsuleOpen();
}

void OpenCapsule::CapsuleOpen() {
    const Ref<MoveCapsule> move = GetObject().GetComponent<MoveCapsule>();
    // Turns away a tap during the approach and any call after the first opening, from the timer as
    // well as from a tap.
    if (!move || move->IsCapsuleOpen) return;
    if (const Ref<ClickableObject> clickable = GetObject().GetComponent<ClickableObject>()) {
        clickable->OnClick.Remove(this, &OpenCapsule::CapsuleOpen);
    }
    _isListening = false;
    // The flight is stopped before the loot routine starts, so that from here on only
    // RemovalRoutine removes the capsule.
    move->Open();
    StartRoutine(LootRoutine());
    if (const Ref<ClipPlayer> player = GetObject().GetComponent<ClipPlayer>()) player->Play(kOpenClip);
    if (_openSignal) _openSignal->Dispatch();
    _analytics->OnCapsuleOpened(AnalyticsKey());
}

Routine OpenCapsule::LootRoutine() {
    co_await WaitSeconds(kLootDelay);
    // The roll happens now, so a soft win follows the income at the opening, not at the spawn.
    _collect = RollCapsuleLoot(_config, Random::Shared(), _income->GetResourcePredictedIncomePerTick(kSoftIncomeId));

    for (const auto& [kind, count] : _collect) {
        _currencyCollect->Dispatch({.From = GetObject().Position(),
                                    .IsScreenPoint = false,
                                    .IsScreenSpaceSimulation = false,
                                    .ResourceId = RewardTypeToId(kind),
                                    .Amount = count,
                                    .ShowIncomeText = false});
    }
    if (const Ref<OpenCapsuleParticle> effect = GetObject().GetComponentInChildren<OpenCapsuleParticle>()) {
        effect->Play(_stationCamera ? Ref<SceneObject>(_stationCamera->GetObject()) : Ref<SceneObject>());
    }
    StartRoutine(RemovalRoutine());
}

Routine OpenCapsule::RemovalRoutine() {
    const Ref<OpenCapsuleParticle> effect = GetObject().GetComponentInChildren<OpenCapsuleParticle>();
    // Everything is paid before the first wait of this routine. The items are shared by all
    // capsules, so amount, multiplier and payout must stay together without a wait between them,
    // or another capsule could overwrite the values.
    for (const auto& [kind, count] : _collect) {
        if (count < 1) continue;
        // at() throws for a kind without an item; CapsuleService::Initialization fills both maps
        // with all seven kinds.
        RewardItem& item = *_service->Rewards().at(kind);
        item.AmountReward = count;
        item.Multiplier = _service->RewardMultiplier().at(kind);
        item.Collect(AnalyticsKey());
        // The signal carries the amount after the multiplier: a count of 3 with a multiplier of 2
        // is reported as 6.
        _collectSignal->Dispatch({.Reward = kind, .Amount = item.Total()});
        if (effect) {
            // Started without being awaited, so the icons of all the kinds won fly at the same
            // time.
            _routines->StartCoroutine(
                effect->MoveToTarget(kind, _collectPoints->CollectPointByReward(kind).Target, _stationCamera, {}));
        }
    }
    // The icons belong to the capsule and have to land before it goes. The last of four starts
    // after 0.3 s and flies for 1 s, which fits well within these 3 s.
    co_await WaitSeconds(kRemovalDelay);
    GetObject().Destroy();
}

}  // namespace orbika::expeditions
