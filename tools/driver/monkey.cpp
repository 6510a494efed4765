#include "driver/monkey.h"

#include <fmt/ranges.h>

#include "driver/screen.h"
#include "driver/soundness.h"
#include "engine/input/tap_targets.h"

namespace orbika::driver {
namespace {

enum MoveKind { kTap, kDoubleTap, kHold, kDrag, kPinch, kAbsence };
constexpr double kMoveWeights[] = {78, 3, 4, 10, 4, 1};
constexpr float kLongestPauseSeconds = 0.6f;
constexpr float kLongestAbsenceSeconds = 2 * 24 * 3600;
// A lesson may wait a while for a shuttle to come back; a screen with nothing to tap for longer is stuck.
constexpr double kLongestWithoutTargetsSeconds = 180;

// Whether it is one of the console's or the snapshot screen's entries that quit or wipe the game.
bool IsDestructive(const SceneObject& object) {
    std::string words = object.Path() + ' ' + CaptionOf(object);
    std::ranges::transform(words, words.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto says = [&words](std::string_view word) { return words.find(word) != words.npos; };
    constexpr std::string_view kWarnings[] = {"quit", "exit", "restart", "reset", "wipe", "clear", "delete", "crash"};
    return says("snapshot") || (says("cheat") && std::ranges::any_of(kWarnings, says));
}

}  // namespace

void Monkey::Play(double seconds) {
    const long end = _rig.FramesRun() + Rig::FramesIn(seconds);
    _lastTargetFrame = _rig.FramesRun();
    while (_rig.FramesRun() < end) {
        if (!_rig.IsRunning()) throw StepFailure("the game has quit");
        Move();
        _rig.RunFor(Between(0, kLongestPauseSeconds));
        if (!_rig.IsRunning()) continue;
        if (const std::vector<std::string> faults = FindUnsoundAmounts(); !faults.empty()) {
            throw StepFailure(fmt::format("{}", fmt::join(faults, "; ")));
        }
        if (_rig.FramesRun() - _lastTargetFrame > Rig::FramesIn(kLongestWithoutTargetsSeconds)) {
            throw StepFailure("nothing could be tapped for three minutes of play");
        }
    }
}

void Monkey::Move() {
    const int kind = std::discrete_distribution(std::begin(kMoveWeights), std::end(kMoveWeights))(_chance);
    if (kind == kAbsence) {
        // From a second to days, each order of magnitude as likely as the next.
        const float seconds = std::pow(kLongestAbsenceSeconds, Between(0, 1));
        Log::Info("monkey: away {:.0f}", seconds);
        _rig.StayAway(seconds);
    } else if (kind == kPinch) {
        Log::Info("monkey: pinch");
        _hands.Pinch(Between(-0.3f, 0.3f) * _rig.WindowSize().y);
    } else if (kind == kDrag) {
        Log::Info("monkey: drag");
        const Vec2 from = PickPoint();
        const Vec2 to = PickPoint();
        // One that is too short would be a tap on something unchecked.
        if (glm::distance(from, to) > _rig.WindowSize().x / 8) _hands.Drag(from, to, Between(0.1f, 0.6f));
    } else if (const auto point = PickTarget()) {
        const Ref<SceneObject> tapped = TapTargetAt(*point);
        kind == kHold ? _hands.Hold(*point, Between(0.5f, 2)) : _hands.Tap(*point);
        if (kind == kDoubleTap && _rig.IsRunning() && TapTargetAt(*point) == tapped) _hands.Tap(*point);
    }
}

std::optional<Vec2> Monkey::PickTarget() {
    std::vector<TapTarget> targets = ListTapTargets();
    std::erase_if(targets, [](const TapTarget& target) { return IsDestructive(*target.Target); });
    if (!targets.empty()) _lastTargetFrame = _rig.FramesRun();

    // Now and then a bare spot, as some screens wait for a touch anywhere.
    const std::size_t pick = _chance() % (targets.size() + 1);
    if (pick == targets.size()) {
        const Vec2 point = PickPoint();
        const Ref<SceneObject> taker = TapTargetAt(point);
        if (taker && IsDestructive(*taker)) return std::nullopt;
        Log::Info("monkey: tap-at {:.0f} {:.0f}", point.x, _rig.WindowSize().y - point.y);
        return point;
    }
    Log::Info("monkey: tap {}", TargetPathOf(*targets[pick].Target));
    return targets[pick].Point;
}

Vec2 Monkey::PickPoint() { return Vec2{Between(0, 1), Between(0, 1)} * _rig.WindowSize(); }

}  // namespace orbika::driver
