#pragma once

#include <string_view>

namespace orbika::framework {

// Opens a link of the game's texts and settings with the desktop's opener. A link is a web address, or the resource
// path of a page shipped with the game (such as "Legal/privacy"), which opens as that file. A link that is neither is
// only logged.
void OpenLink(std::string_view link);

}  // namespace orbika::framework
