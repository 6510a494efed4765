#pragma once

#include "engine/scene/scene_object.h"

namespace orbika::tutorial {

// `None` loads at boot, as `Automatic` does.
enum class TutorialsInitializeMode { None, Manual, Automatic };

// When the tutorials load, and the canvases that their components go under.
class ITutorialConfig {
public:
    virtual ~ITutorialConfig() = default;

    virtual TutorialsInitializeMode InitializeMode() const = 0;
    virtual Ref<SceneObject> CanvasHeightParent() const = 0;
    virtual Ref<SceneObject> CanvasExpandParent() const = 0;
};

struct TutorialConfig : ITutorialConfig {
    TutorialsInitializeMode Mode = TutorialsInitializeMode::None;
    Ref<SceneObject> HeightCanvas;
    Ref<SceneObject> ExpandCanvas;

    TutorialsInitializeMode InitializeMode() const override { return Mode; }
    Ref<SceneObject> CanvasHeightParent() const override { return HeightCanvas; }
    Ref<SceneObject> CanvasExpandParent() const override { return ExpandCanvas; }
};

}  // namespace orbika::tutorial
