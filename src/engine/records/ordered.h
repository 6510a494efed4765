#pragma once

#include <fmt/core.h>

#include <string_view>
#include <utility>

#include "engine/records/archive.h"

namespace orbika {

// Once the two bounds of a range are read, where the least is past the most, the pair keeps `kept`, the two that it was
// read over, with a warning: a count drawn between them, or a range shown, would otherwise run the wrong way round.
template <class T>
void KeepOrdered(Archive& a, const std::pair<T, T>& kept, std::string_view leastName, T& least,
                 std::string_view mostName, T& most) {
    if (!a.IsReading() || least <= most) return;
    a.Source().Warn(fmt::format("{} {} is past {} {}; {} and {} are kept", leastName, ToString(least), mostName,
                                ToString(most), ToString(kept.first), ToString(kept.second)));
    least = kept.first;
    most = kept.second;
}

// Reads or writes the two bounds of a range, each with `range...` as `a(name, value, range...)` would, and keeps them
// ordered as KeepOrdered does.
template <class T, class... Range>
void OrderedPair(Archive& a, std::string_view leastName, T& least, std::string_view mostName, T& most,
                 const Range&... range) {
    const std::pair kept{least, most};
    a(leastName, least, range...);
    a(mostName, most, range...);
    KeepOrdered(a, kept, leastName, least, mostName, most);
}

}  // namespace orbika
