#pragma once

#include <optional>

#include "engine/canvas/raycaster.h"
#include "engine/drawing/render_state.h"

namespace orbika {

// Cuts everything below its object to its rectangle, at no cost in draw calls. It is the mask for scroll views.
// Like every mask, it does not reach into a canvas that has its own sorting order.
class RectMask final : public UiComponent, public IRaycastFilter {
public:
    bool IsRaycastLocationValid(Vec2 screenPoint) const override;
    void CopyTo(SceneObject& clone, const CloneMap&) const override;
};

// How a graphic writes the stencil, where it is not transparent. Each enclosing mask owns one bit, the lowest first.
struct StencilUse {
    StencilState Before;
    bool ShowsGraphic = true;
    // The graphic is drawn unseen with this once more, after its children.
    std::optional<StencilState> After;
    // Whether the children lie one mask deeper.
    bool MasksChildren = false;
};

// An interface component that draws the graphic on its object into the stencil.
class IStencilWriter {
public:
    // `depth` is the number of stencil masks round the object.
    virtual StencilUse UseStencil(int depth) const = 0;

protected:
    ~IStencilWriter() = default;
};

// Shows its object's children only inside the shape of its object's graphic. It costs three draw calls.
class Mask final : public UiComponent, public IStencilWriter, public IRaycastFilter {
public:
    explicit Mask(bool showsGraphic = true) : _showsGraphic(showsGraphic) {}

    StencilUse UseStencil(int depth) const override;
    bool IsRaycastLocationValid(Vec2 screenPoint) const override;
    void CopyTo(SceneObject& clone, const CloneMap&) const override;

private:
    bool _showsGraphic;
};

// Fades its object's graphic and all below it by the alpha of a texture that is stretched over its rectangle.
class SoftMask final : public UiComponent {
public:
    // An inverted mask cuts holes where the texture is opaque.
    explicit SoftMask(TexturePtr texture = nullptr, bool inverted = false)
        : _texture(std::move(texture)), _inverted(inverted) {}

    // Without a texture nothing is masked.
    const TexturePtr& GetTexture() const { return _texture; }
    void SetTexture(TexturePtr texture);
    bool Inverted() const { return _inverted; }
    // From 0, a hard edge, to 1, a wide blur.
    float Softness() const { return _softness; }
    void SetSoftness(float softness);
    // Has the masked graphics gathered again for the next frame.
    void Redraw() { MarkCanvasDirty(); }

    void CopyTo(SceneObject& clone, const CloneMap&) const override;

private:
    TexturePtr _texture;
    bool _inverted;
    float _softness = 1;
};

}  // namespace orbika
