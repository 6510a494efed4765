#pragma once

#include "framework/boot/installer.h"
#include "framework/services/logging.h"

namespace orbika::framework {

// Binds the logger of feature code for all contexts.
class LoggerInstaller : public Installer {
    void MapInjections(Injector& injector) override {
        injector.BindSingleton<LoggerService, ILoggerService>(Scope::Shared);
    }
};

}  // namespace orbika::framework
