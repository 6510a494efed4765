#include "framework/utilities/links.h"

#include "engine/resources/resources.h"
#include "platform/host.h"
#include "platform/log.h"
#include "platform/services/services.h"

namespace orbika::framework {

void OpenLink(std::string_view link) {
    if (link.starts_with("https://") || link.starts_with("http://")) {
        return CurrentHost().Services().Store.OpenUrl(std::string(link));
    }
    // Found through the index of the assets, so that no link reaches a file outside them.
    const std::optional<Resources::File> page = link.empty() ? std::nullopt : Resources::FindFile(link);
    const std::optional<std::string> location = page ? Resources::Location(*page) : std::nullopt;
    if (!location) return Log::Warning("There is no page at \"{}\"", link);
    CurrentHost().Services().Store.OpenFile(*location);
}

}  // namespace orbika::framework
