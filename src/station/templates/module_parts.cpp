/*
 * Finds a placed module's equipment by id and its renderers by the name of their object.
 */
#include "station/api/module_parts.h"

#include "engine/drawing/renderer.h"

namespace orbika::station {

const EquipmentParts& ModuleParts::GetEquipment(std::string_view id) const {
    const auto found = std::ranges::find(Equipment, id, &EquipmentParts::Id);
    if (found == Equipment.end()) throw std::out_of_range(Root.Name() + " has no " + std::string(id));
    return *found;
}

// The name must match exactly. Several objects may share it, and no match gives an empty list,
// where GetEquipment throws.
std::vector<Ref<Renderer>> ModuleParts::RenderersNamed(std::string_view node) const {
    std::vector<Ref<Renderer>> named;
    for (const Ref<Renderer>& renderer : Renderers) {
        if (renderer->GetObject().Name() == node) named.push_back(renderer);
    }
    return named;
}

}  // namespace orbika::station
