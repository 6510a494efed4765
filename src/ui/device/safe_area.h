#pragma once

#include <optional>

#include "engine/canvas/rect_transform.h"
#include "engine/data/enums.h"
#include "ui/device/runtime_platform.h"

namespace orbika::ui {

enum class SimDevice { None, iPhoneX, iPhoneXsMax, Pixel3XL_LSL, Pixel3XL_LSR };
ORBIKA_ENUM(SimDevice, None, iPhoneX, iPhoneXsMax, Pixel3XL_LSL, Pixel3XL_LSR)

// What all safe areas share: `Global<SafeAreaState>()`.
struct SafeAreaState {
    bool DebugLog = false;
    // Carries each rectangle that is applied, in pixels.
    Event<Rect> UpdateSafe;
    // Only a record of the simulator's choice.
    SimDevice Sim = SimDevice::None;
};

// Anchors its panel to the part of the screen that no notch or rounded corner covers.
class SafeArea : public Component {
public:
    // The fractions of a device's screen that are safe; all of it for `None`.
    static Rect NotchTable(SimDevice device, bool isPortrait);

    // Whether it follows the safe area along each axis, and at each edge.
    bool ConformX = true;
    bool ConformY = true;
    bool ApplyXLeft = true;
    bool ApplyXRight = true;
    bool ApplyYTop = true;
    bool ApplyYBottom = true;

private:
    void OnCreate() override;
    void Update() override { Refresh(); }
    void Refresh();
    Rect GetSafeArea(Vec2 screen) const;
    void Apply(Rect area, Vec2 screen);

    Ref<RectTransform> _panel;
    Rect _lastSafeArea{};
    // Set for a model that reports a wrong safe area.
    std::optional<SimDevice> _problematicDevice;
};

// Lets a developer step through the notch devices with the A key. Outside an editor it removes itself.
class SafeAreaSimulator : public Component {
public:
    explicit SafeAreaSimulator(RuntimePlatform platform = kRunningPlatform) : _platform(platform) {}

private:
    void OnCreate() override;
    void Update() override;

    RuntimePlatform _platform;
    size_t _simIdx = 0;
    bool _wasKeyHeld = false;
};

}  // namespace orbika::ui
