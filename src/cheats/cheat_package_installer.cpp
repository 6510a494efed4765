#include "cheats/cheat_package_installer.h"

#include "cheats/api/cheat_service.h"

namespace orbika::cheats {

// Registers the core cheats and shows them.
class InitializeCheatsCommand : public Command {
    void Execute() override {
        _service->SetInjectionBinder(*_injector);
        _cheatView->DisplayCheats(_service->RegisterCheats());
    }

    Inject<ExtendedCheatService> _service{this};
    Inject<IMainCheatView> _cheatView{this};
    Inject<Injector> _injector{this};
};

std::vector<CommandType> CheatPackageInstaller::BootSequenceCommands() const {
    return _isWired ? CommandTypes<InitializeCheatsCommand>() : CommandTypes<>();
}

void CheatPackageInstaller::MapInjections(Injector& injector) {
    if (_isWired) injector.BindSingleton<ExtendedCheatService, ExtendedCheatService, ICheatService>(Scope::Shared);
}

}  // namespace orbika::cheats
