#include "balance/api/unit_config.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "balance/api/currencies.h"
#include "balance/api/level_values.h"
#include "engine/data/numbers.h"
#include "engine/records/archive.h"
#include "engine/records/json.h"
#include "persistence/api/time_provider.h"

namespace orbika::balance {
namespace {

// The first and last index at which a series prices a step from level 0 to `top` by its formula, as
// UpgradeCurrencyValues does: past its raw amounts, which are prices each, and within its own first and last index.
std::pair<int, int> FormulaIndexes(const UnitCostSeriesConfig& series, int top) {
    const auto indexOf = [&](int64_t level) {
        return static_cast<int>(std::clamp<int64_t>(level - series.IndexOffset, 0, std::numeric_limits<int>::max()));
    };
    const int first = std::max({indexOf(0), series.StartLevel, static_cast<int>(series.RawValues.size())});
    const int last =
        series.EndLevel >= 0 ? std::min(indexOf(int64_t{top} - 1), series.EndLevel) : indexOf(int64_t{top} - 1);
    return {first, last};
}

PriceFormula FormulaOf(const UnitCostSeriesConfig& series, int top) {
    const auto [first, last] = FormulaIndexes(series, top);
    return {series.ValueMethod, series.StartValue, series.ValueStep, first, top < 1 ? first - 1 : last};
}

// The first index at which `price` is no amount from nothing to `most`.
std::optional<int> FirstIndexPricedOutside(const PriceFormula& price, double most) {
    // Each formula runs one way along the indexes, or alternates between two that do (a power of a base below
    // nothing), so that its two first indexes and its two last hold its least and its most.
    if (price.First > price.Last) return std::nullopt;
    const int candidates[] = {price.First, price.First < price.Last ? price.First + 1 : price.Last,
                              price.Last > price.First ? price.Last - 1 : price.First, price.Last};
    for (const int index : candidates) {
        const double amount = price.At(index);
        if (!(amount >= 0 && amount <= most)) return index;
    }
    return std::nullopt;
}

}  // namespace

bool IsLoss(EAbilityType type, double current, double next) {
    switch (type) {
        case EAbilityType::CycleTime:
        case EAbilityType::InteractionTime:
        case EAbilityType::OxygenConsumption:
        case EAbilityType::PowerConsumption:
        case EAbilityType::FoodConsumption: return next > current;
        default: return next < current;
    }
}

double PriceFormula::At(int index) const { return ApplyFormula(Method, Start, Step, index, index); }

std::optional<int> IndexWhereTheOneReadOverIsKept(const PriceFormula& read, const PriceFormula& readOver) {
    // Below nothing or no number first: no top makes that a config's own concern. Past 2^53 where the one read over is
    // not: a top under which the game's own prices pass 2^53 too is.
    for (const double most : {HUGE_VAL, kMostAmount}) {
        if (const std::optional<int> index = FirstIndexPricedOutside(read, most))
            return FirstIndexPricedOutside(readOver, most) ? std::nullopt : index;
    }
    return std::nullopt;
}

void KeepPayableCost(Archive& a, UnitCostConfig& cost, const UnitCostConfig& readOver, int top) {
    if (!a.IsReadingOver()) return;
    // The published series, for the warning's place: the config where it was not published as a list.
    const Json* published = a.Source().Find("Cost");
    published = published && published->IsObject() ? published->Find("Calculated") : nullptr;
    for (int i = static_cast<int>(cost.Calculated.size()) - 1; i >= 0; --i) {
        UnitCostSeriesConfig& series = cost.Calculated[i];
        const bool hasOne = i < std::ssize(readOver.Calculated);
        // One with none under it is held to a price from nothing to 2^53 at each step.
        const PriceFormula under = hasOne ? FormulaOf(readOver.Calculated[i], top) : PriceFormula{};
        const std::optional<int> index = IndexWhereTheOneReadOverIsKept(FormulaOf(series, top), under);
        if (!index) continue;
        const std::string priced = fmt::format(
            "startValue {}, valueStep {} and valueMethod {} price the step from level {} at {}, which no wallet pays",
            ToString(series.StartValue), ToString(series.ValueStep), EnumName(series.ValueMethod),
            std::max(0, *index + series.IndexOffset), ToString(FormulaOf(series, top).At(*index)));
        const Json& place = published && published->IsArray() && i < published->Size() ? (*published)[i] : a.Source();
        if (hasOne) {
            const UnitCostSeriesConfig& kept = readOver.Calculated[i];
            place.Warn(fmt::format("{}; the series read over, from {} by {} ({}), is kept", priced,
                                   ToString(kept.StartValue), ToString(kept.ValueStep), EnumName(kept.ValueMethod)));
            series = kept;
        } else {
            place.Warn(fmt::format("{}; the series is left out", priced));
            cost.Calculated.erase(cost.Calculated.begin() + i);
        }
    }
}

double FirstStepPrice(const UnitCostConfig& cost, int level) {
    for (const UnitCostSeriesConfig& series : cost.Calculated) {
        const int index = static_cast<int>(std::max<int64_t>(0, int64_t{level} - series.IndexOffset));
        if (const std::optional<double> amount = series.AmountAt(index)) return *amount;
    }
    return 0;
}

PriceFormula PricesOfTheKind(double firstPrice, double growth, int most) {
    return {ValueCalcMethod::Mul, firstPrice, growth, 0, most - 1};
}

namespace {

// The lock that times the step from `level`, as UnitLockProvider keeps it: the first at the level whose wait ends.
UnitLockConfig* LockAt(std::vector<UnitLockConfig>& locks, int level) {
    const auto lock = std::ranges::find_if(
        locks, [level](const UnitLockConfig& one) { return one.Level == level && std::isfinite(one.UnlockTime); });
    return lock == locks.end() ? nullptr : &*lock;
}

const UnitLockConfig* LockAt(const std::vector<UnitLockConfig>& locks, int level) {
    return LockAt(const_cast<std::vector<UnitLockConfig>&>(locks), level);
}

// The index of the series of `cost` that prices the step from `level`: the first that has an amount there.
std::optional<int> SeriesPricingTheStep(const UnitCostConfig& cost, int level) {
    for (int i = 0; i < std::ssize(cost.Calculated); ++i) {
        const UnitCostSeriesConfig& series = cost.Calculated[i];
        if (series.AmountAt(static_cast<int>(std::max<int64_t>(0, int64_t{level} - series.IndexOffset)))) return i;
    }
    return std::nullopt;
}

std::string AmountsOf(const std::vector<UnitCostRawConfig>& amounts) {
    std::string text;
    for (const UnitCostRawConfig& amount : amounts)
        text += fmt::format("{}{} {}", text.empty() ? "" : ", ", ToString(amount.Amount), amount.Type);
    return text.empty() ? "none" : text;
}

// Keeps the built-in member that prices the first one, and tells what it was, what it `priced` and what is kept; none
// where no member prices it.
std::optional<std::string> KeepTheFirstPrice(PricingOfTheKind& published, const PricingOfTheKind& builtIn,
                                             std::string_view priced) {
    const int level = published.InitialLevel;
    if (UnitLockConfig* lock = LockAt(published.Locks, level); lock && !lock->UnlockCost.empty()) {
        const UnitLockConfig* own = LockAt(builtIn.Locks, level);
        const std::vector<UnitCostRawConfig> kept = own ? own->UnlockCost : std::vector<UnitCostRawConfig>{};
        const std::string told =
            fmt::format("UnitLocks: the unlockCost at level {}, {}, {}; the built-in's, {}, is kept", level,
                        AmountsOf(lock->UnlockCost), priced, AmountsOf(kept));
        lock->UnlockCost = kept;
        return told;
    }
    const std::optional<int> index = SeriesPricingTheStep(published.Cost, level);
    if (!index) return std::nullopt;
    std::vector<UnitCostSeriesConfig>& series = published.Cost.Calculated;
    const std::string told = fmt::format("Cost: the series {}, {} at level {}, {}; ", *index,
                                         ToString(FirstStepPrice(published.Cost, level)), level, priced);
    if (*index < std::ssize(builtIn.Cost.Calculated)) {
        series[*index] = builtIn.Cost.Calculated[*index];
        return told + "the built-in's series is kept";
    }
    series.erase(series.begin() + *index);
    return told + "the series is left out";
}

}  // namespace

void KeepEveryStepPriced(Archive& a, UnitCostConfig& cost, const UnitCostConfig& readOver,
                         const std::vector<UnitLockConfig>& locks, int from, int top) {
    if (!a.IsReadingOver()) return;
    // The first of a run of steps that nothing prices is the first that a unit buys, or the one after the last step of
    // a series or a lock.
    std::vector<int64_t> candidates{from};
    for (const UnitCostSeriesConfig& series : cost.Calculated) {
        if (series.EndLevel >= 0) candidates.push_back(int64_t{series.EndLevel} + series.IndexOffset + 1);
    }
    for (const UnitLockConfig& lock : locks) candidates.push_back(int64_t{lock.Level} + 1);
    std::ranges::sort(candidates);
    for (const int64_t candidate : candidates) {
        if (candidate < from) continue;
        if (candidate >= top) break;
        const int level = static_cast<int>(candidate);
        const UnitLockConfig* lock = LockAt(locks, level);
        if (SeriesPricingTheStep(cost, level) || (lock && !lock->UnlockCost.empty())) continue;
        if (!SeriesPricingTheStep(readOver, level)) continue;
        const Json* published = a.Source().Find("Cost");
        (published ? *published : a.Source())
            .Warn(fmt::format("no series prices the step from level {}, which was sold for nothing; the cost read over "
                              "is kept",
                              level));
        cost = readOver;
        return;
    }
}

double PricingOfTheKind::FirstPrice() const {
    if (const UnitLockConfig* lock = LockAt(Locks, InitialLevel); lock && !lock->UnlockCost.empty())
        return lock->UnlockCost.front().Amount;
    return FirstStepPrice(Cost, InitialLevel);
}

PriceFormula PricingOfTheKind::Prices(int most) const { return PricesOfTheKind(FirstPrice(), Growth, most); }

void KeepPayablePricesOfTheKind(PricingOfTheKind& published, const PricingOfTheKind& builtIn, int most,
                                std::string_view config) {
    const PriceFormula prices = published.Prices(most);
    const std::optional<int> index = IndexWhereTheOneReadOverIsKept(prices, builtIn.Prices(most));
    if (!index) return;
    const std::string priced = fmt::format("prices the kind's next one, with {} built, at {}, which no wallet pays",
                                           *index, ToString(prices.At(*index)));
    const auto payable = [&](const PricingOfTheKind& pricing) {
        return !IndexWhereTheOneReadOverIsKept(pricing.Prices(most), builtIn.Prices(most));
    };
    std::vector<std::string> kept;
    if (published.Growth != builtIn.Growth) {
        kept.push_back(fmt::format("PrimaryModifier: {} {}; {} is kept", ToString(published.Growth), priced,
                                   ToString(builtIn.Growth)));
        published.Growth = builtIn.Growth;
    }
    const auto keepTheFirstPrice = [&] {
        if (payable(published)) return;
        if (std::optional<std::string> told = KeepTheFirstPrice(published, builtIn, priced))
            kept.push_back(std::move(*told));
    };
    keepTheFirstPrice();
    if (!payable(published) && published.InitialLevel != builtIn.InitialLevel) {
        kept.push_back(
            fmt::format("InitialLevel: {} {}; {} is kept", published.InitialLevel, priced, builtIn.InitialLevel));
        published.InitialLevel = builtIn.InitialLevel;
        keepTheFirstPrice();
    }
    for (const std::string& line : kept) records::WarnOnce(fmt::format("{}: {}", config, line));
}

namespace {

// The levels at which a formula of an ability tells its least and its most from 1 to `top`: it runs one way along the
// levels or alternates between two that do, so that its two first levels and its two last hold them; raw values are
// asked each.
std::vector<int> LevelsThatTell(const UnitAbility& ability, int top, const UnitAbility* readOver) {
    std::vector<int> levels = {1, std::min(2, top), std::max(top - 1, 1), top};
    for (const UnitAbility* one : {&ability, readOver}) {
        if (!one) continue;
        for (const AbilityRaw& raw : one->RawAbilities) {
            if (raw.Level >= 1 && raw.Level <= top) levels.push_back(raw.Level);
        }
    }
    return levels;
}

ValueAtLevel ValuesOf(const UnitAbility& ability) {
    return [values = std::make_shared<DoubleValueProvider>(ability)](int level) { return values->Calculate(level); };
}

// The first of `levels` at which `values` is worth what the game cannot play, below nothing, no number or past `most`,
// where `under`, if any, is worth a value.
std::optional<int> FirstLevelValuedOutside(const ValueAtLevel& values, const ValueAtLevel* under,
                                           std::vector<int> levels, double most) {
    const auto isAValue = [most](double value) { return value >= 0 && value <= most; };
    std::ranges::sort(levels);
    for (const int level : levels) {
        // Where the one read over is worth so much too, the top is what reaches it: a config's own concern.
        if (!isAValue(values(level)) && !(under && !isAValue((*under)(level)))) return level;
    }
    return std::nullopt;
}

// The most that an ability of a type may be worth: a time's, the calendar's end, past which a cycle or a task never
// ends (an unloading receptacle's cycle of 1e30 s paid its bay nothing); any other's, a float's.
double MostOf(EAbilityType type) {
    const bool isATime = type == EAbilityType::CycleTime || type == EAbilityType::InteractionTime;
    return isATime ? persistence::kLongestWait<double> : std::numeric_limits<float>::max();
}

// The first level from 1 to `top` at which an ability is worth what the game cannot play, below nothing, no number or
// past the most of its type, where the one that it is read over, if any, is worth a value; none where there is no such
// level.
std::optional<int> FirstLevelValuedOutside(const UnitAbility& ability, int top, const UnitAbility* readOver) {
    if (top < 1) return std::nullopt;
    const std::optional<ValueAtLevel> under = readOver ? std::optional(ValuesOf(*readOver)) : std::nullopt;
    return FirstLevelValuedOutside(ValuesOf(ability), under ? &*under : nullptr, LevelsThatTell(ability, top, readOver),
                                   MostOf(ability.Type));
}

// The first of `levels`, each from 2 on, at which `values` gives less than at the level before (by `isLoss`) where
// `under` does not.
std::optional<std::pair<int, int>> FirstStepThatTakes(const ValueAtLevel& values, const ValueAtLevel& under,
                                                      std::vector<int> levels,
                                                      const std::function<bool(double, double)>& isLoss) {
    std::ranges::sort(levels);
    for (const int level : levels) {
        if (level < 2) continue;
        const auto takes = [&](const ValueAtLevel& of) { return isLoss(of(level - 1), of(level)); };
        if (takes(values) && !takes(under)) return std::pair{level - 1, level};
    }
    return std::nullopt;
}

// The first two levels from 1 to `top`, one after the other, at the second of which an ability gives less than at the
// first where the one that it is read over does not; none where there are none. A formula runs one way along the
// levels or alternates between two that do (a power of a step below nothing), so that the steps to levels 2 and 3
// tell; between raw values, each step of them is asked.
std::optional<std::pair<int, int>> FirstStepThatTakes(const UnitAbility& ability, int top,
                                                      const UnitAbility& readOver) {
    std::vector<int> levels = {2, 3};
    for (const AbilityRaw& raw : ability.RawAbilities) levels.push_back(raw.Level);
    std::erase_if(levels, [top](int level) { return level > top; });
    return FirstStepThatTakes(ValuesOf(ability), ValuesOf(readOver), levels,
                              [&](double current, double next) { return IsLoss(ability.Type, current, next); });
}

// Whether an ability's value is what a piece gives, a pay or a multiplier of one, so that at 0 it gives nothing: the
// ore processor's rate, a generator's output, a command module's boost, what a piece adds to a need's recovery, a
// piece's places. A room is told by AddsNoRoom; a time or a use gives the more the less it is.
bool IsWhatThePieceGives(EAbilityType type) {
    switch (type) {
        case EAbilityType::AccommodationProvider:
        case EAbilityType::Booster:
        case EAbilityType::ProductionBuff:
        case EAbilityType::SleepBuff:
        case EAbilityType::InteractionPoints:
        case EAbilityType::ComfortProvider:
        case EAbilityType::FunComfort:
        case EAbilityType::FunProvider:
        case EAbilityType::HealthImpactPositive:
        case EAbilityType::HygieneImpactPositive:
        case EAbilityType::OxygenProduction:
        case EAbilityType::PowerProduction:
        case EAbilityType::FoodProduction:
        case EAbilityType::Sleep:
        case EAbilityType::CurrencyProduction:
        case EAbilityType::SupplyBoost:
        case EAbilityType::MiningBoost:
        case EAbilityType::OfflineBoost: return true;
        default: return false;
    }
}

// The first of `levels` at which `values` is worth nothing where `under` gives something.
std::optional<int> FirstLevelGivingNothing(const ValueAtLevel& values, const ValueAtLevel& under,
                                           std::vector<int> levels) {
    std::ranges::sort(levels);
    for (const int level : levels) {
        if (values(level) == 0 && under(level) > 0) return level;
    }
    return std::nullopt;
}

// The first level from 1 to `top` at which an ability that is what a piece gives is worth nothing where the one that
// it is read over gives something: a rate of 0 paid no income at all, a generator of 0 made nothing. Each level that
// FirstLevelValuedOutside asks tells, as a formula that reaches nothing there stays at it or falls below.
std::optional<int> FirstLevelGivingNothing(const UnitAbility& ability, int top, const UnitAbility& readOver) {
    if (!IsWhatThePieceGives(ability.Type) || top < 1) return std::nullopt;
    return FirstLevelGivingNothing(ValuesOf(ability), ValuesOf(readOver), LevelsThatTell(ability, top, &readOver));
}

// A storage's room for power, oxygen or food.
bool IsARoom(EAbilityType type) {
    return type == EAbilityType::PowerAccumulation || type == EAbilityType::OxygenAccumulation ||
           type == EAbilityType::FoodAccumulation;
}

// Whether a storage's room is the same at `top` as at level 1, where the one that it is read over grows: no level
// bought adds to it, and the room stood at the first level's whatever the levels bought, below the stock that they
// held. One that takes on the way is told by FirstStepThatTakes.
bool AddsNoRoom(const UnitAbility& ability, int top, const UnitAbility& readOver) {
    if (!IsARoom(ability.Type) || top < 2) return false;
    const DoubleValueProvider values(ability);
    const DoubleValueProvider under(readOver);
    return !(values.Calculate(top) > values.Calculate(1)) && under.Calculate(top) > under.Calculate(1);
}

}  // namespace

void KeepUsableAbilities(Archive& a, std::vector<UnitAbility>& abilities, const std::vector<UnitAbility>& readOver,
                         int top) {
    if (!a.IsReadingOver()) return;
    const Json* published = a.Source().Find("Abilities");
    for (int i = static_cast<int>(abilities.size()) - 1; i >= 0; --i) {
        UnitAbility& ability = abilities[i];
        const bool hasOne = i < std::ssize(readOver);
        const std::optional<int> level = FirstLevelValuedOutside(ability, top, hasOne ? &readOver[i] : nullptr);
        const std::optional<int> nothing =
            level || !hasOne ? std::nullopt : FirstLevelGivingNothing(ability, top, readOver[i]);
        const std::optional<std::pair<int, int>> against =
            level || nothing || !hasOne ? std::nullopt : FirstStepThatTakes(ability, top, readOver[i]);
        const bool addsNoRoom = !level && !nothing && !against && hasOne && AddsNoRoom(ability, top, readOver[i]);
        if (!level && !nothing && !against && !addsNoRoom) continue;
        const DoubleValueProvider values(ability);
        const std::string given = fmt::format("AbilityInitialValue {}, AbilityStep {} and ApplicationMethod {} give {}",
                                              ToString(ability.AbilityInitialValue), ToString(ability.AbilityStep),
                                              EnumName(ability.ApplicationMethod), EnumName(ability.Type));
        const auto atTwoLevels = [&](int first, int second) {
            return fmt::format("{} {} at level {} and {} at level {}", given, ToString(values.Calculate(first)), first,
                               ToString(values.Calculate(second)), second);
        };
        std::string valued;
        if (level) {
            valued = fmt::format("{} {} at level {}, which the game cannot use", given,
                                 ToString(values.Calculate(*level)), *level);
        } else if (nothing) {
            valued =
                fmt::format("{} 0 at level {}: the piece gives nothing there, where the ability read over gives {}",
                            given, *nothing, ToString(DoubleValueProvider(readOver[i]).Calculate(*nothing)));
        } else if (against) {
            valued = atTwoLevels(against->first, against->second) +
                     ": the level bought takes from what the unit gives, where the ability read over does not";
        } else {
            valued = atTwoLevels(1, top) + ": the levels bought add no room, where the ability read over adds";
        }
        const Json& place = published && published->IsArray() && i < published->Size() ? (*published)[i] : a.Source();
        if (hasOne) {
            const UnitAbility& kept = readOver[i];
            place.Warn(fmt::format("{}; the ability read over, from {} by {} ({}), is kept", valued,
                                   ToString(kept.AbilityInitialValue), ToString(kept.AbilityStep),
                                   EnumName(kept.ApplicationMethod)));
            ability = kept;
        } else {
            place.Warn(fmt::format("{}; the ability is left out", valued));
            abilities.erase(abilities.begin() + i);
        }
    }
}

std::optional<UnusablePay> FirstLevelWhereAPayIsUnusable(const ValueAtLevel& read, const ValueAtLevel& readOver,
                                                         const std::vector<int>& levels) {
    if (const std::optional<int> level =
            FirstLevelValuedOutside(read, &readOver, levels, std::numeric_limits<float>::max()))
        return UnusablePay{UnusablePay::Why::CannotBePlayed, *level, *level};
    if (const std::optional<int> level = FirstLevelGivingNothing(read, readOver, levels))
        return UnusablePay{UnusablePay::Why::GivesNothing, *level, *level};
    if (const std::optional<std::pair<int, int>> step =
            FirstStepThatTakes(read, readOver, levels, [](double current, double next) { return next < current; }))
        return UnusablePay{UnusablePay::Why::Takes, step->second, step->first};
    return std::nullopt;
}

std::optional<int> FirstLevelWhereAUseIsUnusable(const ValueAtLevel& read, const ValueAtLevel& readOver,
                                                 const std::vector<int>& levels) {
    return FirstLevelValuedOutside(read, &readOver, levels, std::numeric_limits<float>::max());
}

void AbilityRaw::Fields(Archive& a) {
    a("Value", Value);
    a("Level", Level);
}

void UpdateRange::Fields(Archive& a) {
    a("FromLevel", FromLevel);
    a("ToLevel", ToLevel);
    // A look past those that the piece is drawn with draws none: it was gone from every module.
    a("Rank", Rank, Within(1, kVisualLevels));
}

void UnitAbility::Fields(Archive& a) {
    a("Type", Type);
    a("AbilityInitialValue", AbilityInitialValue);
    a("AbilityStep", AbilityStep);
    a("ApplicationMethod", ApplicationMethod);
    a("RawAbilities", RawAbilities);
    // A level is worth the raw value of the highest level at or below it, read from the lowest: listed out of that
    // order, a lower level's value listed after a higher one's stood for both.
    ReadInTheOrderOf(a, "RawAbilities", RawAbilities, &AbilityRaw::Level, "Level");
    a("UpdatesRange", UpdatesRange);
}

namespace {

// A price in what the wallet does not hold is no price: a step priced so was taken for nothing.
void ReadTheCurrency(Archive& a, std::string& type) {
    ReadTheKindOfItsAmounts(a, "type", type, IsACurrencyOfTheWallet, "is no currency that the game prices in");
}

}  // namespace

void UnitCostRawConfig::Fields(Archive& a) {
    ReadTheCurrency(a, Type);
    // A price below nothing would pay the player for the build or the step; one past 2^53 the wallet cannot hold
    // exactly.
    a("amount", Amount, Within(0.0, kMostAmount));
}

std::optional<double> UnitCostSeriesConfig::AmountAt(int index) const {
    if (index < StartLevel || (EndLevel >= 0 && index > EndLevel)) return std::nullopt;
    if (index < std::ssize(RawValues)) return RawValues[index].Amount;
    return ApplyFormula(ValueMethod, StartValue, ValueStep, index, index);
}

void UnitCostSeriesConfig::Fields(Archive& a) {
    ReadTheCurrency(a, Type);
    a("startValue", StartValue, Within(0.0, kMostAmount));
    a("valueStep", ValueStep);
    a("valueMethod", ValueMethod);
    a("indexOffset", IndexOffset);
    a("startLevel", StartLevel);
    a("endLevel", EndLevel);
    a("rawValues", RawValues);
}

void UnitCostConfig::Fields(Archive& a) { a("calculated", Calculated); }

void UnitLockConfig::Fields(Archive& a) {
    // A wait below level 0 or past the highest top is the wait of no level: the construction's, so moved, let every
    // module of the kind be built at once.
    a("level", Level, Within(0, kMostLevel));
    // A wait below nothing is none: every construction or step that it times ended as it began; one past the
    // calendar's end never ends. One of none is a step taken at once, which the game plays.
    a("unlockTime", UnlockTime, Within(0.0, persistence::kLongestWait<double>));
    a("unlockCost", UnlockCost);
}

std::string UnitLockConfig::ToString() const {
    return fmt::format("(level: {}, unlockTime: {}, unlockCost: {})", Level, orbika::ToString(UnlockTime),
                       ToJsonText(UnlockCost));
}

void UnitConfig::Fields(Archive& a) {
    a("id", Id);
    a("originalId", OriginalId);
    a("initialLevel", InitialLevel);
    a("maxLevel", MaxLevel);
    a("name", Name);
    a("description", Description);
    a("image", Image);
    a("cost", Cost);
    a("PrimaryModifier", PrimaryModifier);
    a("SecondaryModifier", SecondaryModifier);
    a("isDowngradable", IsDowngradable);
    a("refund", Refund);
    a("Abilities", Abilities);
    a("UpdatesRange", UpdatesRange);
    a("unitLocks", UnitLocks);
}

}  // namespace orbika::balance
