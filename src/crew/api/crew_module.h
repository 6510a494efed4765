#pragma once

#include "crew/api/vocabulary.h"
#include "engine/core/event.h"
#include "station/api/module_type.h"

namespace orbika::station {
class IModule;
}

namespace orbika::crew {

// A module type's word in the crew's signals and saves, such as "mining".
namespace CrewModuleExtender {

// Empty for None. Throws std::out_of_range for a value that is no type.
std::string GetIdByType(station::EModuleType type);
// None for any other text.
station::EModuleType GetTypeById(std::string_view id);

}  // namespace CrewModuleExtender

// The crew of one station module: its regular crew and, in a mining module, the pilots ("special crew").
class CrewModule : public Object {
public:
    explicit CrewModule(std::shared_ptr<station::IModule> module = nullptr) : _module(std::move(module)) {}

    // The type's word and the module's instance number.
    std::string Id;
    int Index = 0;
    // In order of assignment. Only CrewService moves members.
    CrewList AllCrew;
    CrewList AllSpecialCrew;
    // The place of its record in the save that it was read from, or -1.
    int SavedPlace = -1;
    // Another record of that save names the same module: a stray byte in the kind or the index of one of them leaves
    // it so, and what they name does not tell which. Such a record is no module's until the start tells whose it is.
    bool NamedTwice = false;

    // The station module. One that comes from a save has none, and so no places, until that module is announced.
    const std::shared_ptr<station::IModule>& Model() const { return _module; }
    void SetModel(std::shared_ptr<station::IModule> module) { _module = std::move(module); }
    std::string ModuleId() const;
    station::EModuleType ModuleType() const;
    std::string ModuleName() const;
    std::string IconString() const;

    // Places
    std::vector<ECrewMemberOccupation> RecommendedOccupations() const;
    int AbsolutMaxCrewSize() const;
    int MaxCrewCount() const;
    int MaxSpecialCrewCount() const;
    // The module level at which a place opens.
    int BecameAvailableAt(int slot) const;
    int CurrentCrewCount() const { return static_cast<int>(AllCrew.size()); }
    int CurrentSpecialCrewCount() const { return static_cast<int>(AllSpecialCrew.size()); }
    bool IsFull() const { return CurrentCrewCount() >= MaxCrewCount(); }
    bool IsSpecialFull() const { return CurrentSpecialCrewCount() >= MaxSpecialCrewCount(); }
    // Logs why when there is none.
    bool CheckRoom(bool special) const;

    // Members
    bool HasAliveAssignedCrew() const;
    bool HasAliveAssignedSpecialCrew() const;
    bool IsSpecial(const CrewMemberPtr& member) const;
    // Shuttles are counted from 1. Null for one without a pilot.
    CrewMemberPtr PilotOf(int shuttleIndex) const;
    // The regular crew, then the pilots.
    CrewList Everyone() const;
    void AddCrew(const CrewMemberPtr& member);
    void AddSpecialCrew(const CrewMemberPtr& member);
    void RemoveCrew(CrewMemberPtr member);
    // Makes sure that each pilot, a restored one too, is heard exactly once.
    void ResubscribeSpecialCrewEvents();

    // Someone was added or removed.
    Event<> OnCrewStatusChanged;
    // These two speak of pilots only.
    Event<> OnCrewRevive;
    Event<> OnCrewDeath;

private:
    void ListenTo(CrewMember& pilot);
    void StopListeningTo(CrewMember& pilot);

    std::shared_ptr<station::IModule> _module;
};

}  // namespace orbika::crew
