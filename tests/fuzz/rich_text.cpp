/*
 * Parses each input as markup and lays it out in a box whose size and style its first two bytes
 * pick. The parsed formats must match the characters and point at links and sprites that exist,
 * and the layout must have a finite, positive font size and finite glyph positions.
 */
#include <cmath>

#include "engine/text/text_layout.h"
#include "fuzz/fuzz_target.h"

// Markup comes from translation files, which a player may edit, and is set into a box at any size and width.
namespace orbika::fuzz {

void FuzzOne(std::string_view bytes) {
    // The first two bytes choose the box and the style, so that breaking, shrinking and cutting all get exercised.
    const unsigned char shape = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    const unsigned char room = bytes.size() < 2 ? 0 : static_cast<unsigned char>(bytes[1]);
    // substr throws when its start lies past the end, so an input shorter than two bytes starts at
    // its own size and gives empty markup.
    const std::string_view markup = bytes.substr(std::min<size_t>(bytes.size(), 2));

    const RichText text = RichText::Parse(markup);
    Require(text.Codes.size() == text.Formats.size(), "every character has a format");
    for (const CharacterFormat& format : text.Formats) {
        // The size is cast to int because a negative index, compared with an unsigned size, would
        // turn huge and fail here.
        Require(format.Link < static_cast<int>(text.Links.size()), "a character's link is one of the text's");
        Require(format.Sprite < static_cast<int>(text.Sprites.size()), "a character's sprite is one of the text's");
        Require(std::isfinite(format.SizeFor(36)) && format.SizeFor(36) >= 0, "a character's size is a size");
    }
    Require(text.ToPlainText().size() <= markup.size() * 4, "the words are no longer than the markup");

    TextStyle style;
    // The low five bits are switches and the top three choose the alignment: 0x41 wraps and gives
    // 2 % 3 = 2.
    style.Wrap = shape & 1;
    style.Ellipsis = shape & 2;
    style.MinSize = shape & 4 ? 12 : 0;
    style.UpperCase = shape & 8;
    style.RichText = !(shape & 16);
    style.Align = static_cast<TextAlign>((shape >> 5) % 3);
    // A second byte of 24 makes a box 96 wide and 8 * 12 = 96 high; 64 makes one 256 wide with no
    // height.
    const Vec2 box{room * 4.0f, (room % 16) * 12.0f};

    // With rich text off, the raw markup is laid out as plain words, tags included.
    const TextLayout layout = ShapedText(style.RichText ? text : RichText::Plain(markup), style).Lay({{0, 0}, box});
    Require(std::isfinite(layout.FontSize) && layout.FontSize > 0, "the text is set at a real size");
    for (const PlacedGlyph& glyph : layout.Glyphs) {
        Require(std::isfinite(glyph.Pen.x) && std::isfinite(glyph.Pen.y), "each glyph has a place");
        Require(glyph.Character >= 0, "each glyph belongs to a character");
    }
}

std::vector<std::string> Seeds() {
    return {
        std::string("\x01\x40") + "Plain words that wrap onto a second line",
        std::string("\x03\x10") + "<color=#FFCC00>Gold</color> and <color=red>red</color>, <b>bold</b>",
        std::string("\x05\x20") + "<size=150%>big</size> <size=18>small</size> <font=\"Inter-Bold SDF\">font</font>",
        std::string("\x07\x08") + "<link=mission>Tap</link> for <sprite=\"icons\" index=2 name=\"coin\" tint=1> 500",
        std::string("\x21\x30") + "Unclosed <color=#00FF0080>green and <size=40%>small to the end",
        std::string("\x41\x18") +
            "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D mixed",
        std::string("\x11\x40") + "<b>typed by a player, tags stay words</b>",
    };
}

}  // namespace orbika::fuzz
