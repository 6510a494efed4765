#pragma once

#include <array>

#include "crew/api/crew_configs.h"
#include "crew/api/crew_records.h"

namespace orbika::crew {

struct CrewStateChangedEventArgs {
    crew::CrewMemberState CrewMemberState;
};
struct CrewCyclePhaseChangedEventArgs {
    ECrewMemberCyclePhase CrewMemberCyclePhase;
};
struct CrewCriticalEventStateChangedArgs {
    crew::CriticalEventState CriticalEventState;
};

// A member as the shop sees it: its cards and what they have bought.
class ICrewMemberCardsModel {
public:
    virtual ~ICrewMemberCardsModel() = default;

    // Cards held and not yet spent on rank.
    int CardAmount = 0;
    int CurrentRank = 1;
    int CurrentLevel = 1;
    // Whether the player has been shown this member as collected.
    bool Discovered = false;

    virtual void AddCards(int amount) = 0;
};

// One crew member. It decides nothing itself: the crew's services change it, and its methods announce each change.
// Writing a field raises nothing.
class CrewMember : public ICrewMemberCardsModel {
public:
    // From the template. The station holds at most one member of each id.
    std::string Id;
    // Already translated, unlike the bio, which is a term.
    std::string Name;
    std::string IconAssetName;
    std::string ModelAssetName;
    double Price = 0;
    RarityType Rarity = RarityType::Common;
    ECrewMemberOccupation Occupation = ECrewMemberOccupation::Astronaut;
    std::string Bio;
    ProductionBonusTable ProductionBonuses;

    // Needs
    Parameter Health, Fun, Comfort, Hygiene, Food, Sleep;
    // Has had fun in a social module this evening.
    bool RecoverFun = false;
    // Food that is served and not yet eaten.
    float FoodRecoverAmount = 0;
    std::array<Parameter*, 6> Needs() { return {&Health, &Comfort, &Food, &Fun, &Hygiene, &Sleep}; }
    void SetMaxNeedsValue(float maximum);

    // Life
    bool IsAlive() const { return Health.CurrentValue() > 0; }
    Vector3Serializable DeathPosition;
    void Dead() { OnDeath.Invoke(); }
    void Revive();
    // Sends the member's agent off the station floor.
    void Discard() { OnDiscard.Invoke(); }

    // Whereabouts
    int DormIndex = 0;
    int BedIndex = 0;
    // A pilot's shuttle, counted from 1.
    int ShuttleIndex = 0;
    // Not saved: a pilot's place among its module's pilots as the save wrote them, which one without a shuttle takes
    // the shuttle of at the start; none (-1) once the start has numbered them, and for a pilot posted since.
    int SavedPilotPlace = -1;
    CrewMemberState CurrentState = CrewMemberState::None;
    // Has been in a module at least once.
    bool WasAssigned = false;
    // Out of work since a start left its module out, to which it goes back at the first start that stands it again
    // while the member is still free, or since a start found its bed closed with none free, where it goes back to its
    // post as that bed opens, at a start or in play. A post elsewhere, or a new module built at that index, ends the
    // wait.
    std::optional<CrewPost> ReturnsTo;
    bool InBed = false;
    ECrewMemberCyclePhase CyclePhase = ECrewMemberCyclePhase::None;
    CriticalEventState CurrCritEventState = CriticalEventState::None;
    void SetState(CrewMemberState state);
    void SetPhase(ECrewMemberCyclePhase phase);
    void SetCriticalEventState(CriticalEventState state);
    void ForceWakeUp();

    // Progress. Prices and caps are the caller's to check.
    void AddCards(int amount) override;
    // Does nothing without the cards.
    void IncreaseRank(int cardsNeeded);
    void IncreaseLevel();
    // Does nothing without a card.
    void DiscoverCrew();
    void RemoveProgressionSubscriptions();

    // Negative when this member is the better one: by rarity, then level, then rank.
    int CompareTo(const CrewMember& other) const;

    Event<CrewStateChangedEventArgs> OnStateChange;
    Event<CrewCyclePhaseChangedEventArgs> OnCyclePhaseChange;
    Event<CrewCriticalEventStateChangedArgs> OnCriticalEventStateChange;
    Event<> OnDeath;
    Event<> OnRevival;
    Event<> OnDiscard;
    Event<> OnForceWakeUp;
    Event<> OnCardsChanged;
    Event<> OnRankIncreased;
    Event<> OnLevelIncreased;
    Event<> OnDiscovered;
};

// The living among the members, and their ids, in the same order.
CrewList Living(const CrewList& members);
std::vector<std::string> IdsOf(const CrewList& members);

}  // namespace orbika::crew
