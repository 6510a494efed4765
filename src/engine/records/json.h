#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbika {

// Text that is not JSON, or a value that is not what its reader expects. The message names the file and the place.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A JSON value whose objects keep their members in order. A parsed value remembers where it came from, so a reader
// just asks for what it expects and lets the JsonError say what is wrong.
class Json {
public:
    enum class Kind : uint8_t { Null, Bool, Integer, Number, String, Array, Object };
    struct Member;

    Json();
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    Json(bool value);
    Json(int value);
    Json(int64_t value);
    Json(float value);
    Json(double value);
    Json(const char* text);
    Json(std::string_view text);
    Json(std::string text);
    static Json Array();
    static Json Object();

    // Blank text gives null, and comments are allowed. `file` is what errors call the text. Of two members of one name
    // in an object, the first is read, and the other is left out with a warning.
    static Json Parse(std::string_view text, std::string_view file = {});
    std::string ToText() const;
    std::string ToIndentedText() const;

    Kind GetKind() const { return _kind; }
    bool IsNull() const { return _kind == Kind::Null; }
    bool IsBool() const { return _kind == Kind::Bool; }
    bool IsNumber() const { return _kind == Kind::Integer || _kind == Kind::Number; }
    bool IsString() const { return _kind == Kind::String; }
    bool IsArray() const { return _kind == Kind::Array; }
    bool IsObject() const { return _kind == Kind::Object; }

    // Single values. Numbers and booleans may be quoted; a fraction read as an integer rounds half to even. A number
    // that is not finite has no text: it is written as null.
    bool AsBool() const;
    int AsInt() const;
    int64_t AsInt64() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    double AsDouble() const;
    // Null, which such a number is written as, or a number that is not finite, or text that reads as one.
    bool IsNonFiniteNumber() const;
    const std::string& AsString() const;
    // Any value as text: a string as it is, null as nothing, an object or array as indented JSON.
    std::string AsText() const;

    // Arrays. Null counts as empty.
    const std::vector<Json>& Items() const;
    const Json& operator[](int index) const;
    Json& Add(Json item);
    int Size() const;

    // Objects. Null counts as empty. A name that has no exact match is matched without regard to case.
    const std::vector<Member>& Members() const;
    const Json* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // A member that must be there.
    const Json& operator[](std::string_view name) const;
    // A member that may be absent, in which case it is null: `for (const Json& item : node.Optional("x").Items())`.
    const Json& Optional(std::string_view name) const;
    Json& Set(std::string_view name, Json value);
    // As Set, without looking for a member of the name first, for names that are known to differ: a map's keys.
    Json& Append(std::string_view name, Json value);
    bool Remove(std::string_view name);

    // Members with a value for when they are absent or null.
    bool GetBool(std::string_view name, bool fallback = false) const;
    int GetInt(std::string_view name, int fallback = 0) const;
    float GetFloat(std::string_view name, float fallback = 0) const;
    double GetDouble(std::string_view name, double fallback = 0) const;
    std::string GetString(std::string_view name, std::string_view fallback = {}) const;

    // Such as "Models/rover.json: parts[2].size".
    std::string Place() const;
    // The place of a member that this object lacks, for a warning of what its absence costs: "Models/rover.json:
    // parts[2].size" of parts[2].
    std::string Place(std::string_view member) const;
    // Throws a JsonError about this value.
    [[noreturn]] void Fail(std::string_view problem) const;
    // Logs a warning about this value, after its place. Of those about one parsed text only the first few are told.
    void Warn(std::string_view problem) const;

    bool operator==(const Json& other) const;

private:
    friend class JsonBuilder;
    struct Source;

    [[noreturn]] void FailExpecting(std::string_view expected) const;
    // Records the parent and the step of this value and of each below it, by their ordinals.
    void FindSteps(uint32_t parent, std::string step, std::vector<std::pair<uint32_t, std::string>>& steps) const;

    Kind _kind = Kind::Null;
    // The place is worked out from these two only when it is asked for, which keeps large assets cheap to parse.
    uint32_t _ordinal = 0;
    std::shared_ptr<const Source> _source;
    int64_t _integer = 0;
    double _number = 0;
    std::string _text;
    std::vector<Json> _items;
    std::vector<Member> _members;
};

struct Json::Member {
    std::string Name;
    Json Value;

    bool operator==(const Member&) const = default;
};

namespace records {

// Whether a warning of what a reading of a text of hash `textHash` found is new to this run, which notes it as told.
// A text that a start reads more than once, as a unit's save, which tells whether its module stands before it makes
// the unit, so tells of each of its spoilt values once; another text, as another config published, tells of its own.
// A warning whose text is not at hand is one of its place, which names the file and the field. Without a world every
// warning is new.
bool IsNewWarning(const std::string& line, std::optional<std::size_t> textHash = std::nullopt);
// Logs a warning of what a reading found, unless this run has told it.
void WarnOnce(const std::string& line);
// How many warnings of the text of hash `textHash` this run has told, with one more where `counts`, so that a text
// that a start reads more than once tells no more than its first few in all. Without a world, none.
int WarningsOfText(std::size_t textHash, bool counts = false);

}  // namespace records

}  // namespace orbika
