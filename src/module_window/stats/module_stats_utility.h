#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "balance/api/unit_config.h"
#include "engine/canvas/sprite.h"

namespace orbika::framework {
class ILocalization;
}
namespace orbika::station {
class IModule;
}

namespace orbika::module_window {

// One line of the upgrade popup's list of what the next level brings.
struct ModuleStatsData {
    Sprite StatSprite;
    std::string StatDescription;
    std::string StatValue;
};

enum class EModuleStat { PowerConsumption, EquipmentMaxLevel, CrewSlots, ShuttlesMaxCount, ModulesMaxCount };

struct ModuleStatIconPair {
    EModuleStat statType{};
    Sprite abilitySprite;
};
using ModuleStatIcons = std::vector<ModuleStatIconPair>;

// Turns module and equipment data into the rich-text pieces that the module window shows.
namespace ModuleStatsUtility {

inline constexpr const char* kNone = "[NONE]";
inline constexpr const char* kRedColor = "color=#FD4C24FF";
inline constexpr const char* kGreenHex = "#0EE04DFF";
inline constexpr const char* kGreenColor = "color=#0EE04DFF";
inline constexpr const char* kDimmedColor = "#FFFFFF4D";
inline constexpr const char* kRedArrow = "<sprite=\"ui_icn_upgrade_arrow_15x21\" index=0 color=#FD4C24FF>";
inline constexpr const char* kGreenArrow = "<sprite=\"ui_icn_upgrade_arrow_15x21\" index=0 color=#0EE04DFF>";
// The game's mark of a worse outcome, in its own red.
inline constexpr const char* kLossArrow = "<sprite=\"ui_icn_arrow_down\" index=0>";

// The icon tag of an ability among a module's stats; `isActive` dims the power icons when false.
std::string GetStatSpriteString(balance::EAbilityType type, bool isActive);
std::string GetEquipmentAbilitySpriteString(balance::EAbilityType type);
// "s", "/m", "%" or nothing.
std::string GetMeasurementUnitString(balance::EAbilityType type);

Sprite GetStatSprite(EModuleStat stat, const ModuleStatIcons& icons);
// Empty for a value that names no stat. The counts come without a value, which their caller writes.
std::optional<ModuleStatsData> GetModuleStatData(const station::IModule& module, EModuleStat stat,
                                                 const ModuleStatIcons& icons, framework::ILocalization& localization);
ModuleStatsData GetPowerConsumptionStat(const station::IModule& module, const ModuleStatIcons& icons,
                                        framework::ILocalization& localization);
ModuleStatsData GetEquipmentMaxLevelStat(const station::IModule& module, const ModuleStatIcons& icons,
                                         framework::ILocalization& localization);
ModuleStatsData GetModuleCrewSlotStat(const ModuleStatIcons& icons, framework::ILocalization& localization);
ModuleStatsData GetShuttlesMaxCountStat(const ModuleStatIcons& icons, framework::ILocalization& localization);
ModuleStatsData GetModulesMaxCountStat(const ModuleStatIcons& icons, framework::ILocalization& localization);

// A next level's value after its mark: a gain in `gainColor` ("#RRGGBB[AA]") after the upgrade arrow, a loss in red
// after the down arrow.
std::string NextLevelValue(std::string_view text, bool isLoss, std::string_view gainColor);

// "current, a green arrow, next in green" for more, "current, the down arrow, next in red" for fewer, or the number
// alone when the two agree.
std::string CountAndNext(int current, int next);

// The explanations of a module's stat icons; empty for a type that has none.
std::vector<std::string> GetEquipmentStatsHintStrings(const station::IModule& module,
                                                      framework::ILocalization& localization);

}  // namespace ModuleStatsUtility
}  // namespace orbika::module_window
