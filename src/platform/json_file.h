#pragma once

// For the platform's own sources only: the JSON library is slow to compile.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/record_depth.h"
#include "platform/repeated_members.h"

namespace orbika::platform {

using JsonValue = nlohmann::ordered_json;

namespace json_file_detail {

// Builds the tree as the library does, but stops at a number past a double's range, which the library refuses to read
// on from, and tells where it stands; takes a value nested deeper than any record (kMostRecordDepth) for null, as trees
// are walked recursively (written out, compared, destroyed) and a hostile file could nest one past the stack; and
// leaves out a member whose name an earlier one of its object has, the first standing, by the records' rule
// (`MemberNames`), where the library's tree kept the last.
class BoundedBuilder : public nlohmann::detail::json_sax_dom_parser<JsonValue> {
    using Base = nlohmann::detail::json_sax_dom_parser<JsonValue>;

public:
    explicit BoundedBuilder(JsonValue& root) : Base(root) {}

    bool null() { return LeavesOut() || Base::null(); }
    bool boolean(bool value) { return LeavesOut() || Base::boolean(value); }
    bool number_integer(number_integer_t value) { return LeavesOut() || Base::number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return LeavesOut() || Base::number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) {
        return LeavesOut() || Base::number_float(value, text);
    }
    bool string(string_t& value) { return LeavesOut() || Base::string(value); }
    bool binary(binary_t& value) { return LeavesOut() || Base::binary(value); }
    bool key(string_t& value) {
        if (_skipped > 0) return true;
        Container& object = _open.back();
        object.Key = value;
        if (!object.Names.Repeats(value)) return Base::key(value);
        if (Repeats.size() < kMostToldRepeats) {
            Repeats.push_back(PlaceOfKey());
        } else {
            HasMoreRepeats = true;
        }
        _leavesOutNext = true;
        return true;
    }
    bool start_object(std::size_t length) { return Open(false) || Base::start_object(length); }
    bool start_array(std::size_t length) { return Open(true) || Base::start_array(length); }
    bool end_object() { return Close() || Base::end_object(); }
    bool end_array() { return Close() || Base::end_array(); }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        constexpr int kNumberOverflow = 406;
        if (error.id == kNumberOverflow && token.size() <= position) {
            Overflow = {position - token.size(), token.size()};
            return false;
        }
        return Base::parse_error(position, token, error);
    }

    // The start and length of the number.
    std::optional<std::pair<std::size_t, std::size_t>> Overflow;
    // Whether a value nested too deeply was taken for null.
    bool IsCut = false;
    // The place of each member left out as a repeat ("scheduled[1].id"), of the first few, and whether there were more.
    static constexpr std::size_t kMostToldRepeats = 4;
    std::vector<std::string> Repeats;
    bool HasMoreRepeats = false;

private:
    // An object or a list that is open, and not skipped.
    struct Container {
        bool IsList = false;
        // A list's items so far.
        std::size_t Items = 0;
        // An object's last member's name, and the names of its members so far.
        std::string Key;
        MemberNames<std::string> Names;
    };

    // True where the value is left out: one within a skipped container, or a repeat's.
    bool LeavesOut() {
        if (_skipped > 0) return true;
        if (std::exchange(_leavesOutNext, false)) return true;
        if (!_open.empty() && _open.back().IsList) ++_open.back().Items;
        return false;
    }
    // True where the container is skipped: one opened within a skipped one, a repeat's, or one past the bound, which
    // stands as null.
    bool Open(bool isList) {
        if (_skipped > 0) {
            ++_skipped;
            return true;
        }
        const bool isRepeat = _leavesOutNext;
        if (LeavesOut() || _open.size() == kMostRecordDepth) {
            ++_skipped;
            _standsAsNull = !isRepeat;
            IsCut = IsCut || !isRepeat;
            return true;
        }
        _open.push_back({.IsList = isList});
        return false;
    }
    // True where the container was skipped; the outermost skipped one past the bound stands as null.
    bool Close() {
        if (_skipped == 0) {
            _open.pop_back();
            return false;
        }
        return --_skipped > 0 || !_standsAsNull || Base::null();
    }

    // "scheduled[1].id": the steps into each open container, then the name just read.
    std::string PlaceOfKey() const {
        std::string place;
        const auto step = [&](const std::string& name) { place += (place.empty() ? "" : ".") + name; };
        for (std::size_t i = 0; i + 1 < _open.size(); ++i) {
            if (_open[i].IsList) {
                place += "[" + std::to_string(_open[i].Items - 1) + "]";
            } else {
                step(_open[i].Key);
            }
        }
        step(_open.back().Key);
        return place;
    }

    std::vector<Container> _open;
    std::size_t _skipped = 0;
    bool _standsAsNull = false;
    // Whether the next value is a repeat's.
    bool _leavesOutNext = false;
};

struct Parsed {
    JsonValue Value;
    bool IsCut = false;
    std::vector<std::string> Repeats;
    bool HasMoreRepeats = false;
};

// A number past a double's range is read as null, which no value takes for a number, so that it costs its value
// alone as the library's own numbers that are not finite, written as null, do. Past a few the text is damaged. A value
// nested too deeply is null so too. A member whose name an earlier one of its object has is left out.
inline Parsed Parse(std::string text) {
    constexpr int kMostOverflows = 16;
    for (int overflows = 0;; ++overflows) {
        JsonValue value;
        BoundedBuilder builder(value);
        if (JsonValue::sax_parse(text, &builder)) {
            return {std::move(value), builder.IsCut, std::move(builder.Repeats), builder.HasMoreRepeats};
        }
        if (!builder.Overflow || overflows == kMostOverflows) throw std::runtime_error("too many numbers overflow");
        text.replace(builder.Overflow->first, builder.Overflow->second, "null");
    }
}

}  // namespace json_file_detail

// The object in a file. It is empty when the file is missing and, after a warning, when it is damaged or cannot be
// read. A number past a double's range reads as null, and so, with a warning, does a value nested too deeply; a member
// whose name an earlier one of its object has is left out with a warning, and the first is read.
inline JsonValue ReadJsonObject(const Files& files, std::string_view path, Reading reading = Reading::File) {
    try {
        auto text = files.Read(path, kMostRecordBytes, reading);
        if (!text) return JsonValue::object();
        json_file_detail::Parsed parsed = json_file_detail::Parse(std::move(*text));
        if (parsed.IsCut)
            Log::Warning("{}: a value nested deeper than {} levels is read as null", files.FullPath(path),
                         kMostRecordDepth);
        for (const std::string& place : parsed.Repeats) {
            const bool isLastTold = parsed.HasMoreRepeats && &place == &parsed.Repeats.back();
            Log::Warning("{}: {}: {}{}", files.FullPath(path), place, kRepeatedMember,
                         isLastTold ? " (and no more of this file's are told)" : "");
        }
        if (parsed.Value.is_object()) return std::move(parsed.Value);
        Log::Warning("{} is ignored: it holds no JSON object", files.FullPath(path));
    } catch (const JsonValue::parse_error& error) {
        // The library's own message quotes the text, which may hold a key.
        Log::Warning("{} is ignored: malformed JSON at byte {}", files.FullPath(path), error.byte);
    } catch (const std::exception& error) {
        Log::Warning("{} is ignored: {}", files.FullPath(path), error.what());
    }
    return JsonValue::object();
}

// A number of a file as T, or nothing where it is no number, a fraction for a whole T, or past T's range: such a
// number is damage, and a cast of it gives whatever the machine makes of it.
template <class T>
std::optional<T> FittingNumber(const JsonValue& value) {
    if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return std::nullopt;
        const double number = value.get<double>();
        if (!(std::abs(number) <= std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(number);
    } else {
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(number);
        }
        if (!value.is_number_integer()) return std::nullopt;
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) return std::nullopt;
        return static_cast<T>(number);
    }
}

// One line of JSON. Bytes that are not UTF-8 are replaced.
inline std::string JsonLine(const JsonValue& value) {
    return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace) + '\n';
}

}  // namespace orbika::platform
