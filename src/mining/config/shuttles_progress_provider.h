#pragma once

#include "engine/core/object.h"
#include "engine/data/ordered_map.h"
#include "mining/api/shuttle_saves.h"

namespace orbika::persistence {
class ISaveService;
}

namespace orbika::mining {

// The records of the shuttle slots, as the module commands load or make them.
class ShuttlesProgressProvider : public Object, public ISpaceShuttlesProgress {
public:
    bool HasDataToRestore() const override { return _hasDataToRestore; }
    bool HaveShuttleSaves(const std::string& shuttleId) const override { return _saves.contains(shuttleId); }
    ShuttleSavePtr GetShuttleProgress(const std::string& shuttleId) const override { return _saves.at(shuttleId); }
    std::vector<ShuttleSavePtr> GetShuttlesProgress() const override;

    // Registers the record saved under that key, if there is one. The record keeps the key as its id whatever its
    // file says, so that it is written back where it was read.
    void LoadShuttle(persistence::ISaveService& saveService, const std::string& shuttleId);
    void AddShuttle(ShuttleSavePtr saveData);
    void Initialize(persistence::ISaveService& saveService, const std::vector<std::string>& shuttleIds);

private:
    OrderedMap<std::string, ShuttleSavePtr> _saves;
    bool _hasDataToRestore = false;
};

}  // namespace orbika::mining
