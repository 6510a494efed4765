#pragma once

#include "framework/boot/installer.h"

namespace orbika::persistence {

// Puts the real save service in the place of its null object, and preloads the saves that the settings list.
class SavePackageInstaller : public framework::Installer {
public:
    std::vector<CommandType> BootSequenceCommands() const override;

private:
    void MapInjections(Injector& injector) override;
};

}  // namespace orbika::persistence
