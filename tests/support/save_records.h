#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/records/json.h"
#include "persistence/api/save_service.h"

namespace orbika::test {

// The text of the save under `key`, as plain JSON, with the member `name` of its record taken out, as an earlier build
// that lacked the member wrote it: written to the save's file, which loads plain too, it is what the next start reads.
// None, with a failure, where the save or the member is not there.
inline std::optional<std::string> SaveWithout(persistence::ISaveService& saves, const std::string& key,
                                              std::string_view name) {
    std::string text;
    if (!saves.TryReadJson(key, text, {})) {
        ADD_FAILURE() << "no save " << key;
        return std::nullopt;
    }
    Json file = Json::Parse(text);
    Json record = file["Save"];
    if (!record.Remove(name)) {
        ADD_FAILURE() << "the record of " << key << " holds no " << name;
        return std::nullopt;
    }
    file.Set("Save", record);
    return file.ToText();
}

}  // namespace orbika::test
