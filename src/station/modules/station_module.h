#pragma once

#include <optional>

#include "station/api/module.h"

namespace orbika::sdk {
class IBuildingAnalyticsServiceProvider;
class IEconomicsAnalyticsProvider;
}  // namespace orbika::sdk

namespace orbika::station {

struct SpentMoneyOnUpgradeModuleSignal;
struct UpgradeEquipmentSignal;

// Who hears of a module's purchases. Any of them may be unset.
struct PurchaseListeners {
    Ref<sdk::IEconomicsAnalyticsProvider> EconomicsAnalytics;
    Ref<sdk::IBuildingAnalyticsServiceProvider> BuildingAnalytics;
    Ref<UpgradeEquipmentSignal> EquipmentUpgraded;
    Ref<SpentMoneyOnUpgradeModuleSignal> MoneySpent;
};

// The model behind a module. The module factory makes it, and it lasts as long as the game scene.
class StationModule final : public Object, public IModule {
public:
    StationModule(std::string id, int index, ModuleConfigPtr config, UnitPtr unit, EquipmentMap equipment,
                  PurchaseListeners listeners);

    ModulePtr Shared() override { return SharedFrom(this); }

    // What it is
    const std::string& Id() const override { return _id; }
    int Idx() const override { return _idx; }
    const std::string& ModelId() const override { return _unit->Id(); }
    // The id of its config.
    const std::string& OriginalModelId() const { return _unit->OriginalId(); }
    EModuleType ModuleType() const override { return _config->ModuleType; }
    const ModuleConfigPtr& ModuleConfig() const override { return _config; }
    const std::string& ModuleName() const override { return _unit->Name(); }
    std::string ModuleDescription() const override { return _unit->Description(); }
    const std::string& ImageSource() const override { return _unit->ImageSource(); }

    // Level and abilities
    int Level() const override { return _unit->Level(); }
    const balance::UnitModel& Unit() const { return *_unit; }
    int MaximumLevel() const override { return _unit->MaxLevel(); }
    const std::vector<balance::UnitAbility>& ModuleAbilities() const override { return _unit->Abilities(); }
    double GetAbilityValueByType(balance::EAbilityType type) const override;
    double GetAbilityValueByLevel(const balance::UnitAbility& ability, int requiredLevel) const override;

    // Room for crew and shuttles
    int MaxCrewSize() const override;
    int AbsolutMaxCrewSize() const override;
    int LevelOfSlot(int slotNumber) const override;
    int MaxShuttleCount() const override;

    // Buying
    // Pays the catalogue's price and starts the first construction. Changes nothing when it gives false.
    // The price grows with the number of its type built before it, which is its index unless a module of its kind
    // was left out below it.
    bool Build(const balance::UpgradeCurrencies& balance, std::optional<int> numberBuilt = std::nullopt);
    balance::IUpgradeCost* ConstructionCost() const override { return _unit->Cost(); }
    double CostNextUpdate() const override;
    bool UpgradeToNextLevel(const balance::UpgradeCurrencies& balance) override;

    // The timer
    float ConstructionTime() const override { return static_cast<float>(_unit->UnlockTime()); }
    float RequestedConstructionTime() const { return static_cast<float>(_unit->RequestedUnlockTime()); }
    float TimeLeft() const override { return static_cast<float>(_unit->TimeToUnlock()); }
    bool IsInUnlockProcess() const override { return _unit->LockStatus() == balance::LockStatuses::InProgress; }
    bool IsUpgradeSkipped() const { return _unit->IsUpgradeSkipped(); }
    int RvUsedCount() const override { return _unit->RvUsedCount; }
    bool TrySkipUpgradeTime() override { return _unit->TrySkipUnlock(); }
    void RewindUpgradeTime(double seconds, int videosUsed = 0) override;

    // Equipment
    const std::vector<UnitPtr>& EquipmentModels() const override { return _equipmentModels; }
    const EquipmentMap& EquipmentConfigs() const override { return _equipmentConfigs; }
    bool UpgradeEquipment(const UnitPtr& equipment, const balance::UpgradeCurrencies& balance) override;
    void SelectEquipment(const std::string& equipmentId) override;
    void DeselectEquipment(const std::string& equipmentId) override;
    void DeselectAllEquipment() override;

    // Its place on the grid
    // Where its origin cell lies in the world.
    Vec3 ModulePosition{0};
    // In cells.
    int Size() const { return static_cast<int>(Shape().size()); }
    const std::vector<CellPtr>& OccupiedCells() const override { return _occupiedCells; }
    void SetOccupiedCells(std::vector<CellPtr> cells) override;
    const std::vector<Coordinate2D>& OccupiedCellsIDXs() const override { return _occupiedCellsIDXs; }
    // For a mirrored view. The saved coordinates keep their order, because every restore mirrors the module again.
    void SwapCells();

    // Docking
    void SetDockingSocketsNumber(std::vector<Ref<IDockingSocket>> sockets);
    const std::vector<Ref<IDockingSocket>>& DockingSockets() const override { return _dockingSockets; }
    std::vector<Ref<IDockingSocket>> GetCellsDockingSockets(const CellPtr& cell) const override;
    std::vector<ModulePtr> Neighbors() const override;
    bool AddNeighbor(const ModulePtr& module) override;

private:
    // A price in a unit's first currency, and how much of that the player had before paying.
    struct Bill {
        double Price = 0;
        double Balance = 0;
    };
    static Bill BillFor(const balance::UnitModel& unit, const balance::UpgradeCurrencies& balance);
    void ReportSpending(const balance::UnitModel& unit, const char* reason, Bill bill) const;
    void ReportEquipment(const balance::UnitModel& equipment, bool isFirstLevel, Bill bill) const;

    void OnUnlockStarted(balance::IUnlockableUnit& unit);
    void OnUnlockFinished(balance::IUnlockableUnit& unit);

    std::string _id;
    int _idx;
    ModuleConfigPtr _config;
    UnitPtr _unit;
    EquipmentMap _equipmentConfigs;
    std::vector<UnitPtr> _equipmentModels;
    PurchaseListeners _listeners;

    std::vector<CellPtr> _occupiedCells;
    std::vector<Coordinate2D> _occupiedCellsIDXs;
    std::vector<Ref<IDockingSocket>> _dockingSockets;
    OrderedMap<CellPtr, std::vector<Ref<IDockingSocket>>> _socketsByCell;
    // Weak, since neighbours name each other.
    OrderedSet<Ref<IModule>> _neighbors;
};

}  // namespace orbika::station
