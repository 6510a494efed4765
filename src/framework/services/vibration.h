/*
 * Defines the haptics contract, with one switch, preset effects, a custom pulse and two ways to
 * stop, and a null version of it. The null version keeps the switch as real state, so code that
 * sets it reads the same value back. Its effects and stops only call PrintDebugWarning() and do
 * not look at the switch.
 */
#pragma once

#include "framework/services/null_object.h"

namespace orbika::framework {

// Plays the device's haptic effects.
class IVibrationService {
public:
    virtual ~IVibrationService() = default;

    // The switch for the whole application
    virtual bool IsOn() const = 0;
    virtual void SetIsOn(bool isOn) = 0;

    // The presets
    virtual void TriggerSelection() = 0;
    virtual void TriggerSuccess() = 0;
    virtual void TriggerWarning() = 0;
    virtual void TriggerFailure() = 0;
    virtual void TriggerLightImpact() = 0;
    virtual void TriggerMediumImpact() = 0;
    virtual void TriggerHeavyImpact() = 0;
    virtual void TriggerRigidImpact() = 0;
    virtual void TriggerSoftImpact() = 0;

    // One short pulse.
    virtual void TriggerTransientHaptic(float intensity, float sharpness) = 0;
    virtual void StopAllHaptics() = 0;
    virtual void StopContinuousHaptic() = 0;
};

class NullVibrationService : public NullObject, public IVibrationService {
public:
    bool IsOn() const override { return _isOn; }
    // Stores the value without a warning, since this part works in full: after SetIsOn(true),
    // IsOn() returns true.
    void SetIsOn(bool isOn) override { _isOn = isOn; }

    void TriggerSelection() override { PrintDebugWarning(); }
    void TriggerSuccess() override { PrintDebugWarning(); }
    void TriggerWarning() override { PrintDebugWarning(); }
    void TriggerFailure() override { PrintDebugWarning(); }
    void TriggerLightImpact() override { PrintDebugWarning(); }
    void TriggerMediumImpact() override { PrintDebugWarning(); }
    void TriggerHeavyImpact() override { PrintDebugWarning(); }
    void TriggerRigidImpact() override { PrintDebugWarning(); }
    void TriggerSoftImpact() override { PrintDebugWarning(); }

    void TriggerTransientHaptic(float, float) override { PrintDebugWarning(); }
    void StopAllHaptics() override { PrintDebugWarning(); }
    void StopContinuousHaptic() override { PrintDebugWarning(); }

private:
    // Belongs to this object alone and is not saved, so a new instance reports false until SetIsOn
    // is called.
    bool _isOn = false;
};

}  // namespace orbika::framework
