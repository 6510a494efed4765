#pragma once

#include "engine/injection/inject.h"
#include "framework/backend/telvane_service.h"
#include "persistence/api/snapshot_service.h"

namespace orbika::framework {
class ILogService;
}

namespace orbika::persistence {

class ISaveService;

// Keeps zipped snapshots on the backend of the platform's settings. Each operation works in a folder of its own, and
// one that fails is logged and leaves its files there.
class SnapshotRemoteService : public Object, public IRemoteSnapshotService {
public:
    std::vector<SnapshotData> SnapshotsList() const override { return _snapshots; }
    bool TryOpenSnapshotMenu() override;
    void Refresh(SourceType sourceType) override;
    void CreateNewSnapshot(const std::string& name) override;
    void UseSnapshot(const std::string& id) override;

private:
    // It holds the auth key, so it must never be logged.
    std::string Address(const std::string& path, const std::string& query = {}) const;
    void List(const SnapshotData& snapshot);
    void ListAll(const std::string& body);

    void Upload(const std::string& name);
    void FinishUpload(const std::string& workFolder, const std::string& name, const std::string& body);
    void NoteUploaded(const SnapshotData& uploaded);

    void Restore(const std::string& archiveName, const std::string& bytes);
    bool DeleteArchive(const std::string& path);

    Inject<framework::ITelvaneService> _telvane{this};
    Inject<ISaveService> _saveService{this};
    Inject<framework::ILogService> _log{this};
    std::vector<SnapshotData> _snapshots;
};

// The requests of the backend service that snapshots use, over the platform's network.
class SnapshotBackend : public framework::NullTelvaneService {
public:
    std::string TelvaneWebAuthKey() const override;
    void GetDataFromUrlAsync(const std::string& url, Callback<std::string> onDone) override;
    void TrySendPostRequestAsync(const std::string& url, const std::string& fieldName, const std::string& binaryData,
                                 const std::string& fileName, const std::string& mimeType, Answer onDone) override;
};

}  // namespace orbika::persistence
