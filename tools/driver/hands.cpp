/*
 * Turns taps, drags, pinches and key presses into events on the host's input queue, and runs
 * frames in between so that the game takes them in. Aim finds the point for a target or explains
 * why there is none. Touch gestures pass through Perform, which sends down, moves and up by way of
 * Touch.
 */
#include "driver/hands.h"

#include "driver/screen.h"
#include "engine/input/tap_targets.h"

namespace orbika::driver {
namespace {

constexpr double kGestureSeconds = 0.25;

std::optional<Vec2> FirstTapPoint(const std::vector<Ref<SceneObject>>& objects) {
    for (const Ref<SceneObject>& object : objects) {
        if (const auto point = FindTapPoint(*object)) return point;
    }
    return std::nullopt;
}

}  // namespace

Vec2 Hands::Aim(const Word& target) {
    const auto visible = FindVisible(target);
    // The first visible match that has a tap point wins, so a covered match does not hide a free
    // one behind it in the list. What follows only finds the reason for the failure.
    if (const auto point = FirstTapPoint(visible)) return *point;
    if (visible.empty())
        throw StepFailure(FindActive(target).empty() ? "it is not there" : "it is off screen or faded");

    const auto place = PlaceOf(*visible.front());
    const Ref<SceneObject> taker = place ? TapTargetAt(place->Center()) : nullptr;
    throw StepFailure(taker ? TargetPathOf(*taker) + " would take the tap" : "nothing takes a tap there");
}

bool Hands::CanReach(const Word& target) { return FirstTapPoint(FindVisible(target)).has_value(); }

void Hands::Hold(Vec2 point, double seconds) { Perform({{point, point}}, 0, seconds); }

void Hands::HoldRightButton(double seconds) {
    _rig.Host().PushInput(platform::MouseButtonEvent{.Button = platform::MouseButton::Right, .Down = true});
    for (long frame = 0; frame < Rig::FramesIn(seconds); ++frame) _rig.RunFrame();
    _rig.Host().PushInput(platform::MouseButtonEvent{.Button = platform::MouseButton::Right, .Down = false});
    _rig.RunFrame();
}

void Hands::Drag(Vec2 from, Vec2 to, double seconds, double restSeconds) {
    Perform({{from, to}}, std::max(seconds, Rig::kFrameSeconds), restSeconds);
}

void Hands::Pinch(float pixels) {
    const Vec2 middle = _rig.WindowSize() / 2.0f;
    // For 200 pixels in a window 960 high, the fingers start 60 from the middle and end 60 + 100 =
    // 160 from it, so their gap grows from 120 to 320. A negative distance swaps the two ends.
    const Vec2 close(0, _rig.WindowSize().y / 16);
    const Vec2 apart = close + Vec2(0, std::abs(pixels) / 2);
    const auto [from, to] = pixels > 0 ? std::pair(close, apart) : std::pair(apart, close);
    Perform({{middle + from, middle + to}, {middle - from, middle - to}}, kGestureSeconds, 0);
}

void Hands::Reveal(const Word& target) {
    constexpr int kMostDrags = 40;
    constexpr float kNearEnough = 0.2f;
    constexpr float kLongestDrag = 0.4f;

    const auto found = FindActive(target);
    if (found.empty()) throw StepFailure("it is not there");
    const Ref<SceneObject>& object = found.front();
    std::optional<Vec2> lastOffset;
    for (int drag = 0; drag < kMostDrags && object; ++drag) {
        const Rect viewport = ViewportOf(*object);
        const Vec2 offset = viewport.Center() - PlaceOf(*object).value_or(viewport).Center();
        const bool arrived = glm::all(glm::lessThan(glm::abs(offset), viewport.Size() * kNearEnough));
        // A drag that changed the offset by less than a pixel also ends the loop, as at the end of
        // a list. The check after the loop decides whether the place reached is good enough.
        if (arrived || (lastOffset && glm::distance(offset, *lastOffset) < 1)) break;
        lastOffset = offset;

        const Vec2 reach = viewport.Size() * kLongestDrag;
        Drag(viewport.Center(), viewport.Center() + glm::clamp(offset, -reach, reach), kGestureSeconds,
             kGestureSeconds);
        _rig.RunFor(2 * kGestureSeconds);
    }
    if (FindVisible(target).empty()) throw StepFailure("dragging does not bring it into view");
}

void Hands::Type(const std::string& text) {
    _rig.Host().PushInput(platform::TextEvent{text});
    _rig.RunFrame();
}

void Hands::Press(platform::Key key) {
    for (const bool down : {true, false}) {
        _rig.Host().PushInput(platform::KeyEvent{key, down});
        _rig.RunFrame();
    }
}

void Hands::Perform(const std::vector<Stroke>& strokes, double seconds, double restSeconds) {
    using platform::TouchAction;
    Touch(strokes, TouchAction::Down, 0);
    const long frames = Rig::FramesIn(seconds);
    for (long frame = 1; frame <= frames; ++frame) {
        // Progress ends at exactly 1, so the last move reaches the stroke's end before the rest
        // and the release.
        Touch(strokes, TouchAction::Move, static_cast<float>(frame) / static_cast<float>(frames));
    }
    _rig.RunFor(restSeconds);
    Touch(strokes, TouchAction::Up, 1);
    // For what the release puts off until the next frame.
    _rig.RunFrame();
}

void Hands::Touch(const std::vector<Stroke>& strokes, platform::TouchAction action, float progress) {
    std::int64_t finger = 0;
    for (const Stroke& stroke : strokes) {
        const Vec2 point = glm::mix(stroke.From, stroke.To, progress);
        // Points are y up and touch events y down: in a window 960 high, y 200 is sent as 760.
        _rig.Host().PushInput(platform::TouchEvent{action, finger++, point.x, _rig.WindowSize().y - point.y});
    }
    // One frame serves all fingers, so that they land, move and lift together.
    _rig.RunFrame();
}

}  // namespace orbika::driver
