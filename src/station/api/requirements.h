#pragma once

#include <vector>

#include "station/api/module_type.h"

namespace orbika {
class Archive;
}

namespace orbika::station {

class IModule;

enum class EDemandType { None, Resource, Module, Crew, Currency, PlayerLevel };
ORBIKA_ENUM(EDemandType, None, Resource, Module, Crew, Currency, PlayerLevel)

// Whose level counts: that of the station's best module of the type, or that of the module being asked about.
enum class ERequirementScope { Global, Local };
ORBIKA_ENUM(ERequirementScope, Global, Local)

// A condition for building or upgrading: `Amount` modules of a type, and a level.
struct Requirement {
    EDemandType TypeOfDemand = EDemandType::None;
    ERequirementScope Scope = ERequirementScope::Global;
    EModuleType ModuleType = EModuleType::None;
    int Amount = 0;
    int Level = 0;

    bool operator==(const Requirement&) const = default;
    void Fields(Archive& a);
};

// The conditions that guard one level of a module, or of a piece of equipment.
struct UpgradeRequirement {
    int ForLevel = 0;
    std::vector<Requirement> Requirements;

    void Fields(Archive& a);
};
using EquipmentUpgradeRequirement = UpgradeRequirement;

// Decides whether the station meets a list of requirements. Only demands for modules are judged.
class IModuleRequirementsValidator {
public:
    virtual ~IModuleRequirementsValidator() = default;

    // `module` is what local requirements are about, and may be null.
    virtual bool MeetsRequirements(const std::vector<Requirement>& requirements, const IModule* module) const = 0;
};

}  // namespace orbika::station
