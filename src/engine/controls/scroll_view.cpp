/*
 * Moves the content by changing its anchored position, always judged by where its bounds lie in
 * the viewport's space. Drags and the wheel move it at once, while `LateUpdate` lets it coast,
 * measures the finger's speed during a drag, and then tells the scrollbar and the listeners.
 * `Overshoot` decides where the ends are for all of these. `_velocity` is shared: a drag fills it,
 * `Coast` uses it up, and a press, the wheel or a set position clears it.
 */
#include "engine/controls/scroll_view.h"

#include "engine/canvas/layout.h"
#include "engine/controls/scrollbar.h"
#include "engine/core/smoothing.h"
#include "engine/core/world.h"
#include "engine/input/event_system.h"

namespace orbika {
namespace {

// In canvas units.
constexpr float kScrollPerNotch = 140;
// Slower than this, in canvas units a second, a fling counts as stopped.
constexpr float kScrollRestingSpeed = 1;
// Gaps up to this size are taken for rounding, so that content resting at its end does not count
// as past it.
constexpr float kScrollRestingGap = 0.01f;
// How quickly, per second, the speed of a fling follows the finger's.
constexpr float kFlingResponse = 20;
constexpr float kStretchEase = 0.55f;

// How far content that is pulled past its end follows: ever less, and never by more than the view's size.
float Stretch(float pull, float viewSize) {
    if (viewSize <= 0) return 0;
    // In a view of 100, a pull of 100 gives about 35 and a pull of 1000 about 85. `copysign` keeps
    // the direction of the pull.
    return std::copysign((1 - 1 / (std::abs(pull) * kStretchEase / viewSize + 1)) * viewSize, pull);
}

}  // namespace

ScrollView::ScrollView(Ref<RectTransform> content, Ref<RectTransform> viewport)
    : _content(std::move(content)), _viewport(std::move(viewport)) {}

void ScrollView::OnEnable() {
    UiComponent::OnEnable();
    EventSystem::Current();
}

void ScrollView::OnDisable() {
    _isDragging = false;
    StopMovement();
    UiComponent::OnDisable();
}

void ScrollView::SetScrollbar(Ref<Scrollbar> scrollbar) {
    if (_scrollbar) _scrollbar->OnMoved.RemoveAll(this);
    _scrollbar = std::move(scrollbar);
    // Forgetting the reported bounds makes the next `ReportChange` see a difference, so a new
    // scrollbar is filled in although nothing moved.
    _reportedBounds = {};
    if (!_scrollbar) return;
    _scrollbar->OnMoved.Add(this, [this](float value) { SetNormalizedPosition(_scrollbar->GetAxis(), value); });
}

// The content in the viewport's space. Content smaller than the view is grown to it, away from its pivot. It is worked
// out from local placements, so that it holds while the window around it is scaled to nothing.
Rect ScrollView::ContentBounds() const {
    Rect bounds = _content->GetRect();
    const SceneObject* viewport = &Viewport().GetObject();
    for (const SceneObject* object = &_content->GetObject(); object && object != viewport; object = object->Parent()) {
        const Vec2 from = Vec2(object->LocalPosition()) + bounds.Min * Vec2(object->LocalScale());
        const Vec2 to = Vec2(object->LocalPosition()) + bounds.Max * Vec2(object->LocalScale());
        // A negative scale swaps the corners, so they are sorted again. Rotation is not taken into
        // account.
        bounds = {glm::min(from, to), glm::max(from, to)};
    }
    // Content 40 high with its pivot at the top, in a view 100 high, gets all 60 spare units below
    // it and so rests at the top.
    const Vec2 spare = glm::max(Viewport().Size() - bounds.Size(), Vec2(0));
    return {bounds.Min - spare * _content->Pivot(), bounds.Max + spare * (1.0f - _content->Pivot())};
}

// How far the content would be past its ends after moving by `shift`.
Vec2 ScrollView::Overshoot(Vec2 shift) const {
    if (MovementType == Movement::Unrestricted) return {0, 0};
    const Rect bounds = ContentBounds();
    const Rect& view = Viewport().GetRect();
    Vec2 overshoot{0, 0};
    for (const Axis axis : {kHorizontal, kVertical}) {
        if (!Scrolls(axis)) continue;
        // The bounds are never smaller than the view, so at most one of the two gaps is positive.
        // The result is signed so that subtracting it from the shift puts the content exactly at
        // its end.
        const float gapBefore = bounds.Min[axis] + shift[axis] - view.Min[axis];
        const float gapAfter = view.Max[axis] - bounds.Max[axis] - shift[axis];
        if (gapBefore > kScrollRestingGap) overshoot[axis] = gapBefore;
        if (gapAfter > kScrollRestingGap) overshoot[axis] = -gapAfter;
    }
    return overshoot;
}

void ScrollView::MoveContent(Vec2 shift) {
    // The flags become 1 or 0, which drops movement along an axis that does not scroll.
    shift *= Vec2(Horizontal, Vertical);
    if (shift != Vec2(0)) _content->SetAnchoredPosition(_content->AnchoredPosition() + shift);
}

float ScrollView::NormalizedPosition(Axis axis) const {
    const Rect bounds = ContentBounds();
    const Rect& view = Viewport().GetRect();
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    // With nothing hidden there is nothing to divide by, and the pivot names the end at which
    // small content rests.
    if (hidden <= kScrollRestingGap) return _content->Pivot()[axis];
    return (view.Min[axis] - bounds.Min[axis]) / hidden;
}

void ScrollView::SetNormalizedPosition(Axis axis, float position) {
    if (std::isnan(position)) return;
    // Items added just before have no final place yet, and the bounds would be those of the old
    // layout.
    Layout::Flush();
    const Rect bounds = ContentBounds();
    const Rect& view = Viewport().GetRect();
    const float hidden = bounds.Size()[axis] - view.Size()[axis];

    Vec2 anchored = _content->AnchoredPosition();
    // Content of 300 in a view of 100 hides 200, so position 0.75 puts its lower end 150 below the
    // view's. The position is not clamped, and the axis moves even if it is not one that scrolls.
    anchored[axis] += view.Min[axis] - position * hidden - bounds.Min[axis];
    _content->SetAnchoredPosition(anchored);
    _velocity[axis] = 0;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    for (const Axis axis : {kHorizontal, kVertical}) SetNormalizedPosition(axis, position[axis]);
}

void ScrollView::OnDragPossible(const PointerEvent& event) {
    if (event.Button == PointerButton::Left) StopMovement();
}

bool ScrollView::WantsDrag(Vec2 direction) const {
    // The stronger direction decides, and an exact diagonal counts as vertical.
    return Scrolls(std::abs(direction.x) > std::abs(direction.y) ? kHorizontal : kVertical);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (event.Button != PointerButton::Left) return;
    _isDragging = true;
    // Taken from where the pointer was before this event's movement, so that movement is not lost
    // to the drag.
    _pointerAtDragStart = Viewport().ScreenToLocal(event.Position - event.Delta);
    _contentAtDragStart = _lastPosition = _content->AnchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!_isDragging || event.Button != PointerButton::Left) return;
    // Measured from the start of the drag instead of from the last event, so that `Stretch` is
    // applied once to the whole pull and the content stays in step with the finger when it
    // returns.
    const Vec2 wanted = _contentAtDragStart + Viewport().ScreenToLocal(event.Position) - _pointerAtDragStart;
    Vec2 shift = wanted - _content->AnchoredPosition();
    const Vec2 overshoot = Overshoot(shift);
    shift -= overshoot;
    if (MovementType == Movement::Elastic) {
        shift += Vec2(Stretch(overshoot.x, Viewport().Width()), Stretch(overshoot.y, Viewport().Height()));
    }
    MoveContent(shift);
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (event.Button == PointerButton::Left) _isDragging = false;
}

void ScrollView::OnScroll(const PointerEvent& event) {
    const float step = event.Scroll * ScrollSensitivity * kScrollPerNotch;
    const Vec2 shift = Vertical ? Vec2(0, -step) : Vec2(step, 0);
    StopMovement();
    // The wheel stops at the ends, even where a drag could stretch past them.
    MoveContent(shift - Overshoot(shift));
}

void ScrollView::LateUpdate() {
    if (!_content) return;
    // The ends are only known once the items that were added in this frame have been laid out.
    Layout::Flush();

    const float seconds = Time::UnscaledDelta();
    if (seconds > 0 && !_isDragging) Coast(seconds);
    if (seconds > 0 && _isDragging && Inertia) {
        // The speed is blended in, by a third at 60 frames a second, so one jerky frame does not
        // decide the fling. A finger that rests before it lets go brings the speed down.
        _velocity = Lerp(_velocity, (_content->AnchoredPosition() - _lastPosition) / seconds, seconds * kFlingResponse);
    }
    _lastPosition = _content->AnchoredPosition();
    ReportChange();
}

void ScrollView::Coast(float seconds) {
    const Vec2 overshoot = Overshoot({0, 0});
    if (overshoot == Vec2(0) && _velocity == Vec2(0)) return;

    Vec2 shift{0, 0};
    for (const Axis axis : {kHorizontal, kVertical}) {
        float& speed = _velocity[axis];
        if (MovementType == Movement::Elastic && overshoot[axis] != 0) {
            // `SmoothDamp` also updates the speed. An overshoot of 30 that eases to 24 gives a
            // shift of -6, back towards the end.
            shift[axis] = SmoothDamp(overshoot[axis], 0, speed, Elasticity, seconds) - overshoot[axis];
        } else {
            // The power makes the slowing independent of the frame rate: at 0.135, a speed of 1000
            // is 135 after a second, however many frames that took.
            speed = Inertia ? speed * std::pow(DecelerationRate, seconds) : 0;
            shift[axis] = speed * seconds;
        }
        if (std::abs(speed) < kScrollRestingSpeed) speed = 0;
    }
    if (MovementType == Movement::Clamped) {
        // Only the part of the step that would pass the end is taken off, and the speed on that
        // axis is dropped so that it does not keep pushing.
        const Vec2 blocked = Overshoot(shift);
        shift -= blocked;
        _velocity *= Vec2(blocked.x == 0, blocked.y == 0);
    }
    MoveContent(shift);
}

void ScrollView::ReportChange() {
    const Rect bounds = ContentBounds();
    const Rect view = Viewport().GetRect();
    if (bounds == _reportedBounds && view == _reportedView) return;
    _reportedBounds = bounds;
    _reportedView = view;

    if (_scrollbar) {
        const Axis axis = _scrollbar->GetAxis();
        const bool hidesSome = bounds.Size()[axis] > view.Size()[axis] + kScrollRestingGap;
        // A view of 100 on content of 400 gives a handle of 0.25, while 1 hides the handle. `Show`
        // raises no `OnMoved`, so this does not scroll the content in turn.
        _scrollbar->Show(NormalizedPosition(axis), hidesSome ? view.Size()[axis] / bounds.Size()[axis] : 1);
    }
    OnValueChanged.Invoke(NormalizedPosition());
}

}  // namespace orbika
