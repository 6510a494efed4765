/*
 * Builds the solar wings and puts them into the station during boot. The template gives the root
 * two wings, a view that places them and a mediator that drives the view. The boot command
 * instantiates that template under the context's root and hands the mediator the configurator and
 * the module register; if a piece is missing it logs an error and leaves the station without
 * wings.
 */
#include "station/solar/solar_panels_installer.h"

#include "engine/models/models.h"
#include "engine/physics/collider.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "framework/services/logging.h"
#include "station/api/docking_socket.h"
#include "station/api/station_config_provider.h"
#include "station/api/station_configurator.h"
#include "station/solar/solar_panels_mediator.h"
#include "station/solar/solar_panels_view.h"

namespace orbika::station {
namespace {

constexpr const char* kSolarPanelsPath = "SolarPanels";
constexpr const char* kTrussModel = "Models/Station/truss";
// The most modules that each size of wing serves.
constexpr std::array kWingLevelBySize{5, 9, 15, 99};
constexpr float kHullWallThickness = 0.6f;
constexpr float kWingReach = 0.5f;

// Both wings are built alike, and the yaw alone tells them apart: at 180 the wing's own +x points
// to the station's left.
Ref<SolarPanelsGroup> AddWing(SceneObject& root, std::string name, float yaw) {
    SceneObject& wing = root.AddChild(std::move(name));
    wing.SetLocalEulerAngles({0, yaw, 0});

    SolarPanelsGroup::Parts parts{.PanelsPivot = wing.AddChild("Panels"),
                                  .Basement = AddModel(wing, "Models/Station/solar-base"),
                                  .ModuleWallThickness = kHullWallThickness};
    for (size_t level = 0; level < kWingLevelBySize.size(); ++level) {
        parts.Levels.emplace_back(
            AddModel(*parts.PanelsPivot, fmt::format("Models/Station/solar-wing level={}", level)));
    }
    wing.SetLayer(Layers::Index(DockingSocket::kLayerName));
    // SolarPanelsGroup looks this collider up when it is created, so it has to be added before the
    // group.
    wing.AddComponent<SphereCollider>(kWingReach);
    return wing.AddComponent<SolarPanelsGroup>(parts);
}

void BuildSolarPanels(SceneObject& root) {
    // The bar recipe runs only later, when the view needs trusses, so the model is loaded ahead of
    // that.
    LoadModel(kTrussModel);
    const Template bar{"SolarBar", [](SceneObject& object) { AddModel(object, kTrussModel); }};
    const SolarPanelsView::Groups right{AddWing(root, "RightWing", 0)};
    const SolarPanelsView::Groups left{AddWing(root, "LeftWing", 180)};
    root.AddComponent<SolarPanelsView>(bar, right, left);
    // The same table sets the number of looks in AddWing, so each level that the mediator works
    // out has a look to show.
    root.AddComponent<SolarPanelsMediator>(std::vector(kWingLevelBySize.begin(), kWingLevelBySize.end()));
}

class CreateSolarPanelsCommand : public Command {
    void Execute() override {
        const Template recipe = Resources::LoadTemplate(kSolarPanelsPath);
        if (!recipe) return Skip(fmt::format("the template '{}' is missing", kSolarPanelsPath));

        SceneObject& panels = Instantiate(recipe, Vec3(0), Euler(0, 0, 0), _root.Get());
        if (const auto mediator = panels.GetComponent<SolarPanelsMediator>()) {
            mediator->Init(*_station, _configProvider->ModuleRegister());
        } else {
            Skip(fmt::format("'{}' has no SolarPanelsMediator", panels.Name()));
            // Nothing else would size or place these wings, so the instance is removed again.
            panels.Destroy();
        }
    }

    void Skip(std::string_view reason) const {
        _logger->PrintLog(fmt::format("Skipping solar panels: {}.", reason), LogType::Error);
    }

    Inject<SceneObject> _root{this, kContextRoot};
    Inject<IStationConfigurator> _station{this};
    Inject<IStationConfigProvider> _configProvider{this};
    Inject<framework::ILoggerService> _logger{this};
};

}  // namespace

std::vector<CommandType> SolarPanelsInstaller::BootSequenceCommands() const {
    return CommandTypes<CreateSolarPanelsCommand>();
}

void RegisterSolarPanelsTemplate() { Resources::RegisterTemplate(kSolarPanelsPath, BuildSolarPanels); }

}  // namespace orbika::station
