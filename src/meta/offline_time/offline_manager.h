#pragma once

#include <optional>
#include <vector>

#include "framework/boot/boot_signals.h"
#include "framework/boot/installer.h"
#include "meta/api/offline_time_manager.h"
#include "platform/clock.h"

namespace orbika::meta {

// Remembers, across launches, when the player left, and tells how long they were away. Within one boot of the machine
// that is what the boot's own clock counted, whatever the calendar did. Across a reboot only the calendar tells: it
// counts from the clock's own reading at the leave, less how far that reading was behind where the calendar would be
// right, when the clock has since moved on that far, as a clock put right does. The reckoning moves on with the time
// that truly passes: within one boot a calendar put ahead for a while and put right again leaves it as it was. It is
// the game's one estimate of now: the clock's waits go by it too.
class OfflineManager : public Object, public IOfflineTimeManager {
public:
    // A moment of the game's: its reckoning of the moment then, the calendar's reading and the boot's; and, where the
    // calendar was put back from a reading below that reckoning (over a reboot, or within a run from where it read as
    // the run began), each such reading moved on since by the time that passed, highest first: a calendar moved on
    // past one was put right to it.
    struct Mark {
        DateTime Seen;
        DateTime Wall;
        platform::BootTime Boot;
        std::vector<DateTime> RightAt = {};
    };

    void Initialize(DateTime startTime, persistence::ISaveService& saveService) override;

    DateTime QuitTime() const override { return _leave.Seen; }
    DateTime StartTime() const override { return _startTime; }
    DateTime ReckonedNow() override;
    TimeSpan GetOfflineTimeSpan() const override {
        _isAwayTaken = true;
        return _away;
    }
    TimeSpan OwedTimeSpan() const override { return _owed.Time; }
    Offer OwedOffer() const override { return _owed.Offered; }
    TimeSpan OwedEarned() const override { return _owed.Earned; }
    bool LagsTheTime() const override { return _lagsTheReboot || _mayLead > TimeSpan(); }
    TimeSpan LagTold() const override { return _lagTold; }

    void SetQuitTime(DateTime dateTime) override;
    void SoftStartEventHandler(DateTime dateTime) override;
    void MarkPresent(DateTime dateTime, const Owed& owed) override;
    void SetUnclaimed(const Owed& owed) override;
    void WatchTheCalendar() override;

    // The time that passed from a mark to the moment of another.
    static TimeSpan TimeBetween(const Mark& from, const Mark& to);

private:
    // Whether the boot's clock tells the time between the two.
    static bool SameBoot(const Mark& from, const Mark& to);
    static bool OnTheCalendarsLastDay(DateTime moment);
    // Of the readings that the calendar would be right at, those that tell something at the mark: ahead of its
    // calendar, below its reckoning, and no more of them than a record keeps.
    static std::vector<DateTime> Telling(std::vector<DateTime> rightAt, DateTime seen, DateTime wall);
    // The reckoning at `to`, that long after the mark `from`, and the readings that the calendar would be right at.
    static Mark Reckon(const Mark& from, const Mark& to, TimeSpan away);
    // The moment as the game sees it, at the calendar's reading given; for what a leave or a save point writes, as of
    // the moment at which the game truly left, where it left within the frame under way.
    Mark See(DateTime dateTime, bool isWritten = false);
    // From now on, until the next leave, the game runs from that mark, and the time it runs is seen.
    void RunFrom(const Mark& reckoned);
    // What the calendar tells at that reading beside the reckoning given, where this run began after a reboot that
    // could not tell how long the machine was off: the lag that the reckoning moves on by, or how far it moves within
    // what it may lead by. Each keeps what it told.
    std::optional<TimeSpan> TellTheLag(DateTime reckoned, DateTime wall);
    std::optional<TimeSpan> TellTheLead(DateTime reckoned, DateTime wall);
    // The return from the time off that the calendar told in play, as one from a sleep.
    void ComeBackFromTheTimeOffTold();
    void Write(const Mark& mark, const Owed& owed = {});

    Mark _leave;
    DateTime _startTime;
    TimeSpan _away;
    Owed _owed;
    // What waits to be claimed, written as owed with each leave; and the offer of it that the record holds: a frame
    // that finds the offer changed is a save point.
    Owed _unclaimed;
    Offer _offerWritten;
    // Whether anything has taken the time away of this run. Until then a leave keeps the one that the start read, as
    // a kill does, and a return counts from it: the catch-ups have taken nothing yet.
    mutable bool _isAwayTaken = false;
    // Whether the welcome back has told what waits to be claimed. Until then the whole absence of the start waits,
    // with what a leave and a return meanwhile add to it.
    bool _isUnclaimedTold = false;
    // While the game runs: the reckoning at a moment of the boot's clock, from which it moves on as that does; and
    // the calendar's reading then, and the readings that it would be right at then, which move on with it. They are
    // taken as the game began to run, and again where the calendar is put right from its last day.
    DateTime _runningFrom;
    std::optional<double> _runningSince;
    DateTime _latestSeen;
    DateTime _runningFromWall;
    std::vector<DateTime> _rightAtRunningFrom;
    // The boot's clock and the calendar's reading as the game began to run, at the start or the return, whatever the
    // calendar did since: a leave told late is never as of a moment before them.
    double _runBegan = 0;
    DateTime _runBeganWall;
    // Whether this run began after a reboot with the calendar behind the reckoning: the reboot could not tell how
    // long the machine was off, nor the time from the last mark to the end of the run before, so the reckoning is
    // that mark's, and the calendar put right reads ahead of it by that much. The first reading past it by no more
    // than a day is taken as it stands, as a start after a reboot takes it; one further ahead was put ahead. A record
    // keeps it, so that a later start goes on where this run leaves off.
    bool _lagsTheReboot = false;
    TimeSpan _lagTold;
    // How far the reckoning may lead the time that truly passed, after a reboot that took the calendar as it stood,
    // and how far below where the reboot took it the calendar put back has brought it back.
    TimeSpan _mayLead;
    TimeSpan _leadTold;
    // The time off that the calendar told after the start's absence was taken, which no return has offered yet: it
    // comes once the boot is over, so that every catch-up that the start makes takes the start's absence and each
    // that a return makes, this.
    TimeSpan _untold;
    bool _isBootOver = false;
    Inject<framework::PostInstallersSignal> _booted{this};
    // How far the calendar read behind the reckoning at the last frame of this run, once it has run a frame, or at
    // the leave before it on the same boot; and whether a save point is owed, for a move back that it saw or for a
    // leave that a later start would misread.
    std::optional<double> _watchedBehind;
    bool _isSavePointOwed = false;
    Ref<persistence::ISaveService> _saveService;
};

// Binds the offline time manager. It goes before every feature that catches up on the time away.
class OfflineSystemInstaller : public framework::Installer {
    void MapInjections(Injector& injector) override;
    void MapMediators(MediationBinder& mediators) override;
    std::vector<CommandType> BootSequenceCommands() const override;
};

// Registers the template "Offline Manager".
void RegisterOfflineTimeContent();

}  // namespace orbika::meta
