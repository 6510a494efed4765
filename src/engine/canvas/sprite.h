#pragma once

#include <string>
#include <string_view>

#include "engine/canvas/atlas.h"

namespace orbika {

// Distances from the four edges of a rectangle.
struct Edges {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;

    static constexpr Edges All(float distance) { return {distance, distance, distance, distance}; }
    static constexpr Edges Sides(float x, float y) { return {x, y, x, y}; }

    Vec2 Total() const { return {Left + Right, Top + Bottom}; }
    Rect Shrink(const Rect& rect) const { return {rect.Min + Vec2{Left, Bottom}, rect.Max - Vec2{Right, Top}}; }
    bool operator==(const Edges&) const = default;
};

// Names an SVG or PNG picture by its resource path, or the picture of a model by its recipe; the default names none.
// The picture is rasterised only when it is drawn, at the size it has on screen. An SVG gives its nine-slice border as
// data-border="left top right bottom".
class Sprite {
public:
    Sprite() = default;
    // Showing a sprite whose file is missing is reported as a fault.
    Sprite(std::string path) : _path(std::move(path)) {}
    Sprite(const char* path) : _path(path) {}

    // For paths that may lead nowhere: none when there is no such picture.
    static Sprite Find(std::string_view path);
    // Whether a picture file is at the path, a model recipe aside.
    static bool HasFile(std::string_view path);
    // Makes a sprite of a PNG or JPEG file's bytes; none when they are no picture.
    static Sprite Decode(std::string name, std::string bytes);

    explicit operator bool() const { return !_path.empty(); }
    bool operator==(const Sprite&) const = default;
    const std::string& Path() const { return _path; }
    // The last part of the path.
    std::string_view Name() const;

    // Reports a missing or malformed file now, rather than when it is first drawn.
    void Check() const;

    // In canvas units.
    Vec2 NativeSize() const;
    Edges Border() const;

    // The picture at `scale` times its native size, or at the next larger of a few steps when it need not be exact.
    const AtlasRegion& Rasterise(float scale, bool exact = false) const;

private:
    std::string _path;
};

}  // namespace orbika
