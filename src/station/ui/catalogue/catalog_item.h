#pragma once

#include "station/api/module_configs.h"

namespace orbika::balance {
class ICurrencyBalance;
}

namespace orbika::station {

// What a row of either catalogue shows.
struct CatalogDisplayData {
    ModuleConfigPtr Configuration;
    // How many of the type are built, and how many the station's level allows.
    int BuildNumber = 0;
    int MaximumAllowed = 0;
    // Power a minute.
    double ResourcesConsumption = 0;
    double ConstructionCost = 0;
    double ConstructionTime = 0;
    // Its requirements are met.
    bool IsAvailable = false;
    // The lowest level, from the current one on, that allows one more; 0 when none does.
    int DesiredStationLevel = 0;
    std::string RequirementsDescription;
    bool LastLevelOfCommandModule = false;

    bool HasReachedMaximum() const { return BuildNumber >= MaximumAllowed; }
};

// A row of a catalogue.
class ICatalogItem {
public:
    virtual ~ICatalogItem() = default;

    virtual void Init(const CatalogDisplayData& data, balance::ICurrencyBalance& balance,
                      Callback<std::string> onShowAlert) = 0;

    // The row was chosen, at this price.
    Event<ModuleConfigPtr, double> OnClickAction;
};

}  // namespace orbika::station
