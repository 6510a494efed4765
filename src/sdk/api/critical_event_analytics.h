/*
 * Declares the two reports of a fire, its start and its end, which begin with the same five
 * arguments.
 */
#pragma once

#include <string>

namespace orbika::sdk {

// Reports fires. `sal` is the station's anxiety level.
class ICriticalEventAnalyticsServiceProvider {
public:
    virtual ~ICriticalEventAnalyticsServiceProvider() = default;

    virtual void OnFireStart(const std::string& sal, const std::string& module, const std::string& moduleID,
                             int crewNumber, int moduleLevel) = 0;
    // Neither report carries an id of the fire itself, so the module is what ties an end to its
    // start. The outcome is text, not a bool.
    virtual void OnFireComplete(const std::string& sal, const std::string& module, const std::string& moduleID,
                                int crewNumber, int moduleLevel, int collectedExt, const std::string& winStatus) = 0;
};

}  // namespace orbika::sdk
