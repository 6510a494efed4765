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

// What the local and the remote keeper of snapshots have in common.
class ISnapshotSource {
public:
    virtual ~ISnapshotSource() = default;

    virtual std::vector<SnapshotData> SnapshotsList() const = 0;
    virtual bool TryOpenSnapshotMenu() = 0;
    virtual void Refresh(SourceType sourceType) = 0;
    virtual void CreateNewSnapshot(const std::string& name) = 0;
    // Replaces the saves and quits the game.
    virtual void UseSnapshot(const std::string& id) = 0;

    Event<> OnPreSnapshotCreate;
    // For each snapshot that joins the list, whether created or found.
    Event<SnapshotData> OnPostSnapshotCreate;
    Event<> OnPreSnapshotUse;
    Event<> OnPostSnapshotUse;
    Event<SnapshotData> OnPostSnapshotDelete;
    Event<> OnPreRefresh;
    Event<> OnPostRefresh;
    Event<> OnOpenSnapshotMenu;
};

// Keeps snapshots on the device.
class ISnapshotService : public ISnapshotSource {
public:
    virtual void DeleteSnapshot(const std::string& id) = 0;

    Event<> OnPreSnapshotDelete;
};

// Keeps snapshots on the backend, where they cannot be deleted. Its records arrive after `OnPostRefresh`.
class IRemoteSnapshotService : public ISnapshotSource {};

// The base of the two null objects.
template <class Interface>
class NullSnapshotSource : public framework::NullObject, public Interface {
public:
    std::vector<SnapshotData> SnapshotsList() const override { return {}; }
    bool TryOpenSnapshotMenu() override { return Neutral<bool>(); }
    void Refresh(SourceType) override { PrintDebugWarning(); }
    void CreateNewSnapshot(const std::string&) override { PrintDebugWarning(); }
    void UseSnapshot(const std::string&) override { PrintDebugWarning(); }
};

class NullSnapshotService : public NullSnapshotSource<ISnapshotService> {
public:
    void DeleteSnapshot(const std::string&) override { PrintDebugWarning(); }
};

class NullShapshotRemoteService : public NullSnapshotSource<IRemoteSnapshotService> {};

}  // namespace orbika::persistence
