/*
 * Keeps the occupied and auto-assigned flags of one place in step, tells listeners through events,
 * and switches the place's optional effect, which is turned off as soon as the component is
 * created.
 */
#include "mining/asteroids/interaction_location.h"

#include "engine/drawing/effects/particle_system.h"
#include "engine/scene/scene_object.h"

namespace orbika::mining {

Vec3 InteractionLocation::Position() const { return GetObject().Position(); }

Vec3 InteractionLocation::ForwardDirection() const { return GetObject().Forward(); }

// OnVacant goes out while IsAutoAssigned still has its old value; OnAutoChange follows once the
// flag is cleared. Setting the place occupied leaves that flag alone.
void InteractionLocation::SetOccupied(bool isOccupied) {
    _isOccupied = isOccupied;
    if (isOccupied) return OnOccupied.Invoke();
    OnVacant.Invoke();
    _isAutoAssigned = false;
    OnAutoChange.Invoke();
}

void InteractionLocation::SetAutoAssigned(bool isAutoAssigned) {
    _isAutoAssigned = isAutoAssigned;
    if (isAutoAssigned) {
        _isOccupied = true;
        OnOccupied.Invoke();
    }
    OnAutoChange.Invoke();
}

// The effect's object is switched off between uses, so that whatever restarts a module's effects leaves it be.
void InteractionLocation::ActivateVfx() {
    if (!_effect) return;
    _effect->GetObject().SetActive(true);
    _effect->Play();
}

void InteractionLocation::DeactivateVfx() {
    if (!_effect) return;
    _effect->Stop();
    _effect->GetObject().SetActive(false);
}

void InteractionLocation::OnCreate() { DeactivateVfx(); }

}  // namespace orbika::mining
