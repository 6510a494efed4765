#pragma once

#include "framework/boot/installer.h"

namespace orbika::sdk {

class InitializeUserConsentCommand;

// Puts the SDK behind the core's service interfaces, and adds the consent and sign-in steps to the boot.
class MorvixSDKPackageInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
    void MapInjections(Injector& injector) override;
};

}  // namespace orbika::sdk
