/*
 * Refits a panel's anchors when the usable part of the screen changes, which is checked on
 * creation and on every update. The area comes in pixels from the display's insets or, for certain
 * phone models, from a table of fractions scaled to the screen. What is applied is also broadcast
 * through the shared state. A separate component cycles a simulated device on a key, and that
 * choice does not feed back into the fitting.
 */
#include "ui/device/safe_area.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "platform/device.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/log.h"

namespace orbika::ui {
namespace {

constexpr std::string_view kTopNotchModels[] = {"OPPO CPH1909",     "samsung SM-A105F", "samsung SM-G973F",
                                                "samsung SM-G9700", "samsung SM-G9730", "samsung SM-G9750",
                                                "samsung SM-G975U1"};

std::optional<SimDevice> ProblematicDevice(std::string_view model) {
    if (std::ranges::count(kTopNotchModels, model) > 0) return SimDevice::Pixel3XL_LSL;
    if (model.find("s10") != model.npos || model.find("S10") != model.npos) return SimDevice::iPhoneX;
    return std::nullopt;
}

// Along an axis that needs no inset the table passes 0, 1 and 1, which gives 0 to 1. On the other,
// 102 and 2202 of 2436 give 102/2436, about 0.042, to 2304/2436, about 0.946.
Rect Fractions(Vec2 corner, Vec2 size, Vec2 screen) { return {corner / screen, (corner + size) / screen}; }

}  // namespace

Rect SafeArea::NotchTable(SimDevice device, bool isPortrait) {
    switch (device) {
        case SimDevice::iPhoneX:
            return isPortrait ? Fractions({0, 102}, {1, 2202}, {1, 2436})
                              : Fractions({132, 63}, {2172, 1062}, {2436, 1125});
        case SimDevice::iPhoneXsMax:
            return isPortrait ? Fractions({0, 102}, {1, 2454}, {1, 2688})
                              : Fractions({132, 63}, {2424, 1179}, {2688, 1242});
        case SimDevice::Pixel3XL_LSL:
            return isPortrait ? Fractions({0, 0}, {1, 2789}, {1, 2960}) : Fractions({0, 0}, {2789, 1}, {2960, 1});
        case SimDevice::Pixel3XL_LSR:
            return isPortrait ? Fractions({0, 0}, {1, 2789}, {1, 2960}) : Fractions({171, 0}, {2789, 1}, {2960, 1});
        default: return {{0, 0}, {1, 1}};
    }
}

void SafeArea::OnCreate() {
    _panel = RectTransform::Find(GetObject());
    if (!_panel) {
        Log::Error("Cannot apply safe area - no RectTransform found on {}", GetObject().Name());
        return GetObject().Destroy();
    }
    _problematicDevice = ProblematicDevice(CurrentHost().Device().Model);
    Refresh();
}

void SafeArea::Refresh() {
    const Vec2 screen = World::Current().ScreenSize();
    const Rect area = GetSafeArea(screen);
    if (_panel && area != _lastSafeArea) Apply(area, screen);
}

Rect SafeArea::GetSafeArea(Vec2 screen) const {
    if (_problematicDevice) {
        const Rect fractions = NotchTable(*_problematicDevice, screen.y > screen.x);
        return {fractions.Min * screen, fractions.Max * screen};
    }
    const platform::Display::Insets& unsafe = CurrentHost().Display().Unsafe;
    // Insets count inward from the edges, with y from the bottom: on 1080 by 1920 with a top inset
    // of 80, the upper corner is (1080, 1840).
    return {Vec2(unsafe.Left, unsafe.Bottom), screen - Vec2(unsafe.Right, unsafe.Top)};
}

void SafeArea::Apply(Rect area, Vec2 screen) {
    // Stored before the axis switches alter it, since Refresh compares against the unaltered area;
    // stored later, a panel with an axis off could be applied again on every update.
    _lastSafeArea = area;
    if (!ConformX) area = {{0, area.Min.y}, {screen.x, area.Max.y}};
    if (!ConformY) area = {{area.Min.x, 0}, {area.Max.x, screen.y}};

    const Vec2 min = area.Min / screen;
    const Vec2 max = area.Max / screen;
    // An edge that is switched off goes to the screen's own edge, 0 or 1. The event below still
    // carries the inset there, as the edge switches touch the anchors alone.
    _panel->SetAnchors({ApplyXLeft ? min.x : 0, ApplyYBottom ? min.y : 0},
                       {ApplyXRight ? max.x : 1, ApplyYTop ? max.y : 1});

    const SafeAreaState& shared = Global<SafeAreaState>();
    shared.UpdateSafe.Invoke(area);
    if (shared.DebugLog) {
        Log::Info("New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}", GetObject().Name(),
                  area.Min.x, area.Min.y, area.Width(), area.Height(), screen.x, screen.y);
    }
}

void SafeAreaSimulator::OnCreate() {
    if (!IsEditor(_platform)) Destroy();
}

void SafeAreaSimulator::Update() {
    const bool isHeld = Input::Current().IsKeyHeld(Key::A);
    // Acts on the release: the key was held at the last update and is not now, so a long press
    // moves on by one device.
    if (!std::exchange(_wasKeyHeld, isHeld) || isHeld) return;

    const std::vector<SimDevice> sims = EnumValues<SimDevice>();
    _simIdx = (_simIdx + 1) % sims.size();
    Global<SafeAreaState>().Sim = sims[_simIdx];
    Log::Info("Switched to sim device {} with debug key 'A'", sims[_simIdx]);
}

}  // namespace orbika::ui
