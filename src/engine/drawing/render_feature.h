#pragma once

#include "engine/drawing/flat_batch.h"
#include "engine/drawing/frustum.h"
#include "engine/drawing/gpu.h"
#include "engine/scene/layers.h"

namespace orbika {

class Camera;
class Renderer;

// What one camera sees at this moment.
class CameraView {
public:
    explicit CameraView(const Camera& camera);

    bool ShowsLayer(int layer) const { return (_mask & Layers::Bit(layer)) != 0; }
    bool Sees(const Bounds& bounds) const { return _frustum.Touches(bounds); }
    // Whether the renderer is enabled, on a layer that is shown, and within the view.
    bool Sees(const Renderer& renderer) const;

private:
    Frustum _frustum;
    LayerMask _mask;
};

// One camera's picture while it is being drawn.
class RenderContext : public CameraView {
public:
    RenderContext(Gpu& device, const Camera& camera, const RenderTexture& target, FlatBatch& batch)
        : CameraView(camera), Device(device), Viewer(camera), Target(target), Batch(batch) {}

    Gpu& Device;
    const Camera& Viewer;
    // The picture so far, with its depth.
    const RenderTexture& Target;
    FlatBatch& Batch;
};

// Places in a camera's frame.
namespace RenderPassEvent {
inline constexpr int kSky = 200;
inline constexpr int kAfterOpaques = 300;
inline constexpr int kAfterSky = 400;
inline constexpr int kAfterTransparents = 500;
}  // namespace RenderPassEvent

// A pass that a feature adds to the frame of every camera. Passes below `kAfterOpaques` come before the opaque
// things, those below `kAfterTransparents` before the transparent ones.
class RenderFeature {
public:
    virtual ~RenderFeature() = default;

    virtual int PassEvent() const = 0;
    // Starts with the camera's picture as the target, and may leave any other.
    virtual void Execute(RenderContext& context) = 0;
    // Makes ahead what its first `Execute` for a camera's picture like this one would make, such as its render
    // textures; whether it made anything. Called on each frame that shows no play, such as a loading screen's, so it
    // is cheap once done.
    virtual bool Prepare(Gpu& /*device*/, const RenderTexture& /*picture*/) { return false; }
};

}  // namespace orbika
