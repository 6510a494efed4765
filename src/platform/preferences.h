#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace orbika::platform {

class Files;

// Small values by key that survive a restart, kept in preferences.json in the data folder.
// Reading a key that is missing or holds another kind of value gives the fallback.
//
// A change is handed to the files at once, as a write that joins their open group: the frame's, which lands with the
// frame's saves at its end, so that a flag lands with the wallet that the same action paid from, after every frame
// before it and never over a frame that the disk holds back. Outside a frame it lands with the next group closed.
class Preferences {
public:
    // Under the data folder.
    static constexpr const char* kFile = "preferences.json";

    explicit Preferences(Files& files);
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
    // Whether the file could not be read at the start, for a cause other than its bytes: the values are the defaults
    // then, and nothing is written over the file in the run.
    bool IsKeptUnread() const;

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Value value);
    void Store();

    Files& _files;
    std::map<std::string, Value, std::less<>> _values;
};

}  // namespace orbika::platform
