#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "framework/services/null_object.h"

namespace orbika::persistence {

// Where a snapshot lives.
enum class SourceType { Local, Remote };

// A tester's copy of all the saves.
struct SnapshotData {
    // Made anew in every run.
    std::string Id;
    std::string Name;
    std::string DateText;
    // Its folder, or the path that the backend reports.
    std::string Path;
    persistence::SourceType SourceType = persistence::SourceType::Local;
    // The backend's version number; empty for a local snapshot.
    std::string LastVersionId;
};

// Keeps snapshots on the device.
class ISnapshotService {
public:
    virtual ~ISnapshotService() = default;

    virtual std::vector<SnapshotData> SnapshotsList() const = 0;
    virtual bool TryOpenSnapshotMenu() = 0;
    virtual void Refresh(SourceType sourceType) = 0;
    virtual void CreateNewSnapshot(const std::string& name) = 0;
    // Replaces the saves and quits the game.
    virtual void UseSnapshot(const std::string& id) = 0;
    virtual void DeleteSnapshot(const std::string& id) = 0;

    Event<> OnPreSnapshotCreate;
    // For each snapshot that joins the list, whether created or found.
    Event<SnapshotData> OnPostSnapshotCreate;
    Event<> OnPreSnapshotUse;
    Event<> OnPostSnapshotUse;
    Event<> OnPreSnapshotDelete;
    Event<SnapshotData> OnPostSnapshotDelete;
    Event<> OnPreRefresh;
    Event<> OnPostRefresh;
    Event<> OnOpenSnapshotMenu;
};

class NullSnapshotService : public framework::NullObject, public ISnapshotService {
public:
    std::vector<SnapshotData> SnapshotsList() const override { return {}; }
    bool TryOpenSnapshotMenu() override { return Neutral<bool>(); }
    void Refresh(SourceType) override { PrintDebugWarning(); }
    void CreateNewSnapshot(const std::string&) override { PrintDebugWarning(); }
    void UseSnapshot(const std::string&) override { PrintDebugWarning(); }
    void DeleteSnapshot(const std::string&) override { PrintDebugWarning(); }
};

}  // namespace orbika::persistence
