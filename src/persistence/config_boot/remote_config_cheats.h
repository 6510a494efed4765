/*
 * Declares a cheat set that works straight on the injected remote-config settings and keeps no
 * copy of the storage path; beside them it holds the config cache's storage and three events for
 * changed settings.
 */
#pragma once

#include "cheats/api/cheat_set.h"
#include "persistence/api/config_storage.h"
#include "persistence/api/remote_config.h"

namespace orbika::persistence {

// Lets a tester change the remote-config settings. Nothing stores them, so they last only for this run.
class RemoteConfigCheats : public cheats::CheatSet {
public:
    static cheats::CheatClass Class() { return {.Name = "Remote Config", .SortingOrder = 100}; }

private:
    void Declare() override;
    void DeclareStoragePath();
    void DeclareVersioning();

    void SwitchStoragePath(const std::string& path);
    // Asks the settings anew at each call, so a path that was changed elsewhere shows too. The
    // match is exact, case included.
    bool GetStoragePathState(const std::string& path) const { return _settings->CurrentStoragePath == path; }
    void StoragePathListener(const std::string& path, const Callback<>& action, bool subscribe);
    void IgnoreVersioningToggle();
    void SetLoadRemoteConfig();

    Inject<IRemoteConfig> _settings{this};
    Inject<IConfigsLocalStorageService> _localStorage{this};
    Event<> _onStoragePathChanged;
    Event<> _onVersionIgnoringChanged;
    Event<> _onLoadRemoteConfigChanged;
};

}  // namespace orbika::persistence
