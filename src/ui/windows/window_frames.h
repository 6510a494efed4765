#pragma once

#include "ui/kit/kit.h"
#include "ui/windows/window.h"

// The kit's frames with the animation that suits each, for the root of an animated window. Include this header alone
// to write a window.
namespace orbika::ui {

// Pops up in the middle.
kit::Frame PopupFrame(Ui root, kit::Wording title, float width = theme::kPopupWidth);
// These rise from below, and take the main buttons away meanwhile. A page's window sets `IsFullScreenWindow`.
kit::Frame SheetFrame(Ui root, kit::Wording title, float height);
kit::Frame PageFrame(Ui root, kit::Wording title);

// Puts the window's class on the root, with the frame's close button.
template <class Window, class... Args>
Window& AddWindow(Ui root, const kit::Frame& frame, Args&&... args) {
    Window& window = *root.Add<Window>(std::forward<Args>(args)...);
    window.CloseButton = frame.Close;
    return window;
}

}  // namespace orbika::ui
