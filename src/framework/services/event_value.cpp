/*
 * Stores each value under its exact type and turns it into text by that type.
 */
#include "framework/services/event_value.h"

#include "engine/data/numbers.h"

namespace orbika::framework {

EventValue::EventValue(std::string text) : _value(std::move(text)) {}
// Without this overload a literal such as "shop" would become a bool, because pointer to bool is a
// standard conversion and wins over one to `std::string`. The text must not be null.
EventValue::EventValue(const char* text) : _value(std::string(text)) {}
EventValue::EventValue(bool value) : _value(value) {}
EventValue::EventValue(int value) : _value(value) {}
EventValue::EventValue(int64_t value) : _value(value) {}
EventValue::EventValue(uint64_t value) : _value(value) {}
EventValue::EventValue(float value) : _value(value) {}
EventValue::EventValue(double value) : _value(value) {}
EventValue::EventValue(std::shared_ptr<Object> object) : _value(std::move(object)) {}

std::string EventValue::ToText() const {
    const auto toText = []<class T>(const T& value) -> std::string {
        if constexpr (std::is_arithmetic_v<T>) {
            // Booleans come through here too, since `bool` counts as arithmetic.
            return ToString(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (std::is_same_v<T, std::shared_ptr<Object>>) {
            return value ? std::string(value->TypeName()) : "";
        } else {
            return "";
        }
    };
    return std::visit(toText, _value);
}

// The stored types must match as well: int 3 differs from int64_t 3. Objects are equal only if
// they are the same instance.
bool EventValue::operator==(const EventValue& other) const { return _value == other._value; }

}  // namespace orbika::framework
