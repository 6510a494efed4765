#include "app/module_templates.h"

#include "app/resource_templates.h"
#include "crew/agents/agent_templates.h"
#include "critical_events/views/fire_view.h"
#include "mining/content/mining_content.h"
#include "module_window/module_window_installer.h"
#include "ui/api/navigation.h"

namespace orbika::app {

void AddFeatureParts(const station::ModuleParts& module) {
    // Selection and the module window
    module.Root.AddComponent<ui::SelectableModule>();
    module.Root.AddComponent<ui::ModuleSelectionView>();
    module_window::AddModuleWindowParts(module.Root);

    // The crew: work spots, beds, queues and seats
    crew::AddCrewParts(module);

    // Mining: the fleet and the belt
    mining::AddMiningParts(module);

    // Resources and shut-off, which switch what the others have added
    AddShutOffParts(module);

    // Fires, after shut-off: its switcher would light their flames whenever the module starts working
    critical_events::AddFireParts(module);

    // The tutorial's markers
}

}  // namespace orbika::app
