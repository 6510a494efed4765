#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "engine/records/archive.h"
#include "engine/records/json.h"

namespace orbika {

// A copy of a config's value kept at a moment, as a reward as it stood when it was earned, which a config published
// since leaves as it stands. Read from a save, it is held as the file has it until the config's value in use is known,
// and is then read over that value as a published config is read over the built-in one (`Over`): a member or an entry
// of it that cannot be read, or that leaves its range, takes the config's, with a warning that names the file and the
// place, so that a spoilt value costs itself alone, where the record's default took its place (coins for gems, nothing
// for an amount). Written, it is the copy, as the last reading over a config gave it or as it was kept in play.
template <class T>
class KeptCopy {
public:
    KeptCopy() = default;
    KeptCopy(T value) : _value(std::move(value)) {}

    bool Has() const { return _value.has_value() || !_read.IsNull(); }
    explicit operator bool() const { return Has(); }
    void Reset() {
        _value.reset();
        _read = Json();
    }

    // The copy, what of it cannot be read told by `inUse`. One that is no such value at all is `inUse`.
    T Over(const T& inUse) const {
        if (_value) return *_value;
        T read = inUse;
        try {
            ReadJson(_read, read, ReadMode::Over);
        } catch (const JsonError& unread) {
            records::KeepUnreadable(unread, "the config's", false);
            return inUse;
        }
        return read;
    }
    // Reads it over `inUse` once, and keeps what that gives, so that it is written whole.
    const T& Settle(const T& inUse) {
        if (!_value) _value = Over(inUse);
        _read = Json();
        return *_value;
    }
    // As the file has it, with nothing to read it over: what cannot be read keeps the type's default.
    T AsRead() const {
        if (_value) return *_value;
        T read{};
        try {
            ReadJson(_read, read, ReadMode::Lenient);
        } catch (const JsonError& unread) {
            records::KeepUnreadable(unread, "none", false);
        }
        return read;
    }

    void Field(Archive& a, std::string_view name) {
        if (a.IsWriting()) {
            if (_value) {
                a(name, *_value);
            } else if (!_read.IsNull()) {
                a(name, _read);
            }
            return;
        }
        Reset();
        if (Json read; a.ReadOnly(name, read)) _read = std::move(read);
    }

private:
    std::optional<T> _value;
    // As a file held it, until a config's value is read under it.
    Json _read;
};

}  // namespace orbika
