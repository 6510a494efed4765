/*
 * Builds an AnimatorGraph from JSON and turns the parameter and state names in it into indices.
 * The order in Read matters: parameters come first because states refer to them, all states exist
 * before a transition names one, and shared transitions are added before a state's own so that
 * they are tried earlier. An unknown member, an unresolved name or a malformed comparison fails
 * the whole read, so no half-built graph gets out.
 */
#include "engine/animation/animator_graph.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

#include "engine/animation/animation_assets.h"

namespace orbika {
namespace {

constexpr float kDefaultFadeSeconds = 0.15f;

template <class Named>
std::optional<int> IndexByName(const std::vector<Named>& items, std::string_view name) {
    // The first of several equal names wins, so a later namesake cannot be reached by name.
    const auto found = std::ranges::find(items, name, &Named::Name);
    if (found == items.end()) return {};
    return found - items.begin();
}

// Where the format takes a list, a single value stands for a list of one.
std::vector<Json> OneOrMany(const Json& json) {
    // Null is not wrapped, or a member that was left out would become a list with one null in it.
    return json.IsArray() || json.IsNull() ? json.Items() : std::vector<Json>{json};
}

class GraphReader {
public:
    explicit GraphReader(const Json& json)
        : _json(json), _clipFile(json.GetString("clips")), _fade(json.GetFloat("fade", kDefaultFadeSeconds)) {}

    AnimatorGraph Read() {
        RejectUnknownMembers(_json, {"clips", "fade", "body", "parameters", "states", "any"});
        _graph.BodyJoint = _json.GetString("body");
        for (const auto& [name, value] : _json.Optional("parameters").Members()) ReadParameter(name, value);

        const Json& states = _json["states"];
        if (states.Members().empty()) states.Fail("there must be at least one state");
        for (const auto& [name, state] : states.Members()) _graph.States.push_back(ReadState(name, state));

        for (const Json& transition : OneOrMany(_json.Optional("any"))) ReadSharedTransition(transition);
        for (size_t i = 0; i < _graph.States.size(); ++i) {
            // States were added in member order, so member i is still state i.
            for (const Json& transition : OneOrMany(states.Members()[i].Value.Optional("next"))) {
                RejectUnknownMembers(transition, {"to", "if", "after", "fade"});
                _graph.States[i].Transitions.push_back(ReadTransition(transition));
            }
        }
        // Without the move a member would be copied. It leaves the reader's graph spent, so Read
        // is good for one call.
        return std::move(_graph);
    }

private:
    void ReadParameter(const std::string& name, const Json& value) {
        if (value.IsString() && value.AsString() == "trigger") {
            _graph.Parameters.push_back({name, 0, true});
        } else {
            // Parameters are all kept as floats: true becomes 1, false becomes 0.
            _graph.Parameters.push_back({name, value.IsBool() ? value.AsBool() : value.AsFloat()});
        }
    }

    AnimatorGraph::State ReadState(const std::string& name, const Json& json) const {
        RejectUnknownMembers(json, {"clip", "variant", "length", "speed", "behaviours", "next"});
        AnimatorGraph::State state{.Name = name, .Behaviours = OneOrMany(json.Optional("behaviours"))};
        for (const Json& clip : OneOrMany(json.Optional("clip"))) state.Clips.push_back(ReadClipName(clip, _clipFile));
        if (const Json* variant = json.Find("variant")) {
            state.VariantParameter = ParameterNamed(variant->AsString(), *variant);
        }
        if (const Json* length = json.Find("length")) state.Length = length->AsFloat();

        const Json& speed = json.Optional("speed");
        // A string names the parameter that gives the speed and a number is the speed itself; with
        // neither, Speed stays 1.
        if (speed.IsString()) {
            state.SpeedParameter = ParameterNamed(speed.AsString(), speed);
        } else if (!speed.IsNull()) {
            state.Speed = speed.AsFloat();
        }
        return state;
    }

    // Applies to the states listed under "from", or else to all but its own end and those under "except".
    void ReadSharedTransition(const Json& json) {
        RejectUnknownMembers(json, {"to", "if", "after", "fade", "from", "except"});
        const AnimatorGraph::Transition transition = ReadTransition(json);
        // With the states idle, run and hit, a transition to hit without "from" starts as true for
        // all three and ends as true, true, false, so idle and run each get a copy. With "from"
        // all start as false.
        std::vector<bool> applies(_graph.States.size(), !json.Has("from"));
        // The target is cleared before "from" is read, so a state listed there may lead back to
        // itself. "except" is read last and wins over both.
        applies[transition.To] = false;
        for (const Json& state : OneOrMany(json.Optional("from"))) applies[StateNamed(state)] = true;
        for (const Json& state : OneOrMany(json.Optional("except"))) applies[StateNamed(state)] = false;
        for (size_t i = 0; i < applies.size(); ++i) {
            if (applies[i]) _graph.States[i].Transitions.push_back(transition);
        }
    }

    AnimatorGraph::Transition ReadTransition(const Json& json) const {
        AnimatorGraph::Transition transition{.To = StateNamed(json["to"]), .Fade = json.GetFloat("fade", _fade)};
        for (const Json& text : OneOrMany(json.Optional("if"))) transition.Conditions.push_back(ReadCondition(text));
        // Without conditions the state plays through one full length before it moves on; with them
        // the default is 0, so they can take effect at once. An explicit "after" replaces either
        // default.
        transition.After = json.GetFloat("after", transition.Conditions.empty() ? 1 : 0);
        return transition;
    }

    AnimatorGraph::Condition ReadCondition(const Json& json) const {
        using enum AnimatorGraph::Comparison;
        // The spaces belong to the signs: "speed > 0.5" splits into speed, Greater and 0.5, but
        // "speed>0.5" matches none and is looked up whole as a parameter name.
        constexpr std::pair<std::string_view, AnimatorGraph::Comparison> kSigns[] = {
            {" == ", Equal}, {" != ", Unequal}, {" < ", Less}, {" > ", Greater}};

        const std::string_view text = json.AsString();
        for (const auto& [sign, test] : kSigns) {
            const size_t at = text.find(sign);
            if (at == text.npos) continue;
            float value = 0;
            const char* end = text.data() + text.size();
            const auto read = std::from_chars(text.data() + at + sign.size(), end, value);
            // The number must reach the end of the text, so "speed > 1x" fails. So does a second
            // space before the number, which from_chars does not skip.
            if (read.ec != std::errc() || read.ptr != end) json.Fail("a comparison ends with a number");
            return {ParameterNamed(text.substr(0, at), json), test, value};
        }
        // "!grounded" holds only while the parameter is exactly 0, and the bare name holds for any
        // other value, negative ones included.
        if (text.starts_with('!')) return {ParameterNamed(text.substr(1), json), Equal, 0};
        return {ParameterNamed(text, json), Unequal, 0};
    }

    // `place` serves only the error, which is raised on the JSON value that used the name.
    int ParameterNamed(std::string_view name, const Json& place) const {
        const std::optional<int> index = _graph.FindParameter(name);
        if (!index) place.Fail(fmt::format("there is no parameter \"{}\"", name));
        return *index;
    }

    int StateNamed(const Json& name) const {
        const std::optional<int> index = _graph.FindState(name.AsString());
        if (!index) name.Fail(fmt::format("there is no state \"{}\"", name.AsString()));
        return *index;
    }

    // Only a reference, so the JSON has to outlive the reader.
    const Json& _json;
    std::string _clipFile;
    float _fade;
    AnimatorGraph _graph;
};

}  // namespace

AnimatorGraphPtr AnimatorGraph::Load(std::string_view path) { return LoadAnimationAsset<AnimatorGraph>(path); }

AnimatorGraph AnimatorGraph::Parse(const Json& json) { return GraphReader(json).Read(); }

std::optional<int> AnimatorGraph::FindParameter(std::string_view name) const { return IndexByName(Parameters, name); }

std::optional<int> AnimatorGraph::FindState(std::string_view name) const { return IndexByName(States, name); }

}  // namespace orbika
