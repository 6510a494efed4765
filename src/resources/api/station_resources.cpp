#include "resources/api/station_resources.h"

#include <cmath>

#include "engine/data/numbers.h"
#include "framework/format/string_formatter.h"

namespace orbika::resources {

std::string StockFigure(float amount) {
    constexpr double kShortenedFrom = 1e6;
    const double value = WidenAsWritten(amount);
    if (!(value >= kShortenedFrom)) return std::to_string(ToInt(RoundHalfEven(std::isfinite(value) ? value : 0)));
    return framework::ModifiedStringFormatter::ToIdleFormat(value, false, 1, 3, true);
}

}  // namespace orbika::resources
