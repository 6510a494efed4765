/*
 * Declares the cheats that change the remote-config settings while the game runs. Each setting has
 * a toggle that flips or picks it, a hidden getter that reads it and a listener tied to an event.
 * The handlers change the setting first and raise the event afterwards, so a subscriber that reads
 * the setting gets the new value. Changing the storage path or the versioning flag also asks the
 * game to quit.
 */
#include "persistence/config_boot/remote_config_cheats.h"

namespace orbika::persistence {
namespace {

cheats::CheatMessageData RemoteConfigCheatMessage() {
    return {cheats::CheatMessageTypes::Info, "When you change one of the parameters, the game will be restarted"};
}

}  // namespace

void RemoteConfigCheats::Declare() {
    DeclareStoragePath();
    DeclareVersioning();
}

void RemoteConfigCheats::DeclareStoragePath() {
    auto group = Group("current_storage_path", "Select Current Storage Path");
    // The choices come from the settings, "dev" and "gd" as shipped. The toggle, its getter and
    // its listener take the path as an argument, so one declaration serves them all. `DependsOn`
    // refers to the others by id, so an id must be changed in both places.
    group.Enumerator("storage_path_enum", "", [this] { return _settings->StorageFolderPaths; })
        .DependsOn("storage_path_toggle");
    group.Toggle("storage_path_toggle", "{0}", &RemoteConfigCheats::SwitchStoragePath)
        .Takes({{"path"}})
        .DependsOn("storage_path_get", "storage_path_listen")
        .Hidden()
        .Linked();
    group.DataGetter("storage_path_get", "", &RemoteConfigCheats::GetStoragePathState).Takes({{"path"}}).Hidden();
    group.Listener("storage_path_listen", &RemoteConfigCheats::StoragePathListener);
}

void RemoteConfigCheats::DeclareVersioning() {
    auto group = Group("versioning_settings", "Versioning Settings");
    group.Toggle("ignore_versioning_toggle", "Ignore Versioning", &RemoteConfigCheats::IgnoreVersioningToggle)
        .DependsOn("ignore_versioning_get", "ignore_versioning_listen");
    group.DataGetter("ignore_versioning_get", "", [this] { return _settings->IgnoreVersioning; }).Hidden();
    // This flag has no path argument, so the event itself is given as the listener, where the
    // storage path needs a method that drops the argument.
    group.Listener("ignore_versioning_listen", _onVersionIgnoringChanged);

    group.Message("remote_config_cheat_message", "Parameter Change", &RemoteConfigCheatMessage);

    group.Toggle("load_remote_config_toggle", "Set Load Remote Config", &RemoteConfigCheats::SetLoadRemoteConfig)
        .DependsOn("load_remote_config_get", "load_remote_config_listen");
    // The state shown is `LoadLocalData` as it stands: true means that `InitRemoteConfigCommand`
    // releases the boot without a fetch.
    group.DataGetter("load_remote_config_get", "", [this] { return _settings->LoadLocalData; }).Hidden();
    group.Listener("load_remote_config_listen", _onLoadRemoteConfigChanged);
}

void RemoteConfigCheats::SwitchStoragePath(const std::string& path) {
    _settings->CurrentStoragePath = path;
    _onStoragePathChanged.Invoke();
    // Clears the configs kept locally before the quit, so that those stored under the former path
    // do not stay behind for the new one.
    _localStorage->DeleteAllConfigs();
    World::Current().RequestQuit();
}

// A change concerns every path's toggle, so they all share one event.
void RemoteConfigCheats::StoragePathListener(const std::string&, const Callback<>& action, bool subscribe) {
    if (subscribe) {
        _onStoragePathChanged.Add(action);
    } else {
        _onStoragePathChanged.Remove(action);
    }
}

void RemoteConfigCheats::IgnoreVersioningToggle() {
    _settings->IgnoreVersioning = !_settings->IgnoreVersioning;
    _onVersionIgnoringChanged.Invoke();
    World::Current().RequestQuit();
}

void RemoteConfigCheats::SetLoadRemoteConfig() {
    // `InitRemoteConfigCommand` reads this flag once, as it executes, so a flip after that does
    // not start or cancel a fetch.
    _settings->LoadLocalData = !_settings->LoadLocalData;
    _onLoadRemoteConfigChanged.Invoke();
}

}  // namespace orbika::persistence
