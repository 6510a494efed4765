#pragma once

#include "engine/drawing/camera.h"
#include "engine/scene/scene_object.h"

namespace orbika {

// Keeps its object turned like the main camera, so that what lies in its xy plane is seen head-on.
class Billboard : public Component {
private:
    void OnEnable() override { LateUpdate(); }

    void LateUpdate() override {
        if (const Ref<Camera> camera = Camera::Main()) GetObject().SetRotation(camera->GetObject().Rotation());
    }
};

}  // namespace orbika
