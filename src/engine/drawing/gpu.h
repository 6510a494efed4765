#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/core/math.h"
#include "engine/drawing/material.h"
#include "engine/drawing/mesh.h"
#include "engine/drawing/render_state.h"

namespace orbika {

// A vertex of triangles that are made anew as they are needed: interface, particles, trails.
struct FlatVertex {
    Vec3 Position;
    Vec2 Uv;
    Color Tint;
    // The shader's `aExtra`, to use as it likes.
    Vec4 Extra;
};

// What a draw needs beside its triangles and material.
struct DrawOptions {
    Mat4 Model{1};
    int Pass = 0;
    // These hold over the material's values.
    const PropertyBlock* Block = nullptr;
    // Replaces the state of the shader's pass.
    const RenderState* State = nullptr;
    // From the mesh's space to the model's, for each joint; empty for a rigid mesh.
    std::span<const Mat4> Joints;
    // Only this run of a mesh's indices, which must lie within the sub-mesh drawn.
    std::optional<SubMesh> Within;
};

struct DrawStats {
    int DrawCalls = 0;
    int Triangles = 0;
};

// The graphics device: everything that needs a graphics context goes through it.
class Gpu {
public:
    // The device of the OpenGL ES 3.0 context that is current. Destroy it before that context.
    static std::unique_ptr<Gpu> Create();
    virtual ~Gpu() = default;

    // Frames. The window is the context's own framebuffer.
    virtual void BeginFrame(Vec2i windowSize, float time) = 0;
    virtual const DrawStats& Stats() const = 0;

    // Targets. No colour means the window. `depth` lends the depth buffer of another texture of the same size.
    virtual void SetTarget(const RenderTexture* color, const RenderTexture* depth = nullptr) = 0;
    virtual Vec2i TargetSize() const = 0;
    // Clears the colour when one is given, and the depth with the stencil when asked.
    virtual void Clear(std::optional<Color> color, bool depthAndStencil = false) = 0;
    // Copies a whole texture over the current target.
    virtual void Copy(const RenderTexture& source) = 0;
    // The current target's pixels, bottom row first.
    virtual Texture ReadPixels() = 0;

    // What all draws share.
    virtual void SetCamera(const Mat4& view, const Mat4& projection) = 0;
    // A camera under which x and y are the target's pixels from the bottom left, and z does not matter.
    virtual void SetPixelCamera() = 0;
    virtual PropertyBlock& Globals() = 0;

    // Drawing.
    virtual void DrawMesh(const Mesh& mesh, int subMesh, const Material& material, const DrawOptions& options = {}) = 0;
    // Sends flat triangles to the device, where they stay until the next upload. Draw them in as many runs as needed.
    virtual void Upload(std::span<const FlatVertex> vertices, std::span<const uint32_t> indices) = 0;
    virtual void DrawUploaded(SubMesh run, const Material& material, const DrawOptions& options = {}) = 0;
    // One triangle over the whole target; `aPosition.xy` is in clip space.
    virtual void DrawFullScreen(const Material& material, const DrawOptions& options = {}) = 0;

    // Does now what the first draw with a shader or a mesh would otherwise do: compiles every pass of the shader, for
    // rigid and for jointed meshes, or sends the mesh to the device. Costly; meant for frames that show no play.
    // While a render texture is the target, each pass also draws a triangle that covers no pixel into it, in the
    // pass's own state, so that the driver is ready for the pass's first draw into a texture of that kind.
    virtual void Prepare(const Shader& shader) = 0;
    virtual void Prepare(const Mesh& mesh) = 0;
    // Makes the device's copy of a render texture that has none yet, and clears it, as its first use as a target
    // would; whether it made one. The target stays as it was.
    virtual bool Prepare(const RenderTexture& texture) = 0;
};

// Something that draws itself among a camera's transparent things, such as a canvas in the world. It is drawn between
// `RenderPipeline::Add` and `Remove`, with the camera's matrices set.
class WorldDrawable {
public:
    virtual int DrawLayer() const = 0;
    virtual Bounds DrawBounds() const = 0;
    // Higher orders are drawn later, whatever their distance.
    virtual int DrawOrder() const = 0;
    virtual void Draw(Gpu& gpu) = 0;

protected:
    ~WorldDrawable() = default;
};

}  // namespace orbika
