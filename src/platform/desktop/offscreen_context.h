#pragma once

#include "platform/desktop/gl_window.h"

namespace orbika::platform {

// A GL context that needs no display, for tests and the scenario driver. Its default framebuffer can be read back.
class OffscreenContext : public GlWindow {
public:
    OffscreenContext(int width, int height) : GlWindow(Kind::Offscreen, width, height) {}
};

}  // namespace orbika::platform
