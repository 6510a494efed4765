/*
 * Sets out what the game can ask of a sound package, with a null version that plays nothing.
 * Callers name a track or sound in one of several ways and the overloads tell them apart; methods
 * that start, crossfade or fade in something return an AudioSource, and the rest return nothing.
 * In the null version the first kind return Neutral<AudioSource>() and the second call
 * PrintDebugWarning(), and it keeps no state. The clip and file types are only declared here;
 * sound_files.h defines them.
 */
#pragma once

#include <string>

#include "engine/core/math.h"
#include "framework/services/null_object.h"

namespace orbika {
class SceneObject;
}

namespace orbika::framework {

// The declarations are enough for the references and Ref members below, so users of this header
// are spared sound_files.h. Code that reads the fields of these types has to include that header
// itself.
struct AudioClip;
struct SoundFileMusicObject;
struct SoundFileObject;

// The name by which a sound package finds a track or a sound.
using SoundKey = std::string;

// What is playing, and where. A new one belongs to no object and plays nothing.
struct AudioSource {
    // Both references start out empty, and a clip counts as missing once it is gone, so test them
    // at each use and not just once when the source is returned.
    Ref<SceneObject> Owner;
    Ref<AudioClip> Clip;
};

// The contract for a sound package. A track or sound is given by its key, its index in the package's list, or its file
// object; `on` is the object that it is played on or stopped for.
class ISoundOperationsService {
public:
    virtual ~ISoundOperationsService() = default;

    // Music
    virtual AudioSource PlayMusic(const SoundKey& track) = 0;
    // Music starts by key or file object only; an index works for StopMusic, CrossfadeMusic and
    // FadeMusicIn. A plain SoundFileObject does not fit here, since the music type derives from it
    // and not the other way round.
    virtual AudioSource PlayMusic(const SoundFileMusicObject& track) = 0;
    virtual void PauseMusic() = 0;
    virtual void StopMusic() = 0;
    virtual void StopMusic(const SoundKey& track) = 0;
    virtual void StopMusic(int track) = 0;
    virtual void StopMusic(const SoundFileMusicObject& track) = 0;
    virtual AudioSource CrossfadeMusic(const SoundKey& track, float time) = 0;
    virtual AudioSource CrossfadeMusic(int track, float time) = 0;
    virtual AudioSource CrossfadeMusic(const SoundFileMusicObject& track, float time) = 0;
    virtual AudioSource FadeMusicIn(const SoundKey& track, float time, bool playFromStartPoint) = 0;
    virtual AudioSource FadeMusicIn(int track, float time, bool playFromStartPoint) = 0;
    virtual AudioSource FadeMusicIn(const SoundFileMusicObject& track, float time, bool playFromStartPoint) = 0;
    virtual void SetMusicPlaybackPosition(float time) = 0;
    // The argument's type picks the unit: SetMusicPlaybackPosition(2) means sample 2, while
    // SetMusicPlaybackPosition(2.0f) means time 2. A double such as 2.0 converts equally well to
    // both, so that call does not compile.
    virtual void SetMusicPlaybackPosition(int samples) = 0;

    // Starting sounds
    virtual AudioSource PlaySound(const SoundKey& sound, SceneObject* on) = 0;
    virtual AudioSource PlaySound(const SoundKey& sound, Vec3 position) = 0;
    virtual AudioSource PlaySound(int soundIndex) = 0;
    // Accepts a SoundFileMusicObject too, because it derives from SoundFileObject; the track then
    // goes through the sound methods and not the music ones.
    virtual AudioSource PlaySound(const SoundFileObject& sound) = 0;
    virtual AudioSource PlaySoundLoop(int soundIndex) = 0;
    virtual AudioSource PlaySoundLoop(const SoundFileObject& sound) = 0;

    // Stopping sounds
    virtual void StopAllSounds() = 0;
    virtual void StopSoundLoopAll(bool stopInstantly) = 0;
    virtual void StopSound(const SoundKey& sound, SceneObject* on) = 0;
    virtual void StopSound(int soundIndex, SceneObject* on) = 0;
    virtual void StopSound(const SoundFileObject& sound, SceneObject* on) = 0;
    virtual void StopSoundLoop(const SoundKey& sound, bool stopInstantly) = 0;
    // Pass all three arguments to stop the loop on one object. StopSoundLoop(key, on) also
    // compiles, because a pointer converts to bool, but it picks the overload above, with
    // stopInstantly true for a non-null object and false for null.
    virtual void StopSoundLoop(const SoundKey& sound, SceneObject* on, bool stopInstantly) = 0;
    // The flag comes before the object here and in the file overload, the reverse of the key
    // overload. Swapped arguments do not compile, since a bool does not convert to a pointer.
    virtual void StopSoundLoop(int soundIndex, bool stopInstantly, SceneObject* on) = 0;
    virtual void StopSoundLoop(const SoundFileObject& sound, bool stopInstantly, SceneObject* on) = 0;

    // The three channels
    virtual void SetMasterVolume(float volume) = 0;
    // A literal's type decides which overload runs: 1 comes here and 1.0f goes to the float one. A
    // double such as 0.5 fits both equally and is rejected, so write 0.5f. The sound and music
    // volumes work the same way.
    virtual void SetMasterVolume(int volume) = 0;
    virtual void SetMasterChannelMute(bool mute) = 0;
    virtual void SetSoundVolume(float volume) = 0;
    virtual void SetSoundVolume(int volume) = 0;
    virtual void SetSoundChannelMute(bool mute) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetMusicVolume(int volume) = 0;
    virtual void SetMusicChannelMute(bool mute) = 0;
    virtual void ApplyVolumeGlobal() = 0;
    virtual void ApplySoundVolume() = 0;
    virtual void ApplyMusicVolume() = 0;
};

// Overrides each overload of the contract. A pure virtual method added there needs an override
// here too, or this class turns abstract and can no longer be created.
class NullSoundOperationsService : public NullObject, public ISoundOperationsService {
public:
    AudioSource PlayMusic(const SoundKey&) override { return Neutral<AudioSource>(); }
    AudioSource PlayMusic(const SoundFileMusicObject&) override { return Neutral<AudioSource>(); }
    void PauseMusic() override { PrintDebugWarning(); }
    void StopMusic() override { PrintDebugWarning(); }
    void StopMusic(const SoundKey&) override { PrintDebugWarning(); }
    void StopMusic(int) override { PrintDebugWarning(); }
    void StopMusic(const SoundFileMusicObject&) override { PrintDebugWarning(); }
    AudioSource CrossfadeMusic(const SoundKey&, float) override { return Neutral<AudioSource>(); }
    AudioSource CrossfadeMusic(int, float) override { return Neutral<AudioSource>(); }
    AudioSource CrossfadeMusic(const SoundFileMusicObject&, float) override { return Neutral<AudioSource>(); }
    AudioSource FadeMusicIn(const SoundKey&, float, bool) override { return Neutral<AudioSource>(); }
    AudioSource FadeMusicIn(int, float, bool) override { return Neutral<AudioSource>(); }
    AudioSource FadeMusicIn(const SoundFileMusicObject&, float, bool) override { return Neutral<AudioSource>(); }
    void SetMusicPlaybackPosition(float) override { PrintDebugWarning(); }
    void SetMusicPlaybackPosition(int) override { PrintDebugWarning(); }

    AudioSource PlaySound(const SoundKey&, SceneObject*) override { return Neutral<AudioSource>(); }
    AudioSource PlaySound(const SoundKey&, Vec3) override { return Neutral<AudioSource>(); }
    AudioSource PlaySound(int) override { return Neutral<AudioSource>(); }
    AudioSource PlaySound(const SoundFileObject&) override { return Neutral<AudioSource>(); }
    AudioSource PlaySoundLoop(int) override { return Neutral<AudioSource>(); }
    AudioSource PlaySoundLoop(const SoundFileObject&) override { return Neutral<AudioSource>(); }

    void StopAllSounds() override { PrintDebugWarning(); }
    void StopSoundLoopAll(bool) override { PrintDebugWarning(); }
    void StopSound(const SoundKey&, SceneObject*) override { PrintDebugWarning(); }
    void StopSound(int, SceneObject*) override { PrintDebugWarning(); }
    void StopSound(const SoundFileObject&, SceneObject*) override { PrintDebugWarning(); }
    void StopSoundLoop(const SoundKey&, bool) override { PrintDebugWarning(); }
    void StopSoundLoop(const SoundKey&, SceneObject*, bool) override { PrintDebugWarning(); }
    void StopSoundLoop(int, bool, SceneObject*) override { PrintDebugWarning(); }
    void StopSoundLoop(const SoundFileObject&, bool, SceneObject*) override { PrintDebugWarning(); }

    // The value is dropped. The contract has no way to read a volume or mute back, so a caller
    // that needs it later must keep its own copy.
    void SetMasterVolume(float) override { PrintDebugWarning(); }
    void SetMasterVolume(int) override { PrintDebugWarning(); }
    void SetMasterChannelMute(bool) override { PrintDebugWarning(); }
    void SetSoundVolume(float) override { PrintDebugWarning(); }
    void SetSoundVolume(int) override { PrintDebugWarning(); }
    void SetSoundChannelMute(bool) override { PrintDebugWarning(); }
    void SetMusicVolume(float) override { PrintDebugWarning(); }
    void SetMusicVolume(int) override { PrintDebugWarning(); }
    void SetMusicChannelMute(bool) override { PrintDebugWarning(); }
    void ApplyVolumeGlobal() override { PrintDebugWarning(); }
    void ApplySoundVolume() override { PrintDebugWarning(); }
    void ApplyMusicVolume() override { PrintDebugWarning(); }
};

}  // namespace orbika::framework
