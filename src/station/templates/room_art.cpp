/*
 * Lists the types of module that can be placed and turns each into model recipes, markers and
 * docking sockets for the templates. Measurements are read from the level 1 model.
 */
#include "station/templates/room_art.h"

#include "engine/models/models.h"
#include "engine/scene/scene_object.h"

namespace orbika::station {

const std::vector<RoomArt>& RoomArt::All() {
    static const std::vector<RoomArt> kRooms = {
        {EModuleType::CommandModule, "command", 1}, {EModuleType::PowerModule, "power", 1},
        {EModuleType::OxygenModule, "oxygen", 1},   {EModuleType::DormitoryModule, "dormitory", 1},
        {EModuleType::MiningModule, "mining", 2},   {EModuleType::SocialModule, "social", 1},
        {EModuleType::HygieneModule, "hygiene", 1}, {EModuleType::FoodModule, "food", 2},
    };
    return kRooms;
}

// Points into the static list, so the result stays valid and needs no release. All() must keep
// returning the same vector, as iterators from separate calls are compared here.
const RoomArt* RoomArt::Of(EModuleType type) {
    const auto art = std::ranges::find(All(), type, &RoomArt::Type);
    return art != All().end() ? &*art : nullptr;
}

std::string RoomArt::Level(int level) const { return fmt::format("{} level={}", _path, level); }

std::string RoomArt::Tier(const ModelMarker& slot, int tier) { return fmt::format("{} tier={}", slot.Filling, tier); }

const Model& RoomArt::Room() const { return *LoadModel(Level(1)); }

// Slots are told from sockets and other markers by the prefix alone, and keep the model's order.
std::vector<ModelMarker> RoomArt::EquipmentSlots() const {
    std::vector<ModelMarker> slots;
    for (const ModelMarker& marker : Room().Markers) {
        if (marker.Name.starts_with("equipment-")) slots.push_back(marker);
    }
    return slots;
}

// Keep this in step with ModuleBuilder, as the preview loads these recipes ahead of placing. With
// two slots and two sockets that share a door, it gives 5 levels, 8 tiers, 1 door and 1 sleeve: 15
// recipes.
std::vector<std::string> RoomArt::Recipes() const {
    std::vector<std::string> recipes;
    for (int level = 1; level <= kLevels; ++level) recipes.push_back(Level(level));
    for (const ModelMarker& slot : EquipmentSlots()) {
        for (int tier = 0; tier <= kTiers; ++tier) recipes.push_back(Tier(slot, tier));
    }
    for (const ModelMarker& socket : Sockets()) {
        if (std::ranges::count(recipes, socket.Filling) == 0) recipes.push_back(socket.Filling);
    }
    recipes.emplace_back(kSleeveModel);
    return recipes;
}

DockingSocket& AddDockingSocket(SceneObject& object, DockingSocket::Parts parts) {
    // The larger component decides the axis and its sign the polarity: (-1, 0, 0) gives Horizontal
    // and Negative, (0, 0, 1) Vertical and Positive. Only the object's local rotation counts, so
    // it must be set beforehand.
    const Vec3 outwards = object.LocalRotation() * kForward;
    const bool isHorizontal = std::abs(outwards.x) > std::abs(outwards.z);
    const bool isPositive = (isHorizontal ? outwards.x : outwards.z) > 0;
    return object.AddComponent<DockingSocket>(
        isHorizontal ? EDockingAlignment::Horizontal : EDockingAlignment::Vertical,
        isPositive ? ENeighborPolarity::Positive : ENeighborPolarity::Negative, std::move(parts));
}

}  // namespace orbika::station
