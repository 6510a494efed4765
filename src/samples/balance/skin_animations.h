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

// A train piece that comes in from an offset of its resting place; leaves without a motion.
class TrainPieceAnimation : public balance::SkinAnimation {
public:
    using SkinAnimation::SkinAnimation;

    void PlayDeactivate(Callback<> onFinished) override;

protected:
    // Completes whatever runs on the object and moves it to its resting place plus the offset.
    SceneObject& MoveToStart(Vec3 offset);

    Vec3 _initialLocalPos{};
    Vec3 _startLocalPos{};
};

// Slides in from 12 units behind its resting place, bouncing.
class TrainCarriageAnimation : public TrainPieceAnimation {
public:
    using TrainPieceAnimation::TrainPieceAnimation;

    void PlayActivate(Callback<> onFinished) override;
};

// Drops from 12 units above its resting place, bouncing.
class TrainHeadAnimation : public TrainPieceAnimation {
public:
    using TrainPieceAnimation::TrainPieceAnimation;

    void PlayActivate(Callback<> onFinished) override;
};

}  // namespace orbika::samples
