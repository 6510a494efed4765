/*
 * Keeps a graphic's quads from frame to frame and tells the canvas what has changed. The colour is
 * part of the quads and needs `MarkMeshDirty`; tint, material and maskability are not, so they
 * mark only the canvas. `Quads` builds on demand, runs the effects over the result and keeps it
 * for as long as `HasQuads` holds. A fade listens to the tween phase just while `_fade` is set.
 */
#include "engine/canvas/graphic.h"

#include "engine/canvas/sprite.h"

namespace orbika {

void Graphic::SetColor(Color color) {
    if (std::exchange(_color, color) != color) MarkMeshDirty();
}

void Graphic::CrossFadeTint(Color tint, float seconds) {
    // Comes before the comparison: asking for the tint of this very moment must still stop a fade
    // that would carry it away.
    EndFade();
    if (tint == _tint) return;
    if (seconds > 0 && IsActiveAndEnabled()) {
        _fade = {_tint, tint, seconds};
        World::Current().On(Phase::Tweens).Add(this, &Graphic::StepFade);
    } else {
        _tint = tint;
        MarkCanvasDirty();
    }
}

void Graphic::StepFade() {
    if (!_fade) return;
    _fade->Elapsed += Time::UnscaledDelta();
    // No duration means setting the exact target at once. The colour is passed by value because
    // `EndFade` clears `_fade` before it is used.
    if (_fade->Elapsed >= _fade->Seconds) return CrossFadeTint(_fade->To, 0);
    _tint = Lerp(_fade->From, _fade->To, _fade->Elapsed / _fade->Seconds);
    MarkCanvasDirty();
}

void Graphic::EndFade() {
    if (std::exchange(_fade, std::nullopt)) World::Current().On(Phase::Tweens).Remove(this, &Graphic::StepFade);
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    MarkCanvasDirty();
}

void Graphic::SetMaskable(bool maskable) {
    _maskable = maskable;
    MarkCanvasDirty();
}

Rect Graphic::RaycastRect() const { return Edges::All(-_raycastPadding).Shrink(GetRectTransform().GetRect()); }

void Graphic::MarkMeshDirty() {
    _meshDirty = true;
    MarkCanvasDirty();
    OnMeshDirty.Invoke();
}

bool Graphic::HasQuads(float pixelsPerUnit) const {
    return !_meshDirty && _builtPixelsPerUnit == pixelsPerUnit && _builtGeneration == Global<Atlas>().Generation();
}

const std::vector<UiQuad>& Graphic::Quads(float pixelsPerUnit) {
    if (HasQuads(pixelsPerUnit)) return _quads;
    const int generation = Global<Atlas>().Generation();
    // The flag falls before the build, so a `MarkMeshDirty` from within `BuildMesh` or an effect
    // survives and causes another build. The generation, too, is the one from before.
    _meshDirty = false;
    _builtPixelsPerUnit = pixelsPerUnit;
    _builtGeneration = generation;

    _quads.clear();
    MeshBuilder mesh(_quads, pixelsPerUnit);
    const int64_t waits = Global<Atlas>().SlowDrawWaits();
    BuildMesh(mesh);
    for (IMeshEffect* effect : GetRectTransform().Parts().Effects) effect->ModifyMesh(mesh);
    // A picture left for a later frame: build again then.
    if (Global<Atlas>().SlowDrawWaits() != waits) _meshDirty = true;
    return _quads;
}

void Graphic::OnEnable() {
    UiComponent::OnEnable();
    MarkMeshDirty();
}

void Graphic::OnDisable() {
    UiComponent::OnDisable();
    // Jumps to the target, which also takes `StepFade` off the tween phase.
    if (_fade) CrossFadeTint(_fade->To, 0);
}

void Graphic::CopyGraphicTo(Graphic& copy) const {
    copy._color = _color;
    copy._tint = _tint;
    copy._material = _material;
    copy._raycastTarget = _raycastTarget;
    copy._raycastPadding = _raycastPadding;
    copy._maskable = _maskable;
}

}  // namespace orbika
