#pragma once

#include "engine/drawing/frustum.h"
#include "engine/drawing/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace orbika {

// Looks along its object's +z and draws what it sees into the window or into a texture, while it is enabled.
// Screen points are in pixels from the bottom left, viewport points from 0 to 1; their z is the distance ahead.
class Camera : public Component {
public:
    static constexpr const char* kMainTag = "MainCamera";
    // For things that only a camera of their own films: other cameras leave it out unless told otherwise.
    static constexpr int kOffStageLayer = 31;

    // The first enabled camera whose object has the tag `kMainTag`.
    static Ref<Camera> Main();

    // Projection. The orthographic size is half the height of the view; the field of view is vertical.
    bool Orthographic = true;
    float OrthographicSize = 5;
    float FieldOfView = 60;
    float NearClip = 0.3f;
    float FarClip = 1000;

    // What it draws, and where. Of the cameras without a texture, the one of highest `Depth` fills the window.
    LayerMask CullingMask = ~Layers::Bit(kOffStageLayer);
    // Which of the pipeline's lists of features it uses.
    int RendererIndex = 0;
    int Depth = 0;
    RenderTexturePtr TargetTexture;
    Color Background = Color::Hex(0x12183F);
    // Whether features may paint a sky over the background.
    bool DrawsSky = true;

    Vec2 PixelSize() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Frustum ViewFrustum() const { return Frustum(ProjectionMatrix() * ViewMatrix()); }

    // Between the world and the picture
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const { return WorldToViewportPoint(world) * Vec3(PixelSize(), 1); }
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(screen / Vec3(PixelSize(), 1)); }
    // Rays start on the near plane.
    Ray ViewportPointToRay(Vec2 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const { return ViewportPointToRay(screen / PixelSize()); }

private:
    void OnEnable() override;
    void OnDisable() override;

    // Half the width and height of the view at a distance.
    Vec2 HalfViewAt(float distance) const;
};

}  // namespace orbika
