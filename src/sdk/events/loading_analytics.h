#pragma once

#include "framework/boot/installer.h"

namespace orbika::sdk {

// The boot commands that the loading clock looks out for.
struct BootLandmarks {
    TypeId Consent;
    TypeId ConfigFetch;
    TypeId ConfigCache;
    TypeId NextScene;
};

// Starts the loading clock, which then follows its context's boot, and decides whether this is the first launch.
class LoadingAnalyticsHelperInstaller : public framework::Installer {
public:
    explicit LoadingAnalyticsHelperInstaller(BootLandmarks landmarks) : _landmarks(landmarks) {}

private:
    std::vector<CommandType> BootSequenceCommands() const override;
    void MapInjections(Injector& injector) override;

    BootLandmarks _landmarks;
};

// Ends the measurement and sends the loading events.
class SendLoadingAnalyticsInstaller : public framework::Installer {
    std::vector<CommandType> BootSequenceCommands() const override;
};

}  // namespace orbika::sdk
