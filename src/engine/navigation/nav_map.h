#pragma once

#include <vector>

#include "engine/navigation/nav_surface.h"

namespace orbika {

// A spot on a surface. It means nothing once the map's version has changed.
struct NavPlace {
    NavSurface* Surface = nullptr;
    NavMesh::Spot Spot;

    Vec3 Position() const { return Spot.Position; }
    bool SharesIslandWith(const NavPlace& other) const {
        return Surface == other.Surface && Spot.Island == other.Spot.Island;
    }
};

// The way to a destination: corner by corner as far as the first link, and only in outline beyond it.
struct NavRoute {
    std::vector<Vec3> Corners;
    // The far end of the link at which the corners stop, if they do.
    std::optional<NavPlace> LinkEnd;
    float LengthBeyondCorners = 0;
    Vec3 End;
    // False when the destination is cut off, and the route ends as near to it as it can.
    bool IsComplete = false;
};

// All surfaces and the links between them.
class NavMap {
public:
    void Add(NavSurface& surface);
    void Remove(NavSurface& surface);
    void Add(NavLink& link);
    void Remove(NavLink& link);
    void MarkChanged() { ++_version; }
    int Version() const { return _version; }

    NavAreaMask AreaMask(std::string_view name);
    std::optional<NavPlace> Nearest(Vec3 point, float maxDistance, NavAreaMask areas = Navigation::kAllAreas,
                                    const NavSurface* except = nullptr) const;
    static std::optional<NavPlace> NearestOnIsland(const NavPlace& island, Vec3 point, float maxDistance);

    // Enters only surfaces of the given areas, but may start on any. Reuses the route's memory.
    void FindRoute(const NavPlace& from, Vec3 destination, NavAreaMask areas, NavRoute& route);

private:
    // One direction of a link, with what the last search found out about it.
    struct Passage {
        NavPlace Entry;
        NavPlace Exit;
        float Cost = 0;
        const Passage* First = nullptr;
        bool IsSettled = false;
    };

    void ConnectLinks();
    const Passage* Search(const NavPlace& from, const NavPlace& goal, NavAreaMask areas);
    void Spread(const NavPlace& from, const Passage* cameBy, NavAreaMask areas);
    NavPlace NearestReached(const NavPlace& from, Vec3 destination) const;

    std::vector<NavSurface*> _surfaces;
    std::vector<NavLink*> _links;
    std::vector<Passage> _passages;
    std::vector<std::string> _areaNames;
    int _version = 0;
    int _connectedVersion = 0;
};

}  // namespace orbika
