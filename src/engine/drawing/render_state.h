#pragma once

#include <cstdint>
#include <optional>

#include "engine/drawing/texture.h"

namespace orbika {

// `Alpha` and `Additive` weigh the shader's colour by its alpha; `Premultiplied` takes it as weighed already.
enum class BlendMode { Opaque, Alpha, Premultiplied, Additive, Multiply, Max };
enum class CullMode { Back, Front, Off };
enum class DepthMode { Off, Test, TestAndWrite };
enum class CompareFunction { Always, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual };
enum class StencilOperation { Keep, Zero, Replace, Increment, Decrement, Invert };

// A fragment is drawn where `Reference <Compare> stencil` holds; `Operation` then changes the stencil.
struct StencilState {
    uint8_t Reference = 0;
    CompareFunction Compare = CompareFunction::Always;
    StencilOperation Operation = StencilOperation::Keep;
    uint8_t ReadMask = 255;
    uint8_t WriteMask = 255;

    bool operator==(const StencilState&) const = default;
};

// How one draw meets what is already in the target.
struct RenderState {
    BlendMode Blend = BlendMode::Opaque;
    CullMode Cull = CullMode::Back;
    DepthMode Depth = DepthMode::TestAndWrite;
    bool WritesColor = true;
    StencilState Stencil;
    // In the target's pixels, from the bottom left.
    std::optional<PixelRect> Scissor;

    bool operator==(const RenderState&) const = default;
};

// Places in a camera's frame. Lower queues are drawn first; among transparent things, far before near.
namespace RenderQueue {
inline constexpr int kOpaque = 2000;
inline constexpr int kFirstTransparent = 2500;
inline constexpr int kTransparent = 3000;
}  // namespace RenderQueue

}  // namespace orbika
