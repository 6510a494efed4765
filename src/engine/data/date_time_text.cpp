// Dates and spans as text.

#include <fmt/core.h>

#include <algorithm>

#include "engine/data/date_time.h"
#include "engine/data/numbers.h"
#include "engine/data/strings.h"
#include "engine/records/json.h"

namespace orbika {
namespace {

constexpr int kFractionDigits = 7;
constexpr std::string_view kPlainDatePattern = "MM/dd/yyyy HH:mm:ss";
constexpr std::string_view kIsoDatePattern = "yyyy-MM-ddTHH:mm:ss";

// A run of one letter in a pattern, such as "MM", or a single character that stands for itself.
struct PatternPiece {
    char Symbol;
    int Width;
    bool IsField;
};

// A backslash makes the next character stand for itself.
std::vector<PatternPiece> SplitTimePattern(std::string_view pattern, std::string_view fieldLetters) {
    std::vector<PatternPiece> pieces;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '\\' && i + 1 < pattern.size()) {
            pieces.push_back({pattern[++i], 1, false});
        } else if (!pieces.empty() && pieces.back().IsField && pieces.back().Symbol == pattern[i]) {
            ++pieces.back().Width;
        } else {
            pieces.push_back({pattern[i], 1, fieldLetters.find(pattern[i]) != std::string_view::npos});
        }
    }
    return pieces;
}

std::string FractionDigits(int64_t ticks) {
    return fmt::format("{:0{}}", ticks % TimeSpan::kTicksPerSecond, kFractionDigits);
}

template <class FieldValue>
std::string FillTimePattern(std::string_view pattern, std::string_view fieldLetters, int64_t ticks,
                            FieldValue valueOf) {
    std::string text;
    for (const PatternPiece& piece : SplitTimePattern(pattern, fieldLetters)) {
        if (!piece.IsField) {
            text += piece.Symbol;
        } else if (piece.Symbol == 'f') {
            text += FractionDigits(ticks).substr(0, piece.Width);
        } else {
            text += fmt::format("{:0{}}", valueOf(piece), piece.Width);
        }
    }
    return text;
}

// Takes a text apart from the left.
class TimeScanner {
public:
    explicit TimeScanner(std::string_view text) : _rest(TrimView(text)) {}

    bool AtEnd() const { return _rest.empty(); }

    bool Skip(char expected) {
        if (!_rest.starts_with(expected)) return false;
        _rest.remove_prefix(1);
        return true;
    }

    std::string_view Digits(size_t most = std::string_view::npos) {
        const std::string_view digits = _rest.substr(0, std::min(_rest.find_first_not_of("0123456789"), most));
        _rest.remove_prefix(digits.size());
        return digits;
    }

    std::optional<int> Number(size_t most = std::string_view::npos) { return ParseInt(Digits(most)); }

    // The digits after the point of the seconds.
    TimeSpan Fraction(size_t most = std::string_view::npos) {
        std::string digits(Digits(most));
        digits.resize(kFractionDigits, '0');
        return TimeSpan::FromTicks(*ParseInt(digits));
    }

    // hh:mm[:ss[.fffffff]]
    std::optional<TimeSpan> TimeOfDay() {
        const std::optional<int> hours = Number(2);
        const std::optional<int> minutes = Skip(':') ? Number(2) : std::nullopt;
        const std::optional<int> seconds = Skip(':') ? Number(2) : 0;
        if (!hours || !minutes || !seconds || *hours > 23 || *minutes > 59 || *seconds > 59) return std::nullopt;
        return TimeSpan(*hours, *minutes, *seconds) + (Skip('.') ? Fraction() : TimeSpan());
    }

    std::optional<DateTime> Date(std::string_view pattern) {
        constexpr std::string_view kFields = "yMdHms";
        constexpr int kCentury = 2000;
        int values[] = {1, 1, 1, 0, 0, 0};
        TimeSpan fraction;
        for (const PatternPiece& piece : SplitTimePattern(pattern, "yMdHmsf")) {
            if (!piece.IsField) {
                if (!Skip(piece.Symbol)) return std::nullopt;
            } else if (piece.Symbol == 'f') {
                fraction = Fraction(piece.Width);
            } else {
                const std::optional<int> value = Number(std::max(piece.Width, 2));
                if (!value) return std::nullopt;
                const bool isShortYear = piece.Symbol == 'y' && piece.Width <= 2;
                values[kFields.find(piece.Symbol)] = *value + (isShortYear ? kCentury : 0);
            }
        }
        try {
            return DateTime(values[0], values[1], values[2], values[3], values[4], values[5]) + fraction;
        } catch (const std::out_of_range&) {
            return std::nullopt;
        }
    }

    // Applies "Z", "+hh:mm" or "-hh:mm", if one follows.
    std::optional<DateTime> InZone(DateTime reading) {
        const DateTime asUtc = DateTime::FromTicks(reading.Ticks(), DateTimeKind::Utc);
        if (Skip('Z')) return asUtc;
        const bool isAhead = Skip('+');
        if (!isAhead && !Skip('-')) return reading;
        const std::optional<TimeSpan> offset = TimeOfDay();
        if (!offset) return std::nullopt;
        return (isAhead ? asUtc - *offset : asUtc + *offset).ToLocalTime();
    }

private:
    std::string_view _rest;
};

}  // namespace

std::string TimeSpan::ToString(std::string_view pattern) const {
    if (pattern.empty()) {
        const char* days = Days() != 0 ? "d." : "";
        const char* fraction = _ticks % kTicksPerSecond != 0 ? ".fffffff" : "";
        return ToString(fmt::format("{}{}hh:mm:ss{}", _ticks < 0 ? "-" : "", days, fraction));
    }
    const TimeSpan length = Abs();
    return FillTimePattern(pattern, "dhmsf", length._ticks, [&](PatternPiece field) {
        switch (field.Symbol) {
            case 'd': return length.Days();
            case 'h': return length.Hours();
            case 'm': return length.Minutes();
            default: return length.Seconds();
        }
    });
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    TimeScanner scanner(text);
    const bool isNegative = scanner.Skip('-');
    const bool hasDays = text.find('.') < text.find(':');
    const std::optional<int> days = hasDays ? scanner.Number() : 0;
    if (!days || (hasDays && !scanner.Skip('.'))) return std::nullopt;
    const std::optional<TimeSpan> time = scanner.TimeOfDay();
    if (!time || !scanner.AtEnd()) return std::nullopt;
    const TimeSpan length = FromDays(*days) + *time;
    return isNegative ? -length : length;
}

Json TimeSpan::ToJson() const { return ToString(); }

TimeSpan TimeSpan::FromJson(const Json& json) {
    const std::optional<TimeSpan> span = Parse(json.AsString());
    if (!span) json.Fail(fmt::format("\"{}\" is not a time span", json.AsString()));
    return *span;
}

std::string DateTime::ToString(std::string_view pattern) const {
    return FillTimePattern(pattern.empty() ? kPlainDatePattern : pattern, "yMdHhmsf", _ticks, [&](PatternPiece field) {
        switch (field.Symbol) {
            case 'y': return field.Width <= 2 ? Year() % 100 : Year();
            case 'M': return Month();
            case 'd': return Day();
            case 'H': return Hour();
            case 'h': return (Hour() + 11) % 12 + 1;
            case 'm': return Minute();
            default: return Second();
        }
    });
}

std::string DateTime::ToIsoString() const {
    std::string text = ToString(kIsoDatePattern);
    const std::string fraction = FractionDigits(_ticks);
    const size_t lastDigit = fraction.find_last_not_of('0');
    if (lastDigit != std::string::npos) text += "." + fraction.substr(0, lastDigit + 1);
    if (_kind == DateTimeKind::Utc) text += 'Z';
    if (_kind == DateTimeKind::Local) text += UtcOffset().ToString(UtcOffset() < TimeSpan() ? "-hh:mm" : "+hh:mm");
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    TimeScanner scanner(text);
    std::optional<DateTime> result = scanner.Date(Contains(text, "/") ? "MM/dd/yyyy" : "yyyy-MM-dd");
    if (result && (scanner.Skip('T') || scanner.Skip(' '))) {
        const std::optional<TimeSpan> time = scanner.TimeOfDay();
        result = time ? scanner.InZone(*result + *time) : std::nullopt;
    }
    return scanner.AtEnd() ? result : std::nullopt;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    TimeScanner scanner(text);
    const std::optional<DateTime> result = scanner.Date(pattern);
    return scanner.AtEnd() ? result : std::nullopt;
}

Json DateTime::ToJson() const { return ToIsoString(); }

DateTime DateTime::FromJson(const Json& json) {
    const std::optional<DateTime> time = Parse(json.AsString());
    if (!time) json.Fail(fmt::format("\"{}\" is not a date", json.AsString()));
    return *time;
}

}  // namespace orbika
