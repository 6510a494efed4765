/*
 * Draws a whole frame from the cameras, renderers and drawables that have listed themselves. Draw
 * handles the cameras with a target texture first, then one window camera, then the overlays. For
 * each picture, BeginPicture sets the target, axes and light, Collect fills and sorts the item
 * lists, and RunFeatures and DrawItems then alternate. The lists, the batch and the merger are
 * shared between cameras, so one picture must be finished before the next begins. PrepareNext runs
 * ahead of the cameras and spreads costly first-time work over several frames.
 */
#include "engine/drawing/render_pipeline.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>

#include "engine/core/guard.h"
#include "engine/core/world.h"
#include "engine/drawing/camera.h"
#include "engine/drawing/renderer.h"
#include "engine/drawing/shader.h"
#include "engine/drawing/texture_pool.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"

namespace orbika {
namespace {

const PropertyId kKeyDirection = "_KeyDirection";
const PropertyId kKeyColor = "_KeyColor";
const PropertyId kSkyColor = "_SkyColor";
const PropertyId kGroundColor = "_GroundColor";
const PropertyId kRimColor = "_RimColor";

// PrepareNext and Draw have to ask the pool for the same descriptor, or the texture made ahead
// would not match what the first frame of play borrows.
constexpr int kWindowSamples = 4;
constexpr int kDepthBits = 24;
// A shader's passes take some milliseconds each to compile on a software rasteriser: a few shaders keep a loading
// screen's frames short enough that its bar still moves.
constexpr int kPreparedEachFrame = 2;

// The texture that a camera draws into when its own target lacks depth or samples.
RenderTextureDescriptor PictureDescriptor(Vec2i size, int samples) {
    return {size.x, size.y, PixelFormat::Rgba8, kDepthBits, samples};
}

// The renderer as one that can share a draw call.
const FlatRenderer* Batchable(const Renderer* renderer) {
    // A flush takes one property block for the whole batch, so a renderer with values of its own
    // is drawn alone. Items without a renderer pass null here and come out as not batchable.
    return renderer && !renderer->HasPropertyBlock() ? dynamic_cast<const FlatRenderer*>(renderer) : nullptr;
}

}  // namespace

CameraView::CameraView(const Camera& camera) : _frustum(camera.ViewFrustum()), _mask(camera.CullingMask) {}

bool CameraView::Sees(const Renderer& renderer) const {
    return renderer.IsActiveAndEnabled() && ShowsLayer(renderer.GetObject().Layer()) && Sees(renderer.WorldBounds());
}

void RenderPipeline::Draw(Gpu& gpu, Vec2i windowSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0) return;
    gpu.BeginFrame(windowSize, Time::Now());
    // Each window camera covers the whole window, so only the last one shows.
    const Camera* onWindow = nullptr;
    // With >= the camera listed later wins a tie: depths 0, 1, 1 pick the third.
    for (const Camera* camera : _cameras) {
        if (!camera->TargetTexture && (!onWindow || camera->Depth >= onWindow->Depth)) onWindow = camera;
    }
    PrepareNext(gpu, windowSize, onWindow != nullptr);

    // These go first, so that the window camera can show their pictures from this same frame.
    for (const Camera* camera : _cameras) {
        if (camera->TargetTexture) DrawToTexture(gpu, *camera);
    }
    if (onWindow) DrawAndCopy(gpu, *onWindow, windowSize, kWindowSamples);

    gpu.SetTarget(nullptr);
    // Without a colour, the clear keeps the picture just copied. With no window camera there is
    // nothing to keep, so the window turns black.
    gpu.Clear(onWindow ? std::nullopt : std::optional(Color::Black()), true);
    gpu.SetPixelCamera();
    OnOverlay.InvokeGuarded(gpu);
    gpu.SetTarget(nullptr);
    Global<TexturePool>().EndFrame();
    _merger.EndFrame();
}

void RenderPipeline::PrepareNext(Gpu& gpu, Vec2i windowSize, bool showsPlay) {
    // Borrowed on every such frame, so that the pool keeps them for the first frame of play.
    RenderTexturePtr picture;
    if (showsPlay) {
        _preparesTargets = false;
    } else if (_preparesTargets) {
        // One costly thing a frame: the picture, its first copy onto the window (cleared away before the overlays
        // are drawn), then each feature's share.
        picture = Global<TexturePool>().Borrow(PictureDescriptor(windowSize, kWindowSamples));
        // Once something is made, the rest waits for a later frame. If the picture is made on this
        // one, the copy comes on the next, and the features follow after that.
        bool made = gpu.Prepare(*picture);
        if (!made && std::exchange(_copiesPicture, false)) {
            gpu.Copy(*picture);
            made = true;
        }
        for (const auto& [index, features] : _features) {
            for (const auto& feature : features) {
                if (!made) Guard("preparing a render feature", [&] { made = feature->Prepare(gpu, *picture); });
            }
        }
        gpu.SetTarget(picture.get());
    }

    for (int prepared = 0; prepared < kPreparedEachFrame && !_toPrepare.empty(); ++prepared) {
        std::visit([&gpu](const auto& resource) { gpu.Prepare(*resource); }, _toPrepare.front());
        _toPrepare.pop_front();
    }
    gpu.SetTarget(nullptr);
}

void RenderPipeline::PrepareEveryShader() {
    for (const Resources::File& file : Resources::ListFiles("Shaders", "glsl")) {
        const std::string_view name = std::string_view(file.Path).substr(std::string_view("Shaders/").size());
        if (!name.starts_with("Include/")) Prepare(Shader::Find(name));
    }
}

void RenderPipeline::AddFeature(int rendererIndex, std::shared_ptr<RenderFeature> feature) {
    auto& features = _features[rendererIndex];
    features.push_back(std::move(feature));
    // Stable, so features with the same event stay in the order they were added: 300a, 200, 300b
    // becomes 200, 300a, 300b. RunFeatures does no sorting of its own.
    std::ranges::stable_sort(features, {}, &RenderFeature::PassEvent);
}

void RenderPipeline::RemoveFeature(const RenderFeature& feature) {
    for (auto& [index, features] : _features) {
        std::erase_if(features, [&](const auto& listed) { return listed.get() == &feature; });
    }
}

void RenderPipeline::DrawToTexture(Gpu& gpu, const Camera& camera) {
    const RenderTexture& target = *camera.TargetTexture;
    if (target.Descriptor().DepthBits > 0) {
        DrawPicture(gpu, camera, target);
    } else {
        DrawAndCopy(gpu, camera, target.Size(), target.Descriptor().Samples);
    }
}

void RenderPipeline::DrawAndCopy(Gpu& gpu, const Camera& camera, Vec2i size, int samples) {
    const auto picture = Global<TexturePool>().Borrow(PictureDescriptor(size, samples));
    DrawPicture(gpu, camera, *picture);
    // For a window camera this passes null, which stands for the window.
    gpu.SetTarget(camera.TargetTexture.get());
    gpu.Copy(*picture);
}

void RenderPipeline::DrawPicture(Gpu& gpu, const Camera& camera, const RenderTexture& target) {
    RenderContext context(gpu, camera, target, _batch);
    BeginPicture(context);
    Collect(context);

    // Ranges include their start and leave out their end: event 200 runs here, 300 and 400 between
    // the opaque and the transparent things, 500 after both.
    RunFeatures(context, std::numeric_limits<int>::min(), RenderPassEvent::kAfterOpaques);
    DrawItems(context, _opaque);
    RunFeatures(context, RenderPassEvent::kAfterOpaques, RenderPassEvent::kAfterTransparents);
    DrawItems(context, _transparent);
    RunFeatures(context, RenderPassEvent::kAfterTransparents, std::numeric_limits<int>::max());
}

void RenderPipeline::BeginPicture(RenderContext& context) {
    const Camera& camera = context.Viewer;
    Gpu& gpu = context.Device;
    gpu.SetTarget(&context.Target);
    gpu.Clear(camera.Background, true);
    gpu.SetCamera(camera.ViewMatrix(), camera.ProjectionMatrix());

    _batch.Right = camera.GetObject().Right();
    _batch.Up = camera.GetObject().Up();
    _batch.Forward = camera.GetObject().Forward();

    // Pitching the camera leaves Right as it is, so this holds the heading alone. In the sum below
    // only the second term follows the pitch, pulling the key back along the view; the sum is no
    // longer of length one, hence the Normalized.
    const Quat level = LookRotation(glm::cross(_batch.Right, kUp));
    const Vec3 key = level * Normalized(Light.KeyDirection) - _batch.Forward * Light.KeyFromCamera;
    PropertyBlock& globals = gpu.Globals();
    globals.SetVector(kKeyDirection, {Normalized(key), 0});
    globals.SetColor(kKeyColor, Light.Key);
    globals.SetColor(kSkyColor, Light.Sky);
    globals.SetColor(kGroundColor, Light.Ground);
    globals.SetColor(kRimColor, Light.Rim);
}

void RenderPipeline::Collect(const RenderContext& context) {
    _opaque.clear();
    _transparent.clear();
    int sequence = 0;
    const auto add = [&](Item item, const Bounds& bounds) {
        // Measured from the world's origin, not from the camera. That shifts the whole picture's
        // items by one amount, so their order is the same.
        item.Distance = glm::dot(bounds.Center(), _batch.Forward);
        // Settles ties, since the sorts below are not stable and could swap things at equal
        // distance.
        item.Sequence = sequence++;
        // A NaN would break the strict ordering that the sorts require.
        if (std::isnan(item.Distance)) return;
        (item.Queue < RenderQueue::kFirstTransparent ? _opaque : _transparent).push_back(item);
    };

    // Still meshes near one another are drawn together, and seen or left out together.
    _merger.Begin(context.Viewer);
    for (const Renderer* renderer : _renderers) {
        if (!context.ShowsLayer(renderer->GetObject().Layer())) continue;
        const std::vector<MaterialPtr>& materials = renderer->SharedMaterials();
        std::optional<Bounds> bounds;
        for (int slot = 0; slot < std::ssize(materials); ++slot) {
            if (!materials[slot]) continue;
            if (const MeshRenderer* mesh = MeshMerger::Mergeable(*renderer, *materials[slot])) {
                // Not culled yet: the callbacks given to Finish test the bounds of the group or
                // the single mesh.
                _merger.Add(*mesh, slot, materials[slot]);
                continue;
            }
            if (!bounds) bounds = renderer->WorldBounds();
            if (!context.Sees(*bounds)) continue;
            add({.Queue = materials[slot]->Queue, .Order = renderer->SortingOrder, .Source = renderer, .Slot = slot},
                *bounds);
        }
    }
    _merger.Finish(
        [&](const MeshMerger::Merged& merged) {
            if (!context.Sees(merged.WorldBounds)) return;
            // The item keeps this address, so the merger must hold the group until DrawItems is
            // done.
            add({.Queue = merged.Material->Queue, .Merged = &merged}, merged.WorldBounds);
        },
        [&](const MeshRenderer& renderer, int slot) {
            const Bounds bounds = renderer.WorldBounds();
            if (!context.Sees(bounds)) return;
            const MaterialPtr& material = renderer.SharedMaterials()[slot];
            add({.Queue = material->Queue, .Order = renderer.SortingOrder, .Source = &renderer, .Slot = slot}, bounds);
        });
    for (WorldDrawable* drawable : _drawables) {
        if (!context.ShowsLayer(drawable->DrawLayer())) continue;
        const Bounds bounds = drawable->DrawBounds();
        if (!context.Sees(bounds)) continue;
        add({.Queue = RenderQueue::kTransparent, .Order = drawable->DrawOrder(), .Drawable = drawable}, bounds);
    }

    // Near opaque things go first, so that what they hide is never shaded.
    std::ranges::sort(_opaque, {},
                      [](const Item& item) { return std::tuple(item.Queue, item.Distance, item.Sequence); });
    // Order outweighs Queue here: order 1 in queue 2500 is drawn after order 0 in queue 3000. The
    // minus puts far before near: distances 2 and 9 become -2 and -9, and -9 sorts first.
    std::ranges::sort(_transparent, {}, [](const Item& item) {
        return std::tuple(item.Order, item.Queue, -item.Distance, item.Sequence);
    });
}

void RenderPipeline::DrawItems(RenderContext& context, std::span<const Item> items) {
    const auto materialOf = [](const Item& item) { return item.Source->SharedMaterials()[item.Slot].get(); };
    for (size_t index = 0; index < items.size(); ++index) {
        const Item& item = items[index];
        if (item.Drawable) {
            Guard("drawing in the world", [&] { item.Drawable->Draw(context.Device); });
            continue;
        }
        if (item.Merged) {
            MeshMerger::DrawMerged(context, *item.Merged);
            continue;
        }

        const Item* next = index + 1 < items.size() ? &items[index + 1] : nullptr;
        const FlatRenderer* flat = Batchable(item.Source);
        // A run gathers in the batch and its last member draws it: of three neighbours with one
        // material, two add triangles and the third calls Draw, which adds its own and flushes.
        // Batchable is tested before materialOf because a merged group or drawable has no Source
        // to read.
        if (flat && next && Batchable(next->Source) && materialOf(*next) == materialOf(item)) {
            flat->AddTriangles(_batch);
        } else {
            item.Source->Draw(context, *materialOf(item), item.Slot, 0);
        }
    }
}

void RenderPipeline::RunFeatures(RenderContext& context, int fromEvent, int untilEvent) {
    for (const auto& feature : _features[context.Viewer.RendererIndex]) {
        if (feature->PassEvent() < fromEvent || feature->PassEvent() >= untilEvent) continue;
        Guard("a render feature", [&] { feature->Execute(context); });
        // DrawItems binds no target itself, so it relies on this after a feature that leaves
        // another one.
        context.Device.SetTarget(&context.Target);
    }
}

}  // namespace orbika
