/*
 * Keeps each rectangle in step with its parent's rectangle, its anchors and its object's local
 * position. Changes to placement go through `Refresh`, which works out position and rectangle;
 * when the rectangle differs, `Reshape` tells the components and refreshes the children, and so on
 * down the tree. Moves made directly on the object are first taken over by `AbsorbMove`. The
 * components of an object are also sorted by role into a cache, which the upward searches for
 * canvases and groups read.
 */
#include "engine/canvas/rect_transform.h"

#include <cmath>
#include <typeinfo>

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/masks.h"

namespace orbika {
namespace {

template <class T>
void SortInto(T*& slot, UiComponent* component) {
    // The first matching component wins; later ones of the same kind are ignored.
    if (!slot) slot = dynamic_cast<T*>(component);
}

template <class T>
void SortInto(std::vector<T*>& list, UiComponent* component) {
    if (T* part = dynamic_cast<T*>(component)) list.push_back(part);
}

// The first answer that `ask` gives for the parts of the object and of those above it.
template <class Ask>
auto AskUpwards(const SceneObject& start, Ask ask) -> decltype(ask(UiParts{})) {
    // Objects without a `RectTransform` are skipped and do not end the search. If nobody answers,
    // the result is a null pointer or false.
    for (const SceneObject* object = &start; object; object = object->Parent()) {
        const RectTransform* rect = RectTransform::Find(*object);
        if (!rect) continue;
        if (auto answer = ask(rect->Parts())) return answer;
    }
    return {};
}

}  // namespace

// Attaching gives the object a `RectTransform` if it has none. Until then `_rectTransform` is
// null, which the dirty marks and `SortParts` check for.
void UiComponent::OnAttached() {
    _rectTransform = &RectTransform::Of(GetObject());
    _rectTransform->_partsAreStale = true;
}

void UiComponent::OnEnable() {
    _rectTransform->_partsAreStale = true;
    MarkLayoutDirty();
    MarkCanvasDirty();
}

// Switching off makes the same things stale as switching on. The qualified name keeps the call
// from reaching an override in a derived class.
void UiComponent::OnDisable() { UiComponent::OnEnable(); }

void UiComponent::MarkLayoutDirty() {
    if (_rectTransform) Layout::MarkDirty(*_rectTransform);
}

void UiComponent::MarkCanvasDirty() {
    if (_rectTransform) _rectTransform->MarkCanvasDirty();
}

RectTransform& RectTransform::Of(SceneObject& object) {
    RectTransform* found = Find(object);
    return found ? *found : object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Find(const SceneObject& object) {
    for (const auto& owned : object.Components()) {
        Component& component = *owned;
        // Comparing the exact type avoids a `dynamic_cast` for each component, but a class derived
        // from `RectTransform` would not be found.
        if (typeid(component) == typeid(RectTransform)) return static_cast<RectTransform*>(&component);
    }
    return nullptr;
}

RectTransform* RectTransform::ParentRect() const {
    const SceneObject* parent = GetObject().Parent();
    return parent ? Find(*parent) : nullptr;
}

// Placement

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(Vec2 pivot) {
    _pivot = pivot;
    Refresh();
}

// Adds whatever the object was moved by since the last refresh: anchored at 10 and driven to 50,
// but now standing at 57, it reports 17.
Vec2 RectTransform::AnchoredPosition() const {
    return _anchoredPosition + (Vec2(GetObject().LocalPosition()) - _drivenPosition);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // Outside moves are absorbed first, or `Refresh` would add them on top of the new position.
    AbsorbMove();
    _anchoredPosition = position;
    Refresh();
}

void RectTransform::SetSizeDelta(Vec2 delta) {
    _sizeDelta = delta;
    Refresh();
}

// The offsets run from the lower and upper anchor corners to the rectangle's own. With a pivot of
// 0.5, offsets 10 and 110 give a size delta of 100 and an anchored position of 60.
void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    _sizeDelta = max - min;
    SetAnchoredPosition(min + _sizeDelta * _pivot);
}

void RectTransform::SetSize(Vec2 size) { SetSizeDelta(size - AnchorSpan().Size()); }

void RectTransform::SetSize(Axis axis, float size) {
    _sizeDelta[axis] = size - AnchorSpan().Size()[axis];
    Refresh();
}

void RectTransform::Place(Axis axis, float inset, float size) {
    AbsorbMove();
    // With both anchors on the left or top edge the anchor span is 0, so the size delta is the
    // whole size.
    _anchorMin[axis] = _anchorMax[axis] = axis == kHorizontal ? 0 : 1;
    _sizeDelta[axis] = size;
    // The y axis points up, so an inset from the top counts negative: inset 10, size 40 and pivot
    // 0.5 give -10 - 20 = -30.
    _anchoredPosition[axis] = axis == kHorizontal ? inset + size * _pivot.x : -inset - size * (1 - _pivot.y);
    Refresh();
}

// The part of the parent's rectangle between the anchors, in the parent's local space. Without a
// parent rectangle it is empty, and the size delta alone makes the size.
Rect RectTransform::AnchorSpan() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return {};
    const Rect& outer = parent->_rect;
    return {outer.Min + outer.Size() * _anchorMin, outer.Min + outer.Size() * _anchorMax};
}

void RectTransform::AbsorbMove() {
    // This must precede the next line, since `AnchoredPosition` measures the move against the old
    // driven position.
    _anchoredPosition = AnchoredPosition();
    _drivenPosition = GetObject().LocalPosition();
}

void RectTransform::Refresh() {
    AbsorbMove();
    const Rect span = AnchorSpan();
    const Vec2 position = span.Min + span.Size() * _pivot + _anchoredPosition;
    // The new position is stored before the object moves, so that the move is not later mistaken
    // for one from outside.
    if (std::exchange(_drivenPosition, position) != position) {
        GetObject().SetLocalPosition({position, GetObject().LocalPosition().z});
    }
    const Vec2 size = span.Size() + _sizeDelta;
    // The local origin is the pivot: a size of 100 with pivot 0.25 runs from -25 to 75.
    const Rect rect{-size * _pivot, size * (1.0f - _pivot)};
    // Children depend on this rectangle but not on its position, so a mere move ends here and
    // spares the subtree.
    if (std::exchange(_rect, rect) != rect) Reshape();
}

void RectTransform::Reshape() {
    const auto& components = GetObject().Components();
    // Counting by index, with the size read each time, stays valid if `OnRectChanged` adds a
    // component.
    for (size_t i = 0; i < components.size(); ++i) {
        auto* part = dynamic_cast<UiComponent*>(components[i].get());
        if (part && part->_rectTransform) part->OnRectChanged();
    }
    for (const SceneObject* child : GetObject().Children()) {
        if (RectTransform* rect = Find(*child)) rect->Refresh();
    }
    Layout::MarkDirty(*this);
    MarkCanvasDirty();
}

// The screen

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const auto corner = [this](float x, float y) { return GetObject().TransformPoint({x, y, 0}); };
    return {corner(_rect.Min.x, _rect.Min.y), corner(_rect.Min.x, _rect.Max.y), corner(_rect.Max.x, _rect.Max.y),
            corner(_rect.Max.x, _rect.Min.y)};
}

Rect RectTransform::ScreenRect() const {
    const Canvas* root = RootCanvas();
    // Starts inside out, so that the first corner sets both bounds.
    Rect bounds{Vec2{INFINITY}, Vec2{-INFINITY}};
    for (const Vec3& corner : WorldCorners()) {
        const Vec2 point = root ? root->ToScreen(corner) : Vec2(corner);
        bounds = {glm::min(bounds.Min, point), glm::max(bounds.Max, point)};
    }
    return bounds;
}

// A point that does not meet the plane gives the local origin, which is the pivot. Use
// `MeetScreenPoint` to tell the two apart.
Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) const { return MeetScreenPoint(screenPoint).value_or(Vec3{}); }

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    const std::optional<Vec3> meeting = MeetScreenPoint(screenPoint);
    return meeting && _rect.Contains(*meeting);
}

std::optional<Vec3> RectTransform::MeetScreenPoint(Vec2 screenPoint) const {
    const Canvas* root = RootCanvas();
    // With no root canvas, screen points are taken as world x and y.
    const std::optional<Ray> ray = root ? root->ScreenRay(screenPoint) : Ray{{screenPoint, 0}, kForward};
    return ray ? Meet(*ray) : std::nullopt;
}

// Solves for the point where the ray crosses the rectangle's plane. The result holds local x and
// y, and in z the distance along the ray in lengths of its direction; bounds are left to the
// caller.
std::optional<Vec3> RectTransform::Meet(const Ray& ray) const {
    // Only the x and y axes count, so that a z scale of 0 does no harm.
    const Mat4& world = GetObject().WorldMatrix();
    const glm::mat3 axes{Vec3(world[0]), Vec3(world[1]), -ray.Direction};
    // The determinant is 0 when the ray runs along the plane or an axis is scaled to 0. `isnormal`
    // also turns away infinities, NaN and values too small to invert well.
    if (!std::isnormal(glm::determinant(axes))) return std::nullopt;
    return glm::inverse(axes) * (ray.Origin - Vec3(world[3]));
}

// The hierarchy

Canvas* RectTransform::NearestCanvas() const {
    return AskUpwards(GetObject(), [](const UiParts& parts) { return parts.Surface; });
}

Canvas* RectTransform::RootCanvas() const {
    return AskUpwards(GetObject(), [](const UiParts& parts) {
        return parts.Surface && parts.Surface->IsRoot() ? parts.Surface : nullptr;
    });
}

// One group that forbids interaction, at any height, is enough; with no groups it is allowed.
bool RectTransform::GroupsAllowInteraction() const {
    return !AskUpwards(GetObject(), [](const UiParts& parts) { return parts.Group && !parts.Group->Interactable(); });
}

const UiParts& RectTransform::Parts() const {
    // A component that is taken off the object gives no last word, but the count tells.
    if (_partsAreStale || _sortedComponents != GetObject().Components().size()) SortParts();
    return _parts;
}

void RectTransform::SortParts() const {
    _parts = {};
    for (const auto& component : GetObject().Components()) {
        auto* part = dynamic_cast<UiComponent*>(component.get());
        if (!part || !part->_rectTransform) continue;
        // The canvas is recorded before the enabled check, so a disabled one is still found.
        // `HitSearch` relies on this to skip what lies below it.
        SortInto(_parts.Surface, part);
        if (!part->IsEnabled()) continue;
        // The type of each slot picks the overload, single or list, and one component may fill
        // several slots.
        const auto sortInto = [part](auto&... slots) { (SortInto(slots, part), ...); };
        sortInto(_parts.Drawn, _parts.Raycaster, _parts.Group, _parts.Clip, _parts.Soft, _parts.Stencil);
        sortInto(_parts.Effects, _parts.Filters, _parts.Elements, _parts.Controllers);
    }
    _sortedComponents = GetObject().Components().size();
    _partsAreStale = false;
}

void RectTransform::MarkCanvasDirty() const {
    if (!GetObject().IsActiveInHierarchy()) return;
    if (Canvas* root = RootCanvas()) root->MarkDirty();
}

void RectTransform::OnAttached() {
    GetObject().OnMoved.Add(this, &RectTransform::MarkCanvasDirty);
    Refresh();
}

void RectTransform::OnReparented(bool keptWorldPlacement) {
    AbsorbMove();
    // To stay in place under the new parent, the anchored position is worked back from the local
    // position, the reverse of the sum in `Refresh`. Otherwise it is kept and the object follows
    // the new parent's anchors.
    if (keptWorldPlacement) {
        const Rect span = AnchorSpan();
        _anchoredPosition = _drivenPosition - (span.Min + span.Size() * _pivot);
    }
    Refresh();
    MarkCanvasDirty();
}

void RectTransform::OnChildrenChanged() {
    if (!Parts().Controllers.empty()) Layout::MarkDirty(*this);
    MarkCanvasDirty();
}

void RectTransform::CopyTo(SceneObject& clone, const CloneMap&) const {
    // Another component copied earlier may already have given the clone its `RectTransform`, so
    // `Of` is used rather than adding one.
    RectTransform& copy = Of(clone);
    copy._anchorMin = _anchorMin;
    copy._anchorMax = _anchorMax;
    copy._pivot = _pivot;
    copy._sizeDelta = _sizeDelta;
    // Comes last because it refreshes the rectangle with all the values set above.
    copy.SetAnchoredPosition(AnchoredPosition());
}

}  // namespace orbika
