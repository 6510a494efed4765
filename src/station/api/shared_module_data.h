#pragma once

#include "station/api/module.h"

namespace orbika::station {

// Names for a module's own equipment units, which travel with its signals. A unit that the module lacks is null.
struct SharedStationModuleData {
    virtual ~SharedStationModuleData() = default;

    std::string ModuleId;

    // Makes the subclass of the module's type; null for a type without one.
    static std::shared_ptr<SharedStationModuleData> ExtractSharedData(const IModuleIdentifier& module);
    // The first unit, and all units, whose id contains the text.
    static UnitPtr GetUnitModelById(const IModuleIdentifier& module, std::string_view text);
    static std::vector<UnitPtr> GetUnitModelsById(const IModuleIdentifier& module, std::string_view text);
};

struct SharedCommandModuleData : SharedStationModuleData {
    explicit SharedCommandModuleData(const IModuleIdentifier& module);

    UnitPtr SupplyBoost;
    UnitPtr MiningBoost;
    UnitPtr OfflineEarning;
    UnitPtr Decoration;
};

struct SharedPowerModuleData : SharedStationModuleData {
    explicit SharedPowerModuleData(const IModuleIdentifier& module);

    UnitPtr PowerGenerator;
    UnitPtr Battery;
    UnitPtr Decoration;
};

struct SharedOxygenModuleData : SharedStationModuleData {
    explicit SharedOxygenModuleData(const IModuleIdentifier& module);

    UnitPtr OxygenGenerator;
    std::vector<UnitPtr> OxygenTanks;
    UnitPtr Decoration;
};

struct SharedDormitoryModuleData : SharedStationModuleData {
    explicit SharedDormitoryModuleData(const IModuleIdentifier& module);

    std::vector<UnitPtr> BedsEquipment;
    UnitPtr Decoration;

    // The bunks that have been bought by now.
    std::vector<UnitPtr> UnlockedBeds() const;
};

struct SharedMiningModuleData : SharedStationModuleData {
    explicit SharedMiningModuleData(const IModuleIdentifier& module);

    UnitPtr ProcessingUnit;
    UnitPtr ReceptacleUnit;
    UnitPtr Decor;
};

struct SharedSocialModuleData : SharedStationModuleData {
    explicit SharedSocialModuleData(const IModuleIdentifier& module);

    UnitPtr Bar;
    std::vector<UnitPtr> DanceFloor;
    UnitPtr Decoration;
};

struct SharedHygieneModuleData : SharedStationModuleData {
    explicit SharedHygieneModuleData(const IModuleIdentifier& module);

    UnitPtr HygieneSprayer;
    UnitPtr HygieneScannerA;
    UnitPtr HygieneScannerB;
};

struct SharedFoodModuleData : SharedStationModuleData {
    explicit SharedFoodModuleData(const IModuleIdentifier& module);

    UnitPtr FoodCreator;
    UnitPtr FoodStorage;
    std::vector<UnitPtr> Tables;
    UnitPtr FoodServing;
    UnitPtr FoodDecorations;
};

}  // namespace orbika::station
