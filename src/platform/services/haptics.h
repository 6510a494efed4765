#pragma once

#include <optional>

namespace orbika::platform {

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

// The vibration motor. A desktop has none, so what would be felt is logged.
class Haptics {
public:
    // Tells whether the device can vibrate.
    bool Initialize() const { return Script.Supported; }

    // While it is off, nothing plays.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    void Play(HapticPreset preset);
    void PlayEmphasis(float intensity, float sharpness);
    void Stop() { _playing.reset(); }

    int PlayCount() const { return _playCount; }
    // The latest preset, until something else plays or it is stopped.
    std::optional<HapticPreset> LastPreset() const { return _playing; }

    struct {
        bool Supported = false;
    } Script;

private:
    bool _enabled = true;
    int _playCount = 0;
    std::optional<HapticPreset> _playing;
};

}  // namespace orbika::platform
