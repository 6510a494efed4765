#pragma once

#include <vector>

#include "engine/text/font.h"
#include "engine/text/rich_text.h"

namespace orbika {

// A glyph or an inline sprite in its place.
struct PlacedGlyph {
    // The index of the character that gives it its colour and decides whether it is shown.
    int Character = 0;
    bool IsSprite = false;
    uint32_t Id = 0;
    FontWeight Font = FontWeight::Medium;
    float Size = 0;
    // On the baseline.
    Vec2 Pen;
    // As wide as its advance and as high as its line.
    Rect Box;

    // The square that an inline sprite fills.
    Rect SpriteBox() const;
};

// A text set into a rectangle.
struct TextLayout {
    std::vector<PlacedGlyph> Glyphs;
    // The style's size, or what it shrank to.
    float FontSize = 0;
    int LineCount = 0;
    bool IsTruncated = false;
    bool SpillsOver = false;
    // Where the first character would start if there is none.
    Rect EmptyCaret;
};

// A parsed and shaped text. Shaping does not depend on size, so it is measured and set at any size cheaply.
class ShapedText {
public:
    ShapedText() = default;
    ShapedText(RichText text, const TextStyle& style);

    const RichText& Source() const { return _text; }

    // The room that the text takes at the style's size when it may be `width` wide.
    Vec2 Measure(float width) const;
    TextLayout Lay(Rect box) const;

private:
    // The glyphs from `First` up to `End`, without the blanks at which the line was broken.
    struct Line {
        int First = 0;
        int End = 0;
        float Width = 0;
        float Ascent = 0;
        float Descent = 0;
        bool SplitsWord = false;
        bool HasEllipsis = false;
    };

    void Shape();
    void FindDirections();

    // Breaking into lines.
    std::vector<Line> Break(float size, float width) const;
    Line NextLine(int& first, float size, float width) const;
    void MeasureLine(Line& line, float size) const;
    Vec2 Extent(const std::vector<Line>& lines, float size) const;

    // Fitting.
    bool Fits(float size, Vec2 room) const;
    float FittingSize(Vec2 room) const;
    bool Truncate(std::vector<Line>& lines, float size, Vec2 room) const;

    // Placing.
    std::vector<int> VisualOrder(const Line& line) const;
    void Place(const Line& line, Vec2 pen, TextLayout& layout) const;

    char32_t CodeOf(int glyph) const { return _text.Codes[_glyphs[glyph].Character]; }
    bool IsSprite(int glyph) const { return _text.Formats[_glyphs[glyph].Character].Sprite >= 0; }
    FontWeight FontOf(int character) const { return _text.Formats[character].Font.value_or(_style.Font); }
    float AdvanceOf(int glyph, float size, float x) const;
    ShapedGlyph EllipsisGlyph() const;

    RichText _text;
    TextStyle _style;
    std::vector<ShapedGlyph> _glyphs;
    // Each character's bidirectional level; empty when all run left to right.
    std::vector<signed char> _levels;
};

}  // namespace orbika
