#pragma once

#include "crew/api/vocabulary.h"
#include "engine/core/signal.h"

namespace orbika::crew {

class CrewAgent;

// A member came to or left a module. What a sender does not know stays empty.
struct CrewSignalArgs {
    // With the module's id and number only; and with the module itself, and perhaps a member.
    static CrewSignalArgs Naming(const crew::CrewModule& module);
    static CrewSignalArgs Of(const CrewModulePtr& module, CrewMemberPtr member = nullptr, bool specialist = false);

    // The crew module's id, such as "mining", and its instance number.
    std::string ModuleType;
    int ModuleIndex = 0;
    // The member is, or was, a pilot.
    bool Specialist = false;
    bool IsRevive = false;
    CrewMemberPtr CrewMember;
    CrewModulePtr CrewModule;
};
// Also sent for a revival.
struct CrewAssignedSignal : Signal<CrewSignalArgs> {};
// Also sent for the first half of a move.
struct CrewDismissedSignal : Signal<CrewSignalArgs> {};
// A module has no living regular crew.
struct NoCrewSignal : Signal<CrewSignalArgs> {};

// A member and its agent. There is no module at a first placement.
struct CrewMemberAddedArgs {
    CrewMemberPtr CrewMember;
    Ref<CrewAgent> View;
    CrewModulePtr Module;
};
// An agent was made.
struct CrewMemberAddedSignal : Signal<CrewMemberAddedArgs> {};
// A member moved to another module and kept its agent.
struct CrewMemberReassignSignal : Signal<CrewMemberAddedArgs> {};

// The member stops breathing and eating here: it died, or was dismissed alive.
struct CrewDeathSignalArgs {
    CrewMemberPtr CrewMember;
};
struct CrewDeathSignal : Signal<CrewDeathSignalArgs> {};

// Requests of the player: to give a dead member up, or to revive one that has been paid for.
struct CrewDiscardedSignalArgs {
    CrewMemberPtr CrewMember;
};
struct CrewDiscardedSignal : Signal<CrewDiscardedSignalArgs> {};

struct CrewRevivedSignalArgs : CrewMemberAddedArgs {
    std::string CurrencyType;
    double Price = 0;
    // After paying.
    double Balance = 0;
};
struct CrewRevivedSignal : Signal<CrewRevivedSignalArgs> {};

// A level or a rank was bought.
struct UpgradeCrewMemberOption {
    CrewMemberPtr CrewMember;
    double Price = 0;
};
struct CrewMemberLevelUpSignal : Signal<UpgradeCrewMemberOption> {};
struct UpgradeRankCrewMemberSignal : Signal<UpgradeCrewMemberOption> {};

// True when the hire page opens, false when it closes.
struct HireWindowOpenStatusSignal : Signal<bool> {};

// Names a module, and serves as a key.
struct CrewModuleBasicArgs {
    std::string ModuleId;
    int ModuleIndex = 0;

    auto operator<=>(const CrewModuleBasicArgs&) const = default;
};

// The living regular crew of a module.
struct CrewModuleCrewArgs {
    std::vector<std::string> CrewIds;

    bool CrewAssigned() const { return !CrewIds.empty(); }
    // "001-034", or "none".
    std::string CrewAssignedString() const;
};

struct CrewModuleCrewSizeChangedArgs {
    // The module as it is now.
    static CrewModuleCrewSizeChangedArgs Of(const CrewModule& module);

    CrewModuleBasicArgs ModuleArgs;
    CrewModuleCrewArgs CrewArgs;
};
struct CrewModuleCrewSizeChangedSignal : Signal<CrewModuleCrewSizeChangedArgs> {};

}  // namespace orbika::crew

template <>
struct std::hash<orbika::crew::CrewModuleBasicArgs> {
    size_t operator()(const orbika::crew::CrewModuleBasicArgs& key) const {
        if (key.ModuleId.empty()) return 0;
        return std::hash<std::string>()(key.ModuleId) ^ static_cast<size_t>(key.ModuleIndex);
    }
};
