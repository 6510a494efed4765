#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/injection/inject.h"
#include "station/api/module_type.h"

namespace orbika {
class Material;
}
namespace orbika::ui {
struct OpenWindowSignal;
}
namespace orbika::module_window {
struct SelectModuleSignal;
}

// Switching modules off. A module works for as long as it holds no reason not to.
namespace orbika::resources {

class IDeactivatableModule;

// What a module does when it stops and starts.
class IActivationSwitcher {
public:
    virtual ~IActivationSwitcher() = default;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

// What a tap on the marker over a switched-off module does.
class IMarkerClickHandler {
public:
    virtual ~IMarkerClickHandler() = default;
    virtual void Execute(IDeactivatableModule& module) = 0;
};

// Why a module is off. Of several, the one with the lowest priority number decides how the module looks.
struct DeactivationReason {
    std::string Id;
    int Priority = 0;
    std::shared_ptr<Material> Icon = {};
    // Whether the module is shaded and has a marker.
    bool ShadowEnabled = false;
    std::shared_ptr<IMarkerClickHandler> ClickHandler = {};
};
using ReasonPtr = std::shared_ptr<const DeactivationReason>;

// A module's reasons for being off. They are not saved.
class IDeactivatableModule {
public:
    virtual ~IDeactivatableModule() = default;

    virtual station::EModuleType ModuleType() const = 0;
    virtual int ModuleIndex() const = 0;
    virtual bool IsActive() const = 0;

    // Raised by every call below, also one that changes nothing. The last has the first-ranked reason's look.
    Event<> OnStateChanged;
    Event<> OnActivation;
    Event<std::shared_ptr<Material>, bool> OnDeactivation;
    virtual IMarkerClickHandler* MarkerClickHandler() const = 0;

    // These remove and add one of the manager's reasons.
    virtual void Activate(const ReasonPtr& reason) = 0;
    virtual void Deactivate(const ReasonPtr& reason) = 0;
    virtual void SetWorkSwitcher(std::shared_ptr<IActivationSwitcher> switcher) = 0;
};
using DeactivatablePtr = std::shared_ptr<IDeactivatableModule>;

// Keeps the built modules that can be switched off, and the three reasons for it.
class ModuleDeactivationManager : public Object {
public:
    static constexpr int kHighestPriority = 0;
    static constexpr int kNoPowerPriority = 20;
    static constexpr const char* kNoPowerMaterial = "NoPowerMaterial";

    ReasonPtr Power;
    ReasonPtr Fire;
    ReasonPtr MainTutorInProgress;

    // The first of a type and index stays.
    void AddModule(DeactivatablePtr module);
    // Null when there is none.
    DeactivatablePtr GetModule(station::EModuleType type, int index) const;
    std::vector<DeactivatablePtr> GetAllActiveModules() const;

private:
    void OnInjected() override;

    Inject<ui::OpenWindowSignal> _windowSignal{this};
    Inject<module_window::SelectModuleSignal> _selectModuleSignal{this};
    std::vector<DeactivatablePtr> _modules;
};

}  // namespace orbika::resources
