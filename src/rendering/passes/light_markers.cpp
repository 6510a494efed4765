/*
 * Makes flat markers for shadows and lights, and lists them with TimeOfDayFeature while they are
 * enabled. A marker is a plane without a material, plus a behaviour that holds a soft white mask
 * and its settings. Configure writes these into a material that it is given, and DrawObject tells
 * whether the marker is in view.
 */
#include "rendering/api/light_markers.h"

#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "rendering/passes/time_of_day_feature.h"

namespace orbika::rendering {
namespace {

constexpr int kMarkerTextureSize = 64;

float SoftRectangle(Vec2 offset) {
    constexpr float kSolidShare = 0.75f;
    // Solid up to 0.75 of the way to the edge, then fading to 0. At (0.875, 0) the result is 0.5,
    // and at (0.875, 0.875) it is 0.25, which rounds the corners.
    const Vec2 inside = 1.0f - glm::smoothstep(kSolidShare, 1.0f, glm::abs(offset));
    return inside.x * inside.y;
}

// 1 in the centre, 0.5 halfway and 0 from the rim outwards, so the texture's corners stay clear.
float SoftDisc(Vec2 offset) { return 1 - glm::smoothstep(0.0f, 1.0f, glm::length(offset)); }

// White, with the alpha that `coverage` gives from (-1, -1) to (1, 1).
TexturePtr MarkerTexture(std::string_view name, float (*coverage)(Vec2)) {
    // The name identifies the mask in the cache, so a different coverage needs a different name.
    return Resources::Cached<Texture>(name, [coverage] {
        const auto paint = [coverage](Vec2 uv) { return Color::White().WithAlpha(coverage(uv * 2.0f - 1.0f)); };
        return Texture::Painted(Vec2i(kMarkerTextureSize), paint);
    });
}

SceneObject& AddMarkerPlane(SceneObject& parent, std::string name, Vec3 position, Vec2 size) {
    SceneObject& marker = parent.AddChild(std::move(name));
    marker.SetLocalPosition(position);
    // The plane lies flat, so the second dimension stretches z.
    marker.SetLocalScale({size.x, 1, size.y});
    marker.AddComponent<MeshRenderer>(Resources::Cached<Mesh>("Markers/Plane", Mesh::Plane), MaterialPtr());
    return marker;
}

}  // namespace

bool RenderBehaviour::DrawObject(const RenderContext& context) const { return _renderer && context.Sees(*_renderer); }

void RenderBehaviour::Configure(Material& material) const { material.SetMainTexture(_mainTexture); }

void RenderBehaviour::OnEnable() {
    // Looked up before registering, so DrawObject can answer as soon as the feature knows this
    // object. Without a renderer it answers false.
    _renderer = GetObject().GetComponent<Renderer>();
    TimeOfDayFeature::Register(*this);
}

void RenderBehaviour::OnDisable() { TimeOfDayFeature::Remove(*this); }

void ShadowBehaviour::Configure(Material& material) const {
    // The base adds the mask, which a shadow needs besides its own two values.
    RenderBehaviour::Configure(material);
    material.SetFloat("_ShadowStrength", _shadowStrength);
    material.SetFloat("_ShadowPower", _shadowPower);
}

void LightingBehaviour::Configure(Material& material) const {
    RenderBehaviour::Configure(material);
    material.SetColor("_MainColor", _mainColor);
}

SceneObject& AddShadowMarker(SceneObject& parent, Vec3 position, Vec2 size, float strength) {
    SceneObject& marker = AddMarkerPlane(parent, "Shadow Marker", position, size);
    marker.AddComponent<ShadowBehaviour>(MarkerTexture("Markers/Rectangle", SoftRectangle), strength);
    return marker;
}

SceneObject& AddLightMarker(SceneObject& parent, Vec3 position, float radius, Color color) {
    // The disc touches the sides of its square, so the side is the diameter: a radius of 3 gives 6
    // by 6.
    SceneObject& marker = AddMarkerPlane(parent, "Light Marker", position, Vec2(2 * radius));
    marker.AddComponent<LightingBehaviour>(MarkerTexture("Markers/Disc", SoftDisc), color);
    return marker;
}

}  // namespace orbika::rendering
