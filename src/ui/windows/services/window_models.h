/*
 * Declares the models behind the window services: the open window of each layer, the tutorial's
 * unlocks, the holders of unasked windows, and the managers by layer. `WindowsModel` consults the
 * queue service to judge whether a request is new, while the queue service asks the model whether
 * a layer is occupied. The tutorial and hold models only store state and announce it; acting on it
 * is left to their listeners, such as `WindowService`.
 */
#pragma once

#include "ui/windows/services/window_cache.h"
#include "ui/windows/services/window_queues.h"

namespace orbika::ui {

// Allows one open window per layer. A window that is still being shown is known only through
// `SetShowing`, and enters the register once its show has completed.
class WindowsModel : public Object, public IWindowsModel {
public:
    bool IsInitialized() const override { return _isInitialized; }
    void Initialize() override { _isInitialized = true; }

    // Includes layers whose window has closed, so a key does not prove that something is open.
    std::vector<WindowLayers> GetWindowRegisterKeys() const override { return _openWindowsRegister.Keys(); }
    bool IsWindowOpened(TypeId type) const override;
    OrderedMap<TypeId, bool> IsWindowOpened(const std::vector<TypeId>& types) const override;
    bool TryGetOpenWindows(WindowLayers layer, Ref<IBaseWindow>& window) const override;
    Ref<IBaseWindow> GetOpenWindows(WindowLayers layer) const override;
    OpenWindows GetOpenWindows(const std::vector<WindowLayers>& layers) const override;
    int GetOpenWindowsCount(WindowLayers layer) const override;
    Counts GetOpenWindowsCount(const std::vector<WindowLayers>& layers) const override;
    bool IsWindowUnique(WindowLayers layer, const WindowRequestPtr& request) const override;
    bool IsOutOfSight(WindowLayers layer) const override { return _outOfSight.contains(layer); }
    bool CoversToasts() const override;

    void RegisterWindowOpen(IBaseWindow* window, WindowLayers layer) override;
    void RegisterWindowClosed(IBaseWindow* window, WindowLayers layer) override;
    void SetOutOfSight(WindowLayers layer, bool isOutOfSight) override;
    // Null clears it, once the show has completed or been given up.
    void SetShowing(IBaseWindow* window) override { _showing = window; }

private:
    Inject<IWindowQueueService> _queueService{this};
    Inject<framework::ILogService> _log{this};
    // A layer stays in it after its window has closed.
    OpenWindows _openWindowsRegister;
    // Hiding a layer from sight leaves its window in the register, where it goes on counting as
    // open.
    OrderedSet<WindowLayers> _outOfSight;
    Ref<IBaseWindow> _showing;
    bool _isInitialized = false;
};

// Being blocked and being in a running tutorial are separate flags, and neither setter touches the
// other.
class WindowsTutorialModel : public Object, public IWindowsTutorialModel {
public:
    void WindowsBlocked(bool isBlocked) override;
    bool IsWindowsBlocked() const override { return _isWindowsBlocked; }
    void TutorialRunning(bool isRunning) override;
    bool IsTutorialRunning() const override { return _isTutorialRunning; }

    // Looks at the unlocks alone and ignores `_isWindowsBlocked`. A caller that wants to refuse a
    // window has to test both, as `WindowService::RefusedByTutorial` does.
    bool IsBlocked(TypeId type) const override { return !_unlockedWindows.contains(type); }
    void UnlockWindows(const std::vector<TypeId>& types) override;
    void BlockWindows(const std::vector<TypeId>& types) override;
    void BlockAll() override;

private:
    // Empty at the start, so each type counts as blocked until it is unlocked.
    OrderedSet<TypeId> _unlockedWindows;
    bool _isWindowsBlocked = false;
    bool _isTutorialRunning = false;
};

class WindowsHoldModel : public Object, public IWindowsHoldModel {
public:
    void HoldUnasked(Object& holder, bool isHeld) override;
    bool IsUnaskedHeld() const override { return !_holders.empty(); }

private:
    // Unasked windows are held for as long as one holder remains.
    OrderedSet<Ref<Object>> _holders;
};

class WindowManagerService : public Object, public IWindowManagerService {
public:
    void RegisterWindowManager(IWindowManager* manager) override;
    void RemoveWindowManager(IWindowManager* manager) override;
    bool TryGetWindowManager(WindowLayers layer, Ref<IWindowManager>& manager) override;

private:
    Inject<framework::ILogService> _log{this};
    Inject<IWindowCacheService> _cacheService{this};
    // At most one manager per layer; the layer is the key for both lookup and removal.
    OrderedMap<WindowLayers, Ref<IWindowManager>> _windowManagers;
};

}  // namespace orbika::ui
