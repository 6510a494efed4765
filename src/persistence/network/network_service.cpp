/*
 * Decides whether the internet can be reached and tells listeners when that changes. The polling
 * routine asks the service for a cheap look at the device's link on most ticks and for a full
 * probe on the others. Both paths end in SetReachable, which holds the shared flag and raises the
 * event. A probe is passed to the utilities, so its answer may arrive frames later, whereas a
 * missing link is answered at once.
 */
#include "persistence/network/network_service.h"

#include "framework/providers/coroutine_provider.h"
#include "persistence/network/reconnect_screens.h"
#include "platform/host.h"
#include "platform/network/network.h"
#include "ui/api/window_services.h"

namespace orbika::persistence {

InternetConnectionChecker::InternetConnectionChecker(INetworkService& networkService,
                                                     framework::ICoroutineProvider& routines)
    : _networkService(networkService), _routines(routines) {}

void InternetConnectionChecker::Start() {
    // Ends an earlier loop first, so that a second call does not leave two polls sharing one
    // counter.
    _routine.Stop();
    _routine = _routines->StartCoroutine(Poll());
}

Routine InternetConnectionChecker::Poll() {
    while (true) {
        co_await WaitRealSeconds(kTimeToCheck);
        // The counter starts at 0 but is reset to 1, so the first probe follows eleven looks (0 to
        // 10) and later ones ten (1 to 10).
        if (_currentIteration <= kIterations) {
            _networkService->CheckInternetReachability();
            ++_currentIteration;
        } else {
            _networkService->CheckInternetConnection(nullptr);
            _currentIteration = 1;
        }
    }
}

void NetworkService::OnInjected() {
    _networkUtils.emplace(*_routines, *_logger);
    _networkUtils->OnServerTimeReceive.Add(this,
                                           [this](const NetworkTimeStruct& time) { OnServerTimeReceive.Invoke(time); });
    _internetChecker.emplace(*this, *_routines).Start();
}

void NetworkService::CheckInternetConnection(Callback<bool> callback, bool forceWebRequest,
                                             CancellationToken cancellationToken, bool forceNotify) {
    const auto report = [this, callback, cancellationToken] {
        if (!cancellationToken.IsCancelled()) callback(_isInternetReachable);
    };
    // The look has already stored false here, so the report gives the caller false before this
    // call returns.
    if (!CheckInternetReachability(forceNotify)) return report();

    const auto onProbed = [this, report, forceNotify](RequestStatus status) {
        SetReachable(status == RequestStatus::Success, forceNotify);
        report();
    };
    // From 0 the count runs 1, 2, 3, 4, 0, so every fifth probe asks to skip the ping.
    _pingNum = (_pingNum + 1) % kForceWebRequest;
    _networkUtils->Ping({this, onProbed}, _pingNum == 0 || forceWebRequest);
}

void NetworkService::CheckInternetConnectionWithPopUp(Callback<bool> callback, CancellationToken token) {
    const auto onChecked = [this, callback](bool isReachable) {
        callback(isReachable);
        // The caller hears of the failure before the popup opens, and the same callback then gets
        // the retries' results.
        if (isReachable) return;
        ReConnectOptions options;
        options.Callback = callback;
        ReConnectPopUp::Open(*_openWindowSignal, options);
    };
    CheckInternetConnection({this, onChecked}, false, token, false);
}

bool NetworkService::IsInternetConnectionLostPopupOpened() const {
    Ref<ui::IBaseWindow> window;
    return _windowsModel->TryGetOpenWindows(ui::WindowLayers::TopBar, window) && window->Is<ReConnectPopUp>();
}

bool NetworkService::CheckInternetReachability(bool forceNotify) {
    // A link alone does not prove the internet, so true leaves the stored flag as it was.
    if (CurrentHost().Network().IsOnline()) return true;
    SetReachable(false, forceNotify);
    return false;
}

void NetworkService::SetReachable(bool isReachable, bool forceNotify) {
    if (!forceNotify && isReachable == _isInternetReachable) return;
    // Stored before the event, so that a listener which reads the flag sees the new value.
    _isInternetReachable = isReachable;
    OnReachabilityChange.InvokeGuarded(isReachable);
}

}  // namespace orbika::persistence
