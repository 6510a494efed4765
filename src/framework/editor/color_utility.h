#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"

// Colours by their everyday names, such as "cloudy blue", from assets/Colors/Names.txt. A name may have any case, and
// underscores for its blanks; an unknown one gives black.
namespace orbika::framework::ColorUtility {

bool TryGetColor(std::string_view color, Color& outputColor);
Color GetColor(std::string_view color);
// The name of the nearest colour, whatever the alpha.
std::string FindColor(Color color);

}  // namespace orbika::framework::ColorUtility
