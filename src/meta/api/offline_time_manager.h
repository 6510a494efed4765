#pragma once

#include "engine/core/event.h"
#include "engine/data/date_time.h"

namespace orbika::persistence {
class ISaveService;
}

namespace orbika::meta {

// How long the player was away, on the absolute clock: a change of zone is no time away. It counts from the latest
// moment that the game has seen running (a leave, a save point, a return, a claim), never from an earlier one, so a
// clock put back and forward again is not paid twice. Times are in UTC. Read it at start-up, and listen for later
// returns.
class IOfflineTimeManager {
public:
    virtual ~IOfflineTimeManager() = default;

    virtual void Initialize(DateTime startTime, persistence::ISaveService& saveService) = 0;

    // Whence the time away counts: the last quit or loss of focus, or a later moment seen before it; and the launch or
    // last regain of focus.
    virtual DateTime QuitTime() const = 0;
    virtual DateTime StartTime() const = 0;
    // Never negative, and zero at a first launch.
    virtual TimeSpan GetOfflineTimeSpan() const = 0;

    // The application's comings and goings, as its mediator reports them.
    virtual void SetQuitTime(DateTime dateTime) = 0;
    virtual void SoftStartEventHandler(DateTime dateTime) = 0;
    // Writes that the game was running at that moment, so that a start after a kill counts the time away from there
    // and not from the last leave, which may have been paid for already. The leave that this run knows stays as it is,
    // and a moment before one already seen writes nothing earlier.
    virtual void MarkPresent(DateTime) {}

    // Focus is back, after that long.
    Event<TimeSpan> OnSoftStart;
};

}  // namespace orbika::meta
