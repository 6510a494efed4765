#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/object.h"
#include "engine/data/ordered_map.h"

namespace orbika::framework {

// One parameter of an analytics or ad event. It keeps its exact type, because the networks treat the types differently.
class EventValue {
public:
    // Missing, which is not the empty text.
    EventValue() = default;
    EventValue(std::string text);
    EventValue(const char* text);
    EventValue(bool value);
    EventValue(int value);
    EventValue(int64_t value);
    EventValue(uint64_t value);
    EventValue(float value);
    EventValue(double value);
    // Something that travels with a rewarded video and comes back with its reward.
    EventValue(std::shared_ptr<Object> object);

    bool IsMissing() const { return _value.index() == 0; }
    // Null unless the value is exactly a T.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&_value);
    }
    // Booleans are "True" and "False", and a missing value is empty.
    std::string ToText() const;

    bool operator==(const EventValue& other) const;

private:
    std::variant<std::monostate, std::string, bool, int, int64_t, uint64_t, float, double, std::shared_ptr<Object>>
        _value;
};

// The named values that go with an event: `{{"level", 3}, {"source", "shop"}}`.
using EventParameters = OrderedMap<std::string, EventValue>;

}  // namespace orbika::framework
