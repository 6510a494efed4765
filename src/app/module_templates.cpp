#include "app/module_templates.h"

namespace orbika::app {

void AddFeatureParts([[maybe_unused]] const station::ModuleParts& module) {
    // Selection and the module window

    // The crew: work spots, beds, queues and seats

    // Mining: the fleet and the belt

    // Fires

    // Resources and shut-off, which switch what the others have added

    // The tutorial's markers
}

}  // namespace orbika::app
