#pragma once

#include "crew/api/crew_records.h"

namespace orbika::crew {

// The crew's section of the game-wide initial config.
struct CrewSystemInitialConfig {
    // The hire catalogue. Legendary cards take whatever the other odds leave.
    float CatalogueRefreshDuration = 0;
    double CatalogueRefreshCost = 0;
    float CommonCardOdds = 0;
    float RareCardOdds = 0;
    float EpicCardOdds = 0;
    float LegendaryCardOdds = 0;
    int MinCatalogueCount = 0;
    int MaxCatalogueCount = 0;
    std::vector<std::string> TutorialCatalogueIds;

    // Each point of morale, in percent, above or below neutral moves a member's base bonus by this many percent.
    float ProductivityPerMorale = 0;
    float NeutralMoraleValue = 0;

    // Seconds until a member who was woken goes back to sleep.
    float AwakenStateDuration = 0;
    // With fewer alive than this, revival is free.
    int MinAliveCrewCount = 0;
    float HealthReductionTick = 0;
    float StationAnxietyCriticalLevel = 0;

    // A new game's crew. No rule reads AllCrew.
    std::vector<CrewModuleRecord> Modules;
    std::vector<CrewMemberRecord> UnassignedCrew;
    std::vector<CrewMemberRecord> AllCrew;

    void Fields(Archive& a);
};

}  // namespace orbika::crew
