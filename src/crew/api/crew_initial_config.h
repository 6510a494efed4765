#pragma once

#include <string>
#include <vector>

#include "engine/records/archive.h"

namespace orbika::crew {

// The crew's settings: a section of "GameWideInitialConfig".
struct CrewSystemInitialConfig {
    // The hire catalogue. Legendary cards take whatever odds the other three leave.
    float CatalogueRefreshDuration = 0;
    double CatalogueRefreshCost = 0;
    float CommonCardOdds = 0;
    float RareCardOdds = 0;
    float EpicCardOdds = 0;
    float LegendaryCardOdds = 0;
    int MinCatalogueCount = 0;
    int MaxCatalogueCount = 0;
    std::vector<std::string> TutorialCatalogueIds;

    // Morale is counted in percent, times in seconds.
    float ProductivityPerMorale = 0;
    float NeutralMoraleValue = 0;
    float AwakenStateDuration = 0;
    // With fewer alive, reviving is free.
    int MinAliveCrewCount = 0;
    float HealthReductionTick = 0;
    float StationAnxietyCriticalLevel = 0;

    // A new game's crew modules and members, in the shape that they have in the crew's save.
    std::vector<Json> Modules;
    std::vector<Json> UnassignedCrew;
    std::vector<Json> AllCrew;

    void Fields(Archive& a) {
        a("CatalogueRefreshDuration", CatalogueRefreshDuration);
        a("CatalogueRefreshCost", CatalogueRefreshCost);
        a("CommonCardOdds", CommonCardOdds);
        a("RareCardOdds", RareCardOdds);
        a("EpicCardOdds", EpicCardOdds);
        a("LegendaryCardOdds", LegendaryCardOdds);
        a("MinCatalogueCount", MinCatalogueCount);
        a("MaxCatalogueCount", MaxCatalogueCount);
        a("TutorialCatalogueIds", TutorialCatalogueIds);
        a("ProductivityPerMorale", ProductivityPerMorale);
        a("NeutralMoraleValue", NeutralMoraleValue);
        a("AwakenStateDuration", AwakenStateDuration);
        a("MinAliveCrewCount", MinAliveCrewCount);
        a("HealthReductionTick", HealthReductionTick);
        a("StationAnxietyCriticalLevel", StationAnxietyCriticalLevel);
        a("Modules", Modules);
        a("UnassignedCrew", UnassignedCrew);
        a("AllCrew", AllCrew);
    }
};

}  // namespace orbika::crew
