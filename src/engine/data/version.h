#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace orbika {

class Json;

// Two to four dotted numbers. A missing one is -1, so "1.2" ranks below "1.2.0".
struct Version {
    int Major = 0;
    int Minor = 0;
    int Build = -1;
    int Revision = -1;

    auto operator<=>(const Version&) const = default;

    std::string ToString() const;
    static std::optional<Version> Parse(std::string_view text);
    Json ToJson() const;
    static Version FromJson(const Json& json);
};

}  // namespace orbika
