/*
 * Works out which clips a SoundFileObject really has, passing over library entries whose clip is
 * gone, and picks the pitch for one playback.
 */
#include "framework/services/sound_files.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/data/random.h"

namespace orbika::framework {
namespace {

constexpr float kMaxPitch = 3;

bool IsClipPresent(const Ref<AudioClip>& clip) { return static_cast<bool>(clip); }

}  // namespace

Ref<AudioClip> SoundFileObject::GetFirstAvailableFile() const {
    if (!UseLibrary) return File;
    const auto found = std::ranges::find_if(Files, IsClipPresent);
    return found == Files.end() ? Ref<AudioClip>() : *found;
}

int SoundFileObject::GetFileCount() const {
    if (!UseLibrary) return File ? 1 : 0;
    return static_cast<int>(std::ranges::count_if(Files, IsClipPresent));
}

bool SoundFileObject::HasAudioClip(const Ref<AudioClip>& clip) const {
    return clip == File || std::find(Files.begin(), Files.end(), clip) != Files.end();
}

int SoundFileObject::Compare(const SoundFileObject* x, const SoundFileObject* y) {
    return x && y ? x->SafeName.compare(y->SafeName) : 0;
}

float SoundFileObject::GetRandomPitch() const {
    float pitch = StartingPitch;
    if (!IgnoreTimeScale) {
        // Returns before the random shift, which could otherwise lift a stopped clock's pitch
        // above 0.
        if (Time::Scale() == 0) return 0;
        pitch *= Time::Scale();
    }
    if (PitchShift <= 0) return pitch;
    // With StartingPitch 1, time scale 2 and PitchShift 0.05, the result lies between 1.95 and
    // 2.05.
    return std::clamp(pitch + Random::Range(-PitchShift, PitchShift), 0.0f, kMaxPitch);
}

}  // namespace orbika::framework
