/*
 * Turns property names into small numbers and keeps values under them. A name gets its index the
 * first time an id is made from it, and equal names share that index, so ids compare as integers.
 * A block is an unsorted list searched from the front; setters go through `Slot`, which adds a
 * missing entry, and getters through `Find`, which does not.
 */
#include "engine/drawing/property_block.h"

#include <algorithm>

#include <deque>
#include <unordered_map>

namespace orbika {
namespace {

// Ids are kept in constants, so this table outlives every world.
struct PropertyNames {
    // A deque, because appending leaves its strings where they are, and the keys of `Indices`
    // point into them.
    std::deque<std::string> Names;
    std::unordered_map<std::string_view, int> Indices;

    static PropertyNames& Get() {
        // Made on first use, so that constants built before `main` can already ask for ids.
        static PropertyNames names;
        return names;
    }

    int IndexOf(std::string_view name) {
        if (const auto found = Indices.find(name); found != Indices.end()) return found->second;
        const int index = static_cast<int>(Names.size());
        // The key views the stored copy, not the caller's text, which may be gone later.
        Indices.emplace(Names.emplace_back(name), index);
        return index;
    }
};

}  // namespace

PropertyId::PropertyId(std::string_view name) : _index(PropertyNames::Get().IndexOf(name)) {}

const std::string& PropertyId::Name() const { return PropertyNames::Get().Names[_index]; }

void PropertyBlock::SetVector(PropertyId id, Vec4 value) { Slot(id) = value; }

void PropertyBlock::SetTexture(PropertyId id, TexturePtr value) { Slot(id) = std::move(value); }

void PropertyBlock::SetFloatArray(PropertyId id, std::span<const float> values) {
    PropertyValue& slot = Slot(id);
    // An array already there is kept, so that its memory can be reused.
    if (!std::holds_alternative<std::vector<float>>(slot)) slot = std::vector<float>();
    std::get<std::vector<float>>(slot).assign(values.begin(), values.end());
}

Color PropertyBlock::GetColor(PropertyId id) const {
    const Vec4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

Vec4 PropertyBlock::GetVector(PropertyId id) const {
    // `get_if` gives null for a null pointer as well as for another type, so both cases read as
    // zero.
    const auto* value = std::get_if<Vec4>(Find(id));
    return value ? *value : Vec4{};
}

TexturePtr PropertyBlock::GetTexture(PropertyId id) const {
    const auto* value = std::get_if<TexturePtr>(Find(id));
    return value ? *value : nullptr;
}

const PropertyValue* PropertyBlock::Find(PropertyId id) const {
    for (const Entry& entry : _entries) {
        if (entry.Id == id) return &entry.Value;
    }
    return nullptr;
}

void PropertyBlock::Remove(PropertyId id) {
    std::erase_if(_entries, [id](const Entry& entry) { return entry.Id == id; });
}

// The reference holds only until the list changes, since adding an entry may move the others.
PropertyValue& PropertyBlock::Slot(PropertyId id) {
    for (Entry& entry : _entries) {
        if (entry.Id == id) return entry.Value;
    }
    _entries.push_back({id, Vec4{}});
    return _entries.back().Value;
}

bool PropertyBlock::SameValues(const PropertyBlock& other) const {
    // Ids are unique within a block, so with equal sizes it is enough to search one way.
    if (_entries.size() != other._entries.size()) return false;
    return std::ranges::all_of(_entries, [&](const Entry& entry) {
        const PropertyValue* value = other.Find(entry.Id);
        return value && *value == entry.Value;
    });
}

}  // namespace orbika
