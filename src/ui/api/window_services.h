#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/data/ordered_map.h"
#include "framework/services/null_object.h"
#include "ui/api/window_layers.h"

// The window system's services. A window class is named by its TypeId.
namespace orbika::ui {

class IBaseWindow;
class IWindowManager;
struct OpenWindowRequest;

// Opens and closes windows in answer to the window signals.
class IWindowService {
public:
    virtual ~IWindowService() = default;
    virtual void Initialize() = 0;
    // Whether this very request is still on its way or in sight: waiting its turn (behind a window that opens, in its
    // layer's queue, or kept for later), being shown, open or hiding. Not one that was refused, dropped or has closed.
    virtual bool IsAsked(const std::shared_ptr<OpenWindowRequest>& request) const = 0;
    // The same, for any request of that window class.
    virtual bool IsAskedFor(TypeId type) const = 0;
};

// Knows the manager of each layer.
class IWindowManagerService {
public:
    virtual ~IWindowManagerService() = default;

    virtual void RegisterWindowManager(IWindowManager* manager) = 0;
    virtual void RemoveWindowManager(IWindowManager* manager) = 0;
    virtual bool TryGetWindowManager(WindowLayers layer, Ref<IWindowManager>& manager) = 0;

    Event<WindowLayers> OnWindowManagerAdded;
    Event<WindowLayers> OnWindowManagerRemoved;
};

// Which window is open on which layer.
class IWindowsModel {
public:
    using OpenWindows = OrderedMap<WindowLayers, Ref<IBaseWindow>>;
    using Counts = OrderedMap<WindowLayers, int>;

    virtual ~IWindowsModel() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;

    // Every layer that has ever had a window.
    virtual std::vector<WindowLayers> GetWindowRegisterKeys() const = 0;
    virtual bool IsWindowOpened(TypeId type) const = 0;
    virtual OrderedMap<TypeId, bool> IsWindowOpened(const std::vector<TypeId>& types) const = 0;
    virtual bool TryGetOpenWindows(WindowLayers layer, Ref<IBaseWindow>& window) const = 0;
    virtual Ref<IBaseWindow> GetOpenWindows(WindowLayers layer) const = 0;
    // With `All` in the list, every layer that has an open window.
    virtual OpenWindows GetOpenWindows(const std::vector<WindowLayers>& layers) const = 0;
    virtual int GetOpenWindowsCount(WindowLayers layer) const = 0;
    virtual Counts GetOpenWindowsCount(const std::vector<WindowLayers>& layers) const = 0;
    // False when this very request is open, or waiting, on the layer.
    virtual bool IsWindowUnique(WindowLayers layer, const std::shared_ptr<OpenWindowRequest>& request) const = 0;
    // A tutorial keeps the window that was open on the layer when it began out of sight.
    virtual bool IsOutOfSight(WindowLayers layer) const = 0;
    // Whether a window in sight, open or still being shown, covers the HUD's toasts (`IBaseWindow::CoversToasts`):
    // what the player must read waits until it has closed.
    virtual bool CoversToasts() const = 0;

    // For the window service
    virtual void RegisterWindowOpen(IBaseWindow* window, WindowLayers layer) = 0;
    virtual void RegisterWindowClosed(IBaseWindow* window, WindowLayers layer) = 0;
    virtual void SetOutOfSight(WindowLayers layer, bool isOutOfSight) = 0;
    // The window that is being shown until it is open, or none.
    virtual void SetShowing(IBaseWindow* window) = 0;
};

// The tutorial's block on windows: a switch, and the classes that may open although it is on. While a tutorial runs,
// the windows that were open when it began and that it has not unlocked are kept out of sight, also after a step has
// switched the block off, and come back when it ends.
class IWindowsTutorialModel {
public:
    virtual ~IWindowsTutorialModel() = default;

    virtual void WindowsBlocked(bool isBlocked) = 0;
    virtual bool IsWindowsBlocked() const = 0;
    virtual void TutorialRunning(bool isRunning) = 0;
    virtual bool IsTutorialRunning() const = 0;

    // These do not look at the switch.
    virtual bool IsBlocked(TypeId type) const = 0;
    virtual void UnlockWindows(const std::vector<TypeId>& types) = 0;
    virtual void BlockWindows(const std::vector<TypeId>& types) = 0;
    virtual void BlockAll() = 0;

    // After any change of the above.
    Event<> OnChange;
};

// What holds back the windows that the game opens unasked (`OpenWindowRequest::OpensUnasked`), such as a fire being
// fought. While anything holds them, such a request waits, out of every queue, and is asked for again once nothing
// holds them and no tutorial runs. The windows that the player opens are not held.
class IWindowsHoldModel {
public:
    virtual ~IWindowsHoldModel() = default;

    // A holder counts once, however often it says so.
    virtual void HoldUnasked(Object& holder, bool isHeld) = 0;
    virtual bool IsUnaskedHeld() const = 0;

    // When the answer of `IsUnaskedHeld` has changed.
    Event<> OnChange;
};

class NullWindowService : public framework::NullObject, public IWindowService {
public:
    void Initialize() override { PrintDebugWarning(); }
    bool IsAsked(const std::shared_ptr<OpenWindowRequest>&) const override { return Neutral<bool>(); }
    bool IsAskedFor(TypeId) const override { return Neutral<bool>(); }
};

class NullWindowManagerService : public framework::NullObject, public IWindowManagerService {
public:
    void RegisterWindowManager(IWindowManager*) override { PrintDebugWarning(); }
    void RemoveWindowManager(IWindowManager*) override { PrintDebugWarning(); }
    bool TryGetWindowManager(WindowLayers, Ref<IWindowManager>& manager) override {
        manager = nullptr;
        return Neutral<bool>();
    }
};

class NullWindowsModel : public framework::NullObject, public IWindowsModel {
public:
    bool IsInitialized() const override { return false; }
    void Initialize() override { PrintDebugWarning(); }

    std::vector<WindowLayers> GetWindowRegisterKeys() const override { return Neutral<std::vector<WindowLayers>>(); }
    bool IsWindowOpened(TypeId) const override { return Neutral<bool>(); }
    OrderedMap<TypeId, bool> IsWindowOpened(const std::vector<TypeId>&) const override {
        return Neutral<OrderedMap<TypeId, bool>>();
    }
    bool TryGetOpenWindows(WindowLayers, Ref<IBaseWindow>& window) const override {
        window = nullptr;
        return Neutral<bool>();
    }
    Ref<IBaseWindow> GetOpenWindows(WindowLayers) const override { return Neutral<Ref<IBaseWindow>>(); }
    OpenWindows GetOpenWindows(const std::vector<WindowLayers>&) const override { return Neutral<OpenWindows>(); }
    int GetOpenWindowsCount(WindowLayers) const override { return Neutral<int>(); }
    Counts GetOpenWindowsCount(const std::vector<WindowLayers>&) const override { return Neutral<Counts>(); }
    bool IsWindowUnique(WindowLayers, const std::shared_ptr<OpenWindowRequest>&) const override {
        return Neutral<bool>();
    }
    bool IsOutOfSight(WindowLayers) const override { return false; }
    bool CoversToasts() const override { return false; }

    void RegisterWindowOpen(IBaseWindow*, WindowLayers) override { PrintDebugWarning(); }
    void RegisterWindowClosed(IBaseWindow*, WindowLayers) override { PrintDebugWarning(); }
    void SetOutOfSight(WindowLayers, bool) override { PrintDebugWarning(); }
    void SetShowing(IBaseWindow*) override { PrintDebugWarning(); }
};

class NullWindowsTutorialModel : public framework::NullObject, public IWindowsTutorialModel {
public:
    void WindowsBlocked(bool) override { PrintDebugWarning(); }
    bool IsWindowsBlocked() const override { return false; }
    void TutorialRunning(bool) override { PrintDebugWarning(); }
    bool IsTutorialRunning() const override { return false; }

    bool IsBlocked(TypeId) const override { return Neutral<bool>(); }
    void UnlockWindows(const std::vector<TypeId>&) override { PrintDebugWarning(); }
    void BlockWindows(const std::vector<TypeId>&) override { PrintDebugWarning(); }
    void BlockAll() override { PrintDebugWarning(); }
};

}  // namespace orbika::ui
