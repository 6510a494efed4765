/*
 * Collects the corners of many shapes so that one upload and one draw serve them all.
 */
#include "engine/drawing/flat_batch.h"

namespace orbika {

// The corners go in as a left pair and a right pair, as JoinLastPairs expects.
void FlatBatch::AddQuad(Vec3 center, Vec3 halfWidth, Vec3 halfHeight, Color tint, Vec4 extra) {
    Vertices.push_back({center - halfWidth - halfHeight, {0, 0}, tint, extra});
    Vertices.push_back({center - halfWidth + halfHeight, {0, 1}, tint, extra});
    Vertices.push_back({center + halfWidth - halfHeight, {1, 0}, tint, extra});
    Vertices.push_back({center + halfWidth + halfHeight, {1, 1}, tint, extra});
    JoinLastPairs();
}

// Needs at least four vertices, or the subtraction wraps round. For vertices 0 to 3 it adds 0, 1,
// 3 and 0, 3, 2.
void FlatBatch::JoinLastPairs() {
    const auto first = static_cast<uint32_t>(Vertices.size() - 4);
    Indices.insert(Indices.end(), {first, first + 1, first + 3, first, first + 3, first + 2});
}

void FlatBatch::Flush(Gpu& gpu, const Material& material, const DrawOptions& options) {
    if (!Indices.empty()) {
        gpu.Upload(Vertices, Indices);
        gpu.DrawUploaded({0, static_cast<uint32_t>(Indices.size())}, material, options);
    }
    Vertices.clear();
    Indices.clear();
}

}  // namespace orbika
