#pragma once

struct SDL_Window;

namespace orbika::platform {

// An SDL window whose OpenGL ES 3.0 context is current for as long as it exists. Its default framebuffer has
// 8-bit colour, a 24-bit depth buffer and an 8-bit stencil buffer, without multisampling.
class GlWindow {
public:
    enum class Kind { OnScreen, Offscreen };

    // Throws, with one line for the player, when there is no display or no driver.
    GlWindow(Kind kind, int width, int height);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* Handle() const { return _window; }
    // Forgets the window and its context without a word to the display, for a display that has gone.
    void Abandon() {
        _window = nullptr;
        _context = nullptr;
    }

private:
    void Open(Kind kind, int width, int height);
    void Close();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace orbika::platform
