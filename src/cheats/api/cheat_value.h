#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/callback.h"
#include "engine/data/enums.h"

namespace orbika::cheats {

// `None` hides the entry.
enum class CheatMessageTypes { None, Info, Warning, Error };

// What a Message entry shows.
struct CheatMessageData {
    CheatMessageTypes MessageType = CheatMessageTypes::None;
    std::string Message;
};

// A value that does not fit the parameter it is given to.
class CheatConversionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// An argument or result of a cheat: nothing, a flag, a number, a text, a message, a listener's callback, a shared
// object, or a list of these. An enum travels as its name.
class CheatValue {
public:
    CheatValue() = default;
    CheatValue(bool value) : _value(value) {}
    template <std::integral T>
    CheatValue(T value) : _value(static_cast<int64_t>(value)) {}
    CheatValue(float value) : _value(value) {}
    CheatValue(double value) : _value(value) {}
    CheatValue(std::string text) : _value(std::move(text)) {}
    CheatValue(const char* text) : _value(std::string(text)) {}
    template <NamedEnum E>
    CheatValue(E value) : _value(EnumName(value)) {}
    CheatValue(CheatMessageData message) : _value(std::move(message)) {}
    CheatValue(Callback<> callback) : _value(std::move(callback)) {}
    template <class T>
    CheatValue(std::shared_ptr<T> object) : _value(Shared{TypeId::Of<T>(), std::move(object)}) {}
    template <class T>
    CheatValue(const std::vector<T>& items) : _value(std::vector<CheatValue>(items.begin(), items.end())) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(_value); }
    // Null when the value is something else.
    const bool* FindBool() const { return std::get_if<bool>(&_value); }
    const CheatMessageData* FindMessage() const { return std::get_if<CheatMessageData>(&_value); }
    const std::vector<CheatValue>* FindItems() const { return std::get_if<std::vector<CheatValue>>(&_value); }

    // Conversions. Texts are parsed, and nothing gives the type's default. They throw CheatConversionError.
    std::string ToText() const;
    bool ToBool() const;
    int64_t ToInteger() const;
    double ToNumber() const;
    template <class T>
    T As() const;

private:
    struct Shared {
        TypeId Type;
        std::shared_ptr<void> Pointer;
    };
    [[noreturn]] void FailConversion(TypeId to) const;
    std::shared_ptr<void> ToShared(TypeId type) const;

    std::variant<std::monostate, bool, int64_t, float, double, std::string, CheatMessageData, Callback<>, Shared,
                 std::vector<CheatValue>>
        _value;
};

template <class T>
T CheatValue::As() const {
    if (IsNone()) return T();
    if constexpr (std::is_same_v<T, bool>) {
        return ToBool();
    } else if constexpr (std::is_integral_v<T>) {
        if (const int64_t value = ToInteger(); std::in_range<T>(value)) return static_cast<T>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(ToNumber());
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ToText();
    } else if constexpr (NamedEnum<T>) {
        if (const std::optional<T> value = ParseEnum<T>(ToText())) return *value;
    } else if constexpr (std::is_same_v<T, Callback<>>) {
        if (const T* callback = std::get_if<T>(&_value)) return *callback;
    } else if constexpr (requires { typename T::element_type; }) {
        return std::static_pointer_cast<typename T::element_type>(ToShared(TypeId::Of<typename T::element_type>()));
    }
    FailConversion(TypeId::Of<T>());
}

using CheatArguments = std::vector<CheatValue>;

}  // namespace orbika::cheats
