#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/text/text_style.h"

struct hb_font_t;
struct FT_FaceRec_;

namespace orbika {

// One glyph of a shaped run. Lengths are fractions of the font size.
struct ShapedGlyph {
    uint32_t Id = 0;
    // The index of the first character that it stands for.
    int Character = 0;
    float Advance = 0;
    Vec2 Offset;
};

// The coverage of a glyph, top row first.
struct GlyphBitmap {
    Vec2i Size;
    // From the pen on the baseline to the top left corner, y up.
    Vec2i Bearing;
    std::vector<uint8_t> Coverage;
};

// One weight of the game's typeface: it shapes runs of characters and rasterises their glyphs.
class Font {
public:
    static const Font& Get(FontWeight weight);
    // Any font name is an alias of the weight that it mentions.
    static FontWeight WeightOf(std::string_view name);

    explicit Font(std::string_view file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Distances from the baseline, as positive fractions of the font size.
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }

    // Appends the glyphs of `count` characters from `first`, in the order of the characters.
    void Shape(std::span<const char32_t> text, int first, int count, bool rightToLeft,
               std::vector<ShapedGlyph>& glyphs) const;
    // The glyph at a size in pixels, grown on every side by `outline` pixels and moved right by `shift` of a pixel.
    GlyphBitmap Rasterise(uint32_t glyph, float size, float outline, float shift) const;

private:
    FT_FaceRec_* _face = nullptr;
    hb_font_t* _shaper = nullptr;
    float _emsPerUnit = 0;
    float _ascent = 0;
    float _descent = 0;
};

}  // namespace orbika
