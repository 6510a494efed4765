#pragma once

#include "engine/injection/command.h"
#include "framework/providers/coroutine_provider.h"
#include "persistence/api/remote_config.h"

namespace orbika::persistence {

// Asks for every game config, so that those which changed are in the cache before the game scene reads them.
// It holds the boot for five to ten seconds; a download that comes later is still cached.
class OrbikaRemoteConfigsCacheInitializationCommand : public Command {
    void Execute() override;
    Routine MeasureDownloads();
    Routine LoadConfigs();
    void RequestAll();
    void RequestModuleConfigs();
    void Request(const std::string& key);
    bool AreAllLoaded() const { return _configsLoaded >= _configsToLoad; }

    Inject<IRemoteConfigService> _configs{this};
    Inject<framework::ICoroutineProvider> _routines{this};
    RoutineHandle _measuring;
    int _configsToLoad = 0;
    int _configsLoaded = 0;
};

}  // namespace orbika::persistence
