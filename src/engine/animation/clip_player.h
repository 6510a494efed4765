#pragma once

#include "engine/animation/animated.h"

namespace orbika {

// Plays one clip at a time on its object: a fan, a conveyor, an opening lid.
class ClipPlayer final : public Animated {
public:
    // Whether the first clip starts by itself each time that the player is switched on.
    enum class Starts { OnEnable, OnRequest };

    ClipPlayer() = default;
    explicit ClipPlayer(std::string_view clipPath, Starts starts = Starts::OnEnable);
    void AddClip(ClipPtr clip);

    // Plays the first clip, or the one of that name, from its start; one that is already playing goes on.
    // False when there is no such clip.
    bool Play(std::string_view name = {});
    // Leaves the joints where they are.
    void Stop() { SetAnimating(false); }
    bool IsPlaying() const { return IsAnimating(); }

    // Seconds into the clip
    float GetTime() const { return _current ? _current->TimeAfter(_played) : 0; }
    void SetTime(float seconds) { _played = seconds; }
    float Speed = 1;

private:
    void OnEnable() override;
    void Animate(float seconds) override;

    std::vector<ClipPtr> _clips;
    ClipPtr _current;
    Starts _starts = Starts::OnRequest;
    double _played = 0;
};

}  // namespace orbika
