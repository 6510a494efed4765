/*
 * Reads animation assets written as JSON: the text is loaded and parsed here, the caller's
 * function builds the asset from it, and a JsonError thrown on the way ends as a log entry.
 */
#include "engine/animation/animation_assets.h"

#include <algorithm>

#include "platform/log.h"

namespace orbika {

void RejectUnknownMembers(const Json& object, std::initializer_list<std::string_view> known) {
    for (const auto& [name, value] : object.Members()) {
        if (std::ranges::find(known, name) == known.end()) value.Fail("there is no such member");
    }
}

ClipPtr ReadClipName(const Json& name, std::string_view file) {
    const std::string& text = name.AsString();
    // With the file "hero", the name "run" loads "hero/run", while "npc/walk" is used as it
    // stands.
    ClipPtr clip = Clip::Load(text.find('/') == text.npos ? fmt::format("{}/{}", file, text) : text);
    if (!clip) name.Fail("the clip cannot be loaded");
    return clip;
}

void ParseAnimationFile(std::string_view path, const std::function<void(const Json&)>& parse) {
    const std::optional<std::string> text = Resources::LoadText(path, "json");
    if (!text) return Log::Fault("There is no animation file \"{}\"", path);
    try {
        parse(Json::Parse(*text, fmt::format("{}.json", path)));
    } catch (const JsonError& error) {
        Log::Fault("{}", error.what());
    }
}

}  // namespace orbika
