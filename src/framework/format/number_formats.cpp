/*
 * Writes amounts as short texts, with suffixes for the groups of thousands. The idle formats of
 * both namespaces differ only in the style they hand to IdleFormat, which picks the group, scales
 * the amount and passes it to DotFormat. The DotFormat overloads end in the one that cuts the text
 * itself. ToWholeFigure and ToFigure put signs and plain figures on top of this.
 */
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/data/numbers.h"
#include "engine/data/strings.h"
#include "framework/format/string_formatter.h"

namespace orbika::framework {
namespace {

constexpr std::array<std::string_view, 9> kGameSuffixes = {"", "k", "M", "G", "T", "P", "E", "Z", "Y"};
constexpr std::array<std::string_view, 5> kCoreSuffixes = {"", "K", "M", "B", "T"};
constexpr int kAlphabetSize = 26;
// "Aa" to "Dz".
constexpr int kTwoLetterSuffixCount = 4 * kAlphabetSize;
constexpr int kDigitsPerGroup = 3;

std::string SuffixOfGroup(int group, std::span<const std::string_view> named) {
    const int namedCount = static_cast<int>(named.size());
    if (group < namedCount) return std::string(named[std::max(group, 0)]);
    // Counts on from the named suffixes: after nine of them, group 9 is index 0, "Aa", and group
    // 35 is index 26, "Ba". Larger groups stay at "Dz".
    const int index = std::min(group - namedCount, kTwoLetterSuffixCount - 1);
    return {static_cast<char>('A' + index / kAlphabetSize), static_cast<char>('a' + index % kAlphabetSize)};
}

struct IdleStyle {
    std::span<const std::string_view> Suffixes;
    // The groups of thousands below this one are shown without decimals.
    int FirstGroupWithDecimals;
    bool ToNearest;
    int Digits;
    // A power of ten and not a count of groups: 3 writes out what is below 1000.
    int SkipThousand;
    bool UseDots;
};

template <class Number>
std::string IdleFormat(Number amount, const IdleStyle& style) {
    // Written as a negation so that NaN, which fails every comparison, gives "0" as well.
    if (!(amount > 0)) return "0";
    // Brings infinity down to a finite number, so that the logarithm and the group stay finite.
    amount = std::min(amount, std::numeric_limits<Number>::max());

    const int exponent = ToInt(std::log10(static_cast<double>(amount)));
    if (exponent < style.SkipThousand) {
        const std::string plain = StringFormatter::DotFormat(amount, style.Digits, "N2");
        return style.UseDots ? ReplaceAll(plain, ",", ".") : plain;
    }

    // 12345 has exponent 4 and so group 1; divided by 1000 it is 12.345, which one decimal turns
    // into "12.3k".
    const int group = exponent / kDigitsPerGroup;
    const int decimals = group < style.FirstGroupWithDecimals ? 0 : style.Digits;
    Number shortened = amount / static_cast<Number>(std::pow(10.0, kDigitsPerGroup * group));
    // Must come before DotFormat, which only cuts: with one decimal 1960 gives "2k" here, but
    // "1.9k" without the rounding.
    if (style.ToNearest) shortened = static_cast<Number>(RoundHalfEven(shortened, decimals));
    return StringFormatter::DotFormat(shortened, decimals) + SuffixOfGroup(group, style.Suffixes);
}

}  // namespace

std::string ModifiedStringFormatter::ToIdleFormat(double amount, bool toNearest, int digits, int skipThousand,
                                                  bool useDotsInFormat) {
    // No group lies below the smallest int, so decimals are never suppressed.
    constexpr int kEveryGroup = std::numeric_limits<int>::min();
    return IdleFormat(amount, {kGameSuffixes, kEveryGroup, toNearest, digits, skipThousand, useDotsInFormat});
}

std::string ModifiedStringFormatter::ToWholeFigure(double amount) {
    const double whole = std::trunc(amount);
    // The sign is set apart because IdleFormat gives "0" for a negative amount. The fraction is
    // already gone, so -0.5 reads "0" and not "-0".
    if (whole < 0) return "-" + ToWholeFigure(-whole);
    if (!(whole >= kShortenedFrom)) return std::to_string(ToInt(whole));
    // Cuts and does not round, so 1,990,000 reads "1.9M".
    return ToIdleFormat(whole, false, 1, 3, true);
}

std::string ModifiedStringFormatter::ToFigure(double amount, int decimals) {
    if (std::abs(amount) >= kShortenedFrom) return ToWholeFigure(amount);
    return fmt::format("{:.{}f}", amount, std::max(decimals, 0));
}

std::string ModifiedStringFormatter::ToFixedDigitsFormat(float amount, int optimalDigits, int maxDecimalDigits,
                                                         bool useDotsInFormat) {
    // Zero has no logarithm to count its digits by.
    if (amount == 0) return "0";
    const double integerDigits = std::floor(std::log10(std::abs(amount))) + 1;
    // 12.34 has two integer digits, which leaves one decimal of three digits: "12.3". For 1234 the
    // difference is -1, which is raised to 0.
    const int decimals = std::max(0, std::min(ToInt(optimalDigits - integerDigits), maxDecimalDigits));
    const std::string text = FormatNumber(amount, GetFormatForLimitedDecimalPart(decimals));
    // Here the flag chooses the decimal mark, whereas in IdleFormat it replaces the commas of a
    // written-out amount.
    return useDotsInFormat ? text : ReplaceAll(text, ".", ",");
}

std::string ModifiedStringFormatter::ToProductivityFormat(float amount, int optimalDigits, int maxDecimalDigits,
                                                          bool useDotsInFormat) {
    return ToFixedDigitsFormat(amount + 1, optimalDigits, maxDecimalDigits, useDotsInFormat);
}

std::string ModifiedStringFormatter::GetFormatForLimitedDecimalPart(int decimalDigits) {
    return "0." + std::string(std::max(decimalDigits, 0), '#');
}

std::string StringFormatter::FormatValueForUi(double amount, bool toNearest, int digits, int skipThousand,
                                              bool useDotsInFormat) {
    // skipThousand serves twice, as the power of ten where shortening starts and as the first
    // group with decimals. With 1 and two digits, 12.7 reads "12" and 1234 reads "1.23K".
    return IdleFormat(amount, {kCoreSuffixes, skipThousand, toNearest, digits, skipThousand, useDotsInFormat});
}

std::string StringFormatter::FormatValueForUi(float amount, bool toNearest, int digits, int skipThousand,
                                              bool useDotsInFormat) {
    return IdleFormat(amount, {kCoreSuffixes, skipThousand, toNearest, digits, skipThousand, useDotsInFormat});
}

std::string StringFormatter::DotFormat(double value, int digits, std::string_view stringFormat) {
    return DotFormat(FormatNumber(value, stringFormat.empty() ? "G" : stringFormat), digits);
}

std::string StringFormatter::DotFormat(float value, int digits, std::string_view stringFormat) {
    return DotFormat(FormatNumber(value, stringFormat.empty() ? "G" : stringFormat), digits);
}

std::string StringFormatter::DotFormat(std::string_view value, int digits) {
    // A point takes precedence, so the commas in "1,234.50" are left alone; without a point, a
    // comma counts as the decimal mark.
    return DotFormat(value, Contains(value, ".") ? "." : ",", digits);
}

std::string StringFormatter::DotFormat(std::string_view value, std::string_view separator, int digits) {
    const size_t position = value.find(separator);
    // Whole numbers must leave here, or the trimming of zeros below would turn "100" into "1".
    if (position == std::string_view::npos) return std::string(value);

    // With three digits "12.3405" is cut to "12.340" and then trimmed to "12.34".
    std::string_view cut = value.substr(0, position + 1 + std::max(digits, 0));
    cut = cut.substr(0, cut.find_last_not_of('0') + 1);
    // Drops a separator left with nothing behind it: "5.00" has become "5." and ends as "5".
    return std::string(cut.substr(0, cut.find_last_not_of(separator) + 1));
}

}  // namespace orbika::framework
