#pragma once

#include "framework/boot/installer.h"

namespace orbika::camera {

// Binds the camera's signals to their commands, and at boot publishes the scene's controller as `ICameraController`.
class TopDownCameraInstaller : public framework::Installer {
public:
    std::vector<CommandType> BootSequenceCommands() const override;

protected:
    void MapInjections(Injector& injector) override;
    void MapCommands(CommandBinder& commands) override;
};

}  // namespace orbika::camera
