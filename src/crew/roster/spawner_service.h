/*
 * Instantiates AgentTemplate under Parent without rotation, adds the model for a skin recipe to it
 * and returns both.
 */
#pragma once

#include "engine/models/models.h"
#include "engine/scene/template.h"

namespace orbika::crew {

// Makes the scene objects of agents.
class SpawnerService : public Object {
public:
    // Holds references, so it must not outlive the two scene objects.
    struct Spawned {
        SceneObject& Agent;
        SceneObject& Skin;
    };

    Template AgentTemplate;
    Ref<SceneObject> Parent;

    Spawned Instantiate(const std::string& skinRecipe, Vec3 position) const {
        SceneObject& agent = orbika::Instantiate(AgentTemplate, position, Euler(0, 0, 0), Parent.Get());
        return {agent, AddModel(agent, skinRecipe)};
    }
};

}  // namespace orbika::crew
