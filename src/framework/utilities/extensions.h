#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/enums.h"

namespace orbika::framework {

// What is attached to the members of an enum. A member that is listed several times has several, counted by `pos`.
namespace EnumsExtension {

template <class E, class Attachment>
std::optional<Attachment> FindAttachment(const std::vector<std::pair<E, Attachment>>& table, E value, int pos) {
    for (const auto& [member, attachment] : table) {
        if (member == value && pos-- == 0) return attachment;
    }
    return std::nullopt;
}

// From ORBIKA_ENUM_DESCRIPTIONS; a member with fewer descriptions gives its name.
template <NamedEnum E>
std::string ToDescription(E value, int pos = 0) {
    if constexpr (requires { EnumDescriptionsOf(value); }) {
        if (const auto description = FindAttachment(EnumDescriptionsOf(value), value, pos)) return *description;
    }
    return EnumName(value);
}

// From a function beside the enum, `std::vector<std::pair<E, Link>> LinkedTypesOf(E)`, where Link is whatever stands
// for a class: its TypeId, or a function that makes one.
template <class E>
auto GetLinkedType(E value, int pos = 0) {
    return FindAttachment(LinkedTypesOf(value), value, pos);
}

}  // namespace EnumsExtension

namespace Vector3Extensions {

inline Vec3 Divide(Vec3 a, Vec3 b) { return a / b; }

}  // namespace Vector3Extensions
}  // namespace orbika::framework
