#pragma once

#include "engine/records/archive.h"
#include "persistence/api/time_provider.h"

namespace orbika::critical_events {

// The tuning of fires. A value that the text lacks stays 0.
struct CriticalEventConfig {
    // Seconds of the countdown, once the alert is closed.
    float TimeDuration = 0;
    // The chance-driven start rule waits this long after an event.
    float CooldownDelay = 0;
    // After a success: how long the module keeps its alarm look, then the wait before the popup.
    float SuccessFinisherDelay = 0;
    float SuccessUiDisplayDelay = 0;
    // The same after a failure, which also paces the fire going out.
    float FailFinisherDelay = 0;
    float FailUiDisplayDelay = 0;
    // Health, Comfort and Fun of every living member change by this share of their value.
    float CrewSuccessStatsBonus = 0;
    float CrewFailStatsBonus = 0;
    // The burning module then produces at 1 + boost or 1 - penalty times its rate, for this many seconds.
    float ProductionBoost = 0;
    float ProductionPenalty = 0;
    float ProductionDuration = 0;
    // The chance-driven start rule: seconds between its checks, and the chance of each.
    float ActivationCheckCooldown = 0;
    float ActivationChance = 0;
    // From the second fire on, extinguishers start to glow only after this many seconds.
    float ExtinguisherHighlightDelay = 0;

    void Fields(Archive& a) {
        // A wait past the calendar's end would never end, and one below nothing is none.
        a("TimeDuration", TimeDuration, Above(0.f, persistence::kLongestWait<float>));
        a("CooldownDelay", CooldownDelay, Within(0.f, persistence::kLongestWait<float>));
        a("SuccessFinisherDelay", SuccessFinisherDelay, Within(0.f, persistence::kLongestWait<float>));
        a("SuccessUiDisplayDelay", SuccessUiDisplayDelay, Within(0.f, persistence::kLongestWait<float>));
        a("FailFinisherDelay", FailFinisherDelay, Within(0.f, persistence::kLongestWait<float>));
        a("FailUiDisplayDelay", FailUiDisplayDelay, Within(0.f, persistence::kLongestWait<float>));
        // A share of all of a need or more would leave every member with none of it, dead for health, and a rate
        // below nothing would run the module's generators backwards and empty what waits in them.
        a("CrewSuccessStatsBonus", CrewSuccessStatsBonus, Above(-1.f));
        a("CrewFailStatsBonus", CrewFailStatsBonus, Above(-1.f));
        a("ProductionBoost", ProductionBoost, AtLeast(-1.f));
        a("ProductionPenalty", ProductionPenalty, Within(0.f, 1.f));
        a("ProductionDuration", ProductionDuration, Above(0.f, persistence::kLongestWait<float>));
        a("ActivationCheckCooldown", ActivationCheckCooldown, Above(0.f, persistence::kLongestWait<float>));
        a("ActivationChance", ActivationChance, Within(0.f, 1.f));
        a("ExtinguisherHighlightDelay", ExtinguisherHighlightDelay, Within(0.f, persistence::kLongestWait<float>));
    }
};

}  // namespace orbika::critical_events
