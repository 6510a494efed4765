/*
 * Turns a parsed text into placed glyphs in two stages. Construction finds the direction levels of
 * the characters and shapes them into glyphs whose advances are fractions of a font size.
 * Measuring and laying then break those glyphs into lines for one size and width, and the search
 * for a fitting size repeats that step. Lines are ranges of glyph indexes in reading order, and
 * only placing them brings the glyphs into visual order. The shaped glyphs stay unchanged
 * throughout, so one text can be set many times.
 */
#include "engine/text/text_layout.h"

#include <fribidi.h>

#include <algorithm>
#include <limits>
#include <numeric>

namespace orbika {
namespace {

// Fractions of the font size. An inline sprite is centred on the capitals.
constexpr float kInlineSpriteSize = 1.15f;
// Wider than the sprite itself, which leaves 0.025 of the size free on either side.
constexpr float kInlineSpriteAdvance = 1.2f;
constexpr float kCapitalsMiddle = 0.364f;
constexpr float kTabStop = 1.5f;

// A rectangle sized from the text's own measure must hold it in spite of rounding.
constexpr float kFitTolerance = 0.05f;
// The search for a size stops once its bounds are this close, so its result lies at most this far
// below a size that did not fit.
constexpr float kShrinkStep = 0.5f;
constexpr char32_t kFirstRightToLeftCode = 0x590;

bool IsBlankCode(char32_t code) { return code == ' ' || code == '\t'; }

// Relies on TextAlign listing three rows of three. Right is 5, so its column is 2 and its row 1,
// which gives (1, 0.5): the right edge, halfway down.
Vec2 AlignmentFactors(TextAlign align) {
    const int index = static_cast<int>(align);
    return Vec2(index % 3, index / 3) * 0.5f;
}

}  // namespace

// At size 100 with the pen at (0, 0) the centre is (60, 36.4) and the half side 57.5, so the
// square runs from 2.5 to 117.5 across.
Rect PlacedGlyph::SpriteBox() const {
    const Vec2 center = Pen + Vec2(kInlineSpriteAdvance / 2, kCapitalsMiddle) * Size;
    const float half = kInlineSpriteSize * Size / 2;
    return {center - half, center + half};
}

ShapedText::ShapedText(RichText text, const TextStyle& style) : _text(std::move(text)), _style(style) {
    // Has to come first, because Shape splits its runs where the level changes.
    FindDirections();
    Shape();
}

void ShapedText::FindDirections() {
    const std::u32string& codes = _text.Codes;
    if (std::ranges::all_of(codes, [](char32_t code) { return code < kFirstRightToLeftCode; })) return;

    std::vector<FriBidiCharType> types(codes.size());
    fribidi_get_bidi_types(reinterpret_cast<const FriBidiChar*>(codes.data()),
                           static_cast<FriBidiStrIndex>(codes.size()), types.data());
    _levels.assign(codes.size(), 0);
    for (size_t first = 0; first < codes.size();) {
        const size_t end = std::min(codes.find('\n', first), codes.size());
        // Neutral, so the first strongly directed character of the paragraph decides. It is set
        // anew for each paragraph, as the library writes the direction it found back into it.
        FriBidiParType direction = FRIBIDI_PAR_ON;
        const auto length = static_cast<FriBidiStrIndex>(end - first);
        // A result of 0 means failure. The levels are then dropped for the whole text, which makes
        // it run left to right instead of keeping a half-filled table.
        if (!fribidi_get_par_embedding_levels_ex(&types[first], nullptr, length, &direction, &_levels[first])) {
            _levels.clear();
            return;
        }
        first = end + 1;
    }
}

void ShapedText::Shape() {
    const int count = static_cast<int>(_text.Codes.size());
    const auto isDrawnByFont = [&](int i) {
        return _text.Formats[i].Sprite < 0 && _text.Codes[i] != '\n' && _text.Codes[i] != '\t';
    };
    const auto levelOf = [&](int i) { return _levels.empty() ? 0 : _levels[i]; };

    for (int first = 0, end = 0; first < count; first = end) {
        end = first + 1;
        // Newlines and tabs get a glyph too, so that NextLine can see the break and AdvanceOf can
        // work out the tab. Their stored advance stays 0.
        if (!isDrawnByFont(first)) {
            const bool isSprite = _text.Formats[first].Sprite >= 0;
            _glyphs.push_back({.Character = first, .Advance = isSprite ? kInlineSpriteAdvance : 0});
            continue;
        }
        // The font gets the longest stretch of one font and level in a single call, since letters
        // can only join or form ligatures within a call.
        while (end < count && isDrawnByFont(end) && FontOf(end) == FontOf(first) && levelOf(end) == levelOf(first)) {
            ++end;
        }
        // Odd levels run right to left.
        Font::Get(FontOf(first)).Shape(_text.Codes, first, end - first, levelOf(first) % 2 == 1, _glyphs);
    }
}

// The distance x from the start of the line matters to tabs alone. At size 40 the stops are 60
// apart: a tab at 70 advances by 50, and one exactly on a stop by a full 60.
float ShapedText::AdvanceOf(int glyph, float size, float x) const {
    if (CodeOf(glyph) == '\t') return kTabStop * size - std::fmod(x, kTabStop * size);
    return _glyphs[glyph].Advance * _text.Formats[_glyphs[glyph].Character].SizeFor(size);
}

ShapedGlyph ShapedText::EllipsisGlyph() const {
    std::vector<ShapedGlyph> glyphs;
    Font::Get(_style.Font).Shape(std::u32string_view(U"…"), 0, 1, false, glyphs);
    return glyphs.front();
}

std::vector<ShapedText::Line> ShapedText::Break(float size, float width) const {
    // Without wrapping only newlines end a line. A newline at the very end adds no empty line,
    // since NextLine has then already moved past the last glyph.
    if (!_style.Wrap) width = std::numeric_limits<float>::infinity();
    std::vector<Line> lines;
    for (int first = 0; first < std::ssize(_glyphs);) {
        lines.push_back(NextLine(first, size, width));
        MeasureLine(lines.back(), size);
    }
    return lines;
}

// Takes the longest line that starts at `first`, and moves `first` to the start of the next.
ShapedText::Line ShapedText::NextLine(int& first, float size, float width) const {
    Line line{.First = first};
    // The latest place where the line may break. No break happens before hasInk is set, so even in
    // a rectangle without width each line takes a glyph and the loop in Break moves on.
    int wordStart = first;
    bool hasInk = false;
    float x = 0;
    for (int i = first; i < std::ssize(_glyphs); ++i) {
        if (CodeOf(i) == '\n') {
            line.End = i;
            first = i + 1;
            return line;
        }
        const float advance = AdvanceOf(i, size, x);
        x += advance;
        // Blanks count towards x but never cause a break themselves, so they may hang over the
        // edge.
        if (IsBlankCode(CodeOf(i))) continue;

        // An icon stays with the amount that follows it.
        if (hasInk && IsBlankCode(CodeOf(i - 1)) && !IsSprite(i - 2)) wordStart = i;
        // A break may follow a hyphen inside a word, but not one that starts it, so "-5" stays
        // whole.
        if (hasInk && CodeOf(i - 1) == '-' && i - 1 > wordStart) wordStart = i;
        if (hasInk && advance > 0 && x > width + kFitTolerance) {
            // With advances of 10 and a width of 45, "ab cde" overflows at d. The word began at 3,
            // so the next line starts there and this one ends at 2 once its blank is trimmed. Had
            // no word started since the line began, the word would be cut before glyph i.
            line.SplitsWord = wordStart == line.First;
            first = line.End = line.SplitsWord ? i : wordStart;
            while (IsBlankCode(CodeOf(line.End - 1))) --line.End;
            return line;
        }
        hasInk = true;
    }
    first = line.End = static_cast<int>(_glyphs.size());
    return line;
}

void ShapedText::MeasureLine(Line& line, float size) const {
    // An empty line has no glyphs to give it a height, so it takes that of the text's own size.
    float tallest = line.First == line.End ? size : 0;
    line.Width = 0;
    for (int i = line.First; i < line.End; ++i) {
        line.Width += AdvanceOf(i, size, line.Width);
        tallest = std::max(tallest, _text.Formats[_glyphs[i].Character].SizeFor(size));
    }
    if (line.HasEllipsis) line.Width += EllipsisGlyph().Advance * size;
    line.Ascent = Font::Get(_style.Font).Ascent() * tallest;
    line.Descent = Font::Get(_style.Font).Descent() * tallest;
}

Vec2 ShapedText::Extent(const std::vector<Line>& lines, float size) const {
    if (lines.empty()) return {0, 0};
    // There is one gap fewer than lines: three lines at size 40 with a spacing of 10 add 2 * 4 =
    // 8. The size is unsigned, so the check for no lines must come before.
    Vec2 extent{0, (lines.size() - 1) * _style.LineSpacing / 100 * size};
    for (const Line& line : lines) {
        extent.x = std::max(extent.x, line.Width);
        extent.y += line.Ascent + line.Descent;
    }
    return extent;
}

Vec2 ShapedText::Measure(float width) const { return Extent(Break(_style.Size, width), _style.Size); }

// A size that would cut a word in two is refused even if the lines have room, so the text shrinks
// before it splits words.
bool ShapedText::Fits(float size, Vec2 room) const {
    const std::vector<Line> lines = Break(size, room.x);
    const Vec2 extent = Extent(lines, size);
    return extent.x <= room.x + kFitTolerance && extent.y <= room.y + kFitTolerance &&
           std::ranges::none_of(lines, &Line::SplitsWord);
}

float ShapedText::FittingSize(Vec2 room) const {
    if (_style.MinSize <= 0 || _style.MinSize >= _style.Size || Fits(_style.Size, room)) return _style.Size;
    float fitting = _style.MinSize;
    float tooLarge = _style.Size;
    // Halves the range each time: from 48 down to 28 takes six tries. The smallest size is never
    // tested, so the caller must expect that even it may not fit.
    while (tooLarge - fitting > kShrinkStep) {
        const float middle = (fitting + tooLarge) / 2;
        (Fits(middle, room) ? fitting : tooLarge) = middle;
    }
    return fitting;
}

bool ShapedText::Truncate(std::vector<Line>& lines, float size, Vec2 room) const {
    // The first line stays even when the room is too low for it.
    while (lines.size() > 1 && Extent(lines, size).y > room.y + kFitTolerance) {
        lines.pop_back();
        lines.back().HasEllipsis = true;
    }
    for (Line& line : lines) {
        line.HasEllipsis |= line.Width > room.x + kFitTolerance;
        if (!line.HasEllipsis) continue;
        // Measured again because the width did not include the ellipsis yet. Glyphs then go from
        // the end until it fits and follows no blank, which may leave the ellipsis alone on its
        // line.
        MeasureLine(line, size);
        while (line.End > line.First && (line.Width > room.x + kFitTolerance || IsBlankCode(CodeOf(line.End - 1)))) {
            --line.End;
            MeasureLine(line, size);
        }
    }
    return std::ranges::any_of(lines, &Line::HasEllipsis);
}

// The line's glyphs from left to right: from the deepest level up, every run at that level or deeper is reversed.
std::vector<int> ShapedText::VisualOrder(const Line& line) const {
    std::vector<int> order(line.End - line.First);
    std::iota(order.begin(), order.end(), line.First);
    if (_levels.empty()) return order;

    // A level is a small number that the library keeps in a signed char, not a byte of text.
    for (int level = std::ranges::max(_levels); level > 0; --level) {  // NOLINT(bugprone-signed-char-misuse)

        // With levels 1 1 2 2, as for a Hebrew word and a number, level 2 turns 0 1 2 3 into 0 1 3
        // 2, and level 1 turns that into 2 3 1 0. The number ends up on the left with its digits
        // in reading order.
        const auto isDeep = [&](int glyph) { return _levels[_glyphs[glyph].Character] >= level; };
        for (auto run = order.begin(); run != order.end();) {
            const auto start = std::find_if(run, order.end(), isDeep);
            run = std::find_if_not(start, order.end(), isDeep);
            std::reverse(start, run);
        }
    }
    return order;
}

void ShapedText::Place(const Line& line, Vec2 pen, TextLayout& layout) const {
    const float left = pen.x;
    const auto add = [&](const ShapedGlyph& shaped, PlacedGlyph placed, float advance) {
        placed.Id = shaped.Id;
        placed.Pen = pen + shaped.Offset * placed.Size;
        placed.Box = {{pen.x, pen.y - line.Descent}, {pen.x + advance, pen.y + line.Ascent}};
        layout.Glyphs.push_back(placed);
        pen.x += advance;
    };

    for (const int i : VisualOrder(line)) {
        const int character = _glyphs[i].Character;
        const CharacterFormat& format = _text.Formats[character];
        const float advance = AdvanceOf(i, layout.FontSize, pen.x - left);
        // A tab moves the pen but places no glyph.
        if (CodeOf(i) == '\t') {
            pen.x += advance;
            continue;
        }
        add(_glyphs[i],
            {.Character = character,
             .IsSprite = format.Sprite >= 0,
             .Font = FontOf(character),
             .Size = format.SizeFor(layout.FontSize)},
            advance);
    }
    if (line.HasEllipsis) {
        const ShapedGlyph ellipsis = EllipsisGlyph();
        // The ellipsis takes its colour and visibility from the last character kept, or from the
        // line's first glyph if none was.
        const int character = _glyphs[std::max(line.First, line.End - 1)].Character;
        add(ellipsis, {.Character = character, .Font = _style.Font, .Size = layout.FontSize},
            ellipsis.Advance * layout.FontSize);
    }
}

TextLayout ShapedText::Lay(Rect box) const {
    TextLayout layout{.FontSize = FittingSize(box.Size())};
    const float size = layout.FontSize;
    std::vector<Line> lines = Break(size, box.Width());
    layout.IsTruncated = _style.Ellipsis && Truncate(lines, size, box.Size());
    layout.LineCount = static_cast<int>(lines.size());

    // Taken after truncation, which changes the lines. It is negative where the text is larger
    // than the box.
    const Vec2 spare = box.Size() - Extent(lines, size);
    layout.SpillsOver = std::min(spare.x, spare.y) < -kFitTolerance;

    const Vec2 align = AlignmentFactors(_style.Align);
    const Vec2 caretTop{box.Min.x + box.Width() * align.x, box.Max.y - (box.Height() - size) * align.y};
    layout.EmptyCaret = {caretTop - Vec2(0, size), caretTop};

    float top = box.Max.y - spare.y * align.y;
    for (const Line& line : lines) {
        // Each line is aligned by its own width, and its baseline lies one ascent below its top.
        Place(line, {box.Min.x + (box.Width() - line.Width) * align.x, top - line.Ascent}, layout);
        top -= line.Ascent + line.Descent + _style.LineSpacing / 100 * size;
    }
    return layout;
}

}  // namespace orbika
