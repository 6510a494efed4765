/*
 * Works out what a level gives or costs from a start, a step and a method, or from listed raw
 * values. For an ability one raw value is enough to switch the formula off; in a cost series the
 * raw amounts stand for the first indexes and the formula goes on after them.
 */
#include "balance/api/level_values.h"

#include <cmath>

#include "engine/core/world.h"
#include "platform/log.h"

namespace orbika::balance {

// Plus, Minus, Mul and Pow count in `steps`, Exp and Log in `index`, so a caller passes both: from
// 10 by 2, index 3 and 2 steps give 14 by Plus and 40 by Mul.
double ApplyFormula(ValueCalcMethod method, double start, double step, int index, int steps) {
    switch (method) {
        case ValueCalcMethod::None: return start;
        case ValueCalcMethod::Plus: break;
        case ValueCalcMethod::Minus: return start - step * steps;
        case ValueCalcMethod::Mul: return start * std::pow(step, steps);
        case ValueCalcMethod::Pow: return std::pow(start, std::pow(step, steps));
        case ValueCalcMethod::Exp: return start * std::exp(step * (index - 1));
        case ValueCalcMethod::Log: return start * (std::log(index + 1.0) / std::log(step));
        default: Log::Warning("Calculation method {} is not supported, applying plus.", method);
    }
    return start + step * steps;
}

DoubleValueProvider::DoubleValueProvider(const UnitAbility& ability)
    : DoubleValueProvider(ability.AbilityInitialValue, ability.AbilityStep, ability.ApplicationMethod,
                          ability.RawAbilities) {}

DoubleValueProvider::DoubleValueProvider(double startValue, double valueStep, ValueCalcMethod calcMethod,
                                         std::vector<AbilityRaw> rawValues)
    : AValueCollection(0),
      _startValue(startValue),
      _valueStep(valueStep),
      _calcMethod(calcMethod),
      _rawValues(std::move(rawValues)) {}

DoubleValueProvider::DoubleValueProvider(double startValue, double valueStep, ValueCalcMethod calcMethod,
                                         const std::vector<double>& rawValues)
    : DoubleValueProvider(startValue, valueStep, calcMethod) {
    // The size is read before the push, so the values get the levels 0, 1, 2 and on.
    for (const double value : rawValues) _rawValues.push_back({value, static_cast<int>(_rawValues.size())});
}

double DoubleValueProvider::ValueAt(int index) const {
    // Level 1 is worth the start value itself, hence the index less one; level 0 is worth nothing.
    if (_rawValues.empty())
        return index == 0 ? 0 : ApplyFormula(_calcMethod, _startValue, _valueStep, index, index - 1);

    double value = 0;
    for (const AbilityRaw& raw : _rawValues) {
        // The last match in the list wins, which needs ascending levels: with 5 at level 1 and 9
        // at level 4, level 3 gives 5 and level 0 gives 0.
        if (raw.Level <= index) value = raw.Value;
    }
    return value;
}

UpgradeCurrencyValues::UpgradeCurrencyValues(UnitCostSeriesConfig series)
    : AValueCollection(series.IndexOffset), _series(std::move(series)) {}

std::shared_ptr<IUpgradeCurrency> UpgradeCurrencyValues::ValueAt(int index) const {
    const std::optional<double> amount = _series.AmountAt(index);
    if (!amount) return nullptr;
    // The same bound as in AmountAt, so that an amount and its currency come from the same entry.
    const bool isRaw = index < std::ssize(_series.RawValues);
    return Global<UpgradeCurrencyFactory>().Create(isRaw ? _series.RawValues[index].Type : _series.Type, *amount);
}

}  // namespace orbika::balance
