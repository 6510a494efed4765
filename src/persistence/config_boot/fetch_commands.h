#pragma once

#include "engine/injection/command.h"
#include "framework/providers/coroutine_provider.h"
#include "persistence/api/remote_config.h"

namespace orbika::framework {
class ILogService;
}

namespace orbika::persistence {

// Holds the boot until the remote values have been fetched, or the settings' delay has passed. A fetch that ends later
// is still applied.
class InitRemoteConfigCommand : public Command {
    void Execute() override;
    Routine WaitOutDelay();
    Routine WaitForFetch();
    void OnFetchEnded(bool fetched);
    void StopWaiting();

    Inject<framework::ILogService> _log{this};
    Inject<framework::ICoroutineProvider> _routines{this};
    Inject<IRemoteConfigService> _configs{this};
    Inject<IRemoteConfig> _settings{this};
    RoutineHandle _delayRoutine;
    RoutineHandle _fetchRoutine;
    bool _fetched = false;
};

// Holds the boot until the configs that the settings list for preloading have been downloaded.
class LoadCloudStorageConfigs : public Command {
    void Execute() override;
    Routine LoadAll();
    void Request(const std::string& key);

    Inject<IRemoteConfigService> _configs{this};
    Inject<IRemoteConfig> _settings{this};
    Inject<framework::ICoroutineProvider> _routines{this};
    int _configsCount = 0;
    int _configsDone = 0;
};

}  // namespace orbika::persistence
