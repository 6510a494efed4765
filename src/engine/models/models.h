#pragma once

#include "engine/models/model.h"
#include "engine/scene/component.h"

// Models by recipe: the resource path of a model file, then any settings, as in "Models/Modules/power level=3".
// docs/models.md describes the files and lists the game's models.
namespace orbika {

// Whether the recipe's path names a model file.
bool HasModel(std::string_view recipe);

// Whether the recipe builds a model: its file is there and its settings are the file's. It tells a name that outside
// content gives, which the game cannot draw, from the game's own, which LoadModel reports as a fault.
bool BuildsAModel(std::string_view recipe);

// Built once for each recipe. A missing or malformed model is reported as a fault, and is empty.
ModelPtr LoadModel(std::string_view recipe);

// Adds a child that shows the model, with a descendant for each of its nodes and joints.
SceneObject& AddModel(SceneObject& parent, std::string_view recipe);

// Adds an empty child, named after a marker of the parent's model and placed at it.
SceneObject& AddMarker(SceneObject& parent, const ModelMarker& marker);

// Plays a node's idle motion. Disabling it holds the node where it is.
class IdleMover : public Component {
public:
    IdleMover(IdleMotion motion, Vec3 restPosition, Quat restRotation)
        : _motion(motion), _restPosition(restPosition), _restRotation(restRotation) {}

private:
    void Update() override;
    void CopyTo(SceneObject& clone, const CloneMap& clones) const override;

    IdleMotion _motion;
    Vec3 _restPosition;
    Quat _restRotation;
    // A float would turn jerky after a day's play.
    double _seconds = 0;
};

}  // namespace orbika
