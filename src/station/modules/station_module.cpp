#include "station/modules/station_module.h"

#include <algorithm>
#include <limits>

#include "sdk/api/station_analytics.h"
#include "station/api/station_signals.h"
#include "station/modules/construction_terms.h"

namespace orbika::station {
namespace {

// Levels past either end of a table take its nearest row.
template <class Row>
const Row& RowOfLevel(const std::vector<Row>& table, int level) {
    return table[std::clamp(level - 1, 0, static_cast<int>(table.size()) - 1)];
}

// Pays all of a price or none of it, with another amount in place of its first currency's.
bool TryPayWithFirstAmount(const balance::UpgradeCurrencies& price, double firstAmount,
                           const balance::UpgradeCurrencies& balance) {
    std::vector<std::pair<balance::IUpgradeCurrency*, double>> payments;
    for (const auto& entry : price) {
        const double amount = payments.empty() ? firstAmount : entry->Amount();
        balance::IUpgradeCurrency* held = balance::FindCurrency(balance, entry->Id());
        const bool isCovered = held && amount <= held->Amount();
        if (!isCovered) return false;
        payments.emplace_back(held, amount);
    }
    for (const auto& [held, amount] : payments) held->SetAmount(held->Amount() - amount);
    return true;
}

}  // namespace

StationModule::StationModule(std::string id, int index, ModuleConfigPtr config, UnitPtr unit, EquipmentMap equipment,
                             PurchaseListeners listeners)
    : _id(std::move(id)),
      _idx(index),
      _config(std::move(config)),
      _unit(std::move(unit)),
      _equipmentConfigs(std::move(equipment)),
      _equipmentModels(_equipmentConfigs.Keys()),
      _listeners(std::move(listeners)) {
    _unit->OnUnlockStarted.Add(this, &StationModule::OnUnlockStarted);
    _unit->OnUnlockFinished.Add(this, &StationModule::OnUnlockFinished);
}

double StationModule::GetAbilityValueByType(balance::EAbilityType type) const {
    return _unit->GetAbilityValueByType(type);
}

double StationModule::GetAbilityValueByLevel(const balance::UnitAbility& ability, int requiredLevel) const {
    return _unit->GetAbilityValueByLevel(ability, requiredLevel);
}

// Room for crew and shuttles

int StationModule::MaxCrewSize() const {
    if (_config->MaxCrewCount.empty() || Level() < 1) return 0;
    return RowOfLevel(_config->MaxCrewCount, Level()).MaxCrewCount;
}

int StationModule::AbsolutMaxCrewSize() const {
    return _config->MaxCrewCount.empty() ? 0 : _config->MaxCrewCount.back().MaxCrewCount;
}

int StationModule::LevelOfSlot(int slotNumber) const {
    const std::vector<CrewSizePerLevelConfig>& table = _config->MaxCrewCount;
    const auto row = std::ranges::find(table, slotNumber, &CrewSizePerLevelConfig::MaxCrewCount);
    return row == table.end() ? std::numeric_limits<int>::min() : static_cast<int>(row - table.begin()) + 1;
}

int StationModule::MaxShuttleCount() const {
    return _config->MaxShuttleCount.empty() ? 0 : RowOfLevel(_config->MaxShuttleCount, Level()).MaxShuttleCount;
}

// Buying

double StationModule::CostNextUpdate() const { return ConstructionTerms::BasePrice(*_unit); }

bool StationModule::Build(const balance::UpgradeCurrencies& balance, std::optional<int> numberBuilt) {
    if (IsInUnlockProcess()) return false;

    // The unit knows only the base price, so the module pays for it.
    Bill bill = BillFor(*_unit, balance);
    bill.Price = ConstructionTerms::Price(*_unit, ModuleType(), numberBuilt.value_or(_idx));
    const balance::IUpgradeCost* cost = _unit->Cost();
    if (cost && !TryPayWithFirstAmount(cost->Value(), bill.Price, balance)) return false;

    _unit->TryUpgrade();
    ReportSpending(*_unit, "purchase", bill);
    return true;
}

bool StationModule::UpgradeToNextLevel(const balance::UpgradeCurrencies& balance) {
    if (!CanBeUpgraded || IsInUnlockProcess() || IsMaxLevel() || _unit->IsLevelStepPending()) return false;

    const Bill bill = BillFor(*_unit, balance);
    if (!_unit->TryBuy(balance)) return false;

    if (_listeners.MoneySpent) _listeners.MoneySpent->Dispatch(Shared(), bill.Price);
    ReportSpending(*_unit, "upgrade", bill);
    if (!_unit->IsUnlockable()) OnUpgradeHandler.Invoke(*this, {});
    return true;
}

bool StationModule::UpgradeEquipment(const UnitPtr& equipment, const balance::UpgradeCurrencies& balance) {
    const Bill bill = BillFor(*equipment, balance);
    const bool isFirstLevel = equipment->Level() == 0;
    if (equipment->IsMaxLevel() || !equipment->TryBuy(balance)) return false;

    if (_listeners.EquipmentUpgraded) _listeners.EquipmentUpgraded->Dispatch(Shared(), equipment);
    OnEquipmentUpgradeEventHandler.Invoke(*this, ModuleEquipmentUpgradeEventArgs::Of(*equipment));
    ReportSpending(*equipment, isFirstLevel ? "purchase_equipment" : "upgrade_equipment", bill);
    ReportEquipment(*equipment, isFirstLevel, bill);
    return true;
}

StationModule::Bill StationModule::BillFor(const balance::UnitModel& unit, const balance::UpgradeCurrencies& balance) {
    const balance::IUpgradeCost* cost = unit.Cost();
    if (!cost || cost->Value().empty()) return {};

    const balance::IUpgradeCurrency& price = *cost->Value().front();
    const balance::IUpgradeCurrency* held = balance::FindCurrency(balance, price.Id());
    return {price.Amount(), held ? held->Amount() : 0};
}

void StationModule::ReportSpending(const balance::UnitModel& unit, const char* reason, Bill bill) const {
    if (!_listeners.EconomicsAnalytics) return;
    _listeners.EconomicsAnalytics->OnScSpent(unit.OriginalId(), reason, ToUInt64(bill.Price), ToUInt64(bill.Balance),
                                             ModelId(), Level(), unit.Id());
}

void StationModule::ReportEquipment(const balance::UnitModel& equipment, bool isFirstLevel, Bill bill) const {
    using Analytics = sdk::IBuildingAnalyticsServiceProvider;
    if (!_listeners.BuildingAnalytics) return;

    const auto report = isFirstLevel ? &Analytics::OnModuleEquipmentPurchase : &Analytics::OnModuleEquipmentUpgrade;
    std::invoke(report, *_listeners.BuildingAnalytics, _id, ModuleType(), equipment.Id(), Level(), equipment.Level(),
                bill.Price, bill.Balance);
}

// The timer

void StationModule::RewindUpgradeTime(double seconds, int videosUsed) {
    // A video may end after the timer has. Its cut must not come off the next level's wait.
    if (_unit->LockStatus() == balance::LockStatuses::Locked || !_unit->IsUnlockable()) return;

    _unit->RewindUnlockTime(seconds, videosUsed);
}

void StationModule::OnUnlockStarted(balance::IUnlockableUnit& unit) { OnUnlockStartEventHandler.Invoke(*this, {unit}); }

void StationModule::OnUnlockFinished(balance::IUnlockableUnit& unit) {
    if (Level() == 1) {
        OnUnlockFinishedEventHandler.Invoke(*this, {unit});
    } else {
        OnUpgradeHandler.Invoke(*this, {});
    }
}

// Selecting equipment

void StationModule::SelectEquipment(const std::string& equipmentId) {
    OnSelectModuleEquipmentEventHandler.Invoke(*this, {equipmentId});
}

void StationModule::DeselectEquipment(const std::string& equipmentId) {
    OnDeselectModuleEquipmentEventHandler.Invoke(*this, {equipmentId});
}

void StationModule::DeselectAllEquipment() {
    for (const UnitPtr& equipment : _equipmentModels) DeselectEquipment(equipment->Id());
}

// Its place on the grid

void StationModule::SetOccupiedCells(std::vector<CellPtr> cells) {
    _occupiedCells = std::move(cells);
    _occupiedCellsIDXs.clear();
    for (const CellPtr& cell : _occupiedCells) _occupiedCellsIDXs.push_back(cell->GridCoordinate());
}

void StationModule::SwapCells() {
    if (_occupiedCells.size() >= 2) std::swap(_occupiedCells[0], _occupiedCells[1]);
}

// Docking

void StationModule::SetDockingSocketsNumber(std::vector<Ref<IDockingSocket>> sockets) {
    _dockingSockets = std::move(sockets);
    for (const Ref<IDockingSocket>& socket : _dockingSockets) {
        if (const CellPtr cell = socket->NearestCell()) _socketsByCell[cell].push_back(socket);
    }
}

std::vector<Ref<IDockingSocket>> StationModule::GetCellsDockingSockets(const CellPtr& cell) const {
    return _socketsByCell.GetOr(cell);
}

std::vector<ModulePtr> StationModule::Neighbors() const {
    std::vector<ModulePtr> neighbors;
    for (const Ref<IModule>& neighbor : _neighbors) {
        if (neighbor) neighbors.push_back(neighbor->Shared());
    }
    return neighbors;
}

bool StationModule::AddNeighbor(const ModulePtr& module) {
    return module.get() != this && _neighbors.insert(module.get());
}

}  // namespace orbika::station
