#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/models/model.h"
#include "engine/scene/scene_object.h"
#include "station/api/module_type.h"

namespace orbika {
class Renderer;
}

namespace orbika::station {

// A piece of equipment in a module that is being put together.
struct EquipmentParts {
    // Such as "equipment-bunkbed1". The id of its unit contains it.
    std::string Id;
    // Stands at its place in the room. It carries the `UpgradableView` and a camera focuser, and holds a look per tier.
    Ref<SceneObject> Root;
    // Of all its tiers.
    std::vector<Ref<Renderer>> Renderers;
};

// A module's object while its template runs, for each feature to add its own components to. Nothing in it has been
// created yet. src/app/module_templates.cpp lists the contributions, and docs/models.md the markers of each room.
struct ModuleParts {
    EModuleType Type;
    // Carries the module view, the navigation surface, the colliders that take taps and the default camera focuser.
    SceneObject& Root;
    // Lies exactly on the root, and is switched off for as long as the first construction runs.
    SceneObject& Body;
    // Its markers and volumes, and those of its equipment, in the root's space.
    const Model& Room;

    // The room's look at levels 1 to 5. The skins switch their renderers and movers, and leave the objects active.
    std::vector<Ref<SceneObject>> Levels = {};
    std::vector<EquipmentParts> Equipment = {};
    // Every mesh of the levels, the equipment and the doors, shown or not.
    std::vector<Ref<Renderer>> Renderers = {};
    // The pools of light around glowing things. Switching these objects off puts them out.
    std::vector<Ref<SceneObject>> Lights = {};

    // Throws when the room has no such equipment.
    const EquipmentParts& GetEquipment(std::string_view id) const;
    // The renderers of a model's node, such as "lights", "belt" or "tiles": one for each level or tier that has it.
    std::vector<Ref<Renderer>> RenderersNamed(std::string_view node) const;
};

}  // namespace orbika::station
