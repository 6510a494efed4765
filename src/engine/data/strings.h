#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

// All text is UTF-8.
namespace orbika {

// A format for numbers, dates or composed text that makes no sense.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Characters. Malformed bytes decode as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// Decodes the character at `offset`, which must be inside the text, and moves past it.
char32_t NextCharacter(std::string_view text, size_t& offset);
std::string EncodeUtf8(std::u32string_view characters);
void AppendUtf8(std::string& text, char32_t character);
int CharacterCount(std::string_view text);
// Counted in characters, and cut short where the text ends.
std::string Substring(std::string_view text, int first, int count);

// Case, for the Latin, Greek and Cyrillic alphabets.
char32_t ToUpper(char32_t character);
char32_t ToLower(char32_t character);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
// Capitalises each word. A word that is all capitals stays so.
std::string ToTitleCase(std::string_view text);
// For names and keys: only ASCII letters have a case here.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Blanks. A line of text never breaks at a no-break space.
inline constexpr std::string_view kNoBreakSpace = "\u00A0";
bool IsBlank(std::string_view text);
std::string_view TrimView(std::string_view text);
inline std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

// Parts.
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
// Keeps empty parts, so there is always at least one.
std::vector<std::string> Split(std::string_view text, char separator);
std::vector<std::string> SplitNonEmpty(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// The name after "a" or "an", as it is said: "an EModuleState", whose capital E is said as a letter, "an Ore",
// "a Rarity", "a UnitKind".
std::string WithArticle(std::string_view name);

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA", where the '#' may be missing, or a basic name such as "red".
std::optional<Color> ParseHtmlColor(std::string_view text);
// Capital hexadecimal digits without the '#'.
std::string ToHtmlRgb(Color color);
std::string ToHtmlRgba(Color color);

}  // namespace orbika
