#pragma once

#include "crew/api/vocabulary.h"
#include "engine/core/event.h"

namespace orbika::balance {
class UnitModel;
}

namespace orbika::crew {

// Restores needs. A step gives the need's Recovery, and more for better equipment; any equipment may be null.
class ICrewParameterRecover {
public:
    virtual ~ICrewParameterRecover() = default;

    // Eats the member's FoodRecoverAmount.
    virtual void RecoverFood(CrewMember& member) = 0;
    virtual void RecoverSleep(CrewMember& member) = 0;
    virtual void RecoverComfort(CrewMember& member, const balance::UnitModel* equipment) = 0;
    virtual void RecoverHygiene(CrewMember& member, const balance::UnitModel* sprayer) = 0;
    virtual void RecoverFun(CrewMember& member, const balance::UnitModel* funEquipment,
                            const balance::UnitModel* decoration) = 0;

    // The station's stock of food.
    virtual float TotalFoodAmount() const = 0;
};

// Takes the toll of a day's work.
class ICrewParameterDecrease {
public:
    virtual ~ICrewParameterDecrease() = default;

    virtual void DecreaseStats(const CrewList& members) = 0;
};

// Each need's Recovery averaged over all templates, by which windows tell what a piece of equipment is worth.
class ICrewParametersMultiplierService {
public:
    virtual ~ICrewParametersMultiplierService() = default;

    float AverageComfortMultiplier = 0;
    float AverageFunMultiplier = 0;
    float AverageSleepMultiplier = 0;
    float AverageHygieneMultiplier = 0;
};

// The station's mood: how well the needs of the living, assigned crew are met.
class IAnxietyManager {
public:
    virtual ~IAnxietyManager() = default;

    virtual float CriticalLevel() const = 0;

    // Each need's mean, from 0 to 1, as of the last recalculation.
    float TotalHealthRatio = 0;
    float TotalComfortRatio = 0;
    float TotalFunRatio = 0;
    float TotalSleepRatio = 0;
    float TotalFoodRatio = 0;
    float TotalHygieneRatio = 0;
    // 0 when all needs but health are full, or nobody is counted; 1 when they are empty. It has two decimals.
    float TotalAnxietyRatio = 0;

    virtual void RecalculateParameters() = 0;
    Event<> OnParametersChange;
};

}  // namespace orbika::crew
