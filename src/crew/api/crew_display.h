#pragma once

#include <string>
#include <string_view>

#include "crew/api/occupation.h"
#include "crew/api/vocabulary.h"
#include "engine/canvas/sprite.h"
#include "station/api/module_type.h"

// The pictures, colours and terms that stand for a rarity, a job, a mood and a module.
namespace orbika::crew {

struct RarityData {
    std::string nameLocKey;
    // Of the name.
    Color color;
    Sprite avatarBgSprite;
    Sprite avatarMaskSprite;
    Sprite avatarFrameSprite;
    Sprite avatarAdditionalBgSprite;
    Color frameColor;
    // For the member who has the seat in question.
    Sprite frameForCurrentState;
    Sprite backForCurrentState;
};

namespace RarityCollection {
// A plain entry for a value that is no rarity.
RarityData GetRarityData(RarityType rarity);
}  // namespace RarityCollection

// In these two a value that is no rarity counts as common.
namespace RarityColorCollection {
Color GetColor(RarityType rarity);
}
namespace RaritySpriteCollection {
Sprite GetSprite(RarityType rarity);
}

namespace JobSpriteCollection {
// Good at any size. Officers and pilots get the plain crew icon.
Sprite GetJobSprite(ECrewMemberOccupation job);
}  // namespace JobSpriteCollection

namespace MoraleSpriteCollection {
// Morale runs from 0 to 1, and is very bad up to `bestLevel`.
Sprite GetMoraleSprite(float morale, float bestLevel = 0.25f);
Sprite DeadSprite();
}  // namespace MoraleSpriteCollection

namespace ModuleDataFactory {

struct ModuleData {
    std::string moduleId;
    Sprite sprite;
    Sprite background;
    Color color;
    // Terms: short, full, and who works best there.
    std::string title;
    std::string titleFull;
    station::EModuleType moduleType = station::EModuleType::None;
    std::string recruitDescription;
};

// By the crew module's id, such as "power". Any other text gives the record for "off station".
ModuleData GetData(std::string_view id);

}  // namespace ModuleDataFactory

namespace ProductivityDataCollection {
// The inline sprite of what a module makes. Throws std::out_of_range for a module without seats.
std::string GetProductivitySpritePath(std::string_view moduleId);
}  // namespace ProductivityDataCollection

}  // namespace orbika::crew
