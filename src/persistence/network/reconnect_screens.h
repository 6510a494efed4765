#pragma once

#include "persistence/api/network_service.h"
#include "ui/windows/window.h"

namespace orbika::persistence {

// Shows the start-up screen that waits for a connection.
struct InternetConnectionWindowSignal : Signal<> {};

// The retry button of both reconnect screens. While a check runs, the loader stands in for its text.
class ConnectionRetry : public View {
public:
    struct Widgets {
        Ref<Button> RetryButton;
        Ref<SceneObject> Loader;
        Ref<SceneObject> Text;
    };

    explicit ConnectionRetry(Widgets widgets) : _widgets(std::move(widgets)) {}

    Event<bool> OnAnswer;

private:
    void OnCreate() override;
    void OnEnable() override { ShowBusy(false); }
    void OnDisable() override { _pendingCheck.Cancel(); }
    void Update() override;

    void Retry();
    void OnChecked(bool isReachable);
    void ShowBusy(bool isBusy);

    Inject<INetworkService> _networkService{this};
    Widgets _widgets;
    CancellationSource _pendingCheck;
};

struct ReConnectOptions : ui::WindowOptions {
    // Is told the result of every retry.
    orbika::Callback<bool> Callback;
    bool AllowClose = true;
};

// Covers the game while it is offline. A connection that comes back does not close it; a successful retry does.
class ReConnectPopUp : public ui::BaseAnimatedOptionsWindow<ReConnectOptions> {
public:
    static void Build(Ui root);
    static void Open(ui::OpenWindowSignal& signal, const ReConnectOptions& options);

    ReConnectPopUp(Ref<SceneObject> shadingCover, ConnectionRetry& retry);

private:
    void OnEnable() override;
    void OnRetried(bool isReachable);

    // Takes the taps that would close the layer through its shading.
    Ref<SceneObject> _shadingCover;
};

// Stands over the loading screen while the boot waits for a connection.
class ReConnectOnStartPopup : public View {
public:
    static void Build(SceneObject& root);

    ReConnectOnStartPopup(Ref<CanvasGroup> canvasGroup, ConnectionRetry& retry);

private:
    void OnInjected() override;
    void SetShown(bool isShown);

    Inject<InternetConnectionWindowSignal> _showSignal{this};
    Ref<CanvasGroup> _canvasGroup;
};

}  // namespace orbika::persistence
