#pragma once

#include <string>

#include "engine/canvas/image.h"
#include "engine/canvas/ui_builder.h"
#include "engine/controls/button.h"
#include "engine/text/text.h"

namespace orbika {
class ParticleSystem;
}

namespace orbika::kit {

// The round knob that floats over a producing module and is tapped to collect what it made.
struct CollectKnob {
    Ref<orbika::Button> CollectButton;
    Ref<SceneObject> AnimationBody;
    Ref<SceneObject> AnimationBodyScaled;
    // The glow shown while a stack is building.
    Ref<Image> Stacking;
    // The radial ring that fills as the stock grows.
    Ref<Image> Fill;
    Ref<Image> Icon;
    Ref<SceneObject> Highlight;
    Ref<Image> Empty;
    Ref<Image> TapShadow;
    // Behind the amount.
    Ref<Image> Plate;
    Ref<Text> Amount;
    Ref<Image> Boost;
    Ref<ParticleSystem> Particles;
    // The face, which hops and flips.
    Ref<SceneObject> Face;
};

struct CollectKnobColors {
    Color Stacking;
    Color Ring;
    Color Particles;
};

// Builds the knob under `owner`, on a world canvas that faces the camera.
CollectKnob BuildCollectKnob(SceneObject& owner, std::string buttonName, const std::string& icon,
                             const CollectKnobColors& colors);

}  // namespace orbika::kit
