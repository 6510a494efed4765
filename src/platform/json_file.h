#pragma once

// For the platform's own sources only: the JSON library is slow to compile.
#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/log.h"

namespace orbika::platform {

using JsonValue = nlohmann::ordered_json;

// The object in a file. It is empty when the file is missing and, after a warning, when it is damaged.
inline JsonValue ReadJsonObject(const Files& files, std::string_view path) {
    try {
        const auto text = files.Read(path, kMostRecordBytes);
        if (!text) return JsonValue::object();
        JsonValue value = JsonValue::parse(*text);
        if (value.is_object()) return value;
        Log::Warning("{} is ignored: it holds no JSON object", files.FullPath(path));
    } catch (const JsonValue::parse_error& error) {
        // The library's own message quotes the text, which may hold a key.
        Log::Warning("{} is ignored: malformed JSON at byte {}", files.FullPath(path), error.byte);
    } catch (const std::exception& error) {
        Log::Warning("{} is ignored: {}", files.FullPath(path), error.what());
    }
    return JsonValue::object();
}

// One line of JSON. Bytes that are not UTF-8 are replaced.
inline std::string JsonLine(const JsonValue& value) {
    return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace) + '\n';
}

}  // namespace orbika::platform
