#pragma once

#include <vector>

#include "engine/drawing/gpu.h"

namespace orbika {

// World-space triangles gathered from several renderers to be drawn in one call.
struct FlatBatch {
    // The axes of the camera, for shapes that face it.
    Vec3 Right = kRight;
    Vec3 Up = kUp;
    Vec3 Forward = kForward;

    std::vector<FlatVertex> Vertices;
    std::vector<uint32_t> Indices;

    // A rectangle that reaches `halfWidth` and `halfHeight` from its centre.
    void AddQuad(Vec3 center, Vec3 halfWidth, Vec3 halfHeight, Color tint, Vec4 extra = {});
    // Adds two triangles between the last two vertices and the two before them.
    void JoinLastPairs();

    // Draws what was gathered and starts afresh.
    void Flush(Gpu& gpu, const Material& material, const DrawOptions& options);
};

}  // namespace orbika
