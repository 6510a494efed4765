/*
 * Speeds up a moving or processing shuttle for a while on a double tap, and shows that it does.
 * ShuttleAccelerator and ShuttleBoostController each listen to the same double tap: the first
 * raises the speeds and restores them, the second reports the boost and plays the processing
 * effects. They meet in OnAccelerationStop, on which the controller starts a recharge of its own,
 * separate from the accelerator's cooldown. While it recharges, the controller answers a double
 * tap with ShuttleGlower's red pulse. BoostCapacityView keeps the capacity bar's size on screen
 * within bounds as the camera zooms.
 */
#include "mining/shuttles/shuttle_boost.h"

#include <algorithm>
#include <numbers>

#include <fmt/core.h>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/drawing/camera.h"
#include "engine/drawing/effects/particle_system.h"
#include "engine/drawing/effects/ribbons.h"
#include "engine/drawing/renderer.h"
#include "engine/tweens/tweens.h"
#include "framework/services/localization.h"
#include "framework/services/logging.h"
#include "mining/asteroids/asteroid_parts.h"
#include "mining/shuttles/shuttle_parts.h"
#include "mining/shuttles/space_shuttle_view.h"
#include "sdk/api/mining_analytics.h"
#include "station/api/station_configurator.h"
#include "tutorial/api/tutorial_signals.h"
#include "ui/api/toasts.h"
#include "ui/toasts/toast_views.h"

namespace orbika::mining {
namespace {

// Float parameters of the shuttle's animator, which are looked up by these exact names.
constexpr const char* kAcceleration = "Acceleration";
constexpr const char* kMiningSpeed = "Mining Speed";
constexpr const char* kUnloadingSpeed = "Unloading Speed";

}  // namespace

// A missing component is only logged. Without a shuttle TryBoost refuses, while without a mover
// the boost still runs and just leaves the flight speed alone.
void ShuttleAccelerator::OnCreate() {
    _shuttle = GetObject().GetComponent<ISpaceShuttle>();
    _mover = GetObject().GetComponent<IMover>();
    const Ref<ClickableObject> clickable = GetObject().GetComponent<ClickableObject>();
    ReportMissing(static_cast<bool>(clickable), "ClickableObject");
    ReportMissing(static_cast<bool>(_mover), "IMover");
    ReportMissing(static_cast<bool>(_shuttle), "ISpaceShuttle");
    if (clickable) {
        clickable->OnDoubleClick.Add(this, [this] { TryBoost(true); });
        clickable->OnClick.Add(this, &ShuttleAccelerator::OnTap);
    }
    if (_handleOpenWindow) {
        _handleOpenWindow->AddListener(this, [this](const Ref<ui::IBaseWindow>& window) {
            if (window && window->WindowLayer() == ui::WindowLayers::Popup &&
                window->Is<ui::NotificationWindowView>()) {
                // Keeps OnTap from opening a second warning over this one; the closing of any
                // popup clears it.
                _openedWarningNotification = true;
            }
        });
    }
    if (_handleCloseWindow) {
        _handleCloseWindow->AddListener(this, [this](const Ref<ui::IBaseWindow>& window) {
            if (window && window->WindowLayer() == ui::WindowLayers::Popup) _openedWarningNotification = false;
        });
    }
    ShowBoostObjects(false);
}

// Returns true only if a boost was started. The cooldown counts from the start of the boost, not
// its end, and both flags must be clear: with a cooldown of 10 s and a duration of 4 s the next
// boost can come after about 10 s, with 3 s and 4 s only once the first has ended.
bool ShuttleAccelerator::TryBoost(bool withEffects) {
    if (!_shuttle || _isAccelerated || _hasToWaitForCooldown || _shuttle->IsOnHold()) return false;
    if (!_shuttle->IsProcessing() && !_shuttle->IsMoving()) return false;
    StartRoutine(Cooldown());
    _isAccelerated = true;
    OnAccelerationBegin.Invoke();
    if (_shuttleBoostSignal) _shuttleBoostSignal->Dispatch();
    StartRoutine(Boost(withEffects));
    return true;
}

Routine ShuttleAccelerator::Cooldown() {
    _hasToWaitForCooldown = true;
    co_await WaitSeconds(_settings.BoosterCooldownTime);
    _hasToWaitForCooldown = false;
}

Routine ShuttleAccelerator::Boost(bool withEffects) {
    // The speeds change a frame after TryBoost has returned, though _isAccelerated is already set
    // and OnAccelerationBegin already sent.
    co_await NextFrame();
    const float ratio = _settings.SpeedupRatio;
    _shuttle->SpeedUpProcess(ratio);
    if (_mover) _mover->SpeedUp(ratio);
    if (const Ref<Animator>& animator = _widgets.ShuttleAnimator) {
        animator->SetFloat(kAcceleration, ratio);
        // The plain multipliers are read before they are overwritten, as the end of the boost puts
        // them back: at a ratio of 2, a multiplier of 1.5 becomes 3 and then 1.5 again.
        // _isAccelerated keeps a second boost from reading the raised 3 as the plain value.
        _defaultMiningSpeedMultiplier = animator->GetFloat(kMiningSpeed);
        _defaultUnloadSpeedMultiplier = animator->GetFloat(kUnloadingSpeed);
        animator->SetFloat(kMiningSpeed, ratio * _defaultMiningSpeedMultiplier);
        animator->SetFloat(kUnloadingSpeed, ratio * _defaultUnloadSpeedMultiplier);
    }
    // Trails, particles and boost objects belong to flight; a shuttle that is processing gets its
    // effects from ShuttleBoostController.
    if (withEffects && !_shuttle->IsProcessing()) {
        for (const Ref<TrailRenderer>& trail : _widgets.Trails) {
            if (trail) trail->Emitting = true;
        }
        for (const Ref<ParticleSystem>& particles : _widgets.BoostParticles) {
            if (particles) particles->Play();
        }
        for (const Ref<SceneObject>& jet : _widgets.DefaultJets) {
            if (jet) jet->SetActive(false);
        }
        ShowBoostObjects(true);
    }

    co_await WaitSeconds(_settings.Duration);

    if (_mover) _mover->ResetSpeedToDefault();
    if (const Ref<Animator>& animator = _widgets.ShuttleAnimator) {
        animator->SetFloat(kAcceleration, 1);
        animator->SetFloat(kMiningSpeed, _defaultMiningSpeedMultiplier);
        animator->SetFloat(kUnloadingSpeed, _defaultUnloadSpeedMultiplier);
    }
    _shuttle->ResetSpeed();
    // Undone whether or not the effects were started, since the shuttle may have changed state
    // during the wait and the earlier choice is not kept.
    for (const Ref<TrailRenderer>& trail : _widgets.Trails) {
        if (trail) trail->Emitting = false;
    }
    for (const Ref<ParticleSystem>& particles : _widgets.BoostParticles) {
        if (particles) particles->Stop();
    }
    for (const Ref<SceneObject>& jet : _widgets.DefaultJets) {
        if (jet) jet->SetActive(true);
    }
    ShowBoostObjects(false);
    // Listeners run while _isAccelerated is still set, so a TryBoost called from one of them is
    // refused.
    OnAccelerationStop.Invoke();
    _isAccelerated = false;
}

void ShuttleAccelerator::ReportMissing(bool present, std::string_view type) const {
    if (present || !_logger) return;
    _logger->PrintLog(fmt::format("Component {} not attached to {}!", type, GetObject().Name()), LogType::Error);
}

void ShuttleAccelerator::ShowBoostObjects(bool show) {
    for (const Ref<SceneObject>& object : _widgets.SpeedupBoostVfx) {
        if (object) object->SetActive(show);
    }
}

// Only an idle shuttle warns, as it has nothing to speed up. Nothing opens while a warning is up
// or while the configurator is ready to build.
void ShuttleAccelerator::OnTap() {
    if (!_shuttle || !_shuttle->IsIdle() || _openedWarningNotification || !_openWindow) return;
    if (_configurator && _configurator->State() == station::EConfiguratorState::ReadyToBuild) return;
    // Without a localization service the key itself is shown.
    const std::string message =
        _localization ? _localization->GetTranslation(_settings.AlertLocalizationKey) : _settings.AlertLocalizationKey;
    auto options = std::make_shared<ui::AlertNotificationOptions>(this, message, ui::AlertNotificationType::Error);
    options->Force = true;
    _openWindow->Open<ui::NotificationWindowView>(
        {.WindowOptions = options, .QueueOptions = ui::QueueOptions::Force, .IsShadingEnabled = false});
}

void ShuttleGlower::PlayDischarged() {
    // Repeated taps let the running pulse finish instead of restarting it.
    if (_glow.IsActive()) return;
    for (const Ref<Renderer>& renderer : _redGlow) {
        if (renderer) renderer->SetEnabled(true);
    }
    _glow = Tweens::Value(0.0f, 1.0f, 0.75f, this,
                          [this](float x) {
                              // Shifting the sine by a quarter turn makes the pulse start and end
                              // dark: x = 0 gives a wave of -1 and power 0, x = 0.25 gives 0 and
                              // 0.25, x = 0.5 gives 1 and the peak of 0.5, and x = 1 is back at 0.
                              const float wave =
                                  std::sin(2 * std::numbers::pi_v<float> * x - std::numbers::pi_v<float> / 2);
                              SetPower((wave * 0.5f + 0.5f) * 0.5f);
                          })
                .SetEase(Ease::Linear)
                .OnComplete(this, [this] { SetPower(0); });
    // What follows the pulse, and the look of a full charge, are left plain.
    Tweens::After(_dischargedEffectDuration, this, [] {});
}

void ShuttleGlower::PlayFullCharged() {
    Tweens::After(_fullChargedEffectDuration, this, [] {});
}

void ShuttleGlower::SetPower(float power) {
    for (const Ref<Renderer>& renderer : _redGlow) {
        if (renderer) renderer->Properties().SetColor("_Glow", Color{1, 0.1f, 0.05f, power});
    }
}

void BoostCapacityView::ShowBar() {
    if (_capacityBar) _capacityBar->Show();
}

void BoostCapacityView::HideBar() {
    if (_capacityBar) _capacityBar->Hide();
}

void BoostCapacityView::SetCapacityBar(float p) {
    if (_capacityBar) _capacityBar->FillBar(p);
}

// The scale grows as the camera size shrinks, so a size of zero or less takes the upper bound
// instead of dividing. The lower bound must not exceed the upper, as std::clamp requires.
float BoostCapacityView::ScreenScale(float cameraSize) const {
    if (cameraSize <= 0) return _maxScaleFactor;
    return std::clamp(BASE_CAMERA_SIZE / cameraSize, _minScaleFactor, _maxScaleFactor);
}

void BoostCapacityView::LateUpdate() {
    if (!_camera) _camera = Camera::Main();
    if (!_camera || _camera->OrthographicSize <= 0) return;
    // The bar lives in the world, so the view already shrinks it by the camera size; only the clamp is left to undo.
    const float natural = BASE_CAMERA_SIZE / _camera->OrthographicSize;
    // Within the bounds this is 1. If natural is 0.5 and the lower bound 0.8, the local scale is
    // 1.6, and the bar appears at 0.5 * 1.6 = 0.8.
    GetObject().SetLocalScale(ScreenScale(_camera->OrthographicSize) / natural);
}

void ShuttleBoostController::OnCreate() {
    _boostCapacityView = GetObject().GetComponentInChildren<BoostCapacityView>(Search::IncludeInactive);
    _accelerator = GetObject().GetComponent<ShuttleAccelerator>();
    _glower = GetObject().GetComponent<ShuttleGlower>();
    _vfx = GetObject().GetComponentInChildren<ShuttleProcessingVFX>(Search::IncludeInactive);
    _clickable = GetObject().GetComponent<ClickableObject>();
    _shuttle = GetObject().GetComponent<ISpaceShuttle>();
    if (_boostCapacityView) _boostCapacityView->HideBar();
    SetFullCharged();
}

// Relies on the components found in OnCreate. Each subscription made here is dropped in OnDisable,
// and a new one needs its counterpart there.
void ShuttleBoostController::OnEnable() {
    if (_clickable) _clickable->OnDoubleClick.Add(this, &ShuttleBoostController::OnDoubleTap);
    if (_accelerator) _accelerator->OnAccelerationStop.Add(this, &ShuttleBoostController::OnBoostStopped);
    if (_shuttle) {
        _shuttle->OnMiningStart.Add(this, [this] {
            if (_vfx) _vfx->OnMining();
        });
        const auto clear = [this] {
            if (_vfx) _vfx->ClearVFX();
        };
        _shuttle->OnMiningVfxEnd.Add(this, clear);
        _shuttle->OnUnloadingVfxEnd.Add(this, clear);
    }
}

void ShuttleBoostController::OnDisable() {
    // Removes this controller's handler only; the accelerator's on the same event stays.
    if (_clickable) _clickable->OnDoubleClick.RemoveAll(this);
    if (_accelerator) _accelerator->OnAccelerationStop.RemoveAll(this);
    if (_shuttle) {
        _shuttle->OnMiningStart.RemoveAll(this);
        _shuttle->OnMiningVfxEnd.RemoveAll(this);
        _shuttle->OnUnloadingVfxEnd.RemoveAll(this);
    }
}

void ShuttleBoostController::SetFullCharged() {
    if (_glower) _glower->PlayFullCharged();
}

// Does not start the boost itself, which the accelerator does from its own handler. _isInBoost
// then stays set until OnBoostStopped.
void ShuttleBoostController::OnDoubleTap() {
    if (_isRecharging) {
        if (_glower) _glower->PlayDischarged();
        return;
    }
    if (!_shuttle || _shuttle->IsOnHold() || _isInBoost) return;
    if (!_shuttle->IsProcessing() && !_shuttle->IsMoving()) return;
    _isInBoost = true;

    // Movement is tested first, so it names the trigger even if the shuttle also reports loading
    // or unloading. A null trigger means that it is processing but doing neither, which is logged
    // and not sent to analytics.
    const char* trigger = nullptr;
    if (_shuttle->IsMoving()) {
        trigger = kFlying;
    } else if (_shuttle->IsLoading()) {
        trigger = kMining;
    } else if (_shuttle->IsUnloading()) {
        trigger = kUnloading;
    }
    if (trigger && _shuttle->Analytics && _shuttle->SaveData) {
        _shuttle->Analytics->OnSpeedBoost(_shuttle->SaveData->ModuleId, _shuttle->SaveData->Level, trigger);
    } else if (!trigger) {
        if (const auto* view = dynamic_cast<const SpaceShuttleView*>(_shuttle.Get()); view && view->Logger) {
            view->Logger->PrintLog("State is undefined", LogType::Error);
        }
    }

    if (_boostCapacityView) _boostCapacityView->HideBar();
    if (_vfx && !_shuttle->IsMoving()) {
        if (_shuttle->IsUnloading()) {
            _vfx->OnProcessingBoost();
        } else if (_shuttle->IsLoading()) {
            _vfx->OnMiningBoost();
        }
    }
}

void ShuttleBoostController::OnBoostStopped() {
    if (_isRecharging) return;
    // Set before the routine starts, so that a recharge with nothing to wait for still ends with
    // the flag cleared.
    _isRecharging = true;
    _isInBoost = false;
    if (_vfx) _vfx->ClearVFX();
    StartRoutine(Recharge());
}

Routine ShuttleBoostController::Recharge() {
    float charged = 0;
    // Adds up frame times, so the recharge ends on the first frame that reaches the cooldown; a
    // cooldown of zero or less skips the wait.
    while (charged < _boosterCooldownTime) {
        co_await EndOfFrame();
        charged += Time::Delta();
    }
    SetFullCharged();
    _isRecharging = false;
}

}  // namespace orbika::mining
