#pragma once

#include <algorithm>

#include "balance/api/unit_model.h"
#include "station/api/grid.h"
#include "station/api/module_configs.h"
#include "station/api/module_register.h"

namespace orbika::station {

using UnitPtr = std::shared_ptr<balance::UnitModel>;
// A module's equipment units, each with its own copy of its config.
using EquipmentMap = OrderedMap<UnitPtr, std::shared_ptr<EquipmentConfig>>;

// What a module's events carry

struct ModuleUnlockStartEventArgs {
    Ref<balance::IUnlockableUnit> Unit;
};

struct ModuleUnlockFinishEventArgs {
    Ref<balance::IUnlockableUnit> Unit;
};

struct StationUpgradeEventArgs {};

struct ModuleEquipmentSelectedEventArgs {
    std::string EquipmentId;
};

struct ModuleEquipmentUpgradeEventArgs {
    std::string Id;
    int Level = 0;
    int MaxLevel = 0;
    // The rank of the band that holds the level, or -1 when none does.
    int VisualLevel = -1;

    // For a piece of equipment as it is now.
    static ModuleEquipmentUpgradeEventArgs Of(const balance::UnitModel& equipment);
};

// As much of a module as it takes to find its equipment.
class IModuleIdentifier {
public:
    virtual ~IModuleIdentifier() = default;

    // The config's id, a dash and the index: "power-module-0".
    virtual const std::string& Id() const = 0;
    virtual EModuleType ModuleType() const = 0;
    // Their ids run "power-module-equipment-battery-0".
    virtual const std::vector<UnitPtr>& EquipmentModels() const = 0;
};

// A module on the station: its unit with the level, price and timer, its place on the grid, and its equipment.
class IModule : public IModuleIdentifier {
public:
    // For a listener that wants to keep the sender of an event.
    virtual ModulePtr Shared() = 0;

    // What it is
    // Its index among the modules of its type, from 0.
    virtual int Idx() const = 0;
    virtual const std::string& ModelId() const = 0;
    virtual const ModuleConfigPtr& ModuleConfig() const = 0;
    std::string ModuleTypeString() const { return EnumName(ModuleType()); }
    // Localisation terms. The name takes `Idx() + 1` as {0}.
    virtual const std::string& ModuleName() const = 0;
    virtual std::string ModuleDescription() const = 0;
    virtual const std::string& ImageSource() const = 0;
    const std::string& IconBGColor() const { return ModuleConfig()->IconBGColor; }
    const std::string& PreviewIconAssetName() const { return ModuleConfig()->PreviewIconAssetName; }

    // Written by its view, and saved with its placement.
    EModuleState ModuleState = EModuleState::None;
    // Set by the station's resources once they have set the module up.
    bool IsInitialized = false;

    // Level and abilities. The level is 0 during the first construction, and rises only when a timer ends.
    virtual int Level() const = 0;
    int CurrentLevel() const { return Level(); }
    virtual int MaximumLevel() const = 0;
    bool IsMaxLevel() const { return Level() >= MaximumLevel(); }
    virtual const std::vector<balance::UnitAbility>& ModuleAbilities() const = 0;
    virtual double GetAbilityValueByType(balance::EAbilityType type) const = 0;
    virtual double GetAbilityValueByLevel(const balance::UnitAbility& ability, int requiredLevel) const = 0;

    // Room for crew and shuttles
    // 0 during the first construction.
    virtual int MaxCrewSize() const = 0;
    virtual int AbsolutMaxCrewSize() const = 0;
    // The first level with exactly that many crew slots; the smallest int when there is none.
    virtual int LevelOfSlot(int slotNumber) const = 0;
    // The shuttle slots that the level opens under the config in use: those in which a shuttle may be bought.
    virtual int MaxShuttleCount() const = 0;
    // One past the last slot that holds a bought shuttle, told by the module's fleet as each one flies.
    int BoughtShuttleSlots = 0;
    // The shuttle slots that stand: those that the level opens, and each one up to the last that holds a bought
    // shuttle. A config bounds what may be bought, never what was: one published that opens fewer slots than the
    // player bought shuttles leaves them flying, in their slots, with their pilots.
    int ShuttleSlots() const { return std::max(MaxShuttleCount(), BoughtShuttleSlots); }
    const std::vector<crew::ECrewMemberOccupation>& RecommendedOccupations() const {
        return ModuleConfig()->RecommendedOccupations;
    }

    // The next level
    // Off while the module is shut off.
    bool CanBeUpgraded = true;
    virtual balance::IUpgradeCost* ConstructionCost() const = 0;
    virtual double CostNextUpdate() const = 0;
    virtual bool UpgradeToNextLevel(const balance::UpgradeCurrencies& balance) = 0;

    // Its timer, in seconds
    virtual float ConstructionTime() const = 0;
    virtual float TimeLeft() const = 0;
    virtual bool IsInUnlockProcess() const = 0;
    bool IsUpgradeInProcess() const { return IsInUnlockProcess() && CurrentLevel() > 0; }
    virtual int RvUsedCount() const = 0;
    // Stops the timer now; the level rises at the units' next tick.
    virtual bool TrySkipUpgradeTime() = 0;
    // When this uses up the time, the level rises inside the call.
    virtual void RewindUpgradeTime(double seconds, int videosUsed = 0) = 0;

    // A construction or an upgrade began; the first construction ended; an upgrade ended.
    Event<IModule&, const ModuleUnlockStartEventArgs&> OnUnlockStartEventHandler;
    Event<IModule&, const ModuleUnlockFinishEventArgs&> OnUnlockFinishedEventHandler;
    Event<IModule&, const StationUpgradeEventArgs&> OnUpgradeHandler;

    // Equipment
    virtual const EquipmentMap& EquipmentConfigs() const = 0;
    virtual bool UpgradeEquipment(const UnitPtr& equipment, const balance::UpgradeCurrencies& balance) = 0;
    virtual void SelectEquipment(const std::string& equipmentId) = 0;
    virtual void DeselectEquipment(const std::string& equipmentId) = 0;
    virtual void DeselectAllEquipment() = 0;

    Event<IModule&, const ModuleEquipmentUpgradeEventArgs&> OnEquipmentUpgradeEventHandler;
    Event<IModule&, const ModuleEquipmentSelectedEventArgs&> OnSelectModuleEquipmentEventHandler;
    Event<IModule&, const ModuleEquipmentSelectedEventArgs&> OnDeselectModuleEquipmentEventHandler;

    // Its place on the grid
    Coordinate2D OriginInGrid;
    // From the cell that it was docked to, to its own nearest cell.
    Coordinate2D BuildDirection;
    EModuleLookDirection LookDirection = EModuleLookDirection::PosY;
    Quat Rotation() const { return Euler(0, 90.0f * static_cast<float>(LookDirection), 0); }
    const ModuleShape& Shape() const { return ModuleConfig()->Shape; }
    virtual const std::vector<CellPtr>& OccupiedCells() const = 0;
    virtual void SetOccupiedCells(std::vector<CellPtr> cells) = 0;
    virtual const std::vector<Coordinate2D>& OccupiedCellsIDXs() const = 0;

    // Docking
    virtual const std::vector<Ref<IDockingSocket>>& DockingSockets() const = 0;
    virtual std::vector<Ref<IDockingSocket>> GetCellsDockingSockets(const CellPtr& cell) const = 0;
    int MaxNeighborCount() const { return static_cast<int>(DockingSockets().size()); }
    virtual std::vector<ModulePtr> Neighbors() const = 0;
    // False for the module itself and for a known neighbour.
    virtual bool AddNeighbor(const ModulePtr& module) = 0;
};

}  // namespace orbika::station
