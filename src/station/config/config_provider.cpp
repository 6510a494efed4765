#include "station/config/config_provider.h"

#include <algorithm>
#include <limits>

#include "balance/api/save_names.h"
#include "balance/api/unit_model.h"
#include "engine/data/strings.h"
#include "framework/providers/app_events_provider.h"
#include "framework/services/logging.h"
#include "mining/api/shuttle_saves.h"
#include "persistence/api/save_service.h"
#include "station/api/module_ids.h"
#include "station/api/starting_station.h"
#include "station/modules/construction_terms.h"
#include "station/modules/try_save.h"

namespace orbika::station {
namespace {

constexpr int kUnlistedLimit = std::numeric_limits<int>::min();

// A row may list these, but the station is full without them.
constexpr EModuleType kUnavailableTypes[] = {EModuleType::InfirmaryModule, EModuleType::ExpeditionModule,
                                             EModuleType::MilitaryModule};

// The catalogue's file has only what its rows need; the rest is the module config's to say.
void UpdateFromUnit(StationModuleConfig& entry, const balance::UnitModel& unit) {
    entry.Description = unit.Description();
    entry.Name = unit.Name();
    entry.Abilities = unit.Abilities();
    entry.PrimaryModifier = unit.PrimaryModifier();
    entry.SecondaryModifier = unit.SecondaryModifier();
}

}  // namespace

void StationConfigProvider::Initialize(const StationTuning& tuning) {
    _config = tuning.Levels;
    _moduleTemplatesCatalog = tuning.Catalog;
    _unitConfigCollection = tuning.Modules;
    // A kind's shape has one home, its module's config, which the preview, the build and the start all read.
    for (const ModuleConfigPtr& entry : _moduleTemplatesCatalog.Catalog) {
        if (const ModuleConfigPtr config = GetConfigModuleByType(entry->ModuleType); !config->Id.empty())
            entry->Shape = config->Shape;
    }
    SetEquipmentConfigs(tuning.Equipment);
    _modules.Initialize(*_saves, *_appEvents);
}

// The catalogue and the configs

ModuleCatalog StationConfigProvider::GetCatalog() {
    ModuleCatalog catalog;
    for (const ModuleConfigPtr& entry : _moduleTemplatesCatalog.Catalog) {
        if (!entry->IsBuildable) continue;

        const EModuleType type = entry->ModuleType;
        // An id of another type's config would replace the unit of a module that stands.
        if (entry->Id != GetConfigModuleByType(type)->Id) {
            Log::Error("The catalogue lists the unknown {} \"{}\".", type, entry->Id);
            continue;
        }
        const int index = NextModuleIndex(type);
        const UnitPtr unit =
            OfferUnitModel(entry->Id, ModuleId(entry->Id, index), ConstructionTerms::TimeOverride(type));
        if (!unit) continue;

        UpdateFromUnit(*entry, *unit);
        catalog[entry] = {ConstructionTerms::Price(*unit, type, _modules.NumberOfModules(type)), unit->UnlockTime()};
    }
    return catalog;
}

ModuleConfigPtr StationConfigProvider::GetConfigModuleByType(EModuleType type) const {
    const auto config = std::ranges::find(_unitConfigCollection, type, &StationModuleConfig::ModuleType);
    return config == _unitConfigCollection.end() ? std::make_shared<StationModuleConfig>() : *config;
}

std::vector<Upgrade> StationConfigProvider::GetEquipmentUpgrades(const std::string& equipmentUnitId) const {
    for (const auto& [name, config] : _equipmentConfigCollection) {
        if (Contains(equipmentUnitId, config.Id)) return config.Upgrades;
    }
    return {};
}

void StationConfigProvider::SetEquipmentConfigs(OrderedMap<std::string, EquipmentConfig> configsByName) {
    _equipmentConfigCollection = std::move(configsByName);
}

// The station table

int StationConfigProvider::StationLevel() const {
    const ModulePtr command = _modules.FirstOfType(EModuleType::CommandModule);
    return command ? command->Level() : 0;
}

bool StationConfigProvider::MaximumStationModuleLevel() const {
    return std::ranges::all_of(_config.StationConfigs, [level = StationLevel()](const StationPerLevelConfig& row) {
        return row.Level <= level;
    });
}

const StationPerLevelConfig* StationConfigProvider::RowOfLevel(int level) const {
    const StationPerLevelConfig* found = nullptr;
    for (const StationPerLevelConfig& row : _config.StationConfigs) {
        if (row.Level <= level && (!found || row.Level > found->Level)) found = &row;
    }
    return found;
}

const OrderedMap<EModuleType, int>& StationConfigProvider::LimitsOfLevel(int level) const {
    static const OrderedMap<EModuleType, int> kNone;
    if (const StationPerLevelConfig* row = RowOfLevel(level)) return row->ModuleConfig;
    return _config.StationConfigs.empty() ? kNone : _config.StationConfigs.front().ModuleConfig;
}

// The size that the station has at the level after `level`.
int StationConfigProvider::StationSizeForLevel(int level) const {
    int size = 0;
    for (const auto& [type, limit] : LimitsOfLevel(level + 1)) size += limit;
    return size;
}

bool StationConfigProvider::IsFullStation() const {
    int availableSize = StationSize();
    for (const EModuleType type : kUnavailableTypes) availableSize -= LimitsOfLevel(StationLevel()).GetOr(type);
    return _modules.Size() >= availableSize;
}

int StationConfigProvider::GetModuleLimit(EModuleType type, int commandModuleLevel) const {
    if (type == EModuleType::CommandModule) return 1;
    const StationPerLevelConfig* row = RowOfLevel(commandModuleLevel);
    return row ? row->ModuleConfig.GetOr(type, kUnlistedLimit) : kUnlistedLimit;
}

int StationConfigProvider::GetDesiredStationLevelForBuild(EModuleType type, int numberBuilt) const {
    for (const StationPerLevelConfig& row : _config.StationConfigs) {
        if (row.Level >= StationLevel() && row.ModuleConfig.GetOr(type, kUnlistedLimit) > numberBuilt) return row.Level;
    }
    return 0;
}

namespace {

// Whether the first shuttle of a module at that index is saved, which a module gets as it is built, never before.
bool HoldsItsFirstShuttleAt(persistence::ISaveService& saves, const StationModuleConfig& config, int index) {
    if (config.MaxShuttleCount.empty()) return false;
    const std::string shuttle = mining::SpaceShuttleSaveData::ShuttleId(ModuleId(config.Id, index), 0);
    std::string json;
    return saves.TryReadJson(shuttle, json, {}) && !saves.IsKeptUnread(shuttle);
}

// Whether the saves under an index beside its unit's may hold a module that was built there: a piece of its equipment
// at a built level, or its first shuttle, which every built module with shuttles has. A construction begun has neither
// until a start restores it, which saves its equipment at its first levels.
bool HoldsABuiltModuleBesideItsUnitAt(persistence::ISaveService& saves, const StationModuleConfig& config, int index) {
    for (const std::string& equipment : config.Equipment.Keys()) {
        if (MayHoldABuiltModuleByWhatItHolds(saves, ModuleEquipmentId(config.Id, equipment, index))) return true;
    }
    return HoldsItsFirstShuttleAt(saves, config, index);
}

// Or with its unit. A left-out module whose unit's save was lost keeps its index by the others, so that a module built
// later never takes up its equipment or its shuttles.
bool HoldsABuiltModuleAt(persistence::ISaveService& saves, const StationModuleConfig& config, int index) {
    return MayHoldABuiltModuleByWhatItHolds(saves, ModuleId(config.Id, index)) ||
           HoldsABuiltModuleBesideItsUnitAt(saves, config, index);
}

// Whether a placed module's first construction had ended by its unit's own save, whatever its placement says: its lock
// is that of a later step, not begun, or it has none left to open, as at its top. The first construction's lock is
// begun in the frame that first writes the placement, and until its step is taken the unit is saved with that lock
// running or open.
bool SavedPastItsFirstLock(persistence::ISaveService& saves, const std::string& unitId) {
    balance::UnitRecord saved;
    if (!balance::IsSafeSaveName(unitId) || saves.IsKeptUnread(unitId) || !saves.TryToLoad(unitId, saved)) return false;
    return saved.LockStatus == balance::LockStatuses::Locked ||
           (saved.LockStatus == balance::LockStatuses::Unlocked && saved.TimeToUnlock < 0);
}

}  // namespace

int StationConfigProvider::NextModuleIndex(EModuleType type) const {
    const std::vector<ModulePtr>& standing = _modules.GetModulesOfType(type);
    const ModuleConfigPtr config = GetConfigModuleByType(type);
    int index = 0;
    while (std::ranges::find(standing, index, &IModule::Idx) != standing.end() ||
           HoldsABuiltModuleAt(*_saves, *config, index)) {
        ++index;
    }
    return index;
}

bool StationConfigProvider::MayHoldABuiltModuleAt(EModuleType type, int index) const {
    return MayHoldABuiltModule(*_saves, ModuleId(GetConfigModuleByType(type)->Id, index));
}

bool StationConfigProvider::ReadsABuiltModuleAt(EModuleType type, int index) const {
    return IsThereAndHoldsABuiltModule(*_saves, ModuleId(GetConfigModuleByType(type)->Id, index));
}

bool StationConfigProvider::HasAUnitSaveAt(EModuleType type, int index) const {
    return HasAUnitSave(*_saves, ModuleId(GetConfigModuleByType(type)->Id, index));
}

// Units

UnitPtr StationConfigProvider::CreateUnitModel(const std::string& templateId, const std::string& requiredId,
                                               int initialLevel, float constructionTime) {
    return MakeUnitModel(templateId, requiredId, initialLevel, constructionTime, std::nullopt);
}

// The catalogue's offer of a module not built tells its price and its wait, and is no unit of the game: it is neither
// registered nor saved, so no save point writes it and no start reads it as a module, where a published initial level
// above 0 wrote the offer at that level under the next index, and the next start stood it as a module built there,
// unpaid and past the kind's limit.
UnitPtr StationConfigProvider::OfferUnitModel(const std::string& templateId, const std::string& requiredId,
                                              float constructionTime) {
    const std::optional<balance::UnitConfig> config = UnitConfigOf(templateId, requiredId, 0, constructionTime);
    return config ? balance::UnitModelFactory::Get(*config, *_saves, *_logger) : nullptr;
}

std::optional<balance::UnitConfig> StationConfigProvider::UnitConfigOf(const std::string& templateId,
                                                                       const std::string& requiredId, int initialLevel,
                                                                       float constructionTime) const {
    const auto source = std::ranges::find(_unitConfigCollection, templateId, &StationModuleConfig::Id);
    if (source == _unitConfigCollection.end()) {
        Log::Error("There is no module config with the id \"{}\".", templateId);
        return std::nullopt;
    }

    // A copy, so the template keeps its own construction time.
    balance::UnitConfig config = (*source)->ToUnitConfig();
    config.Id = requiredId;
    config.OriginalId = templateId;
    if (initialLevel > 0) config.InitialLevel = initialLevel;
    if (constructionTime > 0 && !config.UnitLocks.empty()) config.UnitLocks.front().UnlockTime = constructionTime;
    return config;
}

UnitPtr StationConfigProvider::RestoreUnitModel(const std::string& templateId, int index, EModuleState placedAs) {
    return MakeUnitModel(templateId, ModuleId(templateId, index), 0, 0,
                         Placed{index, IsAStateOfABuiltModule(placedAs), placedAs == EModuleState::InUpgrade});
}

UnitPtr StationConfigProvider::MakeUnitModel(const std::string& templateId, const std::string& requiredId,
                                             int initialLevel, float constructionTime, std::optional<Placed> placed) {
    std::optional<balance::UnitConfig> made = UnitConfigOf(templateId, requiredId, initialLevel, constructionTime);
    if (!made) return nullptr;
    balance::UnitConfig& config = *made;
    const auto source = std::ranges::find(_unitConfigCollection, templateId, &StationModuleConfig::Id);
    // Its unit's lock tells that the first construction had ended, and so does its first shuttle, whatever its
    // placement says (a running lock is then an upgrade's); else a placement past it, with what its other saves hold,
    // does. A construction restored once has its equipment saved at its first levels, as a module built has, so a
    // spoilt state with a running lock beside equipment alone still reads as the construction.
    if (placed &&
        (SavedPastItsFirstLock(*_saves, requiredId) || HoldsItsFirstShuttleAt(*_saves, **source, placed->Index) ||
         (placed->PastItsConstruction && HoldsABuiltModuleBesideItsUnitAt(*_saves, **source, placed->Index)))) {
        config.LeastBuiltLevel = 1;
    }
    if (placed && placed->UnderUpgrade) config.WaitUnderWay = true;

    UnitPtr unit = RegisterNewUnit(config);
    // A restored module's unit is saved only if it came out other than it was read.
    if (unit->SavedRecord() != unit->ToRecord()) TrySave(*_saves, unit->ToRecord(), unit->Id());
    return unit;
}

// A restored unit that came out other than it was read, as a level held to its range, is written so at once: a kill
// after the start then finds it held, where each later start read the same spoilt value and warned of it again.
void StationConfigProvider::KeepAsRestored(const UnitPtr& unit) {
    if (unit && unit->SavedRecord() && unit->SavedRecord() != unit->ToRecord()) {
        TrySave(*_saves, unit->ToRecord(), unit->Id());
    }
}

EquipmentMap StationConfigProvider::CreateModuleEquipmentModelsConfigs(const std::string& moduleConfigId, int index,
                                                                       const OrderedMap<std::string, int>& levelsById) {
    EquipmentMap equipment;
    for (const auto& [id, level] : levelsById) {
        // Saved now, because a restore knows nothing of the starting levels; one that has none is kept as restored.
        const UnitPtr unit = AddEquipment(equipment, moduleConfigId, id, index, level);
        if (unit && (level > 0 || unit->Level() > 0)) {
            TrySave(*_saves, unit->ToRecord(), unit->Id());
        } else {
            KeepAsRestored(unit);
        }
    }
    return equipment;
}

EquipmentMap StationConfigProvider::CreateModuleEquipmentData(const std::string& moduleConfigId,
                                                              const std::vector<std::string>& equipmentIds, int index) {
    EquipmentMap equipment;
    for (const std::string& id : equipmentIds) KeepAsRestored(AddEquipment(equipment, moduleConfigId, id, index, 0));
    return equipment;
}

UnitPtr StationConfigProvider::AddEquipment(EquipmentMap& equipment, const std::string& moduleConfigId,
                                            const std::string& equipmentId, int index, int leastLevel) {
    const auto source = std::ranges::find_if(_equipmentConfigCollection,
                                             [&](const auto& entry) { return entry.second.Id == equipmentId; });
    if (source == _equipmentConfigCollection.end()) {
        Log::Error("There is no equipment config with the id \"{}\".", equipmentId);
        return nullptr;
    }

    auto config = std::make_shared<EquipmentConfig>(source->second);
    config->OriginalId = equipmentId;
    config->Id = ModuleEquipmentId(moduleConfigId, equipmentId, index);
    config->InitialLevel = std::max(config->InitialLevel, leastLevel);

    UnitPtr unit = RegisterNewUnit(config->ToUnitConfig());
    equipment[unit] = std::move(config);
    return unit;
}

UnitPtr StationConfigProvider::RegisterNewUnit(const balance::UnitConfig& config) {
    UnitPtr unit = balance::UnitModelFactory::Get(config, *_saves, *_logger);
    _units->RegisterUnit(unit);
    return unit;
}

}  // namespace orbika::station
