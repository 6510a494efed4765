/*
 * Plays one of its clips on its object: Play chooses the clip and rewinds, and Animate then moves
 * the time, poses the joints through the rig and raises the events passed.
 */
#include "engine/animation/clip_player.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace orbika {

ClipPlayer::ClipPlayer(std::string_view clipPath, Starts starts) : _starts(starts) { AddClip(Clip::Load(clipPath)); }

void ClipPlayer::AddClip(ClipPtr clip) {
    // Keeps null out of the list, whose clips Play reads unchecked.
    if (clip) _clips.push_back(std::move(clip));
}

bool ClipPlayer::Play(std::string_view name) {
    const auto found =
        std::ranges::find_if(_clips, [name](const auto& clip) { return name.empty() || clip->Name == name; });
    if (found == _clips.end()) return false;
    if (IsPlaying() && *found == _current) return true;
    _current = *found;
    _played = 0;
    Rebind();
    SetAnimating(true);
    return true;
}

void ClipPlayer::OnEnable() {
    Animated::OnEnable();
    if (_starts == Starts::OnEnable && !IsPlaying()) Play();
}

void ClipPlayer::Animate(float seconds) {
    const double before = std::exchange(_played, _played + seconds * Speed);
    _current->CollectEvents(before, _played, _dueEvents);
    // Stopping leaves _current and _played alone, so the end pose is still shown below. It comes
    // before the events, so that a handler can Play the same clip again from its start.
    if (!_current->Loops && _played >= _current->Length) Stop();
    _rig.Sample(_current, GetTime(), _pose);
    _rig.Apply(GetObject(), _pose);
    RaiseEvents();
}

}  // namespace orbika
