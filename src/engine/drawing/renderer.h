#pragma once

#include <vector>

#include "engine/drawing/material.h"
#include "engine/drawing/mesh.h"
#include "engine/scene/component.h"

namespace orbika {

class RenderContext;
struct FlatBatch;

// Something that cameras draw while it is enabled, once with each of its materials.
class Renderer : public Component {
public:
    // Materials, one for each sub-mesh. Any beyond those draw the last sub-mesh again; an empty slot draws nothing.
    const std::vector<MaterialPtr>& SharedMaterials() const { return _materials; }
    MaterialPtr SharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }
    void SetMaterials(std::vector<MaterialPtr> materials);
    void SetMaterial(MaterialPtr material, int slot = 0);
    void SetAllMaterials(const MaterialPtr& material);
    // The slot's material, copied at the first call so that changes touch this renderer alone.
    MaterialPtr OwnMaterial(int slot = 0);

    // Values that hold over those of all its materials.
    const PropertyBlock& GetPropertyBlock() const { return _properties; }
    PropertyBlock& Properties() { return _properties; }
    void SetPropertyBlock(const PropertyBlock& block) { _properties = block; }
    void ClearPropertyBlock() { _properties.Clear(); }
    bool HasPropertyBlock() const { return !_properties.IsEmpty(); }

    virtual Bounds WorldBounds() const = 0;
    // Whether it is enabled and in the view of some camera.
    bool IsVisible() const;

    // Draws one sub-mesh with any material.
    virtual void Draw(RenderContext& context, const Material& material, int subMesh, int pass) const = 0;

    // Among transparent things, higher orders are drawn later whatever their distance.
    int SortingOrder = 0;

protected:
    explicit Renderer(std::vector<MaterialPtr> materials) : _materials(std::move(materials)) {}

    void OnEnable() override;
    void OnDisable() override;
    void CopySettingsTo(Renderer& twin) const;

private:
    std::vector<MaterialPtr> _materials;
    std::vector<MaterialPtr> _ownMaterials;
    PropertyBlock _properties;
};

// Draws a mesh at its object's place.
class MeshRenderer : public Renderer {
public:
    MeshRenderer(MeshPtr mesh, MaterialPtr material)
        : MeshRenderer(std::move(mesh), std::vector{std::move(material)}) {}
    MeshRenderer(MeshPtr mesh, std::vector<MaterialPtr> materials)
        : Renderer(std::move(materials)), _mesh(std::move(mesh)) {}

    const MeshPtr& GetMesh() const { return _mesh; }
    virtual void SetMesh(MeshPtr mesh) { _mesh = std::move(mesh); }

    Bounds WorldBounds() const override;
    void Draw(RenderContext& context, const Material& material, int subMesh, int pass) const override;

protected:
    void CopyTo(SceneObject& clone, const CloneMap& clones) const override;
    void DrawMesh(RenderContext& context, const Material& material, int subMesh, int pass,
                  std::span<const Mat4> joints) const;

private:
    MeshPtr _mesh;
};

// Draws a mesh whose every vertex follows one joint: a whole figure in one call.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    using MeshRenderer::MeshRenderer;

    // `Vertex::Joint` indexes this list. The mesh is modelled in the renderer's space, around the pose that the joints
    // have at this call.
    void SetJoints(std::vector<Ref<SceneObject>> joints);
    const std::vector<Ref<SceneObject>>& Joints() const { return _joints; }
    void SetMesh(MeshPtr mesh) override;

    Bounds WorldBounds() const override;
    void Draw(RenderContext& context, const Material& material, int subMesh, int pass) const override;

private:
    void CopyTo(SceneObject& clone, const CloneMap& clones) const override;
    void MeasureParts();
    Mat4 PartToWorld(size_t joint) const;

    std::vector<Ref<SceneObject>> _joints;
    std::vector<Mat4> _meshToJoint;
    // Around the vertices of each joint that has any.
    std::vector<std::optional<Bounds>> _partBounds;
};

// A renderer whose triangles are made for each camera. Neighbours with one material are drawn in a single call.
class FlatRenderer : public Renderer {
public:
    virtual void AddTriangles(FlatBatch& batch) const = 0;
    void Draw(RenderContext& context, const Material& material, int subMesh, int pass) const final;

protected:
    explicit FlatRenderer(MaterialPtr material) : Renderer({std::move(material)}) {}
};

}  // namespace orbika
