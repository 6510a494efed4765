#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

// The descriptions of sounds that a sound package plays.
namespace orbika::framework {

// A recording. It counts as missing once it is gone.
struct AudioClip : Object {
    std::string Name;
};

namespace SoundServiceEnums {

enum class Priority { Music = 0, High = 64, Default = 128, Low = 192, Spam = 256 };

}  // namespace SoundServiceEnums

enum class FadeMode { None, FadeIn, FadeOut, FadeInAndOut };
enum class LoopMode { NoLooping, Looping, LoopWithLoopPoints };

struct SoundChorus {
    bool Enabled = false;
    float DryMix = 0, WetMix1 = 0, WetMix2 = 0, WetMix3 = 0;
    float Delay = 0, Rate = 0, Depth = 0;
};

struct SoundDistortion {
    bool Enabled = false;
    float DistortionLevel = 0;
};

struct SoundEcho {
    bool Enabled = false;
    float Delay = 0, DecayRatio = 0, WetMix = 0, DryMix = 0;
};

struct SoundLowPass {
    bool Enabled = false;
    float CutoffFrequency = 0, LowpassResonanceQ = 0;
};

struct SoundHighPass {
    bool Enabled = false;
    float CutoffFrequency = 0, HighpassResonanceQ = 0;
};

struct SoundReverb {
    bool Enabled = false;
    int ReverbPreset = 0;
    float DryLevel = 0, Room = 0, RoomHF = 0, RoomLF = 0;
    float DecayTime = 0, DecayHFRatio = 0;
    float ReflectionsLevel = 0, ReflectionsDelay = 0, ReverbLevel = 0, ReverbDelay = 0;
    float HFReference = 0, LFReference = 0, Diffusion = 0, Density = 0;
};

// A sound effect: one clip or a library of them, and how to play it.
struct SoundFileObject {
    void Initialize() { LastClipIndex = -1; }

    // The clips
    Ref<AudioClip> GetFile() const { return File; }
    const std::vector<Ref<AudioClip>>& GetFiles() const { return Files; }
    bool UsingLibrary() const { return UseLibrary; }
    Ref<AudioClip> GetFirstAvailableFile() const;
    int GetFileCount() const;
    bool IsLibraryEmpty() const { return GetFileCount() == 0; }
    // Looks at the single clip and the library alike, whichever is in use.
    bool HasAudioClip(const Ref<AudioClip>& clip) const;

    // Orders by SafeName; a missing object equals any other.
    static int Compare(const SoundFileObject* x, const SoundFileObject* y);
    // The pitch for one playback.
    float GetRandomPitch() const;

    Ref<AudioClip> File;
    std::vector<Ref<AudioClip>> Files;
    bool UseLibrary = false;
    bool NeverRepeat = false;
    int LastClipIndex = -1;
    std::string Category;
    float RelativeVolume = 1;
    SoundServiceEnums::Priority Priority = SoundServiceEnums::Priority::Default;
    float StartingPitch = 1;
    // Half the width of the random variation.
    float PitchShift = 0.05f;
    float Delay = 0;
    bool IgnoreTimeScale = false;
    framework::FadeMode FadeMode = framework::FadeMode::None;
    float FadeInDuration = 0;
    float FadeOutDuration = 0;
    float ClipStartPosition = 0;
    float ClipEndPosition = 0;
    bool BypassEffects = false;
    bool BypassListenerEffects = false;
    bool BypassReverbZones = false;
    std::string SafeName;
    SoundChorus ChorusFilter;
    SoundDistortion DistortionFilter;
    SoundEcho EchoFilter;
    SoundLowPass LowPassFilter;
    SoundHighPass HighPassFilter;
    SoundReverb ReverbFilter;
};

// A music track.
struct SoundFileMusicObject : SoundFileObject {
    bool ClampToLoopPoints = false;
    framework::LoopMode LoopMode = framework::LoopMode::Looping;
    float LoopStart = 0;
    float LoopEnd = 0;
    int Bpm = 120;
    Ref<AudioClip> CachedFile;
    std::string FileExtension;
};

}  // namespace orbika::framework
