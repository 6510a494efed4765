/*
 * Supplies what the facets share: the command level, the texts for module types and the merging of
 * parameter lists.
 */
#include "sdk/events/event_facet.h"

#include "engine/core/world.h"
#include "sdk/api/shared_data.h"

namespace orbika::sdk {

// Reads the shared data on each call, so nothing is cached between events.
int EventFacet::CommandLevel() { return Global<SharedData>().CommandModuleLevel; }

const char* EventFacet::ModuleTypeToString(EModuleType type) {
    switch (type) {
        case EModuleType::None: return "NONE";
        case EModuleType::CommandModule: return "command_module";
        case EModuleType::PowerModule: return "power_module";
        case EModuleType::OxygenModule: return "oxygen_module";
        case EModuleType::DormitoryModule: return "dormitory_module";
        case EModuleType::MiningModule: return "mining_module";
        case EModuleType::SocialModule: return "social_module";
        case EModuleType::HygieneModule: return "hygiene_module";
        case EModuleType::FoodModule: return "food_module";
        default: return "NOY DEFINED";
    }
}

// Takes the first list by value, so the caller's own list stays unchanged. The pairs of the second
// list are set after those of the first.
EventFacet::Parameters EventFacet::Joined(Parameters first, const Parameters& second) {
    for (const auto& [key, value] : second) first.Set(key, value);
    return first;
}

}  // namespace orbika::sdk
