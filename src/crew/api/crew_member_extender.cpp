/*
 * Derives what rules and windows show of a crew member: the job's key, the price of a revival,
 * need ratios, morale and the portrait. Both need ratios go through ShareOfMaximum, and both
 * morales through MoraleWith, which averages five shares with GetAverage. Portraits come from one
 * shared cache that fills as names are asked for.
 */
#include "crew/api/crew_member_extender.h"

#include <numeric>
#include <unordered_map>

#include "crew/api/crew_member.h"
#include "engine/canvas/sprite.h"
#include "engine/core/world.h"

namespace orbika::crew {
namespace {

struct AvatarCache {
    std::unordered_map<std::string, Sprite> Sprites;
};

// A maximum of 0 or less gives 0 instead of a division by zero. The quotient is not clamped here.
float ShareOfMaximum(float value, const Parameter& need) { return need.MaxValue() > 0 ? value / need.MaxValue() : 0; }

// Comfort and fun are passed in because the two morales differ only there; sleep, food and hygiene
// count at their current level. Shares of 1, 1, 0.5, 0.5 and 0 give 3 / 5 = 0.6.
float MoraleWith(const CrewMember& member, float comfort, float fun) {
    using namespace CrewMemberExtender;
    const float ratios[] = {comfort, fun, GetParameterRatio(member.Sleep), GetParameterRatio(member.Food),
                            GetParameterRatio(member.Hygiene)};
    return GetAverage(ratios);
}

}  // namespace

std::string ECrewMemberOccupationExtender::GetLocalizationKey(ECrewMemberOccupation occupation) {
    switch (occupation) {
        case ECrewMemberOccupation::Astronaut: return "Menus/module_crew_profession_astronaut";
        case ECrewMemberOccupation::Engineer: return "Menus/module_crew_profession_engineer";
        case ECrewMemberOccupation::Officer: return "Menus/module_crew_profession_officer";
        case ECrewMemberOccupation::Pilot: return "Menus/module_crew_profession_pilot";
        case ECrewMemberOccupation::Scientist: return "Menus/module_crew_profession_scientist";
    }
    return {};
}

namespace CrewMemberExtender {

std::string GetJobTitle(const CrewMember& member) {
    return ECrewMemberOccupationExtender::GetLocalizationKey(member.Occupation);
}

double GetRevivalPrice(const CrewMember& member) {
    switch (member.Rarity) {
        case RarityType::Common: return 20;
        case RarityType::Rare: return 60;
        case RarityType::Epic: return 160;
        case RarityType::Legendary: return 440;
    }
    return 0;
}

float GetParameterRatio(const Parameter& need) { return ShareOfMaximum(need.CurrentValue(), need); }

float GetInitialParameterRatio(const Parameter& need) { return ShareOfMaximum(need.InitialValue(), need); }

float GetAverage(std::span<const float> values) {
    // Without this, an empty span would divide 0 by 0 and return NaN.
    if (values.empty()) return 0;
    // The 0.0 makes accumulate add in double; an integer 0 would cut the fraction off at each
    // step.
    return static_cast<float>(std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size()));
}

float GetMorale(const CrewMember& member) {
    return MoraleWith(member, GetParameterRatio(member.Comfort), GetParameterRatio(member.Fun));
}

float GetDeadMorale(const CrewMember& member) {
    return MoraleWith(member, GetInitialParameterRatio(member.Comfort), GetInitialParameterRatio(member.Fun));
}

Sprite GetAvatarSprite(const CrewMember& member) { return GetAvatarSprite(member.IconAssetName); }

Sprite GetAvatarSprite(const std::string& spriteAssetName) {
    const auto [entry, isNew] = Global<AvatarCache>().Sprites.try_emplace(spriteAssetName);
    // Only the first request for a name searches. Whatever Find returns is kept, so a name without
    // a portrait is not searched again either.
    if (isNew) entry->second = Sprite::Find(spriteAssetName);
    return entry->second;
}

}  // namespace CrewMemberExtender
}  // namespace orbika::crew
