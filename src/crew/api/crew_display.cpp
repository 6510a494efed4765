/*
 * Maps rarity, job, morale and module id to sprite paths, colours and translation keys, using
 * fixed tables and branches and keeping no state. The rarity lookups share one guarded conversion
 * to a theme tier, so colour and sprite agree for the same value. Module records are built from a
 * single table, with term keys composed from the id. Unknown input mostly gets a neutral fallback;
 * only the productivity sprite lookup throws.
 */
#include "crew/api/crew_display.h"

#include <stdexcept>

#include "crew/api/crew_module.h"
#include "ui/kit/art.h"
#include "ui/kit/frames.h"
#include "ui/kit/theme.h"

namespace orbika::crew {
namespace {

// The cast relies on theme::Tier numbering its values as RarityType does, so a rarity added or
// moved in one must be matched in the other.
theme::Tier TierOf(RarityType rarity) {
    return IsEnumDefined(rarity) ? static_cast<theme::Tier>(rarity) : theme::Tier::Common;
}

struct ModuleLook {
    std::string_view Id;
    const char* Icon;
    Color Accent;
    // Ending of the "Crew/recruit_" term. A row with only three values, such as command, keeps
    // "any" and so yields "Crew/recruit_any".
    const char* Recruits = "any";
};

// Each id is also part of two term keys: "power" needs "Crew/module_power" and
// "Menus/module_power_main_title". A new row therefore needs its translations too.
constexpr ModuleLook kModuleLooks[] = {
    {"command", "UI/Icons/ui_icn_command", Color::Hex(0x4C8DFF)},
    {"power", "UI/Icons/ui_icn_power", Color::Hex(0xFFC83D), "scientist"},
    {"oxygen", "UI/Icons/ui_icn_oxygen", Color::Hex(0x3DDCFF), "scientist"},
    {"dormitory", "UI/Icons/ui_icn_bed", Color::Hex(0xA98BFF)},
    {"mining", "UI/Icons/ui_icn_mining", Color::Hex(0xFF8A3D), "engineer"},
    {"infirmary", "UI/Icons/ui_icn_health", theme::kRed},
    {"expedition", "UI/Icons/ui_icn_expedition", theme::kBlue},
    {"military", "UI/Icons/ui_icn_strength", theme::kGrey},
    {"social", "UI/Icons/ui_icn_fun", Color::Hex(0xFF6FB5)},
    {"hygiene", "UI/Icons/ui_icn_hygiene", Color::Hex(0x4FE3C1)},
    {"food", "UI/Icons/ui_icn_food", Color::Hex(0x7ED957), "engineer"},
};

}  // namespace

RarityData RarityCollection::GetRarityData(RarityType rarity) {
    // Indexed by the enum's numeric value, so the order must follow RarityType and each defined
    // rarity needs a name here.
    constexpr const char* kNames[] = {"common", "rare", "epic", "legendary"};
    // The frame takes the rarity's colour moved 30% of the way to white: a channel of 0.5 becomes
    // 0.65.
    constexpr float kFramePaleness = 0.3f;

    const std::string name = IsEnumDefined(rarity) ? kNames[static_cast<int>(rarity)] : "unknown";
    const Color color = RarityColorCollection::GetColor(rarity);
    return {
        .nameLocKey = "Crew/rarity_" + name,
        .color = color,
        .avatarBgSprite = RaritySpriteCollection::GetSprite(rarity),
        .avatarMaskSprite = "UI/Crew/portrait_mask",
        .avatarFrameSprite = "UI/Crew/portrait_frame",
        .avatarAdditionalBgSprite = kit::art::kGlow,
        .frameColor = Lerp(color, Color::White(), kFramePaleness),
        .frameForCurrentState = "UI/Crew/portrait_frame_current",
        .backForCurrentState = RaritySpriteCollection::GetSprite(rarity),
    };
}

Color RarityColorCollection::GetColor(RarityType rarity) { return theme::ColorOf(TierOf(rarity)); }

Sprite RaritySpriteCollection::GetSprite(RarityType rarity) { return kit::RaritySprite(TierOf(rarity)); }

Sprite JobSpriteCollection::GetJobSprite(ECrewMemberOccupation job) {
    switch (job) {
        case ECrewMemberOccupation::Astronaut: return "UI/Icons/ui_icn_job_astronaut";
        case ECrewMemberOccupation::Engineer: return "UI/Icons/ui_icn_job_engineer";
        case ECrewMemberOccupation::Scientist: return "UI/Icons/ui_icn_job_scientist";
        default: return "UI/Icons/ui_icn_crew";
    }
}

// The tests run upwards, so each needs just its upper bound. `bestLevel` itself still counts as
// the worst mood, while the later bounds belong to the next icon: 0.25 gives icon 1 by default,
// 0.41 gives icon 3. As `bestLevel` is tested first, raising it to 0.5 makes 0.45 icon 1 as well.
Sprite MoraleSpriteCollection::GetMoraleSprite(float morale, float bestLevel) {
    constexpr float kNormalFrom = 0.41f;
    constexpr float kGoodFrom = 0.61f;
    constexpr float kVeryGoodFrom = 0.81f;

    if (morale <= bestLevel) return "UI/Icons/ui_icn_morale_1";
    if (morale < kNormalFrom) return "UI/Icons/ui_icn_morale_2";
    if (morale < kGoodFrom) return "UI/Icons/ui_icn_morale_3";
    if (morale < kVeryGoodFrom) return "UI/Icons/ui_icn_morale_4";
    return "UI/Icons/ui_icn_morale_5";
}

Sprite MoraleSpriteCollection::DeadSprite() { return "UI/Icons/ui_icn_morale_dead"; }

ModuleDataFactory::ModuleData ModuleDataFactory::GetData(std::string_view id) {
    for (const ModuleLook& look : kModuleLooks) {
        if (look.Id != id) continue;
        const std::string name(id);
        return {
            .moduleId = name,
            .sprite = look.Icon,
            .background = kit::art::kRounded,
            .color = look.Accent,
            .title = "Crew/module_" + name,
            .titleFull = "Menus/module_" + name + "_main_title",
            .moduleType = CrewModuleExtender::GetTypeById(id),
            .recruitDescription = std::string("Crew/recruit_") + look.Recruits,
        };
    }
    // Leaves moduleId empty and moduleType None, which tells this record from a real module's. The
    // id "unassigned" ends up here, as no row carries it.
    return {
        .sprite = "UI/Icons/ui_icn_crew",
        .background = kit::art::kRounded,
        .color = theme::kGrey,
        .title = "Crew/module_none",
        .titleFull = "Crew/module_none",
        .recruitDescription = "Crew/recruit_any",
    };
}

// Gives a bare sprite name without the "UI/Icons/" folder, unlike the other lookups. Callers must
// ask only for these four ids, since "command", though in the module table, throws.
std::string ProductivityDataCollection::GetProductivitySpritePath(std::string_view moduleId) {
    if (moduleId == "power") return "ui_icn_power";
    if (moduleId == "oxygen") return "ui_icn_oxygen";
    if (moduleId == "mining") return "ui_icn_sc";
    if (moduleId == "food") return "ui_icn_food";
    throw std::out_of_range("moduleId");
}

}  // namespace orbika::crew
