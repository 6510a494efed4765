#include "expeditions/api/expedition_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include <fmt/core.h>

#include "balance/api/currencies.h"
#include "crew/api/occupation.h"
#include "crew/api/vocabulary.h"
#include "engine/records/named_content.h"
#include "persistence/api/save_data.h"
#include "persistence/api/time_provider.h"
#include "resources/api/station_resources.h"

namespace orbika::expeditions {

namespace {

// Read as a value of its enum, so that a number that names none (Job 99) costs what any member that cannot be read
// costs: a published config's keeps the built-in's, where no member could ever fill the slot.
template <NamedEnum E>
void ReadAsValueOf(Archive& a, int& value) {
    auto read = static_cast<E>(value);
    a("Value", read);
    value = static_cast<int>(read);
}

}  // namespace

void ExpeditionRequirementData::Fields(Archive& a) {
    a("Category", Category);
    a("RestrictionType", RestrictionType);
    if (a.IsReading() && Category == EExpeditionRequirementType::Job) {
        ReadAsValueOf<crew::ECrewMemberOccupation>(a, Value);
    } else if (a.IsReading() && Category == EExpeditionRequirementType::Rarity) {
        ReadAsValueOf<crew::RarityType>(a, Value);
    } else {
        a("Value", Value);
    }
}

bool IsAKindThatIsPaid(std::string_view type) {
    constexpr std::string_view kResources[] = {
        resources::PowerStationResource::kId,
        resources::OxygenStationResource::kId,
        resources::FoodStationResource::kId,
    };
    return balance::IsACurrencyOfTheWallet(type) || std::ranges::find(kResources, type) != std::end(kResources);
}

void ExpeditionRewardData::Fields(Archive& a) {
    // A kind that the claim has nothing to pay in damages the reward, whose amount is of that kind: one read over
    // another keeps that one whole, as a launch copy's over the config's, and one with none under it is left out, where
    // it stood, paid nothing and showed and flew coins.
    balance::ReadTheKindOfItsAmounts(a, "Type", Type, IsAKindThatIsPaid,
                                     "is no currency or resource that the game pays");
    // A reward below nothing would take from the wallet at the claim; one past 2^53 the wallet cannot hold exactly.
    a("Value", Value, Within(0.0, balance::kMostAmount));
}

void ExpeditionData::Fields(Archive& a) {
    a("Id", Id);
    // What the list and the run's window call it: one that names a term with no text keeps the one read over.
    a("NameKey", NameKey, ATerm());
    a("DescriptionKey", DescriptionKey, ATerm());
    // A run of no length, or less, ends as it begins, and one longer than the calendar's whole span never ends: such a
    // published one keeps the built-in's, and a launch copy's the config's.
    a("Duration", Duration, Above(TimeSpan(), TimeSpan::FromSeconds(persistence::kLongestWait<double>)));
    a("IsMandatory", IsMandatory);
    a("MaxCrewSlots", MaxCrewSlots, Within(0, kMostCrewSlots));
    a("MinCrew", MinCrew, AtLeast(0));
    a("Period", Period);
    a("RepeatCount", RepeatCount);
    a("ExpeditionPoints", ExpeditionPoints, AtLeast(0));
    a("Difficulty", Difficulty);
    a("ExpeditionStatus", ExpeditionStatus);
    // A launch below nothing would pay the player, and one past what the wallet holds exactly no wallet pays.
    a("LaunchPrice", LaunchPrice, Within(0.f, static_cast<float>(balance::kMostAmount)));
    a("UnlockConditions", UnlockConditions);
    a("Requirements", Requirements);
    a("Rewards", Rewards);
}

void ExpeditionsDataConfig::Fields(Archive& a) {
    a("Expeditions", Expeditions);
    if (!a.IsReading()) return;
    // An expedition is one place on the board and one record: an entry that names one that an entry before it names
    // is left out, where the board showed it twice and gave up the one beside it for good.
    const Json* listed = a.Source().Find("Expeditions");
    std::set<std::string> seen;
    std::erase_if(Expeditions, [&](const ExpeditionData& expedition) {
        if (seen.insert(expedition.Id).second) return false;
        (listed ? *listed : a.Source())
            .Warn(fmt::format("\"{}\" is named by more than one entry; the first is kept", expedition.Id));
        return true;
    });
}

void ExpeditionGlobalData::Fields(Archive& a) {
    a("ShowExpeditionButton", ShowExpeditionButton);
    a("Requirements", Requirements);
    a("MaxActiveExpeditions", MaxActiveExpeditions, AtLeast(0));
    // A job's coefficient below nothing took points from its member, down to no chance at all, and so did the points
    // that a member who meets a slot's recommendation earns, below nothing: it earned fewer than one who did not.
    a("AstronautTypeCoefficients", AstronautTypeCoefficients, AtLeast(0.f));
    a("PointsIfRequirementsMet", PointsIfRequirementsMet, AtLeast(0.f));
    a("LowSuccessRate", LowSuccessRate);
}

std::string SavedRecordPlace(const std::string& id) {
    return fmt::format("{}/{}{}: Save.ExpeditionsData.{}", persistence::SavePath::SavePathString(), kExpeditionSaveKey,
                       persistence::kSaveExtension, id);
}

void ExpeditionSaveData::Fields(Archive& a) {
    a("Id", Id);
    // A status that names none, or none at all, tells nothing: the run is told by the rest of its record, where it
    // was lost and the board showed another group in its place.
    if (a.IsWriting()) {
        a.ByName("Status", Status);
    } else {
        Status = kToldByTheRest;
        a.OneOfItsValues("Status", Status);
    }
    a("StartTime", StartTime);
    a("FinishTime", FinishTime);
    // Kept in UTC, so that a change of zone moves no run. An earlier build wrote local times with their offset, which
    // read as the same moments.
    for (DateTime* time : {&StartTime, &FinishTime}) {
        if (*time != DateTime::MinValue()) *time = time->ToUniversalTime();
    }
    a("SkippedTime", SkippedTime);
    a("CrewIds", CrewIds);
    // The points again, so that a stray byte that spoils either is told: a run under way keeps the points that it was
    // launched with where the two agree, and counts them again from the crew that it seats where they do not, as in a
    // record written before the mark. The cuts are counted up from none.
    a("CrewPoints", CrewPoints);
    float pointsMark = a.IsWriting() ? CrewPoints : -1;
    a("CrewPointsMark", pointsMark);
    if (a.IsReading()) CrewPointsSound = pointsMark == CrewPoints && std::isfinite(CrewPoints) && CrewPoints >= 0;
    a("ReduceTimeByAdCount", ReduceTimeByAdCount, Range{0, std::numeric_limits<int>::max()});
    a("FinishEventWasSent", FinishEventWasSent);
    a("PutAwayAtATurn", PutAwayAtATurn);
    Expedition.Field(a, "Expedition");
    // The status again, as its number, so that a stray byte that spoils one of the two leaves the other to tell it.
    // A record written before it has none.
    EExpeditionStatusType mark = a.IsWriting() ? Status : kToldByTheRest;
    a.OneOfItsValues("StatusMark", mark);
    if (a.IsReading()) {
        // The game writes every entry of the crew ids as text; one that the list lost was a member of the run.
        const Json* ids = a.Source().Find("CrewIds");
        LostCrewPlaces.clear();
        if (ids && ids->IsArray()) {
            for (size_t k = 0; k < ids->Items().size(); ++k)
                if (!ids->Items()[k].IsString()) LostCrewPlaces.push_back(k);
        }
        CrewIdsLost = !ids || !ids->IsArray() || ids->Items().size() != CrewIds.size() || !LostCrewPlaces.empty();
    }
    if (a.IsWriting() || Status != kToldByTheRest) return;
    if (mark != kToldByTheRest) {
        Status = mark;
        return;
    }
    StatusToldByTheRest = true;
    const bool crewAway = std::ranges::any_of(CrewIds, [](const std::string& id) { return !id.empty(); });
    // Crew are seated before a launch too; only a launch times the run, and one of its times is enough to tell it.
    const bool timed = StartTime != DateTime::MinValue() || FinishTime != DateTime::MinValue();
    // Only the end of a run marks its end's event sent, and only the claim, the abandon or the retry after it clears
    // the mark: such a run waits for its claim, its outcome not drawn again (the expedition tells which it was).
    if (!crewAway || !timed) {
        Status = EExpeditionStatusType::Unavailable;
    } else {
        Status = FinishEventWasSent ? EExpeditionStatusType::Success : EExpeditionStatusType::InProgress;
    }
}

}  // namespace orbika::expeditions
