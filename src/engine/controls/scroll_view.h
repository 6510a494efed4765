#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/input/pointer_event.h"

namespace orbika {

class Scrollbar;

// Moves a content rectangle inside a viewport by dragging, flinging and the wheel. The viewport needs a `RectMask` to
// cut the content, and a graphic, which may be transparent, to be hit between the items.
class ScrollView : public UiComponent, public IDragHandler, public IScrollHandler {
public:
    // What happens at the content's ends.
    enum class Movement { Unrestricted, Elastic, Clamped };

    // The viewport defaults to the content's parent.
    explicit ScrollView(Ref<RectTransform> content, Ref<RectTransform> viewport = nullptr);

    RectTransform& Content() const { return *_content; }
    RectTransform& Viewport() const { return _viewport ? *_viewport : *_content->ParentRect(); }
    void SetScrollbar(Ref<Scrollbar> scrollbar);

    bool Horizontal = false;
    bool Vertical = true;
    Movement MovementType = Movement::Elastic;
    // About the seconds that stretched content takes to come back.
    float Elasticity = 0.1f;
    bool Inertia = true;
    // The fraction of a fling's speed that is left after a second.
    float DecelerationRate = 0.135f;
    // Scales the wheel's step.
    float ScrollSensitivity = 1;

    // In canvas units a second.
    Vec2 Velocity() const { return _velocity; }
    void SetVelocity(Vec2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _isDragging; }

    // 0 shows the content's left or bottom end, 1 its right or top end.
    float NormalizedPosition(Axis axis) const;
    void SetNormalizedPosition(Axis axis, float position);
    Vec2 NormalizedPosition() const { return {NormalizedPosition(kHorizontal), NormalizedPosition(kVertical)}; }
    void SetNormalizedPosition(Vec2 position);
    // Raised after a frame in which the content moved or changed size.
    Event<Vec2> OnValueChanged;

    void OnDragPossible(const PointerEvent& event) override;
    bool WantsDrag(Vec2 direction) const override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool Scrolls(Axis axis) const { return axis == kHorizontal ? Horizontal : Vertical; }
    Rect ContentBounds() const;
    Vec2 Overshoot(Vec2 shift) const;
    void MoveContent(Vec2 shift);
    void Coast(float seconds);
    void ReportChange();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    Ref<Scrollbar> _scrollbar;

    Vec2 _velocity;
    bool _isDragging = false;
    Vec2 _pointerAtDragStart;
    Vec2 _contentAtDragStart;
    Vec2 _lastPosition;
    Rect _reportedBounds;
    Rect _reportedView;
};

}  // namespace orbika
