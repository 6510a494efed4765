/*
 * Plays a cutscene from one file: a stage clip that moves the whole scene, and cues that start
 * clips on actors. The stage and each actor have a rig of their own, posed in that order every
 * frame from one shared clock. Events are raised once all are posed, and stopping returns every
 * rig to rest before OnStopped is raised.
 */
#include "engine/animation/timeline.h"

#include <algorithm>

#include "engine/animation/animation_assets.h"
#include "engine/scene/scene_object.h"

namespace orbika {

Timeline Timeline::Parse(const Json& json) {
    // "loop" is not among these, so the stage clip read from the same object cannot loop and the
    // timeline has an end.
    RejectUnknownMembers(json, {"length", "tracks", "events", "clips", "cues"});
    Timeline timeline{std::make_shared<const Clip>(Clip::Parse("stage", json))};
    for (const Json& cue : json.Optional("cues").Items()) {
        RejectUnknownMembers(cue, {"at", "actor", "clip"});
        const ClipPtr clip = ReadClipName(cue["clip"], json.GetString("clips"));
        timeline.Cues.push_back({cue.GetFloat("at"), cue["actor"].AsString(), clip});
    }
    std::ranges::stable_sort(timeline.Cues, {}, &Cue::At);
    return timeline;
}

TimelinePlayer::TimelinePlayer(std::string_view timelinePath) : _timeline(LoadAnimationAsset<Timeline>(timelinePath)) {
    if (!_timeline) return;
    for (const Timeline::Cue& cue : _timeline->Cues) {
        // An actor with several cues is listed once, so that its clips share one rig and one rest.
        if (std::ranges::count(_actors, cue.Actor, &Actor::Name) == 0) _actors.push_back({cue.Actor});
    }
}

void TimelinePlayer::Play() {
    if (IsPlaying()) return;
    _played = 0;
    Rebind();
    for (Actor& actor : _actors) actor.Root = FindJoint(GetObject(), actor.Name);
    SetAnimating(true);
}

void TimelinePlayer::Stop() {
    if (!IsPlaying()) return;
    // Cleared first, so that a Stop from a handler does nothing and a Play from one starts anew.
    SetAnimating(false);
    PutBack();
    OnStopped.InvokeGuarded();
}

void TimelinePlayer::PutBack() {
    _rig.Apply(GetObject(), {});
    for (Actor& actor : _actors) {
        if (actor.Root) actor.Joints.Apply(*actor.Root, {});
    }
}

void TimelinePlayer::Animate(float seconds) {
    // One that could not be loaded still ends, so that nobody waits for it.
    if (!_timeline) return Stop();

    const Clip& stage = *_timeline->Stage;
    // Held at the length, so that the last frame meets events at the very end and the test below
    // is sure to pass.
    const double before = std::exchange(_played, std::min<double>(_played + seconds, stage.Length));
    stage.CollectEvents(before, _played, _dueEvents);
    _rig.Sample(_timeline->Stage, stage.TimeAfter(_played), _pose);
    _rig.Apply(GetObject(), _pose);
    for (Actor& actor : _actors) AnimateActor(actor, before);
    RaiseEvents();
    // A handler may have destroyed this player.
    if (_played >= stage.Length && IsAlive()) Stop();
}

// An actor plays the clip of its latest cue.
void TimelinePlayer::AnimateActor(Actor& actor, double before) {
    const Timeline::Cue* latest = nullptr;
    for (const Timeline::Cue& cue : _timeline->Cues) {
        // Cues are in order of time, so the last match is the latest; of two at the same time, the
        // later in the file wins.
        if (cue.At <= _played && cue.Actor == actor.Name) latest = &cue;
    }
    if (!latest || !actor.Root || !IsPlaying()) return;
    // Times count from the cue: for one at 3, a frame from 2.9 to 3.1 covers 0 to 0.1 of the clip.
    // Starting at exactly 0 lets an event at its start count.
    latest->Played->CollectEvents(std::max(before - latest->At, 0.0), _played - latest->At, _dueEvents);
    actor.Joints.Sample(latest->Played, latest->Played->TimeAfter(_played - latest->At), _pose);
    actor.Joints.Apply(*actor.Root, _pose);
}

}  // namespace orbika
