#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace orbika::platform {

class Files;
class Scheduler;

// Small values by key that survive a restart. A change reaches the disk within a second, or at Save.
// Reading a key that is missing or holds another kind of value gives the fallback.
class Preferences {
public:
    Preferences(Files& files, Scheduler& scheduler);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    void Save();

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Value value);
    void SaveSoon();

    Files& _files;
    Scheduler& _scheduler;
    std::map<std::string, Value, std::less<>> _values;
    bool _unsaved = false;
    bool _savePosted = false;
};

}  // namespace orbika::platform
