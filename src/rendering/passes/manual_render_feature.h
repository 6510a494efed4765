#pragma once

#include "engine/drawing/render_feature.h"

namespace orbika::rendering {

// Draws every listed `ManualRenderData` entry, in the order they were listed.
class ManualRenderFeature : public RenderFeature {
public:
    int PassEvent() const override { return RenderPassEvent::kAfterOpaques; }
    void Execute(RenderContext& context) override;
};

}  // namespace orbika::rendering
