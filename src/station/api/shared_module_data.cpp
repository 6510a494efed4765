/*
 * Sorts a module's equipment into a typed record whose fields name the units that other code wants
 * to reach. The module's type picks the subclass, and that subclass's constructor fills its fields
 * by searching the equipment list for fixed pieces of id text. The searches run once, at
 * construction, so equipment that the module lists later does not appear in a record already made.
 * The module's id is stamped on afterwards, by the extracting call alone.
 */
#include "station/api/shared_module_data.h"

#include "engine/data/strings.h"

namespace orbika::station {
namespace {

std::shared_ptr<SharedStationModuleData> MakeSharedDataOfType(const IModuleIdentifier& module) {
    switch (module.ModuleType()) {
        case EModuleType::CommandModule: return std::make_shared<SharedCommandModuleData>(module);
        case EModuleType::PowerModule: return std::make_shared<SharedPowerModuleData>(module);
        case EModuleType::OxygenModule: return std::make_shared<SharedOxygenModuleData>(module);
        case EModuleType::DormitoryModule: return std::make_shared<SharedDormitoryModuleData>(module);
        case EModuleType::MiningModule: return std::make_shared<SharedMiningModuleData>(module);
        case EModuleType::SocialModule: return std::make_shared<SharedSocialModuleData>(module);
        case EModuleType::HygieneModule: return std::make_shared<SharedHygieneModuleData>(module);
        case EModuleType::FoodModule: return std::make_shared<SharedFoodModuleData>(module);
        // A new module type needs its own case here besides its subclass; until then extraction
        // gives null for it, not a bare base record.
        default: return nullptr;
    }
}

}  // namespace

std::shared_ptr<SharedStationModuleData> SharedStationModuleData::ExtractSharedData(const IModuleIdentifier& module) {
    std::shared_ptr<SharedStationModuleData> data = MakeSharedDataOfType(module);
    // The subclass constructors leave `ModuleId` empty, so a record made without this call carries
    // no id.
    if (data) data->ModuleId = module.Id();
    return data;
}

// Where several ids match, the order of `EquipmentModels()` decides which unit is returned.
UnitPtr SharedStationModuleData::GetUnitModelById(const IModuleIdentifier& module, std::string_view text) {
    const std::vector<UnitPtr> units = GetUnitModelsById(module, text);
    return units.empty() ? nullptr : units.front();
}

std::vector<UnitPtr> SharedStationModuleData::GetUnitModelsById(const IModuleIdentifier& module,
                                                                std::string_view text) {
    std::vector<UnitPtr> units;
    for (const UnitPtr& unit : module.EquipmentModels()) {
        // A match anywhere in the id counts: "equipment-decor" also finds "equipment-decoration",
        // while "equipment-generator" does not find "equipment-oxygen-generator". Each listed unit
        // is dereferenced, so the list must hold no null.
        if (Contains(unit->Id(), text)) units.push_back(unit);
    }
    return units;
}

// The lookups are static, so they can run here before the object is complete. Each stands alone:
// one missing unit leaves its own field null and the others filled.
SharedCommandModuleData::SharedCommandModuleData(const IModuleIdentifier& module)
    : SupplyBoost(GetUnitModelById(module, "equipment-supply-boost")),
      MiningBoost(GetUnitModelById(module, "equipment-mining-boost")),
      OfflineEarning(GetUnitModelById(module, "equipment-offline-earning")),
      Decoration(GetUnitModelById(module, "equipment-command-decoration")) {}

SharedPowerModuleData::SharedPowerModuleData(const IModuleIdentifier& module)
    : PowerGenerator(GetUnitModelById(module, "equipment-generator")),
      Battery(GetUnitModelById(module, "equipment-battery")),
      Decoration(GetUnitModelById(module, "equipment-decoration")) {}

// A module without tanks gets an empty list, where a missing single unit gives null.
SharedOxygenModuleData::SharedOxygenModuleData(const IModuleIdentifier& module)
    : OxygenGenerator(GetUnitModelById(module, "equipment-oxygen-generator")),
      OxygenTanks(GetUnitModelsById(module, "equipment-oxygen-tank")),
      Decoration(GetUnitModelById(module, "equipment-oxygen-decoration")) {}

SharedDormitoryModuleData::SharedDormitoryModuleData(const IModuleIdentifier& module)
    : BedsEquipment(GetUnitModelsById(module, "equipment-bunkbed")),
      Decoration(GetUnitModelById(module, "equipment-dormitory-decoration")) {}

std::vector<UnitPtr> SharedDormitoryModuleData::UnlockedBeds() const {
    std::vector<UnitPtr> beds = BedsEquipment;
    // Filters a copy, so `BedsEquipment` keeps the locked bunks too. Levels are read at each call:
    // bunks at levels 0, 1 and 3 give the last two, in their listed order.
    std::erase_if(beds, [](const UnitPtr& bed) { return bed->Level() <= 0; });
    return beds;
}

SharedMiningModuleData::SharedMiningModuleData(const IModuleIdentifier& module)
    : ProcessingUnit(GetUnitModelById(module, "equipment-ore-processing")),
      ReceptacleUnit(GetUnitModelById(module, "equipment-unloading-receptacle")),
      Decor(GetUnitModelById(module, "equipment-decor-mining")) {}

// `Decoration` is found by "equipment-player", so the id text, not the field's name, ties a unit
// to its field.
SharedSocialModuleData::SharedSocialModuleData(const IModuleIdentifier& module)
    : Bar(GetUnitModelById(module, "equipment-bar")),
      DanceFloor(GetUnitModelsById(module, "equipment-dancefloor")),
      Decoration(GetUnitModelById(module, "equipment-player")) {}

SharedHygieneModuleData::SharedHygieneModuleData(const IModuleIdentifier& module)
    : HygieneSprayer(GetUnitModelById(module, "equipment-sprayer")),
      HygieneScannerA(GetUnitModelById(module, "equipment-scanner-a")),
      HygieneScannerB(GetUnitModelById(module, "equipment-scanner-b")) {}

// "equipment-decor" is a prefix of longer decoration ids, so the first such unit listed fills
// `FoodDecorations`.
SharedFoodModuleData::SharedFoodModuleData(const IModuleIdentifier& module)
    : FoodCreator(GetUnitModelById(module, "equipment-food-creator")),
      FoodStorage(GetUnitModelById(module, "equipment-fridge")),
      Tables(GetUnitModelsById(module, "equipment-tables")),
      FoodServing(GetUnitModelById(module, "equipment-food-serving")),
      FoodDecorations(GetUnitModelById(module, "equipment-decor")) {}

}  // namespace orbika::station
