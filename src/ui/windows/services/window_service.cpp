#include "ui/windows/services/window_service.h"

#include "engine/core/guard.h"

namespace orbika::ui {

void WindowService::Initialize() {
    _openWindowSignal->AddListener(this, &WindowService::OpenWindow);
    _openMultipleWindowsSignal->AddListener(this, &WindowService::OpenMultipleWindows);
    _closeWindowSignal->AddListener(this, &WindowService::CloseWindow);
    _closeMultipleWindowsSignal->AddListener(this, &WindowService::CloseMultipleWindows);
    _tutorialModel->OnChange.Add(this, &WindowService::ReviewHeldBack);
    _holdModel->OnChange.Add(this, &WindowService::AskAgainForKept);
    _windowsModel->Initialize();
}

bool WindowService::IsAsked(const WindowRequestPtr& request) const {
    return request && IsAnyAsked([&](const WindowRequestPtr& asked) { return asked == request; });
}

bool WindowService::IsAskedFor(TypeId type) const {
    return type && IsAnyAsked([&](const WindowRequestPtr& asked) { return asked && asked->Type == type; });
}

bool WindowService::IsAnyAsked(const std::function<bool(const WindowRequestPtr&)>& matches) const {
    const auto shows = [&](const Ref<IBaseWindow>& window) { return window && matches(window->OpenOptions); };
    if (shows(_opening) || std::ranges::any_of(_hiding, shows)) return true;
    for (const WindowLayers layer : _windowsModel->GetWindowRegisterKeys()) {
        if (shows(_windowsModel->GetOpenWindows(layer))) return true;
        if (std::ranges::any_of(_queueService->GetWindowsFromQueue(layer), matches)) return true;
    }
    return std::ranges::any_of(_delayService->GetDelayedWindows(), matches) ||
           std::ranges::any_of(_keptForLater, matches);
}

void WindowService::OpenWindow(const WindowRequestPtr& request) {
    if (request && request->AskedOrder == 0) request->AskedOrder = ++_lastAskedOrder;
    if (KeepForLater(request) || HandBack(request)) return;
    if (_isWindowOpening) {
        // A window the running tutorial keeps shut is refused now: waiting behind the window that is opening, it
        // would open once the tutorial ends, long after the tap that asked for it.
        if (RefusedByTutorial(request)) return;
        return _delayService->AddDelayedWindows({request});
    }

    CachedWindow window;
    if (!Admits(request, window)) return;

    _isWindowOpening = true;
    try {
        MakeWay(window.Template->Layer);
        if (!_queueService->CheckQueueType(request, window.Template->Layer)) return EndOpening();
        InitializeWindow(window, request);
    } catch (...) {
        // One window that cannot be built must not keep all others shut.
        _isWindowOpening = false;
        throw;
    }
}

void WindowService::OpenMultipleWindows(const std::vector<WindowRequestPtr>& requests) {
    _delayService->AddDelayedWindows(requests);
    _delayService->CheckDelayedWindows();
}

bool WindowService::Admits(const WindowRequestPtr& request, CachedWindow& window) {
    const auto refuse = [this](std::string_view reason) {
        _log->LogWarning(reason);
        return false;
    };
    if (!request || !request->Type) return refuse("Open window options is null or empty");
    if (RefusedByTutorial(request)) return false;
    if (_isBlackListEnabled) return refuse("Blacklist is enabled");
    if (!_cacheService->TryGetWindow(request->Type, window)) return false;
    return _windowsModel->IsWindowUnique(window.Template->Layer, request) || refuse("Window is opened");
}

bool WindowService::RefusedByTutorial(const WindowRequestPtr& request) {
    if (!request || !request->Type) return false;
    if (!_tutorialModel->IsWindowsBlocked() || !_tutorialModel->IsBlocked(request->Type)) return false;
    _log->LogWarning(
        fmt::format("Tutorial is enabled and window is currently blocked, window {}", request->Type.Name()));
    return true;
}

void WindowService::InitializeWindow(const CachedWindow& cached, const WindowRequestPtr& request) {
    Ref<IWindowManager> manager;
    if (!_managerService->TryGetWindowManager(cached.Template->Layer, manager)) {
        _isWindowOpening = false;
        return;
    }

    Ref<IBaseWindow> window = cached.Instance;
    if (!_cacheService->IsCacheContains(window)) {
        window = cached.Template->Instantiate(manager->Container());
        _cacheService->AddWindowToCache(*window);
    }
    // The one instance cannot hide and show at once, nor take new options before it has dropped the old.
    manager->FinishHide(*window);

    if (const auto optionWindow = window.As<IOptionWindow>()) optionWindow->SetOptions(request->WindowOptions);
    window->OpenOptions = request;
    SetOpening(window);
    _beforeInitSignal->Dispatch(window);
    window->EnableWindow();

    _showWatch = StartRoutine(AbandonIfDestroyed(window));
    manager->ShowWindow(*window, {this, [this, window, request] { OnShown(*window, request); }},
                        request->IsShadingEnabled);
}

void WindowService::OnShown(IBaseWindow& window, const WindowRequestPtr& request) {
    _showWatch.Stop();
    _windowsModel->RegisterWindowOpen(&window, window.WindowLayer());
    _queueService->RemoveOptionsFromQueue(request, window.WindowLayer());
    window.StartHideEvent.Add(this, &WindowService::CloseSceneWindow);
    Guard("HandleOpenWindowSignal", [&] { _openedSignal->Dispatch(window); });
    if (request->IsBlacklistEnabled) _isBlackListEnabled = true;
    window.SetWindowInitialized(true);
    if (_closeOnceShown && _closeOnceShown == Ref<IBaseWindow>(&window)) {
        SetOpening(nullptr);
        if (!IsHeldAside(window.WindowLayer())) CloseSceneWindow(window.WindowLayer());
    }
    EndOpening();
}

Routine WindowService::AbandonIfDestroyed(Ref<IBaseWindow> window) {
    co_await WaitUntil([&] { return !window; });
    EndOpening();
}

void WindowService::EndOpening() {
    _isWindowOpening = false;
    SetOpening(nullptr);
    _closeOnceShown = nullptr;
    _delayService->CheckDelayedWindows();
}

void WindowService::SetOpening(const Ref<IBaseWindow>& window) {
    _opening = window;
    _windowsModel->SetShowing(window.Get());
}

void WindowService::CloseWindow(WindowLayers layer) {
    if (layer == WindowLayers::All) return CloseAllWindows();
    if (layer == WindowLayers::None) return _log->LogWarning("Can't close None window layer");
    // Whoever closes the layer means what is in sight: a window kept back waits for the end of the tutorial, and one
    // that is still being shown goes as soon as it is, since it cannot hide before.
    if (IsHeldAside(layer)) return;
    if (_opening && _opening->WindowLayer() == layer) {
        _closeOnceShown = _opening;
        if (!_windowsModel->GetOpenWindows(layer)) return;
    }
    CloseSceneWindow(layer);
}

void WindowService::CloseMultipleWindows(const std::vector<WindowLayers>& layers) {
    if (std::ranges::count(layers, WindowLayers::All) > 0) return CloseAllWindows();
    for (const WindowLayers layer : layers) CloseWindow(layer);
}

void WindowService::CloseAllWindows() {
    const std::vector<WindowLayers> layers = _windowsModel->GetWindowRegisterKeys();
    for (const WindowLayers layer : layers) CloseWindow(layer);
    // The first window of its layer, still being shown.
    if (_opening && std::ranges::count(layers, _opening->WindowLayer()) == 0) CloseWindow(_opening->WindowLayer());
}

void WindowService::CloseSceneWindow(WindowLayers layer) {
    const Ref<IBaseWindow> window = _windowsModel->GetOpenWindows(layer);
    Ref<IWindowManager> manager;
    if (!_managerService->TryGetWindowManager(layer, manager)) return;
    if (window && !_hiding.insert(window)) return;

    const WindowRequestPtr next = _queueService->GetWindowFromQueue(layer);
    manager->HideWindow(window.Get(), next ? next->AnimationOptions : AnimationOptions::None,
                        {this, [this, window, layer] { OnHidden(window, layer); }});
}

void WindowService::OnHidden(const Ref<IBaseWindow>& window, WindowLayers layer) {
    _hiding.erase(window);
    // Read now: a listener may open this same window again, with another request.
    const bool heldBlackList = window->OpenOptions->IsBlacklistEnabled;
    window->DisableWindow();
    window->StartHideEvent.Remove(this, &WindowService::CloseSceneWindow);
    _windowsModel->RegisterWindowClosed(window.Get(), layer);
    if (_heldBack.erase(window)) ReviewHeldBack();
    _closedSignal->Dispatch(window);
    if (heldBlackList) _isBlackListEnabled = false;
    // Looked up again, for a request that was queued during the hide.
    _queueService->CheckWindowQueue(layer, _queueService->GetWindowFromQueue(layer));
}

// A tutorial that begins finds the windows that are open or opening, and keeps those that it has not unlocked out of
// sight until it ends: a prompt never waits for an answer under its guide, nor takes a tap meant for it. Nothing of the
// window's own closing runs meanwhile, so it pays, counts or answers nothing; it is simply there again afterwards.
void WindowService::ReviewHeldBack() {
    const bool running = _tutorialModel->IsTutorialRunning();
    if (running && !_tutorialWasRunning) {
        for (const WindowLayers layer : _windowsModel->GetWindowRegisterKeys()) {
            if (const Ref<IBaseWindow> window = _windowsModel->GetOpenWindows(layer)) _heldBack.insert(window);
        }
        if (_opening) _heldBack.insert(_opening);
        _waitingAtBegin.clear();
        for (const WindowRequestPtr& request : _delayService->GetDelayedWindows()) _waitingAtBegin.insert(request);
        for (const WindowLayers layer : _windowsModel->GetWindowRegisterKeys()) {
            for (const WindowRequestPtr& request : _queueService->GetWindowsFromQueue(layer)) {
                _waitingAtBegin.insert(request);
            }
        }
    }
    const bool ended = !running && _tutorialWasRunning;
    if (!running) {
        _heldBack.clear();
        _waitingAtBegin.clear();
    }
    _tutorialWasRunning = running;

    OrderedSet<WindowLayers> aside;
    for (const Ref<IBaseWindow>& window : _heldBack) {
        if (window && window->OpenOptions && _tutorialModel->IsBlocked(window->OpenOptions->Type)) {
            aside.insert(window->WindowLayer());
        }
    }
    for (const WindowLayers layer : _asideLayers) {
        if (!aside.contains(layer)) SetLayerAside(layer, false);
    }
    for (const WindowLayers layer : aside) {
        if (!_asideLayers.contains(layer)) SetLayerAside(layer, true);
    }
    _asideLayers = std::move(aside);

    if (ended) AskAgainForKept();
}

// A request is kept, out of every queue, rather than opened or refused, in two cases. One that opens unasked, while
// something holds such windows back: so a prompt that falls due while a fire is fought waits for its end, as does one
// that was in a layer's queue when it began. And one that was already waiting when the running tutorial began, behind
// a window that was opening or in the queue of an occupied layer, which asked for its window before the tutorial
// could say no: so a prompt that was due waits for the lesson, instead of being dropped at its turn.
bool WindowService::KeepForLater(const WindowRequestPtr& request) {
    if (!request || !request->Type) return false;
    const bool isHeld = request->OpensUnasked && _holdModel->IsUnaskedHeld();
    if (!isHeld && !IsKeptForTutorial(request)) return false;
    for (const WindowLayers layer : _windowsModel->GetWindowRegisterKeys()) {
        _queueService->RemoveOptionsFromQueue(request, layer);
    }
    // In the order in which they were first asked for, whichever left a queue first.
    _keptForLater.insert(std::ranges::upper_bound(_keptForLater, request->AskedOrder, std::less{},
                                                  [](const WindowRequestPtr& kept) { return kept->AskedOrder; }),
                         request);
    const std::string_view name = request->Type.Name();
    _log->LogDebug(isHeld ? fmt::format("Window {} opens unasked and waits while such windows are held", name)
                          : fmt::format("Window {} waits for the end of the tutorial", name));
    // What waited behind it in the delay list goes on.
    if (!_isWindowOpening) _delayService->CheckDelayedWindows();
    return true;
}

bool WindowService::IsKeptForTutorial(const WindowRequestPtr& request) {
    return _tutorialModel->IsTutorialRunning() && _tutorialModel->IsBlocked(request->Type) &&
           _waitingAtBegin.erase(request);
}

void WindowService::AskAgainForKept() {
    if (_keptForLater.empty() || _tutorialModel->IsTutorialRunning() || _holdModel->IsUnaskedHeld()) return;
    std::vector<WindowRequestPtr> letGo = std::exchange(_keptForLater, {});
    // Those that go back to their senders come last: what their senders wait for is in sight by their turn.
    std::ranges::stable_partition(letGo, [](const WindowRequestPtr& request) { return !request->WhenLetGo; });
    for (const WindowRequestPtr& request : letGo) {
        if (request->WhenLetGo) _handingBack.insert(request);
    }
    _delayService->AddDelayedWindows(letGo);
    if (!_isWindowOpening) _delayService->CheckDelayedWindows();
}

// A request that was let go with `WhenLetGo` goes back to its sender at its turn, once nothing is being opened and no
// other request waits: so the windows let go before it are shown, or in their layers' queues, when its sender looks.
// It opens nothing, so a running tutorial does not refuse it.
bool WindowService::HandBack(const WindowRequestPtr& request) {
    if (!request || !_handingBack.contains(request)) return false;
    const std::vector<WindowRequestPtr> waiting = _delayService->GetDelayedWindows();
    const bool isOthersTurn = _isWindowOpening || std::ranges::any_of(waiting, [this](const WindowRequestPtr& other) {
                                  return !_handingBack.contains(other);
                              });
    if (isOthersTurn) {
        _delayService->AddDelayedWindows({request});
    } else {
        _handingBack.erase(request);
        _log->LogDebug(fmt::format("Window {} goes back to its sender, which asks again", request->Type.Name()));
        request->WhenLetGo(request);
    }
    if (!_isWindowOpening) _delayService->CheckDelayedWindows();
    return true;
}

bool WindowService::IsHeldAside(WindowLayers layer) const {
    const Ref<IBaseWindow> window = _windowsModel->GetOpenWindows(layer);
    return window && _asideLayers.contains(layer) && _heldBack.contains(window);
}

void WindowService::SetLayerAside(WindowLayers layer, bool isAside) {
    _windowsModel->SetOutOfSight(layer, isAside);
    Ref<IWindowManager> manager;
    if (_managerService->TryGetWindowManager(layer, manager)) manager->SetAside(isAside);
}

// A window kept out of sight gives way at once to any window that opens on its layer, as to a forced one.
void WindowService::MakeWay(WindowLayers layer) {
    if (!IsHeldAside(layer)) return;
    const Ref<IBaseWindow> aside = _windowsModel->GetOpenWindows(layer);
    Ref<IWindowManager> manager;
    if (!_managerService->TryGetWindowManager(layer, manager)) return;
    CloseSceneWindow(layer);
    if (aside) manager->FinishHide(*aside);
}

}  // namespace orbika::ui
