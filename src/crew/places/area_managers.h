#pragma once

#include <map>

#include "crew/api/module_places.h"

namespace orbika::crew {

// The whole station as one area, in which agents without a module stroll.
class StationAreaManager : public Object, public IArea, public IExtensibleArea {
public:
    // An area that is listed twice is twice as likely.
    void AddArea(Ref<IArea> area) override { _areas.push_back(area); }
    void RemoveArea(Ref<IArea> area) override;
    // The origin while there is no area.
    Vec3 GetPosition() override;

private:
    std::vector<Ref<IArea>> _areas;
};

// The dormitories' areas by instance number.
class DormitoryAreaManager : public Object {
public:
    void AddArea(int moduleIndex, Ref<IArea> area) { _dormitories.try_emplace(moduleIndex, area); }
    // Unset for an unknown dormitory.
    Ref<IArea> GetArea(int moduleIndex) const;

private:
    std::map<int, Ref<IArea>> _dormitories;
};

}  // namespace orbika::crew
