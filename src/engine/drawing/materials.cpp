/*
 * Asks the resource cache for a material by its shader's name, passing a maker along.
 */
#include "engine/drawing/materials.h"

#include "engine/resources/resources.h"

namespace orbika {

MaterialPtr Materials::Shared(std::string_view shader) {
    return Resources::Cached<Material>(shader, [shader] { return Material::Make(shader); });
}

}  // namespace orbika
