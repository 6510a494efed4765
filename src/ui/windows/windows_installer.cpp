#include "ui/windows/windows_installer.h"

#include "ui/windows/services/window_models.h"
#include "ui/windows/services/window_service.h"

namespace orbika::ui {
namespace {

class WindowsInitializeCommand : public Command {
    void Execute() override {
        _cacheModel->Initialize();
        _windowService->Initialize();
        _cacheService->UpdateWindowCache();
        _initializedSignal->Dispatch();
    }

    Inject<WindowServiceInitializedSignal> _initializedSignal{this};
    Inject<IWindowService> _windowService{this};
    Inject<IWindowCacheService> _cacheService{this};
    Inject<IWindowCacheModel> _cacheModel{this};
};

}  // namespace

std::vector<CommandType> WindowsPackageInstaller::BootSequenceCommands() const {
    return CommandTypes<WindowsInitializeCommand>();
}

void WindowsPackageInstaller::MapInjections(Injector& injector) {
    injector.BindSignals<OpenWindowSignal, OpenMultipleWindowsSignal, CloseWindowSignal, CloseMultipleWindowsSignal,
                         HandleOpenWindowBeforeInitSignal, HandleOpenWindowSignal, HandleCloseWindowSignal,
                         WindowServiceInitializedSignal>(Scope::Shared);
    injector.BindSingleton<WindowService, IWindowService>(Scope::Shared);
    injector.BindSingleton<WindowQueueService, IWindowQueueService>(Scope::Shared);
    injector.BindSingleton<WindowManagerService, IWindowManagerService>(Scope::Shared);
    injector.BindSingleton<WindowCacheService, IWindowCacheService>(Scope::Shared);
    injector.BindSingleton<WindowDelayService, IWindowDelayService>(Scope::Shared);
    injector.BindSingleton<WindowsModel, IWindowsModel>(Scope::Shared);
    injector.BindSingleton<WindowCacheModel, IWindowCacheModel>(Scope::Shared);
    injector.BindSingleton<WindowsTutorialModel, IWindowsTutorialModel>(Scope::Shared);
    injector.BindSingleton<WindowsHoldModel, IWindowsHoldModel>(Scope::Shared);
}

}  // namespace orbika::ui
