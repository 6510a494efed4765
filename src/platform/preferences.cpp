#include "platform/preferences.h"

#include "platform/json_file.h"
#include "platform/log.h"
#include "platform/scheduler.h"

namespace orbika::platform {
namespace {

constexpr std::string_view kPreferencesFile = "preferences.json";
constexpr double kSaveDelaySeconds = 1;

}  // namespace

Preferences::Preferences(Files& files, Scheduler& scheduler) : _files(files), _scheduler(scheduler) {
    const JsonValue stored = ReadJsonObject(files, kPreferencesFile);
    for (const auto& [key, value] : stored.items()) {
        if (value.is_number_integer()) _values[key] = value.get<int>();
        if (value.is_number_float()) _values[key] = value.get<float>();
        if (value.is_string()) _values[key] = value.get<std::string>();
    }
}

// A destructor that threw would end the program on its way out, so what is left unsaved is only logged.
Preferences::~Preferences() {
    try {
        Save();
    } catch (const std::exception& error) {
        Log::Error("The preferences were not saved: {}", error.what());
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
    SaveSoon();
}

void Preferences::DeleteKey(std::string_view key) {
    if (_values.erase(std::string(key)) > 0) SaveSoon();
}

void Preferences::DeleteAll() {
    _values.clear();
    SaveSoon();
}

void Preferences::SaveSoon() {
    _unsaved = true;
    if (std::exchange(_savePosted, true)) return;
    const auto save = [this] {
        _savePosted = false;
        Save();
    };
    _scheduler.Post(save, kSaveDelaySeconds);
}

void Preferences::Save() {
    if (!_unsaved) return;
    JsonValue stored = JsonValue::object();
    for (const auto& [key, value] : _values) {
        stored[key] = std::visit([](const auto& held) { return JsonValue(held); }, value);
    }
    _unsaved = !WriteJsonObject(_files, kPreferencesFile, stored);
}

}  // namespace orbika::platform
