#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Rounding, safe casts, and numbers as text. Nothing here depends on the locale.
namespace orbika {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. This is the game's ordinary rounding.
double RoundHalfEven(double value, int decimals = 0);
// Halves go away from zero: 2.5 gives 3.
double RoundHalfAway(double value, int decimals = 0);

// Casts that cut off the fraction, stop at the ends of the range and take NaN to 0.
int ToInt(double value);
int64_t ToInt64(double value);
uint64_t ToUInt64(double value);

// These stop at the ends of the range too. RoundToInt rounds half to even.
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);

// A count that goes up by `more` and stops at the ends of an int, where a saved count read within its range may stand.
void CountUp(int& count, int more = 1);

// Equal to within a millionth of the larger.
bool Approximately(float a, float b);

// The double that is written like the float: 0.1f gives 0.1 rather than 0.100000001490116.
double WidenAsWritten(float value);

// The shortest text that reads back as the same number: "50", "2.5", "1E+21".
std::string ToString(double value);
std::string ToString(float value);
// Booleans give "True" and "False".
template <std::integral T>
std::string ToString(T value) {
    if constexpr (std::same_as<T, bool>) {
        return value ? "True" : "False";
    } else {
        return std::to_string(value);
    }
}

// A number in a format, with halves rounded away from zero. Throws FormatError for an unknown letter.
//   "F1" 1234.5    "N2" 1,234.50    "P0" 75 %    "D3" 007    "E2" 1.23E+003    "X2" 0A
//   "G" at most 15 digits of a double or 7 of a float    "R" or "" as ToString
//   patterns of 0 # . , % and other text: "00", "0.##", "#,0.00", "0%"
std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
std::string FormatInteger(int64_t value, std::string_view format);
template <std::integral T>
std::string FormatNumber(T value, std::string_view format) {
    return FormatInteger(static_cast<int64_t>(value), format);
}

// The whole text, blanks around it aside, must be the value. "nan" and "inf" are not numbers.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);

}  // namespace orbika
