#pragma once

#include "engine/data/enums.h"

namespace orbika::ui {

// A real layer holds one open window at a time, and its number is its drawing order. `All` is only for closing.
enum class WindowLayers { None = 0, All = 1, Popup = 5, NotificationPopUp = 256, PopupOverlay = 300, TopBar = 512 };
ORBIKA_ENUM(WindowLayers, None, All, Popup, NotificationPopUp, PopupOverlay, TopBar)

}  // namespace orbika::ui
