#pragma once

#include "framework/boot/installer.h"

namespace orbika::framework {

// Binds IPoolManager for all contexts.
class PoolInstaller : public Installer {
    void MapInjections(Injector& injector) override;
};

}  // namespace orbika::framework
