#pragma once

namespace orbika {

// How progress is spread over time. Every family has its In, Out and InOut form, in that order.
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The progress at the fraction `t` of the time: exactly 0 at the start and 1 at the end, perhaps beyond them between.
float Eased(Ease ease, float t);

}  // namespace orbika
