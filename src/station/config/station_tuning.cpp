#include "station/config/station_tuning.h"

#include <algorithm>

#include "balance/api/save_names.h"
#include "balance/api/unit_config.h"
#include "persistence/api/config_keys.h"
#include "persistence/api/remote_config.h"
#include "platform/log.h"
#include "station/api/module_assets.h"

namespace orbika::station {
namespace {

using persistence::IRemoteConfigService;

constexpr const char* kConfigFolder = "Config";
constexpr const char* kGridName = "GridDefaultConfiguration";
constexpr const char* kCatalogKey = "ModulesDefaultCatalog";
constexpr const char* kLevelsKey = "DefaultStationConfig";

template <class T>
std::optional<T> ParseOrLog(const std::optional<std::string>& text, const std::string& name) {
    if (!text) return std::nullopt;
    try {
        return FromJsonText<T>(*text, name);
    } catch (const JsonError& error) {
        Log::Error("{}", error.what());
        return std::nullopt;
    }
}

template <class T>
T LoadRequired(IRemoteConfigService& remoteConfig, const std::string& key) {
    return remoteConfig.GetCachedOrBuiltIn<T>(key, fmt::format("{}/{}", kConfigFolder, key));
}

// A module's or a piece of equipment's config, the published one read over the built-in one. Its id goes into the
// names of save files: one read over a built-in config keeps the built-in's, and one without a built-in config whose id
// could not be such a name is passed over.
template <class T>
std::optional<T> LoadUnitConfig(IRemoteConfigService& remoteConfig, const std::string& name,
                                const std::optional<std::string>& builtInText) {
    try {
        const std::optional<Json> builtIn = builtInText ? std::optional(Json::Parse(*builtInText, name)) : std::nullopt;
        T config;
        const persistence::ConfigSource source = remoteConfig.ReadConfigOver(name, builtIn, config);
        if (source == persistence::ConfigSource::None) return std::nullopt;
        if (source == persistence::ConfigSource::BuiltIn) return config;
        if (builtIn) {
            // Every unit of the kind that stands is read from the saves that the built-in id names.
            const std::string builtInId = FromJson<T>(*builtIn).Id;
            if (config.Id != builtInId) {
                Log::Warning("{}: Id: \"{}\" is not the built-in's; \"{}\" is kept",
                             persistence::PublishedConfigName(name), config.Id, builtInId);
                config.Id = builtInId;
            }
            return config;
        }
        if (!config.Id.empty() && balance::IsSafeSaveName(config.Id)) return config;
        Log::Error("The config {} has the unusable id \"{}\".", name, config.Id);
        return builtIn ? std::optional(FromJson<T>(*builtIn)) : std::nullopt;
    } catch (const JsonError& error) {
        Log::Error("{}", error.what());
        return std::nullopt;
    }
}

ModuleTemplatesCatalogConfig LoadCatalog(IRemoteConfigService& remoteConfig) {
    auto catalog = LoadRequired<ModuleTemplatesCatalogConfig>(remoteConfig, kCatalogKey);
    std::erase(catalog.Catalog, nullptr);
    for (const ModuleConfigPtr& entry : catalog.Catalog) {
        // Looked up now, so that the catalogue opens from the cache.
        DataAssetsHelper::GetIcon(*entry);
        DataAssetsHelper::GetPreviewIcon(*entry);
    }
    return catalog;
}

std::string EquipmentFolder(const StationModuleConfig& module) {
    return fmt::format("{}/Equipment/{}/json", kConfigFolder, module.ModuleType);
}

// Whether the name could name a config file and the config of that name, published or the game's own, is one of the
// piece `id`.
bool IsAConfigOf(IRemoteConfigService& remoteConfig, const std::string& folder, const std::string& name,
                 const std::string& id) {
    if (!balance::IsSafeSaveName(name)) return false;
    const std::optional<EquipmentConfig> config =
        LoadUnitConfig<EquipmentConfig>(remoteConfig, name, DataAssetsHelper::LoadJsonAsset(folder, name));
    return config && config->Id == id;
}

// The equipment of every module's config, whatever the catalogue lists: a catalogue bounds what may be built, never
// what stands.
OrderedMap<std::string, EquipmentConfig> LoadEquipment(IRemoteConfigService& remoteConfig,
                                                       const std::vector<ModuleConfigPtr>& modules) {
    OrderedMap<std::string, EquipmentConfig> configs;
    for (const ModuleConfigPtr& entry : modules) {
        const std::string folder = EquipmentFolder(*entry);
        for (const auto& [id, name] : entry->Equipment) {
            const std::optional<std::string> builtInText = DataAssetsHelper::LoadJsonAsset(folder, name);
            std::optional<EquipmentConfig> config = LoadUnitConfig<EquipmentConfig>(remoteConfig, name, builtInText);
            if (!config) continue;
            // The room that the station's stock was gathered in is what the built-in config gives.
            if (const auto builtIn = ParseOrLog<EquipmentConfig>(builtInText, name)) {
                config->BuiltInAbilities = builtIn->Abilities;
                config->BuiltInMaxLevel = builtIn->MaxLevel;
            }

            if (!config->Image.empty()) DataAssetsHelper::GetIcon(config->Image);
            configs.TryAdd(name, std::move(*config));
        }
    }
    return configs;
}

std::optional<std::string> BuiltInModuleText(const std::string& name) {
    const OrderedMap<std::string, std::string> texts =
        DataAssetsHelper::LoadJsonResources(persistence::ConfigKeys::kModulesFolder);
    const auto text = texts.find(name);
    return text == texts.end() ? std::nullopt : std::optional(text->second);
}

// The most modules of a kind that the station table lets stand at any rank; the command module stands alone.
int MostOfTheKind(const StationConfig& table, EModuleType kind) {
    if (kind == EModuleType::CommandModule) return 1;
    int most = 0;
    for (const StationPerLevelConfig& row : table.StationConfigs) most = std::max(most, row.ModuleConfig.GetOr(kind));
    return most;
}

balance::PricingOfTheKind PricingOf(const StationModuleConfig& config) {
    return {config.InitialLevel, config.PrimaryModifier, config.Cost, config.UnitLocks};
}

// A module's config, with the shape of the game's own beside the one in use. Its equipment keeps each piece of the
// game's own that a published one leaves out, which every module of the kind that stands has. `table` is the station
// table in force.
std::optional<StationModuleConfig> LoadModule(IRemoteConfigService& remoteConfig, const std::string& name,
                                              const std::optional<std::string>& builtInText,
                                              const StationConfig& table) {
    std::optional<StationModuleConfig> config = LoadUnitConfig<StationModuleConfig>(remoteConfig, name, builtInText);
    if (!config) return std::nullopt;
    if (const std::optional<StationModuleConfig> builtIn = ParseOrLog<StationModuleConfig>(builtInText, name)) {
        config->BuiltInShape = builtIn->Shape;
        config->BuiltInMaxLevel = builtIn->MaxLevel;
        // A config of another kind, or of a room that no template draws, would leave every module of the kind out.
        if (config->ModuleType != builtIn->ModuleType) {
            Log::Warning("{}: ModuleType: {} is not the kind of this config; {} is kept",
                         persistence::PublishedConfigName(name), config->ModuleType, builtIn->ModuleType);
            config->ModuleType = builtIn->ModuleType;
        }
        // So would a room of another kind, which has none of this kind's places (a dormitory drawn as a power room has
        // no beds, and failed the start): a module is drawn as its own kind's room alone, which every kind that has a
        // config of the game's own has.
        if (config->AssetName != builtIn->AssetName &&
            config->AssetName != DataAssetsHelper::RoomPath(config->ModuleType)) {
            Log::Warning("{}: AssetName: \"{}\" names no room of this kind; \"{}\" is kept",
                         persistence::PublishedConfigName(name), config->AssetName, builtIn->AssetName);
            config->AssetName = builtIn->AssetName;
        }
        // Prices of the kind's modules that pass what a wallet pays keep the game's own growth, and the member that
        // prices the first one where that is not enough: judged from the level that a new module begins at, whose
        // step or unlock cost its price is, and up to the most of the kind that the table lets stand, a published one
        // too.
        balance::PricingOfTheKind pricing = PricingOf(*config);
        balance::KeepPayablePricesOfTheKind(pricing, PricingOf(*builtIn), MostOfTheKind(table, config->ModuleType),
                                            persistence::PublishedConfigName(name));
        config->InitialLevel = pricing.InitialLevel;
        config->PrimaryModifier = pricing.Growth;
        config->Cost = std::move(pricing.Cost);
        config->UnitLocks = std::move(pricing.Locks);
        if (config->Id == builtIn->Id) {
            OrderedMap<std::string, std::string> equipment;
            // A published name that names no config of the piece (none that could be a config file's, none that is
            // there, or another piece's) keeps the game's own, with a warning that names the config and the piece: a
            // piece is found by its id among the configs, and such a name took the piece from every module of the
            // kind while it was published, and a bed its sleeper, who lost the post with it.
            const std::string folder = EquipmentFolder(*config);
            for (const auto& [id, own] : builtIn->Equipment) {
                const std::string published = config->Equipment.GetOr(id, own);
                const bool usable = published == own || IsAConfigOf(remoteConfig, folder, published, id);
                if (!usable) {
                    Log::Warning("{}: Equipment.{}: \"{}\" is no config of the piece; \"{}\" is kept",
                                 persistence::PublishedConfigName(name), id, published, own);
                }
                equipment.TryAdd(id, usable ? published : own);
            }
            // A piece that the game's own lacks stands only where its config is one of it, as a name of its own.
            for (const auto& [id, piece] : config->Equipment) {
                if (equipment.contains(id)) continue;
                if (IsAConfigOf(remoteConfig, folder, piece, id)) {
                    equipment.TryAdd(id, piece);
                } else {
                    Log::Warning("{}: Equipment.{}: \"{}\" is no config of the piece; the piece is left out",
                                 persistence::PublishedConfigName(name), id, piece);
                }
            }
            config->Equipment = std::move(equipment);
        }
    }
    return config;
}

std::vector<ModuleConfigPtr> LoadModules(IRemoteConfigService& remoteConfig, const StationConfig& table) {
    std::vector<ModuleConfigPtr> configs;
    for (const auto& [name, text] : DataAssetsHelper::LoadJsonResources(persistence::ConfigKeys::kModulesFolder)) {
        std::optional<StationModuleConfig> config = LoadModule(remoteConfig, name, text, table);
        if (config) configs.push_back(std::make_shared<StationModuleConfig>(std::move(*config)));
    }
    return configs;
}

}  // namespace

std::optional<GridConfiguration> LoadGrid() {
    const std::optional<std::string> text = DataAssetsHelper::LoadJsonAsset(kConfigFolder, kGridName);
    if (!text) Log::Error("{}/{} is missing.", kConfigFolder, kGridName);
    return ParseOrLog<GridConfiguration>(text, kGridName);
}

std::optional<StationModuleConfig> LoadModuleConfig(IRemoteConfigService& remoteConfig, const std::string& name) {
    return LoadModule(remoteConfig, name, BuiltInModuleText(name),
                      LoadRequired<StationConfig>(remoteConfig, kLevelsKey));
}

std::vector<ModuleConfigPtr> LoadModuleConfigs(IRemoteConfigService& remoteConfig) {
    return LoadModules(remoteConfig, LoadRequired<StationConfig>(remoteConfig, kLevelsKey));
}

std::optional<StationModuleConfig> LoadBuiltInModuleConfig(const std::string& name) {
    std::optional<StationModuleConfig> config = ParseOrLog<StationModuleConfig>(BuiltInModuleText(name), name);
    if (config) config->BuiltInShape = config->Shape;
    return config;
}

std::map<EModuleType, StationModuleConfig> LoadBuiltInModuleConfigsByKind() {
    std::map<EModuleType, StationModuleConfig> configs;
    for (const auto& [name, text] : DataAssetsHelper::LoadJsonResources(persistence::ConfigKeys::kModulesFolder)) {
        if (std::optional<StationModuleConfig> config = ParseOrLog<StationModuleConfig>(text, name))
            configs.try_emplace(config->ModuleType, std::move(*config));
    }
    return configs;
}

StationTuning StationTuning::Load(IRemoteConfigService& remoteConfig) {
    StationTuning tuning;
    tuning.Grid = LoadGrid();
    tuning.Catalog = LoadCatalog(remoteConfig);
    // The table first, which bounds the price of each module that may be built.
    tuning.Levels = LoadRequired<StationConfig>(remoteConfig, kLevelsKey);
    tuning.Modules = LoadModules(remoteConfig, tuning.Levels);
    tuning.Equipment = LoadEquipment(remoteConfig, tuning.Modules);
    return tuning;
}

}  // namespace orbika::station
