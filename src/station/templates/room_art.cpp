#include "station/templates/room_art.h"

#include "engine/models/models.h"
#include "engine/scene/scene_object.h"

namespace orbika::station {

std::string RoomArt::Level(int level) const { return fmt::format("{} level={}", _path, level); }

std::string RoomArt::Tier(const ModelMarker& slot, int tier) { return fmt::format("{} tier={}", slot.Filling, tier); }

const Model& RoomArt::Room() const { return *LoadModel(Level(1)); }

std::vector<ModelMarker> RoomArt::EquipmentSlots() const {
    std::vector<ModelMarker> slots;
    for (const ModelMarker& marker : Room().Markers) {
        if (marker.Name.starts_with("equipment-")) slots.push_back(marker);
    }
    return slots;
}

std::vector<std::string> RoomArt::Recipes() const {
    std::vector<std::string> recipes;
    for (int level = 1; level <= kLevels; ++level) recipes.push_back(Level(level));
    for (const ModelMarker& slot : EquipmentSlots()) {
        for (int tier = 0; tier <= kTiers; ++tier) recipes.push_back(Tier(slot, tier));
    }
    return recipes;
}

DockingSocket& AddDockingSocket(SceneObject& object, DockingSocket::Parts parts) {
    const Vec3 outwards = object.LocalRotation() * kForward;
    const bool isHorizontal = std::abs(outwards.x) > std::abs(outwards.z);
    const bool isPositive = (isHorizontal ? outwards.x : outwards.z) > 0;
    return object.AddComponent<DockingSocket>(
        isHorizontal ? EDockingAlignment::Horizontal : EDockingAlignment::Vertical,
        isPositive ? ENeighborPolarity::Positive : ENeighborPolarity::Negative, std::move(parts));
}

}  // namespace orbika::station
