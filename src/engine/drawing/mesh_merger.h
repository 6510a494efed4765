#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/drawing/material.h"
#include "engine/drawing/mesh.h"

namespace orbika {

class Camera;
class MeshRenderer;
class Renderer;

// Draws the plain meshes of one material that stand near one another in one call. The meshes are copied into one
// jointed mesh, one joint each, and every frame each joint takes its renderer's place, so they may still move. The
// copy is made again only when what lies in a place changes: a renderer comes, goes or swaps its mesh.
//
// Under a camera that looks without perspective, which side of a face shows depends on nothing but the turn of the
// camera and of the part, so the copy leaves out the faces that the camera can only see from behind, which it would
// cull anyway. A part that has been seen to turn keeps all its faces.
class MeshMerger {
public:
    // Which way a camera looks: its two screen axes, each of unit length and rounded, or nothing for a perspective.
    using Facing = std::array<int, 6>;

    // The renderers on one side of the world, as a camera with `mask` looking along `View` sees them.
    struct Group {
        const Material* Shared = nullptr;
        std::array<int, 3> Place{};
        bool Mirrored = false;
        unsigned Mask = 0;
        Facing View{};
        // Which of the property blocks met in this place, and which run of at most `kMaxJoints` parts.
        int Variant = 0;
        int Chunk = 0;
        auto operator<=>(const Group&) const = default;
    };
    struct Part {
        const MeshRenderer* Source = nullptr;
        const Mesh* Shape = nullptr;
        int SubMesh = 0;
        bool operator==(const Part&) const = default;
    };
    // A merged mesh and the parts that it holds, in joint order.
    struct Merged {
        std::vector<Part> Parts;
        // The turn of each part when its back faces were left out, or none when it kept them.
        std::vector<std::optional<glm::mat3>> Turns;
        // Each part's run of indices. Parts lie in the order in which they cross the screen, so that those in view
        // are mostly next to one another and the draw can leave out the runs before and after them.
        std::vector<SubMesh> Runs;
        MeshPtr Shape;
        MaterialPtr Material;
        // The property block that all its renderers share.
        const PropertyBlock* Block = nullptr;
        Bounds WorldBounds;
        bool Mirrored = false;
        int LastFrame = 0;
    };

    // The side of a cube of the world that one group covers: one station cell, centred on a multiple of it.
    static constexpr float kPlaceSize = 15;

    // The renderer, if its slot may be drawn among others: a rigid mesh of the standard opaque surface, whose vertex
    // shader places nothing by its object's origin. Only renderers with equal property blocks share a draw.
    static const MeshRenderer* Mergeable(const Renderer& renderer, const Material& material);

    // Starts collecting for one camera's picture.
    void Begin(const Camera& camera);
    void Add(const MeshRenderer& renderer, int slot, const MaterialPtr& material);
    // Calls `draw(merged)` for each group of two parts or more, and `single(renderer, slot)` for each lone one.
    template <class Draw, class Single>
    void Finish(Draw&& draw, Single&& single);

    // Draws one merged mesh at the places that its renderers have now.
    static void DrawMerged(class RenderContext& context, const Merged& merged);

    // Forgets merged meshes that no picture has used for a while.
    void EndFrame();

    size_t MergedCount() const { return _merged.size(); }

private:
    struct Pending {
        std::vector<std::pair<Part, int>> Parts;  // with the slot of each
        MaterialPtr Material;
    };

    std::array<int, 3> PlaceOf(const MeshRenderer& renderer);
    static Bounds BoundsOf(std::span<const std::pair<Part, int>> parts);
    Merged& Find(const Group& group, std::span<const std::pair<Part, int>> parts, const MaterialPtr& material);
    // Whether the merged mesh still holds what its parts would give now; a part that turned is marked as turning.
    bool IsCurrent(const Merged& merged, std::span<const std::pair<Part, int>> parts);
    void Build(Merged& merged, const Group& group, std::span<const std::pair<Part, int>> parts);

    unsigned _mask = 0;
    Facing _view{};
    // The camera's projection of directions onto the screen, when it has no perspective.
    std::optional<glm::mat3> _screenAxes;
    // Parts that have turned while merged, which keep every face from then on.
    std::unordered_map<const Renderer*, int> _turning;
    int _frame = 0;
    std::map<Group, Pending> _pending;
    std::map<Group, Merged> _merged;
    // Where each renderer was first met, so that one moving about keeps to one group.
    struct Home {
        std::array<int, 3> Place;
        int LastFrame;
    };
    std::unordered_map<const Renderer*, Home> _homes;
    // The distinct property blocks met in each place during this picture.
    std::map<Group, std::vector<const PropertyBlock*>> _blocks;
};

template <class Draw, class Single>
void MeshMerger::Finish(Draw&& draw, Single&& single) {
    for (auto& [group, pending] : _pending) {
        std::span<const std::pair<Part, int>> parts = pending.Parts;
        Group chunk = group;
        while (!parts.empty()) {
            const auto count = std::min<size_t>(parts.size(), kMaxJoints);
            const auto these = parts.first(count);
            parts = parts.subspan(count);
            if (these.size() == 1) {
                single(*these.front().first.Source, these.front().second);
            } else {
                Merged& merged = Find(chunk, these, pending.Material);
                merged.WorldBounds = BoundsOf(these);
                draw(merged);
            }
            ++chunk.Chunk;
        }
    }
    _pending.clear();
}

}  // namespace orbika
