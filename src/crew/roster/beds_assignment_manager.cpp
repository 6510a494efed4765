/*
 * Opens a dormitory's berths bed by bed, and answers which are free and which bed model each
 * belongs to. A dormitory must be added before its first bed, as its manager supplies the berths.
 * Each berth opened gets a record in _sleepLocations, which the searches go through in the order
 * of opening. Single clicks are listened to from the start, double clicks only once a berth is
 * open.
 */
#include "crew/api/beds_assignment_manager.h"

#include "framework/services/logging.h"
#include "module_window/api/select_module_signal.h"

namespace orbika::crew {

bool BedsAssignmentManager::TryAddNewDormitory(int dormIndex, Ref<IModuleSleepPhaseLocationManager> manager) {
    // An index already taken keeps its first manager, and no second click handler is added.
    if (!_locationManagers.try_emplace(dormIndex, manager).second) return false;
    for (const auto& berth : manager->SleepPhaseLocations()) {
        berth->OnClick.Add(this, [this, dormIndex] { SelectDormitory(dormIndex); });
    }
    return true;
}

void BedsAssignmentManager::AddNewBedToDormitory(int dormIndex, int bedCount,
                                                 std::shared_ptr<balance::UnitModel> model) {
    // bedCount counts from one and names the bed to open: 3 starts at twice kLocationsPerBed,
    // after the berths of beds 1 and 2.
    const int first = kLocationsPerBed * (bedCount - 1);
    // If the bed's first berth is open, the bed was added before, and neither its berths nor its
    // model change.
    if (GetSleepLocation(dormIndex, first)) return;

    // at throws for a dormitory not yet added, and in the loop for one with fewer berths than the
    // bed needs.
    const auto berths = _locationManagers.at(dormIndex)->SleepPhaseLocations();
    for (int index = first; index < first + kLocationsPerBed; ++index) {
        OpenBerth(dormIndex, index, berths.at(index));
        _bedsUnitModels[{dormIndex, index}] = model;
    }
    OnTotalSleepLocationsCountChange.Invoke();
}

void BedsAssignmentManager::OpenBerth(int dormIndex, int index, Ref<ISleepPhaseLocation> berth) {
    berth->Enable(true);
    berth->IsInitialized = true;

    // The list and the double-click handler share this one record, so the handler passes on the
    // berth's present state and not a copy from when it was opened.
    const auto record = std::make_shared<SleepLocationData>(SleepLocationData{dormIndex, index, berth});

    _sleepLocations.push_back(record);
    berth->OnDoubleClick.Add(this, [this, record] { HandleBedClick(*record); });
    OnBedAdded.Invoke(berth);
}

std::shared_ptr<SleepLocationData> BedsAssignmentManager::GetSleepLocation(int dormIndex, int index) const {
    for (const auto& berth : _sleepLocations) {
        if (berth->DormIndex == dormIndex && berth->Index == index) return berth;
    }
    return nullptr;
}

std::shared_ptr<SleepLocationData> BedsAssignmentManager::GetAvailableSleepLocation() const {
    return GetAvailableSleepLocation([](const SleepLocationData&) { return true; });
}

std::shared_ptr<SleepLocationData> BedsAssignmentManager::GetAvailableSleepLocation(
    const std::function<bool(const SleepLocationData&)>& suits) const {
    for (const auto& berth : _sleepLocations) {
        // suits is asked about vacant berths only.
        if (!berth->IsOccupied && suits(*berth)) return berth;
    }
    return nullptr;
}

std::shared_ptr<balance::UnitModel> BedsAssignmentManager::GetBedsUnitModel(int dormIndex, int index) const {
    const auto found = _bedsUnitModels.find({dormIndex, index});
    return found == _bedsUnitModels.end() ? nullptr : found->second;
}

void BedsAssignmentManager::EnableAllSleepLocations(bool value) {
    for (const auto& berth : _sleepLocations) {
        // The day runs for one more frame after the scene has gone.
        if (berth->Location) berth->Location->Enable(value);
    }
}

void BedsAssignmentManager::HandleBedClick(const SleepLocationData& berth) {
    _logger->PrintLog(fmt::format("Clicked on {}-{} bed", berth.DormIndex, berth.Index));
    OnBedClick.Invoke(berth);
}

void BedsAssignmentManager::SelectDormitory(int dormIndex) {
    if (!_selectModuleSignal) return;
    _selectModuleSignal->Dispatch(
        {nullptr, station::EModuleType::DormitoryModule, dormIndex, ui::ETabType::ModuleAndEquipment});
}

}  // namespace orbika::crew
