#pragma once

#include "station/api/robots.h"

namespace orbika::station {

// A builder robot. It appears at the start of each job that it is given.
class BuilderRobot : public AbstractAI {
public:
    static constexpr const char* kTemplatePath = "Prefabs/AI/TheBuilderRobot";

    using AbstractAI::AbstractAI;

    void Assign(AIJobPtr job) override;
    // Without a next job it goes back to the middle of the station.
    void JobDone(AIJobPtr nextJob) override;
};

void BuildBuilderRobot(SceneObject& root);

}  // namespace orbika::station
