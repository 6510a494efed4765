#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/text_style.h"

namespace orbika {

// What a `<sprite="sheet" index=0 name="x" color=#RRGGBBAA tint=1>` tag asks for.
struct InlineSprite {
    std::string Sheet;
    int Index = 0;
    std::string Name;
    Color Tint;
    // Otherwise the sprite keeps its own colours and only fades with the text.
    bool TakesTextColor = false;
};

// What the tags around a character say about it.
struct CharacterFormat {
    std::optional<Color> Tint;
    std::optional<FontWeight> Font;
    float SizeFactor = 1;
    float SizeOffset = 0;
    // Indices into the text's links and sprites, or -1.
    int Link = -1;
    int Sprite = -1;

    float SizeFor(float textSize) const { return textSize * SizeFactor + SizeOffset; }
};

// A text with its tags read: `<color=#RRGGBB[AA]|name>`, `<size=n|n%>`, `<font="name">`, `<b>`, `<link=id>` and
// `<sprite>`, which counts as one character. A tag left open holds to the end; a malformed one is ordinary text.
struct RichText {
    std::u32string Codes;
    // One for each character.
    std::vector<CharacterFormat> Formats;
    std::vector<InlineSprite> Sprites;
    std::vector<std::string> Links;

    static RichText Parse(std::string_view markup);
    static RichText Plain(std::string_view text);

    // The words alone, without tags and sprites.
    std::string ToPlainText() const;
};

}  // namespace orbika
