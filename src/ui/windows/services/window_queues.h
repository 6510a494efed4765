#pragma once

#include <deque>

#include "engine/injection/inject.h"
#include "framework/services/logging.h"
#include "ui/api/window_services.h"
#include "ui/api/window_signals.h"

namespace orbika::ui {

// Holds the requests that arrive while another window is opening.
class IWindowDelayService {
public:
    virtual ~IWindowDelayService() = default;

    // Replays the oldest, and only that one.
    virtual void CheckDelayedWindows() = 0;
    virtual void AddDelayedWindows(const std::vector<WindowRequestPtr>& requests) = 0;
    virtual void RemoveDelayedWindows(const std::vector<WindowRequestPtr>& requests) = 0;
    // Oldest first.
    virtual std::vector<WindowRequestPtr> GetDelayedWindows() const = 0;
};

// Holds, for each layer, the requests that wait for it to be free.
class IWindowQueueService {
public:
    virtual ~IWindowQueueService() = default;

    virtual void AddOptionsToQueue(const WindowRequestPtr& request, WindowLayers layer, bool addToEnd) = 0;
    virtual void RemoveOptionsFromQueue(const WindowRequestPtr& request, WindowLayers layer) = 0;
    // A request stays in its queue until its show has completed.
    virtual WindowRequestPtr GetWindowFromQueue(WindowLayers layer) const = 0;
    virtual std::vector<WindowRequestPtr> GetWindowsFromQueue(WindowLayers layer) const = 0;

    // After a hide: dispatches the request, or a delayed one when nothing waits for the layer.
    virtual void CheckWindowQueue(WindowLayers layer, const WindowRequestPtr& request) = 0;
    // Applies the request's queue options, and tells whether it may open now.
    virtual bool CheckQueueType(const WindowRequestPtr& request, WindowLayers layer) = 0;
    virtual bool IsWindowQueueUnique(WindowLayers layer, const WindowRequestPtr& request) const = 0;
};

class WindowDelayService : public Object, public IWindowDelayService {
public:
    void CheckDelayedWindows() override;
    void AddDelayedWindows(const std::vector<WindowRequestPtr>& requests) override;
    void RemoveDelayedWindows(const std::vector<WindowRequestPtr>& requests) override;
    std::vector<WindowRequestPtr> GetDelayedWindows() const override {
        return {_delayedWindows.begin(), _delayedWindows.end()};
    }

private:
    Inject<framework::ILogService> _log{this};
    Inject<OpenWindowSignal> _openWindowSignal{this};
    std::deque<WindowRequestPtr> _delayedWindows;
};

class WindowQueueService : public Object, public IWindowQueueService {
public:
    void AddOptionsToQueue(const WindowRequestPtr& request, WindowLayers layer, bool addToEnd) override;
    void RemoveOptionsFromQueue(const WindowRequestPtr& request, WindowLayers layer) override;
    WindowRequestPtr GetWindowFromQueue(WindowLayers layer) const override;
    std::vector<WindowRequestPtr> GetWindowsFromQueue(WindowLayers layer) const override;

    void CheckWindowQueue(WindowLayers layer, const WindowRequestPtr& request) override;
    bool CheckQueueType(const WindowRequestPtr& request, WindowLayers layer) override;
    bool IsWindowQueueUnique(WindowLayers layer, const WindowRequestPtr& request) const override;

private:
    void RestoreWindowOptions(WindowLayers layer);

    Inject<framework::ILogService> _log{this};
    Inject<IWindowsModel> _windowsModel{this};
    Inject<IWindowDelayService> _delayService{this};
    Inject<OpenWindowSignal> _openWindowSignal{this};
    Inject<CloseWindowSignal> _closeWindowSignal{this};
    OrderedMap<WindowLayers, std::vector<WindowRequestPtr>> _windowsQueue;
};

}  // namespace orbika::ui
