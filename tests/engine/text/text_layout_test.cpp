/*
 * Checks how markup becomes formatted characters and how those are set in lines, using plain
 * values and no scene or canvas. The parsing tests read the formats, sprites and links of a parsed
 * text directly, while the layout tests send markup through parsing, shaping and laying in one
 * call and look at the placed glyphs. Expected widths are measured with the same shaping instead
 * of being written as numbers, so the cases do not depend on the font's exact metrics. Heights
 * grow upwards: the top of a room is its largest y.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

namespace orbika {
namespace {

// The room starts at the origin, so glyph positions can be compared with the room's width and
// height as they are.
TextLayout LayText(std::string_view markup, TextStyle style, Vec2 room) {
    return ShapedText(RichText::Parse(markup), style).Lay({{0, 0}, room});
}

// A million units of room keeps automatic wrapping out of the measured width.
float WidthOfText(std::string_view markup, TextStyle style = {}) {
    return ShapedText(RichText::Parse(markup), style).Measure(1e6f).x;
}

// Starts from the first glyph and not from an empty rectangle, which would pull the origin into
// the bounds. A layout without glyphs throws at the first line.
Rect InkOf(const TextLayout& layout) {
    Rect ink = layout.Glyphs.at(0).Box;
    for (const PlacedGlyph& glyph : layout.Glyphs) {
        ink = {glm::min(ink.Min, glyph.Box.Min), glm::max(ink.Max, glyph.Box.Max)};
    }
    return ink;
}

TEST(RichText, TagsNestOverlapAndMayStayOpen) {
    const RichText text = RichText::Parse(
        R"(a<color=red>b<size=18><color=#00FF0080>c</color>d</color>e</size><font="Any-Bold SDF"><link=http://x/?a=b>é)");

    ASSERT_EQ(text.ToPlainText(), "abcdeé");
    // Formats run parallel to the characters: a is 0, b 1, c 2, d 3, e 4 and é 5.
    EXPECT_FALSE(text.Formats[0].Tint);
    EXPECT_EQ(text.Formats[2].Tint, Color::Hex(0x00FF00, 128 / 255.0f));
    // Closing the inner colour brings back the outer red and not the default.
    EXPECT_EQ(text.Formats[3].Tint, Color::Hex(0xFF0000));
    // The colour closes while the size opened inside it stays in force, so e has no tint but is
    // still 18.
    EXPECT_FALSE(text.Formats[4].Tint);
    EXPECT_EQ(text.Formats[4].SizeFor(40), 18);
    EXPECT_EQ(text.Formats[5].SizeFor(40), 40);
    EXPECT_EQ(text.Formats[5].Font, FontWeight::Bold);
    EXPECT_EQ(text.Links.at(text.Formats[5].Link), "http://x/?a=b");
}

TEST(RichText, ASpriteIsOneCharacter) {
    const RichText text = RichText::Parse(R"(<sprite="coins" index=1 name="gold" color=FF0000 tint=1> 5)");

    ASSERT_EQ(text.Codes.size(), 3u);
    const InlineSprite& sprite = text.Sprites.at(text.Formats[0].Sprite);
    EXPECT_EQ(sprite.Sheet, "coins");
    EXPECT_EQ(sprite.Index, 1);
    EXPECT_EQ(sprite.Name, "gold");
    EXPECT_EQ(sprite.Tint, Color::Hex(0xFF0000));
    EXPECT_TRUE(sprite.TakesTextColor);
    // A sprite of -1 marks an ordinary character.
    EXPECT_EQ(text.Formats[1].Sprite, -1);
}

TEST(RichText, MalformedTagsAreShownAsTheyStand) {
    for (const char* markup : {"1 < 2 > 0", "<", "<>", "<<>>", "a<color=#12", "<color=nope>", "<size=-4>", "<size=nan>",
                               "<size>", "<sprite=\"open index=0>", "<sprite=\"a\" index=x>", "<wave>", "</wave>"}) {
        EXPECT_EQ(RichText::Parse(markup).ToPlainText(), markup);
    }
}

TEST(TextLayout, BreaksLinesWhereAReaderExpects) {
    // At exactly one word's width, the spaces at a break must not cost a line of their own. The
    // other cases show that an empty line counts, that a hyphen allows a break, and that a word
    // too wide for its line is split: three words run together at 1.1 words of width take three
    // lines.
    const float word = WidthOfText("orbit");
    const struct {
        const char* Text;
        float Width;
        int Lines;
    } cases[] = {
        {"orbit orbit", WidthOfText("orbit orbit"), 1},
        {"orbit   orbit orbit", word, 3},
        {"orbit\n\norbit", 1000, 3},
        {"orbit-orbit", word * 1.5f, 2},
        {"orbitorbitorbit", word * 1.1f, 3},
        {"", 10, 0},
    };
    for (const auto& [text, width, lines] : cases) {
        const TextLayout layout = LayText(text, {}, {width, 500});
        EXPECT_EQ(layout.LineCount, lines) << text;
        for (const PlacedGlyph& glyph : layout.Glyphs) EXPECT_LE(glyph.Box.Max.x, width + 0.1f) << text;
    }
    // The room's middle is at 250, so a sixth glyph below it is no longer on the first of the two
    // centred lines.
    EXPECT_LT(LayText("orbit <sprite=coin> 30", {}, {word * 2, 500}).Glyphs.at(5).Box.Center().y, 250);
    // Even a room without width must end in a finite layout, with one letter to a line.
    EXPECT_EQ(LayText("a b", {}, {0, 0}).LineCount, 2);
    EXPECT_EQ(LayText("orbit orbit", {.Wrap = false}, {word, 500}).LineCount, 1);
    EXPECT_GT(WidthOfText("  a  b"), WidthOfText("a b"));
    // The tab runs to a stop, so the b after it lands at the same place behind a narrow letter and
    // a wide one.
    EXPECT_FLOAT_EQ(WidthOfText("i\tb"), WidthOfText("W\tb"));
}

TEST(TextLayout, AlignsAndSpacesLines) {
    const Rect topLeft = InkOf(LayText("a\nb", {.Align = TextAlign::TopLeft}, {300, 200}));
    const Rect bottomRight = InkOf(LayText("a\nb", {.Align = TextAlign::BottomRight}, {300, 200}));
    const Rect spaced = InkOf(LayText("a\nb", {.Size = 36, .LineSpacing = 50}, {300, 200}));

    EXPECT_NEAR(glm::distance(Vec2(topLeft.Min.x, topLeft.Max.y), Vec2(0, 200)), 0, 0.01f);
    EXPECT_NEAR(glm::distance(Vec2(bottomRight.Max.x, bottomRight.Min.y), Vec2(300, 0)), 0, 0.01f);
    EXPECT_NEAR(glm::distance(spaced.Center(), Vec2(150, 100)), 0, 0.01f);
    // Line spacing counts in hundredths of the font size: 36 * 50 / 100 = 18 more between the two
    // lines. The comparison needs both layouts to use the same size.
    EXPECT_NEAR(spaced.Height() - topLeft.Height(), 18, 0.01f);
}

TEST(TextLayout, ShrinksToFitWithoutSplittingWordsAndThenCuts) {
    const TextStyle style{.Size = 60, .MinSize = 20, .Ellipsis = true};
    // The room is as wide as the word at size 40, so shrinking from 60 has to stop near 40.
    const float width = WidthOfText("Dormitory", {.Size = 40});

    EXPECT_EQ(LayText("Bed", style, {width, 200}).FontSize, 60);

    const TextLayout shrunk = LayText("Dormitory", style, {width, 200});
    EXPECT_NEAR(shrunk.FontSize, 40, 0.6f);
    // The room is 200 high, so the word could have been split over lines at a larger size; one
    // line shows that shrinking comes first.
    EXPECT_EQ(shrunk.LineCount, 1);
    EXPECT_FALSE(shrunk.IsTruncated);

    // A height of 30 takes one line at the smallest size, 20, but not two, so the rest has to be
    // cut.
    const TextLayout cut = LayText("Dormitory of the night shift on the lower deck", style, {width, 30});
    EXPECT_EQ(cut.FontSize, 20);
    EXPECT_EQ(cut.LineCount, 1);
    EXPECT_TRUE(cut.IsTruncated);
    EXPECT_LE(InkOf(cut).Width(), width + 0.1f);
}

TEST(TextLayout, RightToLeftWordsRunBackwardsAroundTheirNumbers) {
    std::vector<int> order;
    for (const PlacedGlyph& glyph : LayText("אב 12", {}, {500, 100}).Glyphs) order.push_back(glyph.Character);

    // Glyphs come in the order seen from left to right, and Character keeps the place in the
    // source: the digits 3 and 4 stay in reading order, then come the space and the two Hebrew
    // letters reversed.
    EXPECT_EQ(order, (std::vector{3, 4, 2, 1, 0}));
}

}  // namespace
}  // namespace orbika
