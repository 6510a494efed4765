/*
 * Work on characters decodes UTF-8 into code points, changes them and encodes them again, so
 * malformed bytes come out as U+FFFD. NextCharacter and AppendUtf8 are the two ends of that path,
 * and one table of ranges serves both directions of case. Trimming, splitting, joining and
 * replacing work on the bytes directly. The colour functions turn names and hexadecimal digits
 * into a Color and back.
 */
#include "engine/data/strings.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <charconv>

#include "engine/data/numbers.h"

namespace orbika {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The capitals First, First + Step, ... up to Last, whose small letters lie ToSmall further on.
struct CaseRange {
    int First;
    int Last;
    int Step;
    int ToSmall;

    // With a step of 2, capitals and small letters alternate: from 0x139, 0x13B is a capital and
    // 0x13A is not.
    bool HasCapital(int code) const { return code >= First && code <= Last && (code - First) % Step == 0; }
};

// The first range that fits wins, so order matters. Capital sigma, 0x3A3, stands twice: the range
// with 32 comes first and makes its small letter 0x3C3, while the later entry with 31 only serves
// to take the final sigma, 0x3C2, back to 0x3A3.
constexpr CaseRange kCaseRanges[] = {
    // Latin
    {'A', 'Z', 1, 32},
    {0xC0, 0xD6, 1, 32},
    {0xD8, 0xDE, 1, 32},
    {0x100, 0x12E, 2, 1},
    {0x132, 0x136, 2, 1},
    {0x139, 0x147, 2, 1},
    {0x14A, 0x176, 2, 1},
    {0x178, 0x178, 1, -121},
    {0x179, 0x17D, 2, 1},
    {0x1A0, 0x1A4, 2, 1},
    {0x1AF, 0x1AF, 1, 1},
    {0x1F8, 0x21E, 2, 1},
    {0x1E00, 0x1E94, 2, 1},
    {0x1EA0, 0x1EFE, 2, 1},
    // Greek
    {0x386, 0x386, 1, 38},
    {0x388, 0x38A, 1, 37},
    {0x38C, 0x38C, 1, 64},
    {0x38E, 0x38F, 1, 63},
    {0x391, 0x3A1, 1, 32},
    {0x3A3, 0x3AB, 1, 32},
    {0x3A3, 0x3A3, 1, 31},
    // Cyrillic
    {0x400, 0x40F, 1, 80},
    {0x410, 0x42F, 1, 32},
    {0x460, 0x480, 2, 1},
    {0x48A, 0x4BE, 2, 1},
    {0x4D0, 0x52E, 2, 1},
};

struct NamedColor {
    std::string_view Name;
    uint32_t Rgb;
};

constexpr NamedColor kNamedColors[] = {
    {"white", 0xFFFFFF},  {"black", 0x000000}, {"grey", 0x808080},    {"red", 0xFF0000},
    {"green", 0x008000},  {"lime", 0x00FF00},  {"blue", 0x0000FF},    {"yellow", 0xFFFF00},
    {"orange", 0xFFA500}, {"cyan", 0x00FFFF},  {"magenta", 0xFF00FF}, {"purple", 0x800080},
};

std::string MapCharacters(std::string_view text, char32_t (*map)(char32_t)) {
    std::string result;
    for (size_t offset = 0; offset < text.size();) AppendUtf8(result, map(NextCharacter(text, offset)));
    return result;
}

bool IsSmallLetter(char32_t character) { return ToUpper(character) != character; }

// The apostrophe counts as part of a word, or "don't" would be two words and get a capital T.
bool IsInWord(char32_t character) {
    return IsSmallLetter(character) || ToLower(character) != character || character == '\'';
}

// Clamped first, so that the result always fits two hexadecimal digits. A channel of 0.5 gives
// 127.5, which rounds to 128.
int ChannelByte(float channel) { return RoundToInt(Clamp01(channel) * 255); }

}  // namespace

// Consumes at least one byte on every path, which is what lets the decoding loops end on malformed
// text.
char32_t NextCharacter(std::string_view text, size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset++]);
    // The number of leading one bits is the length of the sequence: 0 for ASCII, 2 to 4 for a lead
    // byte. A single one marks a continuation byte, which cannot start a character.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return kReplacementCharacter;

    // Keeps the payload of the lead byte: five bits for length 2, four for 3, three for 4.
    char32_t character = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks the sequence is not consumed, so it is decoded afresh: E2 followed
        // by 41 gives U+FFFD and then "A".
        if (offset == text.size() || (text[offset] & 0xC0) != 0x80) return kReplacementCharacter;
        character = character << 6 | (text[offset++] & 0x3F);
    }
    constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = character >= 0xD800 && character <= 0xDFFF;
    // Refuses characters written longer than they need to be. C0 80, for one, decodes to 0, which
    // is below the 0x80 that two bytes start at.
    if (character < kSmallestOfLength[length] || character > 0x10FFFF || isSurrogate) return kReplacementCharacter;
    return character;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    for (size_t offset = 0; offset < text.size();) characters += NextCharacter(text, offset);
    return characters;
}

void AppendUtf8(std::string& text, char32_t character) {
    constexpr unsigned kLeads[] = {0, 0xC0, 0xE0, 0xF0};
    // Each comparison that holds adds a continuation byte. U+20AC passes two, so it is written as
    // the lead E2 and then 82 AC.
    const int following = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
    text += static_cast<char>(kLeads[following] | character >> 6 * following);
    for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (character >> 6 * i & 0x3F));
}

std::string EncodeUtf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) AppendUtf8(text, character);
    return text;
}

int CharacterCount(std::string_view text) { return static_cast<int>(DecodeUtf8(text).size()); }

std::string Substring(std::string_view text, int first, int count) {
    const std::u32string characters = DecodeUtf8(text);
    // The start is held within the text because substr throws beyond the end. A negative start
    // becomes 0 without shortening the count, so -1 and 2 on "abc" give "ab".
    return EncodeUtf8(characters.substr(std::min<size_t>(std::max(first, 0), characters.size()), std::max(count, 0)));
}

char32_t ToUpper(char32_t character) {
    const int code = static_cast<int>(character);
    for (const CaseRange& range : kCaseRanges) {
        // Reads the table backwards: a small letter is one that lands on a capital once the shift
        // is taken off, as 97 - 32 = 65 does for "a".
        if (range.HasCapital(code - range.ToSmall)) return code - range.ToSmall;
    }
    return character;
}

char32_t ToLower(char32_t character) {
    const int code = static_cast<int>(character);
    for (const CaseRange& range : kCaseRanges) {
        if (range.HasCapital(code)) return code + range.ToSmall;
    }
    return character;
}

// The parameter type of MapCharacters picks the overload for single characters here, so this does
// not call itself.
std::string ToUpper(std::string_view text) { return MapCharacters(text, ToUpper); }

std::string ToLower(std::string_view text) { return MapCharacters(text, ToLower); }

std::string ToTitleCase(std::string_view text) {
    std::u32string characters = DecodeUtf8(text);
    auto word = std::ranges::find_if(characters, IsInWord);
    while (word != characters.end()) {
        const auto end = std::find_if_not(word, characters.end(), IsInWord);
        // One small letter is enough for the word to be recast, so "XP bOOST" becomes "XP Boost".
        if (std::any_of(word, end, IsSmallLetter)) {
            for (auto letter = word; letter != end; ++letter) *letter = ToLower(*letter);
            *word = ToUpper(*word);
        }
        word = std::find_if(end, characters.end(), IsInWord);
    }
    return EncodeUtf8(characters);
}

// Compares byte by byte, so letters outside ASCII must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    const auto lower = [](char letter) { return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

bool IsBlank(std::string_view text) { return TrimView(text).empty(); }

// The result is a view into the given text and must not outlive it.
std::string_view TrimView(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    // In blank text nothing is found, and the minimum turns npos into removing everything.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    // On empty text npos + 1 wraps to 0, which gives an empty view.
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    // Starts with one part, so empty text gives one empty part, and a separator at the end leaves
    // an empty part after it.
    std::vector<std::string> parts(1);
    for (const char character : text) {
        if (character == separator) {
            parts.emplace_back();
        } else {
            parts.back() += character;
        }
    }
    return parts;
}

std::vector<std::string> SplitNonEmpty(std::string_view text, char separator) {
    std::vector<std::string> parts = Split(text, separator);
    std::erase(parts, "");
    return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        // Compares addresses rather than contents, so a later part that equals the first still
        // gets its separator.
        if (&part != &parts.front()) text += separator;
        text += part;
    }
    return text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // The text is cut after each match, so replacements are not searched again: "aa" to "a" turns
    // "aaa" into "aa". An empty `from` would be found at 0 forever, so it leaves the text
    // unchanged.
    for (size_t found; !from.empty() && (found = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    return result.append(text);
}

std::string WithArticle(std::string_view name) {
    const auto isUpper = [](char letter) { return letter >= 'A' && letter <= 'Z'; };
    // Setting this bit makes an ASCII capital small and leaves small letters as they are.
    const auto lower = [](char letter) { return static_cast<char>(letter | 0x20); };
    bool an = false;
    if (name.size() >= 2 && isUpper(name[1])) {
        // A letter said by its name, as the E of "ECellState" or the X of "XPBoost".
        an = std::string_view("aefhilmnorsx").find(lower(name[0])) != std::string_view::npos;
    } else if (!name.empty()) {
        const std::string_view rest = name.substr(1);
        // A u said as "you", as in "Unit", "User", "Utility", takes "a".
        const bool saysYou = rest.starts_with("ni") || rest.starts_with("s") || rest.starts_with("ti");
        // "Upgrade" therefore takes "an", since "pgrade" has none of the beginnings above.
        an = std::string_view("aeio").find(lower(name[0])) != std::string_view::npos ||
             (lower(name[0]) == 'u' && !saysYou);
    }
    return fmt::format("{} {}", an ? "an" : "a", name);
}

std::optional<Color> ParseHtmlColor(std::string_view text) {
    for (const auto& [name, rgb] : kNamedColors) {
        if (EqualsIgnoreCase(text, name)) return Color::Hex(rgb);
    }
    if (text.starts_with('#')) text.remove_prefix(1);

    std::string digits;
    const bool isShort = text.size() == 3 || text.size() == 4;
    // Short forms double each digit, so "F80" becomes "FF8800", and the next line makes it opaque.
    for (const char digit : text) digits.append(isShort ? 2 : 1, digit);
    if (digits.size() == 6) digits += "FF";
    if (digits.size() != 8) return std::nullopt;

    uint32_t rgba = 0;
    const char* end = digits.data() + digits.size();
    // Reading stops at the first character that is not a hexadecimal digit, so stopping before the
    // end means the text is no colour.
    if (std::from_chars(digits.data(), end, rgba, 16).ptr != end) return std::nullopt;
    // The low byte is the alpha and the three above it are the colour.
    return Color::Hex(rgba >> 8, static_cast<float>(rgba & 255) / 255);
}

std::string ToHtmlRgb(Color color) {
    return fmt::format("{:02X}{:02X}{:02X}", ChannelByte(color.R), ChannelByte(color.G), ChannelByte(color.B));
}

std::string ToHtmlRgba(Color color) { return fmt::format("{}{:02X}", ToHtmlRgb(color), ChannelByte(color.A)); }

}  // namespace orbika
