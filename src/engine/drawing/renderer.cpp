/*
 * Holds what a renderer draws with and turns it into draw calls. While enabled, a renderer is
 * listed with the pipeline, which uses its WorldBounds for culling and sorting and then has it
 * drawn slot by slot. Plain and skinned meshes share DrawMesh, the latter with a pose added, while
 * flat renderers go through the picture's batch. A skinned mesh depends on three lists indexed by
 * joint, which have to stay the same length.
 */
#include "engine/drawing/renderer.h"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/drawing/camera.h"
#include "engine/drawing/render_pipeline.h"
#include "engine/scene/template.h"

namespace orbika {
namespace {

// From an object's space to that of one above it, or to the world's.
Mat4 PlacementWithin(const SceneObject& object, const SceneObject* ancestor) {
    // The ancestor must be the object itself, something above it, or null for the world.
    // Multiplying on the left applies the object's own placement first: at 1 under a parent at 5
    // with scale 2, its origin lands at 5 + 2 * 1 = 7.
    Mat4 placement(1);
    for (const SceneObject* at = &object; at != ancestor; at = at->Parent()) {
        const Mat4 turned = glm::translate(Mat4(1), at->LocalPosition()) * glm::mat4_cast(at->LocalRotation());
        placement = glm::scale(turned, at->LocalScale()) * placement;
    }
    return placement;
}

// Leaves out what lies above both objects, which may be scaled to nothing while a figure pops up.
Mat4 PlacementBetween(const SceneObject& from, const SceneObject& to) {
    const SceneObject* shared = &from;
    while (shared && shared != &to && !to.IsChildOf(*shared)) shared = shared->Parent();
    return glm::inverse(PlacementWithin(to, shared)) * PlacementWithin(from, shared);
}

}  // namespace

void Renderer::SetMaterials(std::vector<MaterialPtr> materials) { _materials = std::move(materials); }

void Renderer::SetMaterial(MaterialPtr material, int slot) {
    if (slot >= std::ssize(_materials)) _materials.resize(slot + 1);
    _materials.at(slot) = std::move(material);
}

void Renderer::SetAllMaterials(const MaterialPtr& material) {
    _materials.assign(std::max<size_t>(_materials.size(), 1), material);
}

MaterialPtr Renderer::OwnMaterial(int slot) {
    if (slot >= std::ssize(_materials) || !_materials.at(slot)) return nullptr;
    _ownMaterials.resize(_materials.size());
    // The first call puts one copy in both lists, so a second call finds them equal and returns
    // it. Once SetMaterial puts another material in the slot, they differ and that one is copied
    // too.
    if (_ownMaterials[slot] != _materials[slot]) _materials[slot] = _ownMaterials[slot] = _materials[slot]->Clone();
    return _materials[slot];
}

bool Renderer::IsVisible() const {
    return std::ranges::any_of(Global<RenderPipeline>().Cameras(),
                               [this](const Camera* camera) { return CameraView(*camera).Sees(*this); });
}

// The pipeline keeps a bare pointer, which OnDisable has to take back. Enabling again lists the
// renderer last, so it also loses ties in Collect's sort.
void Renderer::OnEnable() { Global<RenderPipeline>().Add(*this); }

void Renderer::OnDisable() { Global<RenderPipeline>().Remove(*this); }

void Renderer::CopySettingsTo(Renderer& twin) const {
    twin._properties = _properties;
    twin.SortingOrder = SortingOrder;
    twin.SetEnabled(IsEnabled());
}

Bounds MeshRenderer::WorldBounds() const {
    return (_mesh ? _mesh->LocalBounds() : Bounds{}).Transformed(GetObject().WorldMatrix());
}

void MeshRenderer::Draw(RenderContext& context, const Material& material, int subMesh, int pass) const {
    DrawMesh(context, material, subMesh, pass, {});
}

void MeshRenderer::CopyTo(SceneObject& clone, const CloneMap&) const {
    CopySettingsTo(clone.AddComponent<MeshRenderer>(_mesh, SharedMaterials()));
}

void MeshRenderer::DrawMesh(RenderContext& context, const Material& material, int subMesh, int pass,
                            std::span<const Mat4> joints) const {
    if (!_mesh) return;
    const int lastSubMesh = static_cast<int>(_mesh->SubMeshes().size()) - 1;
    context.Device.DrawMesh(
        *_mesh, std::min(subMesh, lastSubMesh), material,
        {.Model = GetObject().WorldMatrix(), .Pass = pass, .Block = &GetPropertyBlock(), .Joints = joints});
}

void SkinnedMeshRenderer::SetJoints(std::vector<Ref<SceneObject>> joints) {
    if (std::ssize(joints) > kMaxJoints) throw std::length_error("A mesh has more joints than can be drawn");
    _joints = std::move(joints);
    _meshToJoint.clear();
    for (const Ref<SceneObject>& joint : _joints) _meshToJoint.push_back(PlacementBetween(GetObject(), *joint));
    MeasureParts();
}

void SkinnedMeshRenderer::SetMesh(MeshPtr mesh) {
    MeshRenderer::SetMesh(std::move(mesh));
    // Only the bounds are measured again. The placements from SetJoints stay, so a new mesh must
    // be modelled around that same pose.
    MeasureParts();
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    std::optional<Bounds> whole;
    for (size_t joint = 0; joint < _joints.size(); ++joint) {
        if (!_partBounds[joint]) continue;
        const Bounds part = _partBounds[joint]->Transformed(PartToWorld(joint));
        whole = whole ? whole->Union(part) : part;
    }
    return whole ? *whole : MeshRenderer::WorldBounds();
}

void SkinnedMeshRenderer::Draw(RenderContext& context, const Material& material, int subMesh, int pass) const {
    const Mat4& toWorld = GetObject().WorldMatrix();
    if (glm::determinant(glm::mat3(toWorld)) == 0) return;

    const Mat4 fromWorld = glm::inverse(toWorld);
    std::array<Mat4, kMaxJoints> pose;
    // DrawMesh also passes the object's world matrix as Model, so its inverse is multiplied in
    // here to cancel it. That inverse is why a matrix with determinant 0 returns early.
    for (size_t joint = 0; joint < _joints.size(); ++joint) pose[joint] = fromWorld * PartToWorld(joint);
    DrawMesh(context, material, subMesh, pass, std::span(pose).first(_joints.size()));
}

void SkinnedMeshRenderer::CopyTo(SceneObject& clone, const CloneMap& clones) const {
    auto& twin = clone.AddComponent<SkinnedMeshRenderer>(GetMesh(), SharedMaterials());
    // Fills the lists directly, since SetJoints would take the joints' present pose for the one
    // that the mesh was modelled in.
    for (const Ref<SceneObject>& joint : _joints) twin._joints.push_back(clones.Of(joint));
    twin._meshToJoint = _meshToJoint;
    twin._partBounds = _partBounds;
    CopySettingsTo(twin);
}

void SkinnedMeshRenderer::MeasureParts() {
    _partBounds.assign(_joints.size(), std::nullopt);
    if (!GetMesh() || _joints.empty()) return;
    for (const Vertex& vertex : GetMesh()->Vertices()) {
        std::optional<Bounds>& part = _partBounds.at(vertex.Joint);
        const Bounds point{vertex.Position, vertex.Position};
        part = part ? part->Union(point) : point;
    }
}

Mat4 SkinnedMeshRenderer::PartToWorld(size_t joint) const {
    // In the pose that SetJoints saw, this product equals the object's own matrix, so the mesh
    // appears as modelled. A part whose joint reference is empty follows the object.
    return _joints[joint] ? _joints[joint]->WorldMatrix() * _meshToJoint[joint] : GetObject().WorldMatrix();
}

void FlatRenderer::Draw(RenderContext& context, const Material& material, int, int pass) const {
    AddTriangles(context.Batch);
    // The batch may already hold the triangles of neighbours, which go out in this call under this
    // renderer's material and block.
    context.Batch.Flush(context.Device, material, {.Pass = pass, .Block = &GetPropertyBlock()});
}

}  // namespace orbika
