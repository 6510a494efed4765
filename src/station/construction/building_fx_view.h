#pragma once

#include <vector>

#include "engine/drawing/material.h"
#include "engine/scene/component.h"
#include "engine/tweens/curve.h"

namespace orbika {
class Renderer;
}

namespace orbika::station {

// Another look for a construction, which no module uses at present: a hologram that fills up under a line of light, or
// a bridge of girders along a path.
class BuildingFXView : public Component {
public:
    struct Parts {
        // In the object's own space.
        Bounds ModuleVolume = Bounds::Around(Vec3(0), Vec3(1));
        std::vector<Ref<SceneObject>> Models;

        Ref<SceneObject> Edge;
        Curve EdgeYPosCurve = {{0, 0}, {1, 1}};
        Curve EdgeXScaleCurve = Curve::Constant(1);

        // Without a root, copies go under the view's own object.
        Ref<SceneObject> HologramRoot;
        MaterialPtr HolographicMaterial;
        Ref<SceneObject> TransitionRoot;
        MaterialPtr TransitionMaterial;

        bool UseProceduralBridge = false;
        Ref<SceneObject> BridgeTransform;
        MaterialPtr BridgeMaterial;
        float BridgeThickness = 1;
    };
    explicit BuildingFXView(Parts parts) : _parts(std::move(parts)) {}

    // How far the hologram is filled, and how much of the solid look shows; both from 0 to 1.
    float Progress = 0;
    float Transition = 0;

    // Makes the copies of the models anew.
    void Init();
    void HandleRobotTransform(Ref<SceneObject> robot, const std::vector<Vec3>& path);

private:
    using Copies = std::vector<Ref<Renderer>>;

    void Update() override;
    void OnDisable() override;
    void ReplaceCopies(Copies& copies, const Ref<SceneObject>& root, const MaterialPtr& material);
    void RedrawMesh(const std::vector<Vec3>& path);
    SceneObject& AddBridgePiece(Vec3 position, float length);

    Parts _parts;
    Copies _bodyParts;
    Copies _transitionBodyParts;
    std::vector<Ref<SceneObject>> _nodeMeshes;
    Ref<SceneObject> _robot;
};

}  // namespace orbika::station
