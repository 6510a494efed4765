#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/enums.h"

namespace orbika {
class Archive;
}

// What an upgradable unit is made from: its abilities, prices and timed unlocks, level by level.
namespace orbika::balance {

// The numbers are stored in configs.
enum class EAbilityType : uint8_t {
    None = 0,
    AccommodationConsumer = 1,
    AccommodationProvider = 2,
    Booster = 5,
    CycleTime = 6,
    ProductionBuff = 7,
    SleepBuff = 8,
    InteractionPoints = 9,
    InteractionTime = 10,
    ComfortConsumer = 11,
    ComfortProvider = 12,
    FunComfort = 13,
    FunConsumer = 15,
    FunProvider = 16,
    HealthImpactPositive = 19,
    HealthImpactNegative = 20,
    HygieneImpactPositive = 21,
    HygieneImpactNegative = 22,
    OxygenAccumulation = 23,
    OxygenProduction = 24,
    OxygenConsumption = 25,
    PowerAccumulation = 31,
    PowerProduction = 32,
    PowerConsumption = 33,
    FoodAccumulation = 40,
    FoodProduction = 41,
    FoodConsumption = 42,
    Sleep = 50,
    CurrencyProduction = 63,
    ProductionTime = 74,
    SupplyBoost = 91,
    MiningBoost = 92,
    OfflineBoost = 93,
};
ORBIKA_ENUM(EAbilityType, None, AccommodationConsumer, AccommodationProvider, Booster, CycleTime, ProductionBuff,
            SleepBuff, InteractionPoints, InteractionTime, ComfortConsumer, ComfortProvider, FunComfort, FunConsumer,
            FunProvider, HealthImpactPositive, HealthImpactNegative, HygieneImpactPositive, HygieneImpactNegative,
            OxygenAccumulation, OxygenProduction, OxygenConsumption, PowerAccumulation, PowerProduction,
            PowerConsumption, FoodAccumulation, FoodProduction, FoodConsumption, Sleep, CurrencyProduction,
            ProductionTime, SupplyBoost, MiningBoost, OfflineBoost)

// Whether a unit whose ability of this type goes from `current` to `next` gives less: a time or a use gives less as it
// grows (less of it is the gain), any other as it falls.
bool IsLoss(EAbilityType type, double current, double next);

// How a value grows from its start by its step; level_values.h has the formulas.
enum class ValueCalcMethod { None, Plus, Minus, Mul, Pow, Exp, Log };
ORBIKA_ENUM(ValueCalcMethod, None, Plus, Minus, Mul, Pow, Exp, Log)
using EAbilityValueCalcMethod = ValueCalcMethod;

// An ability's value from one level on.
struct AbilityRaw {
    double Value = 0;
    int Level = 0;

    void Fields(Archive& a);
    bool operator==(const AbilityRaw&) const = default;
};

// The looks that a piece of equipment is drawn with, one for each visual level from 1.
inline constexpr int kVisualLevels = 50;

// A band of levels that share a look.
struct UpdateRange {
    int FromLevel = 0;
    int ToLevel = 0;
    int Rank = 0;

    void Fields(Archive& a);
    bool operator==(const UpdateRange&) const = default;
};

// One number that a unit has at each level. Raw values, when there are any, replace the formula.
struct UnitAbility {
    EAbilityType Type = EAbilityType::None;
    double AbilityInitialValue = 0;
    double AbilityStep = 0;
    EAbilityValueCalcMethod ApplicationMethod = ValueCalcMethod::None;
    std::vector<AbilityRaw> RawAbilities = {};
    std::vector<UpdateRange> UpdatesRange = {};

    void Fields(Archive& a);
    bool operator==(const UnitAbility&) const = default;
};
using IUnitAbility = UnitAbility;

// An amount of the currency with that id.
struct UnitCostRawConfig {
    std::string Type;
    double Amount = 0;

    void Fields(Archive& a);
};

// One currency's share of a price, by index: the level less the offset.
struct UnitCostSeriesConfig {
    std::string Type;
    double StartValue = 0;
    double ValueStep = 0;
    ValueCalcMethod ValueMethod = ValueCalcMethod::Plus;
    int IndexOffset = 0;
    // The first and last index that have an amount; a negative last means no end.
    int StartLevel = 0;
    int EndLevel = -1;
    // The first indexes' amounts, which win over the formula.
    std::vector<UnitCostRawConfig> RawValues = {};

    // The amount at `index`; none outside the series' first and last index.
    std::optional<double> AmountAt(int index) const;
    void Fields(Archive& a);
};

struct UnitCostConfig {
    std::vector<UnitCostSeriesConfig> Calculated;

    void Fields(Archive& a);
};

// A price of `Method` from `Start` by `Step`, the step taken as often as the index, from index `First` to `Last`.
struct PriceFormula {
    ValueCalcMethod Method = ValueCalcMethod::None;
    double Start = 0;
    double Step = 0;
    int First = 0;
    int Last = -1;

    double At(int index) const;
};
// An index at which a price read over a published config is what no wallet pays, below nothing, no number or past
// 2^53, where the one that it is read over prices each as the wallet can: the price read is then to keep that one.
// None where it prices each so, or where the one read over does not either (a top under which the game's own prices
// pass 2^53 is a config's own concern; a price below nothing never is).
std::optional<int> IndexWhereTheOneReadOverIsKept(const PriceFormula& read, const PriceFormula& readOver);
// Read over a published config, a series of `cost` that prices a step from level 0 to `top` at what no wallet pays,
// below nothing or past 2^53, so that the step could not be bought (a step below nothing prices the later levels so),
// keeps the series that it is read over where that one prices each, with a warning that names the config and the
// series; one with none under it is left out.
void KeepPayableCost(Archive& a, UnitCostConfig& cost, const UnitCostConfig& readOver, int top);
// The price of a new unit's first step, from the level that it begins at, as its cost prices it: the amount there of
// the first series that has one, as a module's construction is priced; 0 without one.
double FirstStepPrice(const UnitCostConfig& cost, int level);
// The prices of the units of a kind, the first one's times `growth` for each of the kind already built (a module's
// `PrimaryModifier`), up to the `most`th: at index n, that of the one built after n others.
PriceFormula PricesOfTheKind(double firstPrice, double growth, int most);
// Read over a published config, an ability that is worth what the game cannot play at a level from 1 to `top`, below
// nothing, no number or past a float, keeps the ability that it is read over where that one is worth a value at each,
// with a warning that names the config and the ability; one with none under it is left out. So does a pay or a
// multiplier that is worth nothing at such a level where the one read over gives something, as an ore processor's rate
// of nothing, which took the whole station's income; one under which a level bought takes from what the unit gives
// (`IsLoss`) where the one that it is read over does not, as a step below nothing where the game's own adds; and a
// storage's room that no level bought adds to where the one read over grows, as a step of nothing: a battery's room
// shrank with each level below the stock that it held, or stood at its first level's whatever the levels bought, and
// an ore hopper's cycle grew. One that gives something at every level, if the same at each, is the operator's.
// `top` is the higher of the two configs' tops, since a unit may stand at the game's own while a published top is
// lower, and works there.
void KeepUsableAbilities(Archive& a, std::vector<UnitAbility>& abilities, const std::vector<UnitAbility>& readOver,
                         int top);

// A value at each level.
using ValueAtLevel = std::function<double(int)>;
// Where a pay read over a published config is one that the game cannot use, by the rules that judge a unit's
// abilities above: at `Level` it is worth what the game cannot play (below nothing, no number or past a float) where
// the one read over is worth a value, or nothing where the one read over gives something, or less than at `Before`,
// the level before it, where the one read over gives no less.
struct UnusablePay {
    enum class Why { CannotBePlayed, GivesNothing, Takes };
    Why Problem = Why::CannotBePlayed;
    int Level = 0;
    int Before = 0;
};
// The first of `levels` (each 1 or more) at which the pay `read` is one that the game cannot use against `readOver`,
// the one that it is read over; none where there is none, so that one that gives something at every level, if the
// same at each, is the operator's. The levels must be those at which the pay tells its least and its most, and each
// step at which it may fall.
std::optional<UnusablePay> FirstLevelWhereAPayIsUnusable(const ValueAtLevel& read, const ValueAtLevel& readOver,
                                                         const std::vector<int>& levels);
// The first of `levels` at which a use or a multiplier of one, of which less is the gain, read over a published config
// is worth what the game cannot play (below nothing, no number or past a float) where the one read over is worth a
// value, as an ability's is: a use of nothing, or one that grows, is the operator's.
std::optional<int> FirstLevelWhereAUseIsUnusable(const ValueAtLevel& read, const ValueAtLevel& readOver,
                                                 const std::vector<int>& levels);

// The wait between a level and the next. Its cost, when it has one, is paid in place of the level's price.
struct UnitLockConfig {
    int Level = 0;
    double UnlockTime = 0;
    std::vector<UnitCostRawConfig> UnlockCost = {};

    void Fields(Archive& a);
    std::string ToString() const;
};

// Read over a published config, a cost that prices a step that a unit may buy, from the level that a new one begins at
// (`from`) to below `top`, by none of its series, nor by the unlock cost of a lock at its level (which is paid in its
// place), where the cost read over prices it, keeps the cost read over, with a warning that names the config and the
// step: a series published to begin at level 3, or to end at 0, sold the steps outside it for nothing, and a fourth
// mining module was built with no coins.
void KeepEveryStepPriced(Archive& a, UnitCostConfig& cost, const UnitCostConfig& readOver,
                         const std::vector<UnitLockConfig>& locks, int from, int top);

// What prices the units of a kind, from a unit's config: the first one, at the level that a new one begins at, is
// priced by the unlock cost of its lock there where it has one (`UnitModel::Cost`), else by its cost's first step there
// (`FirstStepPrice`); each further one is the first's times the growth (a module's `PrimaryModifier`) for each of the
// kind already built (`PricesOfTheKind`).
struct PricingOfTheKind {
    int InitialLevel = 0;
    float Growth = 0;
    UnitCostConfig Cost;
    std::vector<UnitLockConfig> Locks;

    double FirstPrice() const;
    PriceFormula Prices(int most) const;
};
// Read over the game's own, a published pricing whose prices of the kind, up to `most` of it, pass what a wallet pays,
// below nothing, no number or past 2^53, where those of the game's own do not, keeps the built-in growth where that
// alone makes them payable, else the built-in member that prices the first one too (the lock's unlock cost at the
// level, or the cost's series), and else the built-in level that a new one begins at too, with a warning for each
// member kept that names `config` and the member: a mining module's first price of 1e15, taken by the cost's own
// judge, priced the fourth at 2.7e19 under the built-in growth. Prices that pass so under the game's own pricing too
// are a config's own concern, as a cost's are.
void KeepPayablePricesOfTheKind(PricingOfTheKind& published, const PricingOfTheKind& builtIn, int most,
                                std::string_view config);

// The highest top level that a config may give a unit, and so the highest level that the game ever saves: a level
// reached under a published top stays in its record under any later top, and the level above it still fits an int.
inline constexpr int kMostLevel = std::numeric_limits<int>::max() / 2;

// The level at which one kept at `level` works under a config whose top is `top`, read over the game's own, whose top
// is `builtInTop` (0 where it has none): a top governs the levels that may be reached, never those that were, so a
// level past a lower published top works where it stands, as far as the game's own top, as the game's own config plays
// it. A unit's level and a crew member's level and rank work so.
constexpr int WorkingLevel(int level, int top, int builtInTop) { return std::min(level, std::max(top, builtInTop)); }

struct UnitConfig {
    // Also the key of the unit's save.
    std::string Id;
    // The id of the template that this config was derived from.
    std::string OriginalId = {};
    int InitialLevel = 0;
    // Set where the saves show that the unit was built: a saved level that tells none, not a number or one below
    // nothing, comes back at it (or at the initial level where that is higher) rather than at the initial level. No
    // config file gives it.
    std::optional<int> LeastBuiltLevel = {};
    // Set where the saves show a wait under way at the unit's level, as a placement under upgrade: a saved lock status
    // that tells none is then that wait's, whatever its time left says. No config file gives it.
    bool WaitUnderWay = false;
    // Governs the levels that may be reached, never those that were: a saved level above it, up to kMostLevel, is
    // shown at it, works at the level that it stands at as far as the game's own top, and is written back as it was,
    // for a config that has it again.
    int MaxLevel = 0;
    std::string Name = {};
    // A format: {0} is the level and {1} the abilities.
    std::string Description = {};
    std::string Image = {};
    UnitCostConfig Cost = {};
    float PrimaryModifier = 0;
    float SecondaryModifier = 0;
    bool IsDowngradable = false;
    UnitCostConfig Refund = {};
    std::vector<UnitAbility> Abilities = {};
    std::vector<UpdateRange> UpdatesRange = {};
    std::vector<UnitLockConfig> UnitLocks = {};
    // The game's own abilities, where a published config is read over them; empty where it is not. No config file
    // gives it.
    std::vector<UnitAbility> BuiltInAbilities = {};
    // The top level of the game's own config, where a published one is read over it; 0 where it is not. A level
    // kept past a lower published top works up to it. No config file gives it.
    int BuiltInMaxLevel = 0;

    void Fields(Archive& a);
};

}  // namespace orbika::balance
