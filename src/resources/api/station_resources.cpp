/*
 * Widens a stock figure as it is written before rounding half to even, then formats it whole.
 */
#include "resources/api/station_resources.h"

#include "engine/data/numbers.h"
#include "framework/format/string_formatter.h"

namespace orbika::resources {

std::string StockFigure(float amount) {
    return framework::ModifiedStringFormatter::ToWholeFigure(RoundHalfEven(WidenAsWritten(amount)));
}

}  // namespace orbika::resources
