#pragma once

#include <optional>

#include "engine/drawing/render_state.h"

namespace orbika::gl {

// Sets the context's blending, culling, depth, stencil and scissor, leaving alone what is already right.
class StateCache {
public:
    // A mirrored model turns its triangles' winding round.
    void Apply(const RenderState& state, bool mirrored = false);
    // The state under which clears and copies reach every pixel.
    void Open() { Apply({}); }
    void Forget() { _current.reset(); }

private:
    std::optional<RenderState> _current;
    bool _mirrored = false;
};

}  // namespace orbika::gl
