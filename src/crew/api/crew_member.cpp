/*
 * Applies changes to a member's needs, state and progress, then raises the matching events, so
 * listeners read the new values. Being woken is the exception: it is announced before the phase
 * changes. The list helpers at the end build new lists and leave their input alone.
 */
#include "crew/api/crew_member.h"

#include "engine/data/numbers.h"

namespace orbika::crew {

void CrewMember::SetMaxNeedsValue(float maximum) {
    for (Parameter* need : Needs()) need->SetMaxValue(maximum);
}

// Food, hygiene and sleep keep the values they had. Health is restored before the event, so
// listeners already see the new value through IsAlive.
void CrewMember::Revive() {
    for (Parameter* need : {&Health, &Comfort, &Fun}) need->SetCurrentValue(need->InitialValue());
    OnRevival.Invoke();
}

// Raises the event even when the state is unchanged, as do the two setters below, so listeners
// must bear repeats.
void CrewMember::SetState(CrewMemberState state) {
    CurrentState = state;
    OnStateChange.Invoke({state});
}

void CrewMember::SetPhase(ECrewMemberCyclePhase phase) {
    CyclePhase = phase;
    OnCyclePhaseChange.Invoke({phase});
}

void CrewMember::SetCriticalEventState(CriticalEventState state) {
    CurrCritEventState = state;
    OnCriticalEventStateChange.Invoke({state});
}

void CrewMember::ForceWakeUp() {
    OnForceWakeUp.Invoke();
    SetPhase(ECrewMemberCyclePhase::Work);
}

void CrewMember::AddCards(int amount) {
    // Added as doubles because an int sum could overflow before ToInt narrows it.
    CardAmount = ToInt(static_cast<double>(CardAmount) + amount);
    OnCardsChanged.Invoke();
}

// Holding exactly the price is enough: 10 cards at a price of 10 leave 0. Cards and rank both
// change before either event.
void CrewMember::IncreaseRank(int cardsNeeded) {
    if (CardAmount < cardsNeeded) return;
    CardAmount -= cardsNeeded;
    ++CurrentRank;
    OnRankIncreased.Invoke();
    OnCardsChanged.Invoke();
}

void CrewMember::IncreaseLevel() {
    ++CurrentLevel;
    OnLevelIncreased.Invoke();
}

void CrewMember::DiscoverCrew() {
    if (Discovered || CardAmount < 1) return;
    Discovered = true;
    OnDiscovered.Invoke();
}

void CrewMember::RemoveProgressionSubscriptions() {
    for (Event<>* event : {&OnCardsChanged, &OnRankIncreased, &OnLevelIncreased, &OnDiscovered}) event->Clear();
}

int CrewMember::CompareTo(const CrewMember& other) const {
    // `other` stands on the left to reverse the order: a higher level at equal rarity gives -1, so
    // an ascending sort puts the best first.
    const auto order =
        std::tie(other.Rarity, other.CurrentLevel, other.CurrentRank) <=> std::tie(Rarity, CurrentLevel, CurrentRank);
    if (order == 0) return 0;
    return order < 0 ? -1 : 1;
}

CrewList Living(const CrewList& members) {
    CrewList living = members;
    std::erase_if(living, [](const CrewMemberPtr& member) { return !member->IsAlive(); });
    return living;
}

std::vector<std::string> IdsOf(const CrewList& members) {
    std::vector<std::string> ids;
    for (const CrewMemberPtr& member : members) ids.push_back(member->Id);
    return ids;
}

}  // namespace orbika::crew
