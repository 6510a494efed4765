/*
 * Declares a one-way reporting interface for the life of a crew member, from hiring through work
 * and well-being to promotion. The methods return nothing, so the game cannot learn from them
 * whether a report went out. Many arguments are plain strings whose order differs from method to
 * method, so a swapped pair still compiles. Two constants stand for module details that the caller
 * leaves out.
 */
#pragma once

#include <limits>
#include <string>

namespace orbika::station {
// Declaring the enum without its values is enough to pass it by value, and spares the users of
// this header the station's own headers.
enum class EModuleType;
}

namespace orbika::sdk {

// The lowest int cannot be mistaken for a real level, 0 included. Test for it before doing
// arithmetic on a level, since subtracting even 1 from it overflows.
inline constexpr int kUnknownModuleLevel = std::numeric_limits<int>::min();
// It reaches a method as an ordinary string, so it has to be recognised by its text.
inline constexpr const char* kUnknownModuleCategory = "NOT IMPLEMENTED YET";

// Reports what happens to the crew.
class ICrewAnalyticsServiceProvider {
public:
    // Being virtual, it lets an implementation be destroyed through a pointer to this interface.
    virtual ~ICrewAnalyticsServiceProvider() = default;

    // Coming and going
    virtual void OnCrewHired(const std::string& crewId, const std::string& job, double cost, double balance,
                             const std::string& rarity) = 0;
    // Rarity comes before type here, while OnCrewHired takes the job first and the rarity last.
    virtual void OnHireCrewMaxCapacity(const std::string& memberId, const std::string& memberRarity,
                                       const std::string& memberType, int amountCrew) = 0;
    // The level comes before the category, so a caller that knows only the category must still
    // pass kUnknownModuleLevel. Default arguments follow the static type of the call, so an
    // override should repeat the same defaults or leave them out.
    virtual void OnCrewFired(const std::string& memberName, const std::string& moduleID,
                             int moduleLevel = kUnknownModuleLevel,
                             const std::string& moduleCategory = kUnknownModuleCategory) = 0;
    // Takes the same arguments and defaults as OnCrewFired, so only the method chosen tells a
    // death from a dismissal.
    virtual void OnCrewMemberDeath(const std::string& memberName, const std::string& moduleID,
                                   int moduleLevel = kUnknownModuleLevel,
                                   const std::string& moduleCategory = kUnknownModuleCategory) = 0;
    // `cost` names the currency paid.
    virtual void OnCrewMemberRevive(const std::string& module, const std::string& moduleId,
                                    const std::string& memberName, const std::string& job, const std::string& cost,
                                    double amount, double balance) = 0;

    // Work. A morale of 1 is 100 %.
    virtual void OnCrewAssigned(const std::string& memberId, const std::string& memberJob, const std::string& rarity,
                                bool toShuttle, const std::string& moduleCategory, const std::string& moduleID,
                                int moduleLevel) = 0;
    // The four facts about the old member come first, then the same four about the new one. Morale
    // is passed as a fraction, so 0.5 is 50 %. The category is the enum itself here, not its name
    // as in the other methods.
    virtual void OnCrewReplace(const std::string& oldMemberId, const std::string& oldMemberType,
                               const std::string& oldMemberRarity, float oldMemberMorale,
                               const std::string& replaceMemberId, const std::string& replaceMemberType,
                               const std::string& replaceMemberRarity, float replaceMemberMorale, int moduleLevel,
                               station::EModuleType moduleCategory, const std::string& moduleId) = 0;
    // The order is id, level, category, whereas OnCrewAssigned takes category, id, level.
    virtual void OnCrewUnassigned(const std::string& memberName, const std::string& moduleID,
                                  int moduleLevel = kUnknownModuleLevel,
                                  const std::string& moduleCategory = kUnknownModuleCategory) = 0;

    // Well-being
    virtual void OnCrewMemberFreakOut(const std::string& memberName, int moduleLevel = kUnknownModuleLevel,
                                      const std::string& moduleCategory = kUnknownModuleCategory) = 0;
    // The needs run fun, comfort, hygiene, sleep, hunger. OnCrewStateChange orders them
    // differently and has health instead of hygiene, so an argument list cannot be copied from one
    // to the other.
    virtual void OnCrewMoraleCheck(const std::string& generaleStatus, const std::string& moraleState,
                                   const std::string& fun, const std::string& comfort, const std::string& hygiene,
                                   const std::string& sleep, const std::string& hunger) = 0;
    // Sends nothing.
    virtual void OnCrewStateChange(const std::string& assignment, const std::string& moduleId,
                                   const std::string& crewName, const std::string& crewJob,
                                   const std::string& astronautsRarity, const std::string& state,
                                   const std::string& sleep, const std::string& hunger, const std::string& fun,
                                   const std::string& comfort, const std::string& health) = 0;

    // Progression
    virtual void OnCrewRankUp(const std::string& status, const std::string& crewID, const std::string& type,
                              const std::string& rank, const std::string& rarity, const std::string& level,
                              const std::string& moduleCategory, const std::string& moduleID, int moduleLevel,
                              int cardsCost, double scCost) = 0;
    // Matches OnCrewRankUp except that there is no card cost, only the one in `scCost`. Rank and
    // level are text in both.
    virtual void OnCrewLevelUp(const std::string& status, const std::string& crewID, const std::string& type,
                               const std::string& rank, const std::string& rarity, const std::string& level,
                               const std::string& moduleCategory, const std::string& moduleID, int moduleLevel,
                               double scCost) = 0;
    // Rank and level are numbers here, unlike in the two methods above, and the two availability
    // flags are text, so a bool has to be turned into a string first.
    virtual void OnCrewPopup(const std::string& crewID, int rank, int level, const std::string& rarity,
                             const std::string& status, const std::string& menu, const std::string& rankUpAvailable,
                             const std::string& levelUpAvailable, const std::string& moduleCategory,
                             const std::string& moduleID, int moduleLevel) = 0;
};

}  // namespace orbika::sdk
