#pragma once

#include "engine/canvas/sprite.h"
#include "engine/text/rich_text.h"

namespace orbika {

// The picture of a sprite tag: the first of `<name>`, `<sheet>_<index>` and `<sheet>` that is in UI/Icons, itself or
// through UI/Icons/aliases. When there is none, that is reported once and the tag shows as a gap.
const Sprite& ResolveInlineSprite(const InlineSprite& sprite);

}  // namespace orbika
