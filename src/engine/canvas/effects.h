#pragma once

#include "engine/canvas/graphic.h"

namespace orbika {

// The base of components that rework their object's graphic. They act in the order they were added.
class MeshEffect : public UiComponent, public IMeshEffect {
protected:
    void OnEnable() override;
    void OnDisable() override;
    void MarkMeshDirty();
};

// Shades its graphic from one colour at the top to another at the bottom.
class GradientEffect final : public MeshEffect {
public:
    GradientEffect(Color top, Color bottom) : _top(top), _bottom(bottom) {}

    Color TopColor() const { return _top; }
    Color BottomColor() const { return _bottom; }
    void SetColors(Color top, Color bottom);

    void ModifyMesh(MeshBuilder& mesh) override;
    void CopyTo(SceneObject& clone, const CloneMap&) const override;

private:
    Color _top;
    Color _bottom;
};

// Draws its graphic once more behind itself, in one colour and a little aside.
class ShadowEffect final : public MeshEffect {
public:
    explicit ShadowEffect(Color color, Vec2 offset = {0, -4}) : _color(color), _offset(offset) {}

    Color GetColor() const { return _color; }
    void SetColor(Color color);
    void SetOffset(Vec2 offset);

    void ModifyMesh(MeshBuilder& mesh) override;
    void CopyTo(SceneObject& clone, const CloneMap&) const override;

private:
    Color _color;
    Vec2 _offset;
};

}  // namespace orbika
