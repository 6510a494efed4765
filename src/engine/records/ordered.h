#pragma once

#include <fmt/core.h>

#include <string_view>
#include <utility>

#include "engine/records/archive.h"

namespace orbika {

// Reads or writes the two bounds of a range, each with `range...` as `a(name, value, range...)` would. Read so that the
// least is past the most, the pair keeps the two that it is read over, with a warning: a count drawn between them, or
// a range shown, would otherwise run the wrong way round.
template <class T, class... Range>
void OrderedPair(Archive& a, std::string_view leastName, T& least, std::string_view mostName, T& most,
                 const Range&... range) {
    const std::pair kept{least, most};
    a(leastName, least, range...);
    a(mostName, most, range...);
    if (!a.IsReading() || least <= most) return;
    a.Source().Warn(fmt::format("{} {} is past {} {}; {} and {} are kept", leastName, ToString(least), mostName,
                                ToString(most), ToString(kept.first), ToString(kept.second)));
    least = kept.first;
    most = kept.second;
}

}  // namespace orbika
