#pragma once

#include <algorithm>

#include "engine/core/event.h"

namespace orbika {
class Archive;
}

namespace orbika::crew {

// One need of a crew member: its level between 0 and a maximum, and the steps by which it falls and rises.
class Parameter {
public:
    // The level, at most the maximum. Every set raises the events, whether or not it changes what is shown; what they
    // tell is the change of this level.
    float CurrentValue() const { return std::min(_currentValue, _maxValue); }
    // Sets the level between 0 and the maximum.
    void SetCurrentValue(float value);
    // A rise or a fall. A level kept above a lowered maximum takes nothing in and is spent from, as a stock above
    // its room is.
    void Add(float amount);
    // The level kept, which a maximum lowered under it does not take: it is what the save holds, and it stands
    // again once the maximum is back.
    float KeptValue() const { return _currentValue; }
    // Brings a kept level above `most` down to it; one within it stays.
    void HoldTo(float most);
    // Lowering the maximum takes neither the kept level nor the one that a revival restores.
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    // The level that a revival restores, at most the maximum; the template's own value is kept whatever the maximum.
    float InitialValue() const { return std::min(_initialValue, _maxValue); }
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
    // Stores the kept level and tells the change of the level shown, and the one asked for.
    void Change(float kept, float asked);

    float _maxValue = 0;
    float _currentValue = 0;
    float _initialValue = 0;
    float _penalty = 0;
    float _recovery = 0;
};

}  // namespace orbika::crew
