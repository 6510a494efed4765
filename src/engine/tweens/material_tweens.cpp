/*
 * Builds tweens that read and write one property of a material, while the object they are bound to
 * is only their owner.
 */
#include "engine/tweens/material_tweens.h"

namespace orbika::Tweens {

Tween MaterialFloat(TweenTarget owner, MaterialPtr material, PropertyId property, float end, float seconds) {
    const auto get = [material, property](const Object&) { return material->GetFloat(property); };
    const auto set = [material, property](const Object&, float value) { material->SetFloat(property, value); };
    // The callbacks ignore the object they are given and use their own copy of the material
    // pointer. Without a material the owner is replaced by null.
    return To(Of(material ? owner : nullptr, get, set), end, seconds);
}

Tween MaterialColor(TweenTarget owner, MaterialPtr material, PropertyId property, Color end, float seconds) {
    const auto get = [material, property](const Object&) { return material->GetColor(property); };
    const auto set = [material, property](const Object&, Color value) { material->SetColor(property, value); };
    return To(Of(material ? owner : nullptr, get, set), end, seconds);
}

}  // namespace orbika::Tweens
