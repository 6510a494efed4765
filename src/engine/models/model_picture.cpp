#include "engine/models/model_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/drawing/mesh.h"
#include "engine/drawing/render_pipeline.h"

namespace orbika {
namespace {

// Samples along each side of a pixel. Large pictures need fewer.
constexpr int kFineSamples = 3;
constexpr int kCoarseSamples = 2;
constexpr int kLargePicture = 200;
constexpr float kPictureFill = 0.96f;
constexpr Vec3 kLuminance{0.3f, 0.55f, 0.15f};
constexpr float kNothing = std::numeric_limits<float>::infinity();

// A vertex as the camera sees it.
struct LitPoint {
    Vec3 Position;
    Vec3 Light;
};

Vec3 Channels(Color color) { return color.ToVec4(); }

// Lights vertices as the standard surface's shader does, so that a picture matches the thing in the station.
class PictureLight {
public:
    explicit PictureLight(const ModelPortrait& portrait)
        : _toKey(Euler(0, portrait.Yaw, 0) * Normalized(_light.KeyDirection)),
          _toCamera(Euler(portrait.Pitch, portrait.Yaw, 0) * -kForward),
          _saturation(portrait.Saturation) {}

    Vec3 At(const Vertex& vertex, Vec3 normal) const {
        const Vec3 own = Channels(vertex.Tint);
        const Vec3 fill = Lerp(Channels(_light.Ground), Channels(_light.Sky), normal.y * 0.5f + 0.5f);
        const float key = std::max(0.0f, glm::dot(normal, _toKey));
        const float rim = std::pow(1 - std::abs(glm::dot(normal, _toCamera)), 3.0f);
        const float sheen = 0.22f * std::pow(std::max(0.0f, glm::dot(normal, Normalized(_toKey + _toCamera))), 16.0f);
        const Vec3 lit = own * fill + Channels(_light.Key) * (own * key + sheen) + Channels(_light.Rim) * rim;
        const Vec3 color = glm::min(Lerp(lit, own * 1.08f + 0.07f, vertex.Emissive), 1.0f);
        return Lerp(Vec3{glm::dot(color, kLuminance)}, color, _saturation);
    }

private:
    Lighting _light;
    Vec3 _toKey;
    Vec3 _toCamera;
    float _saturation;
};

// A depth-buffered canvas of samples, several to a pixel.
class SampleGrid {
public:
    SampleGrid(Vec2i pixels, int samples)
        : _pixels(pixels), _samples(samples), _size(pixels * samples), _grid(static_cast<size_t>(_size.x) * _size.y) {}

    Vec2 Size() const { return _size; }

    // Positions are in samples from the top left corner.
    void Fill(const LitPoint& a, const LitPoint& b, const LitPoint& c) {
        const Vec3 ab = b.Position - a.Position;
        const Vec3 ac = c.Position - a.Position;
        const float area = ab.x * ac.y - ab.y * ac.x;
        if (area <= 0) return;
        const Vec2 low = glm::max(Vec2{glm::min(a.Position, glm::min(b.Position, c.Position))}, Vec2{0});
        const Vec2 high = glm::min(Vec2{glm::max(a.Position, glm::max(b.Position, c.Position))}, Size() - 1.0f);
        for (int y = static_cast<int>(low.y); y <= high.y; ++y) {
            const Span span = RowSpan(a.Position, ab, ac, area, y + 0.5f, static_cast<int>(low.x), high.x);
            for (int x = span.First; x <= span.Last; ++x) {
                const float dx = x + 0.5f - a.Position.x;
                const float dy = y + 0.5f - a.Position.y;
                const float towardsB = (dx * ac.y - dy * ac.x) / area;
                const float towardsC = (ab.x * dy - ab.y * dx) / area;
                if (towardsB < 0 || towardsC < 0 || towardsB + towardsC > 1) continue;
                Sample& sample = _grid[y * _size.x + x];
                const float depth = a.Position.z + ab.z * towardsB + ac.z * towardsC;
                if (depth > sample.Depth) continue;
                sample = {a.Light * (1 - towardsB - towardsC) + b.Light * towardsB + c.Light * towardsC, depth};
            }
        }
    }

    std::vector<uint8_t> Resolve() const {
        std::vector<uint8_t> bytes;
        bytes.reserve(static_cast<size_t>(_pixels.x) * _pixels.y * 4);
        for (int y = 0; y < _pixels.y; ++y) {
            for (int x = 0; x < _pixels.x; ++x) {
                const Vec4 color = PixelAt(x, y);
                for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(std::lround(Clamp01(color[i]) * 255)));
            }
        }
        return bytes;
    }

private:
    struct Sample {
        Vec3 Light;
        float Depth = kNothing;
    };

    struct Span {
        int First, Last;
    };

    // The columns of row `centre` that may lie inside the triangle, a little wider than the triangle itself: the test
    // of each sample decides, so that narrowing the row only spares the samples that fail it anyway. Each side that
    // crosses the row cuts the span at its crossing; a side within a sample of lying flat is left to the test.
    static Span RowSpan(Vec3 a, Vec3 ab, Vec3 ac, float area, float centre, double first, double last) {
        constexpr double kMargin = 2;
        const double dy = centre - a.y;
        // A side's crossing lies where dx * side.y - dy * side.x == offset, dx being a sample's centre less a.x.
        const auto cut = [&](Vec2 side, double offset, bool insideRight) {
            if (std::abs(side.y) < 1) return;
            const double crossing = a.x - 0.5 + (offset + dy * side.x) / side.y;
            if (insideRight)
                first = std::max(first, crossing - kMargin);
            else
                last = std::min(last, crossing + kMargin);
        };
        // Towards b is dx * ac.y - dy * ac.x >= 0, towards c is dx * ab.y - dy * ab.x <= 0, and their sum is at most
        // the area: dx * bc.y - dy * bc.x <= area.
        cut(Vec2{ac}, 0, ac.y > 0);
        cut(Vec2{ab}, 0, ab.y < 0);
        const Vec2 bc = Vec2{ac - ab};
        cut(bc, area, bc.y < 0);
        if (first > last) return {1, 0};
        return {static_cast<int>(std::ceil(first)), static_cast<int>(std::floor(last))};
    }

    Vec4 PixelAt(int x, int y) const {
        Vec3 sum{0};
        float covered = 0;
        for (int row = y * _samples; row < (y + 1) * _samples; ++row) {
            for (int column = x * _samples; column < (x + 1) * _samples; ++column) {
                const Sample& sample = _grid[row * _size.x + column];
                if (sample.Depth == kNothing) continue;
                sum += sample.Light;
                ++covered;
            }
        }
        return Vec4{sum, covered} / static_cast<float>(_samples * _samples);
    }

    Vec2i _pixels;
    int _samples;
    Vec2i _size;
    std::vector<Sample> _grid;
};

Rect FrameOf(const std::vector<LitPoint>& points, const ModelPortrait& portrait, Quat toView) {
    if (portrait.Radius > 0 || points.empty()) {
        const Vec2 center = toView * portrait.Center;
        return {center - portrait.Radius, center + portrait.Radius};
    }
    Rect frame{points.front().Position, points.front().Position};
    for (const LitPoint& point : points) {
        frame = {glm::min(frame.Min, Vec2{point.Position}), glm::max(frame.Max, Vec2{point.Position})};
    }
    const Vec2 half = frame.Size() / (2 * kPictureFill);
    return {frame.Center() - half, frame.Center() + half};
}

}  // namespace

std::vector<uint8_t> DrawModelPicture(const Model& model, Vec2i size) {
    const ModelPortrait& portrait = model.Portrait;
    const Quat toView = glm::inverse(Euler(portrait.Pitch, portrait.Yaw, 0));
    const PictureLight light(portrait);
    std::vector<LitPoint> points;
    std::vector<uint32_t> indices;
    for (const ModelNode& node : model.Nodes) {
        if (!node.Geometry) continue;
        for (uint32_t index : node.Geometry->Indices()) indices.push_back(points.size() + index);
        for (const Vertex& vertex : node.Geometry->Vertices()) {
            points.push_back({toView * (node.Position + node.Rotation * vertex.Position),
                              light.At(vertex, node.Rotation * vertex.Normal)});
        }
    }

    SampleGrid grid(size, std::max(size.x, size.y) > kLargePicture ? kCoarseSamples : kFineSamples);
    const Rect frame = FrameOf(points, portrait, toView);
    const Vec2 fit = grid.Size() / glm::max(frame.Size(), Vec2{1e-3f});
    const float scale = std::min(fit.x, fit.y);
    for (LitPoint& point : points) {
        const Vec2 offset = (Vec2{point.Position} - frame.Center()) * Vec2{scale, -scale};
        point.Position = {grid.Size() / 2.0f + offset, point.Position.z};
    }
    for (size_t i = 0; i < indices.size(); i += 3) {
        grid.Fill(points[indices[i]], points[indices[i + 1]], points[indices[i + 2]]);
    }
    return grid.Resolve();
}

}  // namespace orbika
