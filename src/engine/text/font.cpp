/*
 * Turns characters into positioned glyphs with HarfBuzz and into coverage bitmaps with FreeType,
 * both reading the same font file. Shaping works in font units and gives fractions of the font
 * size, so a shaped run holds for any size; pixels come in at rasterising. The glyph ids that
 * shaping yields are those that rasterising takes, so both must be asked of the same weight.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <fmt/core.h>
#include <hb.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace orbika {
namespace {

constexpr std::string_view kFontFolder = "/usr/share/fonts/opentype/inter";

// Ligatures would merge characters that are revealed and coloured one by one.
constexpr hb_feature_t kShapingFeatures[] = {
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

FT_Library FreeType() {
    // The constructors of the fonts in Font::Get call this, so the library is complete before them
    // and is destroyed after them, as their faces need.
    static const auto library = [] {
        FT_Library opened = nullptr;
        if (FT_Init_FreeType(&opened) != 0) throw std::runtime_error("FreeType could not start");
        return std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)>(opened, &FT_Done_FreeType);
    }();
    return library.get();
}

// FreeType counts in 64ths of a pixel: 0.25 becomes 16.
FT_Pos ToFixedPoint(float pixels) { return std::lround(pixels * 64); }

void GrowOutline(FT_Glyph& glyph, float pixels) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(FreeType(), &stroker) != 0) return;
    FT_Stroker_Set(stroker, ToFixedPoint(pixels), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // Takes the outer border and replaces the glyph by it, freeing the old one.
    FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    FT_Stroker_Done(stroker);
}

GlyphBitmap CopyCoverage(const FT_BitmapGlyphRec& glyph) {
    const FT_Bitmap& source = glyph.bitmap;
    GlyphBitmap bitmap{.Size = Vec2i(source.width, source.rows), .Bearing = {glyph.left, glyph.top}};
    for (unsigned row = 0; row < source.rows; ++row) {
        // A pitch may be negative, and the product must keep its sign.
        const uint8_t* pixels = source.buffer + static_cast<std::ptrdiff_t>(row) * source.pitch;

        // Copies the width and not the pitch, so that row padding is dropped and Coverage holds
        // exactly width times rows bytes.
        bitmap.Coverage.insert(bitmap.Coverage.end(), pixels, pixels + source.width);
    }
    return bitmap;
}

}  // namespace

const Font& Font::Get(FontWeight weight) {
    // Indexed by the value of the weight, so the order must follow the enumerators.
    static const Font fonts[] = {Font("Inter-Medium.otf"), Font("Inter-Bold.otf"), Font("Inter-ExtraBold.otf")};
    return fonts[static_cast<int>(weight)];
}

FontWeight Font::WeightOf(std::string_view name) {
    // "ExtraBold" also contains "Bold", so it has to be tested first.
    if (name.find("ExtraBold") != name.npos) return FontWeight::ExtraBold;
    return name.find("Bold") != name.npos ? FontWeight::Bold : FontWeight::Medium;
}

Font::Font(std::string_view file) {
    const std::string path = fmt::format("{}/{}", kFontFolder, file);
    if (FT_New_Face(FreeType(), path.c_str(), 0, &_face) != 0) {
        throw std::runtime_error(fmt::format("The font {} is missing: install the package fonts-inter", path));
    }
    // In a face of 1000 units per em, an advance of 600 becomes 0.6 of the font size.
    _emsPerUnit = 1.0f / _face->units_per_EM;
    _ascent = _face->ascender * _emsPerUnit;
    // FreeType gives the descender as negative below the baseline.
    _descent = -_face->descender * _emsPerUnit;

    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    _shaper = hb_font_create(face);
    // The font holds its own reference to the face, and the face to the blob, so these two can be
    // let go.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

Font::~Font() {
    hb_font_destroy(_shaper);
    FT_Done_Face(_face);
}

void Font::Shape(std::span<const char32_t> text, int first, int count, bool rightToLeft,
                 std::vector<ShapedGlyph>& glyphs) const {
    static const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> reused(hb_buffer_create(),
                                                                                   &hb_buffer_destroy);
    hb_buffer_t* buffer = reused.get();
    hb_buffer_clear_contents(buffer);
    // HarfBuzz gets the whole text for context, and its clusters are then indices into that text
    // rather than into the run.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()), first,
                        count);

    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in script and language; the direction set above stays.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(_shaper, buffer, kShapingFeatures, std::size(kShapingFeatures));
    // HarfBuzz returns a right-to-left run in visual order. This restores character order without
    // reversing the glyphs inside a cluster.
    if (rightToLeft) hb_buffer_reverse_clusters(buffer);

    unsigned length = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &length);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    for (unsigned i = 0; i < length; ++i) {
        glyphs.push_back({.Id = infos[i].codepoint,
                          .Character = static_cast<int>(infos[i].cluster),
                          .Advance = positions[i].x_advance * _emsPerUnit,
                          .Offset = Vec2(positions[i].x_offset, positions[i].y_offset) * _emsPerUnit});
    }
}

GlyphBitmap Font::Rasterise(uint32_t id, float size, float outline, float shift) const {
    // Light hinting snaps only heights to the pixel grid, so the shaped advances stay true.
    FT_Glyph glyph = nullptr;
    // At 72 dots per inch a point is a pixel. A failure at any step leaves no glyph to free.
    if (FT_Set_Char_Size(_face, 0, ToFixedPoint(size), 72, 72) != 0 ||
        FT_Load_Glyph(_face, id, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(_face->glyph, &glyph) != 0) {
        return {};
    }
    if (outline > 0) GrowOutline(glyph, outline);

    FT_Vector origin{ToFixedPoint(shift), 0};
    GlyphBitmap bitmap;
    // On success the bitmap replaces the outline glyph, which is freed; on failure the outline
    // remains. Either way one glyph is left to release.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &origin, true) == 0) {
        bitmap = CopyCoverage(*reinterpret_cast<FT_BitmapGlyph>(glyph));
    }
    FT_Done_Glyph(glyph);
    return bitmap;
}

}  // namespace orbika
