#pragma once

#include "station/api/module.h"

// What a first construction costs and how long it takes. The catalogue shows what placing a module then applies.
namespace orbika::station::ConstructionTerms {

// The first currency of a unit's next level; 0 when it has no price.
double BasePrice(const balance::UnitModel& unit);
// The price of a module, given its unit and how many of its type stand already.
double Price(const balance::UnitModel& unit, EModuleType type, int numberBuilt);
// Seconds in place of the configured time, or 0 for none.
float TimeOverride(EModuleType type);

}  // namespace orbika::station::ConstructionTerms
