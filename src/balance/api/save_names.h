#pragma once

#include <string_view>

namespace orbika::balance {

// Whether an id may become the name of a save file. Ids arrive in remote configs, so none may steer the path.
inline bool IsSafeSaveName(std::string_view id) {
    constexpr std::string_view kForbidden("/\\\0", 3);
    return id.find_first_of(kForbidden) == id.npos && id.find("..") == id.npos;
}

}  // namespace orbika::balance
