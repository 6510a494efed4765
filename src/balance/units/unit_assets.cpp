/*
 * Reads unit configs from built-in files and turns them into registered unit models. A file may
 * refer to another one and override some of its fields; the chain is loaded at once, but merged
 * when Get is called. LoadUnitModelsAssetCommand drives it all: it reads the collection, loads
 * each path in it and hands the models to the register.
 */
#include "balance/api/unit_assets.h"

#include <limits>

#include "balance/api/unit_model.h"
#include "engine/resources/resources.h"
#include "framework/services/logging.h"
#include "persistence/api/remote_config.h"

namespace orbika::balance {
namespace {

// Deeper than this, the references run in a circle.
constexpr int kMaxReferenceDepth = 16;

struct UnitAssetFile {
    UnitConfig Config;
    std::string Reference;
    UnitConfigAssetOverride::Overrides Override;

    void Fields(Archive& a) {
        a("Config", Config);
        a("Reference", Reference);
        a("Override", Override);
    }
};

// Gives null only where the file at `path` itself cannot be read or lies too deep. A reference
// that fails leaves its referrer with a null one, and UnitConfigAssetOverride::Get then falls back
// on that file's own config.
std::shared_ptr<UnitConfigAsset> LoadUnitAsset(const std::string& path, int depth) {
    // Depths 0 to 16 are read, so a circle ends at the 17th file, which keeps its own config, and
    // the files before it still load.
    if (depth > kMaxReferenceDepth) {
        Log::Fault("The unit config {} refers to itself.", path);
        return nullptr;
    }
    UnitAssetFile file;
    if (!persistence::ReadBuiltInConfig(path, persistence::CastTarget(file))) return nullptr;
    if (file.Reference.empty()) return std::make_shared<UnitConfigAsset>(file.Config);
    return std::make_shared<UnitConfigAssetOverride>(file.Config, LoadUnitAsset(file.Reference, depth + 1),
                                                     file.Override);
}

}  // namespace

std::shared_ptr<UnitConfigAsset> UnitConfigAsset::Load(const std::string& path) { return LoadUnitAsset(path, 0); }

// A flag set here takes the field from the file itself, one not set takes it from the reference.
void UnitConfigAssetOverride::Overrides::Fields(Archive& a) {
    a("id", Id);
    a("initialLevel", InitialLevel);
    a("maxLevel", MaxLevel);
    a("name", Name);
    a("description", Description);
    a("image", Image);
    a("cost", Cost);
    a("isDowngradable", IsDowngradable);
    a("refund", Refund);
    a("abilities", Abilities);
    a("unitLocks", UnitLocks);
}

UnitConfigAssetOverride::UnitConfigAssetOverride(UnitConfig config, std::shared_ptr<UnitConfigAsset> reference,
                                                 Overrides overrides)
    : UnitConfigAsset(std::move(config)), _reference(std::move(reference)), _overrides(overrides) {}

// Merges from the far end of the chain, as the reference's Get resolves its own reference first.
// With only Cost flagged, the cost is this file's and the name is whatever the reference resolves
// to.
UnitConfig UnitConfigAssetOverride::Get() const {
    const UnitConfig own = UnitConfigAsset::Get();
    // With nothing to inherit from, the flags do not count and the config is whole, its modifiers
    // included.
    if (!_reference) return own;

    const UnitConfig base = _reference->Get();
    // Returns a reference to one of the two locals, so it must not outlive this call; the fields
    // are copied out below.
    const auto source = [&](bool isOverridden) -> const UnitConfig& { return isOverridden ? own : base; };
    // The modifiers, the original id and the level bands are not inherited.
    return {
        .Id = source(_overrides.Id).Id,
        .InitialLevel = source(_overrides.InitialLevel).InitialLevel,
        .MaxLevel = source(_overrides.MaxLevel).MaxLevel,
        .Name = source(_overrides.Name).Name,
        .Description = source(_overrides.Description).Description,
        .Image = source(_overrides.Image).Image,
        .Cost = source(_overrides.Cost).Cost,
        .PrimaryModifier = std::numeric_limits<float>::max(),
        .SecondaryModifier = std::numeric_limits<float>::max(),
        .IsDowngradable = source(_overrides.IsDowngradable).IsDowngradable,
        .Refund = source(_overrides.Refund).Refund,
        .Abilities = source(_overrides.Abilities).Abilities,
        .UnitLocks = source(_overrides.UnitLocks).UnitLocks,
    };
}

void UnitConfigCollection::Fields(Archive& a) { a("Collection", Collection); }

// Reads the files anew at each call and leaves out a path that gives no asset, so the result can
// be shorter than Collection.
std::vector<std::shared_ptr<UnitConfigAsset>> UnitConfigCollection::Get() const {
    std::vector<std::shared_ptr<UnitConfigAsset>> assets;
    for (const std::string& path : Collection) {
        if (auto asset = UnitConfigAsset::Load(path)) assets.push_back(asset);
    }
    return assets;
}

void LoadUnitModelsAssetCommand::Execute() {
    if (!Resources::FindFile(_assetPath)) {
        _logger->PrintLog(fmt::format("{}: no UnitConfigCollection asset at '{}'!", TypeName(), _assetPath),
                          LogType::Error);
        return;
    }
    const auto assets = persistence::ReadBuiltInConfig<UnitConfigCollection>(_assetPath).Get();
    for (const auto& asset : assets) _register->RegisterUnit(UnitModelFactory::Get(asset->Get(), *_saves, *_logger));
    // Counts the configs loaded, not the units held: GameUnitRegister refuses an empty id, and a
    // later unit replaces an earlier one of the same id.
    _logger->PrintLog(fmt::format("{}: {} unit models loaded.", TypeName(), assets.size()));
}

}  // namespace orbika::balance
