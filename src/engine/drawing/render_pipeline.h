#pragma once

#include <deque>
#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "engine/core/event.h"
#include "engine/drawing/mesh_merger.h"
#include "engine/drawing/render_feature.h"

namespace orbika {

// The light that falls on everything lit.
struct Lighting {
    // Towards the key light, as the camera would see it if it were level, so that every camera gets the same look.
    Vec3 KeyDirection{-0.27f, 0.68f, -0.68f};
    // Draws the key towards the camera, which lights the faces that a level camera films.
    float KeyFromCamera = 0.4f;
    Color Key{0.5f, 0.46f, 0.36f};
    Color Sky{0.62f, 0.65f, 0.74f};
    Color Ground{0.52f, 0.52f, 0.7f};
    Color Rim{0.1f, 0.17f, 0.28f};
};

// Draws frames: every camera with its features, then the overlays. Use `Global<RenderPipeline>()`.
class RenderPipeline {
public:
    void Draw(Gpu& gpu, Vec2i windowSize);

    // Raised after the cameras, with the window as the target, a clear stencil and the pixel camera.
    Event<Gpu&> OnOverlay;
    Lighting Light;

    // Readies a shader or a mesh on the device over the next frames, a few things a frame, so that the first frame
    // that draws with it does not compile or send it. Meant for frames that show no play, such as a loading screen's.
    void Prepare(ShaderPtr shader) { _toPrepare.emplace_back(std::move(shader)); }
    void Prepare(MeshPtr mesh) { _toPrepare.emplace_back(std::move(mesh)); }
    // Every shader of the assets, which the world's materials pick among.
    void PrepareEveryShader();
    bool IsPreparing() const { return !_toPrepare.empty(); }
    // On each frame until a camera draws on the window: makes that camera's picture at the window's size, lets the
    // features make what they need for it, and readies the shaders above for drawing into it. Meant for a loading
    // screen, before the world's camera exists.
    void PrepareTargets() { _preparesTargets = _copiesPicture = true; }

    // A feature serves the cameras that have its renderer index.
    void AddFeature(int rendererIndex, std::shared_ptr<RenderFeature> feature);
    void RemoveFeature(const RenderFeature& feature);

    // What is drawn. Cameras and renderers list themselves while they are enabled.
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    void Add(Camera& camera) { _cameras.push_back(&camera); }
    void Remove(Camera& camera) { std::erase(_cameras, &camera); }
    void Add(Renderer& renderer) { _renderers.push_back(&renderer); }
    void Remove(Renderer& renderer) { std::erase(_renderers, &renderer); }
    void Add(WorldDrawable& drawable) { _drawables.push_back(&drawable); }
    void Remove(WorldDrawable& drawable) { std::erase(_drawables, &drawable); }

private:
    // One draw: a renderer's material slot, a merged group of them, or a drawable.
    struct Item {
        int Queue = 0;
        int Order = 0;
        float Distance = 0;
        int Sequence = 0;
        const Renderer* Source = nullptr;
        int Slot = 0;
        WorldDrawable* Drawable = nullptr;
        const MeshMerger::Merged* Merged = nullptr;
    };

    void PrepareNext(Gpu& gpu, Vec2i windowSize, bool showsPlay);
    void DrawToTexture(Gpu& gpu, const Camera& camera);
    // By way of a pooled texture, which has the depth and the samples that the camera's own target lacks.
    void DrawAndCopy(Gpu& gpu, const Camera& camera, Vec2i size, int samples);
    void DrawPicture(Gpu& gpu, const Camera& camera, const RenderTexture& target);
    void BeginPicture(RenderContext& context);
    void Collect(const RenderContext& context);
    void DrawItems(RenderContext& context, std::span<const Item> items);
    void RunFeatures(RenderContext& context, int fromEvent, int untilEvent);

    std::vector<Camera*> _cameras;
    std::vector<Renderer*> _renderers;
    std::vector<WorldDrawable*> _drawables;
    std::map<int, std::vector<std::shared_ptr<RenderFeature>>> _features;
    std::deque<std::variant<ShaderPtr, MeshPtr>> _toPrepare;
    bool _preparesTargets = false;
    bool _copiesPicture = false;

    // Kept between frames for their memory alone.
    std::vector<Item> _opaque;
    std::vector<Item> _transparent;
    FlatBatch _batch;
    MeshMerger _merger;
};

}  // namespace orbika
