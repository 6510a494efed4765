/*
 * Plays celebrations that run once, by starting tweens that then finish on their own. A text turns
 * white at once and a delayed tween restores its colour, while pairs of scale tweens go out and
 * come back. The skill animation takes its resting colour when it is enabled, but the card reads
 * it at each swell unless a flash is still pending. A new star runs as a single sequence instead.
 */
#include "ui/kit/animations/level_up_effects.h"

#include "engine/canvas/layout_groups.h"
#include "engine/drawing/effects/particle_system.h"
#include "engine/tweens/material_tweens.h"
#include "engine/tweens/ui_tweens.h"

namespace orbika::ui {
namespace {

// The length of one scale step in a level-up, and the unit for how long the text stays white.
constexpr float kActionTime = 0.1f;

// The recolouring has no length, so the colour snaps back after `seconds` instead of fading. The
// returned tween lets a caller finish it early.
Tween WhitenFor(const Ref<Graphic>& text, float seconds, Color restingColor) {
    text->SetColor(Color::White());
    return Tweens::Recolor(text, restingColor, 0).SetDelay(seconds);
}

// Grows over `seconds`, and starts on the way back `backAfter` seconds from now.
void ScaleThereAndBack(const Ref<SceneObject>& object, Vec3 there, Vec3 back, float seconds, float backAfter,
                       Ease ease) {
    // Both tweens are created now and only the delay keeps them apart, so `backAfter` must not be
    // less than `seconds`. A rank-up with 0.2 and 0.4 grows until 0.2, holds, and is back at 0.6.
    Tweens::Scale(object, there, seconds).SetEase(ease);
    Tweens::Scale(object, back, seconds).SetEase(ease).SetDelay(backAfter);
}

}  // namespace

void CrewSkillParametersLevelUpAnimation::StartCrewSkillParametersLevelUpAnim() {
    constexpr float kOneCycleTime = 0.8f;
    constexpr float kInterval = 0.2f;
    constexpr float kMoveOffset = 180;
    auto& streak = Instantiate<CrewSkillParametersLevelUpMovedItem>(_settings.MovedItemPrefab, &GetObject());
    RectTransform& highlight = streak.HighlightTrans();
    streak.MovedItem->SetAnchoredPosition(_settings.MovingStartPosition);
    // Starts the highlight below its goal by both heights: with 100 and 60 it rises from -160 to
    // 0.
    highlight.SetAnchoredPosition({0, -highlight.Height() - streak.MovedItem->Height()});
    streak.HighlightImage->SetAlpha(0.2f);

    Tweens::AnchoredMove(highlight, {0, 0}, kOneCycleTime).SetDelay(kInterval).SetEase(_settings.Easing);
    Tweens::AnchoredMove(streak.MovedItem, {0, kMoveOffset}, kOneCycleTime)
        .SetDelay(kInterval)
        .SetEase(_settings.Easing);
    // The delay and the move add up to 1 second, so the streak is destroyed just as its motion
    // ends. Every level-up creates its own.
    Tweens::After(kInterval + kOneCycleTime, &streak.GetObject(), &SceneObject::Destroy);
    Flash(0);
}

void CrewSkillParametersLevelUpAnimation::StartCrewSkillParametersRankUpAnim() { Flash(0.2f); }

// The colour returns just as the text is back to its size: after 0.2 seconds with no hold, and
// after 0.4 with a hold of 0.2, when the way back starts at 0.3.
void CrewSkillParametersLevelUpAnimation::Flash(float holdSeconds) {
    constexpr float kTextScale = 1.2f;
    _settings.StartGlow->Play();
    WhitenFor(_settings.Text, 2 * kActionTime + holdSeconds, _textColor);
    ScaleThereAndBack(_settings.ScaledText, Vec3{kTextScale}, Vec3{1}, kActionTime, kActionTime + holdSeconds,
                      kDefaultEase);
}

void CrewSkillParametersSelectorAnimation::AnimateLevelUpCrewSkillParametersUpdate() {
    for (const auto& animation : _levelUpAnimation) animation->StartCrewSkillParametersLevelUpAnim();
}

void CrewSkillParametersSelectorAnimation::AnimateRankUpCrewSkillParametersUpdate() {
    for (const auto& animation : _rankUpAnimation) animation->StartCrewSkillParametersRankUpAnim();
}

void ProductivityAndCrewLevelUpAnimation::StartLevelUpProductivityAndCrewAnim() {
    Swell(_settings.MaxScale, kActionTime, kActionTime, 2 * kActionTime);
}

void ProductivityAndCrewLevelUpAnimation::StartRankUpProductivityAndCrewAnim() {
    constexpr float kRankUpActionTime = 0.2f;
    constexpr float kBackAfter = 0.4f;
    const PropertyId brightness = "_Multiplication";
    // Here the colour returns as the way back begins, at 0.4, whereas a level-up restores it at
    // 0.2, when the item has settled.
    Swell(_settings.RankUpMaxScale, kRankUpActionTime, kBackAfter, kBackAfter);
    _settings.Particle->Play();

    // Made at the first rank-up and kept for later ones. The avatar and the background share it,
    // so one pair of tweens lights up both.
    if (!_saturationMat) _saturationMat = Material::Make("UI/Adjusted");
    _saturationMat->SetFloat(brightness, 1);
    _settings.Avatar->SetMaterial(_saturationMat);
    _settings.RarityBackground->SetMaterial(_saturationMat);
    Tweens::MaterialFloat(this, _saturationMat, brightness, 1.5f, kRankUpActionTime);
    Tweens::MaterialFloat(this, _saturationMat, brightness, 1, kRankUpActionTime).SetDelay(kBackAfter);
}

void ProductivityAndCrewLevelUpAnimation::Swell(Vec3 itemScale, float seconds, float backAfter, float colorBackAfter) {
    constexpr float kTextScale = 1.15f;
    _settings.StartGlow->Play();
    _settings.ScaledItem->SetLocalScale(_settings.MinScale);
    // The text comes back to its own colour, which a second swell finds still white.
    if (!_whiten.IsActive()) _textColor = _settings.Text->GetColor();
    _whiten = WhitenFor(_settings.Text, colorBackAfter, _textColor);
    ScaleThereAndBack(_settings.ScaledItem, itemScale, _settings.MinScale, seconds, backAfter, _settings.Easing);
    ScaleThereAndBack(_settings.ScaledText, Vec3{kTextScale}, Vec3{1}, seconds, backAfter, _settings.Easing);
}

// Completing the tween gives the text its colour back at once. If it were merely dropped while the
// text was white, the next swell would take white for the resting colour.
void ProductivityAndCrewLevelUpAnimation::OnDisable() { _whiten.Kill(true); }

void StarAppearsEffect::Play(SceneObject& item) {
    const Ref<LayoutElement> layout = item.GetComponent<LayoutElement>();
    SceneObject& picture = item.Child(0);
    // The small sizes are set while the item is still inactive, so it never appears at full size
    // first.
    picture.SetLocalScale(_settings.StartImageScale);
    layout->SetMinSize(_settings.StartLayoutSize);

    const float seconds = _settings.AnimationDuration;
    // With the default settings the star waits 0.5 seconds, then its place grows from 20 to 48
    // while the picture swells to 1.5, and the picture settles at 1 after another 0.15: 0.95 in
    // all.
    Tweens::Sequence(item)
        .AppendInterval(_settings.DelayBeforeAnimation)
        .AppendCallback(&item, [&item] { item.SetActive(true); })
        .Append(Tweens::MinSize(layout, _settings.EndLayoutSize, seconds).SetEase(_settings.Easing))
        .Join(Tweens::Scale(picture, _settings.MaxImageScale, seconds).SetEase(_settings.Easing))
        .Append(Tweens::Scale(picture, 1.0f, seconds / 2).SetEase(_settings.Easing));
}

}  // namespace orbika::ui
