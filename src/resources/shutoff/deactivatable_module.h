#pragma once

#include "resources/api/deactivation.h"

namespace orbika::resources {

// A module's reasons for being off, the first-ranked one deciding its look. Its work switcher runs when the first
// reason comes and when the last goes.
class DeactivatableModule : public Object, public IDeactivatableModule {
public:
    DeactivatableModule(station::EModuleType type, int index) : _type(type), _index(index) {}

    station::EModuleType ModuleType() const override { return _type; }
    int ModuleIndex() const override { return _index; }
    bool IsActive() const override { return _reasons.empty(); }
    IMarkerClickHandler* MarkerClickHandler() const override { return _clickHandler.get(); }
    // Whether it is shaded: also while it is on.
    bool ShadowEnabled() const { return _reasons.empty() || _reasons.front()->ShadowEnabled; }
    const std::vector<ReasonPtr>& Reasons() const { return _reasons; }

    void Activate(const ReasonPtr& reason) override;
    void Deactivate(const ReasonPtr& reason) override;
    void SetWorkSwitcher(std::shared_ptr<IActivationSwitcher> switcher) override { _switcher = std::move(switcher); }

    Event<const ReasonPtr&> OnDeactivationByReason;

private:
    void AnnounceFirstReason();

    station::EModuleType _type;
    int _index;
    std::vector<ReasonPtr> _reasons;
    std::shared_ptr<IActivationSwitcher> _switcher;
    std::shared_ptr<IMarkerClickHandler> _clickHandler;
};

// Opens the low-power popup.
class PowerShortageMarkerHandler : public Object, public IMarkerClickHandler {
public:
    explicit PowerShortageMarkerHandler(Ref<ui::OpenWindowSignal> windowSignal) : _windowSignal(windowSignal) {}
    void Execute(IDeactivatableModule& module) override;

private:
    Ref<ui::OpenWindowSignal> _windowSignal;
};

// Opens the module's window on its crew tab. No reason carries it.
class NoCrewMarkerHandler : public Object, public IMarkerClickHandler {
public:
    explicit NoCrewMarkerHandler(Ref<module_window::SelectModuleSignal> signal) : _signal(signal) {}
    void Execute(IDeactivatableModule& module) override;

private:
    Ref<module_window::SelectModuleSignal> _signal;
};

}  // namespace orbika::resources
