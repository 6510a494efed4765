#pragma once

#include "engine/core/event.h"
#include "engine/data/date_time.h"

namespace orbika::persistence {
class ISaveService;
}

namespace orbika::meta {

// The cap of paid time that priced an offer, and whether it held a part of it back: what the welcome back shows beside
// the offer. None where it is not known, as a record of an earlier build tells none.
struct PaidCap {
    TimeSpan Time;
    bool Held = false;

    // The cap of an offer priced in parts under these two: the least that held one of them back, or, where neither
    // did, the most that priced one, so that it reads as holding back nothing that was paid whole, and as paying whole
    // nothing that was held back.
    static PaidCap Join(const PaidCap& a, const PaidCap& b) {
        if (a.Time <= TimeSpan()) return b;
        if (b.Time <= TimeSpan()) return a;
        if (a.Held != b.Held) return a.Held ? a : b;
        return (a.Time < b.Time) == a.Held ? a : b;
    }
};

// What a welcome back offered for a part of the time away: that part and the sum, and the cap that priced it. It
// stands as offered, over a quit, a kill or a power cut too, and under a config published since; an absence that joins
// it is priced on its own, each up to the cap of paid time.
struct Offer {
    TimeSpan Time;
    double Income = 0;
    PaidCap Cap = {};
};

// What of the time away waits to be claimed: all of it, and the offer made of a part of it, if any; and of it, what a
// start or a return found paying, offered or on its way to its welcome back (the offer's part among it), which was
// earned under the config of its run, so that no minimum of a later config takes it.
struct Owed {
    TimeSpan Time;
    Offer Offered;
    TimeSpan Earned;
};

// How long the player was away: the time that truly passed since the game last ran (a leave, a save point, a claim),
// as the machine's boot clock counts it within one boot, and as the calendar tells it across a reboot, on the absolute
// clock. Neither a change of zone nor a clock moved is time away, and nothing is counted twice. Times are in UTC.
// Read it at start-up, and listen for later returns.
class IOfflineTimeManager {
public:
    virtual ~IOfflineTimeManager() = default;

    virtual void Initialize(DateTime startTime, persistence::ISaveService& saveService) = 0;

    // The game's reckoning of the moment of the last quit or loss of focus, which the time that truly passed moves on
    // whatever the calendar reads: it lies ahead of the calendar by as far as that was put back, and behind it by as
    // far as that was put ahead within this boot of the machine; and the launch or last regain of focus.
    virtual DateTime QuitTime() const = 0;
    virtual DateTime StartTime() const = 0;
    // The game's reckoning of the moment now, on the same terms: the one estimate of now that everything which waits
    // for the time that truly passes goes by, whatever the calendar reads. One that keeps none goes by the calendar.
    virtual DateTime ReckonedNow() { return DateTime::UtcNow(); }
    // How far the calendar may stray from that reckoning and still read it: a clock set right by hand, or one that
    // runs a few minutes fast or slow, as a clock long unset leaves it.
    static constexpr double kSetByHandSeconds = 300;
    // How far off that reckoning a calendar may read and still be taken as put right from ahead, as a clock set by hand
    // some minutes or half an hour fast or slow is: one further off is still ahead, or put back.
    static constexpr double kPutRightOffSeconds = 3600;
    // How the calendar reads beside that reckoning: as it, where it is less than `kSetByHandSeconds` behind it and no
    // more than that ahead; ahead of it, as a clock put ahead; or behind it by that or more, as a clock put back. A
    // calendar that reads the reckoning again after it was ahead was put right.
    enum class Calendar { AsReckoned, Ahead, Behind };
    Calendar ReadCalendar() {
        const double ahead = (DateTime::UtcNow() - ReckonedNow()).TotalSeconds();
        if (ahead <= -kSetByHandSeconds) return Calendar::Behind;
        return ahead > kSetByHandSeconds ? Calendar::Ahead : Calendar::AsReckoned;
    }
    // The moment now for the clock's waits: a lock, a run or a pause whose end or start is saved as a moment, as the
    // Shop's chests, the expeditions and the investor's pause are. Where the calendar reads behind the reckoning, as
    // a clock put back leaves it (`Calendar::Behind`), they read the reckoning, so that such a clock neither stretches
    // a wait nor, put right again, ends it at once: held to its length from the clock put back, its end lay that much
    // in the past once the clock was right. Otherwise they read the calendar, as a clock put ahead, one a few minutes
    // off, which is drift for them as for the day's turn, and every moment of a game whose clock was never moved do.
    DateTime WaitNow() { return ReadCalendar() == Calendar::Behind ? ReckonedNow() : DateTime::UtcNow(); }
    // Whether the reckoning lags the time that truly passed by what a reboot with the calendar put back could not
    // tell, until the calendar put right tells it: the reckoning then moves on by that much at once, so that a wait
    // taken from it meanwhile would come that much early. So it may lead it, after a reboot that took a calendar found
    // fast as it stood: a calendar put back by no more than that brings the reckoning back with it, and one moved ahead
    // again takes it back up as far. `OnLagTold` is raised at each move.
    virtual bool LagsTheTime() const { return false; }
    // How far the reckoning has moved in this run by what the calendar told: on by a lag, less back by a lead.
    virtual TimeSpan LagTold() const { return {}; }
    // Never negative, and zero at a first launch. What the catch-ups take off: the time since the game last ran.
    // Reading it takes it: until something has, as while a message holds the start, a leave writes nothing and keeps
    // the leave that the start read, as a kill does, and a return counts from that leave.
    virtual TimeSpan GetOfflineTimeSpan() const = 0;
    // An absence that a run before this one counted and took off, and that was never claimed, as a quit or a kill with
    // the welcome back open leaves it: owed still, on top of the time away.
    virtual TimeSpan OwedTimeSpan() const { return {}; }
    // Of that, what a welcome back offered already, and for how much.
    virtual Offer OwedOffer() const { return {}; }
    // Of that, what a start or a return found paying already (`Owed::Earned`).
    virtual TimeSpan OwedEarned() const { return {}; }

    // The application's comings and goings, as its mediator reports them.
    virtual void SetQuitTime(DateTime dateTime) = 0;
    virtual void SoftStartEventHandler(DateTime dateTime) = 0;
    // Writes that the game was running at that moment, so that a start after a kill counts the time away from there
    // and not from the last leave, which may have been paid for or taken off already; with it, what is owed of an
    // absence that waits to be claimed, and the offer made of it. The leave that this run knows stays as it is, and a
    // moment before one already seen writes nothing earlier.
    virtual void MarkPresent(DateTime, const Owed& /*owed*/) {}
    // What of the time away waits to be claimed from now on, which each later leave writes as owed, as a save point
    // does. From a start until it is told, the whole absence of the start waits, owed included, with the offer owed.
    virtual void SetUnclaimed(const Owed& /*owed*/) {}
    // Once a frame while the game runs. A calendar put back in play is a save point, as a claim is: a kill after it
    // reckons from the move, where the reckoning of the save point before would lag the clock's waits that the move
    // held by the time between them, and by all of the time that the machine was off where a reboot follows. So is one
    // moved forward, which a reboot after the save point before would pay as time away.
    virtual void WatchTheCalendar() {}

    // Focus is back, after that long.
    Event<TimeSpan> OnSoftStart;
    // The calendar put right has told the lag of the reckoning, which has moved on by it, or its lead, which it has
    // come back by.
    Event<> OnLagTold;
};

}  // namespace orbika::meta
