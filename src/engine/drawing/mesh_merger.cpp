#include "engine/drawing/mesh_merger.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <typeinfo>

#include "engine/drawing/gpu.h"
#include "engine/drawing/render_feature.h"
#include "engine/drawing/renderer.h"
#include "engine/drawing/shader.h"
#include "engine/scene/scene_object.h"

namespace orbika {
namespace {

// Merged meshes unused for this many frames are let go.
constexpr int kKeepFrames = 120;

// A mirrored group is drawn through one mirror, so that its faces still turn the right way.
const Mat4 kMirror = glm::scale(Mat4(1), Vec3(-1, 1, 1));

bool IsMirrored(const SceneObject& object) { return glm::determinant(glm::mat3(object.WorldMatrix())) < 0; }

}  // namespace

const MeshRenderer* MeshMerger::Mergeable(const Renderer& renderer, const Material& material) {
    if (typeid(renderer) != typeid(MeshRenderer)) return nullptr;
    if (material.Queue >= RenderQueue::kFirstTransparent || material.GetShader().Name() != "Lit") return nullptr;
    const auto& mesh = static_cast<const MeshRenderer&>(renderer);
    return mesh.GetMesh() && !mesh.GetMesh()->SubMeshes().empty() ? &mesh : nullptr;
}

void MeshMerger::Begin(unsigned mask) {
    _mask = mask;
    _pending.clear();
    _blocks.clear();
}

std::array<int, 3> MeshMerger::PlaceOf(const MeshRenderer& renderer) {
    const auto [home, isNew] = _homes.try_emplace(&renderer);
    if (isNew) {
        const Vec3 centre = renderer.WorldBounds().Center() / kPlaceSize;
        const auto cell = [](float at) { return std::isfinite(at) ? static_cast<int>(std::floor(at)) : 0; };
        home->second.Place = {cell(centre.x), cell(centre.y), cell(centre.z)};
    }
    home->second.LastFrame = _frame;
    return home->second.Place;
}

void MeshMerger::Add(const MeshRenderer& renderer, int slot, const MaterialPtr& material) {
    const int lastSubMesh = static_cast<int>(renderer.GetMesh()->SubMeshes().size()) - 1;
    Group group{.Shared = material.get(),
                .Place = PlaceOf(renderer),
                .Mirrored = IsMirrored(renderer.GetObject()),
                .Mask = _mask};
    std::vector<const PropertyBlock*>& blocks = _blocks[group];
    const PropertyBlock& block = renderer.GetPropertyBlock();
    const auto same = std::ranges::find_if(blocks, [&](const PropertyBlock* met) { return met->SameValues(block); });
    group.Variant = static_cast<int>(same - blocks.begin());
    if (same == blocks.end()) blocks.push_back(&block);
    Pending& pending = _pending[group];
    pending.Material = material;
    pending.Parts.push_back(
        {{.Source = &renderer, .Shape = renderer.GetMesh().get(), .SubMesh = std::min(slot, lastSubMesh)}, slot});
}

Bounds MeshMerger::BoundsOf(std::span<const std::pair<Part, int>> parts) {
    Bounds whole = parts.front().first.Source->WorldBounds();
    for (const auto& [part, slot] : parts.subspan(1)) whole = whole.Union(part.Source->WorldBounds());
    return whole;
}

MeshMerger::Merged& MeshMerger::Find(const Group& group, std::span<const std::pair<Part, int>> parts,
                                     const MaterialPtr& material) {
    Merged& merged = _merged[group];
    merged.LastFrame = _frame;
    merged.Material = material;
    merged.Mirrored = group.Mirrored;
    merged.Block = &parts.front().first.Source->GetPropertyBlock();
    const bool same = std::ranges::equal(merged.Parts, parts, {}, {}, &std::pair<Part, int>::first);
    if (same && merged.Shape) return merged;

    merged.Parts.clear();
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (const auto& [part, slot] : parts) {
        const auto joint = static_cast<uint8_t>(merged.Parts.size());
        merged.Parts.push_back(part);
        const auto base = static_cast<uint32_t>(vertices.size());
        for (Vertex vertex : part.Shape->Vertices()) {
            vertex.Joint = joint;
            vertices.push_back(vertex);
        }
        const SubMesh run = part.Shape->SubMeshes()[part.SubMesh];
        for (const uint32_t index : part.Shape->Indices().subspan(run.FirstIndex, run.IndexCount)) {
            indices.push_back(base + index);
        }
    }
    merged.Shape = std::make_shared<Mesh>(std::move(vertices), std::move(indices));
    return merged;
}

void MeshMerger::DrawMerged(RenderContext& context, const Merged& merged) {
    std::array<Mat4, kMaxJoints> joints;
    for (size_t joint = 0; joint < merged.Parts.size(); ++joint) {
        const Mat4& toWorld = merged.Parts[joint].Source->GetObject().WorldMatrix();
        joints[joint] = merged.Mirrored ? kMirror * toWorld : toWorld;
    }
    context.Device.DrawMesh(*merged.Shape, 0, *merged.Material,
                            {.Model = merged.Mirrored ? kMirror : Mat4(1),
                             .Block = merged.Block,
                             .Joints = std::span(joints).first(merged.Parts.size())});
}

void MeshMerger::EndFrame() {
    ++_frame;
    std::erase_if(_merged, [&](const auto& entry) { return _frame - entry.second.LastFrame > kKeepFrames; });
    std::erase_if(_homes, [&](const auto& entry) { return _frame - entry.second.LastFrame > kKeepFrames; });
}

}  // namespace orbika
