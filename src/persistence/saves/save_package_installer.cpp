/*
 * Binds the save model, the preloader and the save service as shared singletons, and gives the
 * boot sequence a command that runs the preload through them.
 */
#include "persistence/saves/save_package_installer.h"

#include "persistence/saves/local_storage_save_service.h"
#include "persistence/saves/save_preloader.h"

namespace orbika::persistence {

// Holds the boot until the listed saves are in memory.
class PreDownloadSavesCommand : public Command {
    void Execute() override {
        // Must come before the preload, which calls back before it returns: Release has to find
        // the command already held.
        Retain();
        _preloader->PreloadSaves({this, &Command::Release});
    }

    Inject<ISavePreloader> _preloader{this};
};

std::vector<CommandType> SavePackageInstaller::BootSequenceCommands() const {
    return CommandTypes<PreDownloadSavesCommand>();
}

void SavePackageInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<SaveModel, ISaveModel>(Scope::Shared);
    injector.BindSingleton<PreloaderSaveService, ISavePreloader>(Scope::Shared);
    injector.BindSingleton<LocalStorageSaveService, ISaveService>(Scope::Shared);
}

}  // namespace orbika::persistence
