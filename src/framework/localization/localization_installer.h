#pragma once

#include "framework/boot/installer.h"

namespace orbika::framework {

// Binds the language and translation services for all contexts, and applies the saved language during the boot.
class LocalizationInstaller : public Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
    void MapInjections(Injector& injector) override;
};

void RegisterLocalizationCheats();

}  // namespace orbika::framework
