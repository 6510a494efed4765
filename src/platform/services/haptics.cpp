/*
 * Logs what would be felt, and counts it and updates the current preset, only while haptics are
 * enabled.
 */
#include "platform/services/haptics.h"

#include "platform/log.h"

namespace orbika::platform {

void Haptics::Play(HapticPreset preset) {
    // Indexed by the preset's value, so the order must follow HapticPreset: Failure is 3 and picks
    // "failure".
    constexpr const char* kNames[] = {"selection",     "success",      "warning",      "failure",    "light impact",
                                      "medium impact", "heavy impact", "rigid impact", "soft impact"};
    if (!_enabled) return;
    ++_playCount;
    _playing = preset;
    Log::Info("Haptics: {}", kNames[static_cast<int>(preset)]);
}

void Haptics::PlayEmphasis(float intensity, float sharpness) {
    if (!_enabled) return;
    ++_playCount;
    _playing.reset();
    Log::Info("Haptics: emphasis of intensity {} and sharpness {}", intensity, sharpness);
}

}  // namespace orbika::platform
