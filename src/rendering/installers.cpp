/*
 * Connects the rendering services to the game's start. RegisterContent has to come before the boot
 * commands, which load templates by the paths it registers. Each installer binds a singleton, and
 * its command then creates the matching scene object under the context root and hands it over.
 * Until that has happened the singleton has nothing to render with.
 */
#include "rendering/installers.h"

#include "engine/resources/resources.h"
#include "rendering/guide/guide_renderer.h"
#include "rendering/offscreen/manual_renderer.h"
#include "rendering/renderers.h"

namespace orbika::rendering {

using offscreen::CameraCollection;

// Injects the concrete class, because Initialize is not part of IManualRenderer.
class ManualRenderInitializationCommand : public Command {
    void Execute() override {
        const Template recipe = Resources::LoadTemplate(CameraCollection::kResourcePath);
        _renderer->Initialize(Instantiate<CameraCollection>(recipe, _root.Get()));
    }

    Inject<offscreen::ManualRenderer> _renderer{this};
    Inject<SceneObject> _root{this, kContextRoot};
};

class GuideRendererInitializationCommand : public Command {
    // The rig is not rotated and sees 60 units along +z, so from here it films z from 200 to 260.
    static constexpr Vec3 kRigPosition{0, 0, 200};

    void Execute() override {
        const Template recipe = Resources::LoadTemplate(GuideRenderer::kResourcePath);
        _provider->Init(*Instantiate(recipe, kRigPosition, Quat(), _root.Get()).GetComponent<GuideRenderer>());
    }

    Inject<GuideRendererProvider> _provider{this};
    Inject<SceneObject> _root{this, kContextRoot};
};

void RegisterContent() {
    Resources::RegisterTemplate(CameraCollection::kResourcePath, CameraCollection::Build);
    Resources::RegisterTemplate(GuideRenderer::kResourcePath, GuideRenderer::Build);
    // The path comes from default presets, so presets that leave animatorPrefab unchanged get this
    // guide.
    Resources::RegisterTemplate(GuidePresets().animatorPrefab, BuildGuide);
    SetUpRenderers();
}

std::vector<CommandType> ManualRendererInstaller::BootSequenceCommands() const {
    return CommandTypes<ManualRenderInitializationCommand>();
}

void ManualRendererInstaller::MapInjections(Injector& injector) {
    // One shared object under two types: the concrete one for the boot command, the interface for
    // the users of the service.
    injector.BindSingleton<offscreen::ManualRenderer, offscreen::ManualRenderer, IManualRenderer>(Scope::Shared);
}

std::vector<CommandType> GuideRendererInstaller::BootSequenceCommands() const {
    return CommandTypes<GuideRendererInitializationCommand>();
}

void GuideRendererInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<GuideRendererProvider, GuideRendererProvider, IGuideRendererProvider>(Scope::Shared);
}

}  // namespace orbika::rendering
