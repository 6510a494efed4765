/*
 * Takes areas out of the station's list, picks a random one for a position, and looks up dormitory
 * areas by number.
 */
#include "crew/places/area_managers.h"

#include <algorithm>

#include "engine/data/random.h"

namespace orbika::crew {

void StationAreaManager::RemoveArea(Ref<IArea> area) {
    const auto found = std::ranges::find(_areas, area);
    // One listing goes at a time: an area added twice stays once.
    if (found != _areas.end()) _areas.erase(found);
}

Vec3 StationAreaManager::GetPosition() { return _areas.empty() ? Vec3(0) : Random::Pick(_areas)->GetPosition(); }

Ref<IArea> DormitoryAreaManager::GetArea(int moduleIndex) const {
    const auto found = _dormitories.find(moduleIndex);
    return found == _dormitories.end() ? nullptr : found->second;
}

}  // namespace orbika::crew
