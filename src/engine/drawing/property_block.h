#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/drawing/texture.h"

namespace orbika {

// The name of a shader property, cheap to compare. Keep one in a constant where it is set every frame.
class PropertyId {
public:
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    const std::string& Name() const;
    bool operator==(const PropertyId&) const = default;

private:
    int _index;
};

// A number is kept in x, a colour as a vector.
using PropertyValue = std::variant<Vec4, TexturePtr, std::vector<float>>;

// Values for shader properties, by name. It is a plain value: whoever is given one keeps a copy.
class PropertyBlock {
public:
    void SetFloat(PropertyId id, float value) { SetVector(id, {value, 0, 0, 0}); }
    void SetColor(PropertyId id, Color value) { SetVector(id, value.ToVec4()); }
    void SetVector(PropertyId id, Vec4 value);
    void SetTexture(PropertyId id, TexturePtr value);
    void SetFloatArray(PropertyId id, std::span<const float> values);

    // What was never set reads as zero, or as no texture.
    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id) const;
    Vec4 GetVector(PropertyId id) const;
    TexturePtr GetTexture(PropertyId id) const;

    bool HasProperty(PropertyId id) const { return Find(id) != nullptr; }
    const PropertyValue* Find(PropertyId id) const;
    bool IsEmpty() const { return _entries.empty(); }
    void Remove(PropertyId id);
    void Clear() { _entries.clear(); }
    // Whether both hold the same values, in whatever order they were set.
    bool SameValues(const PropertyBlock& other) const;

private:
    // Moving one never throws, as no alternative of the variant throws on a move; the check counts a throw in the
    // library's own variant code.

    struct Entry {  // NOLINT(bugprone-exception-escape)
        PropertyId Id;

        PropertyValue Value;
    };

    PropertyValue& Slot(PropertyId id);

    std::vector<Entry> _entries;
};

}  // namespace orbika
