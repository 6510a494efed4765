#pragma once

#include "engine/injection/command.h"
#include "tutorial/api/tutorial_signals.h"
#include "tutorial/gate/service_provider.h"

namespace orbika::persistence {
class IRemoteConfigService;
class ISaveService;
}  // namespace orbika::persistence

namespace orbika::tutorial {

// Empties the game at every start until the main tutorial has been completed, since that cannot be resumed.
class TutorialStarterCommand : public Command {
    void Execute() override;

    Inject<persistence::ISaveService> _saves{this};
    InjectOptional<persistence::IRemoteConfigService> _configs{this};
};

// Puts back the main tutorial's marks that lost preferences took from a played game (`RestoreTheMainTutorialsMarks`),
// ahead of everything that reads them.
class RestoreTutorialMarksCommand : public Command {
    void Execute() override;

    Inject<persistence::ISaveService> _saves{this};
    InjectOptional<persistence::IRemoteConfigService> _configs{this};
};

// Loads the tutorials, and a frame later opens the gate, which starts the main one.
class InitTutorialServiceProviderCommand : public Command {
    void Execute() override;
    Routine InitializeProvider(UiComponentInitialStateConfig hudConfig);
    TutorialServiceProvider::StartSignals CollectStartSignals() const;

    Inject<framework::ICoroutineProvider> _routines{this};
    Inject<framework::ITutorialService> _tutorials{this};
    Inject<framework::ILoggerService> _logger{this};
    Inject<ITutorialServiceProvider> _provider{this};
    Inject<ui::IWindowsModel> _windows{this};
    Inject<ChangeScreenAlphaSignal> _changeScreenAlpha{this};
    Inject<Injector> _injector{this};
};

}  // namespace orbika::tutorial
