#include "persistence/network/network_installers.h"

#include "framework/services/tutorial.h"
#include "persistence/network/network_service.h"
#include "persistence/network/reconnect_screens.h"
#include "ui/api/window_services.h"

namespace orbika::persistence {

// Lets the scene's window managers register. A top bar that did so during the gate's first check would make it take
// "not known yet" for "offline".
class WaitForWindowLayersCommand : public Command {
    void Execute() override {
        Retain();
        StartRoutine(ReleaseNextFrame());
    }

    Routine ReleaseNextFrame() {
        co_await NextFrame();
        Release();
    }
};

// The start-up gate, and the gate in play. Its subscriptions keep it alive after it has let the boot go on.
class InternetConnectionCheckerCommand : public Command {
    using Self = InternetConnectionCheckerCommand;

    void Execute() override {
        Retain();
        _windowManagers->OnWindowManagerAdded.Add(this, &Self::OnManagerAdded);
        _beforeShown->AddListener(this, &Self::OnPopupComing);
        _closed->AddListener(this, &Self::OnPopupClosed);
        _tutorialService->OnTutorialBeginEvent.Add(this, &Self::UnlockPopup);
        _tutorialService->OnTutorialCompleteEvent.Add(this, &Self::HandleLastStatus);
        if (_tutorialService->IsRunning()) UnlockPopup();
        _networkService->CheckInternetConnection({this, &Self::HandleStatus});
    }

    void HandleStatus(bool isConnected) {
        if (IsRetained()) return HandleStatusAtStart(isConnected);
        if (isConnected || _networkService->IsInternetConnectionLostPopupOpened()) return;
        ReConnectOptions options;
        options.AllowClose = false;
        ReConnectPopUp::Open(*_openWindowSignal, options);
    }

    void HandleStatusAtStart(bool isConnected) {
        _networkService->OnReachabilityChange.RemoveAll(this);
        _networkService->OnReachabilityChange.Add(this, &Self::HandleStatus);
        if (isConnected) {
            Release();
        } else {
            _startScreenSignal->Dispatch();
        }
    }

    void HandleLastStatus() { HandleStatus(_networkService->IsInternetReachable()); }

    void OnManagerAdded(ui::WindowLayers layer) {
        if (layer != ui::WindowLayers::TopBar) return;
        _windowManagers->OnWindowManagerAdded.RemoveAll(this);
        HandleLastStatus();
    }

    void UnlockPopup() { _windowsTutorialModel->UnlockWindows({TypeId::Of<ReConnectPopUp>()}); }

    // Only a successful retry lets a player who lost the link past: closed in any other way while still offline, as by
    // a fire's start, which closes every window, the popup is back. A popup that replaces it, a feature's that can be
    // closed, is shown in the same frame as it goes, so the check waits for the next.
    void OnPopupComing(const Ref<ui::IBaseWindow>& window) {
        if (window && window->Is<ReConnectPopUp>()) _isPopupComing = true;
    }

    void OnPopupClosed(const Ref<ui::IBaseWindow>& window) {
        if (IsRetained() || !window || !window->Is<ReConnectPopUp>()) return;
        _isPopupComing = false;
        StartRoutine(RecheckNextFrame());
    }

    Routine RecheckNextFrame() {
        co_await NextFrame();
        if (!_isPopupComing) HandleLastStatus();
    }

    Inject<INetworkService> _networkService{this};
    Inject<InternetConnectionWindowSignal> _startScreenSignal{this};
    Inject<framework::ITutorialService> _tutorialService{this};
    Inject<ui::IWindowsTutorialModel> _windowsTutorialModel{this};
    Inject<ui::IWindowManagerService> _windowManagers{this};
    Inject<ui::OpenWindowSignal> _openWindowSignal{this};
    Inject<ui::HandleOpenWindowBeforeInitSignal> _beforeShown{this};
    Inject<ui::HandleCloseWindowSignal> _closed{this};
    // From the start of a reconnect popup's show until it is closed.
    bool _isPopupComing = false;
};

std::vector<CommandType> NetworkServiceInstaller::BootSequenceCommands() const {
    return CommandTypes<framework::InjectCommand<INetworkService>>();
}

void NetworkServiceInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<NetworkService, INetworkService>(Scope::Shared);
    injector.BindSignals<InternetConnectionWindowSignal>(Scope::Shared);
    ui::RegisterWindow<ReConnectPopUp>(ui::WindowLayers::TopBar, &ReConnectPopUp::Build);
}

std::vector<CommandType> InternetConnectionCheckerInstaller::BootSequenceCommands() const {
    return CommandTypes<WaitForWindowLayersCommand, InternetConnectionCheckerCommand>();
}

void AddReconnectOnStartScreen(SceneObject& parent) {
    ReConnectOnStartPopup::Build(parent.AddChild("ReConnectOnStart"));
}

}  // namespace orbika::persistence
