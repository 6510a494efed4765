#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/drawing/texture.h"

namespace orbika {

// Where a picture lies in the atlas. `Uv.Min` belongs to the picture's bottom left corner.
struct AtlasRegion {
    int Page = 0;
    Rect Uv;
    Vec2i Size;
};

// Rows of premultiplied RGBA bytes, top row first.
struct Bitmap {
    Vec2i Size;
    std::vector<uint8_t> Pixels;
};

// The pages that all sprites and glyphs share, layers of one texture, so that a whole window draws from it in as few
// calls as its stencils and own textures allow, whichever pages its pictures lie on. It is a cache: when it
// grows too large it is emptied between frames and every graphic builds its mesh again. So ask it while building a
// mesh and keep no region elsewhere. Reach it through `Global<Atlas>()`.
class Atlas {
public:
    static constexpr int kPageSize = 2048;
    // The pages that it keeps before it empties itself, unless a single frame needs more.
    static constexpr int kKeptPages = 4;

    // Pictures are kept under a key of the caller's making, such as font, glyph and pixel size.
    const AtlasRegion* Find(const std::string& key) const;
    const AtlasRegion& Add(const std::string& key, const Bitmap& picture);
    // Adds a white shape, one byte of coverage for each pixel, top row first.
    const AtlasRegion& AddCoverage(const std::string& key, Vec2i size, std::span<const uint8_t> coverage);
    // Plain white, for graphics that have no picture.
    const AtlasRegion& White();

    // For the renderer: every page, a layer each. A region's page is its layer. A new page brings a new texture.
    TexturePtr Pages() const { return _pages; }
    int PageCount() const { return _pageCount; }
    // Empties the atlas if it has outgrown its pages, which starts a new generation.
    void Trim();
    int Generation() const { return _generation; }

    // Pictures that are slow to draw, such as models drawn on the CPU, are drawn only a few in each frame, so that a
    // window full of them opens without a stall. False means this one must wait for a later frame; the graphic asking
    // builds its mesh again then, and shows nothing in its place until it is drawn.
    // Every picture added takes a part of that share by its pixels, so that a frame that already drew a window's
    // backdrop and sprites leaves the slow pictures to the next ones.
    bool TakeSlowDraw();
    // For pictures that nobody sees come in, such as those behind a loading screen: true while this frame's share has
    // room left, so that they are drawn over several frames. It takes nothing of the share itself; a refusal counts
    // as a wait.
    bool TakeShareAhead();
    // A fresh allowance at once, for a caller that draws the same frame again and wants the waiting pictures in it.
    void RenewSlowDraws();
    // Counts every refusal of `TakeSlowDraw` and `TakeShareAhead`, so that a builder can tell whether it left something
    // waiting.
    int64_t SlowDrawWaits() const { return _slowDrawWaits; }

private:
    struct Shelf {
        int Page, Y, Height, Used;
    };

    Shelf& ShelfFor(Vec2i size);
    float& SpentThisFrame();

    std::shared_ptr<Texture> _pages;
    int _pageCount = 0;
    std::vector<Shelf> _shelves;
    std::unordered_map<std::string, AtlasRegion> _regions;
    size_t _pageLimit = kKeptPages;
    bool _justEmptied = false;
    int _generation = 0;
    int64_t _slowDrawFrame = -1;
    // In slow draws; pictures drawn at once count by their pixels.
    float _spentThisFrame = 0;
    int64_t _slowDrawWaits = 0;
};

}  // namespace orbika
