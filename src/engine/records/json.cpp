/*
 * Holds a JSON value as one class with a field for each sort of content, where the kind says which
 * fields count. Readers check the kind, convert where they can, and otherwise end in Fail, which
 * puts the value's place before the problem and throws. Add, Set and Append turn a null into an
 * array or object on first use, so a tree can grow from a default value. The functions at the end
 * keep a tally of warnings already told, and without a world they keep none.
 */
#include "engine/records/json.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/world.h"
#include "engine/data/numbers.h"
#include "engine/data/strings.h"
#include "platform/log.h"

namespace orbika {
namespace {

// A float past its range, as a sum of large ones leaves it, is written as the most that a float holds, so that it reads
// back as the nearest that a record can hold, where it was written as null and read as nothing; that one exactly, as
// its shortest text lies past a float's range and would be read as out of it.
double FloatAsWritten(float value) {
    constexpr double kMost = std::numeric_limits<float>::max();
    if (std::isinf(value)) return std::copysign(kMost, value);
    const double wide = WidenAsWritten(value);
    // The largest float is such a case: its shortest text, 3.4028235e38, is a little above its
    // exact value, so the exact value is given instead.
    return std::abs(wide) > kMost ? double{value} : wide;
}

}  // namespace

// These are defaulted here rather than in the class because Member, which a vector in the class
// holds, is only complete after it.
Json::Json() = default;
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json&) = default;
Json& Json::operator=(Json&&) noexcept = default;
Json::~Json() = default;

Json::Json(bool value) : _kind(Kind::Bool), _integer(value) {}
Json::Json(int value) : Json(int64_t{value}) {}
// Fills both fields, so that AsDouble, AsBool and a comparison with a fraction can read `_number`
// alone. Past 2^53 the double rounds: 9007199254740993 is held there as 9007199254740992, which is
// why AsInt64 reads `_integer`.
Json::Json(int64_t value) : _kind(Kind::Integer), _integer(value), _number(static_cast<double>(value)) {}
Json::Json(float value) : Json(FloatAsWritten(value)) {}
Json::Json(double value) : _kind(Kind::Number), _number(value) {}
// Without this overload a string literal would become a bool, as a pointer converts to that before
// it converts to a class. The text must not be a null pointer.
Json::Json(const char* text) : Json(std::string(text)) {}
Json::Json(std::string_view text) : Json(std::string(text)) {}
Json::Json(std::string text) : _kind(Kind::String), _text(std::move(text)) {}

Json Json::Array() {
    Json array;
    array._kind = Kind::Array;
    return array;
}

Json Json::Object() {
    Json object;
    object._kind = Kind::Object;
    return object;
}

bool Json::AsBool() const {
    if (IsBool()) return _integer != 0;
    if (IsNumber()) return _number != 0;
    if (auto parsed = ParseBool(_text)) return *parsed;
    FailExpecting("true or false");
}

int Json::AsInt() const {
    const int64_t value = AsInt64();
    // A value that does not fit changes when narrowed: 2147483648 becomes -2147483648, so the two
    // differ and it is refused.
    if (value != static_cast<int>(value)) Fail("the number is out of range");
    return static_cast<int>(value);
}

int64_t Json::AsInt64() const {
    if (_kind == Kind::Integer) return _integer;
    if (_kind == Kind::Number) {
        // Negated so that NaN, which fails every such comparison, is refused too; casting it or a
        // number past the range would be undefined. Rounding cannot reach 2^63 afterwards, as
        // doubles that large are already whole.
        if (!(std::abs(_number) < 0x1p63)) Fail("the number is out of range");
        return static_cast<int64_t>(RoundHalfEven(_number));
    }
    if (auto parsed = ParseInt64(_text)) return *parsed;
    FailExpecting("an integer");
}

double Json::AsDouble() const {
    if (IsNumber()) return _number;
    if (auto parsed = ParseDouble(_text)) return *parsed;
    FailExpecting("a number");
}

bool Json::IsNonFiniteNumber() const {
    if (IsNull()) return true;
    if (IsNumber()) return !std::isfinite(_number);
    if (!IsString()) return false;
    // Such as "NaN", "Infinity" or "1e999", which the number's own reading refuses; a number too small to hold is no
    // such thing.
    char* end = nullptr;
    const double number = std::strtod(_text.c_str(), &end);
    // Something must have been read and only blanks may follow it, so "Infinity " counts and
    // "Infinity5" does not.
    return end != _text.c_str() && IsBlank(end) && !std::isfinite(number);
}

const std::string& Json::AsString() const {
    if (!IsString()) FailExpecting("a string");
    return _text;
}

std::string Json::AsText() const {
    if (IsNull() || IsString()) return _text;
    return ToIndentedText();
}

const std::vector<Json>& Json::Items() const {
    if (!IsArray() && !IsNull()) FailExpecting("an array");
    return _items;
}

const Json& Json::operator[](int index) const {
    // Items() throws for a value that is neither array nor null, and a null has no items, so every
    // index of it is missing.
    if (index < 0 || index >= std::ssize(Items())) Fail(fmt::format("item {} is missing", index));
    return _items[index];
}

// The reference returned holds only until the next Add, which may move the items.
Json& Json::Add(Json item) {
    if (IsNull()) _kind = Kind::Array;
    if (!IsArray()) FailExpecting("an array");
    return _items.emplace_back(std::move(item));
}

int Json::Size() const { return static_cast<int>(IsObject() ? _members.size() : Items().size()); }

const std::vector<Json::Member>& Json::Members() const {
    if (!IsObject() && !IsNull()) FailExpecting("an object");
    return _members;
}

const Json* Json::Find(std::string_view name) const {
    const Json* loose = nullptr;
    // Backwards, so that of two members of one name that a tree built in code holds the last counts; a parsed text
    // holds the first alone (`Parse`).
    for (auto member = Members().rbegin(); member != _members.rend(); ++member) {
        if (member->Name == name) return &member->Value;
        // Keeps the first loose match met and goes on, as an exact one may still come. With "Size"
        // then "size", asking for "SIZE" gives "size", and asking for "Size" gives "Size".
        if (!loose && EqualsIgnoreCase(member->Name, name)) loose = &member->Value;
    }
    return loose;
}

const Json& Json::operator[](std::string_view name) const {
    const Json* member = Find(name);
    if (!member) Fail(fmt::format("\"{}\" is missing", name));
    return *member;
}

const Json& Json::Optional(std::string_view name) const {
    // One null shared by all calls, so that the reference returned outlives them.
    static const Json kNull;
    const Json* member = Find(name);
    return member ? *member : kNull;
}

Json& Json::Set(std::string_view name, Json value) {
    if (IsNull()) _kind = Kind::Object;
    if (!IsObject()) FailExpecting("an object");
    // Compares exact names only, unlike Find: setting "size" beside "Size" adds a second member.
    // Going backwards, it replaces the same duplicate that Find would return.
    for (auto member = _members.rbegin(); member != _members.rend(); ++member) {
        if (member->Name == name) return member->Value = std::move(value);
    }
    _members.push_back({std::string(name), std::move(value)});
    return _members.back().Value;
}

Json& Json::Append(std::string_view name, Json value) {
    if (IsNull()) _kind = Kind::Object;
    if (!IsObject()) FailExpecting("an object");
    return _members.emplace_back(Member{std::string(name), std::move(value)}).Value;
}

// Takes out every member of exactly this name, and returns false rather than throwing when the
// value is no object.
bool Json::Remove(std::string_view name) {
    return std::erase_if(_members, [&](const Member& member) { return member.Name == name; }) > 0;
}

bool Json::GetBool(std::string_view name, bool fallback) const {
    const Json& member = Optional(name);
    // Only an absent or null member gives the fallback; one that cannot be read as the type still
    // throws.
    return member.IsNull() ? fallback : member.AsBool();
}

int Json::GetInt(std::string_view name, int fallback) const {
    const Json& member = Optional(name);
    return member.IsNull() ? fallback : member.AsInt();
}

float Json::GetFloat(std::string_view name, float fallback) const {
    const Json& member = Optional(name);
    return member.IsNull() ? fallback : member.AsFloat();
}

double Json::GetDouble(std::string_view name, double fallback) const {
    const Json& member = Optional(name);
    return member.IsNull() ? fallback : member.AsDouble();
}

std::string Json::GetString(std::string_view name, std::string_view fallback) const {
    const Json& member = Optional(name);
    // AsString converts nothing, so a member holding 5 throws here, though GetInt would accept
    // "5".
    return member.IsNull() ? std::string(fallback) : member.AsString();
}

void Json::Fail(std::string_view problem) const {
    const std::string place = Place();
    throw JsonError(place.empty() ? std::string(problem) : fmt::format("{}: {}", place, problem));
}

void Json::FailExpecting(std::string_view expected) const {
    // Indexed by Kind, so the names must stay in the order of that enum, and a new kind needs its
    // name at the same position.
    static constexpr const char* kKindNames[] = {"null",     "a boolean", "an integer", "a number",
                                                 "a string", "an array",  "an object"};
    Fail(fmt::format("expected {}, found {}", expected, kKindNames[static_cast<int>(_kind)]));
}

bool Json::operator==(const Json& other) const {
    // An integer and a fraction of equal value are equal, as 1 and 1.0. Otherwise the kinds must
    // match, members must stand in the same order, and the place a value came from does not count.
    if (IsNumber() && other.IsNumber() && _kind != other._kind) return _number == other._number;
    return _kind == other._kind && _integer == other._integer && _number == other._number && _text == other._text &&
           _items == other._items && _members == other._members;
}

namespace records {
namespace {

// The warnings of readings told in this run, each after the hash of its text where it has one.
struct ToldWarnings {
    std::unordered_set<std::string> Lines;
    std::unordered_map<std::size_t, int> OfText;
};

}  // namespace

bool IsNewWarning(const std::string& line, std::optional<std::size_t> textHash) {
    if (!World::Exists()) return true;
    const std::string told = textHash ? fmt::format("{}\n{}", *textHash, line) : line;
    // Asking also marks the line as told, so a caller that gets true should log it: the next call
    // with the same line and hash gets false.
    return Global<ToldWarnings>().Lines.insert(told).second;
}

void WarnOnce(const std::string& line) {
    if (IsNewWarning(line)) Log::Warning("{}", line);
}

int WarningsOfText(std::size_t textHash, bool counts) {
    if (!World::Exists()) return 0;
    // A hash not seen before starts at 0, so the first counting call returns 1. IsNewWarning does
    // not touch this count.
    int& told = Global<ToldWarnings>().OfText[textHash];
    return counts ? ++told : told;
}

}  // namespace records

}  // namespace orbika
