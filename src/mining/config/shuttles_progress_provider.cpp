/*
 * Holds shared shuttle records by id, whether loaded from saves or added at run time, and gives
 * out the pointers, so that callers edit the same records.
 */
#include "mining/config/shuttles_progress_provider.h"

#include "persistence/api/save_service.h"

namespace orbika::mining {

std::vector<ShuttleSavePtr> ShuttlesProgressProvider::GetShuttlesProgress() const {
    std::vector<ShuttleSavePtr> records;
    records.reserve(_saves.size());
    for (const auto& [id, record] : _saves) records.push_back(record);
    return records;
}

void ShuttlesProgressProvider::LoadShuttle(persistence::ISaveService& saveService, const std::string& shuttleId) {
    // A record already held is kept, so loading again cannot replace progress made since.
    if (_saves.contains(shuttleId)) return;
    std::optional<SpaceShuttleSaveData> saved = saveService.Load<SpaceShuttleSaveData>(shuttleId);
    if (!saved) return;
    saved->Id = shuttleId;
    _saves[shuttleId] = std::make_shared<SpaceShuttleSaveData>(std::move(*saved));
    _hasDataToRestore = true;
}

// Replaces a record with the same id and, unlike LoadShuttle, leaves HasDataToRestore as it was.
void ShuttlesProgressProvider::AddShuttle(ShuttleSavePtr saveData) {
    const std::string id = saveData->Id;
    _saves[id] = std::move(saveData);
}

void ShuttlesProgressProvider::Initialize(persistence::ISaveService& saveService,
                                          const std::vector<std::string>& shuttleIds) {
    for (const std::string& id : shuttleIds) LoadShuttle(saveService, id);
}

}  // namespace orbika::mining
