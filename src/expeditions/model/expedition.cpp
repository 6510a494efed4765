#include "expeditions/model/expedition.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "crew/api/crew_member.h"
#include "crew/api/crew_progression.h"
#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "meta/api/offline_time_manager.h"
#include "persistence/api/time_provider.h"
#include "platform/log.h"
#include "sdk/api/shared_data.h"

namespace orbika::expeditions {
namespace {

bool HasRestriction(const std::vector<ExpeditionRequirementData>& requirements, EExpeditionRestrictionType type) {
    return std::ranges::any_of(requirements, [type](const auto& r) { return r.RestrictionType == type; });
}

void AddUnique(std::vector<std::string>& ids, const std::string& id) {
    if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
}

}  // namespace

int DistinctRewardTypes(const std::vector<ExpeditionRewardData>& rewards) {
    std::vector<std::string> types;
    for (const ExpeditionRewardData& reward : rewards) AddUnique(types, reward.Type);
    return static_cast<int>(types.size());
}

double IExpedition::NormalizedProgress() const {
    const double total = (EndTime() - StartTime()).TotalSeconds();
    if (total <= 0) return 1;
    return std::clamp(1 - TimeLeft().TotalSeconds() / total, 0.0, 1.0);
}

int RequirementValueOf(const crew::CrewMember& member, EExpeditionRequirementType category,
                       const crew::ICrewProgressionManager* progression) {
    switch (category) {
        case EExpeditionRequirementType::Job: return static_cast<int>(member.Occupation);
        case EExpeditionRequirementType::Level:
            return progression ? progression->WorkingLevel(member.Rarity, member.CurrentLevel) : member.CurrentLevel;
        case EExpeditionRequirementType::Rank:
            return progression ? progression->WorkingRank(member.Rarity, member.CurrentRank) : member.CurrentRank;
        case EExpeditionRequirementType::Rarity: return static_cast<int>(member.Rarity);
    }
    throw std::out_of_range("requirement category");
}

bool CrewSlot::IsMandatorySlot() const { return HasRestriction(_requirements, EExpeditionRestrictionType::Mandatory); }

bool CrewSlot::IsMandatoryOrMinimumSlot() const {
    return IsMandatorySlot() || HasRestriction(_requirements, EExpeditionRestrictionType::Minimum);
}

bool CrewSlot::CanAssign(const crew::CrewMember& member, bool& meetsRecommended) const {
    meetsRecommended = false;
    if (_requirements.empty()) return true;
    for (const ExpeditionRequirementData& r : _requirements) {
        const int value = RequirementValueOf(member, r.Category, _progression);
        if (r.RestrictionType == EExpeditionRestrictionType::Mandatory && value != r.Value) return false;
        if (r.RestrictionType == EExpeditionRestrictionType::Minimum && value < r.Value) return false;
    }
    meetsRecommended = std::ranges::all_of(_requirements, [this, &member](const ExpeditionRequirementData& r) {
        return r.RestrictionType != EExpeditionRestrictionType::Recommended ||
               RequirementValueOf(member, r.Category, _progression) == r.Value;
    });
    return true;
}

bool CrewSlot::TryAssignCrew(const crew::CrewMemberPtr& member) {
    if (!member) return false;
    if (_assignedCrew && _assignedCrew != member) return false;
    bool meetsRecommended = false;
    if (!CanAssign(*member, meetsRecommended)) return false;
    _assignedCrew = member;
    _isRequirementsMet = meetsRecommended;
    OnCrewAssignStateChanged.Invoke();
    return true;
}

void CrewSlot::PlaceUnchecked(const crew::CrewMemberPtr& member) {
    _assignedCrew = member;
    _isRequirementsMet = false;
    OnCrewAssignStateChanged.Invoke();
}

void CrewSlot::ResetToDefaults() {
    _assignedCrew = nullptr;
    _isRequirementsMet = false;
    OnCrewAssignStateChanged.Invoke();
}

Expedition::Expedition(const ExpeditionData& config, Services services, std::shared_ptr<ExpeditionSaveData> save)
    : _config(config), _services(services), _save(std::move(save)) {
    for (int i = 0; i < _config.MaxCrewSlots; ++i) AddSlot();
}

void Expedition::AddSlot() {
    const size_t i = _slots.size();
    auto slot = std::make_unique<CrewSlot>(
        i < _config.Requirements.size() ? _config.Requirements[i] : std::vector<ExpeditionRequirementData>{},
        _services.Progression);
    slot->OnCrewAssignStateChanged.Add(this, &Expedition::RecalculateCrewPoints);
    _slots.push_back(std::move(slot));
}

void Expedition::Restore(const std::vector<crew::CrewMemberPtr>& crew, TimeSpan builtInLength) {
    if (HasRun(_save->Status)) TakeUpTheLaunchCopy(builtInLength);
    HoldTheSkippedTime();
    if (_save->Status == EExpeditionStatusType::InProgress) TellTheTimesOfTheRun();
    // The points are what the seated crew earns, never a number of the file: none before a launch.
    if (_save->StartTime == DateTime::MinValue() || _save->FinishTime == DateTime::MinValue()) {
        _save->CrewPoints = 0;
        return;
    }
    const float launched = _save->CrewPoints;
    // A config of fewer seats bounds the runs that may be launched, never one under way: each member that it sent away
    // keeps a seat.
    const auto sent =
        static_cast<size_t>(std::ranges::count_if(crew, [](const auto& member) { return member != nullptr; }));
    while (_slots.size() < sent) AddSlot();
    // The points that the run was launched with stand where the file holds them sound and seats the crew that it names,
    // each found; else they are counted again from the crew that it seats.
    const auto named =
        static_cast<size_t>(std::ranges::count_if(_save->CrewIds, [](const auto& id) { return !id.empty(); }));
    const bool keepsItsPoints = _save->CrewPointsSound && !_save->CrewIdsLost && named > 0 && sent == named;
    // Each saved member goes back to its own seat when that takes it, else to another seat that takes it, else to
    // any free one: the ids of several empty seats collapse into one, so positions may have shifted.
    std::vector<crew::CrewMemberPtr> homeless;
    for (size_t k = 0; k < crew.size(); ++k) {
        if (!crew[k]) continue;
        const bool placed = k < _slots.size() && !_slots[k]->IsAssignedCrew() && _slots[k]->TryAssignCrew(crew[k]);
        if (!placed) homeless.push_back(crew[k]);
    }
    for (const crew::CrewMemberPtr& member : homeless) {
        if (TryAssignCrew(member, -1)) continue;
        const auto free = std::ranges::find_if(_slots, [](const auto& slot) { return !slot->IsAssignedCrew(); });
        if (free != _slots.end()) (*free)->PlaceUnchecked(member);
    }
    RecalculateCrewPoints();
    // A config bounds the runs that may be launched, never one under way: a published worth of the crew leaves the
    // points that the run was launched with.
    if (keepsItsPoints && AssignedCrewAmount() == static_cast<int>(named)) {
        _save->CrewPoints = launched;
        OnExpeditionSuccessRateChanged.Invoke();
    }
    // An ended run whose outcome nothing in its record tells any more is told as won where its crew could have won it:
    // told as lost, a win would be taken from the player, where told as won it is paid at most once.
    if (_save->StatusToldByTheRest && _save->Status == EExpeditionStatusType::Success && SuccessRate() <= 0)
        _save->Status = EExpeditionStatusType::Failed;
    if (_save->Status != EExpeditionStatusType::InProgress) return;
    HoldToClock();
    if (_save->FinishTime <= Now()) {
        OnExpeditionCompleted(EExpeditionCompleteFlag::Original);
    } else {
        StartExpeditionTimer();
    }
}

// A config bounds the runs that may be launched, never one under way: the run asks the points, pays the reward and runs
// the length of its launch copy, where a published harder expedition failed a sure run, a published reward was paid
// for it and a published shorter length ended it early. A copy that lacks the points or the reward, as an earlier
// build's record or a spoilt one, takes the config's, and what of the copy cannot be read is the config's. A record
// that tells no length runs the longer of the config's and the game's own, as a fire's does.
void Expedition::TakeUpTheLaunchCopy(TimeSpan builtInLength) {
    ExpeditionData launched = _config;
    _lengthTold = false;
    if (_save->Expedition) {
        if (const ExpeditionData copy = _save->Expedition.Over(_config); copy.Id == _config.Id) {
            if (copy.ExpeditionPoints > 0) launched.ExpeditionPoints = copy.ExpeditionPoints;
            if (!copy.Rewards.empty()) launched.Rewards = copy.Rewards;
            launched.Duration = LengthAgreedWithTheTimes(copy.Duration, builtInLength);
            _lengthTold = true;
        }
    }
    if (!_lengthTold) launched.Duration = std::max(_config.Duration, builtInLength);
    _launched = launched;
    _save->Expedition = std::move(launched);
}

// A run under way is launched with its copy's length as its end less its start. A copy whose length tells a shorter
// run than its own times, and would cut the run, its end lying further from now, is spoilt, where one spoilt value
// ended the run at the next start and failed it: the run keeps its times, as one of the lengths in sight tells them.
// Times that tell a run longer than every length in sight are what is spoilt, as times that the copy cuts nothing of
// are, by a start read too early: the copy's length stands, and an end read too late is held to it from now, as every
// end is held, where both were told as the copy's and a longer config in sight became the run's length.
TimeSpan Expedition::LengthAgreedWithTheTimes(TimeSpan copied, TimeSpan builtInLength) const {
    if (_save->Status != EExpeditionStatusType::InProgress || _save->StartTime == DateTime::MinValue() ||
        _save->FinishTime == DateTime::MinValue()) {
        return copied;
    }
    const TimeSpan slack = TimeSpan::FromSeconds(1);
    const TimeSpan run = _save->FinishTime - _save->StartTime;
    if (run <= copied + slack) return copied;
    if (_save->FinishTime - Now() <= copied) return copied;
    if (run > std::max({copied, _config.Duration, builtInLength}) + slack) return copied;
    Log::Warning("{}.Expedition.Duration: {} s is shorter than the run's own times tell; the run keeps {} s",
                 SavedRecordPlace(_config.Id), ToString(copied.TotalSeconds()), ToString(run.TotalSeconds()));
    return run;
}

// Time cut by videos belongs to its run. The game writes none below nothing, and under way none past the run's length,
// as a cut that reaches the end ends the run (which may then hold more): one past the length that the record tells is
// damage, and one past the length of a record that tells none is what an earlier build wrote under a longer length
// published then, which the run has run out. A record that is no run keeps what its last run cut, which counts for
// nothing, as a launch starts with none: it is none.
void Expedition::HoldTheSkippedTime() {
    if (!HasRun(_save->Status)) {
        _save->SkippedTime = TimeSpan();
        return;
    }
    const bool underWay = _save->Status == EExpeditionStatusType::InProgress;
    // An ended run may hold more than its length, and only its progress reads it: it is held to what a clock holds.
    const double length = underWay ? Length().TotalSeconds() : persistence::kLongestWait<double>;
    double skipped = _save->SkippedTime.TotalSeconds();
    const std::string place = SavedRecordPlace(_config.Id) + ".SkippedTime";
    if (underWay && !_lengthTold && skipped > length) {
        Log::Warning(
            "{}: {} s were cut by videos from a longer run published before; the run's length is the config's "
            "{} s",
            place, ToString(skipped), ToString(length));
        skipped = length;
    } else if (!HoldToRange(skipped, Range{0.0, length}, place)) {
        return;
    }
    _save->SkippedTime = TimeSpan::FromSeconds(skipped);
}

void Expedition::TellTheTimesOfTheRun() {
    const bool started = _save->StartTime != DateTime::MinValue();
    const bool ends = _save->FinishTime != DateTime::MinValue();
    if (started && ends) return;
    // A run under way whose start or end cannot be read is told by the other and its length, as it was launched, and
    // one that lost both waits its whole length from now: read as a run never launched, it was never timed, and its
    // crew stayed away for good.
    if (!started && !ends) _save->StartTime = Now();
    if (ends) {
        _save->StartTime = _save->FinishTime - Length();
    } else {
        _save->FinishTime = _save->StartTime + Length();
    }
    Log::Warning("{}: a run under way {}; it ends at {}", SavedRecordPlace(_config.Id),
                 started || ends ? "tells one of its start and its end" : "tells neither its start nor its end",
                 _save->FinishTime.ToIsoString());
}

float Expedition::SuccessRate() const {
    const int points = RunConfig().ExpeditionPoints;
    if (points <= 0) return _save->CrewPoints > 0 ? 1.0F : 0.0F;
    return std::clamp(_save->CrewPoints / static_cast<float>(points), 0.0F, 1.0F);
}

const ExpeditionData& Expedition::RunConfig() const {
    const EExpeditionStatusType status = _save->Status;
    if (HasRun(status) && _launched) return *_launched;
    // A claimed run tells what its claim paid, as the missions that count the claims read it.
    if (status == EExpeditionStatusType::Claimed && _lastRun) return *_lastRun;
    return _config;
}

int Expedition::AssignedCrewAmount() const {
    return static_cast<int>(std::ranges::count_if(_slots, [](const auto& slot) { return slot->IsAssignedCrew(); }));
}

std::vector<ICrewSlot*> Expedition::Slots() const {
    std::vector<ICrewSlot*> slots;
    for (const auto& slot : _slots) slots.push_back(slot.get());
    return slots;
}

TimeSpan Expedition::TimeLeft() const {
    // Read as the next tick will hold it, so that no view shows a run longer than its length in between.
    const DateTime now = Now();
    DateTime finish = _save->FinishTime;
    persistence::CapAfterNow(finish, now, Length());
    return finish - now - _save->SkippedTime;
}

TimeSpan Expedition::Length() const {
    return HasRun(_save->Status) && _launched ? _launched->Duration : _config.Duration;
}

void Expedition::Start() {
    if (_save->Status == EExpeditionStatusType::InProgress) return;
    if (AssignedCrewAmount() == 0) throw std::logic_error("Cannot start expedition without assigned crew members");
    _save->StartTime = Now();
    _save->SkippedTime = TimeSpan();
    _save->FinishTime = _save->StartTime + _config.Duration;
    _save->ReduceTimeByAdCount = 0;
    _save->Expedition = _config;
    _launched = _config;
    _lengthTold = true;
    StartExpeditionTimer();
}

void Expedition::ReduceDuration(TimeSpan span) {
    if (_save->Status != EExpeditionStatusType::InProgress) return;
    CountUp(_save->ReduceTimeByAdCount);
    _speedUpType = sdk::ESpeedUpType::RewardVideo;
    _save->SkippedTime += span;
    OnTimeLeftChanged.Invoke(TimeLeft());
    StopTimer();
    if (TimeLeft() <= TimeSpan()) return OnExpeditionCompleted(EExpeditionCompleteFlag::Original);
    StartExpeditionTimer();
}

bool Expedition::TryForceComplete(EExpeditionCompleteFlag flag) {
    if (_save->Status != EExpeditionStatusType::InProgress) return false;
    _speedUpType = sdk::ESpeedUpType::Hard;
    StopTimer();
    _save->FinishTime = Now();
    OnExpeditionCompleted(flag);
    return true;
}

bool Expedition::TryAssignCrew(const crew::CrewMemberPtr& member, int slotIndex) {
    if (!member) return false;
    bool assigned = false;
    if (slotIndex == -1) {
        for (const auto& slot : _slots) {
            if (slot->TryAssignCrew(member)) {
                assigned = true;
                break;
            }
        }
    } else if (slotIndex >= 0 && slotIndex < static_cast<int>(_slots.size())) {
        assigned = _slots[slotIndex]->TryAssignCrew(member);
    }
    if (assigned) AddUnique(_save->CrewIds, member->Id);
    return assigned;
}

bool Expedition::RemoveFromSlot(CrewSlot& slot) {
    if (!slot.IsAssignedCrew()) return false;
    std::erase(_save->CrewIds, slot.AssignedCrew()->Id);
    slot.ResetToDefaults();
    return true;
}

bool Expedition::TryRemoveCrew(const crew::CrewMemberPtr& member) {
    const auto it =
        std::ranges::find_if(_slots, [&member](const auto& slot) { return slot->AssignedCrew() == member; });
    return it != _slots.end() && RemoveFromSlot(**it);
}

bool Expedition::TryRemoveCrew(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(_slots.size())) return false;
    return RemoveFromSlot(*_slots[slotIndex]);
}

int Expedition::GetPointsForCrew(const ICrewSlot& slot, const crew::CrewMember& member) const {
    const crew::ProductivityBonuses bonuses =
        _services.Progression->GetProductivityBonuses(member.Rarity, member.CurrentLevel, member.CurrentRank);
    const auto coefficient = _services.Global->AstronautTypeCoefficients.find(member.Occupation);
    const auto own = member.ProductionBonuses.find(member.Occupation);
    // The tuning is meant to cover every job; a missing entry counts as nothing rather than failing the window.
    const float k = coefficient != _services.Global->AstronautTypeCoefficients.end() ? coefficient->second : 0.0F;
    const float bonus = own != member.ProductionBonuses.end() ? own->second : 0.0F;
    bool meetsRecommended = false;
    const bool accepted = slot.CanAssign(member, meetsRecommended);
    const bool earnsBase =
        accepted && meetsRecommended && HasRestriction(slot.Requirements(), EExpeditionRestrictionType::Recommended);
    const float base = earnsBase ? _services.Global->PointsIfRequirementsMet : 0.0F;
    // A published coefficient may be large past an int: the points stop at the most that one holds.
    return ToInt(base + k * (bonuses.primaryBonus + bonus));
}

void Expedition::SetStatus(EExpeditionStatusType status) {
    if (_save->Status == status) return;
    _save->Status = status;
    OnExpeditionStatusChanged.Invoke(*this);
}

void Expedition::ResetToDefaults() {
    StopTimer();
    _save->StartTime = DateTime::MinValue();
    _save->FinishTime = DateTime::MinValue();
    _save->ReduceTimeByAdCount = 0;
    _speedUpType = sdk::ESpeedUpType::None;
    _save->FinishEventWasSent = false;
    SetStatus(EExpeditionStatusType::Available);
    _save->CrewPoints = 0;
    _save->CrewIds.clear();
    _save->Expedition.Reset();
    if (_launched) _lastRun = std::exchange(_launched, std::nullopt);
    for (const auto& slot : _slots) slot->ResetToDefaults();
}

void Expedition::RecalculateCrewPoints() {
    float points = 0;
    _save->CrewIds.clear();
    for (const auto& slot : _slots) {
        if (slot->IsAssignedCrew()) points += static_cast<float>(GetPointsForCrew(*slot, *slot->AssignedCrew()));
        AddUnique(_save->CrewIds, slot->IsAssignedCrew() ? slot->AssignedCrew()->Id : std::string());
    }
    _save->CrewPoints = points;
    OnExpeditionSuccessRateChanged.Invoke();
}

void Expedition::StartExpeditionTimer() {
    StopTimer();
    SetStatus(EExpeditionStatusType::InProgress);
    if (_save->Status == EExpeditionStatusType::InProgress) _timer = StartRoutine(Tick());
}

void Expedition::StopTimer() {
    if (_timer) _timer.Stop();
    _timer = {};
}

DateTime Expedition::Now() const { return _services.Time ? _services.Time->WaitNow() : DateTime::UtcNow(); }

void Expedition::HoldToClock() {
    const DateTime now = Now();
    persistence::CapAfterNow(_save->StartTime, now, TimeSpan());
    persistence::CapAfterNow(_save->FinishTime, now, Length());
}

Routine Expedition::Tick() {
    while (true) {
        co_await WaitRealSeconds(1);
        HoldToClock();
        OnTimeLeftChanged.Invoke(TimeLeft());
        if (TimeLeft() <= TimeSpan()) {
            _timer = {};
            OnExpeditionCompleted(EExpeditionCompleteFlag::Original);
            co_return;
        }
    }
}

void Expedition::OnExpeditionCompleted(EExpeditionCompleteFlag flag) {
    EExpeditionStatusType outcome = _save->Status;
    if (flag == EExpeditionCompleteFlag::Original) {
        outcome = SuccessRate() > _services.Odds->RandomValue() ? EExpeditionStatusType::Success
                                                                : EExpeditionStatusType::Failed;
    } else if (flag == EExpeditionCompleteFlag::Success) {
        outcome = EExpeditionStatusType::Success;
    } else if (flag == EExpeditionCompleteFlag::Fail) {
        outcome = EExpeditionStatusType::Failed;
    }
    if (!_save->FinishEventWasSent && _services.Analytics) {
        _services.Analytics->OnExpeditionComplete(_config.Id, _config.NameKey,
                                                  static_cast<int>(Length().TotalSeconds()),
                                                  outcome == EExpeditionStatusType::Success, _speedUpType,
                                                  Global<sdk::SharedData>().CommandModuleLevel, _config.IsMandatory);
        _save->FinishEventWasSent = true;
    }
    SetStatus(outcome);
}

}  // namespace orbika::expeditions
