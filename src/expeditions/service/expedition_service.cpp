#include "expeditions/service/expedition_service.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "balance/api/currencies.h"
#include "crew/api/crew_member.h"
#include "crew/api/crew_progression.h"
#include "crew/api/crew_service.h"
#include "crew/api/crew_station.h"
#include "engine/data/numbers.h"
#include "engine/data/random.h"
#include "expeditions/model/expedition.h"
#include "framework/boot/boot_signals.h"
#include "framework/providers/app_events_provider.h"
#include "platform/log.h"
#include "resources/api/station_resources.h"
#include "sdk/api/balance_helper.h"

namespace orbika::expeditions {
namespace {

constexpr int kPilot = static_cast<int>(crew::ECrewMemberOccupation::Pilot);
constexpr int kAstronaut = static_cast<int>(crew::ECrewMemberOccupation::Astronaut);

// Pilots fly the shuttles, so slots that ask for one take an astronaut.
void SeatNoPilot(ExpeditionData& expedition) {
    for (auto& slot : expedition.Requirements)
        for (ExpeditionRequirementData& requirement : slot)
            if (requirement.Category == EExpeditionRequirementType::Job && requirement.Value == kPilot)
                requirement.Value = kAstronaut;
}

}  // namespace

void ExpeditionsRepository::Init(ExpeditionsDataConfig expeditions, ExpeditionGlobalData global,
                                 ExpeditionsDataConfig builtIn) {
    for (ExpeditionsDataConfig* config : {&expeditions, &builtIn})
        for (ExpeditionData& expedition : config->Expeditions) SeatNoPilot(expedition);
    _expeditions = std::move(expeditions);
    _global = std::move(global);
    _builtIn = std::move(builtIn);
    _kept.clear();
}

const ExpeditionData* ExpeditionsRepository::GetById(const std::string& id) const {
    const auto it = std::ranges::find(_expeditions.Expeditions, id, &ExpeditionData::Id);
    if (it != _expeditions.Expeditions.end()) return &*it;
    const auto kept = std::ranges::find(_kept, id, &ExpeditionData::Id);
    return kept != _kept.end() ? &*kept : nullptr;
}

const ExpeditionData* ExpeditionsRepository::KeepForRun(const std::string& id, const ExpeditionData* carried) {
    if (const ExpeditionData* known = GetById(id)) return known;
    if (carried) {
        // The id names the run's record, whatever the copy says.
        ExpeditionData& kept = _kept.emplace_back(*carried);
        kept.Id = id;
        SeatNoPilot(kept);
        return &kept;
    }
    const ExpeditionData* builtIn = BuiltIn(id);
    return builtIn ? &_kept.emplace_back(*builtIn) : nullptr;
}

const ExpeditionData* ExpeditionsRepository::BuiltIn(const std::string& id) const {
    const auto it = std::ranges::find(_builtIn.Expeditions, id, &ExpeditionData::Id);
    return it != _builtIn.Expeditions.end() ? &*it : nullptr;
}

float RandomExpeditionOddsProvider::RandomValue() { return Random::Value(); }

void ExpeditionService::OnInjected() {
    _appEvents->OnApplicationFocusEvent.Add(this, &ExpeditionService::OnFocus);
    _appEvents->OnApplicationPauseEvent.Add(this, &ExpeditionService::OnPause);
    _appEvents->OnApplicationQuitEvent.Add(this, &ExpeditionService::OnQuit);
    _saveService->OnSaveAll.Add(this, &ExpeditionService::SaveData);
    InitSaves();
    _groupSize = _globalRepository->GlobalData().MaxActiveExpeditions;
}

void ExpeditionService::OnReleased() {
    _appEvents->OnApplicationFocusEvent.Remove(this, &ExpeditionService::OnFocus);
    _appEvents->OnApplicationPauseEvent.Remove(this, &ExpeditionService::OnPause);
    _appEvents->OnApplicationQuitEvent.Remove(this, &ExpeditionService::OnQuit);
}

void ExpeditionService::Initialize() {
    _expeditions.clear();
    _configured = 0;
    // Taken again here, in case something resolved the service before the boot had read the configs.
    _groupSize = _globalRepository->GlobalData().MaxActiveExpeditions;
    std::vector<ExpeditionPtr> endedWhileClosed;
    // A member of a run that the crew's save keeps away for want of a template, as a spoilt id leaves it, is one that
    // the runs name by ids of no member, told by all of them at once.
    std::vector<std::string> unknown;
    for (const auto& [id, record] : _save.ExpeditionsData) {
        if (!record || !HasRun(record->Status)) continue;
        const std::vector<crew::CrewMemberPtr> named = NamedCrew(*record);
        for (size_t i = 0; i < named.size(); ++i)
            if (!named[i] && !record->CrewIds[i].empty()) unknown.push_back(record->CrewIds[i]);
    }
    _crewService->TakeBackAwayAs(unknown);
    std::vector<crew::CrewMemberPtr> unnamed = AwayOnNoNamedRun();
    for (const ExpeditionData& config : _repository->ExpeditionsData().Expeditions) {
        std::shared_ptr<ExpeditionSaveData>& record = _save.ExpeditionsData[config.Id];
        if (!record) record = std::make_shared<ExpeditionSaveData>(ExpeditionSaveData{.Id = config.Id});
        _expeditions.push_back(Restore(config, record, endedWhileClosed, unnamed));
        _configured = static_cast<int>(_expeditions.size());
    }
    TellIdleStatuses();
    // A config bounds the runs that may be launched, never one under way: a run that one which the config in use
    // leaves out (or renames) launched goes on under the expedition that it carries, or the built-in one of its id,
    // until its claim, and its crew stay away meanwhile. One with neither, of an earlier game's save, is kept as saved
    // with its crew away, and goes on once a config has it again.
    std::vector<std::string> held;
    for (auto& [id, record] : _save.ExpeditionsData) {
        if (!record || !HasRun(record->Status) || _repository->GetById(id)) continue;
        const std::optional<ExpeditionData> copy =
            record->Expedition ? std::optional(record->Expedition.AsRead()) : std::nullopt;
        if (const ExpeditionData* config = _repository->KeepForRun(id, copy ? &*copy : nullptr)) {
            _expeditions.push_back(Restore(*config, record, endedWhileClosed, unnamed));
        } else {
            std::ranges::copy_if(record->CrewIds, std::back_inserter(held), [](const auto& m) { return !m.empty(); });
        }
    }
    ReturnStrandedCrew(held);
    TryRefreshActiveExpeditionList();
    // Those who listen to the outcome are not all there yet at boot: they hear it once the context has started.
    if (endedWhileClosed.empty()) return;
    // The outcome is drawn once: a restart before the next save must not draw it again.
    SaveAtEndOfFrame();
    _booted->AddOnce(this, [this, ended = std::move(endedWhileClosed)] { RelayRunsEndedWhileClosed(ended); });
}

std::vector<crew::CrewMemberPtr> ExpeditionService::NamedCrew(const ExpeditionSaveData& record) const {
    const crew::CrewList crew = _crewStation->GetAllCrew();
    std::vector<crew::CrewMemberPtr> members;
    for (const std::string& id : record.CrewIds) {
        const auto it = std::ranges::find_if(crew, [&id](const auto& m) { return !id.empty() && m->Id == id; });
        members.push_back(it != crew.end() ? *it : nullptr);
    }
    return members;
}

std::vector<crew::CrewMemberPtr> ExpeditionService::AwayOnNoNamedRun() const {
    std::vector<crew::CrewMemberPtr> unnamed = _crewStation->InExpeditionCrew;
    for (const auto& [id, record] : _save.ExpeditionsData) {
        if (!record || !HasRun(record->Status)) continue;
        for (const crew::CrewMemberPtr& member : NamedCrew(*record)) std::erase(unnamed, member);
    }
    return unnamed;
}

// A member is in one place, and the crew's save tells which: one that it has on the station, at work in a module or
// free, is not away, whatever a run's ids say (a crafted save, or one whose two files disagree), nor is one that a run
// restored before seats, or that this run names twice. It stays where it is, with a warning that names the file, and
// the run goes on without it, as without a member that its ids lost, whose seat one away on no run takes where there is
// one; where the run seated it beside its work, counted twice: it earned the run its points and its module its income,
// and another run could send it away once more.
bool ExpeditionService::KeepInOnePlace(const ExpeditionData& config, std::vector<crew::CrewMemberPtr>& members) const {
    const crew::CrewList& away = _crewStation->InExpeditionCrew;
    const crew::CrewList& free = _crewStation->UnassignedCrew;
    const auto seatedOn = [this](const crew::CrewMemberPtr& member) -> const IExpedition* {
        for (const ExpeditionPtr& run : _expeditions) {
            if (!HasRun(run->Status())) continue;
            const std::vector<ICrewSlot*> slots = run->Slots();
            if (std::ranges::any_of(slots, [&](const ICrewSlot* slot) { return slot->AssignedCrew() == member; }))
                return run.get();
        }
        return nullptr;
    };
    const std::vector<crew::CrewMemberPtr> named = members;
    bool told = false;
    for (size_t k = 0; k < members.size(); ++k) {
        crew::CrewMemberPtr& member = members[k];
        if (!member) continue;
        if (std::find(named.begin(), named.begin() + static_cast<std::ptrdiff_t>(k), member) !=
            named.begin() + static_cast<std::ptrdiff_t>(k)) {
            Log::Warning("{}.CrewIds: {} is named twice; the run seats it once", SavedRecordPlace(config.Id),
                         member->Id);
            member = nullptr;
            told = true;
            continue;
        }
        std::string where;
        if (std::ranges::find(away, member) == away.end()) {
            where = std::ranges::find(free, member) != free.end() ? "free on the station" : "at work on the station";
        } else if (const IExpedition* other = seatedOn(member)) {
            where = "away on " + other->Id();
        } else {
            continue;
        }
        Log::Warning("{}.CrewIds: {} is {}, as the saves have it; it stays there, and the run goes on without it",
                     SavedRecordPlace(config.Id), member->Id, where);
        member = nullptr;
        told = true;
    }
    return told;
}

void ExpeditionService::SeatUnnamed(const ExpeditionData& config, const ExpeditionSaveData& record,
                                    std::vector<crew::CrewMemberPtr>& members,
                                    std::vector<crew::CrewMemberPtr>& unnamed) const {
    const auto named = static_cast<int>(std::ranges::count_if(members, [](const auto& m) { return m != nullptr; }));
    // An id that names no member is one that lost its member too: away, members are kept by the crew's save.
    const auto ids = std::ranges::count_if(record.CrewIds, [](const std::string& id) { return !id.empty(); });
    const bool lost = record.CrewIdsLost || named == 0 || named < ids;
    if (!HasRun(record.Status) || !lost) return;
    // As many as the run had seats for when it was launched.
    const int seats =
        std::max(config.MaxCrewSlots, record.Expedition ? record.Expedition.Over(config).MaxCrewSlots : 0);
    const auto taken = static_cast<std::ptrdiff_t>(std::min<size_t>(std::max(seats - named, 0), unnamed.size()));
    // A launch seats one at least: a run with none lost them all, with no one away left to tell them.
    if (taken == 0 && named == 0) {
        Log::Warning(
            "{}.CrewIds: the run names no member of its crew, and no one is away on no other run; its seats "
            "stay empty",
            SavedRecordPlace(config.Id));
    }
    if (taken == 0) return;
    std::string names;
    for (auto it = unnamed.begin(); it != unnamed.begin() + taken; ++it)
        names += (names.empty() ? "" : ", ") + (*it)->Id;
    Log::Warning("{}.CrewIds: the run lost members of its crew; {} away on no other run go back to it",
                 SavedRecordPlace(config.Id), names);
    // Each takes the place of an entry that lost its member, so that it comes back to its own seat, and the rest
    // follow.
    auto next = unnamed.begin();
    for (size_t k = 0; k < members.size() && next != unnamed.begin() + taken; ++k) {
        const bool lostHere = (k < record.CrewIds.size() && !record.CrewIds[k].empty()) ||
                              std::ranges::find(record.LostCrewPlaces, k) != record.LostCrewPlaces.end();
        if (!members[k] && lostHere) members[k] = *next++;
    }
    members.insert(members.end(), next, unnamed.begin() + taken);
    unnamed.erase(unnamed.begin(), unnamed.begin() + taken);
}

ExpeditionPtr ExpeditionService::Restore(const ExpeditionData& config, std::shared_ptr<ExpeditionSaveData>& record,
                                         std::vector<ExpeditionPtr>& endedWhileClosed,
                                         std::vector<crew::CrewMemberPtr>& unnamed) {
    std::vector<crew::CrewMemberPtr> members = NamedCrew(*record);
    // Written at once, so that it is told once.
    if (HasRun(record->Status) && KeepInOnePlace(config, members)) SaveAtEndOfFrame();
    // A run whose list lost members of its crew seats those away whom no other run names, as the crew's own save has
    // them away: one spoilt id costs that id, where the run lost its crew and its points and ended failed.
    SeatUnnamed(config, *record, members, unnamed);
    const Expedition::Services services{.Global = &_globalRepository->GlobalData(),
                                        .Odds = &*_odds,
                                        .Progression = &*_progression,
                                        .Analytics = &*_analytics,
                                        .Time = _offlineTime.Get()};
    const bool wasRunning = record->Status == EExpeditionStatusType::InProgress;
    auto expedition = std::make_shared<Expedition>(config, services, record);
    const ExpeditionData* builtIn = _repository->BuiltIn(config.Id);
    expedition->Restore(members, builtIn ? builtIn->Duration : TimeSpan());
    if (wasRunning && expedition->Status() != EExpeditionStatusType::InProgress) endedWhileClosed.push_back(expedition);
    expedition->OnExpeditionStatusChanged.Add(this, &ExpeditionService::ExpeditionStatusChanged);
    expedition->OnTimeLeftChanged.Add(this, [this, seen = expedition.get()] { NoteTimeLeft(*seen); });
    _timeCuts[config.Id] = {expedition->ReduceTimeByAdCount(), expedition->SkippedTime()};
    return expedition;
}

bool ExpeditionService::IsKeptForItsRun(const IExpedition& expedition) const {
    return std::ranges::any_of(_expeditions.begin() + _configured, _expeditions.end(),
                               [&](const ExpeditionPtr& kept) { return kept.get() == &expedition; });
}

bool ExpeditionService::OnBoard(size_t index) const {
    const EExpeditionStatusType status = _expeditions[index]->Status();
    // One kept for its run alone is offered no more once the run has ended: claimed, its record holds its place on the
    // board, as those of the others that the config lacks do.
    return status != EExpeditionStatusType::Unavailable && (static_cast<int>(index) < _configured || HasRun(status));
}

std::vector<bool> ExpeditionService::Offered() const {
    // Every run stands, and the rest of the board is offered in the config's order up to its count; those past it keep
    // their places, as they stood, and wait for room.
    std::vector<bool> offered(_expeditions.size(), false);
    int room = std::max(_groupSize, 0);
    for (size_t i = 0; i < _expeditions.size(); ++i) {
        if (!OnBoard(i) || !HasRun(_expeditions[i]->Status())) continue;
        offered[i] = true;
        --room;
    }
    for (size_t i = 0; i < _expeditions.size() && room > 0; ++i) {
        if (!OnBoard(i) || offered[i]) continue;
        offered[i] = true;
        --room;
    }
    return offered;
}

int ExpeditionService::PlacesOnBoard(int end) const {
    int places = 0;
    for (int i = 0; i < end; ++i) places += OnBoard(static_cast<size_t>(i)) ? 1 : 0;
    return places;
}

std::vector<std::shared_ptr<ExpeditionSaveData>> ExpeditionService::HeldPlaces() const {
    std::vector<std::string> known;
    for (size_t i = 0; i < _expeditions.size(); ++i)
        if (static_cast<int>(i) < _configured || OnBoard(i)) known.push_back(_expeditions[i]->Id());
    std::vector<std::shared_ptr<ExpeditionSaveData>> held;
    for (const auto& [id, record] : _save.ExpeditionsData)
        if (record && record->Status != EExpeditionStatusType::Unavailable &&
            std::ranges::find(known, id) == known.end())
            held.push_back(record);
    return held;
}

void ExpeditionService::TellIdleStatuses() {
    for (int i = 0; i < _configured; ++i) {
        const ExpeditionPtr& expedition = _expeditions[i];
        ExpeditionSaveData& record = *_save.ExpeditionsData[expedition->Id()];
        if (!record.StatusToldByTheRest || HasRun(record.Status) || !InTheShownGroup(i)) continue;
        // Shown where the board shows its group, and kept off it elsewhere, so that the board neither loses it nor
        // grows by a group: locked while what it waits for is not claimed, as it cannot have run meanwhile, else
        // claimed where its crew ids tell that it was seated since its record began, as a claim leaves them, which
        // never pays a claimed one twice (an available one may only wait for the next turn of its group).
        EExpeditionStatusType status = GetConditionBasedExpeditionStatus(*expedition);
        if (status == EExpeditionStatusType::Available && !record.CrewIds.empty())
            status = EExpeditionStatusType::Claimed;
        record.Status = status;
    }
}

bool ExpeditionService::InTheShownGroup(size_t index) const {
    const int size = std::max(_groupSize, 0);
    const int count = static_cast<int>(_repository->ExpeditionsData().Expeditions.size());
    const int groups = size > 0 ? count / size : 0;
    if (size == 0) return false;
    const int first = (groups == 0 ? 0 : ShownGroup(groups)) * size;
    return static_cast<int>(index) >= first && static_cast<int>(index) < first + size;
}

// An offset that a config of more groups left is taken round this one's, as the offset goes round them.
int ExpeditionService::NextGroup(int groups) const {
    const int offset = _save.ExpeditionOffsetIndex;
    return offset >= 0 ? offset % groups : 0;
}

int ExpeditionService::ShownGroup(int groups) const { return (NextGroup(groups) + groups - 1) % groups; }

void ExpeditionService::RelayRunsEndedWhileClosed(const std::vector<ExpeditionPtr>& ended) {
    for (const ExpeditionPtr& expedition : ended) {
        if (expedition->Status() == EExpeditionStatusType::Success) CountUp(_save.TotalSuccessExpedition);
        OnExpeditionStatusChanged.Invoke(*expedition);
    }
    SaveAtEndOfFrame();
}

// The crew save follows every posting, this one only focus changes: after a crash, members can be away on no run.
void ExpeditionService::ReturnStrandedCrew(std::vector<std::string> held) {
    for (const ExpeditionPtr& expedition : _expeditions) {
        if (!HasRun(expedition->Status())) continue;
        for (const ICrewSlot* slot : expedition->Slots())
            if (slot->IsAssignedCrew()) held.push_back(slot->AssignedCrew()->Id);
    }
    const crew::CrewList away = _crewStation->InExpeditionCrew;
    for (const crew::CrewMemberPtr& member : away)
        if (std::ranges::find(held, member->Id) == held.end()) _crewService->ReturnCrewFromExpedition(member->Id);
}

std::vector<ExpeditionPtr> ExpeditionService::GetExpeditions() const {
    const std::vector<bool> offered = Offered();
    std::vector<ExpeditionPtr> shown;
    for (size_t i = 0; i < _expeditions.size(); ++i)
        if (offered[i]) shown.push_back(_expeditions[i]);
    return shown;
}

const ExpeditionData& ExpeditionService::ConfigOf(const IExpedition& expedition) const {
    return static_cast<const Expedition&>(expedition).Config();
}

void ExpeditionService::ExpeditionStatusChanged(IExpedition& expedition) {
    if (expedition.Status() == EExpeditionStatusType::InProgress) {
        for (const ICrewSlot* slot : expedition.Slots())
            if (slot->IsAssignedCrew()) _crewService->SendCrewToExpedition(slot->AssignedCrew()->Id);
    }
    if (expedition.Status() == EExpeditionStatusType::Success) CountUp(_save.TotalSuccessExpedition);
    for (const ExpeditionPtr& shown : GetExpeditions())
        if (shown->Status() == EExpeditionStatusType::Locked)
            shown->SetStatus(GetConditionBasedExpeditionStatus(*shown));
    SaveAtEndOfFrame();
    OnExpeditionStatusChanged.Invoke(expedition);
    // One kept for its run alone is offered no more once the run is abandoned, as it is told, so that no retry
    // launches it again; once claimed, it holds its place on the board as claimed.
    const EExpeditionStatusType status = expedition.Status();
    if (!HasRun(status) && status != EExpeditionStatusType::Claimed && status != EExpeditionStatusType::Unavailable &&
        IsKeptForItsRun(expedition)) {
        expedition.SetStatus(EExpeditionStatusType::Unavailable);
    }
}

EExpeditionStatusType ExpeditionService::GetConditionBasedExpeditionStatus(const IExpedition& expedition) const {
    const ExpeditionData& config = ConfigOf(expedition);
    for (const ExpeditionPtr& shown : GetExpeditions()) {
        if (std::ranges::find(config.UnlockConditions, shown->Id()) == config.UnlockConditions.end()) continue;
        if (shown->Status() != EExpeditionStatusType::Claimed && shown->Status() != EExpeditionStatusType::Unavailable)
            return EExpeditionStatusType::Locked;
    }
    return EExpeditionStatusType::Available;
}

void ExpeditionService::TryRefreshActiveExpeditionList() {
    const int size = std::max(_groupSize, 0);
    std::vector<std::shared_ptr<ExpeditionSaveData>> held = HeldPlaces();
    // The places held for those that the config in use lacks take room on the board beside what it has of that
    // config, where they fit; a board that has nothing of it, as a list that lacks the whole board or a count below it
    // leaves it, offers that config's expeditions beside them, and they wait as they stood for a config that has them.
    const int listPlaces = PlacesOnBoard(_configured);
    const bool heldTakeRoom =
        listPlaces > 0 && PlacesOnBoard(static_cast<int>(_expeditions.size())) + static_cast<int>(held.size()) <= size;
    // The board turns once all that it offers of the config in use is claimed, and that is a whole group, or is all
    // beside the held places that take room, which the turn gives up, save those of a run that no config at hand has,
    // kept as saved. Those claimed are put away, and a run kept for an expedition that the config lacks stands through
    // the turn in its place. Those that waited past the count are offered in turn, and turn so themselves.
    std::vector<const IExpedition*> putAway;
    bool turned = false;
    while (size > 0) {
        const std::vector<bool> offered = Offered();
        std::vector<ExpeditionPtr> claimed;
        bool allClaimed = true;
        for (int i = 0; i < _configured; ++i) {
            if (!offered[i]) continue;
            if (_expeditions[i]->Status() == EExpeditionStatusType::Claimed) {
                claimed.push_back(_expeditions[i]);
            } else {
                allClaimed = false;
            }
        }
        const bool turns = allClaimed && !claimed.empty() &&
                           (static_cast<int>(claimed.size()) >= size || (heldTakeRoom && !held.empty()));
        if (!turns) break;
        for (const ExpeditionPtr& expedition : claimed) {
            expedition->SetStatus(EExpeditionStatusType::Unavailable);
            _save.ExpeditionsData[expedition->Id()]->PutAwayAtATurn = true;
            putAway.push_back(expedition.get());
        }
        if (heldTakeRoom) {
            for (const std::shared_ptr<ExpeditionSaveData>& record : held)
                if (!HasRun(record->Status)) record->Status = EExpeditionStatusType::Unavailable;
            std::erase_if(held, [](const auto& record) { return !HasRun(record->Status); });
        }
        turned = true;
    }
    if (turned) SaveAtEndOfFrame();
    // The board holds its count: what it has stands, and one short is refilled to it, from the next group where it
    // turned or holds nothing, else from the group that it shows, as a count raised or a list that lacks the board
    // leaves it, so that the next group is whole when the board turns.
    const int board =
        PlacesOnBoard(static_cast<int>(_expeditions.size())) + (heldTakeRoom ? static_cast<int>(held.size()) : 0);
    const bool holdsPlaces = std::ranges::any_of(held, [](const auto& record) { return !HasRun(record->Status); });
    const bool beside = PlacesOnBoard(_configured) == 0 && holdsPlaces;
    if (board < size) ActivateNextExpeditionGroup(size - board, turned || (board == 0 && !beside), putAway);
}

void ExpeditionService::ActivateNextExpeditionGroup(int places, bool turns,
                                                    const std::vector<const IExpedition*>& putAway) {
    const int count = _configured;
    const int size = std::max(_groupSize, 0);
    const int groups = size > 0 ? count / size : 0;
    // The offset names the next group. A board that turns opens that group and the offset goes on to the next. A board
    // that only falls short of its count, as a count raised leaves it, is refilled from the group that it shows, at its
    // count, and the offset stays: taken back, the count finds the next group as it was, where the next group was spent
    // on the refill and the group just shown came round again at once. A count past the list holds the whole of it.
    int& offset = _save.ExpeditionOffsetIndex;
    std::vector<ExpeditionPtr> group;
    // A turn never offers again what it has just put away, where a group that had waited beside the board, or one
    // that a list of other groups left, came round at once: the places are taken from the group after it. A list of
    // one group comes round whole, as it always has.
    bool skipped = true;
    for (int tries = 0; static_cast<int>(group.size()) < places && skipped && tries < std::max(groups, 1); ++tries) {
        skipped = false;
        int64_t first = 0;
        int64_t end = count;
        if (groups > 0) {
            const int next = NextGroup(groups);
            first = int64_t{size} * (turns ? next : ShownGroup(groups));
            end = std::min<int64_t>(first + size, count);
            if (turns) offset = (next + 1) % groups;
        } else if (turns) {
            // Fewer than a group are shown once, from the first, and then no group is, as before: the offset stops past
            // it, where it grew by one at every start.
            if (offset != 0) end = 0;
            offset = 1;
        }
        // Those on the board already keep their state and take no place: a run under way or waiting for its claim
        // would lose its result and crew, and one claimed would be paid again.
        for (int64_t i = first; i < end; ++i) {
            if (static_cast<int>(group.size()) == places) break;
            const ExpeditionPtr& expedition = _expeditions[static_cast<size_t>(i)];
            if (OnBoard(static_cast<size_t>(i))) continue;
            if (turns && groups > 1 && std::ranges::find(putAway, expedition.get()) != putAway.end()) {
                skipped = true;
                continue;
            }
            group.push_back(expedition);
        }
        if (!turns) break;
    }
    // One that a turn put away comes back to launch only by a turn: a board filled from the group that it shows, as a
    // count changed leaves it, shows it as claimed in its place, where it was offered again at once and paid twice.
    std::vector<ExpeditionPtr> offered;
    for (const ExpeditionPtr& expedition : group) {
        bool& putAwayAtATurn = _save.ExpeditionsData[expedition->Id()]->PutAwayAtATurn;
        if (!turns && putAwayAtATurn) {
            expedition->SetStatus(EExpeditionStatusType::Claimed);
            continue;
        }
        putAwayAtATurn = false;
        offered.push_back(expedition);
    }
    for (const ExpeditionPtr& expedition : offered) expedition->SetStatus(EExpeditionStatusType::Available);
    for (const ExpeditionPtr& expedition : offered)
        expedition->SetStatus(GetConditionBasedExpeditionStatus(*expedition));
    OnExpeditionListChanged.Invoke();
}

void ExpeditionService::ClaimRewards(IExpedition& expedition) {
    if (expedition.Status() != EExpeditionStatusType::Success) throw std::logic_error("Expedition is not completed.");
    for (const ExpeditionRewardData& reward : expedition.Rewards()) AppendExpeditionReward(expedition, reward);
    ReturnCrewsToStation(expedition);
    expedition.ResetToDefaults();
    expedition.SetStatus(EExpeditionStatusType::Claimed);
    TryRefreshActiveExpeditionList();
}

void ExpeditionService::AppendExpeditionReward(const IExpedition& expedition, const ExpeditionRewardData& reward) {
    if (balance::ICurrency* currency = _wallet->TryGetCurrency(reward.Type)) {
        _balanceHelper->Accumulate(*currency, reward.Value, "expedition", "", "", -1, expedition.Id());
    } else if (resources::AStationResource* resource = _resourceStorage->GetStationResource(reward.Type)) {
        _resourceManager->Deposit(*resource, static_cast<float>(reward.Value));
    }
}

void ExpeditionService::ReturnCrewsToStation(const IExpedition& expedition) {
    for (const ICrewSlot* slot : expedition.Slots())
        if (slot->IsAssignedCrew()) _crewService->ReturnCrewFromExpedition(slot->AssignedCrew()->Id);
}

void ExpeditionService::AbortFailedExpedition(IExpedition& expedition) {
    if (expedition.Status() != EExpeditionStatusType::Failed) throw std::logic_error("Expedition is not failed");
    ReturnCrewsToStation(expedition);
    expedition.ResetToDefaults();
    expedition.SetStatus(EExpeditionStatusType::Available);
    TryRefreshActiveExpeditionList();
}

void ExpeditionService::RetryFailedExpedition(IExpedition& expedition) {
    if (expedition.Status() != EExpeditionStatusType::Failed) throw std::logic_error("Expedition is not failed");
    ReturnCrewsToStation(expedition);
    expedition.ResetToDefaults();
    TryRefreshActiveExpeditionList();
    SaveAtEndOfFrame();
}

void ExpeditionService::ClearTheBoard() {
    for (const ExpeditionPtr& expedition : _expeditions) {
        if (HasRun(expedition->Status())) ReturnCrewsToStation(*expedition);
        expedition->ResetToDefaults();
        expedition->SetStatus(EExpeditionStatusType::Unavailable);
        _save.ExpeditionsData[expedition->Id()]->PutAwayAtATurn = false;
    }
    // The places held for those that the config lacks go too, so that the board opens at its first group, where it
    // offered the last one beside them; a run that no config at hand has is kept as saved.
    for (const std::shared_ptr<ExpeditionSaveData>& record : HeldPlaces())
        if (!HasRun(record->Status)) record->Status = EExpeditionStatusType::Unavailable;
    _save.ExpeditionOffsetIndex = 0;
}

void ExpeditionService::ResetAllExpeditionsProgress() {
    ClearTheBoard();
    _groupSize = _globalRepository->GlobalData().MaxActiveExpeditions;
    TryRefreshActiveExpeditionList();
}

void ExpeditionService::DisplayAllExpeditions() {
    ClearTheBoard();
    _groupSize = _configured;
    TryRefreshActiveExpeditionList();
}

void ExpeditionService::SaveData() { _saveService->Save(_save, SaveKey()); }

void ExpeditionService::SaveAtEndOfFrame() {
    if (_saveService->IsSaveAllowed()) _saveService->SaveAtEndOfFrame({this, &ExpeditionService::SaveData});
}

// The timer moves every second, which the finish time in the save already tells; only a cut of it is saved.
void ExpeditionService::NoteTimeLeft(const IExpedition& expedition) {
    std::pair<int, TimeSpan>& saved = _timeCuts[expedition.Id()];
    const std::pair cuts{expedition.ReduceTimeByAdCount(), expedition.SkippedTime()};
    if (saved == cuts) return;
    saved = cuts;
    SaveAtEndOfFrame();
}

bool ExpeditionService::LoadSave() { return _saveService->TryToLoad(SaveKey(), _save); }

void ExpeditionService::OnFocus(bool hasFocus) {
    if (hasFocus == _inFocus) return;
    _inFocus = hasFocus;
    if (!hasFocus) SaveData();
}

void ExpeditionService::OnPause(bool paused) {
    if (!paused == _inFocus) return;
    _inFocus = !paused;
    if (paused) SaveData();
}

void ExpeditionService::OnQuit() {
    if (!_inFocus) return;
    _inFocus = false;
    SaveData();
}

}  // namespace orbika::expeditions
