/*
 * Keeps the reasons for which a module is switched off and turns it back on when the last one is
 * withdrawn. Deactivate and Activate both work on one sorted list whose first entry supplies the
 * icon, the event data and the tap handler. The manager owns the shared reason objects and the
 * registry of modules, and the marker handlers open the window that fits the reason.
 */
#include "resources/shutoff/deactivatable_module.h"

#include "engine/drawing/material.h"
#include "engine/resources/resources.h"
#include "module_window/api/select_module_signal.h"
#include "resources/ui/resource_windows.h"
#include "ui/api/window_signals.h"

namespace orbika::resources {

// The model

void DeactivatableModule::Deactivate(const ReasonPtr& reason) {
    if (!reason) return;
    // Reasons are matched by pointer, not by content, so Activate must be given the same object. A
    // repeated reason is not stored twice.
    if (std::ranges::find(_reasons, reason) == _reasons.end()) _reasons.push_back(reason);
    // A second reason does not switch the module off again: with fire already listed, a power
    // shortage makes the size 2.
    if (_reasons.size() == 1 && _switcher) _switcher->Deactivate();
    AnnounceFirstReason();
}

void DeactivatableModule::Activate(const ReasonPtr& reason) {
    if (!reason) return;
    std::erase(_reasons, reason);
    // While others remain the module stays off, and the next reason in line is shown.
    if (!_reasons.empty()) return AnnounceFirstReason();
    if (_switcher) _switcher->Activate();
    OnActivation.Invoke();
    OnStateChanged.Invoke();
}

// Reasons of equal priority keep the order they came in.
void DeactivatableModule::AnnounceFirstReason() {
    // Ascending order, so the smallest Priority value comes first.
    std::ranges::stable_sort(_reasons, {}, [](const ReasonPtr& reason) { return reason->Priority; });
    // A copy, so the reason stays alive even if a listener changes the list.
    const ReasonPtr first = _reasons.front();
    _clickHandler = first->ClickHandler;
    OnDeactivation.Invoke(first->Icon, first->ShadowEnabled);
    OnDeactivationByReason.Invoke(first);
    OnStateChanged.Invoke();
}

// The registry

void ModuleDeactivationManager::OnInjected() {
    const auto material = Resources::Find<Material>(kNoPowerMaterial);
    Power = std::make_shared<DeactivationReason>(
        DeactivationReason{"Power shortage", kNoPowerPriority, material, true,
                           std::make_shared<PowerShortageMarkerHandler>(Ref<ui::OpenWindowSignal>(*_windowSignal))});
    Fire = std::make_shared<DeactivationReason>(DeactivationReason{"Critical event - Fire", kHighestPriority});
    MainTutorInProgress =
        std::make_shared<DeactivationReason>(DeactivationReason{"Main Tutorial in progress", kHighestPriority});
}

void ModuleDeactivationManager::AddModule(DeactivatablePtr module) {
    // The type and index together identify a module; the first one registered stays.
    if (!module || GetModule(module->ModuleType(), module->ModuleIndex())) return;
    _modules.push_back(std::move(module));
}

DeactivatablePtr ModuleDeactivationManager::GetModule(station::EModuleType type, int index) const {
    for (const DeactivatablePtr& module : _modules) {
        if (module->ModuleType() == type && module->ModuleIndex() == index) return module;
    }
    return nullptr;
}

std::vector<DeactivatablePtr> ModuleDeactivationManager::GetAllActiveModules() const {
    std::vector<DeactivatablePtr> active;
    for (const DeactivatablePtr& module : _modules) {
        if (module->IsActive()) active.push_back(module);
    }
    return active;
}

// Taps on the marker

void PowerShortageMarkerHandler::Execute(IDeactivatableModule& /*module*/) {
    if (_windowSignal) _windowSignal->Open<LowPowerPopup>({});
}

void NoCrewMarkerHandler::Execute(IDeactivatableModule& module) {
    // Without the signal the tap does nothing.
    if (!_signal) return;
    module_window::SelectModuleArgs args;
    args.ModuleType = module.ModuleType();
    args.ModuleIndex = module.ModuleIndex();
    args.WindowTabType = ui::ETabType::Crew;
    _signal->Dispatch(args);
}

}  // namespace orbika::resources
