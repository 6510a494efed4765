#pragma once

#include <span>

#include "crew/api/vocabulary.h"

namespace orbika {
class Sprite;
}

namespace orbika::crew {

class Parameter;

// What rules and windows derive from a crew member.
namespace CrewMemberExtender {

// The term of the member's job.
std::string GetJobTitle(const CrewMember& member);
// In soft currency. `CrewService::GetRevivalPrice` also knows when it is waived.
double GetRevivalPrice(const CrewMember& member);

// A need's level, or its level after a revival, as a share of its maximum.
float GetParameterRatio(const Parameter& need);
float GetInitialParameterRatio(const Parameter& need);
float GetAverage(std::span<const float> values);
// From 0 to 1: the mean of all needs but health.
float GetMorale(const CrewMember& member);
// The morale that a revival would bring back.
float GetDeadMorale(const CrewMember& member);

// The portrait; none for a name that leads nowhere.
Sprite GetAvatarSprite(const CrewMember& member);
Sprite GetAvatarSprite(const std::string& spriteAssetName);

}  // namespace CrewMemberExtender
}  // namespace orbika::crew
