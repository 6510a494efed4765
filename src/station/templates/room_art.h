#pragma once

#include <string>
#include <vector>

#include "engine/models/model.h"
#include "station/api/docking_socket.h"
#include "station/api/module_type.h"

namespace orbika::station {

// The models of one type of module, and the measurements that its templates take from them.
class RoomArt {
public:
    static constexpr int kLevels = 5;
    // Tier 0 is the mark on the floor where nothing has been bought yet.
    static constexpr int kTiers = 3;
    static constexpr float kCellSize = 15;
    static constexpr float kHullWidth = 13.5f;
    static constexpr const char* kSleeveModel = "Models/Station/sleeve";

    RoomArt(EModuleType type, std::string_view name, int cells)
        : Type(type), Cells(cells), _path("Models/Modules/" + std::string(name)) {}

    // Every type of module that is placed, with its art; null for any other type.
    static const std::vector<RoomArt>& All();
    static const RoomArt* Of(EModuleType type);

    EModuleType Type;
    // The second one lies along +z.
    int Cells;

    // Recipes
    std::string Level(int level) const;
    static std::string Tier(const ModelMarker& slot, int tier);
    // All that a placed module is made of: its levels, every tier of its equipment, and its doors and sleeves.
    std::vector<std::string> Recipes() const;

    // Markers and volumes, which are the same at every level
    const Model& Room() const;
    std::vector<ModelMarker> EquipmentSlots() const;
    std::vector<ModelMarker> Sockets() const { return Room().MarkersNamed("socket"); }
    Vec3 Center() const { return kForward * (kCellSize * (Cells - 1) / 2); }
    // The hull's footprint with that height.
    Vec3 Size(float height) const { return {kHullWidth, height, kHullWidth + kCellSize * (Cells - 1)}; }

private:
    std::string _path;
};

// Makes a socket of an object that faces out of its room.
DockingSocket& AddDockingSocket(SceneObject& object, DockingSocket::Parts parts);

void BuildPreview(SceneObject& root, const RoomArt& art);
// Its origin is the middle of the room.
void BuildConstructionEffect(SceneObject& root, const RoomArt& art);

}  // namespace orbika::station
