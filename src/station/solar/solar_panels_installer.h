#pragma once

#include "framework/boot/installer.h"

namespace orbika::station {

// Gives the station its solar wings. It follows the configurator.
class SolarPanelsInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
};

void RegisterSolarPanelsTemplate();

}  // namespace orbika::station
