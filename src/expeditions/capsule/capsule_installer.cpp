/*
 * Wires the capsule into the game in two parts: the installer binds the signals and the service
 * and names a boot command, while a free function registers the templates and the cheats. The
 * command then hands the service its config and the context's root object.
 */
#include "expeditions/capsule/capsule_installer.h"

#include "cheats/api/cheat_set.h"
#include "expeditions/capsule/api/capsule_signals.h"
#include "expeditions/capsule/capsule_cheats.h"
#include "expeditions/capsule/capsule_service.h"
#include "expeditions/capsule/capsule_templates.h"
#include "persistence/api/remote_config.h"

namespace orbika::expeditions {
namespace {

class SpaceCapsuleGameInitializationCommand : public Command {
    void Execute() override {
        const auto config =
            _remoteConfig->GetCachedOrBuiltIn<SpaceCapsuleMiniGameConfig>(kCapsuleConfigKey, kCapsuleConfigPath);
        _service->Initialization(config, *_root);
    }

    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    Inject<CapsuleService> _service{this};
    Inject<SceneObject> _root{this, kContextRoot};
};

}  // namespace

void SpaceCapsuleGameInstaller::MapInjections(Injector& injector) {
    injector.BindSignals<CapsuleSpawnSignal, ui::CurrencyCollectSignal, CapsuleCollectSignal, CapsuleOpenSignal>();
    // One shared instance: the boot command initializes the same service that other injections
    // receive. The binding must exist before the command runs, as the command injects it.
    injector.BindSingleton<CapsuleService>();
}

std::vector<CommandType> SpaceCapsuleGameInstaller::BootSequenceCommands() const {
    return CommandTypes<SpaceCapsuleGameInitializationCommand>();
}

void RegisterCapsuleContent() {
    RegisterCapsuleTemplates();
    cheats::RegisterCheatClass<CapsuleCheats>();
}

}  // namespace orbika::expeditions
