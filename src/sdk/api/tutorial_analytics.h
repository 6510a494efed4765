/*
 * Declares the abstract interface that reports when a tutorial or one of its steps starts and
 * ends, with the tutorial's name and the step passed on every call.
 */
#pragma once

#include <string>

namespace orbika::sdk {

// Reports tutorials and their steps.
class ITutorialAnalyticsServiceProvider {
public:
    virtual ~ITutorialAnalyticsServiceProvider() = default;

    virtual void OnTutorialStart(const std::string& name, const std::string& stepName, int stepId,
                                 int numberOfSteps) = 0;
    // The caller measures timeSpent: the start reports return no handle or timestamp to derive it
    // from.
    virtual void OnTutorialEnd(const std::string& name, const std::string& stepName, int stepId, int numberOfSteps,
                               float timeSpent) = 0;
    virtual void OnTutorialStepStart(const std::string& name, const std::string& stepName, int stepId) = 0;
    virtual void OnTutorialStepEnd(const std::string& name, const std::string& stepName, int stepId,
                                   float timeSpent) = 0;
    virtual void OnFtueTutorialEnd(const std::string& name, const std::string& stepName, int stepId) = 0;
};

}  // namespace orbika::sdk
