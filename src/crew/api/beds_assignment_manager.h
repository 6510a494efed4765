#pragma once

#include <functional>
#include <map>

#include "crew/api/module_places.h"
#include "engine/injection/inject.h"

namespace orbika::balance {
class UnitModel;
}
namespace orbika::framework {
class ILoggerService;
}
namespace orbika::module_window {
struct SelectModuleSignal;
}

namespace orbika::crew {

// One berth that has been opened, and whether it is somebody's.
struct SleepLocationData {
    const int DormIndex;
    // Within its dormitory.
    const int Index;
    const Ref<ISleepPhaseLocation> Location;
    bool IsOccupied = false;
};

// The station's berths. Their number is how many crew the station can put to work, and it only grows.
class BedsAssignmentManager : public Object {
public:
    static constexpr int kLocationsPerBed = 2;

    // False when that dormitory is known already.
    bool TryAddNewDormitory(int dormIndex, Ref<IModuleSleepPhaseLocationManager> manager);
    // Opens the berths of the dormitory's bunk number `bedCount`, counted from 1.
    void AddNewBedToDormitory(int dormIndex, int bedCount, std::shared_ptr<balance::UnitModel> model);

    int TotalSleepLocationsCount() const { return static_cast<int>(_sleepLocations.size()); }
    // These give null when there is none. Free berths are handed out in the order they were opened.
    std::shared_ptr<SleepLocationData> GetSleepLocation(int dormIndex, int index) const;
    std::shared_ptr<SleepLocationData> GetAvailableSleepLocation() const;
    // The first free berth that `suits`.
    std::shared_ptr<SleepLocationData> GetAvailableSleepLocation(
        const std::function<bool(const SleepLocationData&)>& suits) const;
    std::shared_ptr<balance::UnitModel> GetBedsUnitModel(int dormIndex, int index) const;

    // Whether the opened berths can be tapped.
    void EnableAllSleepLocations(bool value);

    Event<> OnTotalSleepLocationsCountChange;
    // A double tap.
    Event<const SleepLocationData&> OnBedClick;
    Event<Ref<ISleepPhaseLocation>> OnBedAdded;

private:
    void OpenBerth(int dormIndex, int index, Ref<ISleepPhaseLocation> berth);
    void HandleBedClick(const SleepLocationData& berth);
    void SelectDormitory(int dormIndex);

    InjectOptional<module_window::SelectModuleSignal> _selectModuleSignal{this};
    Inject<framework::ILoggerService> _logger{this};

    std::map<int, Ref<IModuleSleepPhaseLocationManager>> _locationManagers;
    std::vector<std::shared_ptr<SleepLocationData>> _sleepLocations;
    std::map<std::pair<int, int>, std::shared_ptr<balance::UnitModel>> _bedsUnitModels;
};

}  // namespace orbika::crew
