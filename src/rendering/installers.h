#pragma once

#include "framework/boot/installer.h"

namespace orbika::rendering {

// Registers the feature's templates and sets up the pipeline's renderers.
void RegisterContent();

// Binds `IManualRenderer` and makes its pool of cameras.
class ManualRendererInstaller : public framework::Installer {
public:
    std::vector<CommandType> BootSequenceCommands() const override;

private:
    void MapInjections(Injector& injector) override;
};

// Binds `IGuideRendererProvider` and sets up its rig.
class GuideRendererInstaller : public framework::Installer {
public:
    std::vector<CommandType> BootSequenceCommands() const override;

private:
    void MapInjections(Injector& injector) override;
};

}  // namespace orbika::rendering
