#pragma once

#include "framework/boot/installer.h"
#include "framework/context_state/context_state.h"

namespace orbika::framework {

class ContextStartCommand : public Command {
    void Execute() override { _state->Initialize(); }

    Inject<IContextStateModel> _state{this};
};

// Gives a context its own state model, and marks it started at this installer's place in the boot.
template <class TContextState>
class AContextStartInstaller : public Installer {
public:
    std::vector<CommandType> BootSequenceCommands() const override { return CommandTypes<ContextStartCommand>(); }

protected:
    void MapInjections(Injector& injector) override { injector.BindSingleton<TContextState, IContextStateModel>(); }
};

class DefaultContextStartInstaller : public AContextStartInstaller<DefaultContextStateModel> {};

}  // namespace orbika::framework
