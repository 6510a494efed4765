#pragma once

#include <vector>

#include "engine/injection/command.h"
#include "engine/injection/inject.h"
#include "engine/injection/view.h"
#include "engine/scene/template.h"

namespace orbika::framework {
class ILoggerService;
}

namespace orbika::mining {

class IMiningManager;

// A test bench for fleets: every press of the space bar places one more module and registers its fleet.
class DemoAddMiningTestModule : public View {
public:
    DemoAddMiningTestModule(std::vector<Vec3> modulesPositions, Template module)
        : _modulesPositions(std::move(modulesPositions)), _module(std::move(module)) {}

    int PlacedCount() const { return _placed; }
    void PlaceNext();

private:
    void Update() override;

    std::vector<Vec3> _modulesPositions;
    Template _module;
    int _placed = 0;

    Inject<IMiningManager> _miningManager{this};
};

// Puts the bench of demo modules into the scene. No boot lists it.
class InitilizeDemoMiningPrefab : public Command {
public:
    static constexpr const char* kPath = "Demo Mining Modules";

private:
    void Execute() override;

    Inject<SceneObject> _root{this, kContextRoot};
    Inject<framework::ILoggerService> _logger{this};
};

void RegisterDemoTemplates();

}  // namespace orbika::mining
