#pragma once

#include <vector>

#include "engine/drawing/renderer.h"
#include "engine/scene/layers.h"
#include "rendering/api/static_collection.h"

// Highlights, glows and selection tints: chosen renderers are drawn a second time, right after the opaque things.
// The "Highlight" shader is made for it.
namespace orbika::rendering {

// One second draw, made in every frame while it is listed in `StaticCollection<ManualRenderData>`.
struct ManualRenderData {
    Ref<orbika::Renderer> Renderer;
    MaterialPtr Material;
    int ShaderPassIndex = 0;
    bool IgnoreLayer = false;
    LayerMask LayerToIgnore = 0;

    bool IsValid() const;
    bool operator==(const ManualRenderData&) const = default;
};

// Keeps its entries listed while it is enabled.
class ManualRenderSource : public Component {
public:
    bool IsValid() const { return _isValid; }

    // Each does nothing when repeated.
    void Register();
    void Remove();

protected:
    ManualRenderSource(MaterialPtr material, int shaderPassIndex)
        : _material(std::move(material)), _shaderPassIndex(shaderPassIndex) {}

    void BuildEntries(const std::vector<Ref<Renderer>>& renderers, bool hasRenderers);

private:
    void OnEnable() override { Register(); }
    void OnDisable() override { Remove(); }
    void OnDestroy() override { Remove(); }

    MaterialPtr _material;
    int _shaderPassIndex;
    std::vector<ManualRenderData> _data;
    bool _isValid = false;
    bool _isRegistered = false;
};

// Draws the mesh of its own object a second time.
class ManualRenderer : public ManualRenderSource {
public:
    explicit ManualRenderer(MaterialPtr material, int shaderPassIndex = 0)
        : ManualRenderSource(std::move(material), shaderPassIndex) {}

private:
    void OnCreate() override;
};

// Draws several meshes a second time: all under its object, or those it is given.
class ManualRendererCollection : public ManualRenderSource {
public:
    explicit ManualRendererCollection(MaterialPtr material, int shaderPassIndex = 0)
        : ManualRenderSource(std::move(material), shaderPassIndex) {}
    ManualRendererCollection(MaterialPtr material, int shaderPassIndex, std::vector<Ref<Renderer>> renderers)
        : ManualRenderSource(std::move(material), shaderPassIndex),
          _renderers(std::move(renderers)),
          _autoInitialization(false) {}

    void SetMaterialPropertyBlock(const PropertyBlock& block);

private:
    void OnCreate() override;

    std::vector<Ref<Renderer>> _renderers;
    bool _autoInitialization = true;
};

}  // namespace orbika::rendering
