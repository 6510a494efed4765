#pragma once

#include <string>

#include "engine/canvas/ui_builder.h"

namespace orbika::tutorial {

// Three arrows over the middle of `parent`, one above the other, that light up in turn to show that something grows.
// They stay hidden until a lesson shows them by their marker's tag.
void AddProductivityArrows(Ui parent, std::string tag);

}  // namespace orbika::tutorial
