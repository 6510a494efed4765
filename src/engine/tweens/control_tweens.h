/*
 * Builds tweens for sliders and scroll views by pairing a getter with a setter and handing both to
 * To.
 */
#pragma once

#include "engine/controls/scroll_view.h"
#include "engine/controls/slider.h"
#include "engine/tweens/tweens.h"

// Shortcuts for controls.
namespace orbika::Tweens {

inline Tween SliderValue(Ref<Slider> slider, float end, float seconds) {
    return To(Of(slider, &Slider::Value, &Slider::SetValue), end, seconds);
}

// To a normalised position along one axis.
inline Tween Scroll(Ref<ScrollView> view, Axis axis, float end, float seconds) {
    // Both lambdas capture the axis by value, because the tween calls them after this function has
    // returned.
    const auto get = [axis](ScrollView& it) { return it.NormalizedPosition(axis); };
    const auto set = [axis](ScrollView& it, float position) { it.SetNormalizedPosition(axis, position); };
    return To(Of(view, get, set), end, seconds);
}

}  // namespace orbika::Tweens
