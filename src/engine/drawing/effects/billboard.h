#pragma once

#include "engine/drawing/camera.h"
#include "engine/scene/scene_object.h"

namespace orbika {

// Keeps its object turned like the main camera, so that what lies in its xy plane is seen head-on, and reads the
// right way round under a mirrored parent too.
class Billboard : public Component {
private:
    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace orbika
