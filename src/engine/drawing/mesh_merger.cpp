/*
 * Sorts renderers into groups that can share a draw, and joins each group's parts into one jointed
 * mesh that is kept from picture to picture. For each camera, `Begin` fixes the view, `Add` files
 * the parts, and `Finish` reuses or rebuilds the merged meshes, which `DrawMerged` then draws with
 * the current world matrices. `EndFrame` moves on the frame count by which unused entries expire.
 * Renderers and their property blocks are held by bare pointer, so they must stay alive from `Add`
 * until the drawing is done.
 */
#include "engine/drawing/mesh_merger.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <numeric>
#include <typeinfo>

#include "engine/drawing/camera.h"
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

// An odd number of mirrored axes makes the determinant negative: a scale of (-1, 1, 1) gives -1,
// while (-1, -1, 1) gives 1 and is only a half turn.
bool IsMirrored(const SceneObject& object) { return glm::determinant(glm::mat3(object.WorldMatrix())) < 0; }

}  // namespace

const MeshRenderer* MeshMerger::Mergeable(const Renderer& renderer, const Material& material) {
    // Compares the exact type, so classes derived from `MeshRenderer` are refused too, and the
    // cast below is sound.
    if (typeid(renderer) != typeid(MeshRenderer)) return nullptr;
    if (material.Queue >= RenderQueue::kFirstTransparent || material.GetShader().Name() != "Lit") return nullptr;
    const auto& mesh = static_cast<const MeshRenderer&>(renderer);
    // `Add` counts back from the number of sub-meshes, so there must be at least one.
    return mesh.GetMesh() && !mesh.GetMesh()->SubMeshes().empty() ? &mesh : nullptr;
}

void MeshMerger::Begin(const Camera& camera) {
    _mask = camera.CullingMask;
    _pending.clear();
    // Variants are numbered afresh for each picture, in the order in which their blocks are met.
    _blocks.clear();
    // All zeros stand for a perspective. A rounded unit axis cannot look like that, as its largest
    // part is at least 0.57 before it is scaled.
    _view = {};
    _screenAxes.reset();
    if (!camera.Orthographic) return;

    // Only the direction of each screen axis decides which side of a face shows, so zooming keeps the copies.
    const glm::mat3 axes(camera.ProjectionMatrix() * camera.ViewMatrix());
    const Vec3 across = glm::row(axes, 0), up = glm::row(axes, 1);
    // Written as a negation so that lengths that are not numbers are refused as well; the camera
    // then counts as one with perspective.
    if (!(glm::length(across) > 0 && glm::length(up) > 0)) return;
    constexpr float kSteps = 4096;
    const Vec3 unitAxes[] = {Normalized(across), Normalized(up)};
    for (int axis = 0; axis < 2; ++axis) {
        // Rounding gives tiny differences in the matrices the same key in most cases: 0.7071
        // becomes 2896.
        for (int i = 0; i < 3; ++i) _view[axis * 3 + i] = static_cast<int>(std::lround(unitAxes[axis][i] * kSteps));
    }
    _screenAxes = axes;
}

std::array<int, 3> MeshMerger::PlaceOf(const MeshRenderer& renderer) {
    // A renderer already known keeps its first place, however far it has moved since.
    const auto [home, isNew] = _homes.try_emplace(&renderer);
    if (isNew) {
        // Places are centred where station cells are, on whole multiples of their size, so that a room's doors and
        // sleeves near its walls fall in with the room.
        const Vec3 centre = renderer.WorldBounds().Center() / kPlaceSize;
        // Cell 0 reaches from -0.5 up to, but not including, 0.5. With a size of 15, a centre at
        // 22 gives 1.47 and falls in cell 1, which ends at 22.5. Casting a value that is not
        // finite would be undefined, so it goes to cell 0.
        const auto cell = [](float at) { return std::isfinite(at) ? static_cast<int>(std::floor(at + 0.5f)) : 0; };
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
                .Mask = _mask,
                .View = _view};
    // Looked up while `Variant` is still 0, so that all variants of a group share one list of
    // blocks.
    std::vector<const PropertyBlock*>& blocks = _blocks[group];
    const PropertyBlock& block = renderer.GetPropertyBlock();
    const auto same = std::ranges::find_if(blocks, [&](const PropertyBlock* met) { return met->SameValues(block); });
    // Without a match this is the list's size, which is just the index that the new block takes on
    // the next line.
    group.Variant = static_cast<int>(same - blocks.begin());
    if (same == blocks.end()) blocks.push_back(&block);
    Pending& pending = _pending[group];
    pending.Material = material;
    // A slot past the last sub-mesh draws the last one: with two sub-meshes, slot 2 takes sub-mesh
    // 1. The slot itself is kept beside the part, because `Finish` passes it on for a lone part.
    pending.Parts.push_back(
        {{.Source = &renderer, .Shape = renderer.GetMesh().get(), .SubMesh = std::min(slot, lastSubMesh)}, slot});
}

// Needs at least one part; `Finish` calls it with two or more.
Bounds MeshMerger::BoundsOf(std::span<const std::pair<Part, int>> parts) {
    Bounds whole = parts.front().first.Source->WorldBounds();
    for (const auto& [part, slot] : parts.subspan(1)) whole = whole.Union(part.Source->WorldBounds());
    return whole;
}

MeshMerger::Merged& MeshMerger::Find(const Group& group, std::span<const std::pair<Part, int>> parts,
                                     const MaterialPtr& material) {
    Merged& merged = _merged[group];
    merged.LastFrame = _frame;
    // Holding the material also keeps the address in the group's key from passing to another
    // material while this entry lives.
    merged.Material = material;
    merged.Mirrored = group.Mirrored;
    // Taken anew each time, as the blocks are not part of what `IsCurrent` compares. Those of one
    // group are equal, so the first speaks for all.
    merged.Block = &parts.front().first.Source->GetPropertyBlock();
    if (!merged.Shape || !IsCurrent(merged, parts)) Build(merged, group, parts);
    return merged;
}

bool MeshMerger::IsCurrent(const Merged& merged, std::span<const std::pair<Part, int>> parts) {
    // The order counts too, since a part's index is its joint. Equal lists also make sure that
    // `Turns` has an entry for each part.
    if (!std::ranges::equal(merged.Parts, parts, {}, {}, &std::pair<Part, int>::first)) return false;
    bool current = true;
    for (size_t index = 0; index < parts.size(); ++index) {
        const std::optional<glm::mat3>& turn = merged.Turns[index];
        // The 3x3 part leaves out the position, so moving a part keeps the copy, while turning or
        // scaling it does not.
        if (!turn || *turn == glm::mat3(parts[index].first.Source->GetObject().WorldMatrix())) continue;
        _turning[parts[index].first.Source] = _frame;
        // The loop goes on, so that every part that turned is marked before the one rebuild.
        current = false;
    }
    return current;
}

void MeshMerger::Build(Merged& merged, const Group& group, std::span<const std::pair<Part, int>> parts) {
    merged.Parts.clear();
    merged.Turns.clear();
    merged.Runs.assign(parts.size(), {});
    for (const auto& [part, slot] : parts) {
        merged.Parts.push_back(part);
        merged.Turns.emplace_back();
    }
    // From left to right on the screen, when the camera has no perspective.
    std::vector<size_t> order(parts.size());
    // Only the order of copying is sorted. Joint numbers, `Parts`, `Turns` and `Runs` all keep the
    // order of `parts`.
    std::iota(order.begin(), order.end(), 0);
    if (_screenAxes) {
        const Vec3 across = glm::row(*_screenAxes, 0);
        std::ranges::stable_sort(order, {}, [&](size_t joint) {
            return glm::dot(across, parts[joint].first.Source->WorldBounds().Center());
        });
    }

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<uint32_t> renumbered;
    for (const size_t index : order) {
        const Part& part = parts[index].first;
        // Fits in a byte, as `Finish` passes at most `kMaxJoints` parts.
        const auto joint = static_cast<uint8_t>(index);
        merged.Runs[index].FirstIndex = static_cast<uint32_t>(indices.size());
        const std::span<const Vertex> partVertices = part.Shape->Vertices();
        const SubMesh run = part.Shape->SubMeshes()[part.SubMesh];
        const std::span<const uint32_t> partIndices = part.Shape->Indices().subspan(run.FirstIndex, run.IndexCount);

        // Faces turned away from a camera without perspective stay turned away until the part itself turns. A
        // mirrored group is drawn through a mirror, which swaps the side that the device culls.
        const glm::mat3 turn(part.Source->GetObject().WorldMatrix());
        const bool culls = _screenAxes && !_turning.contains(part.Source);
        // Parts that keep all their faces record no turn, so turning further never makes them
        // stale.
        if (culls) merged.Turns[index] = turn;
        const glm::mat3 toScreen = _screenAxes.value_or(glm::mat3(1)) * turn;
        const auto shows = [&](const Vertex& a, const Vertex& b, const Vertex& c) {
            const Vec2 ab(toScreen * (b.Position - a.Position)), ac(toScreen * (c.Position - a.Position));
            // Twice the triangle's signed area on the screen. Going up and then right, ab = (0, 1)
            // and ac = (1, 1) give -1: clockwise, a front face, which stays. A mirrored part has
            // the signs swapped. Faces seen edge-on give 0 and stay.
            const float winding = ab.x * ac.y - ab.y * ac.x;
            return !culls || !(group.Mirrored ? winding < 0 : winding > 0);
        };

        // Maps the part's vertices to their new numbers, with the largest value for those not
        // copied yet. It starts over for each part, and vertices that only dropped faces use are
        // never copied.
        renumbered.assign(partVertices.size(), UINT32_MAX);
        for (size_t first = 0; first + 2 < partIndices.size(); first += 3) {
            const uint32_t corners[] = {partIndices[first], partIndices[first + 1], partIndices[first + 2]};
            if (!shows(partVertices[corners[0]], partVertices[corners[1]], partVertices[corners[2]])) continue;
            for (const uint32_t corner : corners) {
                if (renumbered[corner] == UINT32_MAX) {
                    renumbered[corner] = static_cast<uint32_t>(vertices.size());
                    Vertex vertex = partVertices[corner];
                    vertex.Joint = joint;
                    vertices.push_back(vertex);
                }
                indices.push_back(renumbered[corner]);
            }
        }
        // May be 0 when no face shows; `DrawMerged` skips such a run.
        merged.Runs[index].IndexCount = static_cast<uint32_t>(indices.size()) - merged.Runs[index].FirstIndex;
    }
    merged.Shape = std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

void MeshMerger::DrawMerged(RenderContext& context, const Merged& merged) {
    std::array<Mat4, kMaxJoints> joints;
    uint32_t first = UINT32_MAX;
    uint32_t end = 0;
    for (size_t joint = 0; joint < merged.Parts.size(); ++joint) {
        const MeshRenderer& source = *merged.Parts[joint].Source;
        const Mat4& toWorld = source.GetObject().WorldMatrix();
        // Mirrored here and once more by `Model` below, so the two cancel out: an x of 3 becomes
        // -3 and then 3 again. Joints are set before the check for visibility, because a part out
        // of view may lie between two that are drawn.
        joints[joint] = merged.Mirrored ? kMirror * toWorld : toWorld;
        // The runs of parts out of view before the first one in view and after the last are left out.
        const SubMesh run = merged.Runs[joint];
        if (run.IndexCount == 0 || !context.Sees(source.WorldBounds())) continue;
        // With runs 0 to 30, 30 to 60 and 60 to 90, seeing the first and the last draws all 90
        // indices; seeing only the second draws 30 from index 30.
        first = std::min(first, run.FirstIndex);
        end = std::max(end, run.FirstIndex + run.IndexCount);
    }
    // With no run in view, `first` is still the largest value and `end` is 0.
    if (first >= end) return;
    context.Device.DrawMesh(*merged.Shape, 0, *merged.Material,
                            {.Model = merged.Mirrored ? kMirror : Mat4(1),
                             .Block = merged.Block,
                             .Joints = std::span(joints).first(merged.Parts.size()),
                             .Within = SubMesh{first, end - first}});
}

void MeshMerger::EndFrame() {
    ++_frame;
    std::erase_if(_merged, [&](const auto& entry) { return _frame - entry.second.LastFrame > kKeepFrames; });
    std::erase_if(_homes, [&](const auto& entry) { return _frame - entry.second.LastFrame > kKeepFrames; });
    // Comes after the homes are trimmed, as a turning mark lasts as long as its renderer's home.
    std::erase_if(_turning, [&](const auto& entry) { return !_homes.contains(entry.first); });
}

}  // namespace orbika
