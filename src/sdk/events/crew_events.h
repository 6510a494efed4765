/*
 * Turns reports about crew members into named events made of key and value pairs. Each callback
 * fills its parameters from its arguments and hands them to SendEvent, and the class keeps no
 * state of its own. Where an event carries the command level, that level is read while the
 * callback runs. Departures go through one shared sender, while rank-ups, level-ups and popups are
 * put together from small parameter builders and merged with Joined.
 */
#pragma once

#include <cmath>

#include "engine/data/numbers.h"
#include "sdk/api/crew_analytics.h"
#include "sdk/events/event_facet.h"

namespace orbika::sdk {

// The events of the crew.
class CrewEvents : public EventFacet, public ICrewAnalyticsServiceProvider {
    // Coming and going
    void OnCrewHired(Str crewId, Str job, double cost, double balance, Str rarity) override {
        // The status is a constant because hiring has a callback of its own. Cost and balance are
        // passed on as given, so the caller decides whether the balance is taken before or after
        // the payment.
        SendEvent("crew_hired", {{"status", "Hired"},
                                 {"crew_id", crewId},
                                 {"type", job},
                                 {kCommandLevel, CommandLevel()},
                                 {"cost", cost},
                                 {"rarity", rarity},
                                 {"balance", balance}});
    }

    void OnHireCrewMaxCapacity(Str memberId, Str memberRarity, Str memberType, int amountCrew) override {
        // The rarity goes under "crew_rarity" here, while crew_hired uses "rarity". The keys
        // belong to each event, so the two cannot share one builder. This event carries no command
        // level.
        SendEvent(
            "hire_crew_max_capacity",
            {{"crew_id", memberId}, {"crew_rarity", memberRarity}, {"type", memberType}, {"nb_crew", amountCrew}});
    }

    // Firing, unassigning and death differ only in the status text. They all arrive as the event
    // "crew", so the status is what tells them apart.
    void OnCrewFired(Str memberName, Str moduleID, int moduleLevel, Str moduleCategory) override {
        SendDeparture("Fired", memberName, moduleID, moduleLevel, moduleCategory);
    }

    void OnCrewUnassigned(Str memberName, Str moduleID, int moduleLevel, Str moduleCategory) override {
        SendDeparture("Unassigned", memberName, moduleID, moduleLevel, moduleCategory);
    }

    void OnCrewMemberDeath(Str memberName, Str moduleID, int moduleLevel, Str moduleCategory) override {
        SendDeparture("Death", memberName, moduleID, moduleLevel, moduleCategory);
    }

    // A call with "Fired", "Ann", "m1", 3 and "food" sends "crew" with status Fired, name Ann,
    // module_id m1, module_level 3 and module_category food, plus the current command level. The
    // member goes under "name" here, not under "crew_id" as in the hiring and assignment events.
    void SendDeparture(const char* status, Str memberName, Str moduleID, int moduleLevel, Str moduleCategory) {
        SendEvent("crew", {{"status", status},
                           {"name", memberName},
                           {"module_id", moduleID},
                           {"module_level", moduleLevel},
                           {"module_category", moduleCategory},
                           {kCommandLevel, CommandLevel()}});
    }

    // The module comes before its id in this signature. Both are strings, so the compiler accepts
    // them in the wrong order. The cost is a text and the amount a number, and they travel under
    // separate keys.
    void OnCrewMemberRevive(Str module, Str moduleId, Str memberName, Str job, Str cost, double amount,
                            double balance) override {
        SendEvent("crew_revived", {{"module_id", moduleId},
                                   {"module", module},
                                   {"crew_id", memberName},
                                   {"type", job},
                                   {"cost", cost},
                                   {"amount", amount},
                                   {"balance", balance}});
    }

    // Work
    void OnCrewAssigned(Str memberId, Str memberJob, Str rarity, bool toShuttle, Str moduleCategory, Str moduleID,
                        int moduleLevel) override {
        // The target is sent as a word: true gives "shuttle" and false gives "module". The module
        // keys are filled in both cases, with whatever the caller passed.
        SendEvent("crew_assigned", {{"status", "Assigned"},
                                    {"crew_id", memberId},
                                    {"type", memberJob},
                                    {kCommandLevel, CommandLevel()},
                                    {"crew_assigned", toShuttle ? "shuttle" : "module"},
                                    {"module_category", moduleCategory},
                                    {"module_id", moduleID},
                                    {"rarity", rarity},
                                    {"module_level", moduleLevel}});
    }

    void OnCrewReplace(Str oldId, Str oldType, Str oldRarity, float oldMorale, Str newId, Str newType, Str newRarity,
                       float newMorale, int moduleLevel, EModuleType moduleCategory, Str moduleId) override {
        // Both members travel in one event, kept apart by the prefixes "old_crew_" and
        // "replace_crew_". The module category arrives as an enum here, unlike the ready text of
        // the other callbacks, so it has to pass through ModuleTypeToString first.
        SendEvent("crew_replace", {{"old_crew_id", oldId},
                                   {"old_crew_type", oldType},
                                   {"old_crew_rarity", oldRarity},
                                   {"old_crew_morale", GetMoraleFormat(oldMorale)},
                                   {"replace_crew_id", newId},
                                   {"replace_crew_type", newType},
                                   {"replace_crew_rarity", newRarity},
                                   {"replace_crew_morale", GetMoraleFormat(newMorale)},
                                   {"module_level", moduleLevel},
                                   {"module_category", ModuleTypeToString(moduleCategory)},
                                   {"module_id", moduleId},
                                   {kCommandLevel, CommandLevel()}});
    }

    // Turns a morale fraction into a percentage text: 0.5 becomes 50 and then "50%". The range is
    // not clamped, so 1.5 gives "150%".
    static std::string GetMoraleFormat(float morale) {
        const float percent = morale * 100;
        // An infinite float has no int value, so the product is tested before the conversion.
        // Testing the product also catches a finite morale that overflows when multiplied by 100.
        // Either infinity is reported as the smallest int, which is "-2147483648%" with 32 bits.
        return ToString(std::isinf(percent) ? std::numeric_limits<int>::min() : ToInt(percent)) + "%";
    }

    // Well-being
    void OnCrewMemberFreakOut(Str memberName, int moduleLevel, Str moduleCategory) override {
        // Uses the same event name as the departures but sends no module_id, because this callback
        // does not receive one. A reader of "crew" events must therefore look at the status before
        // relying on that key.
        SendEvent("crew", {{"status", "Freak Out"},
                           {"name", memberName},
                           {"module_level", moduleLevel},
                           {"module_category", moduleCategory},
                           {kCommandLevel, CommandLevel()}});
    }

    void OnCrewMoraleCheck(Str generaleStatus, Str moraleState, Str fun, Str comfort, Str hygiene, Str sleep,
                           Str hunger) override {
        // The two states and the five needs arrive as finished texts and are forwarded unchanged.
        // Any grading of the needs has to happen in the caller.
        SendEvent("crew_morale", {{"generale_status", generaleStatus},
                                  {kCommandLevel, CommandLevel()},
                                  {"morale_state", moraleState},
                                  {"fun", fun},
                                  {"comfort", comfort},
                                  {"hygiene", hygiene},
                                  {"sleep", sleep},
                                  {"hunger", hunger}});
    }

    // State changes are accepted and send no event. The parameters stay unnamed because nothing
    // reads them.
    void OnCrewStateChange(Str, Str, Str, Str, Str, Str, Str, Str, Str, Str, Str) override {}

    // Progression
    void OnCrewRankUp(Str status, Str crewID, Str type, Str rank, Str rarity, Str level, Str moduleCategory,
                      Str moduleID, int moduleLevel, int cardsCost, double scCost) override {
        // The six keys of Promoted and the four of Post do not overlap, so neither part can
        // replace a value of the other.
        const Parameters member =
            Joined(Promoted(status, crewID, type, rank, rarity, level), Post(moduleCategory, moduleID, moduleLevel));
        // A rank-up costs cards as well as sc, so two cost keys are added. The inner braces build
        // a temporary Parameters object for the second argument of Joined.
        SendEvent("crew_rankup", Joined(member, {{"cards_cost", cardsCost}, {"sc_cost", scCost}}));
    }

    void OnCrewLevelUp(Str status, Str crewID, Str type, Str rank, Str rarity, Str level, Str moduleCategory,
                       Str moduleID, int moduleLevel, double scCost) override {
        // Built just as for a rank-up, so that both events describe the member and the module with
        // the same ten keys. A key added to Promoted or Post appears in both.
        const Parameters member =
            Joined(Promoted(status, crewID, type, rank, rarity, level), Post(moduleCategory, moduleID, moduleLevel));
        // No cards are involved in a level-up, so sc_cost is the only price.
        SendEvent("crew_levelup", Joined(member, {{"sc_cost", scCost}}));
    }

    void OnCrewPopup(Str crewID, int rank, int level, Str rarity, Str status, Str menu, Str rankUpAvailable,
                     Str levelUpAvailable, Str moduleCategory, Str moduleID, int moduleLevel) override {
        // Promoted does not fit here: rank and level are ints in this callback, and there is no
        // type to report. The availability flags are texts, passed on as the caller words them.
        const Parameters member{{"crew_id", crewID},
                                {"rank", rank},
                                {"level", level},
                                {"rarity", rarity},
                                {"status", status},
                                {"menu", menu},
                                {"rankup_available", rankUpAvailable},
                                {"levelup_available", levelUpAvailable}};
        SendEvent("crew_popup", Joined(member, Post(moduleCategory, moduleID, moduleLevel)));
    }

    // Six strings in a row give the compiler no way to notice a swap, so callers must keep the
    // order status, id, type, rank, rarity, level.
    static Parameters Promoted(Str status, Str crewID, Str type, Str rank, Str rarity, Str level) {
        return {{"status", status}, {"crew_id", crewID}, {"type", type},
                {"rank", rank},     {"rarity", rarity},  {"level", level}};
    }

    // Where a member works.
    static Parameters Post(Str moduleCategory, Str moduleID, int moduleLevel) {
        // The command level is read when this list is built, during the callback. A later change
        // of the level does not alter an event that is already waiting to be sent. OnCrewPopup
        // gets its command level from here as well.
        return {{kCommandLevel, CommandLevel()},
                {"module_category", moduleCategory},
                {"module_id", moduleID},
                {"module_level", moduleLevel}};
    }
};

}  // namespace orbika::sdk
