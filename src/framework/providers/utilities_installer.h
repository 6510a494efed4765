#pragma once

#include "framework/boot/installer.h"

namespace orbika::framework {

// Binds the real routine and application-event providers. The app context maps it before all others.
class UtilitiesPackageInstaller : public Installer {
    void MapInjections(Injector& injector) override;
};

}  // namespace orbika::framework
