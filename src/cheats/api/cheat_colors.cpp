/*
 * Turns a cheat's colour scheme into a primary and a secondary colour, either a fixed pair or two
 * HTML texts parsed when the scheme is built. Text that fails to parse has already become white by
 * then, so a custom scheme always resolves.
 */
#include "cheats/api/cheat_colors.h"

#include "engine/data/strings.h"
#include "platform/log.h"

namespace orbika::cheats {
namespace {

Color ParseCheatColor(std::string_view text) {
    if (const std::optional<Color> color = ParseHtmlColor(text)) return *color;
    Log::Warning("Couldn't parse cheat color #{}", ToHtmlRgba(Color::White()));
    return Color::White();
}

}  // namespace

CheatColorScheme::CheatColorScheme(std::string_view primary, std::string_view secondary)
    : Scheme(CheatColorSchemes::Custom), Settings{ParseCheatColor(primary), ParseCheatColor(secondary)} {}

std::optional<CheatColorSchemeSettings> CheatColorScheme::Resolve() const {
    using namespace CheatColors;
    switch (Scheme) {
        case CheatColorSchemes::Custom: return Settings;
        // The outer braces make the optional, the inner ones the pair of colours.
        case CheatColorSchemes::RedAndWhite: return {{kRed, kWhite}};
        case CheatColorSchemes::BlueAndWhite: return {{kBlue, kWhite}};
        // White would not read on this green.
        case CheatColorSchemes::GreenAndWhite: return {{kGreen, kBlack}};
        case CheatColorSchemes::OrangeAndBlack: return {{kOrange, kBlack}};
        case CheatColorSchemes::None: break;
    }
    // Reached by None and by any value outside the enum, as the switch has no default.
    Log::Warning("Couldn't find cheat color scheme settings for {}", Scheme);
    return std::nullopt;
}

}  // namespace orbika::cheats
