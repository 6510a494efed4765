/*
 * Tells the boot which services to bind and which commands to run for remote configuration. Each
 * installer pairs a list of command types with the bindings that those commands inject. The
 * commands in `fetch_commands.cpp` and `game_config_cache_command.cpp` do the waiting; nothing is
 * fetched here.
 */
#include "persistence/config_boot/config_installers.h"

#include "persistence/config_boot/fetch_commands.h"
#include "persistence/config_boot/game_config_cache_command.h"
#include "persistence/configs/cloud_storage_service.h"
#include "persistence/configs/configs_local_storage_service.h"
#include "persistence/configs/remote_config_injection_service.h"
#include "persistence/configs/remote_config_service.h"

namespace orbika::persistence {

using framework::InjectCommand;

std::vector<CommandType> CloudStorageInstaller::BootSequenceCommands() const {
    return CommandTypes<InjectCommand<ICloudStorageAdapter>, InjectCommand<ICloudStorageService>>();
}

void CloudStorageInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<CloudStorageService, ICloudStorageService>(Scope::Shared);
}

std::vector<CommandType> RemoteConfigInstaller::BootSequenceCommands() const {
    // The order matters: the service comes first because both later commands use it, and the
    // preload follows the command that holds the boot for the fetch.
    return CommandTypes<InjectCommand<IRemoteConfigService>, InitRemoteConfigCommand, LoadCloudStorageConfigs>();
}

void RemoteConfigInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<RemoteConfigService, IRemoteConfigService>(Scope::Shared);
    // Binds the installer's own settings object, which the commands inject as `IRemoteConfig`.
    injector.BindValue<IRemoteConfig>(_settings, Scope::Shared);
    injector.BindSingleton<ConfigsLocalStorageService, IConfigsLocalStorageService>(Scope::Shared);
    injector.BindSingleton<RemoteConfigInjectionService, IRemoteConfigInjectionService>(Scope::Shared);
}

std::vector<CommandType> OrbikaRemoteConfigsCacheInstaller::BootSequenceCommands() const {
    return CommandTypes<OrbikaRemoteConfigsCacheInitializationCommand>();
}

}  // namespace orbika::persistence
