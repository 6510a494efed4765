/*
 * Plays a particle effect and dispatches a signal with its position and the amount whenever the
 * income source on the same object reports a withdrawal. It listens only while enabled.
 */
#include "engine/drawing/effects/particle_system.h"
#include "mining/api/income_source.h"
#include "platform/log.h"
#include "station/api/module_view.h"
#include "ui/hud/effects/triggers.h"

namespace orbika::ui {

UIEffectModuleIncomeTrigger::UIEffectModuleIncomeTrigger(ParticleSystem& vfx) : _vfx(vfx) {}

void UIEffectModuleIncomeTrigger::OnEnable() {
    _shuttlesManager = GetObject().GetComponent<mining::IShuttleIncomeSource>();
    // With no source the trigger stays idle, which is why `OnDisable` checks the reference.
    if (!_shuttlesManager) return Log::Error("Component implementing ISpaceShuttleManager not found!");
    _shuttlesManager->OnWithdrawIncomeHandler.Add(this, &UIEffectModuleIncomeTrigger::OnWithdrawIncome);
}

void UIEffectModuleIncomeTrigger::OnDisable() {
    if (_shuttlesManager) _shuttlesManager->OnWithdrawIncomeHandler.RemoveAll(this);
}

void UIEffectModuleIncomeTrigger::OnWithdrawIncome(double amount) {
    // The fleet may sit on a child of the module's object.
    const auto moduleView = GetObject().GetComponentInParent<station::AStationModuleView>();
    // An amount of zero or less, or a module in development, gives neither effect nor signal.
    if (amount <= 0 || !moduleView || moduleView->CurrentModuleState() == station::EModuleState::InDevelopment) return;
    _vfx->Play();
    _withdrawSignal->Dispatch({_vfx->GetObject().Position(), amount});
}

}  // namespace orbika::ui
