#pragma once

#include "sdk/api/analytics_service_provider.h"
#include "station/api/module_type.h"

namespace orbika::sdk {

// The base of the families of facets, which turn typed arguments into events. The names and keys in them are what the
// analytics networks know, so their spellings stay as they are.
class EventFacet : public virtual IAnalyticsServiceProvider {
protected:
    // Facets take so many texts that the type has a short name here.
    using Str = const std::string&;
    using EModuleType = station::EModuleType;
    using Parameters = framework::EventParameters;

    static constexpr const char* kCommandLevel = "command_module_level";
    // The level that the station last reported.
    static int CommandLevel();
    static const char* ModuleTypeToString(EModuleType type);

    static Parameters Joined(Parameters first, const Parameters& second);

    template <class Rewards>
    static Parameters RewardKeys(const Rewards& rewards) {
        Parameters keys;
        int position = 0;
        for (const auto& [type, amount] : rewards) {
            const std::string prefix = "reward_" + std::to_string(++position);
            keys.Set(prefix + "_type", type);
            keys.Set(prefix + "_amount", amount);
        }
        return keys;
    }
};

}  // namespace orbika::sdk
