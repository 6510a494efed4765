#include "expeditions/expedition_installer.h"

#include "cheats/api/cheat_set.h"
#include "expeditions/expedition_cheats.h"
#include "expeditions/service/expedition_service.h"
#include "expeditions/ui/expedition_button.h"
#include "expeditions/ui/expedition_windows.h"
#include "persistence/api/remote_config.h"

namespace orbika::expeditions {
namespace {

class InitializeExpeditionDataBase : public Command {
    void Execute() override {
        auto expeditions =
            _remoteConfig->GetCachedOrBuiltIn<ExpeditionsDataConfig>(kExpeditionsDataKey, kExpeditionsDataPath);
        auto global =
            _remoteConfig->GetCachedOrBuiltIn<ExpeditionGlobalData>(kExpeditionsGlobalKey, kExpeditionsGlobalPath);
        _repository->Init(std::move(expeditions), std::move(global),
                          persistence::ReadBuiltInConfig<ExpeditionsDataConfig>(kExpeditionsDataPath));
    }

    Inject<persistence::IRemoteConfigService> _remoteConfig{this};
    Inject<ExpeditionsRepository> _repository{this};
};

class InitializeExpeditionService : public Command {
    void Execute() override { _service->Initialize(); }

    Inject<IExpeditionService> _service{this};
};

}  // namespace

void ExpeditionInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<ExpeditionsRepository, ExpeditionsRepository, IExpeditionsRepository,
                           IExpeditionGlobalRepository>(Scope::Shared);
    injector.BindSingleton<ExpeditionService, ExpeditionService, IExpeditionService>(Scope::Shared);
    injector.BindSingleton<RandomExpeditionOddsProvider, IExpeditionOddsProvider>();
    RegisterExpeditionWindows();
}

void ExpeditionInstaller::MapMediators(MediationBinder& mediators) {
    mediators.Bind<ExpeditionButtonView, ExpeditionButtonMediator>();
}

std::vector<CommandType> ExpeditionInstaller::BootSequenceCommands() const {
    return CommandTypes<InitializeExpeditionDataBase, InitializeExpeditionService>();
}

void RegisterExpeditionContent() { cheats::RegisterCheatClass<ExpeditionCheats>(); }

}  // namespace orbika::expeditions
