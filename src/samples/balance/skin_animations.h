#pragma once

#include "balance/api/skins.h"

// Skin animations of the balance sample's objects, in place of the plain scale pop.
namespace orbika::samples {

// Pops up from nothing after a delay, and on upgrade may turn a quarter about its up direction.
class RoboticArmSkinAnimation : public balance::SkinAnimation {
public:
    explicit RoboticArmSkinAnimation(bool animateOnUpgrade = false, float activationDelay = 0.25f, bool active = true)
        : SkinAnimation(active), _animateOnUpgrade(animateOnUpgrade), _activationDelay(activationDelay) {}

    void PlayActivate(Callback<> onFinished) override;
    void PlayUpgrade(Callback<> onFinished) override;

private:
    bool _animateOnUpgrade;
    float _activationDelay;
};

// Pops up from nothing after a delay.
class RoboticTubeSkinAnimation : public balance::SkinAnimation {
public:
    explicit RoboticTubeSkinAnimation(float activationDelay = 0.15f, bool active = true)
        : SkinAnimation(active), _activationDelay(activationDelay) {}

    void PlayActivate(Callback<> onFinished) override;

private:
    float _activationDelay;
};

// Slides in from 12 units behind its resting place, bouncing; leaves without a motion.
class TrainCarriageAnimation : public balance::SkinAnimation {
public:
    using SkinAnimation::SkinAnimation;

    void PlayActivate(Callback<> onFinished) override;
    void PlayDeactivate(Callback<> onFinished) override;

private:
    Vec3 _initialLocalPos{};
    Vec3 _startLocalPos{};
};

// Drops from 12 units above its resting place, bouncing; leaves without a motion.
class TrainHeadAnimation : public balance::SkinAnimation {
public:
    using SkinAnimation::SkinAnimation;

    void PlayActivate(Callback<> onFinished) override;
    void PlayDeactivate(Callback<> onFinished) override;

private:
    Vec3 _initialLocalPos{};
    Vec3 _startLocalPos{};
};

}  // namespace orbika::samples
