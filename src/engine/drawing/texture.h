#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/drawing/gpu_resource.h"

namespace orbika {

// Shaders read `R8` as (r, 0, 0, 1) and `Alpha8` as (1, 1, 1, a). `Rgb565` is for render textures only.
enum class PixelFormat { Rgba8, Rgb565, Rg8, R8, Alpha8 };
// `Mipmaps` is for pictures that are drawn much smaller than they are.
enum class TextureFilter { Point, Bilinear, Mipmaps };
enum class TextureWrap { Clamp, Repeat };

int BytesPerPixel(PixelFormat format);

// A rectangle of whole pixels.
struct PixelRect {
    Vec2i Min;
    Vec2i Size;

    bool IsEmpty() const { return Size.x <= 0 || Size.y <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// A picture that shaders can sample. The first row of its pixels lies at v = 0.
class Texture : public GpuResource {
public:
    // Without pixels it starts as all zeros.
    explicit Texture(Vec2i size, PixelFormat format = PixelFormat::Rgba8, std::vector<uint8_t> pixels = {});
    virtual ~Texture() = default;

    // A picture whose every pixel is the colour that `paint` gives for its uv.
    static std::shared_ptr<Texture> Painted(Vec2i size, const std::function<Color(Vec2 uv)>& paint);
    // Layers of one size that a shader samples as one array (`sampler2DArray`), at (u, v, layer). Their pixels are
    // stacked: layer n holds the rows from n times the height, which is how `PixelAt` and `SetPixels` count them.
    // The pixels of `below`, when given, fill the first layers.
    static std::shared_ptr<Texture> Layered(Vec2i size, int layers, const Texture* below = nullptr);

    // The size of one layer.
    Vec2i Size() const { return _size; }
    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    int Layers() const { return _layers; }
    bool IsLayered() const { return _layered; }
    PixelFormat Format() const { return _format; }
    virtual bool IsRenderTexture() const { return false; }

    // Pixels. Only what changed is sent to the device again.
    std::span<const uint8_t> Pixels() const { return _pixels; }
    Color PixelAt(int x, int y) const;
    void SetPixels(PixelRect region, std::span<const uint8_t> pixels);
    // For the device: what changed since it last asked, as a few rectangles round the changes. Changes side by side
    // share one; those far apart keep their own, so that what lies between them is not sent again.
    std::vector<PixelRect> TakeChangedRegions() const;

    // Set these before the texture is first drawn.
    TextureFilter Filter = TextureFilter::Bilinear;
    TextureWrap Wrap = TextureWrap::Clamp;

protected:
    struct WithoutPixels {};
    Texture(Vec2i size, PixelFormat format, WithoutPixels) : _size(size), _format(format) {}

private:
    Vec2i _size;
    int _layers = 1;
    bool _layered = false;
    PixelFormat _format;
    std::vector<uint8_t> _pixels;
    mutable std::vector<PixelRect> _changed;
};

struct RenderTextureDescriptor {
    int Width = 1;
    int Height = 1;
    PixelFormat Format = PixelFormat::Rgba8;
    // 0, or 24 for a depth buffer with a stencil.
    int DepthBits = 0;
    int Samples = 1;

    bool operator==(const RenderTextureDescriptor&) const = default;
};

// A texture that is drawn into. Its pixels exist only on the device; v = 0 is the bottom of the picture, and a camera
// leaves the colours multiplied by their alpha.
class RenderTexture : public Texture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);

    const RenderTextureDescriptor& Descriptor() const { return _descriptor; }
    bool IsRenderTexture() const override { return true; }
    // Gives the device's memory for the pixels back. The texture stays usable: the next draw into it, or of it, finds
    // it transparent.
    void Release() { DeviceSlot().reset(); }

private:
    RenderTextureDescriptor _descriptor;
};

using TexturePtr = std::shared_ptr<const Texture>;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace orbika
