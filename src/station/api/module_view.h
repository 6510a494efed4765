#pragma once

#include <string_view>
#include <vector>

#include "engine/routines/routine.h"
#include "station/api/docking_socket.h"
#include "station/api/module_register.h"

namespace orbika {
class NavLink;
class NavSurface;
}  // namespace orbika
namespace orbika::framework {
class ILoggerService;
}

namespace orbika::station {

class AbstractModuleUpgradeComponent;
class BuildingController;
class BuildingFXProvider;
class ModuleEquipmentUpgradeComponent;
class ModuleUpgradeDissolveVfxView;
struct ModuleEquipmentUpgradeEventArgs;
struct ModuleStateChangeEventArgs;

// Sits on the root of a placed module's object, and makes it show the module's state, level and equipment.
class AStationModuleView : public Component {
public:
    // The navigation areas of a finished module and of a building site.
    static constexpr std::string_view kWalkableArea = "Walkable";
    static constexpr std::string_view kBuildingArea = "Building";

    // Skin components that are left unset are looked for among the children.
    struct Parts {
        Ref<SceneObject> MainBodyGroup;
        Ref<NavSurface> Surface;
        std::vector<Ref<NavLink>> ManualRefreshLink;
        DockingSocketList DockingSockets;
        Ref<AbstractModuleUpgradeComponent> ModuleUpgrade;
        Ref<ModuleEquipmentUpgradeComponent> EquipmentUpgrade;
        Ref<ModuleUpgradeDissolveVfxView> DissolveVfx;
        Ref<BuildingFXProvider> BuildingFX;
    };

    // Set by `Initialize`, which follows the object's creation and precedes the `Start` of its components.
    ModulePtr ModuleData;
    virtual void Initialize(ModulePtr data, Ref<framework::ILoggerService> logger);

    // What it is made of
    const DockingSocketList& DockingSockets() const { return _parts.DockingSockets; }
    const Ref<NavSurface>& GetNavMeshSurface() const { return _parts.Surface; }
    const Ref<AbstractModuleUpgradeComponent>& ModuleUpgradeComponent() const { return _parts.ModuleUpgrade; }
    const Ref<ModuleEquipmentUpgradeComponent>& EquipmentUpgradeComponent() const { return _parts.EquipmentUpgrade; }

    // The state, which the module keeps
    EModuleState CurrentModuleState() const;
    virtual void ChangeState(EModuleState state);
    Event<const ModuleStateChangeEventArgs&> OnModuleStateChangeHandler;
    void Build();
    void RestoreInUpgradeState();
    virtual void RestoreState() { ChangeState(CurrentModuleState()); }
    virtual void DoWork() { ChangeState(EModuleState::Working); }

    // The construction effect. It starts a frame later, when the sockets have met their neighbours.
    void ShowBuildingFX(Callback<BuildingController&> onStarted);
    void HideBuildingFX();

protected:
    explicit AStationModuleView(Parts parts) : _parts(std::move(parts)) {}

    // The steps of `Initialize`
    void Attach(ModulePtr data, Ref<framework::ILoggerService> logger);
    virtual void InitUpgradeComponents();
    virtual void Rotate();

    void SetState(EModuleState state);
    virtual void ShowMainBody();
    virtual void HideMainBody();
    virtual void BuildNavMeshLinks(std::string_view area);

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnDock() { LogContact(": is docked"); }
    void OnUndock() { LogContact(": was undocked"); }
    void LogContact(std::string_view what) const;
    void LogMissingEffect(std::string_view operation, std::string_view outcome) const;

    void SetOccupiedCells(const std::vector<CellPtr>& cells);
    Routine PlayBuildingFX(Callback<BuildingController&> onStarted);

    // Skins
    void UpgradeStation();
    void OnUnlockFinish();
    void UpgradeView();
    void UpgradeEventEquipment(IModule& module, const ModuleEquipmentUpgradeEventArgs& args);
    void ShowEquipmentSkins();

    Parts _parts;
    Ref<framework::ILoggerService> _logger;
};

class BasicStationModuleView : public AStationModuleView {
public:
    explicit BasicStationModuleView(Parts parts) : AStationModuleView(std::move(parts)) {}
};

class MiningStationModuleView : public AStationModuleView {
public:
    explicit MiningStationModuleView(Parts parts) : AStationModuleView(std::move(parts)) {}
};

// The command module's view: always built, never turned, and silent about its state.
class StationMainModuleView : public AStationModuleView {
public:
    explicit StationMainModuleView(Parts parts) : AStationModuleView(std::move(parts)) {}

    void Initialize(ModulePtr data, Ref<framework::ILoggerService> logger) override;
    void ChangeState(EModuleState state) override;

private:
    void ShowMainBody() override;
    void HideMainBody() override {}
};

}  // namespace orbika::station
