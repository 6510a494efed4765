#pragma once

#include "ui/windows/services/window_cache.h"
#include "ui/windows/services/window_queues.h"

namespace orbika::ui {

// The one place where windows open and close. Across all layers, only one window is being shown at a time.
class WindowService : public Object, public IWindowService {
public:
    void Initialize() override;
    bool IsAsked(const WindowRequestPtr& request) const override;
    bool IsAskedFor(TypeId type) const override;

    // A refused request is dropped for good, but for one that already waited when a tutorial began. One that opens
    // unasked waits while such windows are held.
    void OpenWindow(const WindowRequestPtr& request);
    void OpenMultipleWindows(const std::vector<WindowRequestPtr>& requests);
    // A layer whose window a tutorial keeps out of sight stays as it is.
    void CloseWindow(WindowLayers layer);
    void CloseMultipleWindows(const std::vector<WindowLayers>& layers);

    void BlackListState(bool isActive) { _isBlackListEnabled = isActive; }
    void WindowOpeningState(bool isActive) { _isWindowOpening = isActive; }

private:
    bool IsAnyAsked(const std::function<bool(const WindowRequestPtr&)>& matches) const;

    // Opening
    bool Admits(const WindowRequestPtr& request, CachedWindow& window);
    bool RefusedByTutorial(const WindowRequestPtr& request);
    void InitializeWindow(const CachedWindow& cached, const WindowRequestPtr& request);
    void OnShown(IBaseWindow& window, const WindowRequestPtr& request);
    Routine AbandonIfDestroyed(Ref<IBaseWindow> window);
    void EndOpening();
    // The model knows it too, as one in sight.
    void SetOpening(const Ref<IBaseWindow>& window);

    // Closing
    void CloseAllWindows();
    void CloseSceneWindow(WindowLayers layer);
    void OnHidden(const Ref<IBaseWindow>& window, WindowLayers layer);

    // Windows kept back by a tutorial
    void ReviewHeldBack();
    bool IsHeldAside(WindowLayers layer) const;
    void SetLayerAside(WindowLayers layer, bool isAside);
    void MakeWay(WindowLayers layer);

    // Requests kept for later
    bool KeepForLater(const WindowRequestPtr& request);
    bool IsKeptForTutorial(const WindowRequestPtr& request);
    void AskAgainForKept();
    bool HandBack(const WindowRequestPtr& request);

    Inject<framework::ILogService> _log{this};
    Inject<OpenWindowSignal> _openWindowSignal{this};
    Inject<OpenMultipleWindowsSignal> _openMultipleWindowsSignal{this};
    Inject<CloseWindowSignal> _closeWindowSignal{this};
    Inject<CloseMultipleWindowsSignal> _closeMultipleWindowsSignal{this};
    Inject<HandleOpenWindowBeforeInitSignal> _beforeInitSignal{this};
    Inject<HandleOpenWindowSignal> _openedSignal{this};
    Inject<HandleCloseWindowSignal> _closedSignal{this};
    Inject<IWindowQueueService> _queueService{this};
    Inject<IWindowManagerService> _managerService{this};
    Inject<IWindowCacheService> _cacheService{this};
    Inject<IWindowDelayService> _delayService{this};
    Inject<IWindowsModel> _windowsModel{this};
    Inject<IWindowsTutorialModel> _tutorialModel{this};
    Inject<IWindowsHoldModel> _holdModel{this};

    bool _isWindowOpening = false;
    bool _isBlackListEnabled = false;
    RoutineHandle _showWatch;
    // A layer can have two: a forced window may be closed before the one that it replaced has gone.
    OrderedSet<Ref<IBaseWindow>> _hiding;
    // The window being prepared and shown.
    Ref<IBaseWindow> _opening;
    // Its layer was closed meanwhile: it goes as soon as it is shown.
    Ref<IBaseWindow> _closeOnceShown;
    // Open when the running tutorial began; those that it has not unlocked keep their layers aside.
    OrderedSet<Ref<IBaseWindow>> _heldBack;
    OrderedSet<WindowLayers> _asideLayers;
    bool _tutorialWasRunning = false;
    // Waiting behind another window or in a layer's queue when the running tutorial began; those that it keeps shut
    // are kept for its end.
    OrderedSet<WindowRequestPtr> _waitingAtBegin;
    // Asked for again, in the order first asked, once no tutorial runs and nothing holds the windows that open unasked.
    std::vector<WindowRequestPtr> _keptForLater;
    // Let go, and going back to their senders at their turn.
    OrderedSet<WindowRequestPtr> _handingBack;
    uint64_t _lastAskedOrder = 0;
};

}  // namespace orbika::ui
