#pragma once

#include <array>
#include <vector>

#include "engine/core/world.h"
#include "engine/drawing/render_feature.h"

// What the features that work on the camera's picture share.
namespace orbika::rendering {

// A feature that scene components reach through static calls: they go to the one that was made last.
template <class Self>
class ReachableFeature : public Object, public RenderFeature {
public:
    static Self* Instance() { return static_cast<Self*>(Global<Latest>().Feature.Get()); }

protected:
    ReachableFeature() { Global<Latest>().Feature = this; }

private:
    struct Latest {
        Ref<ReachableFeature> Feature;
    };
};

// The weights of one side of a Gaussian blur of `width` pixels; those from `width` on are 0.
inline constexpr int kMaxWidth = 32;
const std::array<float, kMaxWidth>& GaussSamples(int width);

// The parts of the picture that an effect can change. Filters run on these alone, which is what lets a software
// rasteriser afford them. They never overlap, so nothing is blended twice.
class ScreenAreas {
public:
    void Clear() { _areas.clear(); }
    bool IsEmpty() const { return _areas.empty(); }
    void Add(const Camera& camera, const Bounds& bounds, float marginPixels);

    // Runs a pass of a full-screen shader over them, into the current target.
    void Draw(RenderContext& context, const Material& material, int pass, const PropertyBlock& block) const;

private:
    // In viewport points.
    std::vector<Rect> _areas;
};

// A pooled texture without depth that covers the camera's picture with 1 / `shrink` of its pixels each way.
RenderTexturePtr BorrowScreenTexture(const RenderContext& context, PixelFormat format, int shrink = 1);
RenderTexturePtr BorrowScreenTexture(const RenderTexture& picture, PixelFormat format, int shrink = 1);

// Makes a mask the target and clears it. With the camera's depth, what is hidden stays out of it.
void BeginMask(RenderContext& context, const RenderTexture& mask, bool testsDepth = false);

}  // namespace orbika::rendering
