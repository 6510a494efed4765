#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "balance/api/unit_config.h"
#include "balance/api/upgrade_cost.h"

// Values that follow a level. With start s and step d, at index n, where k is n - 1 for an ability and n for a price:
//
//     None  s          Plus  s + d k        Minus  s - d k        Mul  s d^k
//     Pow   s^(d^k)    Exp   s e^(d (n-1))  Log    s log_d(n + 1)
namespace orbika::balance {

// The value of `method` from `start` by `step` at `index`, where the step has been taken `steps` times. Exp and Log go
// by the index alone, for abilities and prices alike.
double ApplyFormula(ValueCalcMethod method, double start, double step, int index, int steps);

// A value for each level, worked out once.
template <class T>
class AValueCollection {
public:
    virtual ~AValueCollection() = default;

    // The value at the level last updated to.
    const T& Value() const { return _value; }
    void Update(int level) { _value = Calculate(level); }

    T Calculate(int level) const {
        const int index = std::max(0, level - _indexOffset);
        auto known = _calculatedValues.find(index);
        if (known == _calculatedValues.end()) known = _calculatedValues.emplace(index, ValueAt(index)).first;
        return known->second;
    }

protected:
    explicit AValueCollection(int indexOffset) : _indexOffset(indexOffset) {}
    virtual T ValueAt(int index) const = 0;

private:
    int _indexOffset;
    T _value{};
    mutable std::map<int, T> _calculatedValues;
};

// An ability's values: 0 at level 0 and the start value at level 1, or else a staircase of raw values.
class DoubleValueProvider : public AValueCollection<double> {
public:
    explicit DoubleValueProvider(const UnitAbility& ability);
    DoubleValueProvider(double startValue, double valueStep, ValueCalcMethod calcMethod,
                        std::vector<AbilityRaw> rawValues = {});
    // The raw values by position.
    DoubleValueProvider(double startValue, double valueStep, ValueCalcMethod calcMethod,
                        const std::vector<double>& rawValues);

private:
    double ValueAt(int index) const override;

    double _startValue;
    double _valueStep;
    ValueCalcMethod _calcMethod;
    std::vector<AbilityRaw> _rawValues;
};

// One currency's share of a price: the start value at index 0, and null outside the series' range.
class UpgradeCurrencyValues : public AValueCollection<std::shared_ptr<IUpgradeCurrency>> {
public:
    explicit UpgradeCurrencyValues(UnitCostSeriesConfig series);

private:
    std::shared_ptr<IUpgradeCurrency> ValueAt(int index) const override;

    UnitCostSeriesConfig _series;
};

}  // namespace orbika::balance
