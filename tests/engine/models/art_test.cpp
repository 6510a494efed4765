/*
 * Checks the shipped models: that they load, that rooms keep to a triangle budget at several
 * levels, and that each place in a room can be reached on foot. For the last, a flood fill spreads
 * over a grid of the room's floor from the spawn marker, and every marker a crew member walks to
 * must fall on a filled square.
 */
#include <set>

#include "engine/models/models.h"
#include "engine/resources/resources.h"
#include "support/world_test.h"

namespace orbika {
namespace {

using ArtTest = test::WorldTest;

// The squares of a room's floor that a crew member can reach from the spawn point.
class ReachableFloor {
public:
    explicit ReachableFloor(const Model& room)
        : _floors(room.VolumesNamed(ModelVolume::kFloor)), _obstacles(room.VolumesNamed(ModelVolume::kObstacle)) {
        std::vector<Square> open{SquareOf(room.Marker("spawn").Position)};
        while (!open.empty()) {
            const auto [x, z] = open.back();
            open.pop_back();
            // Blocked squares are not spread from and visited ones are refused by insert, so the
            // fill ends at the edge of the floor. If the spawn point itself is blocked, nothing is
            // reached.
            if (!IsFree(Vec3{x, 0, z} * kStep) || !_reached.insert({x, z}).second) continue;
            open.insert(open.end(), {{x + 1, z}, {x - 1, z}, {x, z + 1}, {x, z - 1}});
        }
    }

    bool Contains(Vec3 point) const { return _reached.contains(SquareOf(point)); }

private:
    using Square = std::pair<int, int>;
    static constexpr float kStep = 0.2f;
    static constexpr float kCrewRadius = 0.4f;

    // Rounds to the nearest grid point: x = 1.07 is 5.35 steps and falls on square 5.
    static Square SquareOf(Vec3 point) { return {std::lround(point.x / kStep), std::lround(point.z / kStep)}; }

    bool IsFree(Vec3 point) const {
        const auto covers = [&](const Bounds& box, float margin) {
            return point.x > box.Min.x - margin && point.x < box.Max.x + margin && point.z > box.Min.z - margin &&
                   point.z < box.Max.z + margin;
        };
        // Floors are widened by a step, which bridges small gaps between floor boxes. Obstacles
        // are widened by the crew's radius, so that a walker can be treated as a point: a table
        // ending at x = 1 still blocks x = 1.2 but not x = 1.6. Heights are ignored.
        return std::ranges::any_of(_floors, [&](const Bounds& box) { return covers(box, kStep); }) &&
               std::ranges::none_of(_obstacles, [&](const Bounds& box) { return covers(box, kCrewRadius); });
    }

    std::vector<Bounds> _floors;
    std::vector<Bounds> _obstacles;
    std::set<Square> _reached;
};

// A malformed model fails the test through the fault that it logs.
TEST_F(ArtTest, EveryModelBuildsAndRoomsStayWithinTheirBudget) {
    for (const Resources::File& file : Resources::ListFiles("Models", "model")) LoadModel(file.Path);
    for (const Resources::File& file : Resources::ListFiles("Models/Modules", "model")) {
        for (const auto& [level, tier] : {std::pair{0, 0}, {1, 1}, {3, 2}, {5, 3}}) {
            const ModelPtr room = LoadModel(fmt::format("{} furnished=1 level={} tier={}", file.Path, level, tier));
            // A room with more than four sockets counts as two cells and gets the larger budget.
            const int cells = room->MarkersNamed("socket").size() > 4 ? 2 : 1;
            EXPECT_LT(room->TriangleCount(), cells == 1 ? 6500 : 10000) << file.Name << " at level " << level;
        }
    }
}

TEST_F(ArtTest, CrewCanWalkToEveryDoorAndPlaceInEveryRoom) {
    const std::vector<Resources::File> rooms = Resources::ListFiles("Models/Modules", "model");
    // Adding or removing a room means changing this number; it also keeps an empty listing from
    // passing.
    ASSERT_EQ(rooms.size(), 8u);
    for (const Resources::File& file : rooms) {
        const ModelPtr room = LoadModel(file.Path);
        const ReachableFloor floor(*room);
        for (const char* name : {"socket", "work", "bed", "seat", "queue", "queue2", "spot", "entrance"}) {
            for (const ModelMarker& marker : room->MarkersNamed(name)) {
                EXPECT_TRUE(floor.Contains(marker.Position))
                    << file.Name << ": " << name << " at " << marker.Position.x << ", " << marker.Position.z;
            }
        }
    }
}

}  // namespace
}  // namespace orbika
