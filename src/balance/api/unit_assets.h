#pragma once

#include <memory>

#include "balance/api/unit_config.h"
#include "engine/injection/command.h"

namespace orbika::framework {
class ILoggerService;
}
namespace orbika::persistence {
class ISaveService;
}

// Unit configs kept as files of their own:
//
//     an asset       {"Config": {"id": "arm", "maxLevel": 5}}
//     an override    {"Reference": "Config/Arm", "Override": {"id": true}, "Config": {"id": "spare-arm"}}
//     a collection   {"Collection": ["Config/Arm", "Config/SpareArm"]}
namespace orbika::balance {

class IGameUnitRegister;

// One unit's config.
class UnitConfigAsset {
public:
    explicit UnitConfigAsset(UnitConfig config) : _config(std::move(config)) {}
    virtual ~UnitConfigAsset() = default;

    // Null, with a fault, when the file is missing or malformed.
    static std::shared_ptr<UnitConfigAsset> Load(const std::string& path);
    virtual UnitConfig Get() const { return _config; }

private:
    UnitConfig _config;
};

// A variant of another asset, with some members of its own.
class UnitConfigAssetOverride : public UnitConfigAsset {
public:
    struct Overrides {
        bool Id = false;
        bool InitialLevel = false;
        bool MaxLevel = false;
        bool Name = false;
        bool Description = false;
        bool Image = false;
        bool Cost = false;
        bool IsDowngradable = false;
        bool Refund = false;
        bool Abilities = false;
        bool UnitLocks = false;

        void Fields(Archive& a);
    };

    UnitConfigAssetOverride(UnitConfig config, std::shared_ptr<UnitConfigAsset> reference, Overrides overrides);
    UnitConfig Get() const override;

private:
    std::shared_ptr<UnitConfigAsset> _reference;
    Overrides _overrides;
};

// A list of assets.
struct UnitConfigCollection {
    std::vector<std::string> Collection;

    void Fields(Archive& a);
    // Those that load.
    std::vector<std::shared_ptr<UnitConfigAsset>> Get() const;
};

// A boot command that makes and registers the units of one collection.
class LoadUnitModelsAssetCommand : public Command {
public:
    explicit LoadUnitModelsAssetCommand(std::string assetPath) : _assetPath(std::move(assetPath)) {}
    void Execute() override;

private:
    Inject<IGameUnitRegister> _register{this};
    Inject<persistence::ISaveService> _saves{this};
    Inject<framework::ILoggerService> _logger{this};
    std::string _assetPath;
};

}  // namespace orbika::balance
