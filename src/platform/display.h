#pragma once

namespace orbika::platform {

// What the window and the game tell each other about the screen.
struct Display {
    // Set by the window, in pixels.
    int Width = 540;
    int Height = 960;

    // The pixels along each edge that a notch or a system bar covers.
    struct Insets {
        int Left = 0;
        int Right = 0;
        int Top = 0;
        int Bottom = 0;
    } Unsafe;

    // Set by the game while a text field has the keyboard.
    bool WantsText = false;
};

}  // namespace orbika::platform
