/*
 * Finds sprite files, decodes them and puts their pictures into the shared atlas at the size asked
 * for. SourceOf keeps a SpriteSource per path in the resource cache, holding the encoded bytes,
 * native size and border but no pixels. Rasterise takes that source, settles on a size in pixels
 * and decodes only when the atlas has no region for that path and size. Decode files its source in
 * the same cache under a made-up path, so its sprites then go the same way as those from files.
 */
#include "engine/canvas/sprite.h"

#include <SDL_image.h>

#include <charconv>
#include <cmath>

#include "engine/core/world.h"
#include "engine/models/model_picture.h"
#include "engine/models/models.h"
#include "engine/resources/resources.h"
#include "platform/log.h"

namespace orbika {
namespace {

// Finer pictures are not worth their room in the atlas: only backdrops are this large.
constexpr float kLongestSide = 1024;
// Each step is about 12% larger than the last: a scale of 1.5 goes up to 2^(4/6), about 1.59.
constexpr float kScaleStepsPerDoubling = 6;
constexpr float kModelPictureSide = 256;
// Pictures of at least this many pixels, such as backdrops, keep their pixels apart from the atlas once rasterised:
// the atlas empties itself now and then, and rendering one of these again would stall the frame that shows it.
constexpr int kKeptPixels = 384 * 384;

// A sprite's file, read once. A missing or malformed one has no bytes.
struct SpriteSource {
    std::string Bytes;
    bool IsVector = false;
    // Not zero, because Rasterise divides by the longer side even when there are no bytes.
    Vec2 Size{1};
    Edges Border;
    bool IsModel = false;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The size matters only to a vector picture.
SurfacePtr DecodeSurface(const SpriteSource& source, Vec2i size = {}) {
    // The stream reads the source's bytes in place. SDL gives no stream for zero bytes, so an
    // empty source ends here with no surface.
    SDL_RWops* stream = SDL_RWFromConstMem(source.Bytes.data(), static_cast<int>(source.Bytes.size()));
    if (!stream) return {nullptr, SDL_FreeSurface};
    const SurfacePtr decoded{source.IsVector ? IMG_LoadSizedSVG_RW(stream, size.x, size.y) : IMG_Load_RW(stream, 0),
                             SDL_FreeSurface};
    SDL_RWclose(stream);
    // RGBA32 means red, green, blue, alpha in memory order on any machine; ToBitmap relies on that
    // when it takes byte 3 for alpha.
    return {decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr, SDL_FreeSurface};
}

// The numbers in an attribute of the <svg> tag.
std::vector<float> SvgNumbers(std::string_view text, std::string_view attribute) {
    std::vector<float> numbers;
    // Without the tag this drops the whole text, and the attribute is then not found.
    text.remove_prefix(std::min(text.find("<svg"), text.size()));
    text = text.substr(0, text.find('>'));
    // The leading space keeps "width" from matching inside "stroke-width".
    const std::string opening = fmt::format(" {}=", attribute);
    const size_t start = text.find(opening);
    if (start == std::string_view::npos) return numbers;
    const char* end = text.data() + text.size();
    // Each number follows one quote, space or comma.
    for (const char* next = text.data() + start + opening.size(); next < end;) {
        float number = 0;
        // A unit ends the list without harm: in width="64px" the 64 is read, the p is skipped as a
        // separator, and the x is no number.
        const auto parsed = std::from_chars(next + 1, end, number);
        if (parsed.ec != std::errc{}) break;
        numbers.push_back(number);
        next = parsed.ptr;
    }
    return numbers;
}

// Width and height outrank the view box, but only as a pair; with viewBox="0 0 64 32" and a width
// alone, the size is 64 by 32.
std::optional<SpriteSource> ReadVector(std::string text) {
    SpriteSource source{.IsVector = true, .Size = {}};
    const std::vector<float> width = SvgNumbers(text, "width"), height = SvgNumbers(text, "height");
    if (const std::vector<float> box = SvgNumbers(text, "viewBox"); box.size() == 4) source.Size = {box[2], box[3]};
    if (!width.empty() && !height.empty()) source.Size = {width[0], height[0]};
    if (const std::vector<float> border = SvgNumbers(text, "data-border"); border.size() == 4) {
        source.Border = {border[0], border[1], border[2], border[3]};
    }
    // Written as a negation so that a NaN, which from_chars accepts, is turned away too.
    if (!(source.Size.x > 0 && source.Size.y > 0)) return std::nullopt;
    source.Bytes = std::move(text);
    return source;
}

// Decodes the picture only to prove that it is one and to learn its size. The pixels are dropped,
// and Rasterise decodes the kept bytes again.
std::optional<SpriteSource> ReadRaster(std::string bytes) {
    SpriteSource source{std::move(bytes)};
    const SurfacePtr surface = DecodeSurface(source);
    if (!surface) return std::nullopt;
    source.Size = {surface->w, surface->h};
    return source;
}

// An SVG wins over a PNG at the same path.
std::optional<Resources::File> FindSpriteFile(std::string_view path) {
    const std::optional<Resources::File> vector = Resources::FindFile(path, "svg");
    return vector ? vector : Resources::FindFile(path, "png");
}

// A failed read is cached as well, as a source without bytes, so callers need no null check. The
// empty path gives the same without a fault. The reference relies on the cache keeping its entry.
const SpriteSource& SourceOf(const std::string& path) {
    return *Resources::Cached<SpriteSource>(path, [&] {
        std::optional<SpriteSource> source;
        if (const std::optional<Resources::File> file = FindSpriteFile(path)) {
            const bool isVector = Resources::FindFile(path, "svg").has_value();
            source = isVector ? ReadVector(Resources::Read(*file)) : ReadRaster(Resources::Read(*file));
            if (!source) Log::Fault("The sprite \"{}\" is not a picture with a size", path);
        } else if (HasModel(path)) {
            // Counting as a vector lets a model's picture grow past its native 256 pixels, up to
            // scale 4 where the longest side is reached. It has no bytes to decode.
            source = {.IsVector = true, .Size = Vec2{kModelPictureSide}, .IsModel = true};
        } else if (!path.empty()) {
            Log::Fault("The sprite \"{}\" is missing", path);
        }
        return std::make_shared<SpriteSource>(source.value_or(SpriteSource{}));
    });
}

// Multiplies the colours by their alpha and averages the pixels down to `size`.
Bitmap ToBitmap(const SDL_Surface& surface, Vec2i size) {
    const Vec2i full{surface.w, surface.h};
    Bitmap bitmap{size, std::vector<uint8_t>(size_t{4} * size.x * size.y)};
    uint8_t* out = bitmap.Pixels.data();
    if (size == full) {
        // Vector pictures come at their size: each pixel is its own average, which a constant divisor makes quick.
        for (int y = 0; y < size.y; ++y) {
            const uint8_t* pixel =
                static_cast<const uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
            for (int x = 0; x < size.x; ++x, pixel += 4) {
                const unsigned alpha = pixel[3];
                for (int channel = 0; channel < 3; ++channel)
                    *out++ = static_cast<uint8_t>((pixel[channel] * alpha + 127) / 255);
                *out++ = static_cast<uint8_t>(alpha);
            }
        }
        return bitmap;
    }
    for (int y = 0; y < size.y; ++y) {
        // Neighbouring boxes share their bounds, so each source pixel counts once: 5 rows into 2
        // gives rows 0 to 1 and 2 to 4. `size` must not exceed the surface, or a box could be
        // empty and the weight below zero.
        const int top = y * full.y / size.y, bottom = (y + 1) * full.y / size.y;
        for (int x = 0; x < size.x; ++x) {
            const int left = x * full.x / size.x, right = (x + 1) * full.x / size.x;
            // 32 bits would overflow after about 66,000 opaque white pixels in one box.
            uint64_t sums[4] = {};
            for (int row = top; row < bottom; ++row) {
                const uint8_t* pixel = static_cast<const uint8_t*>(surface.pixels) +
                                       static_cast<std::ptrdiff_t>(row) * surface.pitch + std::ptrdiff_t{left} * 4;
                for (int column = left; column < right; ++column, pixel += 4) {
                    for (int channel = 0; channel < 3; ++channel) sums[channel] += uint64_t{pixel[channel]} * pixel[3];
                    // Alpha times 255 is on the same scale as colour times alpha, so one weight
                    // serves all four sums. An opaque red pixel averaged with a clear one gives
                    // 65025 / 510, rounded to 128, for both red and alpha.
                    sums[3] += uint64_t{pixel[3]} * 255;
                }
            }
            const uint64_t weight = uint64_t{255} * (bottom - top) * (right - left);
            for (uint64_t sum : sums) *out++ = static_cast<uint8_t>((sum + weight / 2) / weight);
        }
    }
    return bitmap;
}

}  // namespace

Sprite Sprite::Find(std::string_view path) {
    return FindSpriteFile(path) || HasModel(path) ? Sprite(std::string(path)) : Sprite();
}

bool Sprite::HasFile(std::string_view path) { return FindSpriteFile(path).has_value(); }

Sprite Sprite::Decode(std::string name, std::string bytes) {
    // The content is part of the name, so that a new picture is never taken for an old one.
    const std::string path = fmt::format("Decoded/{:x}/{}", std::hash<std::string>{}(bytes), name);
    // A null result means no sprite and, unlike in SourceOf, no fault: the caller has to test what
    // it gets.
    const auto source = Resources::Cached<SpriteSource>(path, [&] {
        std::optional<SpriteSource> read = ReadRaster(std::move(bytes));
        return read ? std::make_shared<SpriteSource>(std::move(*read)) : nullptr;
    });
    return source ? Sprite(path) : Sprite();
}

// Without a slash, npos + 1 wraps to 0 and the whole path is the name. The view points into this
// sprite's path.
std::string_view Sprite::Name() const { return std::string_view(_path).substr(_path.rfind('/') + 1); }

void Sprite::Check() const {
    if (*this) SourceOf(_path);
}

Vec2 Sprite::NativeSize() const { return SourceOf(_path).Size; }

Edges Sprite::Border() const { return SourceOf(_path).Border; }

const AtlasRegion& Sprite::Rasterise(float scale, bool exact) const {
    const SpriteSource& source = SourceOf(_path);
    // Rounds up, so the picture is not stretched on screen, and a slowly changing scale reuses a
    // few sizes instead of filling the atlas.
    if (!exact) scale = std::exp2(std::ceil(std::log2(scale) * kScaleStepsPerDoubling) / kScaleStepsPerDoubling);
    // Comes after the rounding, which could otherwise pass the limit again. A 1920 by 1080 picture
    // ends at 1024 by 576.
    scale = std::min(scale, kLongestSide / std::max(source.Size.x, source.Size.y));
    if (!source.IsVector) scale = std::min(scale, 1.0f);
    // A zero or negative scale, or the NaN that log2 makes of a negative one, ends as a single
    // pixel.
    const Vec2i size = glm::max(glm::round(source.Size * (scale > 0 ? scale : 0)), 1.0f);

    Atlas& atlas = Global<Atlas>();
    // Keyed by the final size, so scales that round to the same pixels share a region.
    const std::string key = fmt::format("{}@{}x{}", _path, size.x, size.y);
    if (const AtlasRegion* region = atlas.Find(key)) return *region;
    if (source.IsModel) {
        // Asked only once the lookup has failed, so a model already in the atlas uses up no slow
        // draw.
        if (atlas.TakeSlowDraw()) return atlas.Add(key, {size, DrawModelPicture(*LoadModel(_path), size)});
        // Not this frame: an invisible stand-in, kept under no key of its own so that the picture is drawn later.
        static const std::string kWaiting = "waiting";
        if (const AtlasRegion* waiting = atlas.Find(kWaiting)) return *waiting;
        const uint8_t nothing[] = {0};
        return atlas.AddCoverage(kWaiting, {1, 1}, nothing);
    }
    const auto render = [&]() -> std::shared_ptr<Bitmap> {
        const SurfacePtr surface = DecodeSurface(source, size);
        if (!surface) return nullptr;
        // The decoder keeps an SVG's proportions and may return fewer pixels than asked for;
        // ToBitmap can only shrink.
        return std::make_shared<Bitmap>(ToBitmap(*surface, glm::min(size, Vec2i{surface->w, surface->h})));
    };
    const std::shared_ptr<Bitmap> bitmap =
        size.x * size.y >= kKeptPixels ? Resources::Cached<Bitmap>(key, render) : render();
    if (bitmap) return atlas.Add(key, *bitmap);
    // A source without bytes was reported when it was read, or names no picture. The empty pixel
    // goes under the sprite's own key, so later draws find it and do not decode or report again
    // while it stays in the atlas.
    if (!source.Bytes.empty()) Log::Fault("The sprite \"{}\" cannot be drawn: {}", _path, IMG_GetError());
    const uint8_t nothing[] = {0};
    return atlas.AddCoverage(key, {1, 1}, nothing);
}

}  // namespace orbika
