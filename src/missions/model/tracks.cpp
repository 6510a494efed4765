#include "missions/model/tracks.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "balance/api/income_service.h"
#include "engine/data/numbers.h"
#include "engine/data/random.h"
#include "framework/services/logging.h"
#include "meta/api/offline_time_manager.h"
#include "missions/model/mission_analytics.h"
#include "missions/strategies/strategy_registry.h"
#include "persistence/api/day_ledger.h"
#include "persistence/api/save_data.h"
#include "persistence/api/save_service.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace orbika::missions {
namespace {

constexpr const char* kLogTag = "Missions";
constexpr double kCalendarDrift = ExpiredGroupMission::kCalendarDrift;
// How far behind the game's reckoning of the moment a calendar may be and still read it.
constexpr double kSetByHand = meta::IOfflineTimeManager::kSetByHandSeconds;

// How the calendar reads beside the game's reckoning of the moment; as it where none is kept.
meta::IOfflineTimeManager::Calendar ReadCalendar(meta::IOfflineTimeManager* offlineTime) {
    return offlineTime ? offlineTime->ReadCalendar() : meta::IOfflineTimeManager::Calendar::AsReckoned;
}

// Whether the calendar reads the game's reckoning of the moment: moved by no hand, or put right since.
bool CalendarRight(meta::IOfflineTimeManager* offlineTime) {
    return ReadCalendar(offlineTime) == meta::IOfflineTimeManager::Calendar::AsReckoned;
}

// How far off the game's reckoning of the moment a calendar may read and still be taken as put right from ahead.
constexpr double kPutRightOff = meta::IOfflineTimeManager::kPutRightOffSeconds;

// Whether the calendar reads within that of the reckoning.
bool CalendarAboutRight(meta::IOfflineTimeManager* offlineTime) {
    return !offlineTime || std::abs((DateTime::UtcNow() - offlineTime->ReckonedNow()).TotalSeconds()) < kPutRightOff;
}

// The missions draw from a stream of their own, seeded from the clock, and take nothing from the game's shared one.
RandomGenerator DrawStream(uint64_t salt) {
    return RandomGenerator((static_cast<uint64_t>(DateTime::UtcNow().Ticks()) + salt) * 0x9E3779B97F4A7C15ull + 1);
}

template <class T>
void Shuffle(std::vector<T>& list) {
    RandomGenerator chance = DrawStream(1);
    for (size_t n = list.size(); n > 1;) {
        const size_t k = static_cast<size_t>(chance.Range(0, static_cast<int>(n)));
        --n;
        std::swap(list[k], list[n]);
    }
}

int RandomIndex(size_t count) { return DrawStream(2).Range(0, static_cast<int>(count)); }

// The game's reckoning of the moment, in Unix seconds.
double ReckonedStamp(meta::IOfflineTimeManager& offlineTime) {
    return (offlineTime.ReckonedNow() - MissionUtils::FromStamp(0)).TotalSeconds();
}

// The moment, as the later of the clock and the game's reckoning, in Unix seconds, so that a clock put back leaves a
// period as it stands.
double LaterOfClockAndReckoning(meta::IOfflineTimeManager* offlineTime) {
    const double clock = static_cast<double>(MissionUtils::ToStamp(MissionUtils::NowUtc()));
    return offlineTime ? std::max(clock, ReckonedStamp(*offlineTime)) : clock;
}

// The soft income per tick, saturated into 32 bits.
int BaseIncome(balance::IIncomeService* income) {
    return income ? ToInt(income->GetResourcePredictedIncomePerTick("SoftCurrency")) : 0;
}

std::string FileOf(const std::string& key) {
    return fmt::format("{}/{}{}", persistence::SavePath::SavePathString(), key, persistence::kSaveExtension);
}

}  // namespace

// The track base

void AMissionServiceBase::Init(const TrackContext& context, std::vector<StrategyPtr> strategies,
                               std::vector<RewardData> groupReward, bool useSaves) {
    _context = context;
    _available = std::move(strategies);
    _groupReward = std::move(groupReward);
    _useSaves = useSaves;
    Initializated();
    // A set completed is owed its reward as it stands then: the record keeps it, so that a config published before
    // the claim pays neither less nor more for it.
    Group().OnCompleteGroup.RemoveAll(this);
    Group().OnCompleteGroup.Add(this, [this] {
        if (_save && !_save->GroupReward && !Group().RewardIsClaimed()) _save->GroupReward = Group().Rewards();
    });
    const Counts counts = MissionInitialization();
    if (const std::optional<std::string> asRead = std::exchange(_startAsRead, std::nullopt); asRead && _save) {
        records::WarnHeld(FileOf(KeySave()) + ": Save.StartMissions", *asRead, "0",
                          fmt::format("{}", persistence::ITimeProvider::kNever),
                          fmt::format("{}", _save->StartMissions));
    }
    // Drawn anew in place of a list that held none, under a config that draws some: the record lands with the frame.
    if (std::exchange(_listHeldNone, false) && !_missions.empty()) {
        records::WarnOnce(
            fmt::format("{}: Save.CurrentMissions: the set holds no mission and its reward is "
                        "unclaimed, as no set that the game draws does; its missions are drawn anew",
                        FileOf(KeySave())));
        _recordMended = true;
    }
    SetupGroupMission(counts.Claimed, counts.Missions);
    _initializeted = true;
    if (std::exchange(_recordMended, false)) OnRecordMoved.Invoke();
    OnInitializeted.Invoke();
}

void AMissionServiceBase::SetDefaultValues() {
    _missions.clear();
    _save = MissionsSave();
}

bool AMissionServiceBase::LoadSaves() {
    _readOfNone.reset();
    _startAsRead.reset();
    MissionsSave loaded;
    if (!_context.Saves->TryToLoad(KeySave(), loaded)) {
        // A file that holds no record of the track, as another track's put in its place, gives way to the set drawn
        // anew at once, where every start until the next save drew the set again.
        if (std::string text; _context.Saves->TryReadJson(KeySave(), text, {})) _recordMended = true;
        return false;
    }
    constexpr int64_t kNever = persistence::ITimeProvider::kNever;
    if (!loaded.StartMissionsUnread.empty() || loaded.StartMissions < 0 || loaded.StartMissions > kNever) {
        _startAsRead =
            loaded.StartMissionsUnread.empty() ? fmt::format("{}", loaded.StartMissions) : loaded.StartMissionsUnread;
        loaded.StartMissions = std::clamp<int64_t>(loaded.StartMissions, 0, kNever);
    }
    std::erase(loaded.CurrentMissions, nullptr);
    LeaveOutMissionsItDoesNotHold(loaded);
    // The game draws no set of none but under a config that has none to draw, and claims no reward of one that it did
    // not draw: a set of none with its reward unclaimed is read as a lost one is, and drawn anew, where its reward was
    // ready at once and a chapter's missions were never done.
    if (loaded.CurrentMissions.empty() && !loaded.ClaimedGroup) {
        _listHeldNone = true;
        _readOfNone = std::move(loaded);
        return false;
    }
    _save = std::move(loaded);
    return true;
}

// The set's goal is the missions that it holds, each once. A mission of an id that none of the game's missions of the
// set has is none, and one written twice is one: where they stood in the goal, unshown, the set waited for good with
// every mission shown claimed. A mission of the game's that the config in use lacks, as a published one may, stays in
// the set: it is the game's own config's again. Where the game writes the set's missions in an order of its own, as a
// chapter's, a mission of no id is the one of that order that the list lacks, by its place or as the one left, with
// its progress.
void AMissionServiceBase::LeaveOutMissionsItDoesNotHold(MissionsSave& save) {
    const std::string file = FileOf(KeySave());
    const auto isMission = [this](int id) { return FindStrategyKind(TimePeriodMission(), id).has_value(); };
    std::vector<MissionSavePtr>& records = save.CurrentMissions;
    const size_t before = records.size();
    // Told by that order only where each of the others is of it, as a chapter's record is of the chapter in play.
    std::vector<int> order = WrittenInOrder();
    for (const MissionSavePtr& record : records)
        if (isMission(record->Id) && std::ranges::find(order, record->Id) == order.end()) order.clear();
    std::vector<bool> owned(order.size());
    for (size_t n = 0; n < order.size(); ++n)
        owned[n] = std::ranges::find(records, order[n], [](const MissionSavePtr& r) { return r->Id; }) != records.end();
    std::vector<int> places;
    for (size_t i = 0; i < records.size(); ++i)
        if (!isMission(records[i]->Id)) places.push_back(static_cast<int>(i));
    const std::vector<records::ToldName> told =
        records::TellSpoiltNames(owned, places, [](size_t, size_t) { return true; });
    for (size_t e = 0; e < places.size(); ++e) {
        MissionSave& record = *records[places[e]];
        const std::string place =
            fmt::format("{}: Save.CurrentMissions[{}].Id: {} names no mission of its set", file, places[e], record.Id);
        if (told[e].Name < 0) {
            records::WarnOnce(place + "; the mission is left out");
            continue;
        }
        record.Id = order[told[e].Name];
        records::WarnOnce(fmt::format("{}; it is mission {}, {} that the list lacks", place, record.Id,
                                      told[e].By == records::ToldBy::Place ? "the one of its place," : "the one"));
    }
    std::vector<int> held;
    std::erase_if(records, [&](const MissionSavePtr& record) {
        if (!isMission(record->Id)) return true;
        if (std::ranges::find(held, record->Id) == held.end()) {
            held.push_back(record->Id);
            return false;
        }
        records::WarnOnce(fmt::format("{}: Save.CurrentMissions: mission {} is written twice; the copy is left out",
                                      file, record->Id));
        return true;
    });
    if (!places.empty() || records.size() != before) _recordMended = true;
}

AMissionServiceBase::Counts AMissionServiceBase::CountOf(const MissionsSave& save) {
    Counts counts{.Missions = static_cast<int>(save.CurrentMissions.size())};
    for (const MissionSavePtr& record : save.CurrentMissions)
        if (record->RewardReceived) ++counts.Claimed;
    return counts;
}

int AMissionServiceBase::StartNewMissions() {
    SetDefaultValues();
    return static_cast<int>(StartMissions(GetMissionsFromConfig()).size());
}

AMissionStrategy* AMissionServiceBase::FindAvailable(int id) const {
    const auto found = std::ranges::find_if(_available, [id](const StrategyPtr& s) { return s->Id() == id; });
    return found != _available.end() ? found->get() : nullptr;
}

std::vector<MissionSavePtr> AMissionServiceBase::StartMissions(const std::vector<int>& ids) {
    std::vector<MissionSavePtr> records;
    for (const int id : ids) {
        AMissionStrategy* strategy = FindAvailable(id);
        if (!strategy) {
            _context.Logger->PrintLog("No mission of kind " + std::to_string(id) + " to start", kLogTag,
                                      LogType::Error);
            continue;
        }
        records.push_back(StartOne(*strategy));
    }
    MissionsStarted();
    return records;
}

MissionSavePtr AMissionServiceBase::StartOne(AMissionStrategy& strategy) {
    auto record = std::make_shared<MissionSave>();
    record->Id = strategy.Id();
    record->CalculatedReward.resize(strategy.Config().Rewards.size());
    _save->CurrentMissions.push_back(record);
    if (_context.Analytics) _context.Analytics->OnMissionStart(strategy, TimePeriodMission());
    // Listed once it has started, as the track's own copy of the strategy.
    const auto shared = std::ranges::find_if(_available, [&](const StrategyPtr& s) { return s.get() == &strategy; });
    strategy.StartMission(record, BaseIncome(_context.Income), _multipliers, TimePeriodMission(),
                          *_context.CommandModuleLevel, *_context.Initializator);
    SetIcon(strategy);
    if (shared != _available.end()) Distribute(*shared);
    return record;
}

void AMissionServiceBase::StartLoadedMissions(const MissionsSave& save) {
    for (size_t place = 0; place < save.CurrentMissions.size(); ++place) {
        const MissionSavePtr& record = save.CurrentMissions[place];
        const auto found =
            std::ranges::find_if(_available, [&](const StrategyPtr& s) { return s->Id() == record->Id; });
        if (found == _available.end()) continue;
        // A target that the record lacks, or one below nothing, which no release wrote, is no goal that the game
        // sets, and was reached at once and paid its reward for nothing: the mission's config tells it, at the level
        // that the mission was started at, and the mission goes on with its progress.
        if (record->TargetUnread) {
            record->TargetUnread = false;
            const double told = TargetOf((*found)->Config(), _multipliers, record->CommandModuleLevel);
            records::WarnOnce(fmt::format(
                "{}: Save.CurrentMissions[{}].ObjectiveQuantity: {} is no goal that the game sets; its config's {} is "
                "kept",
                FileOf(KeySave()), place,
                record->ObjectiveQuantity < 0 ? fmt::format("{}", record->ObjectiveQuantity) : std::string("none"),
                told));
            record->ObjectiveQuantity = told;
            if (!record->RewardReceived) record->IsComplete = false;
            _recordMended = true;
        }
        (*found)->ContinueMission(record, TimePeriodMission());
        SetIcon(**found);
        Distribute(*found);
    }
}

void AMissionServiceBase::Distribute(const StrategyPtr& strategy) {
    if (std::ranges::find(_missions, strategy) == _missions.end()) _missions.push_back(strategy);
}

void AMissionServiceBase::SetIcon(AMissionStrategy& strategy) {
    if (!_context.Icons) return;
    const auto found = _context.Icons->find(strategy.GetIconType());
    if (found != _context.Icons->end()) strategy.Icon = found->second;
}

std::vector<RewardData> AMissionServiceBase::OwedGroupReward(const std::vector<RewardData>& inUse) {
    if (!_save || !_save->GroupReward) return inUse;
    // What of the kept reward cannot be read is the config's in use, and is written so.
    std::vector<RewardData> kept = _save->GroupReward.Settle(inUse);
    if (_context.RewardIcons)
        for (RewardData& reward : kept)
            if (const auto found = _context.RewardIcons->find(reward.Type); found != _context.RewardIcons->end())
                reward.Icon = found->second;
    return kept;
}

void AMissionServiceBase::UnsubscribeAll() {
    for (const StrategyPtr& mission : _missions) mission->Unsubscribe();
}

void AMissionServiceBase::SaveData() {
    if (!_save) return;
    _save->Track = KeySave();
    _save->ClaimedGroup = GroupClaimedToSave();
    _context.Saves->Save(*_save, KeySave());
}

void AMissionServiceBase::ClearSaves() {
    _save.reset();
    _context.Saves->DeleteSave(KeySave());
}

// Days and weeks

void AExpiringMissionService::Initializated() {
    _group.OnFinish.Add(this, &AExpiringMissionService::OnPeriodEnd);
    _group.OnCalendarMoved.Add(this, &AExpiringMissionService::OnCalendarMoved);
    _group.ReadTheCalendarBy(_context.OfflineTime);
    if (_context.OfflineTime) {
        _context.OfflineTime->OnLagTold.RemoveAll(this);
        _context.OfflineTime->OnLagTold.Add(this, &AExpiringMissionService::OnReckoningMoved);
        _movedSeen = {};
    }
}

void AExpiringMissionService::OnReckoningMoved() {
    const std::optional<int64_t> period = _begun.Latest();
    if (!_save || !period) return;
    // A move told before the set was read, as at a start after the calendar was put right while the game was closed,
    // counts as well: it is this run's.
    const TimeSpan told = _context.OfflineTime->LagTold();
    const double moved = (told - std::exchange(_movedSeen, told)).TotalSeconds();
    if (_save->DrawnAhead || moved >= -kSetByHand) return;
    // The periods that the local clock reads by the reckoning now and before the move: a set of a period past the
    // first and no later than the second was drawn under a calendar that read fast. Taken as drawn in its turn, the
    // day's set after a reboot a day fast and synced went on to the 06:00 after its own, a day late.
    const TimeSpan reckonedOff = _context.OfflineTime->ReckonedNow() - DateTime::UtcNow();
    const int64_t now = PeriodOf(MissionUtils::ToLocal(MissionUtils::NowUtc() + reckonedOff));
    const int64_t before =
        PeriodOf(MissionUtils::ToLocal(MissionUtils::NowUtc() + reckonedOff - TimeSpan::FromSeconds(moved)));
    // One whose period the reckoning's own follows began in its turn after a period begun already, as a calendar
    // fast by minutes over a 06:00 begins it, and goes on to its own end.
    if (*period <= now || *period > before || _begun.Has(now)) return;
    _save->DrawnAhead = true;
    // It stands for the period that the clock reads, to the local start after it, as a set drawn ahead does once the
    // clock is put right; at a start, the hold that the start measures places it.
    if (_group.Length() > TimeSpan()) {
        if (const std::optional<TimeSpan> early = LeftBeforeItsTime(/*aboutRight=*/true))
            _group.MoveEnd(NextEnd(), *early);
    }
    OnRecordMoved.Invoke();
}

void AExpiringMissionService::OnCalendarMoved() {
    const bool marked = _save && _save->HeldBack;
    NoteHeldBack();
    const std::optional<TimeSpan> wait = PlaceHeldBackSetLocally(_group.HeldLeft());
    // The mark and the placement land with this frame, as a claim does: left to the next save point, a kill before it
    // would leave the set on the old zone's 06:00 for the run, where the chests come at the local clock's.
    if (_save && _save->HeldBack != marked) OnRecordMoved.Invoke();
    if (wait) {
        _group.MoveEnd(NextEnd(), *wait);
        return;
    }
    // A set drawn before its time, with the calendar right again, lasts until the clock's next period begins, also
    // where that is further than its length from its draw, as for the week drawn on its Monday before 06:00: held to
    // that length, it would end hours before that Monday's 06:00, and the weeks would begin at that time for good. So
    // it does with the calendar moved to within an hour of the reckoning, as a time sync steps a calendar that a
    // reboot brought back slow: the hold that the start measured to that 06:00 by the slow calendar ended the set,
    // and the next, as late as the calendar was slow.
    if (const std::optional<TimeSpan> early = LeftBeforeItsTime(/*aboutRight=*/true)) {
        _group.MoveEnd(NextEnd(), *early);
        return;
    }
    // So does one whose period the clock reads by the time it is put right, its day begun as the time passed: the set
    // stands for that period to the local start after it, as a start with the calendar right leaves it, where the hold
    // of its length from the draw, which the calendar ahead measured, ended it hours before that start. After a later
    // day given early, whose begun morning its own end passes over, the set and the chests' lock ended at the draw's
    // time of day, and the next set came then.
    if (const std::optional<TimeSpan> toItsStart = LeftOfItsPeriodReached()) {
        _group.MoveEnd(NextEnd(), *toItsStart);
        return;
    }
    // A set held by a clock put back in an earlier run, whose hold ends at its own end, with the calendar right again:
    // its end comes by the time, as for a set held in this run, and the next goes on to its own end. Taken for an end
    // that a clock moved forward brought, as the calendar is further ahead than at the set-up, the next would be held
    // to its length from there, at the old zone's 06:00 for good where a zone moved west.
    if (!_save || !CalendarRight(_context.OfflineTime)) return;
    const DateTime end = _group.UpdateTime();
    const TimeSpan toItsEnd = end - MissionUtils::NowUtc();
    const std::optional<double> held = _group.HeldWaitLeft();
    if (held && _group.CalendarMovedOnSinceTheSetUp() && toItsEnd > TimeSpan() &&
        end == PeriodEnd(MissionUtils::FromStamp(_save->StartMissions)) &&
        std::abs(toItsEnd.TotalSeconds() - *held) <= kSetByHand)
        _group.MoveEnd(end, toItsEnd);
}

void AExpiringMissionService::NoteHeldBack() {
    if (!_save) return;
    const DateTime ownEnd = PeriodEnd(MissionUtils::FromStamp(_save->StartMissions));
    if (persistence::PeriodsBegun::HeldBack(
            ReadCalendar(_context.OfflineTime) == meta::IOfflineTimeManager::Calendar::Behind,
            (ownEnd - MissionUtils::NowUtc()).TotalSeconds(), DelayToRestartMission().TotalSeconds()))
        _save->HeldBack = true;
}

std::optional<TimeSpan> AExpiringMissionService::PlaceHeldBackSetLocally(std::optional<double> heldLeft) {
    if (!_save || !_save->HeldBack || !CalendarRight(_context.OfflineTime)) return std::nullopt;
    _save->HeldBack = false;
    const std::optional<int64_t> period = _begun.Latest();
    if (!period) return std::nullopt;
    // The set's period as its name reads on the local clock; where that has already ended, as far east, it keeps its
    // own end.
    const DateTime start = MissionUtils::ToUtc(MissionUtils::FromStamp(*period));
    const DateTime now = MissionUtils::NowUtc();
    if (PeriodEnd(start) <= now) return std::nullopt;
    // In the zone that it began in that is its own period, and its hold stands where it is the set's own: see
    // `HoldIsItsOwn`. One that is not, as a set drawn at a start with the clock still back is held from the last set's
    // held end, goes, and the set goes on to its own end, as one drawn with the calendar right does.
    const bool itsOwn = MissionUtils::ToStamp(start) == _save->StartMissions;
    if (itsOwn && HoldIsItsOwn(heldLeft, PeriodEnd(start) - now)) return std::nullopt;
    // As the sets that follow a clock once ahead and put right: it stands for the period that the clock reads, and
    // is held to the local clock's start of the next, as the daily reset then comes at the first 06:00 whose day has
    // not begun. Placed by its name it would last a period or more beyond, and those mornings would bring no set. So
    // is one whose start its name placed, as the set that the turn of a morning given early draws, where its hold
    // ends within an hour of that start, as a clock put back over that turn or put right five minutes long leaves
    // it; one held further from it, as after a zone moved west, goes on by its name.
    if (IsNamedAfterTheNextPeriod()) {
        const std::optional<TimeSpan> local = ToTheLocalStartAfterItsPeriod();
        if (!itsOwn || (local && heldLeft && std::abs(*heldLeft - local->TotalSeconds()) < kPutRightOff)) return local;
    }
    _save->StartMissions = MissionUtils::ToStamp(start);
    // The put-right loses the hold, and the set goes on to that end: held on, as a set drawn at a start with the clock
    // still back is held from the last set's held end, each day's set would begin at the hold's time of day for good.
    _save->HeldLeft = -1;
    _toItsEnd = true;
    return HoldFor(NextEnd());
}

bool AExpiringMissionService::HoldIsItsOwn(std::optional<double> heldLeft, TimeSpan toItsEnd) const {
    if (!heldLeft) return true;
    // Its own end by the time that passes, which a clock set right by hand a little slow reads later.
    if (toItsEnd.TotalSeconds() - *heldLeft <= kSetByHand) return true;
    // A set named after the period after the clock's, as those that follow a clock once ahead and put right, held to
    // the local clock's start of the period after that one or sooner.
    if (!IsNamedAfterTheNextPeriod()) return false;
    const std::optional<TimeSpan> local = ToTheLocalStartAfterItsPeriod();
    return local && *heldLeft <= local->TotalSeconds() + kSetByHand;
}

std::optional<int64_t> AExpiringMissionService::PeriodThatPlacedItReads(std::optional<DateTime> at) const {
    const std::optional<int64_t> period = _begun.Latest();
    if (!_save || !period) return std::nullopt;
    // Its name and its start tell that zone apart.
    const int64_t placedIn = *period - _save->StartMissions;
    return PeriodOf(MissionUtils::FromStamp(MissionUtils::ToStamp(at.value_or(MissionUtils::NowUtc())) + placedIn));
}

std::optional<TimeSpan> AExpiringMissionService::LeftAfterAZoneMovedWest(double endedAgo) const {
    if (!_save || !_context.OfflineTime || !CalendarRight(_context.OfflineTime)) return std::nullopt;
    const DateTime now = MissionUtils::NowUtc();
    const DateTime ended = now - TimeSpan::FromSeconds(std::max(endedAgo, 0.0));
    // Its hold ended at its own start or before, as the hold to the clock's next start does, of a set drawn ahead or
    // of one that stands for a period begun before its turn, named after the next: one that ended later reached its
    // own period, as every set's own end does. Told by now instead, a set named after the day after the clock's,
    // which ends at its own start, was taken for one that had reached it, and the next began in a day begun ahead at
    // the old zone's 06:00. Held to that 06:00, a set that stood for such a day ended at 01:00 local in a zone 5 hours
    // west, and the next ran on to the 06:00 after the next.
    if ((MissionUtils::FromStamp(_save->StartMissions) - ended).TotalSeconds() < -kCalendarDrift) return std::nullopt;
    // Where it ended, the period that the local clock read, begun some time before; and the one that the zone that
    // drew the set read just before that end, which the hold stood for in that zone. A zone moved east reads a later
    // period than that one, which has its own start to come.
    const int64_t local = PeriodOf(MissionUtils::ToLocal(ended + TimeSpan::FromSeconds(kCalendarDrift)));
    const std::optional<int64_t> stoodFor = PeriodThatPlacedItReads(ended - TimeSpan::FromSeconds(kCalendarDrift));
    const DateTime localStart = MissionUtils::ToUtc(MissionUtils::FromStamp(local));
    // Found on a return after that day, the turn is the one of the period that the clock reads then.
    if (!stoodFor || local > *stoodFor || (ended - localStart).TotalSeconds() <= kSetByHand ||
        PeriodOf(MissionUtils::NowDateTime()) != local)
        return std::nullopt;
    return ToTheLocalStartAfterItsPeriod(local);
}

bool AExpiringMissionService::InAZoneEastOfItsDraw() const {
    const std::optional<int64_t> period = _begun.Latest();
    if (!_save || !period) return false;
    // Its name and its start tell the zone that drew it apart, as for `PeriodThatPlacedItReads`.
    const int64_t drawnIn = *period - _save->StartMissions;
    const int64_t here =
        MissionUtils::ToStamp(MissionUtils::NowDateTime()) - MissionUtils::ToStamp(MissionUtils::NowUtc());
    return static_cast<double>(here - drawnIn) > kCalendarDrift;
}

bool AExpiringMissionService::IsNamedAfterTheNextPeriod() const {
    const std::optional<int64_t> period = _begun.Latest();
    const std::optional<int64_t> clock = PeriodThatPlacedItReads();
    if (!period || !clock) return false;
    if ((MissionUtils::FromStamp(_save->StartMissions) - MissionUtils::NowUtc()).TotalSeconds() <= kCalendarDrift)
        return false;
    // A period or more after the clock's, as after two clocks ahead one after the other; a week drawn on its Monday
    // before 06:00 is named after the clock's own period, and stands for it.
    return *clock < *period;
}

std::optional<TimeSpan> AExpiringMissionService::ToTheLocalStartAfterItsPeriod(std::optional<int64_t> period) const {
    const std::optional<int64_t> clock = period ? period : PeriodThatPlacedItReads();
    if (!clock) return std::nullopt;
    const std::optional<int64_t> after = PeriodAfter(*clock);
    // The local clock's next start, past those whose periods have begun where a zone west reads a period before that
    // one, and those that the clock there has reached, as one that it passed over while it was ahead; or the first
    // that has not begun where a zone east has passed it.
    std::optional<int64_t> next = PeriodAfter(PeriodOf(MissionUtils::NowDateTime()));
    for (size_t k = 0; next && *next != after && (_begun.Has(*next) || *next <= *clock) && k <= _begun.Starts().size();
         ++k)
        next = PeriodAfter(*next);
    if (!next) return std::nullopt;
    const TimeSpan wait = MissionUtils::ToUtc(MissionUtils::FromStamp(*next)) - MissionUtils::NowUtc();
    return wait > TimeSpan() ? std::optional(wait) : std::nullopt;
}

void AExpiringMissionService::SetDefaultValues() {
    AMissionServiceBase::SetDefaultValues();
    // The period that the local clock would read by the game's reckoning of the moment, which a clock moved ahead a
    // period at a time never pushes out of the periods begun.
    std::optional<int64_t> reckoned;
    if (_context.OfflineTime)
        reckoned = PeriodOf(
            MissionUtils::ToLocal(MissionUtils::NowUtc() + (_context.OfflineTime->ReckonedNow() - DateTime::UtcNow())));
    _begun.Add(_drawing, reckoned);
    _save->StartMissions = MissionUtils::ToStamp(MissionUtils::ToUtc(MissionUtils::FromStamp(_drawing)));
    _save->Begun = _begun.Starts();
    // At the calendar's end, where no period after the next can be named, the game's reckoning stands there too, as
    // for a game first started there: that set is drawn before its time as well, though the next, the calendar's
    // last, still comes at its own start.
    const std::optional<int64_t> next = PeriodAfter(_drawing);
    _save->DrawnAhead = ReadCalendar(_context.OfflineTime) == meta::IOfflineTimeManager::Calendar::Ahead || !next ||
                        !PeriodAfter(*next);
    NoteHeldBack();
}

void AExpiringMissionService::SaveData() {
    if (_save) {
        _save->SavedAt = _context.OfflineTime ? ReckonedStamp(*_context.OfflineTime) : -1;
        _save->WrittenAhead = !CalendarAboutRight(_context.OfflineTime) &&
                              ReadCalendar(_context.OfflineTime) == meta::IOfflineTimeManager::Calendar::Ahead;
        _save->Begun = _begun.Starts();
        _save->HeldLeft = _group.HeldLeft().value_or(-1);
        _save->HeldFastBy = _save->HeldLeft >= 0 ? _group.HeldFastBy() : 0;
        const DateTime end = _group.UpdateTime();
        _save->EndLeft =
            end == DateTime::MaxValue() ? -1 : std::max((end - MissionUtils::NowUtc()).TotalSeconds(), 0.0);
    }
    AMissionServiceBase::SaveData();
}

bool AExpiringMissionService::HeldByAFastClock(double heldLeft) const {
    // A hold set while the calendar read ahead of the game's reckoning of the moment was measured to the set's end as
    // that clock read it, as at a set's turn with a clock set fast by hand. With the calendar reading less far ahead
    // at this start, within an hour of the reckoning and not behind it as a clock put back, the set's own end lies past
    // the hold by what the calendar has come back since, which is no more than it then read ahead: the hold is that
    // clock's, and the set goes on to its own end as the clock reads it now, as the put-right in play leaves it
    // (`ExpiredGroupMission::HeldUntil`). Kept, a clock set half an hour fast and nudged, then a power cut, a kill or
    // a quit with the calendar put right, ended the day's set and the chests' lock half an hour before 06:00, and the
    // next set began then; so it did where the hold ran out while the game was away, before that 06:00.
    if (!_save || _save->HeldFastBy <= 0 || !_context.OfflineTime || !CalendarAboutRight(_context.OfflineTime) ||
        ReadCalendar(_context.OfflineTime) == meta::IOfflineTimeManager::Calendar::Behind)
        return false;
    const DateTime ownEnd = EndAtItsNamesStart().value_or(PeriodEnd(MissionUtils::FromStamp(_save->StartMissions)));
    const double past = (ownEnd - MissionUtils::NowUtc()).TotalSeconds() - heldLeft;
    return past > 0 && past < _save->HeldFastBy + kSetByHand;
}

double AExpiringMissionService::SecondsSinceSaved() const {
    if (!_context.OfflineTime) return 0;
    // Read in any case: reading it takes the time away, as the catch-ups do.
    const double away = std::max(_context.OfflineTime->GetOfflineTimeSpan().TotalSeconds(), 0.0);
    if (!_save || _save->SavedAt < 0) return away;
    // The record may have been written after the moment that the time away counts from, as when the game came back
    // from the background, or as the clock moved or a mission was claimed, and a kill followed before the next save
    // point: what it had left is as of its own moment, and the time up to it passed already.
    const double since = ReckonedStamp(*_context.OfflineTime) - _save->SavedAt;
    return std::isfinite(since) ? std::max(since, 0.0) : away;
}

namespace {
// Further than any two zones lie apart (26 hours, from 14 east to 12 west), with room to spare.
constexpr int64_t kFurtherThanAnyZones = 2 * 86400;
}  // namespace

void AExpiringMissionService::LeaveOutALatestPeriodBegunAhead(int64_t setStart) {
    const double moment = LaterOfClockAndReckoning(_context.OfflineTime);
    // A latest period begun that the record names further past the moment than any zone explains, where the set's start
    // names another, began in no run: a clock ahead draws its set in the period that it begins, so that the set's start
    // names that one, and one put right since leaves both as they stand. Taken for the set's period, it moved the
    // set's start there and held the sets in play, with no day or week to come, until the calendar reached it.
    // Left out, the record lands with the frame, so that the next start finds it sound.
    bool leftOut = false;
    for (size_t k = _begun.Starts().size(); k > 0; --k) {
        const std::optional<int64_t> latest = _begun.Latest();
        if (!latest) break;
        const int64_t start = MissionUtils::ToStamp(MissionUtils::ToUtc(MissionUtils::FromStamp(*latest)));
        if (static_cast<double>(start) - moment <= static_cast<double>(kFurtherThanAnyZones) ||
            std::llabs(setStart - start) <= kFurtherThanAnyZones)
            break;
        Log::Warning("{}: the period begun {} lies past the moment and is no start of its set's, {}; it is left out",
                     KeySave(), *latest, setStart);
        std::vector<int64_t> starts = _begun.Starts();
        starts.pop_back();
        _begun = persistence::PeriodsBegun(starts);
        leftOut = true;
    }
    if (leftOut) OnRecordMoved.Invoke();
}

AMissionServiceBase::Counts AExpiringMissionService::MissionInitialization() {
    std::optional<int64_t> drawing;
    if (LoadSaves() && _useSaves) {
        _begun = persistence::PeriodsBegun(_save->Begun);
        LeaveOutALatestPeriodBegunAhead(_save->StartMissions);
        OnReckoningMoved();
        if (!_begun.Latest()) {
            // An earlier build's record: its start names its period, as a moment of the absolute clock or, earlier
            // still, as the local reading. Read either way it names that period or the one before, so both are taken
            // as begun, the later last: taken the wrong way, its own period would begin again at once.
            // A period named before 1970 is none that began, as the record's range tells: a start at nothing, as in a
            // record that has lost both, names the period of the calendar's first day, which was written as begun and
            // left out as damage at the next start. Its set's missions are drawn anew in the clock's period.
            // A start outside the range, past the calendar as below nothing, is one at nothing: held to the
            // calendar's end, its set went on for good. So is one further past the moment than any two zones lie
            // apart, as a clock once at the calendar's end or days ahead and put right since leaves an earlier build's
            // record: taken for its period, its set went on for years or days.
            const int64_t saved = _save->StartMissions;
            const bool pastTheMoment = static_cast<double>(saved) - LaterOfClockAndReckoning(_context.OfflineTime) >
                                       static_cast<double>(kFurtherThanAnyZones);
            if (_startAsRead || pastTheMoment) _save->StartMissions = 0;
            const DateTime start = MissionUtils::FromStamp(_save->StartMissions);
            const int64_t absolute = PeriodOf(start);
            const int64_t local = PeriodOf(MissionUtils::ToLocal(start));
            for (const int64_t period : {std::min(absolute, local), std::max(absolute, local)})
                if (period >= 0) _begun.Add(period);
            if (!_begun.Latest() || pastTheMoment) {
                const std::optional<std::string> asRead = std::exchange(_startAsRead, std::nullopt);
                records::WarnOnce(
                    fmt::format("{}: Save.StartMissions: {} names no period that began, and Begun none; "
                                "the set's missions are drawn anew",
                                FileOf(KeySave()), asRead.value_or(fmt::format("{}", saved))));
            }
        } else if (const int64_t latest =
                       MissionUtils::ToStamp(MissionUtils::ToUtc(MissionUtils::FromStamp(*_begun.Latest())));
                   std::llabs(_save->StartMissions - latest) > kFurtherThanAnyZones) {
            // The game writes the start of the latest period begun, in UTC by the zone of its day: one further from
            // it than any two zones lie apart, as one below nothing or no number leaves at nothing or one past the
            // calendar held to its end, is that one. Taken as the epoch's, the set would end at once, on a Monday
            // before 06:00 with the week after drawn before its time in its place; taken as the calendar's end, no
            // later set would ever begin.
            // One that the start held is told once, as held to that one.
            if (!_startAsRead) {
                Log::Warning(
                    "{}: Save.StartMissions: {} is no start of its latest period begun; the set's is that one's, {}",
                    FileOf(KeySave()), _save->StartMissions, latest);
            }
            _save->StartMissions = latest;
        }
        // A set that a clock put back held, with the calendar right at this start, as in play.
        NoteHeldBack();
        // A set drawn before its time whose record was written while the calendar read ahead, with the calendar
        // right at this start, was put right while the game was closed: its hold, measured by the time from its draw
        // or from a move back that left the calendar ahead, tells nothing, and the set lasts until the clock's next
        // period begins, or to its own end where the clock reads its period, as the put-right in play leaves it.
        // Held on, it ended a day from its draw or from that move, hours into the clock's period, and a second set
        // followed for that period. An earlier build's record tells it by a hold no shorter than the wait to its end
        // by the calendar, which it kept only as the calendar read ahead.
        const bool writtenAhead = _save->WrittenAhead || (_save->EndLeft >= 0 && _save->HeldLeft >= _save->EndLeft);
        if (_save->DrawnAhead && _save->HeldLeft >= 0 && writtenAhead && CalendarRight(_context.OfflineTime))
            _save->HeldLeft = -1;
        const double since = SecondsSinceSaved();
        if (_save->HeldLeft >= 0 && HeldByAFastClock(_save->HeldLeft - since)) _save->HeldLeft = -1;
        const std::optional<double> heldLeft =
            _save->HeldLeft >= 0 ? std::optional(_save->HeldLeft - since) : std::nullopt;
        if (const std::optional<TimeSpan> wait = PlaceHeldBackSetLocally(heldLeft); wait && !_toItsEnd) {
            _heldAtStart = wait;
            StartLoadedMissions(*_save);
            return CountOf(*_save);
        }
        // The saved missions go on to their period's own end, a moment of the absolute clock, whatever zone the clock
        // reads now, as in play; also where a clock put back reads a period before theirs: they are held to their
        // length from now, or for what the last run's hold had left less the time that has passed since it was
        // written, and the period that they belong to stays theirs. A hold that ran out while the game was away ends
        // them, as in play.
        const std::optional<DateTime> late = EndAtItsNamesStart();
        const DateTime ownEnd = late.value_or(PeriodEnd(MissionUtils::FromStamp(_save->StartMissions)));
        const bool ended = MissionUtils::NowUtc() >= ownEnd;
        if (ended) drawing = NewPeriodNow();
        // What the hold has left, where the placement above left one. Where the clock reads a period that began
        // before its turn, the set drawn in it stands for it, as in play.
        if (!drawing && _save->HeldLeft >= 0) {
            const double left = _save->HeldLeft - since;
            if (left > 0) {
                _heldAtStart = TimeSpan::FromSeconds(left);
            } else if (const std::optional<TimeSpan> west = LeftAfterAZoneMovedWest(-left)) {
                // A hold to the set's own start that ran out while the game was closed, in a zone moved west since,
                // goes on to the local start, as in play: the next set began at the start, before that morning, with
                // the chests.
                _heldAtStart = west;
            } else {
                drawing = PeriodToBegin(true, -left);
                const std::optional<TimeSpan> standsFor = ToTheEndOfThePeriodBegunEarly(-left);
                if (drawing) _heldAtStart = standsFor ? standsFor : LeftOfLength(-left);
                _standsForItsPeriod = drawing && standsFor;
            }
        } else if (!drawing && ended && _save->EndLeft >= 0 && since + kCalendarDrift >= _save->EndLeft) {
            // The own end came in the time away, not by a calendar moved forward: the next period begins as in play,
            // where a zone moved west reads the local clock in these missions' period still, and it is held to its
            // length from that end.
            // With the calendar right, it goes on to its own end instead, a moment that no time away moves.
            drawing = PeriodToBegin(true);
            const double endedAgo = (MissionUtils::NowUtc() - ownEnd).TotalSeconds();
            const std::optional<TimeSpan> standsFor = ToTheEndOfThePeriodBegunEarly(endedAgo);
            _toItsEnd = CalendarAboutRight(_context.OfflineTime) && !late && !standsFor;
            if (drawing && !_toItsEnd) _heldAtStart = standsFor ? standsFor : LeftOfLength(endedAgo);
            _standsForItsPeriod = drawing && !_toItsEnd && standsFor;
        }
        if (!drawing) {
            // A set that the last run did not hold goes on to its own end, as in play, where the calendar is right, or
            // where it reads within an hour of the reckoning as it did at that run's last save, as a clock some
            // minutes fast or slow since an earlier start: held to its length from each start, a set longer than that
            // after a zone moved west ended at the time of day of a start, and every set after it. A calendar moved
            // while the game was closed holds the set to its length from this start.
            const double unmoved =
                std::abs((ownEnd - MissionUtils::NowUtc()).TotalSeconds() - (_save->EndLeft - since));
            _toItsEnd = _save->HeldLeft < 0 &&
                        (CalendarRight(_context.OfflineTime) ||
                         (CalendarAboutRight(_context.OfflineTime) && _save->EndLeft >= 0 && unmoved <= kSetByHand));
            StartLoadedMissions(*_save);
            return CountOf(*_save);
        }
    }
    // A record of no mission, as a period with none to draw leaves it, is drawn anew and keeps the periods begun, where
    // the draw kept the clock's alone, so that one before it, forgotten, could begin again once the clock went back.
    if (const std::optional<MissionsSave> none = std::exchange(_readOfNone, std::nullopt); none && _useSaves) {
        _begun = persistence::PeriodsBegun(none->Begun);
        LeaveOutALatestPeriodBegunAhead(none->StartMissions);
    }
    _drawing = drawing.value_or(PeriodOf(MissionUtils::NowDateTime()));
    return Counts{.Missions = StartNewMissions()};
}

int64_t AExpiringMissionService::PeriodStartStamp() const {
    return MissionUtils::ToStamp(MissionUtils::ToUtc(NormalizeTimeForSave(MissionUtils::NowDateTime())));
}

std::optional<int64_t> AExpiringMissionService::PeriodAfter(int64_t start) const {
    // The next period begins where its start lies on the calendar, as the last day's does at its 06:00; its own end
    // may lie past the calendar, and is its last second.
    const DateTime local = MissionUtils::FromStamp(start);
    if (DateTime::MaxValue() - local <= DelayToRestartMission()) return std::nullopt;
    return PeriodOf(local + DelayToRestartMission());
}

std::optional<int64_t> AExpiringMissionService::NewPeriodNow() const {
    const int64_t now = PeriodOf(MissionUtils::NowDateTime());
    const std::optional<int64_t> latest = _begun.Latest();
    if (_begun.Has(now) || (latest && now < *latest)) return std::nullopt;
    return now;
}

std::optional<int64_t> AExpiringMissionService::PeriodToBegin(bool heldWaitIsOver, double endedAgo) const {
    const int64_t now = PeriodOf(MissionUtils::NowDateTime());
    const DateTime clock = MissionUtils::NowUtc();
    const std::optional<int64_t> following = PeriodAfter(now);
    // A wait over before the set's own end was held to its length, as the clock put back since the set began or a set
    // begun at the calendar's end leaves it. One that ran out before the clock's period began, while the game was
    // away, held nothing of that period, which came in its turn: it begins, however late in it the game comes back,
    // as after any absence. Taken for a hold that ran out late in it, as a set drawn a year ahead and put right
    // leaves it once the game is closed over two mornings, the next period began hours before its morning, which then
    // brought neither a set nor chests.
    const DateTime endedAt = clock - TimeSpan::FromSeconds(std::max(endedAgo, 0.0));
    const bool heldInIt =
        (endedAt - MissionUtils::ToUtc(MissionUtils::FromStamp(now))).TotalSeconds() > -kCalendarDrift;
    const bool held = _save && clock < PeriodEnd(MissionUtils::FromStamp(_save->StartMissions)) && heldInIt;
    const double left = following ? (MissionUtils::ToUtc(MissionUtils::FromStamp(*following)) - clock).TotalSeconds()
                                  : DelayToRestartMission().TotalSeconds();
    return _begun.ToBegin({.Clock = now,
                           .LeftOfIt = left,
                           .Length = DelayToRestartMission().TotalSeconds(),
                           .Held = held,
                           .HeldRunOut = heldWaitIsOver,
                           .PeriodPassed = heldWaitIsOver},
                          [this](int64_t start) { return PeriodAfter(start); });
}

std::optional<DateTime> AExpiringMissionService::NextEnd() const {
    const auto after = [this](int64_t start) { return PeriodAfter(start); };
    const DateTime now = MissionUtils::NowUtc();
    // The period's own end, a moment of the absolute clock that no zone moves, or the start of the first period after
    // it that has not begun. The period after it is named after its own name, which the zone that it began in gave
    // it: read in another zone, its end may lie in its own period or in the one after the next.
    if (_save) {
        if (const std::optional<DateTime> late = EndAtItsNamesStart(); late && *late > now) return *late;
        const DateTime own = PeriodEnd(MissionUtils::FromStamp(_save->StartMissions));
        const std::optional<int64_t> current = _begun.Latest();
        const std::optional<int64_t> following = current ? PeriodAfter(*current) : PeriodOf(MissionUtils::ToLocal(own));
        if (const std::optional<int64_t> next = _begun.FirstNotBegunFrom(following, after)) {
            const DateTime end = *next == following ? own : MissionUtils::ToUtc(MissionUtils::FromStamp(*next));
            if (end > now) return end;
        } else if (own > now && PeriodAfter(PeriodOf(MissionUtils::NowDateTime()))) {
            // No period after this one fits the calendar, as for one that began at the calendar's end, and the clock
            // has since been put right: it ends at the calendar's end, and so lasts its length from now, which the
            // wait is held to, and then the clock's period begins.
            return own;
        }
    }
    if (const std::optional<int64_t> fresh = NewPeriodNow())
        return MissionUtils::ToUtc(MissionUtils::FromStamp(*fresh));
    // The clock has passed it: the next period that has not begun, by the clock.
    const std::optional<int64_t> next =
        _begun.FirstNotBegunFrom(PeriodAfter(PeriodOf(MissionUtils::NowDateTime())), after);
    if (!next) return std::nullopt;
    return MissionUtils::ToUtc(MissionUtils::FromStamp(*next));
}

TimeSpan AExpiringMissionService::HoldFor(std::optional<DateTime> end) const {
    if (!end) return DelayToRestartMission();
    // The length of the period that ends there, which a change of summer time makes an hour longer or shorter.
    const DateTime start = MissionUtils::ToUtc(MissionUtils::ToLocal(*end) - DelayToRestartMission());
    const DateTime now = MissionUtils::NowUtc();
    const bool toItsEnd =
        _toItsEnd && _save &&
        (*end == PeriodEnd(MissionUtils::FromStamp(_save->StartMissions)) || *end == EndAtItsNamesStart()) &&
        CalendarAboutRight(_context.OfflineTime);
    // A start that a clock put back moved after now, as after a zone moved east that reads the old zone's 06:00 later
    // on the same date, is no period that begins later: held to its end by that clock, the set would last more than
    // its length from now.
    const bool beginsLater = start > now &&
                             PeriodOf(MissionUtils::NowDateTime()) == PeriodOf(MissionUtils::ToLocal(start)) &&
                             ReadCalendar(_context.OfflineTime) != meta::IOfflineTimeManager::Calendar::Behind;
    TimeSpan hold = toItsEnd || beginsLater ? std::max(*end - now, TimeSpan()) : *end - start;
    // A set of the clock's own period whose next period began early, by a clock once ahead, waits for the start of a
    // later one: with the calendar right it is held no longer than to its own end, as in play, where it began at its
    // period's start, and so is one that goes on to its own end with the calendar less than an hour off. Held to its
    // length from a return or a start late in its period, the sets would begin at that time of day for good.
    if (_save && (CalendarRight(_context.OfflineTime) || (_toItsEnd && CalendarAboutRight(_context.OfflineTime)))) {
        const DateTime begins = MissionUtils::FromStamp(_save->StartMissions);
        const DateTime own = PeriodEnd(begins);
        if (*end > own && own > now && PeriodOf(MissionUtils::ToLocal(begins)) == PeriodOf(MissionUtils::NowDateTime()))
            hold = std::min(hold, own - now);
    }
    // A set drawn before its time whose period the clock reads, put right while the game was closed, lasts to the local
    // start after its period, as the put-right in play leaves it: held to its own end, it ended at the old zone's
    // 06:00 after a zone moved east or west before the put-right, 20:00 local for fourteen east.
    if (const std::optional<TimeSpan> reached = ToTheLocalStartAfterItsPeriodReached(); reached && end && *end > now)
        hold = std::min(*reached, *end - now);
    const std::optional<TimeSpan> early = LeftBeforeItsTime();
    return early ? std::min(hold, *early) : hold;
}

std::optional<TimeSpan> AExpiringMissionService::LeftBeforeItsTime(bool aboutRight) const {
    // Only a set drawn while the calendar was ahead: one whose period begins later by a clock that was right, as the
    // week drawn on its Monday before 06:00 or the sets after a clock put right, keeps its own end in any zone.
    if (!_save || !_save->DrawnAhead || !_context.OfflineTime) return std::nullopt;
    const DateTime now = MissionUtils::NowUtc();
    if ((MissionUtils::FromStamp(_save->StartMissions) - now).TotalSeconds() <= kCalendarDrift) return std::nullopt;
    // The set's period begins after now by the clock. A calendar that reads the game's reckoning of the moment again
    // was put right from ahead, where the set was drawn before its time: the set lasts until the clock's next period
    // begins, so that the next begins at that 06:00 and the sets keep to it, where held to their length from their
    // draw they began at the time of day of the put-right for good. A calendar behind the reckoning was put back, and
    // one still ahead of it put back from further ahead: the set is held to its length from now. Where `aboutRight`,
    // one within an hour of the reckoning, as a clock set fast or slow by hand is, reads it as well.
    if (aboutRight ? !CalendarAboutRight(_context.OfflineTime) : !CalendarRight(_context.OfflineTime))
        return std::nullopt;
    return ToTheLocalStartAfterItsPeriod();
}

std::optional<TimeSpan> AExpiringMissionService::ToTheLocalStartAfterItsPeriodReached() const {
    if (!_save || !_save->DrawnAhead || !_context.OfflineTime || !CalendarRight(_context.OfflineTime))
        return std::nullopt;
    const std::optional<int64_t> period = _begun.Latest();
    if (!period || PeriodThatPlacedItReads() != *period) return std::nullopt;
    return ToTheLocalStartAfterItsPeriod();
}

std::optional<TimeSpan> AExpiringMissionService::LeftOfItsPeriodReached() const {
    const std::optional<double> held = _group.HeldWaitLeft();
    const std::optional<TimeSpan> local = ToTheLocalStartAfterItsPeriodReached();
    // The set ends at that start whichever way its hold misses it: a hold that ends after it, as a zone moved east
    // before the put-right leaves the hold of a day from the draw, ran on past the local 06:00 by as much as the zone
    // moved, nine hours for fourteen east, and the next set came then.
    if (!held || !local || std::abs(local->TotalSeconds() - *held) <= kCalendarDrift) return std::nullopt;
    return local;
}

std::optional<TimeSpan> AExpiringMissionService::ToTheEndOfThePeriodBegunEarly(double endedAgo) const {
    if (!_save) return std::nullopt;
    const DateTime endedAt = MissionUtils::NowUtc() - TimeSpan::FromSeconds(std::max(endedAgo, 0.0));
    const double intoItsPeriod = (endedAt - MissionUtils::FromStamp(_save->StartMissions)).TotalSeconds();
    const bool endedEarly = intoItsPeriod * 2 < DelayToRestartMission().TotalSeconds();
    if (!CalendarRight(_context.OfflineTime)) {
        // With the calendar some minutes or half an hour off, fast or slow, a set drawn before its time that ended
        // before its own period had run half its length by the calendar was held to about its own start, as a clock
        // once ahead and put right so, or right and nudged so since, leaves it: its period is the one that began
        // before its turn, whatever period the clock reads a few minutes off its start in the zone that placed it.
        // Held to its length from there instead, the next set would end at that end's time of day, an old zone's
        // 06:00 for good after a zone moved. A calendar further off is still ahead or put back, and its sets keep to
        // their holds, as a set that a clock ahead drew in its turn and held to its length over a move back across its
        // start does. Where the local clock reads a period that has not begun, that one begins in its turn instead.
        const std::optional<int64_t> period = _begun.Latest();
        if (!period || !_save->DrawnAhead || !CalendarAboutRight(_context.OfflineTime) || !endedEarly ||
            !_begun.Has(PeriodOf(MissionUtils::NowDateTime())))
            return std::nullopt;
        return ToTheLocalStartAfterItsPeriod(period);
    }
    // The period that the clock reads in the zone that placed the set that ends, which a zone moved since leaves as it
    // is. The one that a zone moved west reads again began in its turn, and the set after it goes on to its own end.
    // A set that ended early in its own period began before its turn as one drawn ahead did: each set after a morning
    // given early is named after the day after the clock's and ends at about its own start, and the next stands for
    // that day to the local start after it, in the zone of now, where held to its length from that end it kept the
    // hour of the zone that it began in for good.
    const std::optional<int64_t> clock = PeriodThatPlacedItReads();
    if (!clock || !_begun.BegunBeforeItsTurn(*clock, _save->DrawnAhead || endedEarly)) return std::nullopt;
    return ToTheLocalStartAfterItsPeriod();
}

std::optional<DateTime> AExpiringMissionService::EndAtItsNamesStart() const {
    const std::optional<int64_t> period = _begun.Latest();
    if (!_save || !period || !PeriodAfter(*period) || !CalendarRight(_context.OfflineTime)) return std::nullopt;
    const DateTime named = MissionUtils::ToUtc(MissionUtils::FromStamp(*period));
    if (named <= PeriodEnd(MissionUtils::FromStamp(_save->StartMissions))) return std::nullopt;
    return named;
}

std::optional<TimeSpan> AExpiringMissionService::LeftOfLength(double secondsSinceTheEnd) const {
    const TimeSpan left = DelayToRestartMission() - TimeSpan::FromSeconds(std::max(secondsSinceTheEnd, 0.0));
    return left > TimeSpan() ? std::optional(left) : std::nullopt;
}

void AExpiringMissionService::SetupGroupMission(int claimed, int number) {
    const std::optional<DateTime> end = NextEnd();
    TimeSpan length = HoldFor(end);
    // A set named after the period after the clock's, with the calendar right, may have been held to the local clock
    // for longer than its length, as a zone west leaves it after a clock put back and right: it waits for what the
    // last run's hold had left, up to its own end, and one drawn before its time no longer than in play. So may one
    // that stands for a period begun before its turn, however the calendar reads. In a zone moved east since the set
    // was drawn, the local start comes sooner than the one that the put-right placed its hold at in the old zone,
    // which the set keeps, as in play: cut to the local start, it ended hours before the end that play gave it.
    const bool standsFor = std::exchange(_standsForItsPeriod, false);
    if (_heldAtStart && *_heldAtStart > length && end && _save && (CalendarRight(_context.OfflineTime) || standsFor) &&
        IsNamedAfterTheNextPeriod()) {
        length = std::min(*_heldAtStart, *end - MissionUtils::NowUtc());
        if (const std::optional<TimeSpan> early = LeftBeforeItsTime(); early && !InAZoneEastOfItsDraw())
            length = std::min(length, *early);
    }
    const bool heldBefore = _save && _save->HeldLeft >= 0;
    _group.Setup(TimePeriodMission(), claimed, number, OwedGroupReward(_groupReward), end, length,
                 _save && _save->ClaimedGroup, *_context.Routines, *_context.AppEvents,
                 std::exchange(_heldAtStart, std::nullopt));
    // A hold that the record lacks, as a start with the clock put back while the game was closed takes, lands with the
    // frame, as the chests' hold does: left to the next save point, a kill before it would leave the set to be held
    // anew from the next start, later than the chests by the time between the two.
    if (_save && !heldBefore && _group.HeldLeft()) OnRecordMoved.Invoke();
}

void AExpiringMissionService::OnPeriodEnd() {
    // The period's own end came by the time that passed: the next begins, the one after it where a zone moved west
    // reads the local clock in it still.
    // A clock moved forward in play onto the end, and left no further fast than a clock set by hand some minutes or
    // half an hour off is, brought it as the time did: taken for a clock put ahead, the set went on to the local
    // clock's next start, cut by the hold of its length from its draw, and each set after it was held to its length
    // from there, at that time of day for good.
    const DateTime now = MissionUtils::NowUtc();
    const bool fastByHand = !_group.EndCameInTime() && _group.UpdateTime() <= now &&
                            ReadCalendar(_context.OfflineTime) == meta::IOfflineTimeManager::Calendar::Ahead &&
                            CalendarAboutRight(_context.OfflineTime);
    const std::optional<double> since =
        fastByHand ? std::optional((now - _group.UpdateTime()).TotalSeconds()) : _group.SecondsSinceTheEnd();
    // An end at the local start of the set's name is no own end: the next is held to its length from there.
    const bool ownEndCame = (_group.EndCameInTime() || fastByHand) && !EndAtItsNamesStart();
    // A set drawn before its time whose hold to the clock's next start ran out before the local clock's, as a zone
    // moved west since reads the period that it stood for again: it goes on to that start, as a start in that zone
    // would have held it. Ended there, the next set began in the period read again, where that one was passed over
    // while the clock was ahead, its chests a second time, or was named after a day whose morning the clock had given
    // early and brought those chests again, with the next morning's none. The hold lands with this frame: left to the
    // next save point, a start after a kill before it would find the old one run out and begin that period.
    if (const std::optional<TimeSpan> left = LeftAfterAZoneMovedWest(since.value_or(0))) {
        _group.MoveEnd(NextEnd(), *left);
        OnRecordMoved.Invoke();
        return;
    }
    const std::optional<int64_t> period = PeriodToBegin(since.has_value(), since.value_or(0));
    const std::optional<TimeSpan> standsFor = ToTheEndOfThePeriodBegunEarly(since.value_or(0));
    if (!period) {
        // The clock moved forward over a held end into the period that these missions belong to, or one that has had
        // its own: they go on, to the start of the next period that has not begun.
        const std::optional<DateTime> end = NextEnd();
        _group.Extend(end, HoldFor(end));
        return;
    }
    // An end that came while the game was in the background begins the next period as of that end. With the calendar
    // right, a set that follows its own end goes on to its own, which no time away moves.
    // Where the clock reads a period that began before its turn, the set drawn now stands for it, to its local end.
    _toItsEnd = ownEndCame && CalendarAboutRight(_context.OfflineTime) && !standsFor;
    if (standsFor) {
        _heldAtStart = standsFor;
        _standsForItsPeriod = true;
    } else if (since && !_toItsEnd) {
        _heldAtStart = LeftOfLength(*since);
    }
    UnsubscribeAll();
    _drawing = *period;
    const int number = StartNewMissions();
    SetupGroupMission(0, number);
    OnInitializeted.Invoke();
}

AMissionStrategy* AExpiringMissionService::RerollMission(AMissionStrategy& mission) {
    const auto slot = std::ranges::find_if(_missions, [&](const StrategyPtr& s) { return s->Id() == mission.Id(); });
    std::vector<StrategyPtr> candidates;
    for (const StrategyPtr& strategy : _available) {
        if (std::ranges::find(_missions, strategy) != _missions.end()) continue;
        if (strategy->GlobalType() != mission.GlobalType() || !strategy->IsAvailable()) continue;
        candidates.push_back(strategy);
    }
    if (candidates.empty() || slot == _missions.end() || !_save) return nullptr;
    Shuffle(candidates);
    StrategyPtr chosen = candidates[RandomIndex(candidates.size())];
    const bool focused = mission.IsFocused();

    std::erase_if(_save->CurrentMissions, [&](const MissionSavePtr& r) { return r->Id == mission.Id(); });
    mission.Unsubscribe();
    *slot = chosen;
    StartOne(*chosen);
    chosen->SetFocused(focused);
    OnMissionRerolled.Invoke(&mission, chosen.get());
    return chosen.get();
}

DateTime DailyMissionService::NormalizeTimeForSave(DateTime now) const { return persistence::DayStartOf(now); }

std::vector<int> DailyMissionService::GetMissionsFromConfig() {
    std::vector<const MissionConfig*> configs;
    for (const StrategyPtr& strategy : _available)
        if (strategy->IsAvailable()) configs.push_back(&strategy->Config());
    Shuffle(configs);
    std::vector<int> ids;
    for (const MissionGlobalType group :
         {MissionGlobalType::TypeA, MissionGlobalType::TypeB, MissionGlobalType::TypeC}) {
        int taken = 0;
        for (const MissionConfig* config : configs) {
            if (taken == 2) break;
            if (config->GlobalType != group) continue;
            ids.push_back(config->Id);
            ++taken;
        }
    }
    return ids;
}

void DailyMissionService::MissionsStarted() {
    if (!_missions.empty()) _missions.front()->SetFocused(true);
}

void DailyMissionService::Initializated() {
    AExpiringMissionService::Initializated();
    _group.OnSetup.Add(this, [this] { WriteTheRunningDay(); });
    _group.OnTimerTick.Add(this, [this](double) { WriteTheRunningDay(); });
}

void DailyMissionService::WriteTheRunningDay() {
    if (!_context.DayLedger) return;
    // The console's added days move this clock alone: the rest of the game goes by the calendar meanwhile.
    if (CurrentHost().Preferences().GetInt(kAdditionalDaysKey, 0) != 0) {
        if (_context.DayLedger->Kept()) _context.DayLedger->LetGo();
        return;
    }
    const std::optional<int64_t> day = _begun.Latest();
    if (!day) return;
    const DateTime end = _group.UpdateTime();
    const std::optional<double> held = _group.HeldWaitLeft();
    _context.DayLedger->Write(
        {.Day = *day,
         .EndsAt =
             end == DateTime::MaxValue() ? std::nullopt : std::optional((end - DateTime(1970, 1, 1)).TotalSeconds()),
         .HeldUntil = held ? std::optional(CurrentHost().Clock().Monotonic() + *held) : std::nullopt});
}

DateTime WeeklyMissionService::NormalizeTimeForSave(DateTime now) const {
    // On Monday before 06:00 this gives 06:00 of the same day.
    return MissionExtensions::StartOfWeek(now, 1, persistence::TimeConstants::kHourDayBegins);
}

std::vector<int> WeeklyMissionService::GetMissionsFromConfig() {
    std::vector<const MissionConfig*> configs;
    for (const StrategyPtr& strategy : _available)
        if (strategy->IsAvailable()) configs.push_back(&strategy->Config());
    Shuffle(configs);
    std::vector<int> ids;
    for (const MissionGlobalType group : {MissionGlobalType::Completion, MissionGlobalType::ActionBased}) {
        const auto found =
            std::ranges::find_if(configs, [group](const MissionConfig* c) { return c->GlobalType == group; });
        if (found != configs.end()) ids.push_back((*found)->Id);
    }
    std::vector<const MissionConfig*> rest = configs;
    std::erase_if(rest, [&](const MissionConfig* c) { return std::ranges::find(ids, c->Id) != ids.end(); });
    if (!rest.empty()) ids.push_back(rest[RandomIndex(rest.size())]->Id);
    return ids;
}

// Chapters

ChaptersProvider::ChaptersProvider(const ChaptersConfig& config, persistence::ISaveService& saves,
                                   const ChaptersConfig* builtIn)
    : _config(config), _saves(saves), _builtIn(builtIn) {
    // A record of none, as an earlier build kept, or one that cannot be read holds none: the game's own chapters below
    // the player's still tell what was played.
    if (!_saves.TryToLoad(kChaptersPlayedKey, _played)) _played = {};
    // Chapters are numbered from 1. One past the config's last stays as saved, for a config that has it.
    const std::optional<Json> saved = _saves.Load<Json>(kChapterNumberKey);
    const double number = saved && saved->IsNumber() && !saved->IsNonFiniteNumber() ? saved->AsDouble() : 0;
    if (number >= 1 && number <= std::numeric_limits<int>::max() && number == std::floor(number)) {
        _number = static_cast<int>(number);
        _isReadSound = true;
        return;
    }
    // A file that this run could not read for a cause other than its bytes, as a right that the game lacks, may hold
    // the number whole: it is kept as it stands, as every such file is.
    if (_saves.IsKeptUnread(kChapterNumberKey)) return;
    // What stands in its place, as the warning that settles it tells.
    std::string text;
    if (!_saves.TryReadJson(kChapterNumberKey, text, {})) {
        _unread = "the file is missing";
        return;
    }
    _unread = "the file cannot be read";
    try {
        const Json record = Json::Parse(text, _saves.FileName(kChapterNumberKey, {}));
        // A record as the game writes it holds the number under "Save"; an earlier build's is the number alone.
        if (const Json* value = record.IsObject() ? record.Find("Save") : &record)
            _unread = (value->IsString() ? "\"" + value->AsString() + "\"" : value->ToText()) + " is no chapter";
    } catch (const std::exception&) {
    }
}

namespace {

// No two chapters of a config share a mission: the chapter of a config whose missions these are, if one holds them all.
const Chapter* ChapterOfMissions(const ChaptersConfig& config, const std::vector<int>& missions) {
    const Chapter* named = nullptr;
    for (const int id : missions) {
        const auto holds = [id](const Chapter& chapter) {
            return std::ranges::find(chapter.MissionsIds, id) != chapter.MissionsIds.end();
        };
        const auto found = std::ranges::find_if(config.Chapters, holds);
        if (found == config.Chapters.end() || (named && named != &*found)) return nullptr;
        named = &*found;
    }
    return named;
}

}  // namespace

bool ChaptersProvider::SettleByItsMissions(const std::vector<int>& savedMissions) {
    const bool wasReadSound = std::exchange(_isReadSound, false);
    if (!_unread && !wasReadSound) return false;
    // The saved missions of the chapter in play name it. A published config that lacks that chapter does not name it,
    // and the game's own chapters do: taken as chapter 1, the player was put back for good, the game's own config
    // again as well.
    const Chapter* inUse = ChapterOfMissions(_config, savedMissions);
    const Chapter* own = _builtIn ? ChapterOfMissions(*_builtIn, savedMissions) : nullptr;
    const Chapter* named = inUse ? inUse : own;
    std::string what;
    if (wasReadSound) {
        // A whole number of another chapter than the one whose missions are in play is spoilt as one that cannot be
        // read is: kept, chapter 1 beside chapter 15's missions paid chapter 1's reward for them, and chapters 2 to 15
        // came again. One that a config's chapter of those missions has stands, and so does one beside missions that
        // the configs do not tell one chapter of. Where the config in use numbers them otherwise, its chapter of them
        // is the one in play, its reward and the one after it: by the number, the chapter after was the very missions
        // just played under a config that puts a chapter in front, and the reward that of another chapter.
        const bool agrees = (inUse && inUse->Id == _number) || (own && own->Id == _number);
        if (agrees || !named || (inUse && own && inUse->Id != own->Id)) {
            _inPlay = inUse && inUse->Id != _number ? inUse : nullptr;
            return false;
        }
        what = fmt::format("{} is not the chapter of its missions", _number);
    } else {
        what = *std::exchange(_unread, std::nullopt);
    }
    if (named) {
        Log::Warning("{}: {}; chapter {}, whose missions {} holds, is kept", kChapterNumberKey, what, named->Id,
                     kChapterSaveKey);
        _number = named->Id;
        return true;
    }
    // Otherwise it is read as it stands, held to the chapters' range.
    int saved = 0;
    if (!_saves.TryToLoad(kChapterNumberKey, saved)) return false;
    _number = saved;
    HoldToRange(_number, Range{1, std::numeric_limits<int>::max()}, kChapterNumberKey);
    return false;
}

int ChaptersProvider::LastNumber() const {
    return _config.Chapters.empty() ? 1 : std::ranges::max(_config.Chapters, {}, &Chapter::Id).Id;
}

bool ChaptersProvider::IsLackedByConfig() const {
    return !_inPlay && !_config.Chapters.empty() &&
           std::ranges::find(_config.Chapters, _number, &Chapter::Id) == _config.Chapters.end();
}

const Chapter* ChaptersProvider::GetChapter() const {
    if (_inPlay) return _inPlay;
    const Chapter* below = nullptr;
    const Chapter* lowest = nullptr;
    for (const Chapter& chapter : _config.Chapters) {
        if (chapter.Id == _number) return &chapter;
        if (chapter.Id < _number && (!below || chapter.Id > below->Id)) below = &chapter;
        if (!lowest || chapter.Id < lowest->Id) lowest = &chapter;
    }
    // The config's highest chapter below the active one stands for it, else its lowest.
    return below ? below : lowest;
}

int ChaptersProvider::ShownNumber() const {
    if (_inPlay) return _number;
    const Chapter* chapter = GetChapter();
    return chapter ? chapter->Id : _number;
}

bool ChaptersProvider::IsLastChapter() const {
    return _config.Chapters.empty() || (_inPlay ? _inPlay->Id : _number) >= LastNumber();
}

// A number past the chapters sets the last, and one below the first the first.
void ChaptersProvider::SetChapter(int number) {
    const int held = std::clamp(number, 1, LastNumber());
    if (held != number) Log::Warning("There is no chapter {}; chapter {} is set", number, held);
    _number = held;
    _inPlay = nullptr;
    _played = {};
}

bool ChaptersProvider::WasPlayed(const Chapter& chapter) const {
    const auto played = [this](int id) {
        if (std::ranges::find(_played.Missions, id) != _played.Missions.end()) return true;
        const Chapter* own = _builtIn ? ChapterOfMissions(*_builtIn, {id}) : nullptr;
        return own && own->Id < _number;
    };
    return !chapter.MissionsIds.empty() && std::ranges::all_of(chapter.MissionsIds, played);
}

// The chapter after the one whose missions were played: the game's own next one where its chapters tell them and the
// config in use holds its missions, wherever it puts them, else the config's next. By the number alone, a config that
// puts a chapter in front, or swaps two, began the very missions just played again. A chapter played is never the
// next: under a config that plays the chapters in another order, and then the game's own, the next by either order may
// be one played, which began again and was paid again.
bool ChaptersProvider::SetNextChapter(const std::vector<int>& played) {
    for (const int id : played)
        if (std::ranges::find(_played.Missions, id) == _played.Missions.end()) _played.Missions.push_back(id);
    if (const Chapter* own = _builtIn ? ChapterOfMissions(*_builtIn, played) : nullptr) {
        const auto next = std::ranges::find(_builtIn->Chapters, own->Id + 1, &Chapter::Id);
        const Chapter* there =
            next != _builtIn->Chapters.end() ? ChapterOfMissions(_config, next->MissionsIds) : nullptr;
        if (there && !WasPlayed(*there)) {
            _number = next->Id;
            _inPlay = there->Id != _number ? there : nullptr;
            return true;
        }
    }
    const Chapter* inUse = ChapterOfMissions(_config, played);
    // The config's next not played; a number that it lacks is the player's, which waits for a config that has it.
    for (int number = inUse ? inUse->Id : _inPlay ? _inPlay->Id : _number; !_config.Chapters.empty();) {
        if (number >= LastNumber()) return false;
        ++number;
        const auto found = std::ranges::find(_config.Chapters, number, &Chapter::Id);
        if (found != _config.Chapters.end() && WasPlayed(*found)) continue;
        _number = number;
        _inPlay = nullptr;
        return true;
    }
    return false;
}

// A number whose chapter begins anew, its record lost or gone with a chapter that a config lacked, names the game's own
// chapter of that number, as a saved number does: under a config that puts those missions under another number, its
// chapter of the number held missions played or never reached, and began them.
void ChaptersProvider::TakeTheGamesOwnOfItsNumber() {
    if (!_builtIn) return;
    const auto own = std::ranges::find(_builtIn->Chapters, _number, &Chapter::Id);
    if (own == _builtIn->Chapters.end()) return;
    const Chapter* there = ChapterOfMissions(_config, own->MissionsIds);
    if (there && there->Id != _number && !WasPlayed(*there)) _inPlay = there;
}

void ChaptersProvider::Save() {
    _saves.Save(_number, kChapterNumberKey);
    _saves.Save(_played, kChaptersPlayedKey);
}

void ChaptersProvider::DeleteSave() {
    _saves.DeleteSave(kChapterNumberKey);
    _saves.DeleteSave(kChaptersPlayedKey);
}

std::optional<int> ChapterMissionsService::NumberChapter() const {
    return ActiveChapter() ? std::optional<int>(_provider->ShownNumber()) : std::nullopt;
}

// A chapter of which the track can start no mission, as one whose ids no chapter mission in use carries, is none to
// play, as one of no mission is none: it is left out of the chapters in play, so that the chapter before waits for a
// config that has it, where its reward was there at once for nothing and the game's own chapter of that number was
// skipped for good. One that starts some of its missions is played with those.
ChaptersConfig ChapterMissionsService::PlayableChapters() const {
    ChaptersConfig playable = *_context.Chapters;
    std::erase_if(playable.Chapters, [this](const Chapter& chapter) {
        if (std::ranges::any_of(chapter.MissionsIds, [this](int id) { return FindAvailable(id) != nullptr; }))
            return false;
        Log::Warning(
            "ChaptersConfig: chapter {}: none of its missions ({}) is a chapter mission in use; the chapter "
            "is left out until a config has it",
            chapter.Id, fmt::join(chapter.MissionsIds, ", "));
        return true;
    });
    return playable;
}

void ChapterMissionsService::Initializated() {
    _playable = PlayableChapters();
    _provider = std::make_unique<ChaptersProvider>(_playable, *_context.Saves, _context.BuiltInChapters);
    _group.OnClaimedReward.Add(this, &ChapterMissionsService::OnNextChapter);
}

AMissionServiceBase::Counts ChapterMissionsService::MissionInitialization() {
    const bool loaded = LoadSaves() && _useSaves;
    std::vector<int> saved;
    if (loaded)
        for (const MissionSavePtr& record : _save->CurrentMissions) saved.push_back(record->Id);
    // A chapter's number that cannot be read, whose file is lost or that names another chapter than the one whose
    // missions are in play, is that chapter, and lands at once, so that the next start finds it sound: taken as
    // chapter 1, the chapters after it were played and paid again.
    if (_provider->SettleByItsMissions(saved) && _context.Saves->IsSaveAllowed()) _provider->Save();
    // A chapter whose reward was claimed as the last of a config goes on once a config has one after it, and lands
    // so: it stayed claimed, with nothing more to play, for good.
    if (loaded && _save->ClaimedGroup && !_provider->IsLackedByConfig() && _provider->SetNextChapter(saved)) {
        _recordMended = true;
        _noneOfItsOwn = _provider->IsLackedByConfig();
        _recordOfTheOneBefore = _noneOfItsOwn;
        const Counts begun{.Missions = StartNewMissions()};
        _begunAtStart = !_missions.empty();
        return begun;
    }
    if (loaded) {
        StartLoadedMissions(*_save);
        _begunAtStart = _save->NoneInPlay && !_missions.empty();
        if (!_provider->IsLackedByConfig()) return CountOf(*_save);
        // The chapter shown for the player's counts the missions in play, where its saved ones that the config lacks
        // read "0/3" over an empty list; its reward was paid, so a count reached pays nothing.
        Counts inPlay;
        for (const MissionSavePtr& record : _save->CurrentMissions) {
            if (!FindAvailable(record->Id)) continue;
            ++inPlay.Missions;
            if (record->RewardReceived) ++inPlay.Claimed;
        }
        return inPlay;
    }
    // Where the config lacks it, the player's chapter has no missions to start: none are recorded for it either.
    _provider->TakeTheGamesOwnOfItsNumber();
    _noneOfItsOwn = _provider->IsLackedByConfig();
    const Counts begun{.Missions = StartNewMissions()};
    _begunAtStart = !_missions.empty();
    return begun;
}

// The chapter below that stands for one that the config lacks was played and paid: none of its missions start again.
std::vector<int> ChapterMissionsService::GetMissionsFromConfig() {
    const Chapter* chapter = ActiveChapter();
    return chapter && !_provider->IsLackedByConfig() ? chapter->MissionsIds : std::vector<int>();
}

// The reward of a chapter that the config lacks is unknown, and that of the one below shown for it was paid: it is
// shown as claimed, and the save keeps whether the player's own chapter was.
void ChapterMissionsService::SetupGroupMission(int claimed, int number) {
    const Chapter* chapter = ActiveChapter();
    if (!chapter) return;
    const bool wasClaimed = _provider->IsLackedByConfig() || (_save && _save->ClaimedGroup);
    _group.Setup(ETimePeriodMission::Chapter, claimed, number, OwedGroupReward(chapter->Rewards), wasClaimed);
}

// The chapter's missions, as its record holds them once they begin; a number not yet settled names no chapter.
std::vector<int> ChapterMissionsService::WrittenInOrder() const {
    const Chapter* chapter = ActiveChapter();
    if (!chapter || !_provider->IsSettled() || _provider->IsLackedByConfig()) return {};
    return chapter->MissionsIds;
}

bool ChapterMissionsService::GroupClaimedToSave() {
    return _provider->IsLackedByConfig() ? _save && _save->ClaimedGroup : _group.RewardIsClaimed();
}

std::vector<int> ChapterMissionsService::Played() const {
    std::vector<int> ids;
    if (_save)
        for (const MissionSavePtr& record : _save->CurrentMissions) ids.push_back(record->Id);
    return ids;
}

void ChapterMissionsService::OnNextChapter() {
    if (_provider->SetNextChapter(Played())) BeginChapter();
}

void ChapterMissionsService::SetChapter(int number) {
    _provider->SetChapter(number);
    BeginChapter();
}

// A chapter that the config lacks has no missions to start, and the record is then the chapter before's: it goes at
// the next save, so that the config that has the chapter again starts its missions.
void ChapterMissionsService::BeginChapter() {
    _noneOfItsOwn = _provider->IsLackedByConfig();
    _recordOfTheOneBefore = _noneOfItsOwn;
    UnsubscribeAll();
    const int started = StartNewMissions();
    SetupGroupMission(0, started);
}

void ChapterMissionsService::SaveData() {
    if (!_save) return;
    _provider->Save();
    // A record of none would stand for the chapter's missions once a config has it again.
    if (!_noneOfItsOwn) {
        _save->NoneInPlay = _missions.empty() && !_save->CurrentMissions.empty();
        AMissionServiceBase::SaveData();
    } else if (std::exchange(_recordOfTheOneBefore, false)) {
        _context.Saves->DeleteSave(KeySave());
    }
}

void ChapterMissionsService::ClearSaves() {
    _save.reset();
    _provider->DeleteSave();
    _context.Saves->DeleteSave(KeySave());
}

}  // namespace orbika::missions
