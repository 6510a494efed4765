/*
 * Reports what the player earns, spends and runs short of. The currency facet has one builder for
 * received and one for spent amounts, so sc and hc events carry the same keys and differ only in
 * name. The resource facet groups its callbacks into collections, shortages and critical levels,
 * each with a shared helper. Neither class keeps state: values come from the arguments, and the
 * command level is either looked up while the event is built or given by the caller.
 */
#pragma once

#include <stdexcept>

#include "sdk/api/resource_analytics.h"
#include "sdk/api/station_analytics.h"
#include "sdk/events/event_facet.h"

namespace orbika::sdk {

// The events of cash, gems and keys.
class CurrencyEvents : public EventFacet, public IEconomicsAnalyticsProvider {
    void OnScReceived(Str source, uint64_t amount, uint64_t balance, EModuleType module, Str moduleId, int moduleLevel,
                      Str sourceId) override {
        // The event name alone says which currency it was. A key added to Received therefore
        // reaches both sc_get and hc_get.
        SendEvent("sc_get", Received(source, amount, balance, module, moduleId, moduleLevel, sourceId));
    }

    void OnHcReceived(Str source, uint64_t amount, uint64_t balance, EModuleType module, Str moduleId, int moduleLevel,
                      Str sourceId) override {
        SendEvent("hc_get", Received(source, amount, balance, module, moduleId, moduleLevel, sourceId));
    }

    void OnScSpent(Str source, Str sinkCategory, uint64_t amount, uint64_t balance, Str moduleId, int moduleLevel,
                   Str sourceId) override {
        // Spending has a sink category but no module type, so the spend events have no "module"
        // key, only the module's id and level.
        SendEvent("sc_spend", Spent(source, sinkCategory, amount, balance, moduleId, moduleLevel, sourceId));
    }

    void OnHcSpent(Str source, Str sinkCategory, uint64_t amount, uint64_t balance, Str moduleId, int moduleLevel,
                   Str sourceId) override {
        SendEvent("hc_spend", Spent(source, sinkCategory, amount, balance, moduleId, moduleLevel, sourceId));
    }

    // The hard currency comes before the soft one. Both have the same integer type, so swapped
    // arguments would compile and report the amounts under the wrong keys.
    void OnOfflinePopupEarn(Str type, Str rvId, uint64_t hardCurrency, uint64_t softCurrency, int hcStatus) override {
        SendEvent("offline_pop_up_earnings", {{"type", type},
                                              {"rv_id", rvId},
                                              {"hc_earn", hardCurrency},
                                              {"sc_earn", softCurrency},
                                              {"hc_status", hcStatus}});
    }

    void OnKeysGet(Str keysGet, Str source, Str balance) override {
        // "keys_get" is both the event name and the key of the amount. Amount and balance are
        // texts here, unlike the integers of the other currencies.
        SendEvent("keys_get", {{"keys_get", keysGet}, {"source", source}, {"balance", balance}});
    }

    // The source goes under "source_type" and its id under "source_id". The module type is always
    // sent as text: EModuleType::None gives "NONE" rather than leaving the key out.
    static Parameters Received(Str source, uint64_t amount, uint64_t balance, EModuleType module, Str moduleId,
                               int moduleLevel, Str sourceId) {
        return {{"module_id", moduleId},
                {kCommandLevel, CommandLevel()},
                {"source_type", source},
                {"amount", amount},
                {"module", ModuleTypeToString(module)},
                {"balance", balance},
                {"module_level", moduleLevel},
                {"source_id", sourceId}};
    }

    // Unlike a received amount, a spent one is known to the networks as a double.
    static Parameters Spent(Str source, Str sinkCategory, uint64_t amount, uint64_t balance, Str moduleId,
                            int moduleLevel, Str sourceId) {
        // Only the amount is converted; the balance stays a 64-bit integer. A double holds every
        // whole number up to 9007199254740992 (2 to the power of 53), and above that an amount may
        // be rounded: 9007199254740993 becomes 9007199254740992.
        return {{"sink_category", sinkCategory}, {"amount", static_cast<double>(amount)},
                {kCommandLevel, CommandLevel()}, {"balance", balance},
                {"module_id", moduleId},         {"module_level", moduleLevel},
                {"source_type", source},         {"source_id", sourceId}};
    }
};

// The events of ore, food, power and oxygen.
class ResourceEvents : public EventFacet, public IResourcesAnalyticsServiceProvider {
    void OnOreReceived(Str source, float amount, float) override {
        // The source argument is the id of the module, so it goes under "module_id", while
        // "source_type" and "module" are constants. The module name has a hyphen here, which
        // ModuleTypeToString would not produce. The last argument is not reported.
        SendEvent("ore_get", {{"source_type", "mining"},
                              {"module", "mining-module"},
                              {"module_id", source},
                              {"quantity", amount},
                              {kCommandLevel, CommandLevel()}});
    }

    void OnOreSpent(Str, float, float) override { throw std::logic_error("Reporting spent ore is not implemented."); }

    // Collections
    void OnFoodReceived(const ReceiveResourceEventArgs& args) override {
        // Generated supplies nine keys: the six of Collected and three about storage and output.
        SendEvent("food_collected", Generated("food", args));
    }
    void OnPowerReceived(const ReceiveResourceEventArgs& args) override {
        // The event name says electricity while the module key says power. Both spellings are
        // needed, so one cannot be derived from the other.
        SendEvent("electricity_collected", Generated("power", args));
    }
    void OnOxygenReceived(const ReceiveResourceEventArgs& args) override {
        SendEvent("oxygen_collected", Generated("oxygen", args));
    }
    void OnMiningReceived(const ReceiveResourceEventArgs& args) override {
        // Mining skips Generated because its event has no storage limit and no generated amount.
        // It takes the common keys from Collected and adds the amount itself.
        SendEvent("cash_collected", Joined(Collected("mining", args), {{"amount", args.Amount}}));
    }

    // Holds what the four collection events have in common. The amount is left out, so each user
    // of this builder has to add it.
    static Parameters Collected(const char* module, const ReceiveResourceEventArgs& args) {
        return {{"module", module},     {"module_id", args.Source},         {"crew_assigned", args.CrewAssigned},
                {"stack", args.Stacks}, {"collect_time", args.CollectTime}, {"balance", args.Balance}};
    }

    static Parameters Generated(const char* module, const ReceiveResourceEventArgs& args) {
        // The amount generated and the amount collected are separate values from the arguments,
        // and neither is calculated from the other here.
        const Parameters output{{"max_storage_amount", args.MaxStorageAmount},
                                {"amount_generated", args.AmountGenerated},
                                {"amount", args.Amount}};
        return Joined(Collected(module, args), output);
    }

    // Shortages
    void OnFoodShortage(Str source, Str sourceId) override { SendShortage("food_shortage", source, sourceId); }
    void OnPowerShortage(Str source, Str sourceId) override { SendShortage("electricity_shortage", source, sourceId); }
    void OnOxygenShortage(Str source, Str sourceId) override { SendShortage("oxygen_shortage", source, sourceId); }

    // The shortage's source is sent as the module and its sourceId as the module id. No command
    // level or quantity goes along.
    void SendShortage(const char* name, Str source, Str sourceId) {
        SendEvent(name, {{"module", source}, {"module_id", sourceId}});
    }

    // Critical levels
    void OnFoodReachCriticalLevel(int commandModuleLevel, int critical, int current, int max) override {
        SendCritical("food_consumption", commandModuleLevel, critical, current, max);
    }
    void OnOxygenReachCriticalLevel(int commandModuleLevel, int critical, int current, int max) override {
        SendCritical("oxygen_consumption", commandModuleLevel, critical, current, max);
    }
    void OnPowerReachCriticalLevel(int commandModuleLevel, int critical, int current, int max) override {
        SendCritical("electricity_consumption", commandModuleLevel, critical, current, max);
    }

    // The command level comes from the caller here and not from CommandLevel(). With 4, 20, 15 and
    // 100 the event says level 4, critical amount 20, current storage 15 and maximum 100. The
    // numbers are not compared, so the caller must decide when a level counts as critical.
    void SendCritical(const char* name, int commandModuleLevel, int critical, int current, int max) {
        SendEvent(name, {{kCommandLevel, commandModuleLevel},
                         {"critical_amount", critical},
                         {"current_storage_amount", current},
                         {"max_storage_amount", max}});
    }
};

}  // namespace orbika::sdk
