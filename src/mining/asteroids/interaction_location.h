#pragma once

#include "engine/scene/component.h"
#include "mining/api/interaction_location.h"

namespace orbika {
class ParticleSystem;
}

namespace orbika::mining {

// A place on an asteroid, a landing pad or a waiting place that one shuttle holds at a time.
class InteractionLocation : public Component, public IInteractionLocation {
public:
    explicit InteractionLocation(Ref<ParticleSystem> effect = {}) : _effect(std::move(effect)) {}

    Vec3 Position() const override;
    Vec3 ForwardDirection() const override;

    bool IsOccupied() const override { return _isOccupied; }
    void SetOccupied(bool isOccupied) override;
    bool IsAutoAssigned() const override { return _isAutoAssigned; }
    void SetAutoAssigned(bool isAutoAssigned) override;

    void ActivateVfx() override;
    void DeactivateVfx() override;

private:
    void OnCreate() override;

    Ref<ParticleSystem> _effect;
    bool _isOccupied = false;
    bool _isAutoAssigned = false;
};

}  // namespace orbika::mining
