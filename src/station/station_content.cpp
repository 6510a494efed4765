/*
 * Registers the station's templates under their paths, and adds the scene object that the
 * installers look for.
 */
#include "station/station_content.h"

#include "engine/resources/resources.h"
#include "station/construction/build_progress_view.h"
#include "station/grid/buildable_cell.h"
#include "station/robots/builder_robot.h"
#include "station/solar/solar_panels_installer.h"
#include "station/templates/module_template.h"

namespace orbika::station {

void RegisterContent(std::function<void(const ModuleParts&)> contribute) {
    RegisterModuleTemplates(std::move(contribute));
    RegisterSolarPanelsTemplate();
    Resources::RegisterTemplate(BuildableCell::kTemplatePath, BuildBuildableCell);
    Resources::RegisterTemplate(BuilderRobot::kTemplatePath, BuildBuilderRobot);
}

void AddSceneObjects(SceneObject& root) {
    // StationConfiguratorInstaller dereferences this component while it maps its injections, so it
    // has to be in the scene by then.
    root.AddChild("BuildProgressViewFactory").AddComponent<BuildProgressViewFactory>();
}

}  // namespace orbika::station
