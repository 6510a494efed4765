#pragma once

#include "engine/animation/animated.h"

namespace orbika {

// A cutscene: a clip that moves the whole stage, with cues on which its actors play clips of their own.
// docs/animation.md has the file format.
struct Timeline {
    struct Cue {
        float At = 0;
        std::string Actor;
        ClipPtr Played;
    };

    // Throws JsonError.
    static Timeline Parse(const Json& json);

    ClipPtr Stage;
    // In order of time.
    std::vector<Cue> Cues;
};

// Plays a timeline on the objects under its own, and puts them back when it stops.
class TimelinePlayer final : public Animated {
public:
    explicit TimelinePlayer(std::string_view timelinePath);

    // Starts from the beginning, unless it is playing already.
    void Play();
    void Stop();
    bool IsPlaying() const { return IsAnimating(); }

    // Raised when a timeline that was playing ends or is stopped.
    Event<> OnStopped;

private:
    struct Actor {
        std::string Name;
        Ref<SceneObject> Root;
        Rig Joints;
    };

    void Animate(float seconds) override;
    void AnimateActor(Actor& actor, double before);
    void PutBack();

    std::shared_ptr<const Timeline> _timeline;
    std::vector<Actor> _actors;
    double _played = 0;
};

}  // namespace orbika
