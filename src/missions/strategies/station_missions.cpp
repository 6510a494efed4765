/*
 * Turns station signals into progress for the building and upgrading missions. Handlers share one
 * shape: filter the signal, change Save().CurrentValue, then call OnValueChanged(). Some kinds
 * re-read the station's module list, so their value describes the station as it stands; others
 * tally signals and keep helper sets or maps beside the value. Of those helpers, only the mining
 * counts are written through the save service, and Loaded() brings them back.
 */
#include "missions/strategies/station_missions.h"

#include <algorithm>
#include <ranges>

#include "balance/api/upgrade_cost.h"
#include "engine/data/format.h"
#include "framework/services/localization.h"
#include "framework/services/logging.h"
#include "persistence/api/save_service.h"
#include "station/api/module_register.h"
#include "station/api/station_config_provider.h"

namespace orbika::missions {

// A module at level 0 is not finished yet and is left out; an empty type accepts every type.
// Levels 0, 1 and 3 give 2.
int FinishedModules(station::IStationConfigProvider& station, std::optional<EModuleType> type) {
    int count = 0;
    for (const station::ModulePtr& module : station.ModuleRegister().ModulesList())
        if (module->Level() > 0 && (!type || module->ModuleType() == *type)) ++count;
    return count;
}

// Module levels

void AUpgradeModulesByLevelMission::CheckLevels() {
    std::vector<station::ModulePtr> modules;
    for (const station::ModulePtr& module : _station->ModuleRegister().ModulesList())
        if (module->ModuleType() == _rule.Type) modules.push_back(module);
    // With no module of the type, the stored value stays as it was and only the log tells of it.
    if (modules.empty()) {
        _logger->PrintLog(Format("Need build {0} module", EnumName(_rule.Type)), "Missions", LogType::Error);
        return;
    }
    // Entries are matched as parts of a module id, and an empty list means no narrowing.
    if (!_rule.ModulesIds.empty()) {
        std::erase_if(modules, [this](const station::ModulePtr& module) {
            return std::ranges::none_of(
                _rule.ModulesIds, [&](const std::string& id) { return module->Id().find(id) != std::string::npos; });
        });
    }
    // The id filter may have removed everything, and std::ranges::max below must not be given an
    // empty range.
    if (modules.empty()) return;
    // For modules at levels 1, 3 and 4 with a required level of 3, this branch stores 2, the
    // number that got there; the other stores 4, the highest level.
    if (_rule.MustUpdateAllModules) {
        Save().CurrentValue = static_cast<double>(std::ranges::count_if(
            modules, [this](const station::ModulePtr& m) { return m->Level() >= _rule.ModuleLevelRequired; }));
    } else {
        Save().CurrentValue =
            std::ranges::max(modules, {}, [](const station::ModulePtr& m) { return m->Level(); })->Level();
    }
}

void AUpgradeModulesByLevelMission::OnSignal(const station::StationModuleUpgradedSignalArgs& args) {
    if (args.ModuleType() != _rule.Type || args.ModuleLevel() <= Save().CurrentValue) return;
    CheckLevels();
    OnValueChanged();
}

IconType AUpgradeModulesByLevelMission::GetIconType() const {
    // When all modules must reach a level, the objective is a number of modules, so the rank shown
    // comes from the required level instead.
    const int n = _rule.MustUpdateAllModules && !_rule.IconFromObjective ? _rule.ModuleLevelRequired
                                                                         : static_cast<int>(ObjectiveQuantity());
    // Targets past the fifth rank show the highest rank.
    const int rank = std::clamp(n, 1, 5);
    // Relies on the five rank icons having consecutive enum values: a target of 7 is clamped to 5
    // and lands 4 past the first.
    return static_cast<IconType>(static_cast<int>(IconType::UpgradeModuleRank1) + rank - 1);
}

std::string AUpgradeModulesByLevelMission::Objective() {
    return Format(Translate(LocalizationKey()), MissionExtensions::RomeNumberOrDigits(ObjectiveQuantity()));
}

std::optional<std::string> AUpgradeModulesByLevelMission::Details() {
    if (Config().DetailsLocalizationKey.empty()) return std::nullopt;
    return Format(Translate(DetailsLocalizationKey()), MissionExtensions::RomeNumberOrDigits(ObjectiveQuantity()));
}

// Equipment

void UpgradeAnyEquipmentToLevel::OnInitializeDefaultValue() {
    Save().BaseValue = Save().CurrentValue = 0;
    _counts.clear();
}

void UpgradeAnyEquipmentToLevel::OnSignal(station::ModulePtr, station::UnitPtr unit) {
    if (!unit || (!_idEquipment.empty() && unit->Id().find(_idEquipment) == std::string::npos)) return;
    // Counts signals per piece, not the piece's level.
    ++_counts[unit->Id()];
    int most = 0;
    for (const auto& [id, count] : _counts) most = std::max(most, count);

    // Only a new maximum is reported: with counts 2 and 1, raising the second to 2 changes
    // nothing.
    if (most <= Save().CurrentValue) return;
    Save().CurrentValue = most;
    OnValueChanged();
}

void BuildNewBunkBeds::OnSignal(station::ModulePtr, station::UnitPtr unit) {
    // Level 1 marks a purchase; later upgrades of the same bed arrive with a higher level and are
    // skipped.
    if (!unit || unit->Id().find("equipment-bunkbed") == std::string::npos || unit->Level() != 1) return;
    ++Save().CurrentValue;
    OnValueChanged();
}

void UpgradeEquipmentFromDifferentModules::OnSignal(station::ModulePtr module, station::UnitPtr) {
    // insert() reports false for an id already in the set, so a module's second upgrade stops
    // here.
    if (!module || !_counted.insert(module->Id()).second) return;
    ++Save().CurrentValue;
    OnValueChanged();
}

void UpgradePiecesEquipment::OnSignal(station::ModulePtr, station::UnitPtr unit) {
    // The level test comes before the insert, so buying a piece does not use up its one count.
    if (!unit || unit->Level() <= 1 || !_counted.insert(unit->Id()).second) return;
    ++Save().CurrentValue;
    OnValueChanged();
}

void UpgradeMiningEquipmentToLevel::OnInitializeDefaultValue() {
    // Counts of an earlier mission of the kind never carry into this one.
    _counts.clear();
    // The stored copy has to go too, or Loaded() would read the old counts back.
    _saves->DeleteSave(kMiningEquipmentUpgradeKey);
}

void UpgradeMiningEquipmentToLevel::Loaded() {
    std::map<std::string, int> saved;
    // Loading into a local map leaves _counts untouched when nothing could be loaded.
    if (_saves->TryToLoad(kMiningEquipmentUpgradeKey, saved)) _counts = std::move(saved);
}

void UpgradeMiningEquipmentToLevel::OnSignal(station::ModulePtr module, station::UnitPtr unit) {
    if (!module || !unit || module->ModuleType() != EModuleType::MiningModule) return;
    ++_counts[unit->Id()];
    // Saved before the early return, because a first or second upgrade moves no progress yet still
    // counts towards the third.
    _saves->Save(_counts, kMiningEquipmentUpgradeKey);
    // Counts of 3, 2 and 5 give 2 pieces.
    const auto upgradedThrice = std::ranges::count_if(_counts, [](const auto& entry) { return entry.second > 2; });
    if (upgradedThrice <= Save().CurrentValue) return;
    Save().CurrentValue = static_cast<double>(upgradedThrice);
    OnValueChanged();
}

void SpentOnUpgradeMission::OnSignal(station::ModulePtr, station::UnitPtr unit) {
    if (!unit || unit->Level() <= 1 || !unit->Cost()) return;
    const balance::UpgradeCurrencies& price = unit->Cost()->Value();
    // Only the first currency of the price is counted; an upgrade without one adds nothing.
    if (price.empty() || !price.front()) return;
    // Each price is truncated before adding, so 10.9 and 5.9 add 15, not 16.
    Save().CurrentValue += WholePart(price.front()->Amount());
    OnValueChanged();
}

bool AUpgradeEquipmentMission::Matches(const std::string& unitId) const {
    // The emptiness test matters: find() with an empty text succeeds on any id.
    if (!_equipmentId.empty() && unitId.find(_equipmentId) != std::string::npos) return true;
    return std::ranges::any_of(_equipmentIds,
                               [&](const std::string& id) { return unitId.find(id) != std::string::npos; });
}

std::optional<double> AUpgradeEquipmentMission::Measure() {
    // Stays empty when the station has no modules, and Remeasure() then keeps the stored value. A
    // module without a matching piece contributes 0.
    std::optional<double> highest;
    for (const station::ModulePtr& module : _station->ModuleRegister().ModulesList()) {
        int level = 0;
        for (const station::UnitPtr& unit : module->EquipmentModels()) {
            if (unit && Matches(unit->Id())) {
                level = unit->Level();
                break;
            }
        }
        highest = std::max(highest.value_or(0), static_cast<double>(level));
    }
    return highest;
}

void AUpgradeEquipmentMission::OnSignal(station::ModulePtr, station::UnitPtr unit) {
    if (!unit) return;
    const std::string& id = unit->Id();
    if (!_equipmentIds.empty() && std::ranges::none_of(_equipmentIds, [&](const std::string& part) {
            return id.find(part) != std::string::npos;
        }))
        return;
    if (!_equipmentId.empty() && id.find(_equipmentId) == std::string::npos) return;
    // The signal carries the upgraded piece, so its level is compared directly, without another
    // pass over the station.
    if (unit->Level() <= Save().CurrentValue) return;
    Save().CurrentValue = unit->Level();
    OnValueChanged();
}

}  // namespace orbika::missions
