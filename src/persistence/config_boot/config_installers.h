#pragma once

#include "framework/boot/installer.h"
#include "persistence/api/remote_config.h"

namespace orbika::persistence {

// The remote-config settings that the game ships with.
struct RemoteConfig : IRemoteConfig {
    RemoteConfig() {
        DelayTime = 10;
        StorageFolderPaths = {"dev", "gd"};
    }
};

// Binds the service that downloads files.
class CloudStorageInstaller : public framework::Installer {
public:
    std::vector<CommandType> BootSequenceCommands() const override;

private:
    void MapInjections(Injector& injector) override;
};

// Binds remote configuration, waits for its fetch, and downloads the configs that the settings list.
class RemoteConfigInstaller : public framework::Installer {
public:
    explicit RemoteConfigInstaller(const RemoteConfig& settings = {})
        : _settings(std::make_shared<RemoteConfig>(settings)) {}

    std::vector<CommandType> BootSequenceCommands() const override;

private:
    void MapInjections(Injector& injector) override;

    std::shared_ptr<RemoteConfig> _settings;
};

// Downloads every game config that has changed. It must come after the fetch, or it downloads nothing.
class OrbikaRemoteConfigsCacheInstaller : public framework::Installer {
public:
    std::vector<CommandType> BootSequenceCommands() const override;
};

}  // namespace orbika::persistence
