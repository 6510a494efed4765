#pragma once

#include <string>

#include "framework/services/event_value.h"

namespace orbika::sdk {

// An event's parameters as the SDK's log shows them.
inline std::string ParameterText(const framework::EventParameters& parameters) {
    std::string text = ", parameters = ";
    for (const auto& [key, value] : parameters) text += key + " : " + value.ToText() + " | ";
    return parameters.empty() ? text + "none" : text;
}

}  // namespace orbika::sdk
