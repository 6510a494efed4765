/*
 * Draws what lies behind the station, for cameras that draw a sky. The nebula is painted into a
 * texture of its own, which is copied to the target in each frame before the stars are drawn over
 * it as one mesh. The grid works out where the view meets the plane y = 0 and leaves the lines to
 * its shader.
 */
#include "rendering/passes/backdrop.h"

#include <random>

#include "engine/drawing/camera.h"
#include "engine/drawing/materials.h"

namespace orbika::rendering {
namespace {

struct StarClass {
    int Count;
    // In screen heights.
    float Radius;
    float Brightness;
};

constexpr StarClass kStarClasses[] = {{420, 0.0026f, 0.75f}, {120, 0.0044f, 1}, {26, 0.01f, 1}};
constexpr Color kCoolStar = Color::Hex(0xA9C8FF);
constexpr Color kWarmStar = Color::Hex(0xFFF0DA);
// A fixed seed puts the stars in the same places in every run.
constexpr int kStarSeed = 11;

// The stars' shader gives the vertices' members a meaning of its own.
Mesh ScatterStars() {
    std::mt19937 generator(kStarSeed);
    // From 0 to 1, both included. The standard fixes the generator's sequence but not that of its
    // distributions, so plain division gives the same sky with every library.
    const auto chance = [&] { return static_cast<float>(generator()) / static_cast<float>(std::mt19937::max()); };
    const auto square = Mesh::Quad();

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (const StarClass& kind : kStarClasses) {
        for (int i = 0; i < kind.Count; ++i) {
            // x and y are the star's place and z is its radius: 0.0075 to 0.0115 for the largest
            // class. Adding or moving a call to chance() changes all the stars after it.
            Vertex star{.Position = {chance(), chance(), kind.Radius * Lerp(0.75f, 1.15f, chance())}};
            star.Tint = Lerp(kCoolStar, kWarmStar, chance());
            star.Tint.A = kind.Brightness * Lerp(0.55f, 1, chance());
            star.Emissive = chance();

            // Comes before the corners are added, while the size is still the index of this star's
            // first corner.
            for (const uint32_t index : square->Indices()) indices.push_back(vertices.size() + index);
            for (const Vertex& corner : square->Vertices()) {
                // The corners differ in this alone and share one position, so the shader has to
                // spread them.
                star.Uv = corner.Uv;
                vertices.push_back(star);
            }
        }
    }
    return {std::move(vertices), std::move(indices)};
}

// Where the ray through a viewport point meets the station's plane, as x and z.
Vec2 GroundPoint(const Camera& camera, Vec2 viewport) {
    const Ray ray = camera.ViewportPointToRay(viewport);
    // From a height of 20 with a y direction of -0.5, the distance is 40. A ray parallel to the
    // plane gives its own origin and avoids a division by zero.
    const Vec3 point = ray.At(ray.Direction.y == 0 ? 0 : -ray.Origin.y / ray.Direction.y);
    return {point.x, point.z};
}

}  // namespace

SpaceBackdrop::SpaceBackdrop() : _stars(ScatterStars()) {}

void SpaceBackdrop::Execute(RenderContext& context) {
    if (!context.Viewer.DrawsSky) return;
    Gpu& gpu = context.Device;
    if (!_sky || _sky->Size() != context.Target.Size()) PaintSky(gpu, context.Target.Size());

    // PaintSky leaves the sky as the target, so this has to follow it.
    gpu.SetTarget(&context.Target);
    gpu.Copy(*_sky);
    gpu.DrawMesh(_stars, 0, *Materials::Shared("Space/Stars"));
}

// Does the first frame's painting ahead of time. False means that the sky already fits and nothing
// was done.
bool SpaceBackdrop::Prepare(Gpu& device, const RenderTexture& picture) {
    if (_sky && _sky->Size() == picture.Size()) return false;
    PaintSky(device, picture.Size());
    device.Prepare(_stars);
    return true;
}

void SpaceBackdrop::PaintSky(Gpu& gpu, Vec2i size) {
    _sky = std::make_shared<RenderTexture>(RenderTextureDescriptor{size.x, size.y});
    gpu.SetTarget(_sky.get());
    gpu.DrawFullScreen(*Materials::Shared("Space/Sky"));
}

void PlacementGrid::Execute(RenderContext& context) {
    if (!context.Viewer.DrawsSky) return;
    const Vec2 origin = GroundPoint(context.Viewer, {0, 0});
    _material->SetVector("_GroundOrigin", {origin, 0, 0});
    // The ground at (u, v) is the origin plus u times the first axis plus v times the second. This
    // is exact for parallel rays, as an orthographic camera has.
    _material->SetVector("_GroundAxes",
                         {GroundPoint(context.Viewer, {1, 0}) - origin, GroundPoint(context.Viewer, {0, 1}) - origin});
    context.Device.DrawFullScreen(*_material);
}

}  // namespace orbika::rendering
