#pragma once

#include "framework/boot/installer.h"

namespace orbika::module_window {

// The module window: the way in from a tap or a selection, the window, its upgrade popup and the selection gate.
class ModuleWindowInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    void MapCommands(CommandBinder& commands) override;
};

// Gives a module's object the part that opens its window.
void AddModuleWindowParts(SceneObject& moduleRoot);

}  // namespace orbika::module_window
