/*
 * Looks a text up and fills in its items, falling back rather than failing.
 */
#include "framework/services/localization.h"

#include "platform/log.h"

namespace orbika::framework {

std::string ILocalization::GetLocaleOfList(std::string_view key, std::span<const FormatArg> items) {
    std::string text;
    // Assigned after the lookup, because a failed one may have cleared `text`, as NullLocalization
    // does.
    if (!TryGetTranslation(key, text)) text = key;
    try {
        return FormatList(text, items);
    } catch (const FormatError& error) {
        Log::Info("[Localization] Locale error :: [{} + format({})] - {}", key, items.size(), error.what());
        return text;
    }
}

}  // namespace orbika::framework
