#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/date_time.h"

// Amounts and durations as the interface shows them. In both idle formats an amount below 10^skipThousand is written
// out, a larger one is shortened with a suffix, and one that is not positive gives "0". The suffix is chosen before
// rounding, so 999,999 reads "1000k".
namespace orbika::framework {

class ILocalization;

// The game's own formats.
namespace ModifiedStringFormatter {

// "1.2k", with the suffixes k M G T P E Z Y, then Aa to Dz.
std::string ToIdleFormat(double amount, bool toNearest = true, int digits = 1, int skipThousand = 3,
                         bool useDotsInFormat = true);
// A whole amount as the interface writes a stock, a use or a change of either: in full below a million, and from there
// on shortened as the wallet is ("3G"), with its sign. The fraction is cut off, so a figure that rounds or floors does
// so first, and no number reads "0". Past an int, a cast to one read 2147483647 or " --2147483648".
std::string ToWholeFigure(double amount);
// Where a figure is shortened: a text of its own below it, as the shuttles' shortest form, takes the whole figure from
// there on.
inline constexpr double kShortenedFrom = 1e6;
// An amount with `decimals` below a million ("24.64"), and its whole figure from there on, where all its digits ran out
// of their box ("8820000000060.00").
std::string ToFigure(double amount, int decimals);
// About `optimalDigits` significant digits: "12.3", "0.5", "1234".
std::string ToFixedDigitsFormat(float amount, int optimalDigits = 3, int maxDecimalDigits = 2,
                                bool useDotsInFormat = true);
// A bonus as a multiplier: 0.25 gives "1.25".
std::string ToProductivityFormat(float amount, int optimalDigits = 3, int maxDecimalDigits = 2,
                                 bool useDotsInFormat = true);
// "0.##" for two digits.
std::string GetFormatForLimitedDecimalPart(int decimalDigits);
// "01h 02m 05s", "07m 00s", "05s"; the days by their term in the player's language: "01d 02h 00m 05s", "01T 02h 00m
// 05s".
std::string HumanTimeFormat(ILocalization& localization, float seconds);

}  // namespace ModifiedStringFormatter

// Suffixes for days, hours, minutes and seconds. Those left out are "d", "h", "m" and "s".
using TimeSuffixes = std::vector<std::string>;

// The core formats.
namespace StringFormatter {

// "1.23K", with the suffixes K M B T, then Aa to Dz. The first `skipThousand` groups of thousands show no decimals.
std::string FormatValueForUi(double amount, bool toNearest, int digits, int skipThousand, bool useDotsInFormat);
std::string FormatValueForUi(float amount, bool toNearest, int digits, int skipThousand, bool useDotsInFormat);

// An int is formatted as a float.
template <class Number>
std::string ToIdleFormat(Number value, bool toNearest = false, int digits = 2, int skipThousand = 1,
                         bool useDotsInFormat = true) {
    using Precision = std::conditional_t<std::is_same_v<Number, double>, double, float>;
    return FormatValueForUi(static_cast<Precision>(value), toNearest, digits, skipThousand, useDotsInFormat);
}
// Without decimals.
template <class Number>
std::string ToIdleFormat(Number value, int skipThousand, bool useDotsInFormat = true) {
    return ToIdleFormat(value, false, 0, skipThousand, useDotsInFormat);
}

// Cuts a number to `digits` decimals, never rounding, and drops trailing zeros.
std::string DotFormat(double value, int digits = 2, std::string_view stringFormat = {});
std::string DotFormat(float value, int digits = 2, std::string_view stringFormat = {});
std::string DotFormat(std::string_view value, int digits = 2);
std::string DotFormat(std::string_view value, std::string_view separator, int digits = 2);

// "1:2:5" or "1h:2m:5s", without padding. No time at all is "00:00".
std::string ToHumanTimeFormat(TimeSpan value, bool addSuffix = false, const TimeSuffixes& localizedSuffixes = {});
std::string ToHumanTimeFormat(double seconds, bool addSuffix = false, const TimeSuffixes& localizedSuffixes = {});

}  // namespace StringFormatter

namespace StringFormatterExtension {

inline constexpr int kAllParts = std::numeric_limits<int>::max();

// At most `maxCount` parts, from the first that is not zero: (3725, " ", true, 2) gives "1h 2m".
std::string ToHumanTimeFormat(TimeSpan value, std::string_view separator = ":", bool addSuffix = false,
                              int maxCount = kAllParts, bool removeZero = false,
                              const TimeSuffixes& localizedSuffixes = {});
std::string ToHumanTimeFormat(double seconds, std::string_view separator = ":", bool addSuffix = false,
                              int maxCount = kAllParts, bool removeZero = false,
                              const TimeSuffixes& localizedSuffixes = {});

}  // namespace StringFormatterExtension

// Durations that configs give as vectors: hours and minutes; those and seconds; days and those three.
namespace TimeFormatter {

TimeSpan ToTimeSpan(Vec2i value);
TimeSpan ToTimeSpan(Vec2 value);
TimeSpan ToTimeSpan(glm::ivec3 value);
TimeSpan ToTimeSpan(Vec3 value);
TimeSpan ToTimeSpan(Vec4 value);

}  // namespace TimeFormatter
}  // namespace orbika::framework
