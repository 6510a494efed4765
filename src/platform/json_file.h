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

#include "platform/files.h"
#include "platform/log.h"
#include "platform/record_depth.h"

namespace orbika::platform {

using JsonValue = nlohmann::ordered_json;

namespace json_file_detail {

// Builds the tree as the library does, but stops at a number past a double's range, which the library refuses to read
// on from, and tells where it stands; and takes a value nested deeper than any record (kMostRecordDepth) for null, as
// trees are walked recursively (written out, compared, destroyed) and a hostile file could nest one past the stack.
class BoundedBuilder : public nlohmann::detail::json_sax_dom_parser<JsonValue> {
    using Base = nlohmann::detail::json_sax_dom_parser<JsonValue>;

public:
    explicit BoundedBuilder(JsonValue& root) : Base(root) {}

    bool null() { return _skipped > 0 || Base::null(); }
    bool boolean(bool value) { return _skipped > 0 || Base::boolean(value); }
    bool number_integer(number_integer_t value) { return _skipped > 0 || Base::number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return _skipped > 0 || Base::number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) {
        return _skipped > 0 || Base::number_float(value, text);
    }
    bool string(string_t& value) { return _skipped > 0 || Base::string(value); }
    bool binary(binary_t& value) { return _skipped > 0 || Base::binary(value); }
    bool key(string_t& value) { return _skipped > 0 || Base::key(value); }
    bool start_object(std::size_t length) { return Open() || Base::start_object(length); }
    bool start_array(std::size_t length) { return Open() || Base::start_array(length); }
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

private:
    // True where the container is skipped: one opened within a skipped one, or one past the bound.
    bool Open() {
        if (_skipped == 0 && _depth < kMostRecordDepth) {
            ++_depth;
            return false;
        }
        ++_skipped;
        IsCut = true;
        return true;
    }
    // True where the container was skipped; the outermost skipped one stands as null.
    bool Close() {
        if (_skipped == 0) {
            --_depth;
            return false;
        }
        return --_skipped > 0 || Base::null();
    }

    std::size_t _depth = 0;
    std::size_t _skipped = 0;
};

struct Parsed {
    JsonValue Value;
    bool IsCut = false;
};

// A number past a double's range is read as null, which no value takes for a number, so that it costs its value
// alone as the library's own numbers that are not finite, written as null, do. Past a few the text is damaged. A value
// nested too deeply is null so too.
inline Parsed Parse(std::string text) {
    constexpr int kMostOverflows = 16;
    for (int overflows = 0;; ++overflows) {
        JsonValue value;
        BoundedBuilder builder(value);
        if (JsonValue::sax_parse(text, &builder)) return {std::move(value), builder.IsCut};
        if (!builder.Overflow || overflows == kMostOverflows) throw std::runtime_error("too many numbers overflow");
        text.replace(builder.Overflow->first, builder.Overflow->second, "null");
    }
}

}  // namespace json_file_detail

// The object in a file. It is empty when the file is missing and, after a warning, when it is damaged or cannot be
// read. A number past a double's range reads as null, and so, with a warning, does a value nested too deeply.
inline JsonValue ReadJsonObject(const Files& files, std::string_view path, Reading reading = Reading::File) {
    try {
        auto text = files.Read(path, kMostRecordBytes, reading);
        if (!text) return JsonValue::object();
        json_file_detail::Parsed parsed = json_file_detail::Parse(std::move(*text));
        if (parsed.IsCut)
            Log::Warning("{}: a value nested deeper than {} levels is read as null", files.FullPath(path),
                         kMostRecordDepth);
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
