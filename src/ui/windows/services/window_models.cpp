/*
 * Records which window is open in each layer, what the tutorial has unlocked, who holds back
 * unasked windows, and which manager serves each layer. The open register has one slot per layer,
 * filled when a window is registered as open and set to null when it closes, so its readers test
 * for null. The tutorial and hold models announce changes through `OnChange`, after their state
 * has been updated. Registering or removing a manager also builds or clears the cached windows of
 * its layer.
 */
#include "ui/windows/services/window_models.h"

namespace orbika::ui {

bool WindowsModel::IsWindowOpened(TypeId type) const {
    return std::ranges::any_of(_openWindowsRegister,
                               [&](const auto& entry) { return entry.second && entry.second->WindowType() == type; });
}

OrderedMap<TypeId, bool> WindowsModel::IsWindowOpened(const std::vector<TypeId>& types) const {
    OrderedMap<TypeId, bool> opened;
    for (const TypeId type : types) opened.Set(type, IsWindowOpened(type));
    return opened;
}

bool WindowsModel::TryGetOpenWindows(WindowLayers layer, Ref<IBaseWindow>& window) const {
    window = GetOpenWindows(layer);
    return static_cast<bool>(window);
}

// Null means that nothing is open in the layer, whether its window has closed or it never had one.
Ref<IBaseWindow> WindowsModel::GetOpenWindows(WindowLayers layer) const {
    if (layer == WindowLayers::All) _log->LogError("Window layer can't be ALL");
    if (layer == WindowLayers::None) _log->LogError("Window layer can't be NONE");
    return _openWindowsRegister.GetOr(layer);
}

IWindowsModel::OpenWindows WindowsModel::GetOpenWindows(const std::vector<WindowLayers>& layers) const {
    OpenWindows windows;
    // `All` anywhere in the list gives just the layers with an open window. Otherwise each named
    // layer gets an entry, null if it is closed: with one layer open and one closed, `All` yields
    // one entry, while naming both yields two.
    if (std::ranges::count(layers, WindowLayers::All) > 0) {
        windows = _openWindowsRegister;
        windows.EraseIf([](const auto& entry) { return !entry.second; });
    } else {
        for (const WindowLayers layer : layers) windows.Set(layer, GetOpenWindows(layer));
    }
    return windows;
}

int WindowsModel::GetOpenWindowsCount(WindowLayers layer) const {
    return static_cast<int>(std::ranges::count_if(_openWindowsRegister, [&](const auto& entry) {
        // Slots left by closed windows are not counted, so two open layers and one closed make 2
        // for `All`.
        return entry.second && (layer == WindowLayers::All || layer == entry.first);
    }));
}

IWindowsModel::Counts WindowsModel::GetOpenWindowsCount(const std::vector<WindowLayers>& layers) const {
    Counts counts;
    for (const WindowLayers layer : layers) counts.Set(layer, GetOpenWindowsCount(layer));
    return counts;
}

bool WindowsModel::IsWindowUnique(WindowLayers layer, const WindowRequestPtr& request) const {
    const Ref<IBaseWindow> open = GetOpenWindows(layer);
    // A free layer accepts a request that is still in its queue. Requests stay queued until shown,
    // so testing the queue here would refuse each of them at its own turn.
    if (!open) return true;
    return open->OpenOptions != request && _queueService->IsWindowQueueUnique(layer, request);
}

bool WindowsModel::CoversToasts() const {
    const auto covers = [this](const Ref<IBaseWindow>& window, WindowLayers layer) {
        // A window whose layer is out of sight covers nothing, although it is still registered as
        // open.
        return window && !IsOutOfSight(layer) && window->CoversToasts();
    };
    // One that is sliding in already takes the player's eyes, as where it follows one that has just closed.
    if (_showing && covers(_showing, _showing->WindowLayer())) return true;
    return std::ranges::any_of(_openWindowsRegister,
                               [&](const auto& entry) { return covers(entry.second, entry.first); });
}

void WindowsModel::SetOutOfSight(WindowLayers layer, bool isOutOfSight) {
    isOutOfSight ? _outOfSight.insert(layer) : _outOfSight.erase(layer);
}

void WindowsModel::RegisterWindowOpen(IBaseWindow* window, WindowLayers layer) {
    if (!window) return _log->LogError(fmt::format("Window is null. Layer: {}", layer));

    const std::string_view name = window->WindowType().Name();
    Ref<IBaseWindow>& open = _openWindowsRegister[layer];
    // Only the same window in the same layer counts as a duplicate; a different window takes over
    // the slot.
    if (open.Get() == window) {
        return _log->LogWarning(fmt::format("Window {} in layer: {} is already registered as open!", name, layer));
    }
    open = window;
    // The count is taken after the slot is filled, so it includes this window: the first one logs
    // 1.
    _log->LogDebug(fmt::format("Registering window {} (layer: {}) as open. Total windows open: {}", name, layer,
                               GetOpenWindowsCount(WindowLayers::All)));
}

void WindowsModel::RegisterWindowClosed(IBaseWindow* window, WindowLayers layer) {
    if (!window) return _log->LogWarning(fmt::format("Window is null. Layer: {}", layer));

    Ref<IBaseWindow>& open = _openWindowsRegister[layer];
    // A late close from a window that has already been replaced must not empty the slot of its
    // successor. An empty slot passes and stays empty.
    if (open && open.Get() != window) {
        return _log->LogWarning(
            fmt::format("Window {} in layer: {} is already registered as closed!", window->WindowType().Name(), layer));
    }
    // Set to null rather than erased, so that the layer stays among the register's keys.
    // `WindowService` walks those keys to reach the layers' queues, which may hold requests while
    // nothing is open.
    open = nullptr;
    _log->LogDebug(
        fmt::format("Layer: {} is closed. Total windows open: {}", layer, GetOpenWindowsCount(WindowLayers::All)));
}

void WindowsTutorialModel::WindowsBlocked(bool isBlocked) {
    _isWindowsBlocked = isBlocked;
    // Fires even if the value is the same as before, so listeners have to compare for themselves
    // if they care about the transition.
    OnChange.Invoke();
}

void WindowsTutorialModel::TutorialRunning(bool isRunning) {
    _isTutorialRunning = isRunning;
    OnChange.Invoke();
}

void WindowsTutorialModel::UnlockWindows(const std::vector<TypeId>& types) {
    for (const TypeId type : types) _unlockedWindows.insert(type);
    OnChange.Invoke();
}

void WindowsTutorialModel::BlockWindows(const std::vector<TypeId>& types) {
    for (const TypeId type : types) _unlockedWindows.erase(type);
    OnChange.Invoke();
}

// Takes back all unlocks at once. The two flags are left as they were.
void WindowsTutorialModel::BlockAll() {
    _unlockedWindows.clear();
    OnChange.Invoke();
}

// Holders form a set, so holding twice with the same object counts once and a single release ends
// it. Listeners hear only the first hold and the last release: if two objects hold and then let go
// in turn, `OnChange` fires twice, not four times.
void WindowsHoldModel::HoldUnasked(Object& holder, bool isHeld) {
    const bool wasHeld = IsUnaskedHeld();
    isHeld ? _holders.insert(Ref<Object>(holder)) : _holders.erase(Ref<Object>(holder));
    if (IsUnaskedHeld() != wasHeld) OnChange.Invoke();
}

void WindowManagerService::RegisterWindowManager(IWindowManager* manager) {
    if (!manager) return _log->LogError("Can't register window manager, input manager is null");

    const WindowLayers layer = manager->WindowLayer();
    // The first manager of a layer keeps its place; a second one is turned away before any
    // listener or the cache hears of it.
    if (!_windowManagers.TryAdd(layer, manager)) {
        return _log->LogWarning(fmt::format("Window manager is exist with layer: {}", layer));
    }
    // The manager is already in the map, so a listener can look it up. The layer's listed windows
    // are built only after the listeners have run.
    OnWindowManagerAdded.Invoke(layer);
    _cacheService->InitializeCachedWindows(manager);
}

void WindowManagerService::RemoveWindowManager(IWindowManager* manager) {
    if (!manager) return _log->LogError("Can't remove window manager, input manager is null");

    const WindowLayers layer = manager->WindowLayer();
    if (!_windowManagers.erase(layer)) {
        return _log->LogWarning(fmt::format("Window manager is empty in current layer: {}", layer));
    }
    // Listeners can no longer find the manager, but the layer's instances are still cached until
    // they have run.
    OnWindowManagerRemoved.Invoke(layer);
    _cacheService->ClearWindowsCache(layer);
}

bool WindowManagerService::TryGetWindowManager(WindowLayers layer, Ref<IWindowManager>& manager) {
    manager = _windowManagers.GetOr(layer);
    if (!manager) _log->LogWarning("Window managers collection is empty");
    return static_cast<bool>(manager);
}

}  // namespace orbika::ui
