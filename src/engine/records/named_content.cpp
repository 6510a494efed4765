#include "engine/records/named_content.h"

#include "engine/canvas/sprite.h"
#include "engine/core/world.h"
#include "engine/localization/localizer.h"

namespace orbika {

bool HasText(std::string_view term) { return Global<Localizer>().TryTranslate(term).has_value(); }

bool ShowsAPicture(std::string_view path) { return Sprite::HasFile(path) || BuildsAModel(path); }

}  // namespace orbika
