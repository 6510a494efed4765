#include "engine/data/format.h"

#include <algorithm>
#include <cstdlib>

namespace orbika {
namespace {

// Cuts off, and returns, what follows the first separator.
std::optional<std::string_view> CutAfter(std::string_view& text, char separator) {
    const size_t found = text.find(separator);
    if (found == std::string_view::npos) return std::nullopt;
    const std::string_view tail = text.substr(found + 1);
    text = text.substr(0, found);
    return tail;
}

// The placeholder is given without its braces.
std::string FillPlaceholder(const std::string_view placeholder, std::span<const FormatArg> args) {
    constexpr int kWidest = 1000;
    std::string_view head = placeholder;
    const std::string_view format = CutAfter(head, ':').value_or("");
    const std::optional<int> width = ParseInt(CutAfter(head, ',').value_or("0"));
    const std::optional<int> index = ParseInt(head);
    if (!index || *index < 0 || !width || *width < -kWidest || *width > kWidest) {
        throw FormatError(fmt::format("\"{{{}}}\" is not a placeholder.", placeholder));
    }
    if (*index >= std::ssize(args)) throw FormatError(fmt::format("There is no value for placeholder {}.", *index));

    const std::string text = args[*index].ToString(format);
    if (*width == 0) return text;
    const std::string padding(std::max(std::abs(*width) - CharacterCount(text), 0), ' ');
    return *width < 0 ? text + padding : padding + text;
}

}  // namespace

std::string FormatArg::ToString(std::string_view format) const {
    return std::visit(
        [&]<class T>(const T& value) -> std::string {
            if constexpr (std::is_arithmetic_v<T>) {
                return FormatNumber(value, format);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return value;
            } else {
                return value.ToString(format);
            }
        },
        _value);
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string text;
    for (size_t brace; (brace = format.find_first_of("{}")) != std::string_view::npos;) {
        text += format.substr(0, brace);
        format.remove_prefix(brace);
        if (format.starts_with("{{") || format.starts_with("}}")) {
            text += format[0];
            format.remove_prefix(2);
            continue;
        }
        const size_t close = format.find('}');
        if (close == 0 || close == std::string_view::npos) throw FormatError("The format has a stray brace.");
        text += FillPlaceholder(format.substr(1, close - 1), args);
        format.remove_prefix(close + 1);
    }
    return text.append(format);
}

}  // namespace orbika
