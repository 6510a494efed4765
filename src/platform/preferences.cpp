#include "platform/preferences.h"

#include "platform/json_file.h"

namespace orbika::platform {
namespace {

constexpr std::string_view kPreferencesFile = Preferences::kFile;

}  // namespace

Preferences::Preferences(Files& files) : _files(files) {
    const JsonValue stored = ReadJsonObject(files, kPreferencesFile, Reading::Record);
    for (const auto& [key, value] : stored.items()) {
        if (value.is_string()) _values[key] = value.get<std::string>();
        if (!value.is_number()) continue;
        // The game stores ints and floats: a number past them is damage to that preference alone.
        if (const auto whole = FittingNumber<int>(value); value.is_number_integer() && whole) _values[key] = *whole;
        if (const auto fraction = FittingNumber<float>(value); value.is_number_float() && fraction) {
            _values[key] = *fraction;
        }
        if (!_values.contains(key))
            Log::Warning("{}: {} is ignored: the number is out of range", kPreferencesFile, key);
    }
}

template <class T>
T Preferences::Get(std::string_view key, T fallback) const {
    const auto found = _values.find(key);
    const T* value = found == _values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

bool Preferences::HasKey(std::string_view key) const { return _values.contains(key); }
int Preferences::GetInt(std::string_view key, int fallback) const { return Get(key, fallback); }
float Preferences::GetFloat(std::string_view key, float fallback) const { return Get(key, fallback); }

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    return Get(key, std::string(fallback));
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Preferences::Set(std::string_view key, Value value) {
    if (const auto found = _values.find(key); found != _values.end() && found->second == value) return;
    _values.insert_or_assign(std::string(key), std::move(value));
    Store();
}

void Preferences::DeleteKey(std::string_view key) {
    if (_values.erase(std::string(key)) > 0) Store();
}

void Preferences::DeleteAll() {
    _values.clear();
    Store();
}

bool Preferences::IsKeptUnread() const { return _files.IsKeptUnread(kPreferencesFile); }

// The whole file at each change, in place of the group's earlier one: a frame's group holds its newest values, and
// reads of the file see them. In the group of the frame that made the change rather than in whichever group is open
// a second later, as a write delayed to gather changes would be, so that no kill or full disk parts a flag from the
// records of its frame; the group gathers a frame's changes anyway, and the values are few.
void Preferences::Store() {
    JsonValue stored = JsonValue::object();
    for (const auto& [key, value] : _values) {
        stored[key] = std::visit([](const auto& held) { return JsonValue(held); }, value);
    }
    _files.WriteBehind(kPreferencesFile, JsonLine(stored));
}

}  // namespace orbika::platform
