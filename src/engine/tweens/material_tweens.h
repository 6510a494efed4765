#pragma once

#include "engine/drawing/material.h"
#include "engine/tweens/tweens.h"

// Materials are shared and have no life of their own, so these tweens belong to an owner and are found by it.
namespace orbika::Tweens {

Tween MaterialFloat(TweenTarget owner, MaterialPtr material, PropertyId property, float end, float seconds);
Tween MaterialColor(TweenTarget owner, MaterialPtr material, PropertyId property, Color end, float seconds);

}  // namespace orbika::Tweens
