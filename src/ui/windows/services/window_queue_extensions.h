#pragma once

#include <string_view>

#include "ui/api/window_services.h"
#include "ui/windows/services/window_queues.h"

// Questions about windows across all layers. A name is that of the window's class, without namespaces.
namespace orbika::ui::WindowQueueServiceExtensions {

void RemoveAllWindows(IWindowQueueService& queues, WindowLayers layer);

bool IsWindowInQueue(const IWindowQueueService& queues, std::string_view windowName);
bool IsWindowInQueue(const IWindowQueueService& queues, TypeId windowType);
bool IsWindowOpened(const IWindowsModel& model, std::string_view windowName);

}  // namespace orbika::ui::WindowQueueServiceExtensions
