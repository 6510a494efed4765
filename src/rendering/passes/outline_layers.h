#pragma once

#include <algorithm>
#include <deque>
#include <span>
#include <string>

#include "engine/drawing/renderer.h"
#include "engine/scene/scene_object.h"
#include "rendering/api/outlines.h"
#include "rendering/passes/screen_effect.h"

namespace orbika::rendering {

// An object that is outlined, with the renderers that make its shape.
struct OutlineRendererCollection {
    Ref<SceneObject> Owner;
    std::vector<Ref<Renderer>> Renderers;
};

// A named group of objects that share one look.
template <class LayerSettings>
struct BasicOutlineLayer {
    std::string Name;
    bool Enabled = true;
    // Whether its objects are outlined as one shape.
    bool MergeLayerObjects = true;
    LayerSettings Settings;
    std::vector<OutlineRendererCollection> Objects;

    // Tells whether the object was there.
    bool Remove(SceneObject& object) {
        return std::erase_if(Objects, [&](const auto& entry) { return entry.Owner.Get() == &object; }) > 0;
    }
};

// What the two outline features have in common: their layers, and turning those into shapes to draw.
template <class LayerSettings>
class LayeredOutlineFeature : public ReachableFeature<LayeredOutlineFeature<LayerSettings>> {
public:
    using Layer = BasicOutlineLayer<LayerSettings>;

    // An object is in one layer at a time. A name that is new gets a layer with default settings.
    static void Add(std::string_view layerName, SceneObject& object, std::vector<Ref<Renderer>> renderers) {
        LayeredOutlineFeature* feature = LayeredOutlineFeature::Instance();
        if (!feature) return;
        for (Layer& layer : feature->_layers) {
            if (layer.Remove(object)) break;
        }
        feature->LayerNamed(layerName).Objects.push_back({object, std::move(renderers)});
    }

    static void Remove(std::string_view layerName, SceneObject& object) {
        LayeredOutlineFeature* feature = LayeredOutlineFeature::Instance();
        if (Layer* layer = feature ? feature->FindLayer(layerName) : nullptr) layer->Remove(object);
    }

    const std::deque<Layer>& Layers() const { return _layers; }
    Layer& LayerNamed(std::string_view name) {
        Layer* found = FindLayer(name);
        return found ? *found : _layers.emplace_back(Layer{std::string(name)});
    }

    int PassEvent() const override { return RenderPassEvent::kAfterSky; }

    void Execute(RenderContext& context) override {
        _shape.clear();
        for (const Layer& layer : _layers) {
            if (!layer.Enabled) continue;
            for (const OutlineRendererCollection& object : layer.Objects) {
                Gather(context, object);
                if (!layer.MergeLayerObjects) RenderGathered(context, layer.Settings);
            }
            RenderGathered(context, layer.Settings);
        }
    }

protected:
    LayeredOutlineFeature() { LayerNamed(OutlineLayers::kDefault); }

    // Outlines the renderers, all of them in view, as one shape.
    virtual void Render(RenderContext& context, std::span<const Renderer* const> shape,
                        const LayerSettings& settings) = 0;

private:
    Layer* FindLayer(std::string_view name) {
        const auto found = std::ranges::find(_layers, name, &Layer::Name);
        return found == _layers.end() ? nullptr : &*found;
    }

    void Gather(const RenderContext& context, const OutlineRendererCollection& object) {
        if (!object.Owner || !object.Owner->IsActiveInHierarchy()) return;
        for (const Ref<Renderer>& renderer : object.Renderers) {
            // Particles, trails and shadows are soft squares, not part of the shape.
            if (renderer.As<MeshRenderer>() && context.Sees(*renderer)) _shape.push_back(renderer.Get());
        }
    }

    void RenderGathered(RenderContext& context, const LayerSettings& settings) {
        if (!_shape.empty()) Render(context, _shape, settings);
        _shape.clear();
    }

    std::deque<Layer> _layers;
    std::vector<const Renderer*> _shape;
};

}  // namespace orbika::rendering
