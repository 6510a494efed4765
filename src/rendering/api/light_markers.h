#pragma once

#include "engine/drawing/renderer.h"

// Markers that darken or brighten the finished picture where their mesh lies.
namespace orbika::rendering {

// A mesh with a texture for the time-of-day feature. The renderer on its object needs no material.
class RenderBehaviour : public Component {
public:
    // Whether a camera with this view would draw it.
    bool DrawObject(const RenderContext& context) const;
    const Renderer& GetRenderer() const { return *_renderer; }
    // Puts its own values into the material that draws the mask.
    virtual void Configure(Material& material) const;

protected:
    explicit RenderBehaviour(TexturePtr mainTexture) : _mainTexture(std::move(mainTexture)) {}

private:
    void OnEnable() override;
    void OnDisable() override;

    TexturePtr _mainTexture;
    Ref<Renderer> _renderer;
};

// Darkens by its texture's alpha, raised to the power and multiplied by the strength.
class ShadowBehaviour : public RenderBehaviour {
public:
    explicit ShadowBehaviour(TexturePtr mainTexture, float shadowStrength = 1, float shadowPower = 1.5f)
        : RenderBehaviour(std::move(mainTexture)), _shadowStrength(shadowStrength), _shadowPower(shadowPower) {}

    void Configure(Material& material) const override;

private:
    float _shadowStrength;
    float _shadowPower;
};

// Brightens by its texture times its colour, and lifts shadows.
class LightingBehaviour : public RenderBehaviour {
public:
    explicit LightingBehaviour(TexturePtr mainTexture, Color mainColor = Color::White())
        : RenderBehaviour(std::move(mainTexture)), _mainColor(mainColor) {}

    void Configure(Material& material) const override;

private:
    Color _mainColor;
};

// Ready markers that lie flat under `parent`: a soft-edged rectangle of shadow, and a round pool of light.
SceneObject& AddShadowMarker(SceneObject& parent, Vec3 position, Vec2 size, float strength = 0.5f);
SceneObject& AddLightMarker(SceneObject& parent, Vec3 position, float radius, Color color);

}  // namespace orbika::rendering
