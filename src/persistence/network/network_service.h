#pragma once

#include <optional>

#include "engine/injection/inject.h"
#include "persistence/network/network_utils.h"

namespace orbika::ui {
class IWindowsModel;
struct OpenWindowSignal;
}  // namespace orbika::ui

namespace orbika::persistence {

// Looks at the device's link every second, and probes the internet after every ten such looks.
class InternetConnectionChecker : public Object {
public:
    InternetConnectionChecker(INetworkService& networkService, framework::ICoroutineProvider& routines);

    void Start();

private:
    static constexpr float kTimeToCheck = 1;
    static constexpr int kIterations = 10;

    Routine Poll();

    Ref<INetworkService> _networkService;
    Ref<framework::ICoroutineProvider> _routines;
    RoutineHandle _routine;
    int _currentIteration = 0;
};

// Keeps track of whether the device is online, from the moment that it is made.
class NetworkService : public Object, public INetworkService {
public:
    // A probe that the end of the game cuts short is no lost connection.
    ~NetworkService() override { Expire(); }

    bool IsInternetReachable() const override { return _isInternetReachable; }

    void CheckInternetConnection(Callback<bool> callback, bool forceWebRequest, CancellationToken cancellationToken,
                                 bool forceNotify) override;
    void CheckInternetConnectionWithPopUp(Callback<bool> callback, CancellationToken token) override;
    bool IsInternetConnectionLostPopupOpened() const override;
    bool CheckInternetReachability(bool forceNotify) override;

private:
    // One probe in so many skips the ping, to learn the server's time.
    static constexpr int kForceWebRequest = 5;

    void OnInjected() override;
    void SetReachable(bool isReachable, bool forceNotify);

    Inject<framework::ICoroutineProvider> _routines{this};
    Inject<framework::ILoggerService> _logger{this};
    Inject<ui::OpenWindowSignal> _openWindowSignal{this};
    Inject<ui::IWindowsModel> _windowsModel{this};
    std::optional<NetworkUtils> _networkUtils;
    std::optional<InternetConnectionChecker> _internetChecker;
    bool _isInternetReachable = false;
    int _pingNum = 0;
};

}  // namespace orbika::persistence
