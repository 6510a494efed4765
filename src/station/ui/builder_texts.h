#pragma once

#include <string>

#include "engine/canvas/sprite.h"

namespace orbika {
class Image;
class SceneObject;
}  // namespace orbika

// Small things that the builder's windows all say or show alike.
namespace orbika::station {

inline constexpr int kMaximumCommandModuleLevel = 5;
// Takes an empty text: the rank's badge stands beside it.
inline constexpr const char* kStationRankTerm = "Menus/build_station_progress_label";

int CurrentCommandModuleLevel();

// "Mining" of "Mining Bay {0}".
std::string FirstWord(std::string_view text);
// "2/3"
std::string OutOfText(int amount, int total);
// The price behind a coin.
std::string CashText(double price);

// Without a sprite, the image shows nothing rather than a plain box.
void ShowSprite(Image& image, Sprite sprite);
void ShowRank(Image& image, int level);

// Lets the tutorial find the object, unless it can already.
void MarkForTutorial(SceneObject& object, std::string tag);

}  // namespace orbika::station
