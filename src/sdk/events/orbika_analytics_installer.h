#pragma once

#include "framework/boot/installer.h"

namespace orbika::sdk {

// Binds every analytics facet and the balance helper, and reports the ids of a new installation.
class OrbikaAnalyticsInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
    void MapInjections(Injector& injector) override;
};

}  // namespace orbika::sdk
