/*
 * Turns the objects below a root canvas into layers of vertices, indices and batches, and draws
 * these. The walk goes depth first and hands each child a copy of what it inherits, so nothing
 * leaks to its siblings. Quads are appended to the inherited layer and share a batch while their
 * draw state stays the same, so the order of the walk decides both what lies on top and how many
 * draw calls there are. Screen canvases are built in window pixels, world canvases in their own
 * plane. All builds share one scratch buffer, so one must end before another begins.
 */
#include "engine/canvas/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/canvas/masks.h"
#include "engine/canvas/sprite.h"

namespace orbika {
namespace {

constexpr float kInvisibleAlpha = 0.002f;
// Each nested mask takes a bit, so a mask inside eight others is drawn as a plain graphic and
// masks nothing.
constexpr int kStencilBits = 8;

// From an object's plane to the canvas's. Canvases are flat, so depth is dropped.
struct Placement {
    Vec2 X{1, 0}, Y{0, 1}, Origin;

    static Placement Of(const Mat4& matrix) { return {Vec2(matrix[0]), Vec2(matrix[1]), Vec2(matrix[3])}; }

    Vec2 Turn(Vec2 vector) const { return X * vector.x + Y * vector.y; }
    Vec2 Move(Vec2 point) const { return Origin + Turn(point); }
    // Applies the child's scale, then its rotation, then the parent's axes. With parent axes of
    // length 2 and origin (10, 0), a child at (5, 0) with scale 0.5 gets axes of length 1 and
    // origin (20, 0).
    Placement Child(const SceneObject& child) const {
        const Quat rotation = child.LocalRotation();
        const Vec3 scale = child.LocalScale();
        return {Turn(Vec2(rotation * kRight) * scale.x), Turn(Vec2(rotation * kUp) * scale.y),
                Move(Vec2(child.LocalPosition()))};
    }
    // The upright box around a rectangle that may be turned: 100 by 20 turned a quarter gives a
    // box 20 wide and 100 high. Absolute values keep mirrored axes and negative sizes from
    // shrinking it.
    Rect Around(const Rect& rect) const {
        const Vec2 half = (glm::abs(X) * std::abs(rect.Width()) + glm::abs(Y) * std::abs(rect.Height())) * 0.5f;
        return {Move(rect.Center()) - half, Move(rect.Center()) + half};
    }
};

// What an object takes over from those above it.
struct Inherited {
    Placement Where;
    size_t Layer = 0;
    float Alpha = 1;
    // In the same space as `Where`, and upright even below a turned object.
    std::optional<Rect> Clip;
    int StencilDepth = 0;
    const SoftMask* Soft = nullptr;
    Rect SoftArea;
    bool PixelPerfect = true;
};

// Kept between frames for their memory alone.
struct UiScratch {
    std::vector<UiQuad> Placed;
    PropertyBlock Block;
};

// Every interface shader has its passes twice: first for a picture of its own, then for the atlas's pages.
constexpr int kPassesForOwnPictures = 3;

// Each call refills the same block, so the result holds only until the next call.
const PropertyBlock& PropertiesOf(const UiDrawState& state) {
    static const PropertyId kPicture = "_MainTex", kPages = "_Pages", kMask = "_MaskTex",
                            kMaskSettings = "_MaskSettings";
    PropertyBlock& block = Global<UiScratch>().Block;
    block.Clear();
    if (state.Picture) {
        block.SetTexture(kPicture, state.Picture);
    } else {
        block.SetTexture(kPages, Global<Atlas>().Pages());
    }
    if (state.SoftMaskTexture) {
        block.SetTexture(kMask, state.SoftMaskTexture);
        block.SetVector(kMaskSettings, {state.SoftMaskSettings, 0, 0});
    }
    return block;
}

bool Overlap(const Rect& a, const Rect& b) {
    // Rectangles that merely touch don't overlap, so a row ending exactly at the clip's edge is
    // dropped.
    return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}

Rect BoundsOf(const UiQuad& quad) {
    Rect bounds{quad.Corners[0].Position, quad.Corners[0].Position};
    for (const UiVertex& corner : quad.Corners) {
        bounds = {glm::min(bounds.Min, corner.Position), glm::max(bounds.Max, corner.Position)};
    }
    return bounds;
}

Vec2 ToWholePixel(Vec2 point) {
    // Just off the half, where layouts put so many edges that rounding errors would send them both ways.
    constexpr float kRounding = 0.51f;
    // An edge meant for 10.5 goes to 11 whether it arrives as 10.4999 or 10.5001.
    return glm::floor(point + kRounding);
}

// Walks a canvas in drawing order and fills its layers.
class LayerBuilder {
public:
    LayerBuilder(const Canvas& root, std::vector<UiLayer>& layers)
        : _root(root), _layers(layers), _onScreen(root.GetMode() == Canvas::Mode::Screen), _covered(root.IsCovered()) {}

    void Build() {
        const Placement top = Placement::Of(_root.GetObject().WorldMatrix());
        // A world canvas starts from the identity, because its world matrix is applied when it is
        // drawn; its vertices don't depend on where it stands.
        Inherited start{_onScreen ? top : Placement{}, StartLayer(_root.SortingOrder())};
        start.PixelPerfect = _root.PixelPerfect();
        Visit(_root.GetObject(), start);
        // Drops layers left from a larger earlier build, which the sort would otherwise mix in.
        _layers.resize(_layersUsed);
        // A stable sort that needs no buffer.
        for (auto next = _layers.begin(); next != _layers.end(); ++next) {
            const auto place =
                std::ranges::upper_bound(_layers.begin(), next, next->SortingOrder, {}, &UiLayer::SortingOrder);
            // Moves the layer behind its equals: orders 0, 5, 0 become 0, 0, 5. `Inherited::Layer`
            // is an index into the unsorted list, so this has to wait until the walk is over.
            std::rotate(place, next, next + 1);
        }
    }

private:
    // Layers are reused for the room that their vectors hold.
    size_t StartLayer(int sortingOrder) {
        // Growing the vector can move the layers, which is why callers get an index and not a
        // reference.
        if (_layersUsed == _layers.size()) _layers.emplace_back();
        UiLayer& layer = _layers[_layersUsed];
        layer.SortingOrder = sortingOrder;
        layer.Area = {};
        layer.Vertices.clear();
        layer.Indices.clear();
        layer.Batches.clear();
        return _layersUsed++;
    }

    void Visit(const SceneObject& object, Inherited state) {
        const RectTransform* rect = RectTransform::Find(object);
        if (!rect) return VisitChildren(object, state);
        const UiParts& parts = rect->Parts();
        if (!Enter(*rect, state)) return;

        std::optional<StencilUse> stencil;
        if (parts.Drawn && parts.Stencil && state.StencilDepth < kStencilBits) {
            stencil = parts.Stencil->UseStencil(state.StencilDepth);
            AddStencil(*parts.Drawn, state, stencil->Before, stencil->ShowsGraphic);
        } else if (parts.Drawn) {
            // A graphic that isn't maskable keeps its place, layer and alpha but drops the clip,
            // stencil and soft mask.
            Inherited unmasked{state.Where, state.Layer, state.Alpha};
            unmasked.PixelPerfect = state.PixelPerfect;
            AddVisible(*parts.Drawn, parts.Drawn->Maskable() ? state : unmasked);
        }

        Inherited below = state;
        // Only the children see the deeper stencil and the new clip; the object itself was drawn
        // with what it inherited.
        if (stencil && stencil->MasksChildren) ++below.StencilDepth;
        if (parts.Clip) below.Clip = ClipOf(*rect, state);
        VisitChildren(object, below);
        // Draws the same shape again under the same clip once the children are done, so that the
        // stencil can be restored before a sibling uses that depth.
        if (stencil && stencil->After) AddStencil(*parts.Drawn, state, *stencil->After, false);
    }

    void VisitChildren(const SceneObject& object, Inherited state) {
        const Placement parent = state.Where;
        for (const SceneObject* child : object.Children()) {
            if (!child->IsActiveSelf()) continue;
            // Reading the matrix also has the object report its next move.
            const Mat4& world = child->WorldMatrix();
            // Starts from `parent`, since `state.Where` still holds the placement of the previous
            // sibling.
            state.Where = _onScreen ? Placement::Of(world) : parent.Child(*child);
            Visit(*child, state);
        }
    }

    // Applies the object's canvas, group and soft mask. False when nothing of it or below it shows.
    bool Enter(const RectTransform& rect, Inherited& state) {
        const UiParts& parts = rect.Parts();
        if (parts.Group) state.Alpha *= parts.Group->Alpha();
        if (state.Alpha < kInvisibleAlpha) return false;
        if (parts.Surface && parts.Surface != &_root) {
            // A nested canvas that is off hides all below it. Another root is left out because it
            // builds layers of its own.
            if (!parts.Surface->IsEnabled() || parts.Surface->IsRoot()) return false;
            if (parts.Surface->OverrideSorting()) {
                // An overriding canvas is drawn at another time than its surroundings, when their
                // stencil may be gone, so it leaves every mask and clip behind and keeps only
                // placement, alpha and pixel snapping.
                Inherited fresh{state.Where, StartLayer(parts.Surface->SortingOrder()), state.Alpha};
                fresh.PixelPerfect = state.PixelPerfect;
                state = fresh;
            }
            if (const std::optional<bool> own = parts.Surface->OwnPixelPerfect()) state.PixelPerfect = *own;
        }
        if (parts.Soft && parts.Soft->GetTexture()) {
            // Replaces a soft mask from above, as a draw state has room for one. Unlike a clip, it
            // also applies to the object's own graphic.
            state.Soft = parts.Soft;
            state.SoftArea = state.Where.Around(rect.GetRect());
        }
        return true;
    }

    Rect ClipOf(const RectTransform& rect, const Inherited& state) const {
        Rect clip = state.Where.Around(rect.GetRect());
        // Snapped like the quads at rest, so that a clip and a border on the same edge end at the
        // same pixel.
        if (_onScreen) clip = {ToWholePixel(clip.Min), ToWholePixel(clip.Max)};
        if (!state.Clip) return clip;
        // Clips that don't meet give a `Min` beyond `Max`, such as 20 and 10 for 0 to 10 and 20 to
        // 30. No point satisfies all four edges then, so nothing is left of a quad.
        return {glm::max(clip.Min, state.Clip->Min), glm::min(clip.Max, state.Clip->Max)};
    }

    void AddVisible(Graphic& graphic, const Inherited& state) {
        if (graphic.Alpha() * graphic.Tint().A * state.Alpha < kInvisibleAlpha) return;
        UiDrawState draw;
        if (state.StencilDepth > 0) {
            // All bits of the masks above must be set: at depth 3 the value is 7, so a pixel shows
            // only where three masks overlap.
            const auto all = static_cast<uint8_t>((1 << state.StencilDepth) - 1);
            draw.Stencil = {all, CompareFunction::Equal, StencilOperation::Keep, all, 0};
        }
        if (state.Soft) {
            draw.ShaderPass = UiDrawState::Pass::SoftMasked;
            draw.SoftMaskTexture = state.Soft->GetTexture();
            draw.SoftMaskSettings = {state.Soft->Softness(), state.Soft->Inverted() ? 1 : 0};
        }
        Add(graphic, state, draw);
    }

    void AddStencil(Graphic& graphic, const Inherited& state, const StencilState& stencil, bool visible) {
        // Goes past the alpha test of `AddVisible`, because a fully transparent mask still has to
        // write its shape.
        Add(graphic, state, {.ShaderPass = UiDrawState::Pass::CutOut, .Stencil = stencil, .WritesColor = visible});
    }

    void Add(Graphic& graphic, const Inherited& state, UiDrawState draw) {
        // Comes before the question for a share, since a refusal counts as a wait and has the
        // whole canvas built again; a graphic out of sight must not cause that.
        if (state.Clip && IsFarOutside(graphic, state)) return;
        // Behind a cover a new graphic may wait for a later frame, and show nothing until then.
        if (_covered && !graphic.HasQuads(_root.PixelsPerUnit()) && !Global<Atlas>().TakeShareAhead()) return;
        const TexturePtr own = graphic.OwnTexture();
        // Only a camera's picture comes with its colours already multiplied by their alpha.
        const bool straightAlpha = own && !own->IsRenderTexture();
        const Color tint = graphic.Tint() * Color::White().WithAlpha(state.Alpha);
        draw.Look = graphic.GetMaterial();

        // Without a texture of its own a graphic draws from the atlas, whichever of its pages its quads lie on.
        draw.Picture = own;
        bool first = true;
        for (const UiQuad& quad : PlacedQuads(graphic, state)) {
            // The state is set only once a quad exists, so a graphic that is clipped away entirely
            // doesn't split the batch of its neighbours.
            if (std::exchange(first, false)) UseState(_layers[state.Layer], draw);
            AddQuad(quad, state, tint, straightAlpha);
        }
    }

    // Rows scrolled out of sight are never meshed. Text may overflow its rectangle, hence the margin.
    static bool IsFarOutside(const Graphic& graphic, const Inherited& state) {
        constexpr float kOverflow = 200;
        // Shrinking by a negative margin grows the rectangle: 100 by 20 units is tested as 500 by
        // 420.
        return !Overlap(*state.Clip,
                        state.Where.Around(Edges::All(-kOverflow).Shrink(graphic.GetRectTransform().GetRect())));
    }

    const std::vector<UiQuad>& PlacedQuads(Graphic& graphic, const Inherited& state) {
        // At rest, edges fall on whole pixels to keep glyphs and borders sharp.
        const float pixelsPerUnit = _root.PixelsPerUnit();
        // The comparison is exact on purpose: a graphic that is turned or scaled keeps its
        // fractional positions, as snapping would make it jump from pixel to pixel.
        const bool atRest = _onScreen && state.PixelPerfect && state.Where.X == Vec2{pixelsPerUnit, 0} &&
                            state.Where.Y == Vec2{0, pixelsPerUnit};
        _placed.clear();
        // Works on a copy of each quad, so the graphic's own quads stay in its local units.
        for (UiQuad quad : graphic.Quads(pixelsPerUnit)) {
            for (UiVertex& corner : quad.Corners) {
                corner.Position = state.Where.Move(corner.Position);
                if (atRest) corner.Position = ToWholePixel(corner.Position);
            }
            if (state.Clip) {
                AddClipped(quad, *state.Clip);
            } else {
                _placed.push_back(quad);
            }
        }
        return _placed;
    }

    void AddClipped(const UiQuad& quad, const Rect& clip) {
        const Rect bounds = BoundsOf(quad);
        if (!Overlap(bounds, clip)) return;
        // A quad wholly inside, the common case, is kept as it is; only one that crosses an edge
        // is cut.
        if (clip.Contains(bounds.Min) && clip.Contains(bounds.Max)) return _placed.push_back(quad);
        // Each edge is a point and the direction that leads inward.
        const HalfPlane edges[] = {{clip.Min, {1, 0}}, {clip.Min, {0, 1}}, {clip.Max, {-1, 0}}, {clip.Max, {0, -1}}};
        CutQuad(quad, edges, _placed);
    }

    static void UseState(UiLayer& layer, const UiDrawState& state) {
        // Compares with the last batch alone. Joining an earlier one would change what lies on
        // top, so states A, B, A make three batches.
        if (!layer.Batches.empty() && layer.Batches.back().State == state) return;
        layer.Batches.push_back({state, {static_cast<uint32_t>(layer.Indices.size()), 0}});
    }

    void AddQuad(const UiQuad& quad, const Inherited& state, Color tint, bool straightAlpha) {
        UiLayer& layer = _layers[state.Layer];
        const auto first = static_cast<uint32_t>(layer.Vertices.size());
        for (const UiVertex& corner : quad.Corners) {
            // Runs from 0 to 1 across the mask's area: between 100 and 300 a corner at 150 gets
            // 0.25.
            const Vec2 maskUv = state.Soft ? (corner.Position - state.SoftArea.Min) / state.SoftArea.Size() : Vec2{};
            layer.Area = {glm::min(layer.Area.Min, corner.Position), glm::max(layer.Area.Max, corner.Position)};
            // The page travels with each vertex and isn't part of the draw state, so quads from
            // different pages can share a batch.
            layer.Vertices.push_back({{corner.Position, 0},
                                      corner.Uv,
                                      corner.Tint * tint,
                                      {maskUv, straightAlpha ? 1 : 0, static_cast<float>(quad.Page)}});
        }
        constexpr uint32_t kTriangles[] = {0, 1, 2, 0, 2, 3};
        // Two triangles that share the diagonal from corner 0 to corner 2; with `first` at 8 they
        // are 8, 9, 10 and 8, 10, 11.
        for (uint32_t corner : kTriangles) layer.Indices.push_back(first + corner);
        // Counts on `UseState` having opened a batch for this graphic.
        layer.Batches.back().Run.IndexCount += std::size(kTriangles);
    }

    const Canvas& _root;
    std::vector<UiLayer>& _layers;
    const bool _onScreen;
    const bool _covered;
    size_t _layersUsed = 0;
    std::vector<UiQuad>& _placed = Global<UiScratch>().Placed;
};

}  // namespace

void UiLayer::Draw(Gpu& gpu, const Material& defaultMaterial, const Mat4& model) const {
    if (Batches.empty()) return;
    // One upload serves the whole layer; each batch then draws its own run of the indices.
    gpu.Upload(Vertices, Indices);
    for (const Batch& batch : Batches) {
        const UiDrawState& draw = batch.State;
        const RenderState state{BlendMode::Premultiplied, CullMode::Off, DepthMode::Off, draw.WritesColor,
                                draw.Stencil};
        const int pass = static_cast<int>(draw.ShaderPass) + (draw.Picture ? 0 : kPassesForOwnPictures);
        gpu.DrawUploaded(batch.Run, draw.Look ? *draw.Look : defaultMaterial,
                         {.Model = model, .Pass = pass, .Block = &PropertiesOf(draw), .State = &state});
    }
}

void BuildLayers(const Canvas& root, std::vector<UiLayer>& layers) { LayerBuilder(root, layers).Build(); }

}  // namespace orbika
