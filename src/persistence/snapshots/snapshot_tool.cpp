/*
 * Wires the snapshot screen to the local and remote services and adds the cheat that opens it. The
 * installer registers the screen's template and binds the services, and the boot sequence injects
 * the local one, whose OnInjected makes the screen. From then on SnapshotMediator carries the
 * view's requests to the service of their source type and the services' events back to the view.
 * The cheat takes the same way: it asks the local service, whose event makes the view show itself.
 */
#include "persistence/snapshots/snapshot_tool.h"

#include "cheats/api/cheat_set.h"
#include "engine/resources/resources.h"
#include "persistence/api/save_service.h"
#include "persistence/snapshots/snapshot_local_service.h"
#include "persistence/snapshots/snapshot_remote_service.h"
#include "persistence/snapshots/snapshot_views.h"
#include "platform/host.h"
#include "platform/settings.h"

namespace orbika::persistence {

// Connects the snapshot screen to both services.
class SnapshotMediator : public MediatorOf<SnapshotView> {
    // The listeners come first: the local Refresh raises its events before it returns, so items
    // found by it would be missed by a view connected later.
    void OnRegister() override {
        ListenTo(*_localService);
        ListenTo(*_remoteService);
        _view->OnRefreshData.Add(this, [this](SourceType type) { ServiceOf(type).Refresh(type); });
        _view->OnCreateSnapshot.Add(this, &SnapshotMediator::CreateSnapshot);
        _view->OnLoadSnapshot.Add(this, &SnapshotMediator::LoadSnapshot);
        // Deleting goes to the local service whatever the tab, as the call carries no source type.
        _view->OnDeleteSnapshot.Add(this, [this](const std::string& id) { _localService->DeleteSnapshot(id); });
        _view->Initialize();
        _localService->Refresh(SourceType::Local);
        _remoteService->Refresh(SourceType::Remote);
    }

    // One set of handlers serves both services, since a record carries its own source type.
    void ListenTo(ISnapshotSource& service) {
        service.OnOpenSnapshotMenu.Add(this, [this] { _view->Show(); });
        service.OnPostSnapshotCreate.Add(this, [this](const SnapshotData& data) { _view->CreateSnapshotItem(data); });
        service.OnPostRefresh.Add(this, [this] { _view->PostRefresh(); });
    }

    void CreateSnapshot(const std::string& name, SourceType type) {
        // A snapshot copies the save files on disk, so the game's state is saved before the copy
        // is taken.
        _saveService->SaveAll(true);
        ServiceOf(type).CreateNewSnapshot(name);
    }

    void LoadSnapshot(const std::string& id, SourceType type) { ServiceOf(type).UseSnapshot(id); }

    ISnapshotSource& ServiceOf(SourceType type) const {
        if (type == SourceType::Local) return *_localService;
        return *_remoteService;
    }

    Inject<ISnapshotService> _localService{this};
    Inject<IRemoteSnapshotService> _remoteService{this};
    Inject<ISaveService> _saveService{this};
};

std::vector<CommandType> SnapshotToolInstaller::BootSequenceCommands() const {
    return CommandTypes<framework::InjectCommand<ISnapshotService>>();
}

void SnapshotToolInstaller::MapInjections(Injector& injector) {
    // Registered under the same constant that the local service loads; under another name it would
    // find no template, log a warning and make no screen.
    Resources::RegisterTemplate(SnapshotLocalService::kScreenTemplate, BuildSnapshotCanvas);
    injector.BindSingleton<SnapshotLocalService, ISnapshotService>(Scope::Shared);
    // Without a backend address a null service stands in, so the mediator can inject and call the
    // remote service in both cases. The backend's requests are bound only beside the service that
    // sends them.
    if (CurrentHost().Settings().BackendUrl.empty()) {
        injector.BindSingleton<NullShapshotRemoteService, IRemoteSnapshotService>(Scope::Shared);
    } else {
        injector.BindSingleton<SnapshotRemoteService, IRemoteSnapshotService>(Scope::Shared);
        injector.BindSingleton<SnapshotBackend, framework::ITelvaneService>(Scope::Shared);
    }
}

void SnapshotToolInstaller::MapMediators(MediationBinder& mediators) {
    mediators.Bind<SnapshotView, SnapshotMediator>();
}

// The way to the snapshot screen.
class SaveCheats : public cheats::CheatSet {
public:
    static cheats::CheatClass Class() { return {.Name = "Save Service", .SortingOrder = 100}; }

private:
    void Declare() override {
        // Only raises the menu event; the screen was made when the local service was injected.
        Group("save_snapshot", "Save Backup Settings").Operation("snapshot_open_menu", "Open Snapshot menu", [this] {
            _snapshotService->TryOpenSnapshotMenu();
        });
    }

    Inject<ISnapshotService> _snapshotService{this};
};

void RegisterSaveCheats() { cheats::RegisterCheatClass<SaveCheats>(); }

}  // namespace orbika::persistence
