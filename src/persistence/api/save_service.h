#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "persistence/api/object_formatter.h"
#include "persistence/api/save_data.h"

namespace orbika::persistence {

// Keeps the player's progress: one value, of any type that an Archive takes, under each key.
//
//     _saves->Save(_record, "Crew Save");
//     if (!_saves->TryToLoad("Crew Save", _record)) SetDefaultValues();
//
// A key is a relative path, in which a "/" makes a sub-folder.
class ISaveService {
public:
    // Is given the error that the work ended with, if any.
    using Completion = Callback<std::exception_ptr>;

    virtual ~ISaveService() = default;

    // The gate. While it is shut, as in a tutorial, saves are refused with a warning. Deleting is never refused.
    virtual bool IsSaveAllowed() const = 0;
    virtual void SetSaveState(bool isActive) = 0;
    // Shuts the gate for the rest of the run, as a wipe or a restore that quits leaves the folder: the run still holds
    // the old game, and nothing that it saves on its way out passes, not a forced round nor a save that opens the gate
    // past a tutorial's hold.
    virtual void ShutForTheRun() = 0;

    // A round in which every listener saves its own data. It also runs at loss of focus, and at a save point every
    // minute of play, for records that move without the player; a forced one passes the gate.
    Event<> OnSaveAll;
    virtual void SaveAll(bool forceSave) = 0;

    // Asks for a record that an action changed to be saved at the end of this frame, with the frame's other saves, so
    // that it lands with what the action did to other records, such as the wallet: a kill then loses the action
    // wholly or not at all. Asked for again in the frame, it is saved once. Outside a frame it saves at once.
    //
    //     _saves->SaveAtEndOfFrame({this, &MissionsService::SaveData});
    void SaveAtEndOfFrame(Callback<> save) { World::Current().AtEndOfFrame(std::move(save)); }

    // The files that one frame saves land together, in the background, once the frame has ended: after a crash or a
    // kill at any moment the next start finds all of them new or all of them old. A save outside a frame lands on
    // its own. Saving throws when the file cannot be written, and then leaves the previous one whole.
    template <class T>
    void Save(const T& data, const std::string& key, const SaveOptionsRequest& options = {}) {
        Store({key, ToJson(data, options.Mode()), std::nullopt, options});
    }
    template <class T>
    void Save(const T& data, const std::string& key, int saveVersion, const SaveOptionsRequest& options = {}) {
        Store({key, ToJson(data, options.Mode()), saveVersion, options});
    }

    // Loading never throws. When it fails it logs why, and leaves `save` as it was.
    template <class T>
    bool TryToLoad(const std::string& key, T& save, const SaveOptionsRequest& options = {}) {
        LocalSaveVersionData unused;
        return LoadInto(key, CastTarget(save), unused, options);
    }
    template <class T>
    bool TryToLoad(const std::string& key, T& save, LocalSaveVersionData& versionCompared,
                   const SaveOptionsRequest& options = {}) {
        return LoadInto(key, CastTarget(save), versionCompared, options);
    }
    template <class T>
    std::optional<T> Load(const std::string& key, const SaveOptionsRequest& options = {}) {
        auto save = T();
        return TryToLoad(key, save, options) ? std::optional<T>(std::move(save)) : std::nullopt;
    }

    // The saves directly in one sub-folder. A file that cannot be read gives an empty value.
    template <class T>
    std::vector<T> LoadAll(const std::string& folderPath = {}) {
        std::vector<T> saves;
        auto save = T();
        LoadEach(folderPath, CastTarget(save), [&](bool read) { saves.push_back(read ? std::move(save) : T()); });
        return saves;
    }

    // Why the frames' saves cannot be written now, as on a full disk or a read-only folder: nothing while they land.
    // Asking costs next to nothing.
    virtual std::error_code SaveTrouble() const { return {}; }
    // Whether the key's file could not be read in this run for a cause other than its bytes, as a right that the game
    // lacks: its load failed, yet it may hold the record whole, and it is kept as it stands until a later start reads
    // it.
    virtual bool IsKeptUnread(const std::string& /*key*/) const { return false; }

    // The whole text of a key's file, decrypted: false where there is none, and true with nothing for one that could
    // not be read, which may be there and whole (a folder that the game may not enter hides which).
    virtual bool TryReadJson(const std::string& key, std::string& json, const SaveOptionsRequest& options) = 0;
    // What the warnings of a load of the key's file call it. A reading of the text that TryReadJson gives names it so,
    // and what the load has told of that text, as a member written twice, is not told again.
    virtual std::string FileName(const std::string& key, const SaveOptionsRequest& /*options*/) const { return key; }
    // Whether the key's file is there and can be read, by a look that keeps nothing (`platform::Reading::Look`): one
    // that cannot be read is kept, and holds the run's saves, only from a read of its record on, as a start that asks
    // after the module of a kind that may never have been built must not hold them for it.
    virtual bool CanRead(const std::string& key) {
        std::string json;
        return TryReadJson(key, json, {}) && !IsKeptUnread(key);
    }
    // A key has a counter once it has been loaded.
    virtual bool TryGetSaveVersion(const std::string& key, SaveVersionData& result) = 0;

    virtual void DeleteSave(const std::string& key, const std::string& extension = kSaveExtension) = 0;
    virtual void DeleteAllSaves() = 0;
    // The same, but the files of these keys stay as they are, byte for byte.
    virtual void DeleteAllSavesExcept(const std::vector<std::string>& keptKeys, UnreadFiles unread) = 0;

    // Saving with `done` called once the files have landed, given an error when they could not be written and kept
    // what they held. Leave their keys alone until then.
    virtual void SaveAllAsynchronously(bool forceSave, Completion done) = 0;
    template <class T>
    void SaveAsynchronously(const T& data, const std::string& key, Completion done,
                            const SaveOptionsRequest& options = {}) {
        StoreInBackground({key, ToJson(data, options.Mode()), std::nullopt, options}, done);
    }
    template <class T>
    void SaveAsynchronously(const T& data, const std::string& key, int saveVersion, Completion done,
                            const SaveOptionsRequest& options = {}) {
        StoreInBackground({key, ToJson(data, options.Mode()), saveVersion, options}, done);
    }

    // Loading with a callback, which the local store calls at once. Files that cannot be read are left out of a list.
    template <class T>
    void TryToLoadSaveAsynchronously(const std::string& key, Callback<std::optional<T>> done,
                                     const SaveOptionsRequest& options = {}) {
        done(Load<T>(key, options));
    }
    template <class T>
    void TryToLoadSaveAndVersionAsynchronously(const std::string& key,
                                               Callback<std::optional<T>, LocalSaveVersionData> done,
                                               const SaveOptionsRequest& options = {}) {
        auto save = T();
        LocalSaveVersionData version;
        if (TryToLoad(key, save, version, options)) return done(std::move(save), version);
        done(std::nullopt, LocalSaveVersionData());
    }
    template <class T>
    void LoadAllAsynchronously(const std::string& folderPath, Callback<std::vector<T>> done) {
        std::vector<T> saves;
        auto save = T();
        LoadEach(folderPath, CastTarget(save), [&](bool read) {
            if (read) saves.push_back(std::move(save));
        });
        done(saves);
    }

protected:
    struct SaveRequest {
        std::string Key;
        Json Payload;
        // Without one, the key's own counter is raised and written.
        std::optional<int> SaveVersion;
        SaveOptionsRequest Options;
    };

    virtual void Store(const SaveRequest& request) = 0;
    virtual void StoreInBackground(const SaveRequest& request, Completion done) = 0;
    virtual bool LoadInto(const std::string& key, CastTarget save, LocalSaveVersionData& versionCompared,
                          const SaveOptionsRequest& options) = 0;
    // Calls `visit` for each file, telling whether it could be read into `save`.
    virtual void LoadEach(const std::string& folderPath, CastTarget save, const std::function<void(bool)>& visit) = 0;
};

// A service that keeps one saved record.
class ISavable {
public:
    virtual ~ISavable() = default;

    virtual std::string SaveKey() const = 0;
    virtual void SaveData() = 0;
    virtual bool LoadSave() = 0;
    virtual void SetDefaultValues() = 0;
    // The place to subscribe to whatever must be heard before the save is loaded.
    virtual void Register() {}

    // Call once, at the service's start.
    virtual void InitSaves() {
        Register();
        if (!LoadSave()) SetDefaultValues();
    }

    virtual void ClearSaves() {
        SetDefaultValues();
        SaveData();
    }
};

// An ISavable whose record is a T.
template <class T>
class ISavableOf : public ISavable {
public:
    virtual bool IsConsistent(const T&) const { return true; }
};

}  // namespace orbika::persistence
