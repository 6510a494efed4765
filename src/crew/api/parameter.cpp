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
    const float previous = _currentValue;
    if (std::isnan(value)) value = previous;
    _currentValue = Clamp(value);

    const float applied = _currentValue - previous;
    OnCurrentValueChanged.Invoke(applied);
    OnCurrentValueUpdate.Invoke(applied, value - previous);
}

void Parameter::SetMaxValue(float value) {
    _maxValue = value > 0 ? value : 0;
    OnMaxValueChanged.Invoke();
}

void Parameter::SetInitialValue(float value) { _initialValue = Clamp(value); }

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
        // The maximum comes first, since the next two are clamped to it. None is nothing, so one that is, as only
        // damage writes, keeps the maximum there is, which a saved need laid over its template's takes from it.
        a.Property("MaxValue", _maxValue, [this, &a](float value) {
            if (value > 0 || _maxValue <= 0) return SetMaxValue(value);
            a.Source()["MaxValue"].Warn(fmt::format("{} is no maximum; {} is kept", value, _maxValue));
        });
        a.Property("CurrentValue", _currentValue, [this](float value) { SetCurrentValue(value); });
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
