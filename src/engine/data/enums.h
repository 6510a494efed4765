#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Gives an enum its names. Put it after the enum, in the same namespace:
//
//     enum class Rarity { Common, Rare = 5, Epic };
//     ORBIKA_ENUM(Rarity, Common, Rare, Epic)
#define ORBIKA_ENUM(Type, ...)                                                     \
    [[maybe_unused]] inline const ::orbika::EnumTable& EnumTableOf(Type) {         \
        using enum Type;                                                           \
        static const ::orbika::EnumTable kTable(#Type, #__VA_ARGS__, __VA_ARGS__); \
        return kTable;                                                             \
    }

// Gives some of an enum's values a text for people: `ORBIKA_ENUM_DESCRIPTIONS(Rarity, {Epic, "One in a hundred"})`.
#define ORBIKA_ENUM_DESCRIPTIONS(Type, ...)                                                            \
    [[maybe_unused]] inline auto EnumDescriptionsOf(Type)->std::vector<std::pair<Type, const char*>> { \
        using enum Type;                                                                               \
        return {__VA_ARGS__};                                                                          \
    }

namespace orbika {

// The names and values of one enum, for code that does not know the enum's type.
class EnumTable {
public:
    struct Entry {
        int64_t Value;
        std::string_view Name;
    };

    template <class... Values>
    EnumTable(std::string_view typeName, std::string_view names, Values... values) {
        Fill(typeName, names, {static_cast<int64_t>(values)...});
    }

    std::string_view TypeName() const { return _typeName; }
    // In ascending order of value.
    const std::vector<Entry>& Entries() const { return _entries; }
    bool IsDefined(int64_t value) const;
    // A value without a name gives its number.
    std::string Name(int64_t value) const;
    // Takes a name in any case, or the number of one of its values.
    std::optional<int64_t> Parse(std::string_view text) const;

private:
    void Fill(std::string_view typeName, std::string_view names, std::initializer_list<int64_t> values);

    std::string_view _typeName;
    std::vector<Entry> _entries;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    EnumTableOf(value);
};

template <NamedEnum E>
std::string EnumName(E value) {
    return EnumTableOf(value).Name(static_cast<int64_t>(value));
}

// The description if the value has one, else its name.
template <NamedEnum E>
std::string EnumDescription(E value) {
    if constexpr (requires { EnumDescriptionsOf(value); }) {
        for (const auto& [described, text] : EnumDescriptionsOf(value)) {
            if (described == value) return text;
        }
    }
    return EnumName(value);
}

template <NamedEnum E>
bool IsEnumDefined(E value) {
    return EnumTableOf(value).IsDefined(static_cast<int64_t>(value));
}

// Takes a name in any case, or the number of one of its values.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
    const std::optional<int64_t> value = EnumTableOf(E{}).Parse(text);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

// In ascending order.
template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const EnumTable::Entry& entry : EnumTableOf(E{}).Entries()) values.push_back(static_cast<E>(entry.Value));
    return values;
}

}  // namespace orbika

// Logs and fmt::format print a named enum as its name.
template <orbika::NamedEnum E>
struct fmt::formatter<E> {
    constexpr auto parse(format_parse_context& context) { return context.begin(); }
    auto format(E value, format_context& context) const {
        return fmt::format_to(context.out(), "{}", orbika::EnumName(value));
    }
};
