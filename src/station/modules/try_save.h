#pragma once

#include "persistence/api/save_service.h"
#include "platform/log.h"

namespace orbika::station {

// Saves, and only logs a failure: a full disk must not stop the station half way through loading or placing a module.
template <class T>
void TrySave(persistence::ISaveService& saves, const T& record, const std::string& key) {
    try {
        saves.Save(record, key);
    } catch (const std::exception& error) {
        Log::Error("Could not save {}: {}", key, error.what());
    }
}

}  // namespace orbika::station
