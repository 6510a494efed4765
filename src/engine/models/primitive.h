#pragma once

#include <vector>

#include "engine/drawing/mesh.h"
#include "engine/models/expression.h"
#include "engine/models/model_text.h"
#include "engine/models/shapes.h"

namespace orbika {

// The words of a line, worked out in a scope.
class LineValues {
public:
    LineValues(const ModelLine& line, const ModelScope& scope) : _line(line), _scope(scope) {}

    // Arguments. Asking for one that is missing throws ModelError.
    const std::string& Word(size_t index) const;
    float Number(size_t index) const { return _scope.Number(Word(index)); }
    Vec3 Vector(size_t first) const { return {Number(first), Number(first + 1), Number(first + 2)}; }
    Color Colour(size_t index) const { return _scope.Colour(Word(index)); }
    void ExpectArguments(size_t count) const;

    // Options.
    bool Has(std::string_view option) const { return _line.Option(option) != nullptr; }
    float Option(std::string_view option, float fallback, size_t index = 0) const;
    Vec3 OptionVector(std::string_view option, size_t first = 0) const;
    // A whole number that must lie in a range.
    int Count(std::string_view option, int fallback, int least, int most, size_t index = 0) const;

    const ModelLine& Line() const { return _line; }
    const ModelScope& Scope() const { return _scope; }

private:
    const ModelLine& _line;
    const ModelScope& _scope;
};

// Triangles on their way into a mesh.
struct MeshDraft {
    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;
};

// One coloured shape, as a line of a model describes it.
class Primitive {
public:
    static bool IsShape(std::string_view verb);
    // The line's verb must be a shape.
    explicit Primitive(const LineValues& values);

    struct Placement {
        Mat4 Matrix;
        uint8_t Joint = 0;
        bool KeepUndersides = true;
    };
    void AddTo(MeshDraft& draft, const Placement& placement) const;

private:
    Vertex Paint(const Shape::Corner& corner, const Bounds& extent) const;

    Shape _shape;
    Color _color;
    Color _topColor;
    float _glow = 0;
    float _crease = 0;
};

}  // namespace orbika
