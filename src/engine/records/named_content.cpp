#include "engine/records/named_content.h"

#include "engine/canvas/sprite.h"
#include "engine/core/world.h"
#include "engine/localization/localizer.h"

namespace orbika {

// An empty name names nothing, which needs no look: a record read without a world, as a config is checked, tells so.
bool HasText(std::string_view term) { return !term.empty() && Global<Localizer>().TryTranslate(term).has_value(); }

bool ShowsAPicture(std::string_view path) { return !path.empty() && (Sprite::HasFile(path) || BuildsAModel(path)); }

}  // namespace orbika
