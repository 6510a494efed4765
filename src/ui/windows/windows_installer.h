#pragma once

#include "framework/boot/installer.h"

namespace orbika::ui {

// Brings the window system to the application. A scene that shows windows also calls `AddWindowLayers`.
class WindowsPackageInstaller : public framework::Installer {
public:
    std::vector<CommandType> BootSequenceCommands() const override;

private:
    void MapInjections(Injector& injector) override;
};

}  // namespace orbika::ui
