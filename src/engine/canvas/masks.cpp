/*
 * Supplies the masks with their raycast tests, stencil states and copies.
 */
#include "engine/canvas/masks.h"

namespace orbika {

bool RectMask::IsRaycastLocationValid(Vec2 screenPoint) const {
    return GetRectTransform().ContainsScreenPoint(screenPoint);
}

void RectMask::CopyTo(SceneObject& clone, const CloneMap&) const { AddCopy<RectMask>(clone); }

// At depth 2 the own bit is 4 and the outer bits are 3. The first state draws only where both
// outer bits are set and writes bit 4; the last clears that bit again. Eight bits allow depths 0
// to 7.
StencilUse Mask::UseStencil(int depth) const {
    const auto own = static_cast<uint8_t>(1 << depth);
    const auto outer = static_cast<uint8_t>(own - 1);
    const auto both = static_cast<uint8_t>(own | outer);
    return {.Before = {both, CompareFunction::Equal, StencilOperation::Replace, outer, own},
            .ShowsGraphic = _showsGraphic,
            .After = StencilState{0, CompareFunction::Always, StencilOperation::Zero, 0, own},
            .MasksChildren = true};
}

// Tests the rectangle, not the drawn shape, so transparent corners count as inside.
bool Mask::IsRaycastLocationValid(Vec2 screenPoint) const {
    return GetRectTransform().ContainsScreenPoint(screenPoint);
}

void Mask::CopyTo(SceneObject& clone, const CloneMap&) const { AddCopy<Mask>(clone, _showsGraphic); }

void SoftMask::SetTexture(TexturePtr texture) {
    _texture = std::move(texture);
    MarkCanvasDirty();
}

void SoftMask::SetSoftness(float softness) {
    _softness = Clamp01(softness);
    MarkCanvasDirty();
}

void SoftMask::CopyTo(SceneObject& clone, const CloneMap&) const {
    AddCopy<SoftMask>(clone, _texture, _inverted)._softness = _softness;
}

}  // namespace orbika
