#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"

namespace orbika::station {
class IModule;
}
namespace orbika::resources {
class IFoodConsumption;
}

// The components that take agents through a meal or a wash. The simulation finds them in a module that has been built,
// fills their fields, and keeps their durations, in seconds, in step with the equipment.
namespace orbika::crew {

class IArea;
class ICrewCycleManager;
class ICrewParameterRecover;

// What the two have in common.
class IModuleRoutine {
public:
    virtual ~IModuleRoutine() = default;

    Ref<IArea> Area;
    std::shared_ptr<station::IModule> Module;
    Ref<ICrewParameterRecover> ParameterRecover;

    virtual void Initialize(ICrewCycleManager& cycleManager) = 0;
};

// A food module's counters and tables.
class IFoodModuleRoutine : public IModuleRoutine {
public:
    Ref<resources::IFoodConsumption> FoodConsumption;

    virtual void SetFoodServingDuration(float seconds) = 0;
    virtual void SetTableDuration(const std::string& tableId, float seconds) = 0;
    // Food has been collected, so a queue that waited for it may move on.
    virtual void UpdateFoodServingQueues() = 0;
};

// A hygiene module's scanners and sprayer.
class IHygieneModuleRoutine : public IModuleRoutine {
public:
    virtual void SetSprayerDuration(float seconds) = 0;
    virtual void SetScannerDuration(const std::string& scannerId, float seconds) = 0;
};

}  // namespace orbika::crew
