/*
 * Converts a CheatValue to the type that a cheat's parameter or a view asks for. ToBool and
 * ToInteger send values other than text through ToNumber, and whatever cannot be converted ends in
 * FailConversion, which throws.
 */
#include "cheats/api/cheat_value.h"

#include "engine/data/numbers.h"
#include "engine/data/strings.h"

namespace orbika::cheats {

std::string CheatValue::ToText() const {
    if (const auto* text = std::get_if<std::string>(&_value)) return *text;
    if (const auto* flag = FindBool()) return ToString(*flag);
    if (const auto* integer = std::get_if<int64_t>(&_value)) return ToString(*integer);
    if (const auto* number = std::get_if<float>(&_value)) return ToString(*number);
    if (const auto* number = std::get_if<double>(&_value)) return ToString(*number);
    if (const auto* message = FindMessage()) return message->Message;
    if (const auto* object = std::get_if<Shared>(&_value)) return std::string(object->Type.Name());

    // Nested lists come out flat: {1, {2, 3}} gives "1, 2, 3". An empty value or a callback adds
    // no texts.
    std::vector<std::string> texts;
    if (const auto* items = FindItems()) {
        for (const CheatValue& item : *items) texts.push_back(item.ToText());
    }
    return Join(texts, ", ");
}

bool CheatValue::ToBool() const {
    const auto* text = std::get_if<std::string>(&_value);
    // Any number but zero is true, so 0.5 is true and an empty value is false.
    if (!text) return ToNumber() != 0;
    if (const std::optional<bool> flag = ParseBool(*text)) return *flag;
    FailConversion(TypeId::Of<bool>());
}

int64_t CheatValue::ToInteger() const {
    // Returned directly, because a double cannot hold every integer beyond 2^53 exactly.
    if (const auto* integer = std::get_if<int64_t>(&_value)) return *integer;
    const auto* text = std::get_if<std::string>(&_value);
    // Halves go to the even neighbour: 2.5 gives 2, and 3.5 gives 4.
    if (!text) return ToInt64(RoundHalfEven(ToNumber()));
    if (const std::optional<int64_t> integer = ParseInt64(*text)) return *integer;
    FailConversion(TypeId::Of<int>());
}

double CheatValue::ToNumber() const {
    if (IsNone()) return 0;
    if (const auto* flag = FindBool()) return *flag ? 1 : 0;
    if (const auto* integer = std::get_if<int64_t>(&_value)) return static_cast<double>(*integer);
    if (const auto* number = std::get_if<float>(&_value)) return *number;
    if (const auto* number = std::get_if<double>(&_value)) return *number;
    if (const auto* text = std::get_if<std::string>(&_value)) {
        if (const std::optional<double> number = ParseDouble(*text)) return *number;
    }
    // Reached by text that does not parse, and by messages, callbacks, shared objects and lists.
    FailConversion(TypeId::Of<double>());
}

std::shared_ptr<void> CheatValue::ToShared(TypeId type) const {
    const auto* object = std::get_if<Shared>(&_value);
    // The types must match exactly, since As casts the untyped pointer back without a further
    // check. An object stored as a derived type is therefore refused when its base is asked for.
    if (!object || object->Type != type) FailConversion(type);
    return object->Pointer;
}

void CheatValue::FailConversion(TypeId to) const {
    // ToText is usable here because it never fails a conversion itself, so this cannot call itself
    // again.
    throw CheatConversionError(fmt::format("\"{}\" is not a valid {}.", ToText(), to.Name()));
}

}  // namespace orbika::cheats
