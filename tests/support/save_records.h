#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/records/json.h"
#include "persistence/api/save_service.h"

namespace orbika::test {

// The text of the save under `key`, as plain JSON, with its record changed by `edit`: written to the save's file, which
// loads plain too, it is what the next start reads. None, with a failure, where the save is not there or `edit` says
// that it could not make its change.
inline std::optional<std::string> SaveEdited(persistence::ISaveService& saves, const std::string& key,
                                             const std::function<bool(Json& record)>& edit) {
    std::string text;
    if (!saves.TryReadJson(key, text, {})) {
        ADD_FAILURE() << "no save " << key;
        return std::nullopt;
    }
    Json file = Json::Parse(text);
    Json record = file["Save"];
    if (!edit(record)) return std::nullopt;
    file.Set("Save", record);
    return file.ToText();
}

// The text of the save under `key` with the member `name` of its record taken out, as an earlier build that lacked
// the member wrote it. None, with a failure, where the save or the member is not there.
inline std::optional<std::string> SaveWithout(persistence::ISaveService& saves, const std::string& key,
                                              std::string_view name) {
    return SaveEdited(saves, key, [&](Json& record) {
        if (record.Remove(name)) return true;
        ADD_FAILURE() << "the record of " << key << " holds no " << name;
        return false;
    });
}

}  // namespace orbika::test
