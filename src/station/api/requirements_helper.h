#pragma once

#include <string>
#include <vector>

#include "station/api/requirements.h"

namespace orbika::framework {
class ILocalization;
}

// The names of module types, and the text that says what one requires.
namespace orbika::station::RequirementsHelper {

// Empty for a type without a name. The first localization given is kept for callers that have none; until then every
// name is empty.
std::string ModuleTypeToModuleName(EModuleType type, framework::ILocalization* localization = nullptr);

// A demand for a module replaces all the text before it. The localization replaces the one that is kept.
std::string RequirementsString(const std::vector<Requirement>& requirements, double cost,
                               framework::ILocalization& localization);

}  // namespace orbika::station::RequirementsHelper
