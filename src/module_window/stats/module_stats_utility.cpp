/*
 * Builds the rich-text pieces and stat lines of the module window: icon tags and units for
 * abilities, and the present value against the next level's for the upgrade popup. Ability lookups
 * share one constant table, while stat lines take their sprite from the icon list the caller
 * passes in. GetModuleStatData picks the builder for a stat, and the builders start from the same
 * labelled line, to which the power and equipment ones add a value. Nothing is kept between calls,
 * so their order doesn't matter.
 */
#include "module_window/stats/module_stats_utility.h"

#include <climits>
#include <cmath>

#include "framework/format/string_formatter.h"
#include "framework/services/localization.h"
#include "station/api/module.h"

namespace orbika::module_window::ModuleStatsUtility {
namespace {

using balance::EAbilityType;
using station::EModuleType;

// One row of kLooks. StatIcon and Unit must not be null, because they are turned into std::string
// without a test; only EquipmentIcon may be null.
struct AbilityLook {
    EAbilityType Type;
    const char* StatIcon;
    // Null when it is the stat icon.
    const char* EquipmentIcon;
    const char* Unit;
};

constexpr const char* kPower = "<sprite=\"ui_icn_power_48\" index=0>";
// Has no row in kLooks, since it hangs on the active flag and not on the type alone.
constexpr const char* kPowerDimmed = "<sprite=\"ui_icn_power_48\" index=1 color=#FFFFFF4D>";
constexpr const char* kOxygen = "<sprite=\"ui_icn_oxygen_s\" index=1>";
constexpr const char* kStock = "<sprite=\"ui_icn_increase_stock_48\" index=0>";
constexpr const char* kCrew = "<sprite=\"ui_icn_crew_list_s\" index=0>";
constexpr const char* kSpeed = "<sprite=\"ui_icn_increase_production_speed\" index=0>";
constexpr const char* kApple = "<sprite=\"ui_icn_apple_48\" index=0>";
constexpr const char* kCash = "<sprite=\"ui_icn_sc\" index=0>";
constexpr const char* kFun = "<sprite=\"ui_icn_fun_c\" index=0>";
constexpr const char* kComfort = "<sprite=\"ui_icn_comfort_s\" index=0>";
constexpr const char* kHygiene = "<sprite=\"ui_icn_hygiene_s\" index=0>";
constexpr const char* kZzz = "<sprite=\"ui_icn_emoji_zzz\" index=0>";
constexpr const char* kHealth = "<sprite=\"ui_icn_health_negative_c\" index=0>";

// A type has one row, and the first match wins, so a second row for it would have no effect. A
// type left out reads "[NONE]" for icon and unit alike, while a row with an empty unit, such as
// Sleep's, adds no unit at all.
constexpr AbilityLook kLooks[] = {
    {EAbilityType::None, kNone, nullptr, ""},
    {EAbilityType::AccommodationConsumer, kCrew, nullptr, "s"},
    {EAbilityType::AccommodationProvider, kCrew, nullptr, "s"},
    {EAbilityType::Booster, "<sprite=\"ui_icn_boost\" index=0>", nullptr, "s"},
    {EAbilityType::CycleTime, "<sprite=\"ui_icn_clock_xxs\" index=0>", nullptr, "s"},
    {EAbilityType::ProductionBuff, "<sprite=\"ui_icn_production_buff_c\" index=0>", nullptr, ""},
    {EAbilityType::SleepBuff, kZzz, "<sprite=\"ui_icn_sleep_c\" index=0>", ""},
    {EAbilityType::InteractionPoints, "<sprite=\"icn_crew_max_number\" index=0>", nullptr, ""},
    {EAbilityType::InteractionTime, kNone, kSpeed, "s"},
    {EAbilityType::ComfortConsumer, kComfort, nullptr, ""},
    {EAbilityType::ComfortProvider, kComfort, nullptr, ""},
    {EAbilityType::FunComfort, "<sprite=\"ui_icn_fun_c\" index=0><sprite=\"ui_icn_comfort_s\" index=0>", nullptr, ""},
    {EAbilityType::FunConsumer, kFun, nullptr, ""},
    {EAbilityType::FunProvider, kFun, nullptr, ""},
    {EAbilityType::HealthImpactPositive, kHealth, nullptr, ""},
    {EAbilityType::HealthImpactNegative, kHealth, nullptr, ""},
    {EAbilityType::HygieneImpactPositive, kNone, kHygiene, ""},
    {EAbilityType::HygieneImpactNegative, kNone, kHygiene, ""},
    {EAbilityType::OxygenAccumulation, kStock, nullptr, ""},
    {EAbilityType::OxygenProduction, kOxygen, nullptr, "/m"},
    {EAbilityType::OxygenConsumption, kOxygen, nullptr, ""},
    {EAbilityType::PowerAccumulation, kStock, nullptr, ""},
    {EAbilityType::PowerProduction, kPower, nullptr, "/m"},
    {EAbilityType::PowerConsumption, kPower, nullptr, "/m"},
    {EAbilityType::FoodAccumulation, kStock, nullptr, ""},
    {EAbilityType::FoodProduction, kApple, nullptr, "/m"},
    {EAbilityType::FoodConsumption, kStock, nullptr, ""},
    {EAbilityType::Sleep, kZzz, nullptr, ""},
    {EAbilityType::CurrencyProduction, kCash, nullptr, "/m"},
    {EAbilityType::ProductionTime, kSpeed, nullptr, "/m"},
    {EAbilityType::SupplyBoost,
     "<sprite=\"ui_icn_power_48\" index=0><sprite=\"ui_icn_oxygen_s\" index=1><sprite=\"ui_icn_apple_48\" index=0>",
     nullptr, "%"},
    {EAbilityType::MiningBoost, "<sprite=\"ui_icn_mining\" index=0>", nullptr, "%"},
    {EAbilityType::OfflineBoost, kCash, nullptr, "%"},
};

// Null for a type without a row, so callers test the result. The pointer leads into the static
// table and stays valid.
const AbilityLook* LookOf(EAbilityType type) {
    for (const AbilityLook& look : kLooks) {
        if (look.Type == type) return &look;
    }
    return nullptr;
}

std::string Hint(framework::ILocalization& localization, const char* icon, const char* key) {
    return std::string(icon) + " " + localization.GetTranslation(key);
}

// Leaves StatValue empty: the power and equipment builders fill it in, the three count builders
// return it as it is.
ModuleStatsData Labelled(EModuleStat stat, const ModuleStatIcons& icons, framework::ILocalization& localization,
                         const char* key) {
    return {GetStatSprite(stat, icons), localization.GetTranslation(key), {}};
}

}  // namespace

std::string GetStatSpriteString(EAbilityType type, bool isActive) {
    // Only production and consumption have a dimmed form; an inactive PowerAccumulation keeps its
    // normal icon.
    if (!isActive && (type == EAbilityType::PowerProduction || type == EAbilityType::PowerConsumption)) {
        return kPowerDimmed;
    }
    const AbilityLook* look = LookOf(type);
    return look ? look->StatIcon : kNone;
}

std::string GetEquipmentAbilitySpriteString(EAbilityType type) {
    const AbilityLook* look = LookOf(type);
    if (!look) return kNone;
    // SleepBuff has an icon of its own for equipment, while Booster falls back on its stat icon.
    return look->EquipmentIcon ? look->EquipmentIcon : look->StatIcon;
}

std::string GetMeasurementUnitString(EAbilityType type) {
    const AbilityLook* look = LookOf(type);
    return look ? look->Unit : kNone;
}

Sprite GetStatSprite(EModuleStat stat, const ModuleStatIcons& icons) {
    // The first pair for a stat wins. A stat missing from the list gives a default-made sprite,
    // and its line still gets the label.
    for (const ModuleStatIconPair& pair : icons) {
        if (pair.statType == stat) return pair.abilitySprite;
    }
    return {};
}

std::optional<ModuleStatsData> GetModuleStatData(const station::IModule& module, EModuleStat stat,
                                                 const ModuleStatIcons& icons, framework::ILocalization& localization) {
    switch (stat) {
        case EModuleStat::PowerConsumption: return GetPowerConsumptionStat(module, icons, localization);
        case EModuleStat::EquipmentMaxLevel: return GetEquipmentMaxLevelStat(module, icons, localization);
        case EModuleStat::CrewSlots: return GetModuleCrewSlotStat(icons, localization);
        case EModuleStat::ShuttlesMaxCount: return GetShuttlesMaxCountStat(icons, localization);
        case EModuleStat::ModulesMaxCount: return GetModulesMaxCountStat(icons, localization);
    }
    // Reached only by a value outside the enumeration, such as one cast from a number.
    return std::nullopt;
}

// Sets the use now against the use one level up. With 12.7 now and 15.2 next, both are floored and
// the text is "-12", the red arrow and a red "-15/m"; at the maximum level it is just "-12/m".
ModuleStatsData GetPowerConsumptionStat(const station::IModule& module, const ModuleStatIcons& icons,
                                        framework::ILocalization& localization) {
    // Whole uses, as the module window's line writes them: a published use past an int reads as it is ("-3G/m").
    using framework::ModifiedStringFormatter::ToWholeFigure;
    const double current = std::floor(static_cast<float>(module.GetAbilityValueByType(EAbilityType::PowerConsumption)));
    // The sign hangs on the floored figure, so a use of 0.6 reads "0" and not "-0".
    std::string value = current >= 1 ? "-" : "";
    if (module.IsMaxLevel()) {
        value += ToWholeFigure(current) + "/m";
    } else {
        double next = current;
        for (const balance::UnitAbility& ability : module.ModuleAbilities()) {
            if (ability.Type != EAbilityType::PowerConsumption) continue;
            // Asked for only below the maximum level, so Level() + 1 doesn't run past the last
            // one. The first matching ability decides.
            next = std::floor(module.GetAbilityValueByLevel(ability, module.Level() + 1));
            break;
        }
        // A rank that uses more is drawn in red; one that uses less, as a published config may give, is a gain.
        const bool less = next < current;
        // The colour constants already hold "color=", so the template adds only the angle
        // brackets.
        value += fmt::format("{} {} <{}>", ToWholeFigure(current), less ? kGreenArrow : kRedArrow,
                             less ? kGreenColor : kRedColor) +
                 fmt::format("-{}/m</color>", ToWholeFigure(next));
    }
    ModuleStatsData data =
        Labelled(EModuleStat::PowerConsumption, icons, localization, "Menus/module_upgrade_power_consumtion");
    data.StatValue = std::move(value);
    return data;
}

// An entry tells which module level an equipment level needs, so the equipment level just before
// it is the cap until the module gets there. For a module at level 2 of 5, an entry for equipment
// level 11 that needs module level 3 makes the current cap 10, and one for level 21 that needs 4
// makes the next cap 20. The line then reads 10, the green arrow, 20.
ModuleStatsData GetEquipmentMaxLevelStat(const station::IModule& module, const ModuleStatIcons& icons,
                                         framework::ILocalization& localization) {
    const int level = module.Level();
    const int maximum = module.MaximumLevel();
    int current = 0;
    // Stands for "no next cap found". Being lower than any real level, it also serves as the start
    // of the maximum taken below.
    int next = INT_MIN;
    for (const auto& [unit, config] : module.EquipmentConfigs()) {
        // At the maximum level no requirement lies ahead, so the largest MaxLevel among the
        // equipment is shown alone.
        if (module.IsMaxLevel()) {
            next = std::max(next, config->MaxLevel);
            continue;
        }
        // The caps are the ranks', whatever level the equipment stands at: one bought past them under a published
        // config that opened its levels sooner still looks ahead to the same caps.
        for (const station::EquipmentUpgradeRequirement& entry : config->EquipmentUpgradeRequirements) {
            // Only a local requirement on this module's own type counts; others don't tell what
            // this module's level unlocks.
            const auto local = std::ranges::find_if(entry.Requirements, [&](const station::Requirement& requirement) {
                return requirement.ModuleType == module.ModuleType() &&
                       requirement.Scope == station::ERequirementScope::Local;
            });
            if (local == entry.Requirements.end()) continue;
            if (local->Level == level + 1) {
                current = entry.ForLevel - 1;
                // The next module level is the last, so there is no level after it whose entry
                // could set the cap, and the equipment's own maximum takes its place. At level 4
                // of 5 with a MaxLevel of 50, next becomes 50.
                if (level + 1 == maximum) {
                    next = config->MaxLevel;
                    break;
                }
            } else if (local->Level == level + 2) {
                next = entry.ForLevel - 1;
            }
        }
    }

    ModuleStatsData data =
        Labelled(EModuleStat::EquipmentMaxLevel, icons, localization, "Menus/module_upgrade_equipment_max_level");
    // Without equipment, or without a requirement beyond the next level, there is no cap to look forward to.
    if (next == INT_MIN) {
        data.StatValue = std::to_string(current);
    } else if (module.IsMaxLevel() || current == next) {
        data.StatValue = std::to_string(next);
    } else {
        data.StatValue = CountAndNext(current, next);
    }
    return data;
}

ModuleStatsData GetModuleCrewSlotStat(const ModuleStatIcons& icons, framework::ILocalization& localization) {
    return Labelled(EModuleStat::CrewSlots, icons, localization, "Menus/module_upgrade_crew_count");
}

ModuleStatsData GetShuttlesMaxCountStat(const ModuleStatIcons& icons, framework::ILocalization& localization) {
    return Labelled(EModuleStat::ShuttlesMaxCount, icons, localization, "Menus/module_upgrade_shuttle_count");
}

ModuleStatsData GetModulesMaxCountStat(const ModuleStatIcons& icons, framework::ILocalization& localization) {
    return Labelled(EModuleStat::ModulesMaxCount, icons, localization, "Menus/module_upgrade_module_count");
}

// The two templates differ because kRedColor carries its "color=" prefix and gainColor is the bare
// hex value. A gain uses it twice, for the arrow and for the text; a loss doesn't use it.
std::string NextLevelValue(std::string_view text, bool isLoss, std::string_view gainColor) {
    if (isLoss) return fmt::format("{} <{}>{}</color>", kLossArrow, kRedColor, text);
    return fmt::format("<sprite=\"ui_icn_upgrade_arrow_15x21\" index=0 color={0}> <color={0}>{1}</color>", gainColor,
                       text);
}

std::string CountAndNext(int current, int next) {
    if (current == next) return std::to_string(current);
    // A lower number is taken as a loss, so this suits only figures where more is better.
    return fmt::format("{} {}", current, NextLevelValue(std::to_string(next), next < current, kGreenHex));
}

// The texts are translated on each call and not kept, so the list has to be asked for again after
// a change of language.
std::vector<std::string> GetEquipmentStatsHintStrings(const station::IModule& module,
                                                      framework::ILocalization& localization) {
    constexpr const char* kConsumption = "Menus/module_upgrade_power_consumtion";
    const auto hint = [&](const char* icon, const char* key) { return Hint(localization, icon, key); };
    switch (module.ModuleType()) {
        case EModuleType::CommandModule: return {hint(kPower, kConsumption)};
        case EModuleType::PowerModule:
            return {hint(kPower, "Menus/stat_hint_power_prod"), hint(kStock, "Menus/stat_hint_power_storadge"),
                    hint(kPower, kConsumption)};
        case EModuleType::OxygenModule:
            return {hint(kOxygen, "Menus/stat_hint_oxygen_prod"), hint(kStock, "Menus/stat_hint_oxygen_storadge"),
                    hint(kPower, kConsumption)};
        case EModuleType::DormitoryModule:
            return {hint(kCrew, "Menus/stat_hint_crew_capacity"), hint(kPower, kConsumption),
                    hint(kOxygen, "Menus/stat_hint_oxygen_cons")};
        case EModuleType::MiningModule:
            return {hint(kCash, "Menus/stat_hint_sc_prod"), hint(kSpeed, "Menus/stat_hint_prod_time"),
                    hint(kPower, kConsumption)};
        case EModuleType::SocialModule:
            return {hint(kFun, "Menus/stat_hint_fun_prod"), hint(kCrew, "Menus/stat_hint_crew_capacity"),
                    hint(kPower, kConsumption)};
        case EModuleType::HygieneModule: return {hint(kSpeed, "Menus/stat_hint_prod_time")};
        case EModuleType::FoodModule:
            return {hint(kApple, "Menus/stat_hint_food_prod"), hint(kSpeed, "Menus/stat_hint_prod_time"),
                    hint(kPower, kConsumption)};
        default: return {};
    }
}

}  // namespace orbika::module_window::ModuleStatsUtility
