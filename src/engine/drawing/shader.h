#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/drawing/gpu_resource.h"
#include "engine/drawing/property_block.h"
#include "engine/drawing/render_state.h"

namespace orbika {

// A program from assets/Shaders/<name>.glsl, with its properties and passes.
//
// The file is GLSL ES 3.00 for both stages, told apart by `#ifdef VERTEX` and `#ifdef FRAGMENT`, plus four directives:
//   #property vec4 _Color 1 1 1 1      a uniform that materials set, and its default (an unset sampler2D is white,
//                                      and so is one layer for an unset sampler2DArray)
//   #pass blend=alpha depth=test cull=off      one line a pass, told apart by `#if PASS == 1`; without any, one
//                                              opaque pass. blend: opaque alpha premultiplied additive multiply max;
//                                              depth: off test write; cull: back front off; color: on off
//   #queue 3000                        the place in the frame; by default 3000 when the first pass blends, else 2000
//   #include Include/Surface           another file of the folder
//
// Vertex inputs: aPosition, aNormal, aColor, aUv, aEmissive, aJoint, aPaint, and aExtra for flat vertices.
// Uniforms from the engine: mat4 uModel, uView, uViewProjection; float uTime; vec2 uTargetSize; and, where SKINNED is
// defined, mat4 uJoints[]. Any other uniform comes from the draw's block, else the material, else the globals.
class Shader : public GpuResource {
public:
    using FileReader = std::function<std::optional<std::string>(std::string_view name)>;

    // Reports a missing or malformed file as a fault and gives a shader without passes, which draws nothing.
    static std::shared_ptr<const Shader> Find(std::string_view name);

    // Throws when the text is malformed.
    Shader(std::string name, const FileReader& read);
    explicit Shader(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    // The text with the directives resolved.
    const std::string& Source() const { return _source; }
    const PropertyBlock& Defaults() const { return _defaults; }
    const std::vector<RenderState>& Passes() const { return _passes; }
    int Queue() const { return _queue; }

private:
    class Parser;

    std::string _name;
    std::string _source;
    PropertyBlock _defaults;
    std::vector<RenderState> _passes;
    int _queue = RenderQueue::kOpaque;
};

using ShaderPtr = std::shared_ptr<const Shader>;

}  // namespace orbika
