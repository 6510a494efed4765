#pragma once

#include <memory>
#include <vector>

#include "engine/canvas/mesh_builder.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/event.h"

namespace orbika {

class Material;

// An interface component that reworks the quads of the graphic on its object.
class IMeshEffect {
public:
    virtual void ModifyMesh(MeshBuilder& mesh) = 0;

protected:
    ~IMeshEffect() = default;
};

// Something that a canvas draws and that pointers can hit; one to an object. Its mesh is built only when it is about
// to be drawn, and again only after `MarkMeshDirty`, a change of size or a change of the canvas's scale.
class Graphic : public UiComponent {
public:
    explicit Graphic(Color color = Color::White()) : _color(color) {}

    // Colour.
    Color GetColor() const { return _color; }
    void SetColor(Color color);
    float Alpha() const { return _color.A; }
    void SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }
    // A second colour, multiplied in when drawing, for the states of a control. Fades run in real time.
    Color Tint() const { return _tint; }
    void CrossFadeTint(Color tint, float seconds);

    // None stands for the default, "UI/Default". Another material costs a draw call.
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material);

    // On by default. The padding widens the area that is hit.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    void SetRaycastPadding(float padding) { _raycastPadding = padding; }
    Rect RaycastRect() const;

    // On by default. Without it no mask above cuts this graphic.
    bool Maskable() const { return _maskable; }
    void SetMaskable(bool maskable);

    void MarkMeshDirty();
    // Raised by every `MarkMeshDirty`.
    Event<> OnMeshDirty;

    // For the canvas.
    const std::vector<UiQuad>& Quads(float pixelsPerUnit);
    // Whether `Quads` would hand back what it built before.
    bool HasQuads(float pixelsPerUnit) const;
    // The texture that the quads refer to, if it is not the atlas.
    virtual TexturePtr OwnTexture() const { return nullptr; }

protected:
    // Emits the quads, in the graphic's colour, within `GetRectTransform().GetRect()`.
    virtual void BuildMesh(MeshBuilder& mesh) = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnRectChanged() override { MarkMeshDirty(); }
    void CopyGraphicTo(Graphic& copy) const;

private:
    struct Fade {
        Color From, To;
        float Seconds = 0, Elapsed = 0;
    };

    void StepFade();
    void EndFade();

    Color _color;
    Color _tint;
    std::optional<Fade> _fade;
    std::shared_ptr<Material> _material;
    bool _raycastTarget = true;
    float _raycastPadding = 0;
    bool _maskable = true;

    std::vector<UiQuad> _quads;
    bool _meshDirty = true;
    float _builtPixelsPerUnit = 0;
    int _builtGeneration = 0;
};

}  // namespace orbika
