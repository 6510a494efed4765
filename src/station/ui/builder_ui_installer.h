#pragma once

#include "framework/boot/installer.h"

namespace orbika::ui {
struct MainScreen;
}

namespace orbika::station {

// Registers the builder's windows.
class BuilderUiInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
};

// Brings the build button and the robot counter to life.
void AddBuilderToHud(SceneObject& root, const ui::MainScreen& hud);

}  // namespace orbika::station
