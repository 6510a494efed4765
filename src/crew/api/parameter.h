#pragma once

#include "engine/core/event.h"

namespace orbika {
class Archive;
}

namespace orbika::crew {

// One need of a crew member: its level between 0 and a maximum, and the steps by which it falls and rises.
class Parameter {
public:
    // The level. Every set raises the events, whether or not it changes anything.
    float CurrentValue() const { return _currentValue; }
    void SetCurrentValue(float value);
    void Add(float amount) { SetCurrentValue(_currentValue + amount); }
    // Lowering the maximum leaves the other values alone until they are next set.
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    // The level that a revival restores.
    float InitialValue() const { return _initialValue; }
    void SetInitialValue(float value);

    // The steps. Their setters throw std::invalid_argument for a negative value.
    float Penalty() const { return _penalty; }
    void SetPenalty(float value);
    float Recovery() const { return _recovery; }
    void SetRecovery(float value);
    // Seconds between two losses of health without oxygen.
    float ReductionTick = 0;

    // The change that was applied; then that and the change that was asked for.
    Event<float> OnCurrentValueChanged;
    Event<float, float> OnCurrentValueUpdate;
    Event<> OnMaxValueChanged;
    Event<> OnPenaltyChanged;
    Event<> OnRecoveryChanged;

    void Fields(Archive& a);

private:
    float Clamp(float value) const;

    float _maxValue = 0;
    float _currentValue = 0;
    float _initialValue = 0;
    float _penalty = 0;
    float _recovery = 0;
};

}  // namespace orbika::crew
