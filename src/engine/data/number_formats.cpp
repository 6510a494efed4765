// Numbers as text. They are rounded as decimal digits, because the C library rounds the binary value and so takes
// 2.5 to "2" and 1.005 to "1.00".

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/data/numbers.h"
#include "engine/data/strings.h"

namespace orbika {
namespace {

constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;
constexpr int kIntegerDigits = 19;

// A number as its significant digits: 0.Digits times ten to the power of Point. Zero has no digits.
struct Decimal {
    bool Negative = false;
    std::string Digits;
    int Point = 0;

    static Decimal Of(int64_t value) {
        Decimal number{value < 0, std::to_string(value).substr(value < 0 ? 1 : 0)};
        number.Point = static_cast<int>(number.Digits.size());
        number.Tidy();
        return number;
    }

    // With the given number of significant digits, or else the fewest that identify the value.
    template <std::floating_point T>
    static Decimal Of(T value, std::optional<int> digits) {
        char buffer[64];
        const auto style = std::chars_format::scientific;
        char* end = digits ? std::to_chars(buffer, std::end(buffer), std::abs(value), style, *digits - 1).ptr
                           : std::to_chars(buffer, std::end(buffer), std::abs(value), style).ptr;
        char* exponent = std::find(buffer, end, 'e');
        Decimal number{value < 0, std::string(buffer, exponent), *ParseInt({exponent + 1, end}) + 1};
        std::erase(number.Digits, '.');
        number.Tidy();
        return number;
    }

    void Tidy() {
        Digits.erase(Digits.find_last_not_of('0') + 1);
        if (Digits.empty()) *this = {};
    }

    void KeepDigits(int count) {
        if (count >= std::ssize(Digits)) return;
        const bool roundsUp = count >= 0 && Digits[count] >= '5';
        Digits.resize(std::max(count, 0));
        if (roundsUp) {
            Digits.erase(Digits.find_last_not_of('9') + 1);
            if (Digits.empty()) {
                Digits = "0";
                ++Point;
            }
            ++Digits.back();
        }
        Tidy();
    }

    char DigitAt(int index) const { return index >= 0 && index < std::ssize(Digits) ? Digits[index] : '0'; }
};

// How the digits of a number are set out.
struct DigitLayout {
    int MinWhole = 1;
    int MinDecimals = 0;
    int MaxDecimals = 0;
    bool Grouped = false;
    bool Percent = false;
    std::string Prefix;
    std::string Suffix;
};

std::string LayOut(Decimal number, const DigitLayout& layout) {
    if (layout.Percent && !number.Digits.empty()) number.Point += 2;
    number.KeepDigits(number.Point + layout.MaxDecimals);

    std::string text = (number.Negative ? "-" : "") + layout.Prefix;
    for (int left = std::max(number.Point, layout.MinWhole); left > 0; --left) {
        text += number.DigitAt(number.Point - left);
        if (layout.Grouped && left > 1 && left % 3 == 1) text += ',';
    }
    const int decimals = std::max(static_cast<int>(number.Digits.size()) - number.Point, layout.MinDecimals);
    if (decimals > 0) text += '.';
    for (int i = 0; i < decimals; ++i) text += number.DigitAt(number.Point + i);
    return text + layout.Suffix;
}

std::string Scientific(Decimal number, int minDecimals, int maxDecimals, int exponentDigits) {
    number.KeepDigits(maxDecimals + 1);
    const int exponent = number.Digits.empty() ? 0 : number.Point - 1;
    number.Point = 1;
    return fmt::format("{}E{:+0{}}", LayOut(number, {.MinDecimals = minDecimals, .MaxDecimals = maxDecimals}), exponent,
                       exponentDigits + 1);
}

// Plain notation, unless the number has more than `wholeDigits` whole digits or is smaller than 0.0001.
std::string General(const Decimal& number, int wholeDigits) {
    const int digits = static_cast<int>(number.Digits.size());
    if (number.Point > wholeDigits || number.Point < -3) return Scientific(number, 0, digits, 2);
    return LayOut(number, {.MaxDecimals = std::max(digits - number.Point, 0)});
}

DigitLayout ParseDigitPattern(std::string_view pattern) {
    DigitLayout layout{.MinWhole = 0};
    bool started = false;
    bool inFraction = false;
    for (const char symbol : pattern) {
        if (symbol == '0' || symbol == '#') {
            started = true;
            if (inFraction) ++layout.MaxDecimals;
            if (inFraction && symbol == '0') layout.MinDecimals = layout.MaxDecimals;
            if (!inFraction && (symbol == '0' || layout.MinWhole > 0)) ++layout.MinWhole;
        } else if (symbol == '.' && !inFraction) {
            started = inFraction = true;
        } else if (symbol == ',' && started) {
            layout.Grouped = true;
        } else if (symbol != '\\' && symbol != '\'') {
            layout.Percent |= symbol == '%';
            (started ? layout.Suffix : layout.Prefix) += symbol;
        }
    }
    return layout;
}

// A letter with an optional precision, such as "F1".
struct StandardFormat {
    char Letter = 0;
    std::optional<int> Precision;

    explicit StandardFormat(std::string_view format) {
        constexpr size_t kLongest = 3;
        if (format.empty()) format = "R";
        const bool isStandard = format.size() <= kLongest && std::isalpha(static_cast<unsigned char>(format[0])) &&
                                format.find_first_not_of("0123456789", 1) == std::string_view::npos;
        if (!isStandard) return;
        Letter = static_cast<char>(std::toupper(format[0]));
        Precision = ParseInt(format.substr(1));
    }
};

std::string FormatDecimal(Decimal number, std::string_view format, int typeDigits) {
    const StandardFormat standard(format);
    const int decimals = standard.Precision.value_or(2);
    switch (standard.Letter) {
        case 0: return LayOut(number, ParseDigitPattern(format));
        case 'F': return LayOut(number, {.MinDecimals = decimals, .MaxDecimals = decimals});
        case 'N': return LayOut(number, {.MinDecimals = decimals, .MaxDecimals = decimals, .Grouped = true});
        case 'P':
            return LayOut(
                number,
                {.MinDecimals = decimals, .MaxDecimals = decimals, .Grouped = true, .Percent = true, .Suffix = " %"});
        case 'D': return LayOut(number, {.MinWhole = std::max(standard.Precision.value_or(1), 1)});
        case 'E': return Scientific(number, standard.Precision.value_or(6), standard.Precision.value_or(6), 3);
        case 'R': return General(number, std::max(typeDigits, kDoubleDigits));
        case 'G': {
            const int digits = standard.Precision > 0 ? *standard.Precision : typeDigits;
            number.KeepDigits(digits);
            return General(number, digits);
        }
        default: throw FormatError(fmt::format("\"{}\" is not a number format.", format));
    }
}

template <class T>
std::string FormatFloating(T value, std::string_view format, int typeDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const bool shortest = StandardFormat(format).Letter == 'R';
    return FormatDecimal(Decimal::Of(value, shortest ? std::nullopt : std::optional(typeDigits)), format, typeDigits);
}

}  // namespace

std::string ToString(double value) { return FormatNumber(value, ""); }
std::string ToString(float value) { return FormatNumber(value, ""); }

std::string FormatNumber(double value, std::string_view format) { return FormatFloating(value, format, kDoubleDigits); }
std::string FormatNumber(float value, std::string_view format) { return FormatFloating(value, format, kFloatDigits); }

std::string FormatInteger(int64_t value, std::string_view format) {
    const StandardFormat standard(format);
    if (standard.Letter != 'X') return FormatDecimal(Decimal::Of(value), format, kIntegerDigits);
    const std::string digits = fmt::format("{:0{}X}", static_cast<uint64_t>(value), standard.Precision.value_or(1));
    return format[0] == 'x' ? ToLower(digits) : digits;
}

}  // namespace orbika
