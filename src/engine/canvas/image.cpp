/*
 * Turns a sprite, a plain colour or a texture into quads for `Graphic::Quads`. `Image::BuildMesh`
 * picks one of three ways: a white quad without a sprite, one quad for a sprite without a border,
 * up to nine for one with a border. A partial fill then cuts those quads, before any effect runs,
 * so a shadow follows the cut shape. `RawImage` adds a single quad and leaves its texture to
 * `OwnTexture`.
 */
#include "engine/canvas/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orbika {
namespace {

// Keeps the turn of `amount` that starts at the top. Each half of the picture is cut apart, to keep the cuts convex.
void CutRadially(std::vector<UiQuad>& quads, const Rect& rect, float amount, float clockwise) {
    std::vector<UiQuad> kept;
    // An amount of 0.75 keeps all of the first half, then the second up to three quarters of a
    // turn. An amount of 0.5 stops before the second half, and 0 keeps nothing.
    for (int half = 0; half < 2; ++half) {
        const float end = std::min(amount, (half + 1) * 0.5f);
        if (end <= half * 0.5f) break;
        const float angle = end * 2 * std::numbers::pi_v<float>;
        const Vec2 side{half == 0 ? clockwise : -clockwise, 0};
        // The normal of the hand's line, pointing to the side already swept; a plane keeps what
        // lies on its normal's side. Dividing by the size makes the hand turn as if the rectangle
        // were square, so an eighth of a turn meets the corner at any proportions. The size must
        // not be zero, which `BuildMesh` sees to.
        const Vec2 behindHand = Vec2{-std::cos(angle) * clockwise, std::sin(angle)} / rect.Size();
        const HalfPlane planes[] = {{rect.Center(), side}, {rect.Center(), behindHand}};
        for (const UiQuad& quad : quads) CutQuad(quad, planes, kept);
    }
    quads = std::move(kept);
}

}  // namespace

Image::Image(Sprite sprite, Color color) : Graphic(color), _sprite(std::move(sprite)) { _sprite.Check(); }

void Image::SetSprite(Sprite sprite) { ChangeSprite(_sprite, std::move(sprite)); }

void Image::SetOverrideSprite(Sprite sprite) { ChangeSprite(_overrideSprite, std::move(sprite)); }

// Works on either slot, the sprite or its override. The layout is marked as well as the mesh,
// because `Measure` answers with the native size of the sprite shown.
void Image::ChangeSprite(Sprite& slot, Sprite sprite) {
    if (slot == sprite) return;
    slot = std::move(sprite);
    slot.Check();
    MarkLayoutDirty();
    MarkMeshDirty();
}

void Image::SetNativeSize() {
    if (!Shown()) return;
    RectTransform& rect = GetRectTransform();
    // Bringing the anchors together first lets the size delta alone decide the size.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(Shown().NativeSize());
}

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
    constexpr float kSmallest = 0.01f;
    // The lower limit keeps `AddSlices` from dividing by zero; its border scale is 100 at most.
    _pixelsPerUnitMultiplier = std::max(multiplier, kSmallest);
    MarkMeshDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    _preserveAspect = preserve;
    MarkMeshDirty();
}

void Image::SetFillAmount(float amount) {
    // Not a number is caught first, as it would equal nothing in the comparison below and mark the
    // mesh every time.
    amount = std::isnan(amount) ? 0 : Clamp01(amount);
    if (amount == _fillAmount) return;
    _fillAmount = amount;
    MarkMeshDirty();
}

void Image::SetFillMethod(FillMethod method) {
    _fillMethod = method;
    MarkMeshDirty();
}

LayoutSize Image::Measure(Axis axis) {
    // A sprite with a border is made to be stretched, so it asks for no size of its own.
    const bool hasOwnSize = Shown() && Shown().Border() == Edges{};
    return {0, hasOwnSize ? Shown().NativeSize()[axis] : 0, -1};
}

void Image::CopyTo(SceneObject& clone, const CloneMap&) const {
    auto& copy = AddCopy<Image>(clone, _sprite);
    CopyGraphicTo(copy);
    copy._overrideSprite = _overrideSprite;
    copy._pixelsPerUnitMultiplier = _pixelsPerUnitMultiplier;
    copy._preserveAspect = _preserveAspect;
    copy._fillMethod = _fillMethod;
    copy._fillAmount = _fillAmount;
}

void Image::BuildMesh(MeshBuilder& mesh) {
    Rect rect = GetRectTransform().GetRect();
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    if (!Shown()) {
        mesh.Add(rect, Global<Atlas>().White(), GetColor());
    } else if (Shown().Border() == Edges{}) {
        // Takes over the narrowed rectangle, so that the fill runs across the picture and not
        // across the empty margins beside it.
        rect = AddWhole(mesh, rect);
    } else {
        AddSlices(mesh, rect);
    }
    if (_fillMethod != FillMethod::None && _fillAmount < 1) CutToFill(mesh.Quads(), rect);
}

Rect Image::AddWhole(MeshBuilder& mesh, Rect rect) const {
    const Vec2 native = Shown().NativeSize();
    Vec2 scale = rect.Size() / native;
    if (_preserveAspect) {
        // A sprite of 100 by 50 in a square of 200 has scales 2 and 4; the smaller gives 200 by
        // 100, centred.
        scale = Vec2{std::min(scale.x, scale.y)};
        const Vec2 half = native * scale * 0.5f;
        rect = {rect.Center() - half, rect.Center() + half};
    }
    // Without kept proportions the axes differ, and the larger scale decides, so that neither axis
    // is drawn too coarsely.
    mesh.Add(rect, Shown().Rasterise(std::max(scale.x, scale.y) * mesh.PixelsPerUnit()), GetColor());
    return rect;
}

void Image::AddSlices(MeshBuilder& mesh, const Rect& rect) const {
    const Edges border = Shown().Border();
    const Vec2 native = Shown().NativeSize();

    // Borders that do not fit shrink alike on both axes, which keeps the corners round.
    float scale = 1 / _pixelsPerUnitMultiplier;
    bool shrunk = false;
    for (Axis axis : {kHorizontal, kVertical}) {
        // The second axis starts from what the first left. Borders of 40 on both axes in a
        // rectangle of 20 by 10 give 0.5 and then 0.25, which fits both. A total of zero passes
        // here and is never divided by.
        if (border.Total()[axis] * scale <= rect.Size()[axis]) continue;
        scale = rect.Size()[axis] / border.Total()[axis];
        shrunk = true;
    }
    const AtlasRegion& region = Shown().Rasterise(scale * mesh.PixelsPerUnit(), !shrunk);

    const Vec2 low{border.Left, border.Bottom};
    const Vec2 high{border.Right, border.Top};
    // Cuts in the texture follow the sprite's own units, not `scale`: a border of 10 in a width of
    // 40 takes a quarter of the region, however thin it is drawn.
    const Vec2 uvPerUnit = region.Uv.Size() / native;
    const Vec2 positions[] = {rect.Min, rect.Min + low * scale, rect.Max - high * scale, rect.Max};
    const Vec2 uvs[] = {region.Uv.Min, region.Uv.Min + low * uvPerUnit, region.Uv.Max - high * uvPerUnit,
                        region.Uv.Max};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Rect slice{{positions[x].x, positions[y].y}, {positions[x + 1].x, positions[y + 1].y}};
            // Sides without a border, and a middle squeezed out by shrunken borders, have no area.
            if (slice.Width() <= 0 || slice.Height() <= 0) continue;
            mesh.Add(slice, {{uvs[x].x, uvs[y].y}, {uvs[x + 1].x, uvs[y + 1].y}}, region.Page, GetColor());
        }
    }
}

void Image::CutToFill(std::vector<UiQuad>& quads, const Rect& rect) const {
    // Measured on both axes, though each plane uses just the one along its normal. From the left,
    // 0.3 of a rectangle from 10 to 110 puts the plane at 40 and keeps what lies left of it.
    const Vec2 filled = rect.Size() * _fillAmount;
    HalfPlane plane;
    switch (_fillMethod) {
        case FillMethod::None: return;
        case FillMethod::Radial: return CutRadially(quads, rect, _fillAmount, 1);
        case FillMethod::RadialCounterClockwise: return CutRadially(quads, rect, _fillAmount, -1);
        case FillMethod::FromLeft: plane = {rect.Min + filled, {-1, 0}}; break;
        case FillMethod::FromRight: plane = {rect.Max - filled, {1, 0}}; break;
        case FillMethod::FromBottom: plane = {rect.Min + filled, {0, -1}}; break;
        case FillMethod::FromTop: plane = {rect.Max - filled, {0, 1}}; break;
    }
    std::vector<UiQuad> kept;
    for (const UiQuad& quad : quads) CutQuad(quad, {&plane, 1}, kept);
    quads = std::move(kept);
}

void RawImage::SetTexture(TexturePtr texture) {
    _texture = std::move(texture);
    MarkMeshDirty();
}

void RawImage::SetUvRect(const Rect& uv) {
    _uv = uv;
    MarkMeshDirty();
}

void RawImage::CopyTo(SceneObject& clone, const CloneMap&) const {
    auto& copy = AddCopy<RawImage>(clone);
    CopyGraphicTo(copy);
    copy._texture = _texture;
    copy._uv = _uv;
}

void RawImage::BuildMesh(MeshBuilder& mesh) {
    // These coordinates refer to the graphic's own texture, not to a region of the atlas.
    if (_texture) mesh.Add(GetRectTransform().GetRect(), _uv, 0, GetColor());
}

}  // namespace orbika
