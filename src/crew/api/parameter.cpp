#include "crew/api/parameter.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/records/archive.h"

namespace orbika::crew {
namespace {

float RequireStep(float value) {
    if (!(value >= 0)) throw std::invalid_argument("Parameter cannot be negative");
    return value;
}

}  // namespace

void Parameter::SetCurrentValue(float value) {
    if (std::isnan(value)) value = CurrentValue();
    Change(Clamp(value), value - CurrentValue());
}

void Parameter::Add(float amount) {
    if (std::isnan(amount)) amount = 0;
    const float ceiling = std::max(_maxValue, _currentValue);
    Change(std::clamp(_currentValue + amount, 0.f, ceiling), amount);
}

void Parameter::HoldTo(float most) {
    if (_currentValue > most) Change(std::max(most, 0.f), most - _currentValue);
}

void Parameter::Change(float kept, float asked) {
    const float shown = CurrentValue();
    _currentValue = kept;
    const float applied = CurrentValue() - shown;
    OnCurrentValueChanged.Invoke(applied);
    OnCurrentValueUpdate.Invoke(applied, asked);
}

void Parameter::SetMaxValue(float value) {
    _maxValue = value > 0 ? value : 0;
    OnMaxValueChanged.Invoke();
}

void Parameter::SetInitialValue(float value) { _initialValue = value > 0 ? value : 0; }

void Parameter::SetPenalty(float value) {
    _penalty = RequireStep(value);
    OnPenaltyChanged.Invoke();
}

void Parameter::SetRecovery(float value) {
    _recovery = RequireStep(value);
    OnRecoveryChanged.Invoke();
}

float Parameter::Clamp(float value) const { return value > 0 ? std::min(value, _maxValue) : 0; }

void Parameter::Fields(Archive& a) {
    try {
        // None is nothing, so a maximum that is, as only damage writes, keeps the one there is, which a saved need laid
        // over its template's takes from it. The level and the one that a revival restores are read as they were
        // kept, whatever the maximum written beside them: the member's own maximum is set as it joins, and what is
        // kept above that comes down to it then.
        a.Property("MaxValue", _maxValue, [this, &a](float value) {
            if (value > 0 || _maxValue <= 0) return SetMaxValue(value);
            a.Source()["MaxValue"].Warn(fmt::format("{} is no maximum; {} is kept", value, _maxValue));
        });
        a.Property("CurrentValue", _currentValue, [this](float value) {
            if (!std::isnan(value)) _currentValue = value > 0 ? value : 0;
        });
        a.Property("InitialValue", _initialValue, [this](float value) { SetInitialValue(value); });
        if (a.IsReadingOver()) {
            // A published step below nothing, which no need takes, keeps the built-in's, the rest of the config
            // standing, where it failed the whole config; a saved one fails its need, which is then the template's.
            float penalty = _penalty;
            float recovery = _recovery;
            a("Penalty", penalty, AtLeast(0.f));
            a("Recovery", recovery, AtLeast(0.f));
            if (penalty != _penalty) SetPenalty(penalty);
            if (recovery != _recovery) SetRecovery(recovery);
        } else {
            a.Property("Penalty", _penalty, [this](float value) { SetPenalty(value); });
            a.Property("Recovery", _recovery, [this](float value) { SetRecovery(value); });
        }
        a("ReductionTick", ReductionTick);
    } catch (const std::invalid_argument& refusal) {
        a.Source().Fail(refusal.what());
    }
}

}  // namespace orbika::crew
