#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/canvas/ui_component.h"

namespace orbika {

class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class ILayoutController;
class ILayoutElement;
class IMeshEffect;
class IRaycastFilter;
class IStencilWriter;
class RectMask;
class SoftMask;

// As an index into a vector.
enum Axis { kHorizontal = 0, kVertical = 1 };

// The enabled interface components of one object, sorted by what they do.
struct UiParts {
    Graphic* Drawn = nullptr;
    // Switched on or not.
    Canvas* Surface = nullptr;
    GraphicRaycaster* Raycaster = nullptr;
    CanvasGroup* Group = nullptr;
    RectMask* Clip = nullptr;
    SoftMask* Soft = nullptr;
    IStencilWriter* Stencil = nullptr;
    std::vector<IMeshEffect*> Effects;
    std::vector<IRaycastFilter*> Filters;
    std::vector<ILayoutElement*> Elements;
    std::vector<ILayoutController*> Controllers;
};

// Gives its object a rectangle that hangs on anchors in the parent's rectangle, and keeps the object's local position
// on the pivot. Moving the object moves the rectangle. A new one is 100 by 100 in the middle of its parent.
class RectTransform final : public Component {
public:
    // The object's rectangle, added if it has none.
    static RectTransform& Of(SceneObject& object);
    static RectTransform* Find(const SceneObject& object);
    // The parent's rectangle, if the parent has one.
    RectTransform* ParentRect() const;

    // Anchors and pivot are fractions of the parent's and of the own rectangle, from the bottom left.
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, _anchorMax); }
    void SetAnchorMax(Vec2 anchor) { SetAnchors(_anchorMin, anchor); }
    void SetPivot(Vec2 pivot);

    // The pivot's distance from its place between the anchors, and how much larger the rectangle is than their span.
    Vec2 AnchoredPosition() const;
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 delta);

    // The same placement as the distances of the two corners from their anchors.
    Vec2 OffsetMin() const { return AnchoredPosition() - _sizeDelta * _pivot; }
    Vec2 OffsetMax() const { return AnchoredPosition() + _sizeDelta * (1.0f - _pivot); }
    void SetOffsets(Vec2 min, Vec2 max);
    void SetOffsetMin(Vec2 offset) { SetOffsets(offset, OffsetMax()); }
    void SetOffsetMax(Vec2 offset) { SetOffsets(OffsetMin(), offset); }

    // The rectangle round the pivot, in the object's own space.
    const Rect& GetRect() const { return _rect; }
    Vec2 Size() const { return _rect.Size(); }
    float Width() const { return _rect.Width(); }
    float Height() const { return _rect.Height(); }
    // These keep the anchors, whatever they are.
    void SetSize(Vec2 size);
    void SetSize(Axis axis, float size);
    // For layouts: anchors one axis to the parent's left or top edge, `inset` away from it.
    void Place(Axis axis, float inset, float size);

    // On a screen canvas world units are pixels, y up. Corners run bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;
    // The upright rectangle round the corners in screen pixels, on any kind of canvas.
    Rect ScreenRect() const;
    Vec2 ScreenToLocal(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // Where a ray meets the rectangle's plane: x and y in its own space, z along the ray. None when it has no area.
    std::optional<Vec3> Meet(const Ray& ray) const;

    // The nearest canvas and the nearest root canvas at or above this object, switched on or not.
    Canvas* NearestCanvas() const;
    Canvas* RootCanvas() const;
    // False under a canvas group that forbids it.
    bool GroupsAllowInteraction() const;

    // For the canvas and the layouts.
    const UiParts& Parts() const;
    void MarkCanvasDirty() const;

private:
    friend class LayoutQueue;
    friend class UiComponent;

    void OnAttached() override;
    void OnEnable() override { _partsAreStale = true; }
    void OnReparented(bool keptWorldPlacement) override;
    void OnChildrenChanged() override;
    void CopyTo(SceneObject& clone, const CloneMap&) const override;

    std::optional<Vec3> MeetScreenPoint(Vec2 screenPoint) const;
    void SortParts() const;
    Rect AnchorSpan() const;
    void AbsorbMove();
    void Reshape();
    void Refresh();

    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _anchoredPosition;
    Vec2 _sizeDelta{100};
    Rect _rect;
    // The local position last given to the object; whatever differs from it is somebody's move.
    Vec2 _drivenPosition;

    mutable UiParts _parts;
    mutable size_t _sortedComponents = 0;
    mutable bool _partsAreStale = true;
    bool _awaitsLayout = false;
};

}  // namespace orbika
