#pragma once

#include "engine/injection/inject.h"
#include "persistence/api/snapshot_service.h"

namespace orbika::framework {
class ILogService;
}

namespace orbika::persistence {

class ISaveService;

// Keeps snapshots in dated folders beside the saves, and makes the screen that manages them. File errors reach the
// caller.
class SnapshotLocalService : public Object, public ISnapshotService {
public:
    static constexpr const char* kScreenTemplate = "Snapshot/SnapshotCanvas";

    std::vector<SnapshotData> SnapshotsList() const override { return _snapshots; }
    bool TryOpenSnapshotMenu() override;
    void Refresh(SourceType sourceType) override;
    void CreateNewSnapshot(const std::string& name) override;
    void UseSnapshot(const std::string& id) override;
    void DeleteSnapshot(const std::string& id) override;

private:
    void OnInjected() override;
    void InitializeSnapshotView();
    void FindSnapshotSaves();
    void List(const SnapshotData& snapshot);

    Inject<ISaveService> _saveService{this};
    Inject<framework::ILogService> _log{this};
    std::vector<SnapshotData> _snapshots;
};

}  // namespace orbika::persistence
