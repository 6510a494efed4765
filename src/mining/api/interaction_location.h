#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace orbika::mining {

// A place that one shuttle can hold: a mining point of an asteroid, or a landing pad or a waiting place of a module.
class IInteractionLocation {
public:
    virtual ~IInteractionLocation() = default;

    virtual Vec3 Position() const = 0;
    virtual Vec3 ForwardDirection() const = 0;

    // Freeing it also clears `IsAutoAssigned`.
    virtual bool IsOccupied() const = 0;
    virtual void SetOccupied(bool isOccupied) = 0;
    // Its shuttle was not sent by the player. Setting this also occupies it.
    virtual bool IsAutoAssigned() const = 0;
    virtual void SetAutoAssigned(bool isAutoAssigned) = 0;

    virtual void ActivateVfx() = 0;
    virtual void DeactivateVfx() = 0;

    Event<> OnVacant;
    Event<> OnOccupied;
    Event<> OnAutoChange;
    // A shuttle has arrived.
    Event<> OnReached;
};

}  // namespace orbika::mining
