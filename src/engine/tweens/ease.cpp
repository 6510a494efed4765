/*
 * Maps linear progress to eased progress. Only the In form of each family is written out; Eased
 * splits the enum value into family and form, and derives Out and InOut by mirroring the In form.
 */
#include "engine/tweens/ease.h"

#include <cmath>
#include <numbers>

namespace orbika {
namespace {

constexpr float kHalfTurn = std::numbers::pi_v<float>;

enum class EaseFamily { Sine, Quad, Cubic, Quart, Expo, Circ, Elastic, Back, Bounce };
enum class EaseForm { In, Out, InOut };
constexpr int kEaseForms = 3;

// A ball dropped from height 1 that lands for the last time at t = 1, each hop half as long as the one before.
float BallHeight(float t) {
    // The first fall takes 1 / 2.75 of the time, as the half hops 1, 1/2 + 1/2, 1/4 + 1/4 and 1/8
    // + 1/8 add up to 2.75. Half the duration means a quarter of the height.
    constexpr float kFall = 1 / 2.75f;
    float apex = 0;
    float halfHop = kFall;
    for (int hop = 0; hop < 3 && t > apex + halfHop; ++hop) {
        apex += halfHop * 1.5f;
        halfHop /= 2;
    }
    return (halfHop * halfHop - (t - apex) * (t - apex)) / (kFall * kFall);
}

float EasedIn(EaseFamily family, float t) {
    constexpr float kOvershoot = 1.7f;  // pulls back by about a tenth
    constexpr float kSpringPeriod = 0.3f;
    switch (family) {
        case EaseFamily::Sine: return 1 - std::cos(t * kHalfTurn / 2);
        case EaseFamily::Quad: return t * t;
        case EaseFamily::Cubic: return t * t * t;
        case EaseFamily::Quart: return t * t * t * t;
        case EaseFamily::Expo: return std::exp2(10 * (t - 1));
        case EaseFamily::Circ: return 1 - std::sqrt(1 - t * t);
        case EaseFamily::Elastic: return std::exp2(10 * (t - 1)) * std::cos((1 - t) * 2 * kHalfTurn / kSpringPeriod);
        case EaseFamily::Back: return t * t * ((kOvershoot + 1) * t - kOvershoot);
        case EaseFamily::Bounce: return BallHeight(1 - t);
    }
    return t;
}

}  // namespace

float Eased(Ease ease, float t) {
    // The ends are exact here because some families miss them: Expo would start at about 0.001.
    // NaN gives 0 as well.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;

    // Depends on the order of both enums. OutCubic has index 7, and 7 / 3 = 2 is Cubic while 7 % 3
    // = 1 is Out.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto family = static_cast<EaseFamily>(index / kEaseForms);
    switch (static_cast<EaseForm>(index % kEaseForms)) {
        case EaseForm::In: return EasedIn(family, t);
        case EaseForm::Out: return 1 - EasedIn(family, 1 - t);
        case EaseForm::InOut: break;
    }
    // Each half is the In form at half scale, the second one mirrored, and they meet at 0.5.
    return t < 0.5f ? EasedIn(family, 2 * t) / 2 : 1 - EasedIn(family, 2 - 2 * t) / 2;
}

}  // namespace orbika
