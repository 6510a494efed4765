#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace orbika::station {
struct ModuleParts;
}

namespace orbika::crew {

// Shows the spots that a piece of equipment brings while that equipment has been bought.
class EquipmentSpots : public Component {
public:
    explicit EquipmentSpots(std::string equipmentId) : _equipmentId(std::move(equipmentId)) {}

private:
    void Start() override;
    void Show(int level) { GetObject().SetActive(level > 0); }

    std::string _equipmentId;
};

// Fits a module with what the crew use there: work spots, aisles, berths, counters, seats, scanners and dance floors.
void AddCrewParts(const station::ModuleParts& module);

// The agent's template, its graph's behaviours, the tombstone and the timers.
void RegisterAgentContent();

}  // namespace orbika::crew
