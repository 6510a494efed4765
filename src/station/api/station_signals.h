#pragma once

#include "engine/core/signal.h"
#include "engine/data/numbers.h"
#include "station/api/shared_module_data.h"

namespace orbika {
class NavSurface;
class SceneObject;
}  // namespace orbika

// How the station tells the rest of the game about its modules. A command takes `Payload<...Args>`.
namespace orbika::station {

struct StationLoadedSignalArgs {
    // The station was made from the starting list, because no placement was saved.
    bool IsFirstSession = false;
};

// Raised once: after the starting station's last module, but on a restore right after the command module.
struct StationLoadedSignal : Signal<const StationLoadedSignalArgs&> {};

// What the two announcements of a module share. The methods read the module as it is at the call.
struct ModuleAnnouncementArgs {
    ModuleAnnouncementArgs(Ref<SceneObject> moduleInstance, ModulePtr model)
        : Model(std::move(model)), ModuleInstance(std::move(moduleInstance)) {}

    ModulePtr Model;
    // The root of the module's view.
    Ref<SceneObject> ModuleInstance;
    std::shared_ptr<SharedStationModuleData> SharedData;

    // Null when the module is of another type: `args.SharedDataAs<SharedPowerModuleData>()`.
    template <class T>
    std::shared_ptr<T> SharedDataAs() const {
        return std::dynamic_pointer_cast<T>(SharedData);
    }

    EModuleType ModuleType() const { return Model->ModuleType(); }
    int ModuleLevel() const { return Model->CurrentLevel(); }
    int ModuleInstanceNumber() const { return Model->Idx(); }
};

struct StationModuleAddedSignalArgs : ModuleAnnouncementArgs {
    StationModuleAddedSignalArgs(Ref<SceneObject> moduleInstance, ModulePtr model);

    // The values at the moment of the announcement.
    OrderedMap<balance::UnitAbility, double> ModuleAbilities;
    Ref<NavSurface> NavMeshSurface;

    bool IsInUnlockProcess() const { return Model->IsInUnlockProcess(); }
    bool IsInUpgradeProcess() const { return Model->IsUpgradeInProcess(); }
};

// Raised for every module at the start, when one is placed (level 0, timer running) and again when it is built.
// - The starting station's modules are announced before they are registered; all others after.
// - A timer that ran out while the game was closed is announced as stopped, at the old level, which then rises.
struct StationModuleAddedSignal : Signal<const StationModuleAddedSignalArgs&> {};

struct StationModuleUpgradeStartEventArgs {
    ModulePtr Module;

    EModuleType ModuleType() const { return Module->ModuleType(); }
    // The level being left.
    int ModuleLevel() const { return Module->CurrentLevel(); }
    int ModuleInstanceNumber() const { return Module->Idx(); }
    bool IsInUnlockProcess() const { return Module->IsInUnlockProcess(); }
    bool IsInUpgradeProcess() const { return Module->IsUpgradeInProcess(); }
};

// Not raised for a first construction.
struct StationModuleUpgradeStartSignal : Signal<const StationModuleUpgradeStartEventArgs&> {};

struct StationModuleUpgradedSignalArgs : ModuleAnnouncementArgs {
    using ModuleAnnouncementArgs::ModuleAnnouncementArgs;

    const std::string& ModuleId() const { return Model->Id(); }
    // The price of the level after the one just reached.
    int ModuleUpdateCost() const { return ToInt(Model->CostNextUpdate()); }
    int ModuleShuttleCount() const { return Model->MaxShuttleCount(); }

    const std::vector<balance::UnitAbility>& ModuleAbilities() const { return Model->ModuleAbilities(); }
    double GetAbilityValueByType(balance::EAbilityType type) const { return Model->GetAbilityValueByType(type); }
    double GetAbilityValueByLevel(const balance::UnitAbility& ability, int requiredLevel) const {
        return Model->GetAbilityValueByLevel(ability, requiredLevel);
    }
};

struct StationModuleUpgradedSignal : Signal<const StationModuleUpgradedSignalArgs&> {};

// A new module, never a restored one, before it is placed or registered.
struct CreateStationModuleSignal : Signal<ModulePtr> {};

// Purchases: a module's next level with the price paid, and a level of its equipment.
struct SpentMoneyOnUpgradeModuleSignal : Signal<ModulePtr, double> {};
struct UpgradeEquipmentSignal : Signal<ModulePtr, UnitPtr> {};

// The skip button on a module's progress bar.
struct RequestSkipConstructionSignal : Signal<ModulePtr> {};

// These ask the module window to open: on the first module whose timer runs, and on the command module.
struct SelectBuildingOrUpgradingModuleSignal : Signal<> {};
struct SelectCommandModuleSignal : Signal<> {};

// What the events of a module's view carry.
struct ModuleStateChangeEventArgs {
    EModuleState State = EModuleState::None;
};
struct SkinUpdateEventArgs {};

}  // namespace orbika::station
