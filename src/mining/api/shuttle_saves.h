#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orbika {
class Archive;
}

namespace orbika::mining {

// What is saved of one shuttle slot of a mining module.
struct SpaceShuttleSaveData {
    SpaceShuttleSaveData() = default;
    SpaceShuttleSaveData(int idx, std::string moduleId, int level);

    // A slot's save key: "mining-module-0-shuttle-2".
    static std::string ShuttleId(const std::string& moduleId, int idx);

    std::string Id;
    // From 0.
    int Idx = 0;
    std::string ModuleId;
    // 0 until the slot is bought.
    int Level = 0;
    // The level as the file held it, read wide, so that one past an int or past every whole type is held to the top
    // that the game sells like any other level past it; none once it has been held.
    std::optional<int64_t> SavedLevel;
    // Not written: the saved level as the file had it, where it was no number, as "NaN", or "missing" where the file
    // lacks it; none once it has been told of.
    std::string UnreadLevel;
    // Whether the file says that the slot was bought, which the game writes beside the level, from it, so that a level
    // that tells nothing never sells back what the player paid for; none where the file lacks it, as one written before
    // the mark was, where it tells nothing, and once the start has read it.
    std::optional<bool> SavedIsBought;
    // The player has sent it to an asteroid.
    bool IsAssigned = false;

    // "shuttle_1" for a module's first.
    std::string ShuttleAnalyticsId() const;

    void Fields(Archive& a);
};

using ShuttleSavePtr = std::shared_ptr<SpaceShuttleSaveData>;

// The records of all shuttle slots by their ids. They are written at quit and at every loss of focus.
class ISpaceShuttlesProgress {
public:
    virtual ~ISpaceShuttlesProgress() = default;

    // Whether any of them came from a save.
    virtual bool HasDataToRestore() const = 0;
    virtual bool HaveShuttleSaves(const std::string& shuttleId) const = 0;
    // Throws for an id that is not registered.
    virtual ShuttleSavePtr GetShuttleProgress(const std::string& shuttleId) const = 0;
    virtual std::vector<ShuttleSavePtr> GetShuttlesProgress() const = 0;
};

}  // namespace orbika::mining
