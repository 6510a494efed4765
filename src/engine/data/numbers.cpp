#include "engine/data/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/data/strings.h"

namespace orbika {
namespace {

template <class Round>
double RoundToDecimals(double value, int decimals, Round round) {
    // Larger numbers have no fraction, and scaling them could overflow.
    constexpr double kAlwaysWhole = 1e16;
    if (!(std::abs(value) < kAlwaysWhole)) return value;
    const double scale = decimals == 0 ? 1 : std::pow(10.0, decimals);
    return round(value * scale) / scale;
}

template <class T>
T Saturate(double value) {
    using Limits = std::numeric_limits<T>;
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<T>(value);
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = TrimView(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    if (error != std::errc() || end != text.end() || !std::isfinite(static_cast<double>(value))) return std::nullopt;
    return value;
}

}  // namespace

double RoundHalfEven(double value, int decimals) {
    return RoundToDecimals(value, decimals, [](double scaled) { return std::nearbyint(scaled); });
}

double RoundHalfAway(double value, int decimals) {
    return RoundToDecimals(value, decimals, [](double scaled) { return std::round(scaled); });
}

int ToInt(double value) { return Saturate<int>(value); }
int64_t ToInt64(double value) { return Saturate<int64_t>(value); }
uint64_t ToUInt64(double value) { return Saturate<uint64_t>(value); }

int RoundToInt(double value) { return ToInt(std::nearbyint(value)); }
int FloorToInt(double value) { return ToInt(std::floor(value)); }
int CeilToInt(double value) { return ToInt(std::ceil(value)); }

void CountUp(int& count, int more) {
    count = static_cast<int>(
        std::clamp<int64_t>(int64_t{count} + more, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool Approximately(float a, float b) {
    constexpr float kRelative = 1e-6f;
    constexpr float kNearZero = 8 * std::numeric_limits<float>::denorm_min();
    return std::abs(b - a) < std::max(kRelative * std::max(std::abs(a), std::abs(b)), kNearZero);
}

double WidenAsWritten(float value) { return ParseDouble(ToString(value)).value_or(value); }

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseNumber<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseNumber<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseNumber<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
    if (EqualsIgnoreCase(TrimView(text), "true")) return true;
    if (EqualsIgnoreCase(TrimView(text), "false")) return false;
    return std::nullopt;
}

}  // namespace orbika
