#pragma once

#include <initializer_list>

#include "engine/animation/clip.h"
#include "engine/records/json.h"
#include "engine/resources/resources.h"

// What the readers of clips, animator graphs and timelines share.
namespace orbika {

// A misspelt member would otherwise just not move anything. Throws JsonError.
void RejectUnknownMembers(const Json& object, std::initializer_list<std::string_view> known);
// The clip of that name in `file`, or at that path if the name has a '/'. Throws JsonError.
ClipPtr ReadClipName(const Json& name, std::string_view file);
// Reports a missing or malformed file.
void ParseAnimationFile(std::string_view path, const std::function<void(const Json&)>& parse);

template <class T>
std::shared_ptr<const T> LoadAnimationAsset(std::string_view path) {
    return Resources::Cached<T>(path, [path] {
        std::shared_ptr<T> asset;
        ParseAnimationFile(path, [&asset](const Json& json) { asset = std::make_shared<T>(T::Parse(json)); });
        return asset;
    });
}

}  // namespace orbika
