#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/data/enums.h"
#include "engine/data/numbers.h"
#include "engine/data/strings.h"
#include "engine/records/json.h"

// A record lists its members once, for reading and for writing:
//
//     struct ShuttleRecord {
//         int Level = 1;
//         std::vector<Cargo> Hold;
//
//         void Fields(Archive& a) {
//             a("Level", Level);
//             a("Hold", Hold);
//         }
//     };
//
// A member may be a boolean, number, string, enum (named with ORBIKA_ENUM), vector, colour, Json or record, or an
// optional, pointer, list, array, set or map of these. Any other type takes part by having `Json ToJson() const` and
// `static T FromJson(const Json&)`.
namespace orbika {

// Whether a member that the record does not list is skipped or is an error. `Over` skips it too, and reads each
// entry of a list or a map over the entry that the value holds at its index or key, as a published config is read
// over the built-in one, so that what an entry lacks or damages keeps the built-in entry's value: a member that a
// number damages keeps the built-in's value for that member alone, the rest of the record standing. `OverNothing` is
// `Over` for a published record that has no built-in one (an entry past the built-in list's end, or of a key that the
// built-in map lacks): there a member that a number damages damages its record, as in a save, which then is left out.
enum class ReadMode { Lenient, Strict, Over, OverNothing };
// Whether each record names its type in a "$type" member.
enum class WriteMode { Plain, WithTypeNames };

// What a number outside the range that its record gives it costs.
enum class OutOfRange {
    // It comes to the range's nearer end.
    Held,
    // Its record is damaged: a list or a map leaves that record out, and a record read alone reads as none.
    Damages,
    // The member keeps its value, as for a number that is not finite: a published config's member keeps the built-in
    // config's.
    Kept,
};

// The values that a number of a record can take, beside the member in `Fields`: `a("Idx", Idx, Range{0, 99})`. A
// number that is not finite keeps the member as it was, as everywhere, but in a whole member whose range damages its
// record (an index), where it damages it. A list of whole numbers takes one too, and an entry outside it is left out
// of the list.
template <class T>
struct Range {
    T Least;
    T Most;
    OutOfRange Cost = OutOfRange::Held;
    // Least itself lies outside, as 0 does for a duration.
    bool AboveLeast = false;
};

// The top of a range that has none: a number's largest, or the largest of a value of its own kind, as a span of time.
template <class T>
T Largest() {
    if constexpr (std::numeric_limits<T>::is_specialized) {
        return std::numeric_limits<T>::max();
    } else {
        return T::Largest();
    }
}

// A config's member that the game cannot use outside these, which keeps its value there: `a("Duration", Duration,
// Above(0.f))`, `a("Count", Count, AtLeast(0))`, `a("Length", Length, Above(TimeSpan()))`.
template <class T>
Range<T> Within(T least, T most) {
    return {least, most, OutOfRange::Kept};
}
template <class T>
Range<T> AtLeast(T least) {
    return {least, Largest<T>(), OutOfRange::Kept};
}
template <class T>
Range<T> Above(T least, T most = Largest<T>()) {
    return {least, most, OutOfRange::Kept, true};
}

// What a list must hold for the game to use it, beside the member in `Fields`: `a("Shape", Shape, NotEmpty("holds no
// cell"))`, or a test of its own, `Usable{"has no command module", HasACommandModule}`. A list read over one that the
// game can use, as a published config is read over the built-in one, that the game could not use (emptied, or without
// the entry that the game needs of it) keeps the list that it is read over, with a warning that names the config and
// the member and says what the list lacks, as a number that the game cannot use keeps the built-in's. A text
// takes one too, as a name that must name what the game has (engine/records/named_content.h): one read that the game
// cannot use keeps the one read over, with a warning that shows it and says what it is, "is a term with no text". Read
// `OverNothing`, as an entry past the built-in list's end, there is nothing to keep: such a text damages its record,
// which its list or map leaves out, as a number does there, and so does a text that the entry lacks, whose default the
// game cannot use ("" where a term must be), as one given as "" does.
template <class Holds>
struct Usable {
    // What is wrong with a list that the game cannot use, as its warning says it: "holds no cell".
    std::string_view Problem;
    Holds IsUsable;
};
template <class Holds>
Usable(std::string_view, Holds) -> Usable<Holds>;
inline auto NotEmpty(std::string_view problem) {
    return Usable{problem, [](const auto& list) { return !std::empty(list); }};
}

// A record that a number outside its range damaged. The message names the file and the place.
class DamagedRecord : public JsonError {
public:
    using JsonError::JsonError;
};
// A record read alone that a number damaged reads as none, with a warning that names the file and the field.
void ReadAsNone(const DamagedRecord& damage);

template <class T>
Json ToJson(const T& value, WriteMode mode = WriteMode::Plain);
// Reads over `value`, so that what the JSON lacks stays as it was. Throws JsonError.
template <class T>
void ReadJson(const Json& json, T& value, ReadMode mode = ReadMode::Lenient);

namespace records {
// `mode` is the reading's: a map's entries are read in it, over those of the map that it is read over.
template <class T, class Bound>
void ReadWithin(const Json& json, T& value, Range<Bound> range, ReadMode mode = ReadMode::Lenient);
template <class T, class ReadItem>
void ReadMap(const Json& json, T& value, ReadMode mode, const ReadItem& readItem);
// Whether a member that cannot be read as its type keeps its value rather than failing its record: read `Lenient`, as
// saves are. A strict reading fails, as it must to tell one shape of file from another, and so does one `OverNothing`,
// which has no value to keep; one `Over` keeps the built-in's (Archive::ReadMember).
inline bool KeepsUnreadableMembers(ReadMode mode) { return mode == ReadMode::Lenient; }
// Whether the value is read over, as a published config is, with or without a built-in one under it.
inline bool IsOver(ReadMode mode) { return mode == ReadMode::Over || mode == ReadMode::OverNothing; }
// The mode of an entry read over a list or a map: `Over` where the built-in one has an entry to read it over, else
// `OverNothing`.
inline ReadMode EntryMode(ReadMode mode, bool hasOne) {
    return mode == ReadMode::Over && !hasOne ? ReadMode::OverNothing : mode;
}
// Whether `json` is a number or text that reads as one.
bool ReadsAsANumber(const Json& json);
// Whether `json` is a finite number, or text that reads as one, with a fraction, which no whole member holds.
bool HasAFraction(const Json& json);
// The value as a warning shows it: as the file has it, cut short, "null" for null.
std::string Shown(const Json& json);
// The value that a member keeps, as its warning shows it: its JSON, or where that is long, what it is.
std::string ShownAsKept(const Json& kept);
// Warns that the member that `unread` names keeps `kept`, or where it `damages` its record, throws DamagedRecord.
void KeepUnreadable(const JsonError& unread, std::string_view kept, bool damages);
// Warns that the list of `json` is one that the game cannot use, as `problem` says, and keeps the `kept` entries that
// it is read over.
void WarnUnusableList(const Json& json, std::string_view problem, size_t kept);
// Warns that the value of `json` is one that the game cannot use, as `problem` says, and that `kept` is kept.
void WarnUnusable(const Json& json, std::string_view problem, std::string_view kept);
// Throws DamagedRecord for the text of `json`, which the game cannot use, as `problem` says, in a record that has none
// to be read over, which is then left out.
[[noreturn]] void DamageUnusable(const Json& json, std::string_view problem);
// As DamageUnusable, for the member `name` that `record` lacks, whose default `kept` the game cannot use.
[[noreturn]] void DamageMissing(const Json& record, std::string_view name, const Json& kept, std::string_view problem);
// Throws DamagedRecord for `json`, naming its place and the problem.
[[noreturn]] void Damage(const Json& json, std::string_view problem);
// "NaN is not a finite number", for a number that is not finite.
std::string NotFinite(const Json& json);
// Whether `value`, a member's default, lies within `range`; a value that no range bounds, as a list, does.
template <class T, class Bound>
bool HoldsItsDefault(const T& value, const Range<Bound>& range) {
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, Bound>) {
        const Bound bound = static_cast<Bound>(value);
        return (range.AboveLeast ? bound > range.Least : !(bound < range.Least)) && !(bound > range.Most);
    } else {
        return true;
    }
}
// What `value`, outside `range`, is, as a warning says it after the value: "is outside 1 to 10", "is not above 0".
template <class T, class Bound>
std::string Outside(const T& value, const Range<Bound>& range) {
    const auto shown = [](const Bound& bound) {
        if constexpr (std::is_arithmetic_v<Bound>) {
            return ToString(bound);
        } else {
            return bound.ToString();
        }
    };
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, Bound>) {
        if (range.AboveLeast && !(static_cast<Bound>(value) > range.Least)) return "is not above " + shown(range.Least);
    }
    return "is outside " + shown(range.Least) + " to " + shown(range.Most);
}
// Warns that the member that `unread` names tells nothing and is told by the rest of the saves.
void TellsNothing(const JsonError& unread);
// The value of `table` that `json` names, by its name in any case or by its whole number, as text or as a number; none
// for anything else.
std::optional<int64_t> NamedValue(const Json& json, const EnumTable& table);
}  // namespace records

// One pass over the members of a record, which either reads them from a JSON object or writes them to one.
class Archive {
public:
    Archive(const std::type_info& recordType, WriteMode mode);
    Archive(const Json& source, ReadMode mode);
    ~Archive();

    bool IsReading() const { return _source != nullptr; }
    bool IsWriting() const { return _source == nullptr; }
    // Whether it reads a published config over the built-in one, or over none.
    bool IsReadingOver() const { return IsReading() && records::IsOver(_mode); }

    // A member that keeps its value when the JSON lacks it, or when read as saves are, it cannot be read as its type.
    // Names are read without regard to case.
    template <class T>
    void operator()(std::string_view name, T& value) {
        if (IsWriting()) {
            Put(name, ToJson(value, _writeMode));
        } else if (const Json* member = Take(name)) {
            ReadMember(value, [&] { ReadJson(*member, value, _mode); });
        }
    }

    // A number held to its range, or damage to the record, as `range` says. One that cannot be read as a number keeps
    // its value, or damages its record where one outside the range would. A map of numbers takes one for each of its
    // entries. Read over none, as an entry past the built-in list's end, a member that the game cannot use outside its
    // range (`OutOfRange::Kept`) whose default lies outside it has nothing to keep: the entry that lacks it, or gives
    // one that cannot be used or read, is damaged and left out, where it was taken with the default (a shuttle level
    // that carries no ore). One whose default the game can use keeps it, as a member of the code's defaults does.
    template <class T, class Bound>
    void operator()(std::string_view name, T& value, Range<Bound> range) {
        if (IsWriting()) return Put(name, ToJson(value, _writeMode));
        const bool keepsNothing =
            _mode == ReadMode::OverNothing && range.Cost == OutOfRange::Kept && !records::HoldsItsDefault(value, range);
        const Json* member = Take(name);
        if (keepsNothing && !member) {
            records::DamageMissing(*_source, name, ToJson(value), records::Outside(value, range));
        }
        if (!member) return;
        if (keepsNothing) {
            if (member->IsNonFiniteNumber()) records::Damage(*member, records::NotFinite(*member));
            range.Cost = OutOfRange::Damages;
        }
        ReadMember(
            value, [&] { records::ReadWithin(*member, value, range, _mode); }, range.Cost == OutOfRange::Damages);
    }

    // A list that the game can use only as `use` says: one read that it cannot use, over one that it can, keeps the
    // one read over.
    template <class T, class Holds>
    void operator()(std::string_view name, T& value, const Usable<Holds>& use) {
        if (IsWriting()) return Put(name, ToJson(value, _writeMode));
        const Json* member = Take(name);
        // An entry with none under it, as one past the built-in list's end, has nothing to keep: it is left out, and
        // so is one that lacks the member, whose default the game cannot use (a name of nothing as "", a list of
        // nothing where one must hold an entry).
        if (!member && _mode == ReadMode::OverNothing && !use.IsUsable(value)) {
            records::DamageMissing(*_source, name, ToJson(value), use.Problem);
        }
        if (!member) return;
        T readOver = value;
        ReadMember(value, [&] { ReadJson(*member, value, _mode); });
        if (_mode == ReadMode::OverNothing && !use.IsUsable(value)) {
            // A list is shown as it was read, without the entries that it left out.
            if constexpr (std::is_convertible_v<T, std::string_view>) records::DamageUnusable(*member, use.Problem);
            records::Damage(*member, records::Shown(ToJson(value)) + " " + std::string(use.Problem));
        }
        if constexpr (std::is_convertible_v<T, std::string_view>) {
            // A name that the config repeats needs no look.
            if (value == readOver || !use.IsUsable(readOver) || use.IsUsable(value)) return;
            records::WarnUnusable(*member, use.Problem, records::ShownAsKept(ToJson(readOver)));
        } else {
            if (!use.IsUsable(readOver) || use.IsUsable(value)) return;
            records::WarnUnusableList(*member, use.Problem, std::size(readOver));
        }
        value = std::move(readOver);
    }

    // A member that the JSON must have, which fails its record where it is null or cannot be read: a whole one too
    // where it is no number, has a fraction or lies past its type, as any that would keep its value.
    template <class T>
    void Required(std::string_view name, T& value);

    // A whole number that its reader holds to a range of its own, as a level to its config's top. It is read wide, so
    // that one past every whole type (1e308) comes to an end of int64_t, for the reader to hold like any other number
    // past its range, where it would keep its value. One that is no whole number ("NaN", "Infinity", null, 1.5) leaves
    // the value as it was and comes to the reader in `unread`, as the file has it, for the reader to say what comes
    // back in its place. A required one must not be null.
    void Wide(std::string_view name, int64_t& value, std::string& unread, bool isRequired = false) {
        if (IsWriting()) return Put(name, ToJson(value, _writeMode));
        if (isRequired) Require(name);
        const Json* member = Take(name);
        if (!member) return;
        // Read as saves are, text that is no number, or a value of another type, is no number either, and so is one
        // read over a published config but a null, which keeps the built-in's as it does for any number.
        const bool isNoNumber =
            (records::KeepsUnreadableMembers(_mode) || (records::IsOver(_mode) && !member->IsNull())) &&
            !records::ReadsAsANumber(*member);
        if (isNoNumber || (member->IsNonFiniteNumber() && !(member->IsNull() && records::IsOver(_mode))) ||
            records::HasAFraction(*member)) {
            unread = records::Shown(*member);
            return;
        }
        double wide = static_cast<double>(value);
        ReadJson(*member, wide, _mode);
        value = ToInt64(wide);
    }

    // An enum that is written as its name rather than its number. Either is read.
    template <NamedEnum E>
    void ByName(std::string_view name, E& value) {
        if (IsWriting()) return Put(name, EnumName(value));
        (*this)(name, value);
    }

    // An enum whose record's reader tells it from the rest of the saves where it names no value. Anything that names
    // none (a number or a name of none, other text, null, a fraction, a number that is not finite) keeps the member's
    // value with a warning, which names the file and the field, that says that the value tells nothing: read as saves
    // are, for the reader to tell from the rest, as it does where the value is none; read over a published config,
    // the built-in's, in an entry that has none its default, where such an entry would be left out. A strict reading
    // fails.
    template <NamedEnum E>
    void OneOfItsValues(std::string_view name, E& value) {
        OneOfItsValues(name, value, [](E) { return true; });
    }
    // As above, of the values that `written` holds for alone: the type's others, which the game never writes, tell
    // nothing in the same way, with a warning that says so.
    template <NamedEnum E, std::predicate<E> Written>
    void OneOfItsValues(std::string_view name, E& value, const Written& written) {
        if (IsWriting()) return Put(name, ToJson(value, _writeMode));
        const Json* member = Take(name);
        if (!member) return;
        const EnumTable& table = EnumTableOf(value);
        const auto problem = [&](std::optional<int64_t> named) {
            return records::Shown(*member) + " is not " + WithArticle(table.TypeName()) +
                   (named && table.IsDefined(*named) ? " that the game writes" : "");
        };
        if (_mode != ReadMode::Strict) {
            const std::optional<int64_t> named = records::NamedValue(*member, table);
            if (!named || !written(static_cast<E>(*named))) {
                return member->Warn(problem(named) + (_mode == ReadMode::Lenient
                                                          ? "; it tells nothing and is told by the rest of the saves"
                                                          : "; it tells nothing, and " +
                                                                records::ShownAsKept(ToJson(value)) + " is kept"));
            }
            value = static_cast<E>(*named);
            return;
        }
        E read = value;
        if (!ReadMember(read, [&] { ReadJson(*member, read, _mode); })) return;
        if (table.IsDefined(static_cast<int64_t>(read)) && written(read)) {
            value = read;
            return;
        }
        ReadMember(value, [&] { member->Fail(problem(static_cast<int64_t>(read))); });
    }

    // A member that tells what the rest of its record may fail to, where it can: none where the file lacks it, as one
    // written before the member was, and read as saves are, none where it cannot be read as its type, with a warning
    // that names the file and the field and says that it tells nothing and is told by the rest of the saves, for the
    // record's reader to tell from the rest, never that a value is kept.
    template <class T>
    void Witness(std::string_view name, std::optional<T>& value) {
        if (IsWriting()) return Put(name, ToJson(value, _writeMode));
        value.reset();
        const Json* member = Take(name);
        if (!member) return;
        T read{};
        try {
            ReadJson(*member, read, _mode);
            value = std::move(read);
        } catch (const DamagedRecord&) {
            throw;
        } catch (const JsonError& unread) {
            if (!records::KeepsUnreadableMembers(_mode)) throw;
            records::TellsNothing(unread);
        }
    }

    // A computed member, which is written but not read back.
    template <class T>
    void WriteOnly(std::string_view name, const T& value) {
        if (IsWriting()) return Put(name, ToJson(value, _writeMode));
        Take(name);
    }

    // A member that is read but never written. Tells whether it was read: one that cannot be, read as saves are,
    // keeps its value.
    template <class T>
    bool ReadOnly(std::string_view name, T& value) {
        const Json* member = IsReading() ? Take(name) : nullptr;
        return member && ReadMember(value, [&] { ReadJson(*member, value, _mode); });
    }

    // A member that names the save that holds its record, as its whole key or as the key after `prefix`: a currency's
    // id, the module of an income generator. Read from a save of another key, as another record's file put in
    // this one's place, it damages the record, which reads as none with a warning that names the file and the member,
    // where it was read as this one (the gems of a file that held the cash, a module's deposit paid at another). Empty,
    // or read other than as a save's own record, it names nothing.
    void OwnName(std::string_view name, std::string& value, std::string_view prefix = {});

    // A member that is written from `value` and read through a setter.
    template <class T, class Setter>
    void Property(std::string_view name, T value, Setter set) {
        if (IsWriting()) return Put(name, ToJson(value, _writeMode));
        if (ReadOnly(name, value)) set(std::move(value));
    }

    // While reading: the object being read, to look ahead in it or to `Fail` on it.
    const Json& Source() const { return *_source; }

    // These end the pass.
    Json FinishWriting();
    void FinishReading() const;

private:
    // Reads a member by `read`. Read as saves are, one that cannot be read as its type (text where a number is, a
    // number where a record or a list is) costs that member alone: it keeps the value that it had, its default in a
    // new record, with a warning that names the file and the field, as a number that is not finite does, and the rest
    // of the record reads; where `damages`, it damages its record instead, as a number outside its range does. Read
    // over a built-in config, a member that a number damages or that cannot be read as its type ("abc" or a list where
    // a number is, a number where a list is) keeps the built-in's value, with a warning that names the config and the
    // member, and the rest of the config stands. Tells whether it was read.
    template <class T, class Read>
    bool ReadMember(T& value, const Read& read, bool damages = false) {
        if constexpr (std::is_copy_constructible_v<T>) {
            if (_mode == ReadMode::Over) {
                T before = value;
                try {
                    read();
                    return true;
                } catch (const JsonError& unread) {
                    value = std::move(before);
                    records::KeepUnreadable(unread, records::ShownAsKept(ToJson(value)), false);
                    return false;
                }
            }
            if (records::KeepsUnreadableMembers(_mode)) {
                T before = value;
                try {
                    read();
                    return true;
                } catch (const DamagedRecord&) {
                    throw;
                } catch (const JsonError& unread) {
                    value = std::move(before);
                    records::KeepUnreadable(unread, records::ShownAsKept(ToJson(value)), damages);
                    return false;
                }
            }
        }
        read();
        return true;
    }

    void Put(std::string_view name, Json value);
    const Json* Take(std::string_view name);
    void Require(std::string_view name) const;

    const Json* _source = nullptr;
    ReadMode _mode = ReadMode::Lenient;
    WriteMode _writeMode = WriteMode::Plain;
    std::vector<const Json*> _taken;
    Json _written;
    // The key of the save whose own record this reads, for `OwnName`.
    std::optional<std::string> _saveKey;
};

namespace records {
// While it lasts, the first record read is the own record of the save under `key`, for `Archive::OwnName`: the
// records within it, and any read after it, are not.
class ReadingTheSaveOf {
public:
    explicit ReadingTheSaveOf(std::string key);
    ~ReadingTheSaveOf();
    ReadingTheSaveOf(const ReadingTheSaveOf&) = delete;
    ReadingTheSaveOf& operator=(const ReadingTheSaveOf&) = delete;

private:
    std::optional<std::string> _outer;
};

// Warns at the list `json` that its rows are listed out of the order of their `key`, and are read in it.
void WarnOutOfOrder(const Json& json, std::string_view key);
}  // namespace records

// Read, a list whose rows each name their place by the member `key` (a level, a length of time), which every reader
// of it takes in that order, is put in it where it is listed out of it, as a published config may list it, with a
// warning at the list `name` that names the config and the member; rows of the same place keep the order that they are
// listed in.
template <class Row, class Key>
void ReadInTheOrderOf(Archive& a, std::string_view name, std::vector<Row>& rows, Key Row::*key,
                      std::string_view keyName) {
    if (!a.IsReading() || std::ranges::is_sorted(rows, {}, key)) return;
    const Json* listed = a.Source().Find(name);
    records::WarnOutOfOrder(listed ? *listed : a.Source(), keyName);
    std::ranges::stable_sort(rows, {}, key);
}

namespace records {
template <class T>
concept Record = requires(T& value, Archive& archive) {
    value.Fields(archive);
};
template <class T>
concept SelfConverting = requires(const Json& json) {
    T::FromJson(json);
};
template <class T>
concept Pointer = requires {
    typename T::element_type;
};
template <class T>
concept Optional = requires(T& value) {
    value.has_value();
};
template <class T>
concept Map = requires {
    typename T::mapped_type;
};
template <class T>
concept Set = requires {
    typename T::key_type;
};
template <class T>
concept List = requires(T& value) {
    value.push_back(std::move(*value.begin()));
};
template <class T>
concept FixedArray = requires(T& value) {
    value.fill(value[0]);
};

// The leaves. Vectors and colours are written as objects, and also read from arrays; colours from "#RRGGBB[AA]" too.
Json WriteLeaf(Vec2 value);
Json WriteLeaf(Vec3 value);
Json WriteLeaf(Vec4 value);
Json WriteLeaf(Vec2i value);
Json WriteLeaf(Color value);
// A number that is not finite is damage, as a file's null for a number is: told with a warning, it leaves the member
// as it was, its default when the record is new. Tells whether `json` is such a number.
bool KeepsItsValue(const Json& json, double value);
bool KeepsItsValue(const Json& json, int64_t value);
// A null read over a value that is no number, which keeps it, with a warning.
void KeepOverNull(const Json& json);
// Whether `json` is a number past a float's range, which keeps `value` with a warning.
bool KeepsItsFloat(const Json& json, float value);
void ReadLeaf(const Json& json, bool& value);
void ReadLeaf(const Json& json, float& value);
void ReadLeaf(const Json& json, double& value);
void ReadLeaf(const Json& json, std::string& value);
void ReadLeaf(const Json& json, Json& value);
void ReadLeaf(const Json& json, Vec2& value);
void ReadLeaf(const Json& json, Vec3& value);
void ReadLeaf(const Json& json, Vec4& value);
void ReadLeaf(const Json& json, Vec2i& value);
void ReadLeaf(const Json& json, Color& value);
// Its name or its number. A name or a number that names none of its values is no value of it and fails, as a value of
// the wrong type does, so that it costs what any member that cannot be read costs: a published config's member keeps
// the built-in's, a saved one its value, and an entry of a list is left out. `value` is kept for a number that is not
// finite or past an int's range.
int64_t ReadEnum(const Json& json, const EnumTable& table, int64_t value);
// A whole number of `json` within least to most, the ends of the member's type: one past them is damage to that member
// alone, which keeps `value` with a warning. Tells whether `number` was read.
bool ReadWhole(const Json& json, int64_t& number, int64_t least, int64_t most, int64_t value);
// Whether the number of `json` lies within least (or above it) to most. One outside is held to the nearer end, which
// `number` takes, with a warning, damages its record, which throws DamagedRecord, or is told to keep `kept`.
bool Fits(const Json& json, double& number, double least, double most, OutOfRange cost, bool aboveLeast = false,
          std::string_view kept = {});
// Warns that the value of `json`, not above `least` or outside `least` to `most`, keeps `kept`.
void WarnKept(const Json& json, bool notAbove, std::string_view least, std::string_view most, std::string_view kept);
// A list's or a map's record that a number damaged, or a saved entry that cannot be read, is left out of it with a
// warning.
void LeaveOut(const JsonError& damage);
// Read over a published config's list or map, an entry that a number damages keeps the entry that it is read over,
// with a warning, as a damaged member keeps the built-in's value: a starting module whose origin no int holds is still
// the built-in one. Only an entry with none to be read over is left out.
void KeepBuiltInEntry(const JsonError& damage);
// What an entry of a list or a map that could not be read costs: it keeps the entry that it is read over (true), or it
// is left out of its list or map (false), or where it fails the whole value, the error is thrown again. One that a
// number damages, or read over a published config one that is not what its list holds ("abc" where a record is), costs
// that entry alone, as a damaged member does; read as saves are, so does any that cannot be read.
bool KeepsEntryOver(const JsonError& error, ReadMode mode, bool hasOne);
// Whether an entry that cannot be read is left out of its list or map rather than failing the whole value: read as
// saves are, one stray entry costs that entry alone, as one unreadable member costs that member.
inline bool LeavesOutUnreadable(ReadMode mode) { return KeepsUnreadableMembers(mode); }

// What an entry of a list or a map is written as: a value, which fails to read as a whole, or a record (an object) or
// a list or a map of its own, whose own members and entries answer for themselves; a pointer or an optional may be
// null too.
enum EntryShape : int { kAValue = 0, kAnObject = 1, kAnArray = 2, kOrNull = 4 };
template <class T>
constexpr int ShapeOf() {
    if constexpr (SelfConverting<T>) {
        return kAValue;
    } else if constexpr (Record<T>) {
        return kAnObject;
    } else if constexpr (requires(const Json& json, T& value) { ReadLeaf(json, value); }) {
        return kAValue;
    } else if constexpr (std::is_enum_v<T> || std::is_arithmetic_v<T>) {
        return kAValue;
    } else if constexpr (Pointer<T>) {
        return ShapeOf<typename T::element_type>() | kOrNull;
    } else if constexpr (Optional<T>) {
        return ShapeOf<typename T::value_type>() | kOrNull;
    } else if constexpr (Map<T>) {
        return kAnObject | kOrNull;
    } else {
        return kAnArray | kOrNull;
    }
}
// An entry that is not what its record, list or map is written as (a number, text or null where a record was written)
// is left out with a warning that names its place. Tells whether it was.
bool LeftOutAsUnfit(const Json& entry, int shape);
// An entry of a map whose key an entry before it has is left out with a warning that names its place.
void LeaveOutAsSecond(const Json& entry);

// An entry of a list of whole numbers (or of enums) that is not finite, has a fraction or lies outside least to most
// damages that entry alone, which throws DamagedRecord: the type's default in its place would be an entry that the
// file never held. A required whole member is checked so too.
void CheckWholeEntry(const Json& entry, double least, double most);
template <class T>
void CheckWholeEntry(const Json& entry, double least = -HUGE_VAL, double most = HUGE_VAL) {
    using Limits = std::numeric_limits<std::conditional_t<std::is_enum_v<T>, int, T>>;
    CheckWholeEntry(entry, std::max(least, static_cast<double>(Limits::min())),
                    std::min(most, static_cast<double>(Limits::max())));
}
template <class T>
constexpr bool kIsWhole = std::is_enum_v<T> || (std::is_integral_v<T> && !std::is_same_v<T, bool>);

void WarnHeld(std::string_view place, std::string_view value, std::string_view least, std::string_view most,
              std::string_view held);
// Whether `number`, read from `json` for a whole member, has a fraction: one that damages its record throws
// DamagedRecord, and one that keeps its value is told so with a warning.
bool IsAFraction(const Json& json, double number, std::string_view kept, OutOfRange cost);

// A record of a list whose reader tells an entry by its place, as one whose own name is spoilt, declares
// `int PlaceAsWritten`, which is never written: reading the list gives each entry its place in the file, counting the
// entries left out before it, so that none takes the place of one left out.
template <class T>
concept PlacedEntry = std::same_as<decltype(T::PlaceAsWritten), int>;

// A record of a list that a reader fills with the entries to read over before it reads the list, as the crew
// templates by id, declares `bool IsNone() const` where one may stand for none (a template of no id): read over a
// published config, an entry read over such a one has nothing under it, as one past the built-in list's end.
template <class T>
concept MayStandForNone = requires(const T& entry) {
    { entry.IsNone() } -> std::same_as<bool>;
};

// How an entry whose own name is spoilt was told, in a list that the game writes with one entry a name in the names'
// order.
enum class ToldBy { Nothing, Place, WhatItCarries, TheOneLeft };
struct ToldName {
    // The index of the name, or -1 where nothing tells it.
    int Name = -1;
    ToldBy By = ToldBy::Nothing;
};
// Tells the names of the entries whose own name is spoilt. `owned[n]` is whether a sound entry has name n, and
// `places[e]` is entry e's place as written; `fits(e, n)` is whether what else entry e carries (a room, a size) is
// what name n has now. Each name goes to one entry at most, never to one that a sound entry has: an entry is the name
// at its place where that fits, else the one name left that fits, else the name at its place, else the one name that
// no entry has.
std::vector<ToldName> TellSpoiltNames(std::vector<bool> owned, const std::vector<int>& places,
                                      const std::function<bool(size_t entry, size_t name)>& fits);

// Reads a list or a set entry by entry, each over the entry that the value holds at its index when read `Over`. An
// entry that a number damages, or a whole number outside least to most (and its type's ends), is left out of it with a
// warning, and so is one read as saves are that cannot be read (a number where a record was written, text where a
// number was, a record that fails as a whole), so that the entries around it stand.
template <class T>
void ReadEntries(const Json& json, T& value, ReadMode mode, double least = -HUGE_VAL, double most = HUGE_VAL) {
    T before;
    if constexpr (!Set<T>) {
        if (IsOver(mode)) before = std::move(value);
    }
    auto next = before.begin();
    value.clear();
    [[maybe_unused]] int place = -1;
    for (const Json& entry : json.Items()) {
        ++place;
        using Item = typename T::value_type;
        auto item = Item();
        std::optional<Item> over;
        if constexpr (std::is_copy_assignable_v<Item>) {
            if (next != before.end()) {
                over = *next++;
                item = *over;
            }
        }
        bool hasOne = over.has_value();
        if constexpr (MayStandForNone<Item>) hasOne = hasOne && !over->IsNone();
        try {
            if constexpr (kIsWhole<Item>) CheckWholeEntry<Item>(entry, least, most);
            if (LeavesOutUnreadable(mode) && LeftOutAsUnfit(entry, ShapeOf<Item>())) continue;
            ReadJson(entry, item, EntryMode(mode, hasOne));
        } catch (const JsonError& error) {
            if (!KeepsEntryOver(error, mode, hasOne)) continue;
            if constexpr (std::is_copy_assignable_v<Item>) item = *over;
        }
        if constexpr (PlacedEntry<Item>) item.PlaceAsWritten = place;
        if constexpr (Set<T>) {
            value.insert(std::move(item));
        } else {
            value.push_back(std::move(item));
        }
    }
}

template <class T, class Bound>
void ReadNumberWithin(const Json& json, T& value, Range<Bound> range) {
    // A whole number that is no number names nothing: it damages a record that one outside its range damages, where
    // it kept the member's default and so named the first index.
    if constexpr (std::is_integral_v<T>) {
        if (range.Cost == OutOfRange::Damages && json.IsNonFiniteNumber()) Damage(json, NotFinite(json));
    }
    if (KeepsItsValue(json, static_cast<std::conditional_t<std::is_floating_point_v<T>, double, int64_t>>(value))) {
        return;
    }
    // A whole number past its type is kept as it was, as one of a member without a range is, rather than held to an
    // end that it never came near. One with a fraction, which the game never writes, is no whole number: it damages a
    // record that such a number damages, and any other member keeps its value, where it came to a neighbour.
    if constexpr (std::is_integral_v<T>) {
        const double wide = ReadsAsANumber(json) ? json.AsDouble() : 0;
        const OutOfRange fractionCost = range.Cost == OutOfRange::Damages ? OutOfRange::Damages : OutOfRange::Kept;
        if (IsAFraction(json, wide, ToString(value), fractionCost)) return;
        if (range.Cost == OutOfRange::Held && !(std::abs(wide) <= static_cast<double>(std::numeric_limits<T>::max()))) {
            return ReadJson(json, value);
        }
    }
    double number = 0;
    if (Fits(json, number, static_cast<double>(range.Least), static_cast<double>(range.Most), range.Cost,
             range.AboveLeast, range.Cost == OutOfRange::Kept ? ToString(value) : std::string())) {
        ReadJson(json, value);
    } else if (range.Cost != OutOfRange::Kept) {
        value = static_cast<T>(number);
    }
}

template <class T, class Bound>
void ReadWithin(const Json& json, T& value, Range<Bound> range, ReadMode mode) {
    // A list of whole numbers: an entry outside the range damages that entry alone, which is left out of the list.
    if constexpr (List<T>) {
        static_assert(std::is_integral_v<typename T::value_type>, "A range bounds a list of whole numbers.");
        ReadEntries(json, value, ReadMode::Lenient, static_cast<double>(range.Least), static_cast<double>(range.Most));
    } else if constexpr (Map<T>) {
        // A map of numbers: each entry is held to the range as a member of its own, so that one read over a published
        // config outside it keeps the entry that it is read over, where a range of `OutOfRange::Kept` keeps it.
        static_assert(std::is_arithmetic_v<typename T::mapped_type>, "A range bounds a map of numbers.");
        if (IsOver(mode) && json.IsNull()) return KeepOverNull(json);
        ReadMap(json, value, mode,
                [&](const Json& entry, auto& item, ReadMode) { ReadNumberWithin(entry, item, range); });
    } else if constexpr (SelfConverting<T>) {
        // A value written as text of its own, as a span of time: one outside its range keeps the member's value.
        static_assert(std::is_same_v<T, Bound>, "A value of its own kind is bounded by values of that kind.");
        const T read = T::FromJson(json);
        if ((range.AboveLeast ? read > range.Least : read >= range.Least) && read <= range.Most) {
            value = read;
        } else if (range.Cost == OutOfRange::Damages) {
            Damage(json, Shown(json) + " " + Outside(read, range));
        } else {
            WarnKept(json, range.AboveLeast && !(read > range.Least), range.Least.ToString(), range.Most.ToString(),
                     value.ToString());
        }
    } else {
        ReadNumberWithin(json, value, range);
    }
}

// A map's key is its value as text, an enum's being its name.
template <class K>
std::string WriteKey(const K& key) {
    if constexpr (NamedEnum<K>) {
        return EnumName(key);
    } else {
        return ToJson(key).AsText();
    }
}

// Fails for a key of a number or an enum that names no key of its map: one that is not finite, has a fraction or
// lies past its type, which would read as a default key or a neighbour's.
void CheckNumberKey(const Json& key, bool isWhole, double least, double most);

template <class K>
K ReadKey(const Json::Member& member) {
    K key{};
    try {
        const Json name(member.Name);
        if constexpr (kIsWhole<K>) {
            using Limits = std::numeric_limits<std::conditional_t<std::is_enum_v<K>, int, K>>;
            CheckNumberKey(name, true, static_cast<double>(Limits::min()), static_cast<double>(Limits::max()));
        } else if constexpr (std::is_arithmetic_v<K> && !std::is_same_v<K, bool>) {
            CheckNumberKey(name, false, -HUGE_VAL, HUGE_VAL);
        }
        ReadJson(name, key);
    } catch (const JsonError& error) {
        member.Value.Fail(error.what());
    }
    return key;
}

// Reads a map entry by entry, each by `readItem(entry, item, mode)` over the entry of its key that the value holds when
// read `Over`. An entry whose key names nothing, or that an earlier entry's key names, is left out with a warning, and
// so is one that cannot be read, as a list's is, but read over a published config, where it keeps the entry that it
// is read over.
template <class T, class ReadItem>
void ReadMap(const Json& json, T& value, ReadMode mode, const ReadItem& readItem) {
    const T before = IsOver(mode) ? std::move(value) : T();
    value.clear();
    for (const Json::Member& member : json.Members()) {
        using Item = typename T::mapped_type;
        auto key = typename T::key_type();
        auto item = Item();
        const Item* over = nullptr;
        bool keyed = false;
        try {
            key = ReadKey<typename T::key_type>(member);
            keyed = true;
            // Two entries that name one key (2 and "2.0", "Gold" and "gold"): the first stands.
            if (value.find(key) != value.end()) {
                LeaveOutAsSecond(member.Value);
                continue;
            }
            if constexpr (std::is_copy_assignable_v<Item>) {
                if (const auto found = before.find(key); found != before.end()) {
                    over = &found->second;
                    item = found->second;
                }
            }
            if (LeavesOutUnreadable(mode) && LeftOutAsUnfit(member.Value, ShapeOf<Item>())) continue;
            readItem(member.Value, item, EntryMode(mode, over != nullptr));
        } catch (const JsonError& error) {
            // A key that names nothing fails the map where it is not read as saves are: read over a published
            // config, its entry has no built-in one to keep, and the map keeps the built-in's.
            if (!keyed && !LeavesOutUnreadable(mode)) throw;
            if (!KeepsEntryOver(error, mode, over != nullptr)) continue;
            if constexpr (std::is_copy_assignable_v<Item>) item = *over;
        }
        value[std::move(key)] = std::move(item);
    }
}

}  // namespace records

template <class T>
Json ToJson(const T& value, WriteMode mode) {
    if constexpr (records::SelfConverting<T>) {
        return value.ToJson();
    } else if constexpr (records::Record<T>) {
        Archive archive(typeid(value), mode);
        const_cast<T&>(value).Fields(archive);
        return archive.FinishWriting();
    } else if constexpr (std::is_enum_v<T> || (std::is_integral_v<T> && !std::is_same_v<T, bool>)) {
        return static_cast<int64_t>(value);
    } else if constexpr (records::Pointer<T> || records::Optional<T>) {
        return value ? ToJson(*value, mode) : Json();
    } else if constexpr (std::is_convertible_v<const T&, Json>) {
        return value;
    } else if constexpr (records::Map<T>) {
        Json object = Json::Object();
        // Looking for each key among those before it would make a large map cost the square of its size.
        for (const auto& [key, item] : value) object.Append(records::WriteKey(key), ToJson(item, mode));
        return object;
    } else if constexpr (requires { value.begin(); }) {
        Json array = Json::Array();
        for (const typename T::value_type& item : value) array.Add(ToJson(item, mode));
        return array;
    } else {
        return records::WriteLeaf(value);
    }
}

template <class T>
void ReadJson(const Json& json, T& value, ReadMode mode) {
    // Read over a value, a null is damage, as it is for a number: the value is kept, so that a published config's list
    // or map given as null keeps the built-in's rather than reading as empty. (An optional reads a null as none, so
    // that a published config that lacks a whole section is not used.)
    constexpr bool kNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
    if constexpr (!kNumber && !std::is_enum_v<T> && !records::Optional<T>) {
        if (records::IsOver(mode) && json.IsNull()) return records::KeepOverNull(json);
    }
    if constexpr (records::SelfConverting<T>) {
        value = T::FromJson(json);
    } else if constexpr (records::Record<T>) {
        if (json.IsNull()) return;
        Archive archive(json, mode);
        value.Fields(archive);
        archive.FinishReading();
    } else if constexpr (requires { records::ReadLeaf(json, value); }) {
        // Read over a value, a number past a float's range keeps it rather than coming to the range's end, and a list
        // or a record where text is, which no name of a published config is, is of the wrong type.
        if constexpr (std::is_same_v<T, float>) {
            if (records::IsOver(mode) && records::KeepsItsFloat(json, value)) return;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (records::IsOver(mode) && (json.IsArray() || json.IsObject())) json.Fail("expected text");
        }
        records::ReadLeaf(json, value);
    } else if constexpr (NamedEnum<T>) {
        value = static_cast<T>(records::ReadEnum(json, EnumTableOf(T{}), static_cast<int64_t>(value)));
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        // An enum is read by its names and values alone, so that a number that names none is known for one.
        static_assert(!std::is_enum_v<T>, "An enum that is read is named with ORBIKA_ENUM.");
        if (records::KeepsItsValue(json, static_cast<int64_t>(value))) return;
        using Limits = std::numeric_limits<T>;
        int64_t number = 0;
        const auto most = static_cast<int64_t>(std::min<uint64_t>(Limits::max(), INT64_MAX));
        if (records::ReadWhole(json, number, Limits::min(), most, static_cast<int64_t>(value))) {
            value = static_cast<T>(number);
        }
    } else if constexpr (records::Pointer<T>) {
        if (json.IsNull()) return value.reset();
        if (!value) value.reset(new typename T::element_type());
        ReadJson(json, *value, mode);
    } else if constexpr (records::Optional<T>) {
        if (json.IsNull()) return value.reset();
        if (!value) value = typename T::value_type();
        ReadJson(json, *value, mode);
    } else if constexpr (records::Map<T>) {
        records::ReadMap(json, value, mode,
                         [](const Json& entry, auto& item, ReadMode entryMode) { ReadJson(entry, item, entryMode); });
    } else if constexpr (records::FixedArray<T>) {
        for (size_t i = 0; i < value.size(); ++i) ReadJson(json[static_cast<int>(i)], value[i], mode);
    } else {
        static_assert(records::Set<T> || records::List<T>, "This type needs a `void Fields(Archive&)`.");
        records::ReadEntries(json, value, mode);
    }
}

template <class T>
void Archive::Required(std::string_view name, T& value) {
    Require(name);
    if (IsWriting()) {
        Put(name, ToJson(value, _writeMode));
    } else if (const Json* member = Take(name)) {
        if constexpr (records::kIsWhole<T>) records::CheckWholeEntry<T>(*member);
        ReadJson(*member, value, _mode);
    }
}

// The rule of a member's range, for a value whose range its config gives: a value read alone, or a member whose
// length or top level is the config's. One outside is held to the nearer end, with a warning that names `place` (the
// file and the field). Tells whether it moved, so that the caller can save it.
template <class T>
bool HoldToRange(T& value, Range<T> range, std::string_view place) {
    if (!(value < range.Least) && !(value > range.Most)) return false;
    const T held = value < range.Least ? range.Least : range.Most;
    records::WarnHeld(place, ToString(value), ToString(range.Least), ToString(range.Most), ToString(held));
    value = held;
    return true;
}

// The rule of a count that a config's limit bounds, read beside the limit that its record says it was gathered under
// (a generator's or a mining bay's stacks): one past the range but within that limit is what the game wrote under a
// higher limit published then, and is held to the range without a word; any other outside it is held as by
// HoldToRange, with a warning.
template <class T>
bool HoldToRangeGatheredUnder(T& value, Range<T> range, T gatheredUnder, std::string_view place) {
    if (value > range.Most && !(value > gatheredUnder)) {
        value = range.Most;
        return true;
    }
    return HoldToRange(value, range, place);
}

// Whole values. Reading throws JsonError.
template <class T>
T FromJson(const Json& json, ReadMode mode = ReadMode::Lenient) {
    auto value = T();
    ReadJson(json, value, mode);
    return value;
}

template <class T>
T FromJsonText(std::string_view text, std::string_view file = {}) {
    return FromJson<T>(Json::Parse(text, file));
}

template <class T>
std::string ToJsonText(const T& value) {
    return ToJson(value).ToText();
}

// For hand-read assets: `MemberOr(node, "tint", Color::White())`.
template <class T>
T MemberOr(const Json& object, std::string_view name, T fallback) {
    if (const Json* member = object.Find(name)) ReadJson(*member, fallback);
    return fallback;
}

}  // namespace orbika
