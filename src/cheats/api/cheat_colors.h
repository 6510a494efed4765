#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/data/enums.h"

namespace orbika::cheats {

enum class CheatColorSchemes { None, Custom, RedAndWhite, BlueAndWhite, GreenAndWhite, OrangeAndBlack };
ORBIKA_ENUM(CheatColorSchemes, None, Custom, RedAndWhite, BlueAndWhite, GreenAndWhite, OrangeAndBlack)

namespace CheatColors {

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0.196f, 0.196f, 0.196f, 1};
inline constexpr Color kRed{1, 0.2f, 0.3f, 1};
inline constexpr Color kBlue{0.2f, 0.8f, 0.95f, 1};
inline constexpr Color kGreen{0.2f, 0.95f, 0.52f, 1};
inline constexpr Color kOrange{1, 0.5f, 0.125f, 1};

}  // namespace CheatColors

struct CheatColorSchemeSettings {
    Color PrimaryColor;
    Color SecondaryColor;

    bool operator==(const CheatColorSchemeSettings&) const = default;
};

// The colours of a class or an entry in the console: a named scheme, or two HTML colours.
struct CheatColorScheme {
    constexpr CheatColorScheme(CheatColorSchemes scheme) : Scheme(scheme) {}
    // A text that is no colour is warned of, and gives white.
    CheatColorScheme(std::string_view primary, std::string_view secondary);

    // Nothing, and a warning, for a scheme that has no colours.
    std::optional<CheatColorSchemeSettings> Resolve() const;

    CheatColorSchemes Scheme;
    CheatColorSchemeSettings Settings;
};

}  // namespace orbika::cheats
