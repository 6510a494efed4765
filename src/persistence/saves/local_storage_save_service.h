#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/injection/inject.h"
#include "persistence/api/save_service.h"
#include "persistence/saves/save_file.h"

namespace orbika::framework {
class IAppEventsProvider;
class ILogService;
}  // namespace orbika::framework

namespace orbika::persistence {

class ISavePreloader;

// Keeps each save in a file of its own under the saves folder. The files that a frame saves land as one group.
class LocalStorageSaveService : public Object, public ISaveService {
public:
    // How often a round saves what moves without the player, in seconds of play: the most that a kill loses of it.
    static constexpr float kSavePointSeconds = 60;

    bool IsSaveAllowed() const override { return !_isShutForTheRun && (_isSaveAllowed || _forceSave); }
    void SetSaveState(bool isActive) override { _isSaveAllowed = isActive; }
    void ShutForTheRun() override { _isShutForTheRun = true; }
    void SaveAll(bool forceSave) override;
    void SaveAllAsynchronously(bool forceSave, Completion done) override;

    std::error_code SaveTrouble() const override;
    bool TryReadJson(const std::string& key, std::string& json, const SaveOptionsRequest& options) override;
    std::string FileName(const std::string& key, const SaveOptionsRequest& options) const override;
    bool CanRead(const std::string& key) override;
    bool TryGetSaveVersion(const std::string& key, SaveVersionData& result) override;
    bool IsSaveVersionExist(const std::string& key, SaveType saveType = SaveType::Local) const;

    void DeleteSave(const std::string& key, const std::string& extension) override;
    void DeleteAllSaves() override;
    void DeleteAllSavesExcept(const std::vector<std::string>& keptKeys, UnreadFiles unread) override;
    bool IsKeptUnread(const std::string& key) const override;

private:
    // A save that has passed the gate and only needs writing.
    struct PendingSave {
        std::string Key;
        std::string Path;
        std::string Envelope;
        std::string FileText;
    };

    // Start and end
    void OnInjected() override;
    void OnReleased() override;
    void LoadBuildNumberData();
    void OnFocus(bool hasFocus);
    void OnFrameEnd();

    // Writing
    void Store(const SaveRequest& request) override;
    void StoreInBackground(const SaveRequest& request, Completion done) override;
    bool PassGate() const;
    int RaiseSaveVersion(const std::string& key);
    std::optional<PendingSave> Prepare(const SaveRequest& request);
    // Calls `done` once the files that `save` wrote have landed.
    void WriteInBackground(const std::function<void()>& save, Completion done);
    void NoteWritten(const PendingSave& save);
    // Outside a frame, the saves that `save` makes land as one group.
    void InOneGroup(const std::function<void()>& save);
    // Outside a frame and such a group, a change lands alone.
    void CommitOutsideAFrame();

    // Reading
    bool LoadInto(const std::string& key, CastTarget save, LocalSaveVersionData& versionCompared,
                  const SaveOptionsRequest& options) override;
    void LoadEach(const std::string& folderPath, CastTarget save, const std::function<void(bool)>& visit) override;
    std::string ReadText(const std::string& path, bool isEncoding) const;
    std::optional<std::string> ReadRecord(const std::string& path, bool isEncoding) const;
    // Whether the file reads as a save, its envelope or plain JSON, or cannot be read to tell.
    bool MayBeASave(const std::string& path) const;
    bool OpenEnvelope(const std::string& key, const LocalSaveData& envelope, CastTarget save,
                      LocalSaveVersionData& versionCompared);

    // Nothing, and an error in the log, for a name that would lead out of the saves folder.
    std::optional<std::string> PathOf(const std::string& name) const;

    Inject<framework::ILogService> _log{this};
    Inject<ISavePreloader> _preloader{this};
    Inject<framework::IAppEventsProvider> _appEvents{this};

    const std::string _folder = SavePath::SavePathString();
    const EncoderAES _encoder{EncodingSetting::Load()};
    BuildVersionData _currentBuild;
    // A key gets its counter from a load alone, so one that was never loaded is always written as 0.
    std::unordered_map<std::string, SaveVersionData> _saveVersions;
    // The folders under the saves' folder that the keys of this run name: a wipe takes the saves in those, and leaves
    // what else they hold. And the files of those keys, which a wipe takes whatever they hold.
    mutable std::set<std::string> _keyFolders;
    mutable std::set<std::string> _keyPaths;
    bool _isSaveAllowed = true;
    bool _isShutForTheRun = false;
    bool _forceSave = false;
    // What the saves of a background call came to: the last group they joined, and the first failure.
    struct Round {
        std::optional<std::uint64_t> Group;
        std::exception_ptr Error;
    };
    Round* _round = nullptr;
    int _groupings = 0;
    float _lastSavePointAt = 0;
};

}  // namespace orbika::persistence
