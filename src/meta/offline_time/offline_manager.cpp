#include "meta/offline_time/offline_manager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "framework/services/logging.h"
#include "persistence/api/save_service.h"
#include "platform/host.h"
#include "tutorial/api/completed_tutorials.h"
#include "tutorial/api/tutorial_ids.h"

namespace orbika::meta {
namespace {

constexpr const char* kOfflineTimeSavePath = "OfflineTime";
constexpr const char* kOfflineManagerTemplate = "Offline Manager";

// The two clocks drift apart by a moment now and then, as the calendar is kept to the network's time: a calendar
// behind the game's reckoning by no more than this was not put back.
constexpr int64_t kDriftTicks = 2 * TimeSpan::kTicksPerSecond;
// The most that a calendar put right after a reboot that found it put back is taken to tell of the time that the
// reboot could not: one further ahead of the reckoning was put ahead, as a clock moved in play on one boot is.
constexpr int64_t kMostUntoldTicks = 86400 * TimeSpan::kTicksPerSecond;
// The most that a reboot which took the calendar as it stood may have found it fast by: as far as the calendar put
// right after a reboot that found it put back may tell.
constexpr int64_t kMostLeadTicks = kMostUntoldTicks;
// A calendar that falls further behind the reckoning than this between two frames, or gains more than this on it, was
// moved.
constexpr double kFurtherBehindSeconds = 5;
// The calendar's whole span, which no absence passes.
constexpr double kMostOwedSeconds = 1e4 * 366 * 86400;
// The readings that the calendar would be right at, which a record keeps: one for each time that it was put back
// further without being put right.
constexpr size_t kMostRightAt = 8;

// The moment from which the next start counts the time away: the game's reckoning of it, written in UTC (an earlier
// build wrote it with the zone's offset, which reads as the same moment), the calendar's reading then and the boot's
// clock. A record without the last two, as an earlier build wrote it, counts from the first. With them, the seconds of
// an absence that wait to be claimed, none for more than the calendar holds, and the readings that a calendar put back
// would be right at (`OfflineManager::Mark`), which a record without them has none of; whether the reckoning still
// lags the calendar by what a reboot could not tell, which a record without it does not; and of the seconds owed,
// those that a welcome back offered with the sum that it offered, which a record without them did not keep, so that
// all of its seconds owed are priced anew, with the time since, up to the cap; and those that a start or a return found
// paying, which a record without them did not keep either, so that the minimum in use judges all of its seconds owed
// with the time since, as before; and how far the reckoning may lead the time that truly passed, by a calendar that a
// reboot took as it stood, and how far the calendar put back has brought it back of that (`OfflineManager::_mayLead`),
// which a record without them does not.
struct OfflineTimeRecord {
    DateTime QuitTime;
    std::optional<DateTime> WallTime;
    std::string BootId;
    // None, which no boot is at, where the record lacks it or it is no number, so that the calendar tells: the boot's
    // start would count all the time that the machine has run as away.
    double SecondsSinceBoot = std::numeric_limits<double>::quiet_NaN();
    double OwedSeconds = 0;
    // A list of dates, read apart (`ReadRightTimes`): what is damaged in it costs those readings alone.
    Json RightTimes;
    bool LagsAReboot = false;
    // Of the seconds owed, those that a welcome back offered, and for how much. A sum that is not read, below nothing
    // or no number, keeps none, and the seconds are priced anew.
    double OfferedSeconds = 0;
    double OfferedIncome = -1;
    double EarnedSeconds = 0;
    // The cap that priced the offer, and whether it held a part back; none where the record lacks it, and the cap in
    // use stands for it.
    double OfferedCapSeconds = 0;
    bool OfferHeld = false;
    double MayLeadSeconds = 0;
    double LeadToldSeconds = 0;

    void Fields(Archive& a) {
        if (a.IsWriting()) {
            a("QuitTime", QuitTime);
            a("WallTime", WallTime);
        } else {
            ReadLeave(a);
        }
        a("BootId", BootId);
        if (a.IsWriting()) {
            a("SecondsSinceBoot", SecondsSinceBoot);
        } else if (Json boot; a.ReadOnly("SecondsSinceBoot", boot)) {
            const std::optional<double> seconds = boot.IsNumber()   ? std::optional(boot.AsDouble())
                                                  : boot.IsString() ? ParseDouble(boot.AsString())
                                                                    : std::nullopt;
            if (seconds && std::isfinite(*seconds)) {
                SecondsSinceBoot = *seconds;
            } else {
                boot.Warn("it is no number; the calendar tells the time away");
            }
        }
        a("OwedSeconds", OwedSeconds, Range<double>{0, kMostOwedSeconds});
        a("RightTimes", RightTimes);
        a("LagsAReboot", LagsAReboot);
        a("OfferedSeconds", OfferedSeconds, Range<double>{0, kMostOwedSeconds});
        a("OfferedIncome", OfferedIncome, Within(0.0, std::numeric_limits<double>::max()));
        a("EarnedSeconds", EarnedSeconds, Range<double>{0, kMostOwedSeconds});
        a("OfferedCapSeconds", OfferedCapSeconds, Range<double>{0, kMostOwedSeconds});
        a("OfferHeld", OfferHeld);
        a("MayLeadSeconds", MayLeadSeconds, Range<double>{0, kMostLeadTicks / double(TimeSpan::kTicksPerSecond)});
        a("LeadToldSeconds", LeadToldSeconds, Range<double>{0, kMostLeadTicks / double(TimeSpan::kTicksPerSecond)});
    }

    // What is owed, the offer made of it and what of it was earned: an offer of no time, or of a sum not read, is
    // none, and one of more time than is owed, as what was earned of more, is of what is owed.
    Owed ReadOwed() const {
        const TimeSpan owed = TimeSpan::FromSeconds(OwedSeconds);
        const TimeSpan earned = std::min(TimeSpan::FromSeconds(EarnedSeconds), owed);
        if (!(OfferedSeconds > 0 && OfferedIncome >= 0)) return {owed, {}, earned};
        return {owed,
                {std::min(TimeSpan::FromSeconds(OfferedSeconds), owed),
                 OfferedIncome,
                 {TimeSpan::FromSeconds(OfferedCapSeconds), OfferHeld}},
                earned};
    }

    // Either date tells when the game left. A calendar's reading that is no date, as a damaged file holds, leaves the
    // reckoning to tell, as an earlier build's record does; a reckoning that is no date or is missing leaves the
    // calendar's reading, which is the reckoning's own unless the calendar was moved, so that the absence and the
    // seconds owed still count. With neither, no leave is told, and the record is read as none.
    void ReadLeave(Archive& a) {
        const auto date = [](const Json& json) {
            return json.IsString() ? DateTime::Parse(json.AsString()) : std::nullopt;
        };
        Json wall;
        const bool wallRead = a.ReadOnly("WallTime", wall) && !wall.IsNull();
        if (wallRead) WallTime = date(wall);
        Json seen;
        const bool seenRead = a.ReadOnly("QuitTime", seen);
        const std::optional<DateTime> reckoned = seenRead ? date(seen) : std::nullopt;
        if (reckoned) {
            QuitTime = *reckoned;
            if (wallRead && !WallTime) wall.Warn("it is no date; the reckoning is counted from");
        } else if (WallTime) {
            QuitTime = *WallTime;
            if (seenRead) {
                seen.Warn("it is no date; the calendar's reading at the leave is counted from");
            } else {
                Log::Warning("{}: QuitTime is missing; the calendar's reading at the leave is counted from",
                             kOfflineTimeSavePath);
            }
        } else if (seenRead || wallRead) {
            records::Damage(seenRead ? seen : wall, "neither QuitTime nor WallTime is a date; no time away is counted");
        } else {
            a.Required("QuitTime", QuitTime);
        }
    }
};

// The readings of a record, in UTC. One that is no date, or a member that is no list, is set aside with a warning,
// and the rest of the record counts as it stands: the absence is never lost to them.
std::vector<DateTime> ReadRightTimes(const Json& saved) {
    std::vector<DateTime> rightAt;
    if (saved.IsNull()) return rightAt;
    if (!saved.IsArray()) {
        Log::Warning("{}: RightTimes is no list of dates, and is read as none", kOfflineTimeSavePath);
        return rightAt;
    }
    size_t damaged = 0;
    for (const Json& entry : saved.Items()) {
        const std::optional<DateTime> right = entry.IsString() ? DateTime::Parse(entry.AsString()) : std::nullopt;
        if (right) {
            rightAt.push_back(right->ToUniversalTime());
        } else {
            ++damaged;
        }
    }
    if (damaged > 0) {
        Log::Warning("{}: {} of the readings in RightTimes are no dates, and are set aside", kOfflineTimeSavePath,
                     damaged);
    }
    return rightAt;
}

// Stamps the application's quit and focus changes with the time, in UTC. A pause alone does not count as leaving.
class OfflineManagerView : public View {
public:
    Event<DateTime> OnAppQuit;
    Event<DateTime> OnSoftClose;
    Event<DateTime> OnSoftStart;
    Event<> OnFrame;

private:
    void Update() override { OnFrame.Invoke(); }
    void OnApplicationQuit() override { OnAppQuit.Invoke(DateTime::UtcNow()); }
    void OnApplicationFocus(bool hasFocus) override {
        (hasFocus ? OnSoftStart : OnSoftClose).Invoke(DateTime::UtcNow());
    }
};

class OfflineManagerMediator : public MediatorOf<OfflineManagerView> {
    void OnRegister() override {
        _view->OnAppQuit.Add(_manager.Get(), &IOfflineTimeManager::SetQuitTime);
        _view->OnSoftClose.Add(_manager.Get(), &IOfflineTimeManager::SetQuitTime);
        _view->OnSoftStart.Add(_manager.Get(), &IOfflineTimeManager::SoftStartEventHandler);
        _view->OnFrame.Add(_manager.Get(), &IOfflineTimeManager::WatchTheCalendar);
    }

    Inject<IOfflineTimeManager> _manager{this};
};

class InstantiateManagerPrefabCommand : public Command {
    void Execute() override {
        if (const Template manager = Resources::LoadTemplate(kOfflineManagerTemplate)) {
            Instantiate(manager, _contextView.Get());
        } else {
            _logger->PrintLog(fmt::format("Asset {} does not exist in the Resources folder!", kOfflineManagerTemplate),
                              LogType::Error);
        }
    }

    Inject<framework::ILoggerService> _logger{this};
    Inject<SceneObject> _contextView{this, kContextRoot};
};

class InitializeOfflineManagerCommand : public Command {
    void Execute() override { _manager->Initialize(DateTime::UtcNow(), *_saves); }

    Inject<IOfflineTimeManager> _manager{this};
    Inject<persistence::ISaveService> _saves{this};
};

}  // namespace

void OfflineManager::Initialize(DateTime startTime, persistence::ISaveService& saveService) {
    _saveService = saveService;
    _startTime = startTime.ToUniversalTime();
    const platform::BootTime boot = CurrentHost().Clock().SinceBoot();
    _leave = {_startTime, _startTime, boot};
    bool lagged = false;
    const std::optional<OfflineTimeRecord> saved = saveService.Load<OfflineTimeRecord>(kOfflineTimeSavePath);
    if (saved) {
        // The zone of a reading with an offset is the device's, so this is the moment that was written, in UTC.
        const DateTime seen = saved->QuitTime.ToUniversalTime();
        const DateTime wall = saved->WallTime.value_or(seen).ToUniversalTime();
        _leave = {seen,
                  wall,
                  {saved->BootId, saved->SecondsSinceBoot},
                  Telling(ReadRightTimes(saved->RightTimes), seen, wall)};
        _owed = saved->ReadOwed();
        lagged = saved->LagsAReboot;
    }
    const TimeSpan mayLeadBefore = saved ? TimeSpan::FromSeconds(saved->MayLeadSeconds) : TimeSpan();
    const TimeSpan leadToldBefore =
        saved ? std::min(TimeSpan::FromSeconds(saved->LeadToldSeconds), mayLeadBefore) : TimeSpan();
    _offerWritten = _owed.Offered;
    const Mark now{_startTime, _startTime, boot};
    _away = TimeBetween(_leave, now);
    _unclaimed = {_away + _owed.Time, _owed.Offered, _owed.Earned};
    const Mark reckoned = Reckon(_leave, now, _away);
    _latestSeen = reckoned.Seen;
    RunFrom(reckoned);
    // A calendar found behind its reading at the leave, over a reboot, or moved on since by less than the machine has
    // been up, which it cannot be, as the boot began after the leave, tells no time away, nor does a record that
    // cannot be read at all or one lost from a game played past its main tutorial, which writes it at every save point,
    // and there is none for a catch-up to take: the start writes where it stands at once. Left to the first save
    // point, a kill or a power cut before it would leave that record as it was: the older reading, which every later
    // calendar put right reads behind, so that each of their absences would pay nothing until a run lasted to a save
    // point, or the record that tells nothing, which costs the next absence too. A first launch has no record, and
    // writes none: its tutorial wipes the saves and refuses every save until it is over.
    // So a calendar that comes back slow by as long as the machine was off, at its reading at the leave or just past
    // it, lags as one behind it does: taken as it stood, the time sync after it read as a clock put ahead, the time off
    // went unpaid, and the day's set that a hold carried over the reboot ended as late as the calendar was slow.
    const bool backOverAReboot = !SameBoot(_leave, now) && (now.Wall - _leave.Wall).TotalSeconds() < boot.Seconds;
    // A reboot that finds the calendar behind its reading at the leave lags however the calendar reads beside the
    // reckoning: at it, as a calendar ahead at the leave and brought back slow by as long as the machine was off leaves
    // it, or past it, the calendar tells no more of the time off than at the reckoning itself. Where only a calendar
    // behind the reckoning lagged, the time sync after such a reboot read as a clock put ahead, and the time off went
    // unpaid. The lag of a run before this one goes on until the calendar has told it, over starts on the same boot
    // too; one put right while the game was closed tells it at the first reading, as in play.
    const int64_t behind = (reckoned.Seen - reckoned.Wall).Ticks();
    _lagsTheReboot = backOverAReboot || (lagged && std::abs(behind) > kDriftTicks && -behind <= kMostUntoldTicks);
    _lagTold = _untold = {};
    // A reboot that takes the calendar as it stands, the reckoning with it, takes its move since the leave for the time
    // away, where it may have come back fast: by no more than the time away that it tells beyond what the machine has
    // been up, which passed for certain, and than the day that a calendar put right may tell of a lag. Over that boot
    // the reckoning may lead the time that truly passed by as much, and a calendar put back by no more than that is the
    // clock put right, as a time sync after a boot steps it (`See`). On the same boot the next run goes on where this
    // one leaves off; over a reboot what it had not brought back may lead still, with what that reboot tells beyond its
    // time up. One that keeps the reckoning ahead of a calendar put back before it takes no move of the calendar for
    // time away: a calendar below the reckoning then was put back, as before, and the reckoning brought down to it
    // would pay the difference again once the calendar is put right over the next reboot.
    _mayLead = _leadTold = {};
    if (SameBoot(_leave, now)) {
        _mayLead = mayLeadBefore;
        _leadTold = leadToldBefore;
    } else if (!_lagsTheReboot && std::abs(behind) <= kDriftTicks) {
        _mayLead = std::clamp(mayLeadBefore - leadToldBefore + _away - TimeSpan::FromSeconds(boot.Seconds), TimeSpan(),
                              TimeSpan::FromTicks(kMostLeadTicks));
    }
    _isBootOver = false;
    _booted->AddOnce(this, [this] { _isBootOver = true; });
    std::string unread;
    const bool isLost = !saved && (saveService.TryReadJson(kOfflineTimeSavePath, unread, {}) ||
                                   std::ranges::count(tutorial::LoadCompletedTutorials(saveService),
                                                      tutorial::kGreetingsTutorialId) > 0);
    if (isLost || backOverAReboot) Write(reckoned, _owed);
}

bool OfflineManager::SameBoot(const Mark& from, const Mark& to) {
    const double since = from.Boot.Seconds;
    return !from.Boot.Id.empty() && from.Boot.Id == to.Boot.Id && std::isfinite(since) && since >= 0 &&
           to.Boot.Seconds >= since;
}

bool OfflineManager::OnTheCalendarsLastDay(DateTime moment) { return moment.Date() >= DateTime::MaxValue().Date(); }

std::vector<DateTime> OfflineManager::Telling(std::vector<DateTime> rightAt, DateTime seen, DateTime wall) {
    // A reading that the calendar reads past, or one that the reckoning is at, tells no more than the calendar and the
    // reckoning do. Within a mark they lie highest first; of too many, the lowest are the ones that tell.
    std::erase_if(rightAt, [&](DateTime right) {
        return (right - wall).Ticks() <= kDriftTicks || (seen - right).Ticks() <= kDriftTicks;
    });
    std::ranges::sort(rightAt, std::greater<>());
    if (rightAt.size() > kMostRightAt) rightAt.erase(rightAt.begin(), rightAt.end() - kMostRightAt);
    return rightAt;
}

OfflineManager::Mark OfflineManager::Reckon(const Mark& from, const Mark& to, TimeSpan away) {
    DateTime seen = from.Seen + away;
    std::vector<DateTime> rightAt;
    for (const DateTime right : from.RightAt) rightAt.push_back(right + away);
    // Within one boot the boot's clock told what truly passed, whatever the calendar did meanwhile: a calendar ahead
    // of the reckoning was put ahead, and one put right again is no more behind than before. Across a reboot nothing
    // tells. A calendar found ahead of the reckoning is taken as it stands, unless it was as far ahead at the leave and
    // has moved on since: then it was left as it was, and no more time passed than was counted.
    const bool aheadAtTheLeave = (from.Wall - from.Seen).Ticks() > kDriftTicks;
    const bool putBack = to.Wall < from.Wall;
    if (!SameBoot(from, to)) {
        if (putBack || !aheadAtTheLeave) seen = std::max(seen, to.Wall);
        // A calendar found behind its reading at the leave was put right from ahead, or put back from where it read:
        // then a calendar moved on past that reading later is put right again.
        if (putBack && !aheadAtTheLeave) rightAt.push_back(from.Wall);
    } else {
        // Within one boot a calendar left alone would read what it read at the leave moved on by the time that passed:
        // one found behind that was put back meanwhile, in the background or before a start, as in play.
        rightAt.push_back(from.Wall + away);
    }
    // A reckoning at the calendar's last day can never move on as time passes: it is none, and the calendar tells.
    if (OnTheCalendarsLastDay(seen) && !OnTheCalendarsLastDay(to.Wall)) {
        seen = to.Wall;
        rightAt.clear();
    }
    return {seen, to.Wall, to.Boot, Telling(std::move(rightAt), seen, to.Wall)};
}

TimeSpan OfflineManager::TimeBetween(const Mark& from, const Mark& to) {
    if (SameBoot(from, to)) return TimeSpan::FromSeconds(to.Boot.Seconds - from.Boot.Seconds);
    // Across a reboot. A clock found behind its own reading at the leave was put back meanwhile, and tells nothing
    // of this absence. One that was behind what the game had seen, or behind a reading that it was put back from, and
    // has moved on past it since was put right: that much of its move is no time away, counted from the highest such
    // reading that it passed. One that has passed none was left as it was, and all of its move is.
    const TimeSpan byTheClock = to.Wall - from.Wall;
    if (byTheClock <= TimeSpan()) return {};
    std::optional<DateTime> putRightTo;
    const auto passed = [&](DateTime right) {
        if ((right - from.Wall).Ticks() > kDriftTicks && right <= to.Wall && (!putRightTo || right > *putRightTo))
            putRightTo = right;
    };
    passed(from.Seen);
    for (const DateTime right : from.RightAt) passed(right);
    return putRightTo ? to.Wall - *putRightTo : byTheClock;
}

std::optional<TimeSpan> OfflineManager::TellTheLag(DateTime reckoned, DateTime wall) {
    // The calendar put right after a reboot with it behind: it tells what the reboot could not, which is time away, as
    // a sleep is.
    const TimeSpan told = wall - reckoned;
    if (!_lagsTheReboot || told.Ticks() <= kDriftTicks || told.Ticks() > kMostUntoldTicks) return std::nullopt;
    _lagTold = _lagTold + told;
    _untold += told;
    _lagsTheReboot = false;
    return told;
}

std::optional<TimeSpan> OfflineManager::TellTheLead(DateTime reckoned, DateTime wall) {
    // Where the reckoning may lead, its top is where the reboot took it, moved on by the time run since, and the time
    // that truly passed lies no further below that than it may lead. A calendar put back within that is the clock put
    // right, as a time sync steps it: the reckoning comes back with it, so the mornings come at its 06:00, the week
    // turns on its Monday and the clock's waits read it, where it read as a clock put back for good and every day
    // turned as early as it had been fast. A calendar moved ahead again within it was put back by hand and is put right
    // now: the reckoning goes back up with it, to where leaving the clock alone would have left it. Neither is time
    // away: the reboot paid what it took. A calendar below the bottom was put back by the rest, and one above the top
    // put ahead, as on any boot.
    if (_mayLead <= TimeSpan()) return std::nullopt;
    const DateTime top = reckoned + _leadTold;
    const DateTime held = std::clamp(wall, top - _mayLead, top);
    const TimeSpan moved = held - reckoned;
    if (std::abs(moved.Ticks()) <= kDriftTicks) return std::nullopt;
    _leadTold = top - held;
    _lagTold = _lagTold + moved;
    return moved;
}

OfflineManager::Mark OfflineManager::See(DateTime dateTime, bool isWritten) {
    // While a leave that the host tells late is raised, as after the machine slept with the game in view, the game
    // was last seen when it truly left. So it was for a mark written after a sleep within the frame under way, as at a
    // save point or a claim, which the next frame tells as such a leave: a kill before that frame finds the sleep
    // away, where a mark after it would have swallowed it.
    std::optional<World::Moment> late = World::Exists() ? World::Current().LeftAt() : std::nullopt;
    if (!late && isWritten && World::Exists()) late = World::Current().AsleepSinceTheFrameBegan();
    platform::BootTime boot = late ? late->Boot : CurrentHost().Clock().SinceBoot();
    DateTime wall = late ? DateTime::FromTicks(late->UtcTicks, DateTimeKind::Utc) : dateTime.ToUniversalTime();
    if (late && _runningSince && boot.Seconds < _runBegan) {
        // One as of a moment before the game began to run, as after a sleep in the frame of a start before the start
        // read its time away, leaves as the game began: the time before that is the start's absence, or the return's,
        // counted already.
        boot.Seconds = _runBegan;
        wall = _runBeganWall;
    }
    // The time run since the reckoning was last taken. A leave told late may be as of a moment before that, where the
    // calendar was put right from its last day within the sleep: the reckoning then is the calendar's, less the time
    // run from that moment to the put-right.
    const auto ran = [&] {
        return TimeSpan::FromTicks(std::llround((boot.Seconds - *_runningSince) * TimeSpan::kTicksPerSecond));
    };
    if (_runningSince) {
        // The game has run all along since then, whatever the clock read meanwhile: a clock put back for a session
        // and forward again finds that session seen, and not as time away; one put ahead for a while and put right
        // again finds the reckoning where the time that passed has taken it, and no more behind than before.
        DateTime running = _runningFrom + ran();
        if (_isAwayTaken && !late) {
            if (const std::optional<TimeSpan> told = TellTheLag(running, wall)) {
                // The start has taken its own absence: the time off told comes as a return of its own.
                _runningFrom = _runningFrom + *told;
                running = running + *told;
                OnLagTold.Invoke();
            }
            if (const std::optional<TimeSpan> moved = TellTheLead(running, wall)) {
                _runningFrom = _runningFrom + *moved;
                _runningFromWall = _runningFromWall + *moved;
                running = running + *moved;
                _latestSeen = running;
                _isSavePointOwed = true;
                OnLagTold.Invoke();
            }
        }
        // A leave told late is seen where the game truly left, though a reading later in the frame that the sleep
        // came within saw past it: the sleep is time away, which the return adds, and not time that the game ran.
        _latestSeen = late ? running : std::max(_latestSeen, running);
    }
    if (OnTheCalendarsLastDay(_latestSeen) && !OnTheCalendarsLastDay(wall)) {
        // A run that began at the calendar's last day reckons from the calendar once it is put right.
        _latestSeen = wall;
        if (_runningSince) {
            _runningFrom = _runningFromWall = wall;
            _rightAtRunningFrom.clear();
            _runningSince = boot.Seconds;
        }
    }
    if (!_runningSince) return {_latestSeen, wall, boot, _leave.RightAt};
    // The readings that the calendar would be right at move on as the time that passes does; and a calendar behind
    // where it read as the run began, moved on by the time run since, was put back in play from there.
    std::vector<DateTime> rightAt{_runningFromWall + ran()};
    for (const DateTime right : _rightAtRunningFrom) rightAt.push_back(right + ran());
    return {_latestSeen, wall, boot, Telling(std::move(rightAt), _latestSeen, wall)};
}

DateTime OfflineManager::ReckonedNow() {
    if (_runningSince) return See(DateTime::UtcNow()).Seen;
    // Away: from the leave, as far as the boot's clock tells.
    const Mark now{_leave.Seen, DateTime::UtcNow(), CurrentHost().Clock().SinceBoot()};
    return SameBoot(_leave, now) ? _leave.Seen + TimeBetween(_leave, now) : _leave.Seen;
}

void OfflineManager::RunFrom(const Mark& reckoned) {
    _runningFrom = reckoned.Seen;
    _runningFromWall = reckoned.Wall;
    _rightAtRunningFrom = reckoned.RightAt;
    _runningSince = _runBegan = CurrentHost().Clock().SinceBoot().Seconds;
    _runBeganWall = reckoned.Wall;
    // On the same boot the calendar read as far behind the reckoning at the leave: one further behind now was put
    // back meanwhile, in the background or before this start, and the first frame that watches it tells the move as
    // one in play, a save point. Across a reboot the start has written where it stands if need be.
    _watchedBehind.reset();
    if (SameBoot(_leave, reckoned)) _watchedBehind = (_leave.Seen - _leave.Wall).TotalSeconds();
    // A leave whose reckoning, or a reading that the calendar would be right at, lay ahead of its calendar and still
    // lies ahead of the calendar now would tell a later start over a reboot that a calendar moved on past it was put
    // right, though the time that this run began with truly passed meanwhile: that start would pay what lies past it
    // alone, and lose this run's absence and what waits to be claimed. So the first frame that watches the calendar
    // is a save point, which writes this run's reckoning, with what waits, beside what the catch-ups took.
    const auto leads = [&](DateTime reading) {
        return (reading - _leave.Wall).Ticks() > kDriftTicks && reading > reckoned.Wall;
    };
    _isSavePointOwed = leads(_leave.Seen) || std::ranges::any_of(_leave.RightAt, leads);
}

void OfflineManager::SetQuitTime(DateTime dateTime) {
    // A game that has left already, as one quit in the background, is away since that leave. One that a message holds
    // at its start, before any catch-up has taken the time away, is away since the leave that it read.
    if (!_runningSince || !_isAwayTaken) return;
    _leave = See(dateTime, true);
    // What passes from here on, until the game runs again, is time away.
    _runningSince.reset();
    // A leave to the background pays the welcome back that is open, which then tells that nothing waits. A quit pays
    // nothing: what waits is owed, as after a kill, and the next start offers it again.
    Write(_leave, _unclaimed);
    // Until the welcome back tells what it offers, what waits is owed from here on, as the next start would read it.
    if (!_isUnclaimedTold) _owed = _unclaimed;
}

void OfflineManager::SetUnclaimed(const Owed& owed) {
    _unclaimed = owed;
    _isUnclaimedTold = true;
}

void OfflineManager::MarkPresent(DateTime dateTime, const Owed& owed) {
    SetUnclaimed(owed);
    Write(See(dateTime, true), owed);
}

void OfflineManager::SoftStartEventHandler(DateTime dateTime) {
    _startTime = dateTime.ToUniversalTime();
    const Mark now{_startTime, _startTime, CurrentHost().Clock().SinceBoot()};
    // The time off that the calendar told before the leave, which no return has offered yet, comes with this one: the
    // reckoning has taken it already.
    const TimeSpan since = TimeBetween(_leave, now);
    // A calendar moved while the game was away tells what it would have told at the first frame in play, before the
    // catch-ups of the return take their time: a hold that one sets from the calendar put right is measured by it, and
    // a telling after would cut it again, as the day's set after a reboot slow and synced in the background ended ten
    // minutes before 06:00. The move that it tells is a save point, as in play.
    bool leadTold = false;
    if (_isAwayTaken) {
        bool told = false;
        if (const std::optional<TimeSpan> lag = TellTheLag(_leave.Seen + since, _startTime)) {
            _leave.Seen = _leave.Seen + *lag;
            told = true;
        }
        if (const std::optional<TimeSpan> moved = TellTheLead(_leave.Seen + since, _startTime)) {
            _leave.Seen = _leave.Seen + *moved;
            _leave.Wall = _leave.Wall + *moved;
            _latestSeen = _leave.Seen + since;
            told = leadTold = true;
        }
        if (told) OnLagTold.Invoke();
    }
    _away = since + std::exchange(_untold, {});
    // A return before the welcome back has told what it offers, as while the start waits for the network, adds to
    // what the start offers.
    if (!_isUnclaimedTold) _unclaimed = {_away + _owed.Time, _owed.Offered, _owed.Earned};
    OnSoftStart.Invoke(_away);
    Mark reckoned = Reckon(_leave, now, since);
    _latestSeen = std::max(_latestSeen, reckoned.Seen);
    reckoned.Seen = _latestSeen;
    RunFrom(reckoned);
    _isSavePointOwed = _isSavePointOwed || leadTold;
}

void OfflineManager::WatchTheCalendar() {
    if (!_runningSince || !_isAwayTaken) return;
    const double behind = (ReckonedNow() - DateTime::UtcNow()).TotalSeconds();
    if (_untold > TimeSpan() && _isBootOver) ComeBackFromTheTimeOffTold();
    if (!_saveService) return;
    const std::optional<double> before = std::exchange(_watchedBehind, behind);
    // A calendar moved in play, either way, is a save point. Put back, the reckoning of the save point before would lag
    // the clock's waits that the move held. Put forward, a reboot before the next save point would find the calendar
    // past the reading that the record tells of by the move, and pay all of it as time away, up to the cap. A clock
    // that drifts, or that a time sync steps by a moment, moves too little between two frames.
    const bool moved = before && std::abs(behind - *before) > kFurtherBehindSeconds;
    _isSavePointOwed = _isSavePointOwed || moved;
    // An offer that the record does not hold, as the welcome back makes it, joins an absence to it or prices one that
    // waits behind a lesson, is owed as offered from then on: a kill or a power cut before the next save point would
    // leave the next start to price its time anew up to the cap, and lose what the cap leaves out of an absence past
    // it or of one that joined it. So the first frame that may is a save point, which writes it.
    const Offer& offered = _unclaimed.Offered;
    // A sum that is no number is the one written where that was no number too: it never equals itself, and every
    // frame would be a save point.
    const bool sameIncome =
        offered.Income == _offerWritten.Income || (std::isnan(offered.Income) && std::isnan(_offerWritten.Income));
    const bool offerUnwritten = offered.Time != _offerWritten.Time || !sameIncome;
    // The save point is the round in which the welcome back writes the moment, with what it offers: at a start, a
    // move seen before it has told is saved at the first frame after, once the boot is over and every catch-up has
    // taken the time away. While saves are held, as a tutorial holds them, it waits for the first frame that lets
    // them through, where a round refused would leave the move unsaved until the next save point.
    if ((_isSavePointOwed || offerUnwritten) && _isUnclaimedTold && _isBootOver && _saveService->IsSaveAllowed()) {
        _isSavePointOwed = false;
        _saveService->SaveAll(false);
    }
}

void OfflineManager::ComeBackFromTheTimeOffTold() {
    // A leave now and a return that was away for that long: every catch-up and the welcome back take it, once. The
    // reckoning has moved on by it already.
    _leave = See(DateTime::UtcNow());
    _startTime = _leave.Wall;
    _away = std::exchange(_untold, {});
    if (!_isUnclaimedTold) _unclaimed.Time += _away;
    OnSoftStart.Invoke(_away);
}

void OfflineManager::Write(const Mark& mark, const Owed& owed) {
    if (_saveService) {
        // The time off told that no return has offered yet is owed as well, so that a kill before that return
        // offers it at the next start.
        // Written within the range that they are read by, as an owed time held to the most leaves them with the time
        // since.
        const auto held = [](TimeSpan time) { return std::clamp(time.TotalSeconds(), 0.0, kMostOwedSeconds); };
        _offerWritten = owed.Offered;
        _saveService->Save(
            OfflineTimeRecord{mark.Seen, mark.Wall, mark.Boot.Id, mark.Boot.Seconds, held(owed.Time + _untold),
                              ToJson(mark.RightAt), _lagsTheReboot, held(owed.Offered.Time), owed.Offered.Income,
                              held(owed.Earned), held(owed.Offered.Cap.Time), owed.Offered.Cap.Held,
                              _mayLead.TotalSeconds(), _leadTold.TotalSeconds()},
            kOfflineTimeSavePath);
    }
}

void OfflineSystemInstaller::MapInjections(Injector& injector) {
    injector.BindSingleton<OfflineManager, IOfflineTimeManager>();
}

void OfflineSystemInstaller::MapMediators(MediationBinder& mediators) {
    mediators.Bind<OfflineManagerView, OfflineManagerMediator>();
}

std::vector<CommandType> OfflineSystemInstaller::BootSequenceCommands() const {
    return CommandTypes<InstantiateManagerPrefabCommand, InitializeOfflineManagerCommand>();
}

void RegisterOfflineTimeContent() {
    Resources::RegisterTemplate(kOfflineManagerTemplate,
                                [](SceneObject& root) { root.AddComponent<OfflineManagerView>(); });
}

}  // namespace orbika::meta
