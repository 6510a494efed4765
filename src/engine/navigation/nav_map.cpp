/*
 * Keeps track of the surfaces and links in play and plans routes over them. Routing works on two
 * levels: a search over whole links picks the rooms to cross, and a mesh then works out exact
 * corners for the first leg alone. Links are turned into one-way passages when the map's version
 * has moved on, and a search leaves its costs and settled marks in those passages. What reads them
 * must therefore run before the next search overwrites them.
 */
#include "engine/navigation/nav_map.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace orbika {
namespace {

// Keeps a walker from going to and fro over a link whose ends coincide.
constexpr float kLinkToll = 0.01f;

float Between(const NavPlace& from, const NavPlace& to) { return glm::distance(from.Position(), to.Position()); }

}  // namespace

// Membership

void NavMap::Add(NavSurface& surface) {
    // Held as a bare pointer that the map does not own, so a surface has to be removed before it
    // is destroyed.
    _surfaces.push_back(&surface);
    MarkChanged();
}

void NavMap::Remove(NavSurface& surface) {
    std::erase(_surfaces, &surface);
    MarkChanged();
}

void NavMap::Add(NavLink& link) {
    _links.push_back(&link);
    MarkChanged();
}

void NavMap::Remove(NavLink& link) {
    std::erase(_links, &link);
    MarkChanged();
}

NavAreaMask NavMap::AreaMask(std::string_view name) {
    const auto index = std::ranges::find(_areaNames, name) - _areaNames.begin();
    // A name not yet listed gets the index one past the end, so this throws once the mask has no
    // bit left. The third name gets index 2 and mask 4.
    if (index == std::numeric_limits<NavAreaMask>::digits) throw std::length_error("too many navigation areas");
    if (index == std::ssize(_areaNames)) _areaNames.emplace_back(name);
    return NavAreaMask{1} << index;
}

void NavMap::ConnectLinks() {
    // The exchange stores the current version and yields the one last connected, so the passages
    // are rebuilt once per change, not once per route.
    if (std::exchange(_connectedVersion, _version) == _version) return;
    _passages.clear();
    for (const NavLink* link : _links) {
        const std::optional<NavPlace> start = Nearest(link->WorldStart(), NavLink::kReach);
        if (!start) continue;
        // Leaving out the start's surface makes the link lead to another room even when the first
        // one is nearer to this end as well.
        const auto end = Nearest(link->WorldEnd(), NavLink::kReach, Navigation::kAllAreas, start->Surface);
        if (!end) continue;
        _passages.push_back({*start, *end});
        _passages.push_back({*end, *start});
    }
}

// Places

std::optional<NavPlace> NavMap::Nearest(Vec3 point, float maxDistance, NavAreaMask areas,
                                        const NavSurface* except) const {
    std::optional<NavPlace> nearest;
    // Surfaces close by are asked first, which as a rule leaves all the others out of reach.
    for (const bool closeBy : {true, false}) {
        for (NavSurface* surface : _surfaces) {
            if (surface == except || !surface->Mesh() || !(surface->Area() & areas)) continue;
            const float gap = DistanceTo(surface->Mesh()->Extent(), point);
            // Each surface is asked in just one of the two rounds. A spot found 0.5 away in the
            // first shrinks the limit, so a surface with a gap of 3 is then skipped without a look
            // at its polygons.
            if (gap > maxDistance || (gap < NavMesh::kHeadroom) != closeBy) continue;
            if (const auto spot = surface->Mesh()->Nearest(point, maxDistance)) {
                nearest = NavPlace{surface, *spot};
                maxDistance = glm::distance(spot->Position, point);
            }
        }
    }
    return nearest;
}

std::optional<NavPlace> NavMap::NearestOnIsland(const NavPlace& island, Vec3 point, float maxDistance) {
    const auto spot = island.Surface->Mesh()->Nearest(point, maxDistance, island.Spot.Island);
    return spot ? std::optional(NavPlace{island.Surface, *spot}) : std::nullopt;
}

// Routes

void NavMap::FindRoute(const NavPlace& from, Vec3 destination, NavAreaMask areas, NavRoute& route) {
    ConnectLinks();
    NavPlace goal = Nearest(destination, INFINITY).value_or(from);
    const Passage* last = Search(from, goal, areas);
    // A search also gives null when both places share an island, so null alone does not mean that
    // the goal is cut off.
    route.IsComplete = last || from.SharesIslandWith(goal);
    if (!route.IsComplete) {
        goal = NearestReached(from, destination);
        last = Search(from, goal, areas);
    }

    const NavPlace& legEnd = last ? last->First->Entry : goal;
    route.Corners.clear();
    from.Surface->Mesh()->AppendWay(from.Spot, legEnd.Spot, route.Corners);
    route.LinkEnd = last ? std::optional(last->First->Exit) : std::nullopt;
    // The cost includes the walk to the first link, which the corners already cover. With 3 to the
    // entry, a link of 1 and 4 from its exit to the goal, this is 4.01 - 3 + 4 = 5.01.
    route.LengthBeyondCorners = last ? last->Cost - Between(from, legEnd) + Between(last->Exit, goal) : 0;
    route.End = goal.Position();
}

// A* over the passages, taking the way across each room for straight. Gives the last passage of the best way; none
// when no passage is needed or none leads there.
const NavMap::Passage* NavMap::Search(const NavPlace& from, const NavPlace& goal, NavAreaMask areas) {
    if (from.SharesIslandWith(goal)) return nullptr;
    for (Passage& passage : _passages) passage = {passage.Entry, passage.Exit, INFINITY};
    Spread(from, nullptr, areas);

    while (true) {
        Passage* best = nullptr;
        float bestEstimate = INFINITY;
        for (Passage& passage : _passages) {
            if (!passage.First || passage.IsSettled) continue;
            // The straight line is never longer than the way that remains, so the first passage
            // picked that comes out on the goal's island is the cheapest.
            const float estimate = passage.Cost + Between(passage.Exit, goal);
            if (estimate >= bestEstimate) continue;
            best = &passage;
            bestEstimate = estimate;
        }
        if (!best || best->Exit.SharesIslandWith(goal)) return best;
        best->IsSettled = true;
        Spread(best->Exit, best, areas);
    }
}

void NavMap::Spread(const NavPlace& from, const Passage* cameBy, NavAreaMask areas) {
    for (Passage& passage : _passages) {
        if (!passage.Entry.SharesIslandWith(from) || !(passage.Exit.Surface->Area() & areas)) continue;
        const float onward = Between(from, passage.Entry) + Between(passage.Entry, passage.Exit) + kLinkToll;
        const float cost = (cameBy ? cameBy->Cost : 0) + onward;
        if (cost >= passage.Cost) continue;
        passage.Cost = cost;
        // The first passage is handed down instead of the previous one, since a route needs just
        // its first link.
        passage.First = cameBy ? cameBy->First : &passage;
    }
}

// Follows a search that found no way, and so has settled every passage that can be reached.
NavPlace NavMap::NearestReached(const NavPlace& from, Vec3 destination) const {
    NavPlace nearest = NearestOnIsland(from, destination, INFINITY).value_or(from);
    for (const Passage& passage : _passages) {
        if (!passage.IsSettled) continue;
        // Only a clear gain counts, or two rooms at one distance would each send the walker to the other.
        const float reach = glm::distance(nearest.Position(), destination) - kLinkToll;
        // Within the toll of the destination the reach is negative, and no other island can
        // qualify.
        nearest = NearestOnIsland(passage.Exit, destination, reach).value_or(nearest);
    }
    return nearest;
}

NavAreaMask Navigation::AreaMask(std::string_view name) { return Global<NavMap>().AreaMask(name); }

std::optional<Vec3> Navigation::NearestPoint(Vec3 point, float maxDistance, NavAreaMask areas) {
    const std::optional<NavPlace> place = Global<NavMap>().Nearest(point, maxDistance, areas);
    return place ? std::optional(place->Position()) : std::nullopt;
}

}  // namespace orbika
