/*
 * Keeps the requests that cannot open yet: one list for those that arrive while a window is
 * opening, and a queue per layer for those that wait until it is free. `CheckQueueType` decides
 * between opening, queueing and closing what is there. After a hide, `CheckWindowQueue` dispatches
 * the request it is given, or turns to the delay list if the layer's queue is empty. Both replay a
 * request through the open signal, so it passes the usual checks again.
 */
#include "ui/windows/services/window_queues.h"

#include <algorithm>

namespace orbika::ui {

void WindowDelayService::CheckDelayedWindows() {
    if (_delayedWindows.empty()) return;
    const WindowRequestPtr oldest = _delayedWindows.front();
    // Removed before the dispatch, since handling the signal may add to this list or call this
    // method again.
    _delayedWindows.pop_front();
    _openWindowSignal->Dispatch(oldest);
}

void WindowDelayService::AddDelayedWindows(const std::vector<WindowRequestPtr>& requests) {
    if (requests.empty()) return _log->LogWarning("Open window requests is empty");
    _delayedWindows.insert(_delayedWindows.end(), requests.begin(), requests.end());
}

void WindowDelayService::RemoveDelayedWindows(const std::vector<WindowRequestPtr>& requests) {
    if (requests.empty()) return _log->LogWarning("Open window requests is zero");
    for (const WindowRequestPtr& request : requests) {
        // Takes out the first match only; a request that is not in the list is ignored.
        const auto found = std::ranges::find(_delayedWindows, request);
        if (found != _delayedWindows.end()) _delayedWindows.erase(found);
    }
}

void WindowQueueService::AddOptionsToQueue(const WindowRequestPtr& request, WindowLayers layer, bool addToEnd) {
    if (!request) return _log->LogError(fmt::format("Can't add to queue, window request is null, layer: {}", layer));

    const std::string_view name = request->Type.Name();
    if (!IsWindowQueueUnique(layer, request)) {
        return _log->LogWarning(fmt::format("Window {} in layer: {} is already registered in queue!", name, layer));
    }
    std::vector<WindowRequestPtr>& queue = _windowsQueue[layer];
    // The front is the next to open: a forced or restored request goes there, an ordinary one to
    // the end.
    queue.insert(addToEnd ? queue.end() : queue.begin(), request);
    _log->LogDebug(fmt::format("Registering window {} in layer: {} in queue", name, layer));
}

void WindowQueueService::RemoveOptionsFromQueue(const WindowRequestPtr& request, WindowLayers layer) {
    if (!request) return _log->LogError(fmt::format("Can't remove from queue, window type is null, layer: {}", layer));
    std::erase(_windowsQueue[layer], request);
}

// Only looks: the request stays in the queue until it is removed with `RemoveOptionsFromQueue`.
WindowRequestPtr WindowQueueService::GetWindowFromQueue(WindowLayers layer) const {
    const std::vector<WindowRequestPtr> queue = GetWindowsFromQueue(layer);
    return queue.empty() ? nullptr : queue.front();
}

std::vector<WindowRequestPtr> WindowQueueService::GetWindowsFromQueue(WindowLayers layer) const {
    return _windowsQueue.GetOr(layer);
}

void WindowQueueService::CheckWindowQueue(WindowLayers layer, const WindowRequestPtr& request) {
    // The request is not looked at when the queue is empty, so null is fine in that case.
    if (_windowsQueue[layer].empty()) return _delayService->CheckDelayedWindows();
    if (!request) return _log->LogError("Open window request is null");
    _openWindowSignal->Dispatch(request);
}

bool WindowQueueService::CheckQueueType(const WindowRequestPtr& request, WindowLayers layer) {
    // On a free layer the queue options do not matter, and the request may open at once.
    if (_windowsModel->GetOpenWindowsCount(layer) == 0) return true;

    switch (request->QueueOptions) {
        case QueueOptions::ForceQueued:
            // The open window's request goes to the front first and the new one before it. With
            // mail open and shop waiting, a forced news window makes the queue news, mail, shop,
            // so mail returns after news.
            RestoreWindowOptions(layer);
            AddOptionsToQueue(request, layer, false);
            // Closing comes last, because the hide reads the head of the queue for its animation
            // and, when done, for what to open next.
            _closeWindowSignal->Dispatch(layer);
            return false;
        case QueueOptions::Force:
            // Unlike `ForceQueued`, this drops those that wait and does not bring the closed
            // window back.
            _windowsQueue[layer].clear();
            _closeWindowSignal->Dispatch(layer);
            return true;
        case QueueOptions::Queued: AddOptionsToQueue(request, layer, true); return false;
        default: return false;
    }
}

void WindowQueueService::RestoreWindowOptions(WindowLayers layer) {
    Ref<IBaseWindow> window;
    if (!_windowsModel->TryGetOpenWindows(layer, window)) {
        return _log->LogWarning(fmt::format("Window is empty, layer: {}", layer));
    }
    // Uses the request the window was opened with, so that it reopens with the same options.
    AddOptionsToQueue(window->OpenOptions, layer, false);
}

bool WindowQueueService::IsWindowQueueUnique(WindowLayers layer, const WindowRequestPtr& request) const {
    if (!request) {
        _log->LogError("Open window request is null");
        return false;
    }
    // Compares the requests themselves, not their window types, so two requests for one type can
    // wait together.
    return std::ranges::count(GetWindowsFromQueue(layer), request) == 0;
}

}  // namespace orbika::ui
