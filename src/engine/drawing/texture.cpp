/*
 * Keeps pictures as rows of bytes in main memory and remembers which rectangles changed, so that a
 * device can fetch just those. `Painted` and `Layered` build on the checked constructor. Layers
 * are stacked into one tall picture, so a row number alone also tells the layer. `SetPixels`
 * copies rows in and merges the region into `_changed`, which `TakeChangedRegions` hands over and
 * empties. A render texture goes through the constructor without pixels, so its byte store stays
 * empty.
 */
#include "engine/drawing/texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <utility>

namespace orbika {
namespace {

// Widened before multiplying, so that a large picture does not overflow an int. It also serves as
// an offset: the bytes of y full rows are where row y starts.
size_t ByteCount(Vec2i size, PixelFormat format) {
    return static_cast<size_t>(size.x) * size.y * BytesPerPixel(format);
}

PixelRect Around(const PixelRect& a, const PixelRect& b) {
    const Vec2i min = glm::min(a.Min, b.Min);
    return {min, glm::max(a.Min + a.Size, b.Min + b.Size) - min};
}

int64_t AreaOf(const PixelRect& rect) { return int64_t{rect.Size.x} * rect.Size.y; }

}  // namespace

int BytesPerPixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::Rgba8: return 4;
        case PixelFormat::Rgb565:
        case PixelFormat::Rg8: return 2;
        case PixelFormat::R8:
        case PixelFormat::Alpha8: break;
    }
    return 1;
}

Texture::Texture(Vec2i size, PixelFormat format, std::vector<uint8_t> pixels)
    : _size(size), _format(format), _pixels(std::move(pixels)) {
    // Comes before `ByteCount`, where a negative side would turn into a huge unsigned number.
    if (size.x <= 0 || size.y <= 0) throw std::invalid_argument("A texture needs at least one pixel");
    if (_pixels.empty()) _pixels.resize(ByteCount(size, format));
    if (_pixels.size() != ByteCount(size, format)) throw std::invalid_argument("The pixels do not fill the texture");
}

std::shared_ptr<Texture> Texture::Painted(Vec2i size, const std::function<Color(Vec2)>& paint) {
    std::vector<uint8_t> pixels;
    pixels.reserve(ByteCount(size, PixelFormat::Rgba8));
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            // Samples the middle of each pixel: in a row of 4, u runs 0.125, 0.375, 0.625, 0.875
            // and never touches 0 or 1.
            const Color color = paint((Vec2(x, y) + 0.5f) / Vec2(size));
            for (const float channel : {color.R, color.G, color.B, color.A}) {
                pixels.push_back(static_cast<uint8_t>(std::lround(Clamp01(channel) * 255)));
            }
        }
    }
    return std::make_shared<Texture>(size, PixelFormat::Rgba8, std::move(pixels));
}

std::shared_ptr<Texture> Texture::Layered(Vec2i size, int layers, const Texture* below) {
    if (layers <= 0) throw std::invalid_argument("A texture needs at least one layer");
    auto layered = std::make_shared<Texture>(size);
    layered->_layers = layers;
    layered->_layered = true;
    // The constructor filled one layer and checked the size; this adds zeros for the others.
    // Layers beyond those of `below` stay that way.
    layered->_pixels.resize(ByteCount(size, PixelFormat::Rgba8) * layers);
    if (below) {
        const bool fits = below->_size == size && below->_format == PixelFormat::Rgba8 && below->_layers <= layers;
        if (!fits) throw std::invalid_argument("The layers below do not fit the texture");
        std::ranges::copy(below->_pixels, layered->_pixels.begin());
    }
    return layered;
}

Color Texture::PixelAt(int x, int y) const {
    // y counts rows through all layers: with a height of 8, y = 10 is row 2 of layer 1.
    const size_t first = (static_cast<size_t>(y) * _size.x + x) * BytesPerPixel(_format);
    const auto channel = [&](size_t index) { return _pixels.at(first + index) / 255.0f; };
    switch (_format) {
        case PixelFormat::Alpha8: return {1, 1, 1, channel(0)};
        case PixelFormat::R8: return {channel(0), 0, 0, 1};
        case PixelFormat::Rg8: return {channel(0), channel(1), 0, 1};
        default: return {channel(0), channel(1), channel(2), channel(3)};
    }
}

void Texture::SetPixels(PixelRect region, std::span<const uint8_t> pixels) {
    if (region.IsEmpty()) return;
    const Vec2i end = region.Min + region.Size;
    const bool inside = region.Min.x >= 0 && region.Min.y >= 0 && end.x <= _size.x && end.y <= _size.y * _layers;
    // A render texture has no bytes here to write to, so it is refused like a region that sticks
    // out.
    if (!inside || _pixels.empty() || pixels.size() != ByteCount(region.Size, _format)) {
        throw std::out_of_range("The pixels do not fit the texture");
    }

    const size_t rowBytes = ByteCount({region.Size.x, 1}, _format);
    for (int row = 0; row < region.Size.y; ++row) {
        // Full rows above, then the pixels to the left: in an `Rgba8` texture 8 wide, a region at
        // (2, 3) starts at 96 + 8 = 104.
        const size_t first = ByteCount({_size.x, region.Min.y + row}, _format) + ByteCount({region.Min.x, 1}, _format);
        std::copy_n(pixels.data() + row * rowBytes, rowBytes, _pixels.data() + first);
    }

    // A rectangle round two changes is kept when it is not much larger than they are; beyond a few rectangles all
    // become one.
    constexpr size_t kMostChangedRegions = 32;
    constexpr int64_t kLargestWaste = 2;
    PixelRect joined = region;
    for (auto listed = _changed.begin(); listed != _changed.end();) {
        const PixelRect both = Around(*listed, joined);
        // Two 10x10 squares side by side need 200 pixels, within 2 * 200, and join. With 30 pixels
        // between them the rectangle takes 500, more than 400, and both stay.
        if (AreaOf(both) > kLargestWaste * (AreaOf(*listed) + AreaOf(joined))) {
            ++listed;
            continue;
        }
        joined = both;
        listed = _changed.erase(listed);
    }
    // Folding the full list into the new region keeps it from ever growing past the limit.
    if (_changed.size() == kMostChangedRegions) {
        for (const PixelRect& listed : _changed) joined = Around(listed, joined);
        _changed.clear();
    }
    _changed.push_back(joined);
}

std::vector<PixelRect> Texture::TakeChangedRegions() const { return std::exchange(_changed, {}); }

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor)
    : Texture({descriptor.Width, descriptor.Height}, descriptor.Format, WithoutPixels{}), _descriptor(descriptor) {
    // The constructor without pixels skips the size check, so it is made here.
    if (descriptor.Width <= 0 || descriptor.Height <= 0)
        throw std::invalid_argument("A texture needs at least one pixel");
}

}  // namespace orbika
