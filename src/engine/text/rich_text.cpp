/*
 * Reads markup in one pass into parallel lists of characters and formats, with sprites and links
 * held apart and referred to by index. The reader carries a current format, which opening tags
 * change and closing tags partly restore, and stamps it on each character it appends. A tag that
 * cannot be read leaves the format alone, and its source is appended as words.
 */
#include "engine/text/rich_text.h"

#include <charconv>
#include <cmath>

#include "engine/data/strings.h"
#include "engine/text/font.h"

namespace orbika {
namespace {

// Stands in Codes for a sprite, so that it has an index and a format like a character. ToPlainText
// removes it by value.
constexpr char32_t kSpriteCode = 0xFFFC;
constexpr float kLargestSizeTag = 1000;

// `name` or `name=value`: the first of a tag names the tag itself.
struct TagField {
    std::string_view Name;
    std::string_view Value;
};

// Splits what stands between the angle brackets; none when it is malformed.
std::vector<TagField> SplitTag(std::string_view tag) {
    // The fields are views into the markup and hold no copies. For example, sprite="a b" index=2
    // gives the pairs sprite, a b and index, 2.
    std::vector<TagField> fields;
    const auto takeUntil = [&](std::string_view stops) {
        // With no stop left, find_first_of gives npos and the whole rest is taken.
        const std::string_view taken = tag.substr(0, tag.find_first_of(stops));
        tag.remove_prefix(taken.size());
        return taken;
    };
    const auto skip = [&](char expected) {
        const bool found = tag.starts_with(expected);
        if (found) tag.remove_prefix(1);
        return found;
    };

    while (!tag.empty()) {
        TagField field{.Name = takeUntil("= ")};
        // Reached by a leading space or by an equals sign without a name.
        if (field.Name.empty()) return {};
        if (skip('=')) {
            const bool quoted = skip('"');
            field.Value = takeUntil(quoted ? "\"" : " ");
            if (quoted && !skip('"')) return {};
        }
        fields.push_back(field);
        while (skip(' ')) {
        }
    }
    return fields;
}

template <class Number>
std::optional<Number> ReadTagNumber(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must use up the text: "12" is read, while "12px" and an empty value are not.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// Reads markup from left to right, keeping for each kind of tag the formats to go back to when it closes.
class MarkupReader {
public:
    RichText Read(std::string_view markup) {
        while (!markup.empty()) {
            // Looks for either bracket, so an opening one that meets another before its close is
            // not taken for a tag.
            const size_t end = markup.front() == '<' ? markup.find_first_of("<>", 1) : markup.npos;
            if (end != markup.npos && markup[end] == '>' && ReadTag(markup.substr(1, end - 1))) {
                markup.remove_prefix(end + 1);
                continue;
            }
            // The search starts at 1 so that a bracket that failed as a tag is consumed as a word
            // and the loop moves on. Cutting at an ASCII character cannot split a UTF-8 sequence.
            const std::string_view words = markup.substr(0, markup.find('<', 1));
            Append(words);
            markup.remove_prefix(words.size());
        }
        // Moves the text out, so a reader serves for one text.
        return std::move(_text);
    }

    RichText ReadPlain(std::string_view words) {
        Append(words);
        return std::move(_text);
    }

private:
    enum Kind { kColor, kSize, kFont, kLink, kKindCount };

    static std::optional<Kind> KindOf(std::string_view name) {
        if (name == "color") return kColor;
        if (name == "size") return kSize;
        // Both tags share one stack, so closing either of them ends the one opened last.
        if (name == "font" || name == "b") return kFont;
        if (name == "link") return kLink;
        return std::nullopt;
    }

    void Append(std::string_view words) {
        for (const char32_t code : DecodeUtf8(words)) {
            // Windows line ends become plain line feeds.
            if (code != '\r') _text.Codes.push_back(code);
        }
        // Gives the current format to the new characters and keeps both lists equally long.
        _text.Formats.resize(_text.Codes.size(), _format);
    }

    bool ReadTag(std::string_view tag) {
        if (tag.starts_with('/')) return Close(tag.substr(1));
        const std::vector<TagField> fields = SplitTag(tag);
        if (fields.empty()) return false;
        if (fields[0].Name == "sprite") return AddSprite(fields);

        const std::optional<Kind> kind = KindOf(fields[0].Name);
        // Saved before Open changes the format, but pushed only after it succeeds, so a malformed
        // tag leaves no entry behind.
        const CharacterFormat before = _format;
        if (!kind || fields.size() > 1 || !Open(*kind, fields[0])) return false;
        _outer[*kind].push_back(before);
        return true;
    }

    bool Open(Kind kind, const TagField& tag) {
        if (tag.Name == "b") {
            _format.Font = FontWeight::ExtraBold;
            return true;
        }
        if (tag.Value.empty()) return false;
        switch (kind) {
            case kColor: return OpenColor(tag.Value);
            case kSize: return OpenSize(tag.Value);
            case kFont: _format.Font = Font::WeightOf(tag.Value); return true;
            default:
                // The size before the insertion is the index of the new link.
                _format.Link = static_cast<int>(_text.Links.size());
                _text.Links.emplace_back(tag.Value);
                return true;
        }
    }

    bool OpenColor(std::string_view value) {
        const std::optional<Color> color = ParseHtmlColor(value);
        if (color) _format.Tint = color;
        return color.has_value();
    }

    bool OpenSize(std::string_view value) {
        const bool isPercent = value.ends_with('%');
        const std::optional<float> size = ReadTagNumber<float>(value.substr(0, value.size() - isPercent));
        // Written as a negated range so that "nan", which from_chars accepts, is refused as well.
        if (!size || !(*size > 0 && *size <= kLargestSizeTag)) return false;
        // At a text size of 40, "50%" stores 0.5 and 0 and gives 20, while "30" stores 0 and 30
        // and gives 30. A percentage refers to the text size and not to an enclosing size tag.
        _format.SizeFactor = isPercent ? *size / 100 : 0;
        _format.SizeOffset = isPercent ? 0 : *size;
        return true;
    }

    bool Close(std::string_view name) {
        const std::optional<Kind> kind = KindOf(name);
        if (!kind) return false;
        // A stray closing tag is swallowed without effect.
        if (_outer[*kind].empty()) return true;

        const CharacterFormat outer = _outer[*kind].back();
        _outer[*kind].pop_back();
        // Restores just the part that this kind governs, so tags may cross: when a color closes
        // inside a size opened after it, the size holds on.
        if (kind == kColor) _format.Tint = outer.Tint;
        if (kind == kFont) _format.Font = outer.Font;
        if (kind == kLink) _format.Link = outer.Link;
        if (kind == kSize) {
            _format.SizeFactor = outer.SizeFactor;
            _format.SizeOffset = outer.SizeOffset;
        }
        return true;
    }

    static bool ReadSpriteField(const TagField& field, InlineSprite& sprite) {
        if (field.Name == "index") {
            // A missing or unreadable index becomes -1, which rejects the whole tag, as does an
            // unknown field below.
            sprite.Index = ReadTagNumber<int>(field.Value).value_or(-1);
            return sprite.Index >= 0;
        }
        if (field.Name == "color") {
            const std::optional<Color> color = ParseHtmlColor(field.Value);
            sprite.Tint = color.value_or(Color::White());
            return color.has_value();
        }
        if (field.Name == "sprite") sprite.Sheet = field.Value;
        if (field.Name == "name") sprite.Name = field.Value;
        if (field.Name == "tint") sprite.TakesTextColor = field.Value != "0";
        return field.Name == "sprite" || field.Name == "name" || field.Name == "tint";
    }

    bool AddSprite(const std::vector<TagField>& fields) {
        InlineSprite sprite;
        for (const TagField& field : fields) {
            if (!ReadSpriteField(field, sprite)) return false;
        }
        // Everything is checked before the first push, so a refused tag adds nothing.
        if (sprite.Sheet.empty()) return false;

        _text.Codes.push_back(kSpriteCode);
        _text.Formats.push_back(_format);
        // Set on the stored copy and not on the current format, so the characters that follow do
        // not refer to the sprite.
        _text.Formats.back().Sprite = static_cast<int>(_text.Sprites.size());
        _text.Sprites.push_back(std::move(sprite));
        return true;
    }

    RichText _text;
    CharacterFormat _format;
    std::vector<CharacterFormat> _outer[kKindCount];
};

}  // namespace

RichText RichText::Parse(std::string_view markup) { return MarkupReader().Read(markup); }

RichText RichText::Plain(std::string_view text) { return MarkupReader().ReadPlain(text); }

std::string RichText::ToPlainText() const {
    std::u32string words = Codes;
    std::erase(words, kSpriteCode);
    return EncodeUtf8(words);
}

}  // namespace orbika
