/*
 * Turns module types and lists of demands into text. Module names come from translation terms
 * derived from the enum names, and the localization used for them is kept globally, so that a name
 * can be asked for without passing one. RequirementsString sets that shared reference before it
 * builds any line.
 */
#include "station/api/requirements_helper.h"

#include "engine/core/world.h"
#include "engine/data/ordered_map.h"
#include "framework/services/localization.h"

namespace orbika::station {
namespace {

constexpr const char* kRankRequiredTerm = "Menus/assign_screen_popup_assignment_rank_required";

struct ModuleNameSource {
    Ref<framework::ILocalization> Localization;
};

// "PowerModule" is named by "Menus/module_power_main_title".
std::string TitleTermOf(EModuleType type) {
    // The word "Module" is cut out and the rest put in lower case, so renaming an enum value
    // changes the term that is looked up.
    return "Menus/module_" + ToLower(ReplaceAll(EnumName(type), "Module", "")) + "_main_title";
}

// Only demands for modules are ever judged, so the others have no amounts to show. Unset for an unknown demand.
std::optional<std::string> LineOfUnjudgedDemand(const Requirement& requirement) {
    switch (requirement.TypeOfDemand) {
        case EDemandType::Resource: return "Resource: 0/0 \n";
        case EDemandType::Crew: return "Crew: 0/0 \n";
        case EDemandType::Currency: return "Currency: 0/0 \n";
        case EDemandType::PlayerLevel: return Format("Player level: 0/{0}\n", requirement.Level);
        default: return std::nullopt;
    }
}

}  // namespace

std::string RequirementsHelper::ModuleTypeToModuleName(EModuleType type, framework::ILocalization* localization) {
    // The first localization given is kept and later arguments are ignored while it is set;
    // RequirementsString is what replaces it.
    Ref<framework::ILocalization>& kept = Global<ModuleNameSource>().Localization;
    if (!kept) kept = localization;

    // This relies on the enum order: a type outside the span from CommandModule to FoodModule has
    // no name and gives an empty string, as does a call made before any localization is known.
    const bool hasName = type >= EModuleType::CommandModule && type <= EModuleType::FoodModule;
    return hasName && kept ? kept->GetTranslation(TitleTermOf(type)) : "";
}

std::string RequirementsHelper::RequirementsString(const std::vector<Requirement>& requirements, double cost,
                                                   framework::ILocalization& localization) {
    Global<ModuleNameSource>().Localization = localization;
    // With no demands the result is empty, without even the cost.
    if (requirements.empty()) return {};

    // Grouping puts demands of one kind together and keeps their given order within the kind.
    OrderedMap<EDemandType, std::vector<Requirement>> byKind;
    for (const Requirement& requirement : requirements) byKind[requirement.TypeOfDemand].push_back(requirement);

    std::string text = Format("SC: {0}\n", cost);
    for (const auto& [kind, demands] : byKind) {
        for (const Requirement& demand : demands) {
            if (kind == EDemandType::Module) {
                const std::string rank = localization.GetLocale(kRankRequiredTerm, demand.Level);
                text = ModuleTypeToModuleName(demand.ModuleType) + "\n" + rank + " ";
            } else if (const auto line = LineOfUnjudgedDemand(demand)) {
                text += *line;
            } else {
                // One demand of an unknown kind discards the whole text, including lines already
                // built.
                return {};
            }
        }
    }
    return text;
}

}  // namespace orbika::station
