/*
 * Translates a render state into GL calls and skips the parts that already match. `Apply` compares
 * each member with the state applied last and calls that member's setter only on a difference.
 * This holds only while nothing else changes the same GL state; after `Forget`, the next `Apply`
 * sets everything again.
 */
#include "engine/drawing/gl/state.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace orbika::gl {
namespace {

// In the order of `CompareFunction` and of `StencilOperation`.
constexpr GLenum kCompareNames[] = {GL_ALWAYS, GL_NEVER,   GL_LESS,     GL_EQUAL,
                                    GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL};
// Indexed by the enum's value, so a reordered enum needs the same change here.
constexpr GLenum kOperationNames[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};

void Switch(GLenum feature, bool on) { on ? glEnable(feature) : glDisable(feature); }

// Alpha is blended apart from the colour, so that a transparent target ends up with the right coverage.
void SetBlend(BlendMode mode) {
    Switch(GL_BLEND, mode != BlendMode::Opaque);
    glBlendEquation(mode == BlendMode::Max ? GL_MAX : GL_FUNC_ADD);
    switch (mode) {
        case BlendMode::Alpha:
            // Over a clear target, a source alpha of 0.5 leaves 0.5; using GL_SRC_ALPHA for alpha
            // too would leave 0.25.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        // Alpha factors of zero and one keep the target's alpha as it was, here and in Multiply.
        case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
        case BlendMode::Multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE); break;
        case BlendMode::Opaque:
        // GL_MAX ignores the blend factors, so none are set.
        case BlendMode::Max: break;
    }
}

void SetCull(CullMode mode) {
    Switch(GL_CULL_FACE, mode != CullMode::Off);
    glCullFace(mode == CullMode::Front ? GL_FRONT : GL_BACK);
}

void SetDepth(DepthMode mode) {
    Switch(GL_DEPTH_TEST, mode != DepthMode::Off);
    // Equal depths pass, so a further pass over the same mesh is not rejected.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(mode == DepthMode::TestAndWrite);
}

void SetStencil(const StencilState& stencil) {
    // The test is off only when it could neither reject nor change anything. The write mask is set
    // regardless, because stencil clears obey it.
    Switch(GL_STENCIL_TEST, stencil.Compare != CompareFunction::Always || stencil.Operation != StencilOperation::Keep);
    glStencilFunc(kCompareNames[static_cast<int>(stencil.Compare)], stencil.Reference, stencil.ReadMask);
    glStencilOp(GL_KEEP, GL_KEEP, kOperationNames[static_cast<int>(stencil.Operation)]);
    glStencilMask(stencil.WriteMask);
}

void SetScissor(const std::optional<PixelRect>& area) {
    Switch(GL_SCISSOR_TEST, area.has_value());
    // GL rejects negative sizes, so an inverted area becomes an empty one that lets nothing
    // through.
    if (area) glScissor(area->Min.x, area->Min.y, std::max(area->Size.x, 0), std::max(area->Size.y, 0));
}

}  // namespace

void StateCache::Apply(const RenderState& state, bool mirrored) {
    // With no remembered state every member counts as different.
    const auto differs = [&](auto member) { return !_current || (*_current).*member != state.*member; };
    if (differs(&RenderState::Blend)) SetBlend(state.Blend);
    if (differs(&RenderState::Cull)) SetCull(state.Cull);
    if (differs(&RenderState::Depth)) SetDepth(state.Depth);
    if (differs(&RenderState::Stencil)) SetStencil(state.Stencil);
    if (differs(&RenderState::Scissor)) SetScissor(state.Scissor);
    if (differs(&RenderState::WritesColor)) {
        glColorMask(state.WritesColor, state.WritesColor, state.WritesColor, state.WritesColor);
    }
    // Mirroring reverses the winding on screen, so the front face flips with it and culling keeps
    // removing the same side.
    if (!_current || mirrored != _mirrored) glFrontFace(mirrored ? GL_CCW : GL_CW);
    _current = state;
    _mirrored = mirrored;
}

}  // namespace orbika::gl
