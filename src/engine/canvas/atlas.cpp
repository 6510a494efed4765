#include "engine/canvas/atlas.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/core/world.h"

namespace orbika {
namespace {

constexpr int kChannels = 4;
// Each picture is framed by a copy of its edge, so that filtering never reaches a neighbour.
constexpr int kFrame = 1;
constexpr int kShelfStep = 8;
// A model portrait takes a few milliseconds: two stay well inside a frame.
constexpr float kSlowDrawsPerFrame = 2;

std::vector<uint8_t> Framed(const Bitmap& picture) {
    const size_t rowBytes = static_cast<size_t>(picture.Size.x) * kChannels;

    std::vector<uint8_t> framed;
    for (int y = -kFrame; y < picture.Size.y + kFrame; ++y) {
        const uint8_t* row = &picture.Pixels[std::clamp(y, 0, picture.Size.y - 1) * rowBytes];
        framed.insert(framed.end(), row, row + kChannels);
        framed.insert(framed.end(), row, row + rowBytes);
        framed.insert(framed.end(), row + rowBytes - kChannels, row + rowBytes);
    }
    return framed;
}

}  // namespace

const AtlasRegion* Atlas::Find(const std::string& key) const {
    const auto found = _regions.find(key);
    return found == _regions.end() ? nullptr : &found->second;
}

const AtlasRegion& Atlas::Add(const std::string& key, const Bitmap& picture) {
    if (picture.Size.x <= 0 || picture.Size.y <= 0) return _regions[key] = AtlasRegion{};
    const Vec2i framed = picture.Size + 2 * kFrame;
    if (framed.x > kPageSize || framed.y > kPageSize) throw std::length_error("too large for the atlas: " + key);

    // Drawing a vector picture of this many pixels, or copying a few times as many, takes about as long as a portrait.
    constexpr float kPixelsPerSlowDraw = 200'000;
    SpentThisFrame() += static_cast<float>(picture.Size.x) * static_cast<float>(picture.Size.y) / kPixelsPerSlowDraw;

    Shelf& shelf = ShelfFor(framed);
    const Vec2i corner = Vec2i{shelf.Used, shelf.Y} + kFrame;
    shelf.Used += framed.x;
    _pages->SetPixels({corner - kFrame + Vec2i{0, shelf.Page * kPageSize}, framed}, Framed(picture));

    const Vec2 topLeft = Vec2(corner) / float{kPageSize};
    const Vec2 bottomRight = Vec2(corner + picture.Size) / float{kPageSize};
    return _regions[key] = {shelf.Page, {{topLeft.x, bottomRight.y}, {bottomRight.x, topLeft.y}}, picture.Size};
}

const AtlasRegion& Atlas::AddCoverage(const std::string& key, Vec2i size, std::span<const uint8_t> coverage) {
    Bitmap picture{size, std::vector<uint8_t>(coverage.size() * kChannels)};
    for (size_t i = 0; i < coverage.size(); ++i) std::memset(&picture.Pixels[i * kChannels], coverage[i], kChannels);
    return Add(key, picture);
}

const AtlasRegion& Atlas::White() {
    static const std::string kKey = "white";
    if (const AtlasRegion* region = Find(kKey)) return *region;
    const uint8_t full[] = {255};
    return AddCoverage(kKey, {1, 1}, full);
}

float& Atlas::SpentThisFrame() {
    if (const int64_t frame = Time::FrameCount(); frame != _slowDrawFrame) {
        _slowDrawFrame = frame;
        _spentThisFrame = 0;
    }
    return _spentThisFrame;
}

bool Atlas::TakeSlowDraw() {
    float& spent = SpentThisFrame();
    if (spent < kSlowDrawsPerFrame) {
        ++spent;
        return true;
    }
    ++_slowDrawWaits;
    return false;
}

bool Atlas::TakeShareAhead() {
    if (SpentThisFrame() < kSlowDrawsPerFrame) return true;
    ++_slowDrawWaits;
    return false;
}

void Atlas::RenewSlowDraws() {
    _slowDrawFrame = Time::FrameCount();
    _spentThisFrame = 0;
}

void Atlas::Trim() {
    // What a single frame needs has to stay, or the atlas would be emptied again every frame.
    const auto pages = static_cast<size_t>(_pageCount);
    if (std::exchange(_justEmptied, false)) _pageLimit = std::max(_pageLimit, pages);
    if (pages <= _pageLimit) return;
    // The texture keeps its layers, which the next pictures overwrite, unless it grew past its usual size.
    if (_pages->Layers() > kKeptPages) _pages.reset();
    _pageCount = 0;
    _shelves.clear();
    _regions.clear();
    _justEmptied = true;
    ++_generation;
}

Atlas::Shelf& Atlas::ShelfFor(Vec2i size) {
    const int height = (size.y + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (Shelf& shelf : _shelves) {
        const bool suits = shelf.Height >= height && shelf.Height <= height + height / 3;
        if (suits && shelf.Used + size.x <= kPageSize) return shelf;
    }
    int top = _shelves.empty() ? kPageSize : _shelves.back().Y + _shelves.back().Height;
    if (top + height > kPageSize) {
        // A game that needs a second page will need more: the pages so far then move into a texture with room for
        // the usual number, so that the next pages cost no copy. Past that, each new page makes another.
        if (!_pages || _pageCount == _pages->Layers()) {
            const int layers = _pageCount == 0 ? 1 : std::max(kKeptPages, _pageCount + 1);
            _pages = Texture::Layered(Vec2i{kPageSize}, layers, _pages.get());
        }
        ++_pageCount;
        top = 0;
    }
    return _shelves.emplace_back(Shelf{_pageCount - 1, top, height, 0});
}

}  // namespace orbika
