#pragma once

#include "framework/boot/installer.h"

namespace orbika::sdk {

// Binds the core analytics service, which forwards to whichever adapter is bound.
class AnalyticsInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
};

}  // namespace orbika::sdk
