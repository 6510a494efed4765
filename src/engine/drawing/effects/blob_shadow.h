#pragma once

#include "engine/drawing/renderer.h"

namespace orbika {

// A soft round shadow on the floor that its object stands on. All of them together take one draw call.
class BlobShadow : public FlatRenderer {
public:
    explicit BlobShadow(float radius = 1);

    float Radius;

    Bounds WorldBounds() const override;
    void AddTriangles(FlatBatch& batch) const override;
};

}  // namespace orbika
