/*
 * Works out the price and the time of a module's construction. Both ask the same tutorial check,
 * so the special terms begin and end together.
 */
#include "station/modules/construction_terms.h"

#include "balance/api/unit_config.h"
#include "engine/core/world.h"
#include "platform/host.h"
#include "platform/preferences.h"

namespace orbika::station::ConstructionTerms {
namespace {

constexpr const char* kBuildingStepFinishedKey = "FinishTutorialBuildingAction";
constexpr float kTutorialConstructionTime = 10;

// The mining module that the tutorial has the player build is quick and has no surcharge.
bool IsTutorialModule(EModuleType type) {
    return type == EModuleType::MiningModule && CurrentHost().Preferences().GetInt(kBuildingStepFinishedKey) < 1;
}

}  // namespace

double BasePrice(const balance::UnitModel& unit) {
    const balance::IUpgradeCost* cost = unit.Cost();
    // Further currencies are ignored.
    return cost && !cost->Value().empty() ? cost->Value().front()->Amount() : 0;
}

double Price(const balance::UnitModel& unit, EModuleType type, int numberBuilt) {
    if (IsTutorialModule(type)) return BasePrice(unit);
    const int before = std::max(numberBuilt, 0);
    // Builds the row of prices up to the one wanted and takes the last: with 2 built, 3 prices are
    // made and number 2, counted from 0, is read. A negative count is treated as none built.
    return balance::PricesOfTheKind(BasePrice(unit), unit.PrimaryModifier(), before + 1).At(before);
}

float TimeOverride(EModuleType type) { return IsTutorialModule(type) ? kTutorialConstructionTime : 0; }

}  // namespace orbika::station::ConstructionTerms
