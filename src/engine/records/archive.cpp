/*
 * Reads records from JSON and writes them to it, and settles what a bad value costs. An Archive
 * either collects members into a new object or takes them from a source, and the functions in
 * records convert single values and check them. A bad value has one of three outcomes: a warning
 * with the old value kept or the new one held to its range, a DamagedRecord that costs the record,
 * or an ordinary JSON failure whose cost the caller's read mode decides. Many of the checks return
 * a bool, and its sense differs between them, so read each before use.
 */
#include "engine/records/archive.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/type_id.h"
#include "engine/data/numbers.h"
#include "engine/data/strings.h"
#include "platform/log.h"

namespace orbika {

constexpr std::string_view kTypeNameMember = "$type";

Archive::Archive(const std::type_info& recordType, WriteMode mode) : _writeMode(mode), _written(Json::Object()) {
    if (mode == WriteMode::WithTypeNames) Put(kTypeNameMember, FullNameOf(recordType));
}

namespace {
// The key of the save whose own record is read next, on this thread.
thread_local std::optional<std::string> saveKeyToRead;
}  // namespace

// Taking the key empties the slot, so only the first archive opened for reading gets it, and
// records nested in that one are not mistaken for the save itself.
Archive::Archive(const Json& source, ReadMode mode)
    : _source(&source), _mode(mode), _saveKey(std::exchange(saveKeyToRead, std::nullopt)) {
    if (!source.IsObject()) source.Fail("expected an object");
}

// Sets the key for the length of a scope and remembers the one before. The destructor puts that
// back even if the read throws, so scopes may nest and an unused key doesn't leak into a later
// read.
records::ReadingTheSaveOf::ReadingTheSaveOf(std::string key) : _outer(std::exchange(saveKeyToRead, std::move(key))) {}

records::ReadingTheSaveOf::~ReadingTheSaveOf() { saveKeyToRead = std::move(_outer); }

void Archive::OwnName(std::string_view name, std::string& value, std::string_view prefix) {
    if (IsWriting()) return Put(name, ToJson(value, _writeMode));
    const Json* member = Take(name);
    if (!member) return;
    ReadMember(value, [&] { ReadJson(*member, value, _mode); });
    // The check applies only to the record that took the save's key, and an empty name passes it.
    if (!_saveKey || value.empty()) return;
    const std::string_view key = *_saveKey;
    // The key must be the prefix followed by the name. With the prefix "ship." and the key
    // "ship.alpha", the name "alpha" passes, while "beta" damages the record.
    if (key.starts_with(prefix) && key.substr(prefix.size()) == value) return;
    records::Damage(*member, fmt::format("\"{}\" names the save {}{}, not this one", value.substr(0, 64), prefix,
                                         value.substr(0, 64)));
}

Archive::~Archive() = default;

Json Archive::FinishWriting() { return std::move(_written); }

void Archive::FinishReading() const {
    if (_mode != ReadMode::Strict) return;
    // Call this once all members have been read. Members are told apart by address, not by name,
    // so the source must stay unchanged from the first Take until here.
    for (const auto& [name, value] : _source->Members()) {
        if (name != kTypeNameMember && std::ranges::count(_taken, &value) == 0) value.Fail("unknown member");
    }
}

void Archive::Put(std::string_view name, Json value) { _written.Set(name, std::move(value)); }

const Json* Archive::Take(std::string_view name) {
    const Json* member = _source->Find(name);
    // Noted only in strict mode, the one mode in which FinishReading looks at the list.
    if (member && _mode == ReadMode::Strict) _taken.push_back(member);
    return member;
}

void Archive::Require(std::string_view name) const {
    if (IsReading() && (*_source)[name].IsNull()) (*_source)[name].Fail("must not be null");
}

namespace records {
namespace {

constexpr std::string_view kAxisNames = "xyzw";
constexpr std::string_view kChannelNames = "rgba";

template <class Vector>
Json WriteComponents(Vector vector, std::string_view names = kAxisNames) {
    Json object;
    for (int i = 0; i < Vector::length(); ++i) object.Set(names.substr(i, 1), vector[i]);
    return object;
}

// Components that an object doesn't name keep what the vector already holds: {"y": 2} read over
// (1, 1, 1) gives (1, 2, 1). A list has no names to go by, so its length must match exactly.
template <class Vector>
void ReadComponents(const Json& json, Vector& vector, std::string_view names = kAxisNames) {
    if (json.IsArray() && json.Size() != Vector::length()) {
        json.Fail(fmt::format("expected {} numbers", Vector::length()));
    }
    for (int i = 0; i < Vector::length(); ++i) {
        const Json* component = json.IsArray() ? &json[i] : json.Find(names.substr(i, 1));
        if (component) ReadJson(*component, vector[i]);
    }
}

}  // namespace

Json WriteLeaf(Vec2 value) { return WriteComponents(value); }
Json WriteLeaf(Vec3 value) { return WriteComponents(value); }
Json WriteLeaf(Vec4 value) { return WriteComponents(value); }
Json WriteLeaf(Vec2i value) { return WriteComponents(value); }
Json WriteLeaf(Color value) { return WriteComponents(value.ToVec4(), kChannelNames); }

constexpr size_t kMostShown = 24;

namespace {
// The value on one line, as a warning shows it: text as it is, anything else as its JSON, where a record or a list
// was shown indented, its breaks written out in the log's line.
std::string OnOneLine(const Json& json) { return json.IsString() ? json.AsText() : json.ToText(); }
}  // namespace

std::string NotFinite(const Json& json) {
    return fmt::format("{} is not a finite number", OnOneLine(json).substr(0, kMostShown));
}

std::string Shown(const Json& json) {
    return (json.IsNumber() ? ToString(json.AsDouble()) : OnOneLine(json)).substr(0, kMostShown);
}

// Throws a type of its own instead of using Fail, because KeepsEntryOver tells the two apart: a
// DamagedRecord costs its record even in modes where an ordinary failure is passed on.
void Damage(const Json& json, std::string_view problem) {
    const std::string place = json.Place();
    throw DamagedRecord(place.empty() ? std::string(problem) : fmt::format("{}: {}", place, problem));
}

namespace {

// True means that the warning is out and the caller must leave its value as it is.
template <class Number>
bool Keeps(const Json& json, Number value) {
    if (!json.IsNonFiniteNumber()) return false;
    json.Warn(fmt::format("{}; {} is kept", NotFinite(json), value));
    return true;
}

}  // namespace

void KeepOverNull(const Json& json) { json.Warn("null is not a value; the one that it is read over is kept"); }

bool KeepsItsValue(const Json& json, double value) { return Keeps(json, value); }
bool KeepsItsValue(const Json& json, int64_t value) { return Keeps(json, value); }

void ReadLeaf(const Json& json, bool& value) { value = json.AsBool(); }
void ReadLeaf(const Json& json, double& value) {
    if (!KeepsItsValue(json, value)) value = json.AsDouble();
}

// One beyond a float's range comes to its end.
void ReadLeaf(const Json& json, float& value) {
    // Starts from the present value, so that a non-finite number, which the reading below refuses,
    // leaves it unchanged. A reading of 1e39 is held to the largest float.
    double wide = value;
    ReadLeaf(json, wide);
    constexpr double kMost = std::numeric_limits<float>::max();
    value = static_cast<float>(std::clamp(wide, -kMost, kMost));
}
void ReadLeaf(const Json& json, std::string& value) { value = json.AsText(); }
void ReadLeaf(const Json& json, Json& value) { value = json; }
void ReadLeaf(const Json& json, Vec2& value) { ReadComponents(json, value); }
void ReadLeaf(const Json& json, Vec3& value) { ReadComponents(json, value); }
void ReadLeaf(const Json& json, Vec4& value) { ReadComponents(json, value); }
void ReadLeaf(const Json& json, Vec2i& value) { ReadComponents(json, value); }

void ReadLeaf(const Json& json, Color& value) {
    if (json.IsString()) {
        const std::optional<Color> color = ParseHtmlColor(json.AsString());
        if (!color) json.Fail(fmt::format("\"{}\" is not a colour", json.AsString()));
        value = *color;
    } else if (json.IsArray() && json.Size() == 3) {
        // Three numbers make an opaque colour, whatever alpha was there before.
        value = {json[0].AsFloat(), json[1].AsFloat(), json[2].AsFloat(), 1};
    } else {
        // An object may name just some channels, and the others, alpha included, keep their
        // present values. A list that gets here needs all four.
        Vec4 channels = value.ToVec4();
        ReadComponents(json, channels, kChannelNames);
        value = {channels.x, channels.y, channels.z, channels.w};
    }
}

// True only for a finite number too large for a float, such as 1e39; the caller then keeps its
// value. Anything else gives false, which is no promise that the JSON is a number.
bool KeepsItsFloat(const Json& json, float value) {
    const bool isNumber = json.IsNumber() || (json.IsString() && ParseDouble(json.AsString()));
    // The order matters: AsDouble is reached only once the value is known to read as a finite
    // number.
    if (!isNumber || json.IsNonFiniteNumber() || std::abs(json.AsDouble()) <= std::numeric_limits<float>::max()) {
        return false;
    }
    json.Warn(fmt::format("{} is out of range; {} is kept", Shown(json), ToString(value)));
    return true;
}

// On false, number is untouched and the warning has been given. With a range of 0 to 10, 7 and
// "7.0" are both read as 7, while 2.5 and 12 are refused.
bool ReadWhole(const Json& json, int64_t& number, int64_t least, int64_t most, int64_t value) {
    bool fits = false;
    if (json.GetKind() == Json::Kind::Integer) {
        // Integers are compared as they are, since a double can't hold every whole number beyond
        // 2^53.
        const int64_t whole = json.AsInt64();
        fits = whole >= least && whole <= most;
        if (fits) number = whole;
    } else {
        // Text is read as a number, and other text fails as no integer; a fraction, which the game never writes, is
        // no whole number, where it rounded to a neighbour's index.
        if (!ReadsAsANumber(json)) json.AsInt64();
        const double wide = json.AsDouble();
        if (IsAFraction(json, wide, ToString(value), OutOfRange::Kept)) return false;
        // The largest int64 rounds up to 2^63 as a double, so comparing with most alone would let
        // 2^63 through to a cast that is undefined. The first test stops it, along with infinities
        // and NaN.
        fits = std::abs(wide) < 0x1p63 && wide >= static_cast<double>(least) && wide <= static_cast<double>(most);
        if (fits) number = static_cast<int64_t>(wide);
    }
    if (!fits) json.Warn(fmt::format("{} is out of range; {} is kept", Shown(json), value));
    return fits;
}

namespace {
std::string OutsideItsRange(const Json& json, bool notAbove, std::string_view least, std::string_view most) {
    return notAbove ? fmt::format("{} is not above {}", Shown(json), least)
                    : fmt::format("{} is outside {} to {}", Shown(json), least, most);
}
}  // namespace

void WarnKept(const Json& json, bool notAbove, std::string_view least, std::string_view most, std::string_view kept) {
    json.Warn(fmt::format("{}; {} is kept", OutsideItsRange(json, notAbove, least, most), kept));
}

// Puts the reading in number even when it doesn't fit. Given 12 for a range of 0 to 10, Kept
// returns false and leaves 12 there, so the caller must use its own value; Damages throws;
// otherwise number becomes 10 and the result is still false.
bool Fits(const Json& json, double& number, double least, double most, OutOfRange cost, bool aboveLeast,
          std::string_view kept) {
    number = json.AsDouble();
    if ((aboveLeast ? number > least : number >= least) && number <= most) return true;
    // Written as a negation so that NaN, which compares false with everything, counts as not above
    // the least.
    const bool notAbove = aboveLeast && !(number > least);
    if (cost == OutOfRange::Kept) {
        WarnKept(json, notAbove, ToString(least), ToString(most), kept);
        return false;
    }
    const std::string problem = OutsideItsRange(json, notAbove, ToString(least), ToString(most));
    if (cost == OutOfRange::Damages) Damage(json, problem);
    number = number < least ? least : most;
    json.Warn(fmt::format("{}; it is held to {}", problem, ToString(number)));
    return false;
}

void WarnHeld(std::string_view place, std::string_view value, std::string_view least, std::string_view most,
              std::string_view held) {
    Log::Warning("{}: {} is outside {} to {}; it is held to {}", place, value, least, most, held);
}

bool IsAFraction(const Json& json, double number, std::string_view kept, OutOfRange cost) {
    // Infinities and NaN are not treated as fractions, so the caller's range check has to deal
    // with them.
    if (!std::isfinite(number) || number == std::trunc(number)) return false;
    const std::string problem = fmt::format("{} is no whole number", Shown(json));
    if (cost == OutOfRange::Damages) Damage(json, problem);
    json.Warn(fmt::format("{}; {} is kept", problem, kept));
    return true;
}

void LeaveOut(const JsonError& damage) { WarnOnce(fmt::format("{}: the record is left out", damage.what())); }
void KeepBuiltInEntry(const JsonError& damage) {
    WarnOnce(fmt::format("{}; the entry that it is read over is kept", damage.what()));
}

// Call only from within a catch handler, as the bare throw passes on the exception being handled.
// True means that the entry already there stays; false means that the new one is left out and
// nothing stands in for it.
bool KeepsEntryOver(const JsonError& error, ReadMode mode, bool hasOne) {
    // Either the mode or the kind of error can confine the loss to this entry. Failing both, the
    // error goes on to the caller unless the mode leaves out unreadable entries.
    const bool costsItself = IsOver(mode) || dynamic_cast<const DamagedRecord*>(&error) != nullptr;
    if (!costsItself && !LeavesOutUnreadable(mode)) throw;
    if (costsItself && hasOne && mode == ReadMode::Over) {
        KeepBuiltInEntry(error);
        return true;
    }
    LeaveOut(error);
    return false;
}

bool ReadsAsANumber(const Json& json) { return json.IsNumber() || (json.IsString() && ParseDouble(json.AsString())); }

// Asks the same as IsAFraction but neither warns nor throws, so it suits a caller that only wants
// to choose a path.
bool HasAFraction(const Json& json) {
    if (!ReadsAsANumber(json) || json.IsNonFiniteNumber()) return false;
    const double number = json.AsDouble();
    return number != std::trunc(number);
}

std::string ShownAsKept(const Json& kept) {
    // Hides the shorter limit above within this function. Text over the limit is replaced by "its
    // value" and not cut, so a warning never shows half a record as the value kept.
    constexpr size_t kMostShown = 40;
    if (kept.GetKind() == Json::Kind::Number) return fmt::format("{}", kept.AsDouble());
    std::string text = kept.ToText();
    return text.size() <= kMostShown ? text : "its value";
}

void KeepUnreadable(const JsonError& unread, std::string_view kept, bool damages) {
    // Turns an ordinary failure into one that costs the whole record, with the same message.
    if (damages) throw DamagedRecord(unread.what());
    WarnOnce(fmt::format("{}; {} is kept", unread.what(), kept));
}

void WarnUnusableList(const Json& json, std::string_view problem, size_t kept) {
    json.Warn(fmt::format("the list {}; the {} read over {} kept", problem, kept, kept == 1 ? "is" : "are"));
}

void WarnOutOfOrder(const Json& json, std::string_view key) {
    json.Warn(fmt::format("its rows are listed out of the order of their {}; each is read at its {}", key, key));
}

namespace {
// "\"zz\" is a term with no text". A name is shown whole, as long as a model's recipe is.
std::string Unusable(const Json& json, std::string_view problem) {
    constexpr size_t kMostNameShown = 120;
    const std::string shown = json.IsString() ? json.ToText().substr(0, kMostNameShown) : Shown(json);
    return fmt::format("{} {}", shown, problem);
}
}  // namespace

void WarnUnusable(const Json& json, std::string_view problem, std::string_view kept) {
    json.Warn(fmt::format("{}; {} is kept", Unusable(json, problem), kept));
}

void DamageUnusable(const Json& json, std::string_view problem) { Damage(json, Unusable(json, problem)); }

void DamageMissing(const Json& record, std::string_view name, const Json& kept, std::string_view problem) {
    // The member isn't in the record, so its place is built from the record and the name, and the
    // text shown is the value that would otherwise have stood.
    throw DamagedRecord(fmt::format("{}: none is given, and {}", record.Place(name), Unusable(kept, problem)));
}

void TellsNothing(const JsonError& unread) {
    WarnOnce(fmt::format("{}; it tells nothing and is told by the rest of the saves", unread.what()));
}

// Gives nothing, without a warning, for a name the table doesn't know, a fraction, a number that
// isn't finite or one that names no value. Reporting is left to the caller.
std::optional<int64_t> NamedValue(const Json& json, const EnumTable& table) {
    std::optional<int64_t> named;
    if (json.IsString()) {
        named = table.Parse(json.AsString());
    } else if (json.IsNumber() && !json.IsNonFiniteNumber() && !HasAFraction(json) &&
               std::abs(json.AsDouble()) < 0x1p31) {
        named = static_cast<int64_t>(json.AsDouble());
    }
    const bool fits = named && *named >= std::numeric_limits<int>::min() && *named <= std::numeric_limits<int>::max();
    return fits && table.IsDefined(*named) ? named : std::nullopt;
}

// True means that the entry has been warned about and must be skipped. A null passes if the shape
// allows it, and a shape that asks for neither an object nor a list lets everything through.
bool LeftOutAsUnfit(const Json& entry, int shape) {
    if (entry.IsNull() && (shape & kOrNull)) return false;
    const bool isObject = (shape & kAnObject) != 0;
    const bool isArray = (shape & kAnArray) != 0;
    if ((!isObject || entry.IsObject()) && (!isArray || entry.IsArray())) return false;
    // Fail is thrown and caught on the spot so that the warning has the same wording and place as
    // a failure met while reading.
    try {
        entry.Fail(isObject ? "expected an object" : "expected a list");
    } catch (const JsonError& unfit) {
        LeaveOut(unfit);
    }
    return true;
}

void LeaveOutAsSecond(const Json& entry) {
    try {
        entry.Fail("an entry before it has this key");
    } catch (const JsonError& second) {
        LeaveOut(second);
    }
}

void CheckWholeEntry(const Json& entry, double least, double most) {
    // An entry that isn't finite keeps this NaN, which passes the fraction test, fails both
    // comparisons below and so ends in Damage. Objects, lists and text that is no number return
    // early and are left to the reading of their type.
    double number = NAN;
    if (entry.IsNumber() && !entry.IsNonFiniteNumber()) {
        number = entry.AsDouble();
    } else if (entry.IsString() && !entry.IsNonFiniteNumber()) {
        // Text that is no number fails as it does for any whole number.
        const std::optional<double> written = ParseDouble(entry.AsString());
        if (!written) return;
        number = *written;
    } else if (!entry.IsNonFiniteNumber()) {
        return;
    }
    // Can only throw or find nothing with this cost, so there is no kept value to name and the
    // result is not needed.
    IsAFraction(entry, number, {}, OutOfRange::Damages);
    if (number >= least && number <= most) return;
    const std::string shown = std::isfinite(number) ? Shown(entry) : "a number that is not finite";
    Damage(entry, fmt::format("{} is outside {} to {}", shown, ToString(least), ToString(most)));
}

// Bad keys go through Fail, where CheckWholeEntry damages the record for a bad entry. For whole
// keys from 0 to 10, "7" passes, and "2.5" and "12" fail.
void CheckNumberKey(const Json& key, bool isWhole, double least, double most) {
    if (key.IsNonFiniteNumber()) key.Fail(NotFinite(key));
    // A name, or text that no number's reading takes, is read as its type reads it.
    const std::optional<double> number = ParseDouble(key.AsString());
    if (!number) return;
    if (isWhole && *number != std::trunc(*number)) key.Fail(fmt::format("{} is no whole number", key.AsString()));
    if (*number < least || *number > most) {
        key.Fail(fmt::format("{} is outside {} to {}", key.AsString(), ToString(least), ToString(most)));
    }
}

// A number that isn't finite or lies beyond an int's range costs only a warning, and the present
// value is returned. A number or a name that the table doesn't know fails.
int64_t ReadEnum(const Json& json, const EnumTable& table, int64_t value) {
    if (!json.IsString()) {
        if (KeepsItsValue(json, value)) return value;
        int64_t number = value;
        if (!ReadWhole(json, number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value)) {
            return value;
        }
        // A number that names no value is none, as a name that names none is, where it was taken as it stood (and
        // cut to the enum's type, where it could name a neighbour).
        if (!table.IsDefined(number))
            json.Fail(fmt::format("{} is not {}", Shown(json), WithArticle(table.TypeName())));
        return number;
    }
    // The table is asked first, so a name that could also be read as a non-finite number still
    // counts as a name.
    if (const std::optional<int64_t> named = table.Parse(json.AsString())) return *named;
    if (!KeepsItsValue(json, value)) {
        json.Fail(fmt::format("\"{}\" is not {}", json.AsString(), WithArticle(table.TypeName())));
    }
    return value;
}

// Matches entries whose names were lost to the names nobody owns yet, by the place an entry stood
// in or by elimination. The result has one item per entry, with a negative name where nothing
// could be told. The owned list is a copy, used to mark names as they are given out.
std::vector<ToldName> TellSpoiltNames(std::vector<bool> owned, const std::vector<int>& places,
                                      const std::function<bool(size_t entry, size_t name)>& fits) {
    std::vector<ToldName> told(places.size());
    // A place outside the list, such as -1 for an entry without one, is simply not open.
    const auto isOpen = [&](int name) { return name >= 0 && name < std::ssize(owned) && !owned[name]; };
    const auto theOneOpen = [&](size_t entry, bool fitting) {
        int found = -1;
        for (int name = 0; name < std::ssize(owned); ++name) {
            if (!isOpen(name) || (fitting && !fits(entry, name))) continue;
            // Two candidates tell nothing, so the search gives up instead of taking the first.
            if (found >= 0) return -1;
            found = name;
        }
        return found;
    };
    // What tells more goes first, over every entry, so that an entry told less surely takes no name from one told so.
    for (const bool fitting : {true, false}) {
        for (size_t entry = 0; entry < places.size(); ++entry) {
            const int place = places[entry];
            if (told[entry].Name < 0 && isOpen(place) && (!fitting || fits(entry, place))) {
                told[entry] = {place, ToldBy::Place};
                owned[place] = true;
            }
        }
        for (size_t entry = 0; entry < places.size(); ++entry) {
            if (told[entry].Name >= 0) continue;
            const int name = theOneOpen(entry, fitting);
            if (name < 0) continue;
            told[entry] = {name, fitting ? ToldBy::WhatItCarries : ToldBy::TheOneLeft};
            // Marked at once, so that no later entry gets the same name, and so that one which had
            // two candidates may now be down to one.
            owned[name] = true;
        }
    }
    return told;
}

}  // namespace records

void ReadAsNone(const DamagedRecord& damage) {
    records::WarnOnce(fmt::format("{}: the record is read as none", damage.what()));
}

}  // namespace orbika
