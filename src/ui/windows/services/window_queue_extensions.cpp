/*
 * Empties a layer's queue, and searches the queues or the open windows of all layers by class
 * name.
 */
#include "ui/windows/services/window_queue_extensions.h"

namespace orbika::ui::WindowQueueServiceExtensions {

void RemoveAllWindows(IWindowQueueService& queues, WindowLayers layer) {
    // The queue comes back as a copy, so removing from the real one does not disturb the loop.
    for (const WindowRequestPtr& request : queues.GetWindowsFromQueue(layer))
        queues.RemoveOptionsFromQueue(request, layer);
}

bool IsWindowInQueue(const IWindowQueueService& queues, std::string_view windowName) {
    for (const WindowLayers layer : EnumValues<WindowLayers>()) {
        for (const WindowRequestPtr& request : queues.GetWindowsFromQueue(layer)) {
            if (request->Type.Name() == windowName) return true;
        }
    }
    return false;
}

bool IsWindowInQueue(const IWindowQueueService& queues, TypeId windowType) {
    return IsWindowInQueue(queues, windowType.Name());
}

bool IsWindowOpened(const IWindowsModel& model, std::string_view windowName) {
    // Passing a vector picks the overload that takes `All` to mean each open layer; the
    // single-layer overload logs an error for it.
    for (const auto& [layer, window] : model.GetOpenWindows(std::vector{WindowLayers::All})) {
        if (window && window->WindowType().Name() == windowName) return true;
    }
    return false;
}

}  // namespace orbika::ui::WindowQueueServiceExtensions
