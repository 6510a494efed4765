/*
 * Cuts a long message into numbered pieces.
 */
#include "framework/services/logging.h"

#include "engine/data/strings.h"

namespace orbika::framework {

std::vector<std::string> Logger::GetMessageSplitted(std::string_view message) {
    std::vector<std::string> pieces;
    const int length = CharacterCount(message);
    // 2500 characters give starts 0, 1024 and 2048, the last piece holding 452; an empty message
    // gives no pieces.
    for (int first = 0; first < length; first += kLogMessageMaxSize) {
        pieces.push_back(fmt::format("[{}] {}", pieces.size(), Substring(message, first, kLogMessageMaxSize)));
    }
    return pieces;
}

}  // namespace orbika::framework
