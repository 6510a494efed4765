#pragma once

#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/sprite.h"

namespace orbika {

// Draws a sprite in its rectangle, or plain colour when it has none.
class Image : public Graphic, public ILayoutElement {
public:
    // `Radial` starts at the top and runs clockwise.
    enum class FillMethod { None, FromLeft, FromRight, FromBottom, FromTop, Radial, RadialCounterClockwise };

    explicit Image(Sprite sprite = {}, Color color = Color::White());

    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite);
    // Shown in place of the sprite for as long as it is set.
    const Sprite& OverrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(Sprite sprite);
    // Sizes the rectangle like the sprite.
    void SetNativeSize();

    // A sprite with a border is drawn in nine slices; a larger multiplier makes the border thinner.
    void SetPixelsPerUnitMultiplier(float multiplier);
    // A sprite without a border keeps its proportions, unless this is switched off.
    void SetPreserveAspect(bool preserve);

    // Shows a part of the picture, sliced or not. The amount is kept within [0, 1]; not a number counts as 0.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    void SetFillMethod(FillMethod method);

    LayoutSize Measure(Axis axis) override;
    void CopyTo(SceneObject& clone, const CloneMap&) const override;

protected:
    void BuildMesh(MeshBuilder& mesh) override;

private:
    const Sprite& Shown() const { return _overrideSprite ? _overrideSprite : _sprite; }
    void ChangeSprite(Sprite& slot, Sprite sprite);
    Rect AddWhole(MeshBuilder& mesh, Rect rect) const;
    void AddSlices(MeshBuilder& mesh, const Rect& rect) const;
    void CutToFill(std::vector<UiQuad>& quads, const Rect& rect) const;

    Sprite _sprite;
    Sprite _overrideSprite;
    float _pixelsPerUnitMultiplier = 1;
    bool _preserveAspect = true;
    FillMethod _fillMethod = FillMethod::None;
    float _fillAmount = 1;
};

// Draws a texture of its own, such as a camera's picture. Each one costs a draw call.
class RawImage : public Graphic {
public:
    const TexturePtr& GetTexture() const { return _texture; }
    void SetTexture(TexturePtr texture);
    // The part of the texture that is shown.
    const Rect& UvRect() const { return _uv; }
    void SetUvRect(const Rect& uv);

    TexturePtr OwnTexture() const override { return _texture; }
    void CopyTo(SceneObject& clone, const CloneMap&) const override;

protected:
    // Without a texture nothing is drawn.
    void BuildMesh(MeshBuilder& mesh) override;

private:
    TexturePtr _texture;
    Rect _uv{{0, 0}, {1, 1}};
};

}  // namespace orbika
