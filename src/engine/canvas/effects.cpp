/*
 * Reworks the quads that a graphic has just built. `Graphic::Quads` hands the same list to each
 * effect in turn, so a later effect sees the work of an earlier one: a gradient after a shadow
 * shades the shadow's quads too. The setters, and switching an effect on or off, mark the
 * graphic's mesh dirty, as effects run only when it is built anew.
 */
#include "engine/canvas/effects.h"

#include <limits>

namespace orbika {

void MeshEffect::OnEnable() {
    UiComponent::OnEnable();
    MarkMeshDirty();
}

void MeshEffect::OnDisable() {
    UiComponent::OnDisable();
    MarkMeshDirty();
}

void MeshEffect::MarkMeshDirty() {
    if (Graphic* graphic = GetRectTransform().Parts().Drawn) graphic->MarkMeshDirty();
}

void GradientEffect::SetColors(Color top, Color bottom) {
    _top = top;
    _bottom = bottom;
    MarkMeshDirty();
}

void GradientEffect::ModifyMesh(MeshBuilder& mesh) {
    float lowest = std::numeric_limits<float>::max();
    float highest = -lowest;
    // The range spans all the quads, so the shades run once across the whole graphic instead of
    // starting again in each quad.
    for (const UiQuad& quad : mesh.Quads()) {
        for (const UiVertex& corner : quad.Corners) {
            lowest = std::min(lowest, corner.Position.y);
            highest = std::max(highest, corner.Position.y);
        }
    }
    for (UiQuad& quad : mesh.Quads()) {
        for (UiVertex& corner : quad.Corners) {
            corner.Tint = corner.Tint * Lerp(_bottom, _top, InverseLerp(lowest, highest, corner.Position.y));
        }
    }
}

void GradientEffect::CopyTo(SceneObject& clone, const CloneMap&) const {
    AddCopy<GradientEffect>(clone, _top, _bottom);
}

void ShadowEffect::SetColor(Color color) {
    _color = color;
    MarkMeshDirty();
}

void ShadowEffect::SetOffset(Vec2 offset) {
    _offset = offset;
    MarkMeshDirty();
}

void ShadowEffect::ModifyMesh(MeshBuilder& mesh) {
    std::vector<UiQuad> shadow = mesh.Quads();
    for (UiQuad& quad : shadow) {
        for (UiVertex& corner : quad.Corners) {
            corner.Position += _offset;
            // The alphas multiply, so the shadow fades with its graphic: 0.5 over a corner of 0.4
            // gives 0.2.
            corner.Tint = _color.WithAlpha(_color.A * corner.Tint.A);
        }
    }
    // Quads at the front of the list are drawn first, and so lie behind.
    mesh.Quads().insert(mesh.Quads().begin(), shadow.begin(), shadow.end());
}

void ShadowEffect::CopyTo(SceneObject& clone, const CloneMap&) const { AddCopy<ShadowEffect>(clone, _color, _offset); }

}  // namespace orbika
