#pragma once

#include "framework/boot/installer.h"

namespace orbika::ui {
struct MainScreen;
}

namespace orbika::crew {

// Registers the crew's windows and the tutorial's way to open a member's card.
class CrewUiInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    void MapCommands(CommandBinder& commands) override;
};

// The crew button, the clock, the phase banner and morale.
void AddCrewToHud(SceneObject& root, const ui::MainScreen& hud);

}  // namespace orbika::crew
