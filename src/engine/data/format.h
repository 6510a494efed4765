#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/data/date_time.h"
#include "engine/data/enums.h"
#include "engine/data/numbers.h"
#include "engine/data/strings.h"

namespace orbika {

// One value for a placeholder of a format that is only known at run time, such as a translated text.
class FormatArg {
public:
    FormatArg(std::string text) : _value(std::move(text)) {}
    FormatArg(std::string_view text) : _value(std::string(text)) {}
    FormatArg(const char* text) : _value(std::string(text)) {}
    FormatArg(bool value) : _value(orbika::ToString(value)) {}
    FormatArg(float value) : _value(value) {}
    FormatArg(double value) : _value(value) {}
    FormatArg(DateTime value) : _value(value) {}
    FormatArg(TimeSpan value) : _value(value) {}
    template <std::integral T>
    FormatArg(T value) : _value(static_cast<int64_t>(value)) {}
    template <NamedEnum E>
    FormatArg(E value) : _value(EnumName(value)) {}

    // The format is that of FormatNumber, or a date's or span's pattern. Text ignores it.
    std::string ToString(std::string_view format = {}) const;

private:
    std::variant<std::string, int64_t, float, double, DateTime, TimeSpan> _value;
};

// Fills numbered placeholders: "{0}", "{1:F1}", "{0,4}" (right-aligned), "{0,-4}". Doubled braces stand for one.
// Throws FormatError for a stray brace or a placeholder without a value.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatList(format, std::vector<FormatArg>{FormatArg(args)...});
}

}  // namespace orbika
