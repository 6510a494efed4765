/*
 * Reads clips from JSON and answers what a clip does at a given moment of play. Load finds a clip
 * in its file; Parse turns each channel's values into timed keys, repeats them around a loop's
 * seam and makes curves of them. The length and the loop flag have to be known before any track or
 * event is read, because key times are checked and spread by them. While playing, TimeAfter maps
 * the time played to a place in the clip, and CollectEvents finds the events passed on the way.
 */
#include "engine/animation/clip.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/animation/animation_assets.h"
#include "platform/log.h"

namespace orbika {
namespace {

struct ChannelName {
    std::string_view Name;
    Vec3 JointPose::*Part;
    int Axis;
};

// The order matters: channels are stored in it and the last one written wins. "scale" fills all
// three axes and comes before "sx", "sy" and "sz", so a scale of 2 with an sy of 1 gives 2, 1, 2.
constexpr ChannelName kChannelNames[] = {
    {"x", &JointPose::Offset, 0},    {"y", &JointPose::Offset, 1},    {"z", &JointPose::Offset, 2},
    {"rx", &JointPose::Degrees, 0},  {"ry", &JointPose::Degrees, 1},  {"rz", &JointPose::Degrees, 2},
    {"scale", &JointPose::Scale, 0}, {"scale", &JointPose::Scale, 1}, {"scale", &JointPose::Scale, 2},
    {"sx", &JointPose::Scale, 0},    {"sy", &JointPose::Scale, 1},    {"sz", &JointPose::Scale, 2},
};

float ReadKeyValue(const Json& json) { return json.IsBool() ? json.AsBool() : json.AsFloat(); }

float ReadKeyTime(const Json::Member& key, const Clip& clip) {
    float time = 0;
    const char* end = key.Name.data() + key.Name.size();
    const auto read = std::from_chars(key.Name.data(), end, time);
    // The whole name has to be a number, so "0.5s" fails. The negated range test also turns away
    // NaN.
    if (read.ec != std::errc() || read.ptr != end || !(time >= 0 && time <= clip.Length)) {
        key.Value.Fail("a key is a time within the clip's length");
    }
    return time;
}

// A constant, a list spread evenly over the clip, or values by time.
std::vector<Curve::Key> ReadKeys(const Json& json, const Clip& clip) {
    std::vector<Curve::Key> keys;
    if (json.IsObject()) {
        for (const Json::Member& key : json.Members())
            keys.push_back({ReadKeyTime(key, clip), ReadKeyValue(key.Value)});
        // Keys of equal time, such as "1" and "1.0", stay in the order in which they were read.
        std::ranges::stable_sort(keys, {}, &Curve::Key::Time);
    } else if (json.IsArray()) {
        // A loop's end is its start again, so it gets no value of its own: 4 values over a loop of
        // 2 s fall at 0, 0.5, 1 and 1.5. Without a loop the last falls on the end: 4 values over 3
        // s are at 0, 1, 2 and 3. The 1 keeps a single value from dividing by 0.
        const int stretches = std::max(1, clip.Loops ? json.Size() : json.Size() - 1);
        for (int i = 0; i < json.Size(); ++i) keys.push_back({clip.Length * i / stretches, ReadKeyValue(json[i])});
    } else {
        keys.push_back({0, ReadKeyValue(json)});
    }
    if (keys.empty()) json.Fail("a channel needs a value");
    return keys;
}

// Repeats the keys before and after a looping clip, so that the curve is as smooth at the seam as anywhere. Keys at
// both very ends are left alone: they may differ, as those of a full turn do.
std::vector<Curve::Key> Wrapped(const std::vector<Curve::Key>& keys, const Clip& clip) {
    if (!clip.Loops || keys.size() < 2 || keys.back().Time - keys.front().Time >= clip.Length) return keys;
    std::vector<Curve::Key> wrapped;
    // Rising shifts keep the keys in order: 0 and 1 in a loop of 2 s become -2, -1, 0, 1, 2 and 3.
    for (const float shift : {-clip.Length, 0.0f, clip.Length}) {
        for (const Curve::Key& key : keys) wrapped.push_back({key.Time + shift, key.Value});
    }
    return wrapped;
}

// Each value holds until the next key.
Curve Stepped(const std::vector<Curve::Key>& keys) {
    std::vector<Curve::Key> steps;
    for (const Curve::Key& key : keys) {
        // Repeating the old value at the new key's time leaves no slope: 1 at 0 s and 0 at 3 s
        // become 1 at 0, 1 at 3 and 0 at 3.
        if (!steps.empty()) steps.push_back({key.Time, steps.back().Value});
        steps.push_back(key);
    }
    return Curve(std::move(steps));
}

Clip::Track ReadTrack(const std::string& joint, const Json& json, const Clip& clip) {
    RejectUnknownMembers(json, {"x", "y", "z", "rx", "ry", "rz", "scale", "sx", "sy", "sz", "active", "linear"});
    Clip::Track track{.Joint = joint};
    const bool linear = json.GetBool("linear");
    for (const auto& [name, part, axis] : kChannelNames) {
        const Json* values = json.Find(name);
        if (!values) continue;
        std::vector<Curve::Key> keys = Wrapped(ReadKeys(*values, clip), clip);
        track.Channels.push_back({part, axis, linear ? Curve(std::move(keys)) : Curve::Smooth(std::move(keys))});
    }
    if (const Json* active = json.Find("active")) track.Active = Stepped(Wrapped(ReadKeys(*active, clip), clip));
    return track;
}

struct ClipFile {
    static ClipFile Parse(const Json& json) {
        ClipFile file;
        for (const auto& [name, clip] : json.Members()) {
            RejectUnknownMembers(clip, {"length", "loop", "tracks", "events"});
            file.Clips.push_back(std::make_shared<const Clip>(Clip::Parse(name, clip)));
        }
        return file;
    }

    std::vector<ClipPtr> Clips;
};

}  // namespace

ClipPtr Clip::Load(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash != path.npos) {
        const auto file = LoadAnimationAsset<ClipFile>(path.substr(0, slash));
        if (!file) return nullptr;
        for (const ClipPtr& clip : file->Clips) {
            if (clip->Name == path.substr(slash + 1)) return clip;
        }
    }
    Log::Fault("There is no clip \"{}\"", path);
    return nullptr;
}

Clip Clip::Parse(std::string name, const Json& json) {
    Clip clip{.Name = std::move(name), .Length = json["length"].AsFloat(), .Loops = json.GetBool("loop")};
    // Written as a negation so that NaN fails too. Later steps divide by the length.
    if (!(clip.Length > 0)) json["length"].Fail("the length must be above 0");
    for (const auto& [joint, track] : json.Optional("tracks").Members()) {
        clip.Tracks.push_back(ReadTrack(joint, track, clip));
    }
    for (const Json::Member& event : json.Optional("events").Members()) {
        clip.Events.push_back({ReadKeyTime(event, clip), event.Value.AsString()});
    }
    std::ranges::stable_sort(clip.Events, {}, &Mark::Time);
    return clip;
}

// In a loop of 2 s, 5 s played gives 1, and -0.5 gives 1.5 because floor rounds down.
float Clip::TimeAfter(double played) const {
    return static_cast<float>(Loops ? played - std::floor(played / Length) * Length : std::min<double>(played, Length));
}

void Clip::CollectEvents(double from, double to, std::vector<std::string>& names) const {
    if (Events.empty() || !(to > from)) return;
    // A step longer than the loop is cut to its last pass: 1 to 7 in a loop of 2 s is read as 5 to
    // 7.
    if (Loops) from = std::max(from, to - Length);
    const double loopStart = Loops ? std::floor(from / Length) * Length : 0;
    for (int loop = Loops ? -1 : 0; loop <= (Loops ? 1 : 0); ++loop) {
        for (const Mark& event : Events) {
            // Going from 1.5 to 2.5 in a loop of 2 s, an event at 1.75 is met in pass 0 and one at
            // 0.25 in pass 1, at 2.25. Passes run in order, so the names do too.
            const double time = loopStart + loop * static_cast<double>(Length) + event.Time;
            // An event on the very first frame counts too.
            const bool ahead = time > from || (from == 0 && time == 0 && loop == 0);
            if (ahead && time <= to) names.push_back(event.Name);
        }
    }
}

}  // namespace orbika
