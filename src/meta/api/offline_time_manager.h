#pragma once

#include "engine/core/event.h"
#include "engine/data/date_time.h"

namespace orbika::persistence {
class ISaveService;
}

namespace orbika::meta {

// How long the player was away, by the device's local clock. Read it at start-up, and listen for later returns.
class IOfflineTimeManager {
public:
    virtual ~IOfflineTimeManager() = default;

    virtual void Initialize(DateTime startTime, persistence::ISaveService& saveService) = 0;

    // The last quit or loss of focus, and the launch or last regain of focus.
    virtual DateTime QuitTime() const = 0;
    virtual DateTime StartTime() const = 0;
    // Never negative, and zero at a first launch.
    virtual TimeSpan GetOfflineTimeSpan() const = 0;

    // The application's comings and goings, as its mediator reports them.
    virtual void SetQuitTime(DateTime dateTime) = 0;
    virtual void SoftStartEventHandler(DateTime dateTime) = 0;
    // Writes that the game was running at that moment, so that a start after a kill counts the time away from there
    // and not from the last leave, which may have been paid for already. The leave that this run knows stays as it is.
    virtual void MarkPresent(DateTime) {}

    // Focus is back, after that long.
    Event<TimeSpan> OnSoftStart;
};

}  // namespace orbika::meta
