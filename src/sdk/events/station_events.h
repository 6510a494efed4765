/*
 * Turns what happens to modules, shuttles and fires into named analytics events. A handler pairs
 * the caller's values with the event's fixed parameter names and hands the list to SendEvent,
 * keeping no state between calls. Where events share a set of parameters, a static helper builds
 * it, and Joined adds what differs. The handlers are private in these classes, so outside callers
 * reach them through the provider interfaces. Event and parameter names are plain strings that the
 * compiler does not check, and the same kind of value goes under different keys in different
 * events.
 */
#pragma once

#include "sdk/api/critical_event_analytics.h"
#include "sdk/api/mining_analytics.h"
#include "sdk/api/station_analytics.h"
#include "sdk/events/event_facet.h"

namespace orbika::sdk {

// The events of building and upgrading.
class BuildingEvents : public EventFacet, public IBuildingAnalyticsServiceProvider {
    using EventFacet::EModuleType;

    // Shares its parameter set with the purchase below, so the event name alone tells the two
    // apart. A parameter added to Equipment shows up in both.
    void OnModuleEquipmentUpgrade(Str moduleId, EModuleType type, Str equipmentId, int moduleLevel, int equipmentLevel,
                                  double cost, double balance) override {
        SendEvent("module_equipment_upgrade",
                  Equipment(moduleId, type, equipmentId, moduleLevel, equipmentLevel, cost, balance));
    }

    // The price goes out as upgrade_cost here too, since Equipment has one key for both cases: a
    // purchase at 250 is sent as upgrade_cost 250.
    void OnModuleEquipmentPurchase(Str moduleId, EModuleType type, Str equipmentId, int moduleLevel, int equipmentLevel,
                                   double cost, double balance) override {
        SendEvent("module_equipment_purchase",
                  Equipment(moduleId, type, equipmentId, moduleLevel, equipmentLevel, cost, balance));
    }

    void OnModulePurchase(Str moduleId, EModuleType type) override {
        SendEvent(
            "module_purchased",
            {{"module_category", ModuleTypeToString(type)}, {"module_id", moduleId}, {kCommandLevel, CommandLevel()}});
    }

    void OnModuleBuild(Str moduleId, EModuleType type, float constructionTime, bool isFastForward) override {
        // The flag travels as a number: a fast-forwarded build gives is_time_skipped 1, any other
        // gives 0.
        SendEvent("module_built", {{"building_time", constructionTime},
                                   {"module_category", ModuleTypeToString(type)},
                                   {"module_id", moduleId},
                                   {"is_time_skipped", isFastForward ? 1 : 0},
                                   {kCommandLevel, CommandLevel()}});
    }

    // Carries no time; that comes with OnModuleUpgradeFinish. Both events send moduleLevel as the
    // caller gives it, with no adjustment for the level gained in between.
    void OnModuleUpgradeStart(Str moduleId, EModuleType type, int moduleLevel) override {
        SendEvent("module_upgrade_start", {{"module_id", moduleId},
                                           {"module_category", ModuleTypeToString(type)},
                                           {"module_level", moduleLevel},
                                           {kCommandLevel, CommandLevel()}});
    }

    void OnModuleUpgradeFinish(Str moduleId, EModuleType type, float upgradeTime, int moduleLevel,
                               bool isTimeSkipped) override {
        SendEvent("module_upgraded", {{"module_id", moduleId},
                                      {"module_category", ModuleTypeToString(type)},
                                      {"upgrade_time", upgradeTime},
                                      {"module_level", moduleLevel},
                                      {kCommandLevel, CommandLevel()},
                                      {"is_time_skipped", isTimeSkipped ? 1 : 0}});
    }

    // The text in sendFromCategory is passed through as action_category, whereas module_category
    // is derived from the enum.
    void OnRobotMissing(Str moduleId, EModuleType type, Str sendFromCategory) override {
        SendEvent("robot_missing", {{"action_category", sendFromCategory},
                                    {"module_category", ModuleTypeToString(type)},
                                    {"module_id", moduleId},
                                    {kCommandLevel, CommandLevel()}});
    }

    // This handler and the next two send the module's type under the key module, not
    // module_category, and pass no command level.
    void OnGridOpen(Str moduleId, EModuleType type) override {
        SendEvent("module_grid_open", {{"module", ModuleTypeToString(type)}, {"module_id", moduleId}});
    }

    void OnGridQuit(Str moduleId, EModuleType type, int freeGridPlacements) override {
        SendEvent("module_grid_quit", {{"module", ModuleTypeToString(type)},
                                       {"module_id", moduleId},
                                       {"free_grid_placements", freeGridPlacements}});
    }

    void OnModuleBuildFail(Str moduleId, EModuleType type, Str reason) override {
        SendEvent("module_build_fail",
                  {{"module", ModuleTypeToString(type)}, {"module_id", moduleId}, {"reason", reason}});
    }

    // The two levels are neighbouring ints, and cost and balance neighbouring doubles, so swapped
    // arguments would compile and go out under the wrong keys.
    static Parameters Equipment(Str moduleId, EModuleType type, Str equipmentId, int moduleLevel, int equipmentLevel,
                                double cost, double balance) {
        return {{"module_category", ModuleTypeToString(type)},
                {"module_id", moduleId},
                {"module_level", moduleLevel},
                {"equipment_id", equipmentId},
                {"equipment_level", equipmentLevel},
                {"upgrade_cost", cost},
                {"balance", balance},
                {kCommandLevel, CommandLevel()}};
    }
};

// The events of the fleet, its shuttles and the asteroids.
class MiningEvents : public EventFacet,
                     public IMiningAnalyticsServiceProvider,
                     public IShuttleAnalyticsServiceProvider {
    // The handlers here receive no module type, so this fixed text takes its place. It goes out
    // under three keys: module for a speed boost, module_name for the idle events and
    // module_category for flights.
    static constexpr const char* kMiningModule = "mining_module";

    // The shuttle's id is sent as miningshuttle_id here but as shuttle_id in the idle and flight
    // events, so matching a purchase to later events needs both keys.
    void OnShuttlePurchase(Str shuttleId, Str moduleId) override {
        SendEvent("mining_shuttle_purchased",
                  {{"module_id", moduleId}, {"miningshuttle_id", shuttleId}, {kCommandLevel, CommandLevel()}});
    }

    // Iron comes before gold in the arguments and after it in the list. Both are floats, so the
    // pairing with the keys is what must be kept: iron 10 and gold 2 give asteroid_iron 10 and
    // asteroid_gold 2.
    void OnAsteroidMiningStart(Str asteroidId, float ironAmount, float goldAmount) override {
        SendEvent("asteroid_mining_start", {{"asteroid_ID", asteroidId},
                                            {"asteroid_gold", goldAmount},
                                            {"asteroid_iron", ironAmount},
                                            {kCommandLevel, CommandLevel()}});
    }

    void OnAsteroidMiningFinish(Str asteroidId) override {
        SendEvent("asteroid_mining_complete", {{"asteroid_ID", asteroidId}, {kCommandLevel, CommandLevel()}});
    }

    void OnSpeedBoost(Str moduleId, int level, Str trigger) override {
        SendEvent("speed_boost",
                  {{"module", kMiningModule}, {"module_id", moduleId}, {"level", level}, {"trigger", trigger}});
    }

    // The idle spell begins here, so its time is the constant 0; the real length comes with
    // OnShuttleIdleExit, which in turn sends no status.
    void OnShuttleIdleEnter(Str moduleId, int moduleLevel, Str shuttleId, Str status) override {
        SendEvent(
            "shuttle_enter_idle_state",
            Joined(IdleIn(moduleId, moduleLevel), {{"shuttle_id", shuttleId}, {"idle_time", 0}, {"status", status}}));
    }

    void OnShuttleIdleExit(Str moduleId, int moduleLevel, int idleTime, Str shuttleId) override {
        SendEvent("shuttle_exit_idle_state",
                  Joined(IdleIn(moduleId, moduleLevel), {{"idle_time", idleTime}, {"shuttle_id", shuttleId}}));
    }

    void OnShuttleManual(Str shuttleId, Str moduleId, int moduleLevel) override {
        SendEvent("manual_shuttle", Flight(shuttleId, moduleId, moduleLevel));
    }

    // Sends what a manual flight sends, plus four values about the crew member. All four arrive as
    // Str, in the order type, rarity, id, name, so the compiler would not notice a swap.
    void OnShuttleAuto(Str shuttleId, Str moduleId, int moduleLevel, Str crewType, Str crewRarity, Str crewId,
                       Str crewName) override {
        const Parameters pilot{
            {"rarity", crewRarity}, {"crew_id", crewId}, {"crew_type", crewType}, {"crew_name", crewName}};
        SendEvent("auto_shuttle", Joined(Flight(shuttleId, moduleId, moduleLevel), pilot));
    }

    // The part that entering and leaving the idle state have in common, so that both events
    // describe the module alike.
    static Parameters IdleIn(Str moduleId, int moduleLevel) {
        return {{"module_name", kMiningModule},
                {kCommandLevel, CommandLevel()},
                {"module_id", moduleId},
                {"module_level", moduleLevel}};
    }

    // Takes the shuttle's id before the module's, the reverse of the idle handlers' order; both
    // are Str, so a mix-up compiles.
    static Parameters Flight(Str shuttleId, Str moduleId, int moduleLevel) {
        return {{"shuttle_id", shuttleId},
                {kCommandLevel, CommandLevel()},
                {"module_id", moduleId},
                {"module_level", moduleLevel},
                {"module_category", kMiningModule}};
    }
};

// The events of a fire.
class FireEvents : public EventFacet, public ICriticalEventAnalyticsServiceProvider {
    // The module arrives as text, not as an EModuleType, and is sent as given. Neither fire event
    // passes a command level.
    void OnFireStart(Str sal, Str module, Str moduleID, int crewNumber, int moduleLevel) override {
        SendEvent("fire_on_station", {{"sal", sal},
                                      {"module", module},
                                      {"module_id", moduleID},
                                      {"nb_crew", crewNumber},
                                      {"module_level", moduleLevel}});
    }

    // Repeats the parameters of the start and adds the extinguishers collected and the outcome.
    // Three ints stand side by side in the arguments: crew, module level, extinguishers.
    void OnFireComplete(Str sal, Str module, Str moduleID, int crewNumber, int moduleLevel, int collectedExt,
                        Str winStatus) override {
        SendEvent("fire_completion", {{"sal", sal},
                                      {"module", module},
                                      {"module_id", moduleID},
                                      {"module_level", moduleLevel},
                                      {"nb_crew", crewNumber},
                                      {"nb_extinguisher", collectedExt},
                                      {"status", winStatus}});
    }
};

}  // namespace orbika::sdk
