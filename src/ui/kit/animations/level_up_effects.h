#pragma once

#include <vector>

#include "engine/canvas/image.h"
#include "engine/scene/template.h"
#include "engine/tweens/tween.h"

namespace orbika {
class ParticleSystem;
}

// What celebrates a crew member's new level or rank.
namespace orbika::ui {

// The streak that rises over a skill when it levels up.
class CrewSkillParametersLevelUpMovedItem : public Component {
public:
    CrewSkillParametersLevelUpMovedItem(Ref<RectTransform> movedItem, Ref<Image> highlightImage)
        : MovedItem(std::move(movedItem)), HighlightImage(std::move(highlightImage)) {}

    const Ref<RectTransform> MovedItem;
    const Ref<Image> HighlightImage;
    RectTransform& HighlightTrans() const { return HighlightImage->GetRectTransform(); }
};

// Flashes and swells one skill's figure; for a level it also sends a streak up.
class CrewSkillParametersLevelUpAnimation : public Component {
public:
    struct Settings {
        // Its root has a `CrewSkillParametersLevelUpMovedItem`.
        Template MovedItemPrefab;
        Ref<ParticleSystem> StartGlow;
        Ref<Graphic> Text;
        Ref<SceneObject> ScaledText;
        Vec2 MovingStartPosition;
        Ease Easing = Ease::OutCirc;
    };
    explicit CrewSkillParametersLevelUpAnimation(Settings settings) : _settings(std::move(settings)) {}

    void StartCrewSkillParametersLevelUpAnim();
    void StartCrewSkillParametersRankUpAnim();

private:
    void OnEnable() override { _textColor = _settings.Text->GetColor(); }
    void Flash(float holdSeconds);

    Settings _settings;
    Color _textColor;
};

// Starts the animations of all the skills that a level, or a rank, raises.
class CrewSkillParametersSelectorAnimation : public Component {
public:
    using Animations = std::vector<Ref<CrewSkillParametersLevelUpAnimation>>;

    CrewSkillParametersSelectorAnimation(Animations levelUp, Animations rankUp)
        : _levelUpAnimation(std::move(levelUp)), _rankUpAnimation(std::move(rankUp)) {}

    void AnimateLevelUpCrewSkillParametersUpdate();
    void AnimateRankUpCrewSkillParametersUpdate();

private:
    Animations _levelUpAnimation;
    Animations _rankUpAnimation;
};

// Swells a crew member's card and productivity; for a rank the portrait lights up as well.
class ProductivityAndCrewLevelUpAnimation : public Component {
public:
    struct Settings {
        Ref<SceneObject> ScaledItem;
        Ref<ParticleSystem> StartGlow;
        // It flashes white and comes back to the colour that it had.
        Ref<Graphic> Text;
        Ref<SceneObject> ScaledText;
        Ref<ParticleSystem> Particle;
        Ref<Graphic> Avatar;
        Ref<Graphic> RarityBackground;
        Vec3 MinScale{1};
        Vec3 MaxScale{1, 1.04f, 1};
        Vec3 RankUpMaxScale{1.04f, 1.04f, 1};
        Ease Easing = Ease::OutCirc;
    };
    explicit ProductivityAndCrewLevelUpAnimation(Settings settings) : _settings(std::move(settings)) {}

    void StartLevelUpProductivityAndCrewAnim();
    void StartRankUpProductivityAndCrewAnim();

private:
    void OnDisable() override;
    void Swell(Vec3 itemScale, float seconds, float backAfter, float colorBackAfter);

    Settings _settings;
    std::shared_ptr<Material> _saturationMat;
    Tween _whiten;
    Color _textColor;
};

// Makes room for a new star in a row and pops it in.
class StarAppearsEffect : public Component {
public:
    struct Settings {
        Vec2 StartLayoutSize{20};
        Vec2 EndLayoutSize{48};
        Vec3 StartImageScale{0.2f, 0.2f, 1};
        Vec3 MaxImageScale{1.5f, 1.5f, 1};
        float DelayBeforeAnimation = 0.5f;
        float AnimationDuration = 0.3f;
        Ease Easing = Ease::OutCirc;
    };
    StarAppearsEffect() = default;
    explicit StarAppearsEffect(Settings settings) : _settings(settings) {}

    // The item is inactive and has a `LayoutElement`; its first child is the picture.
    void Play(SceneObject& item);

private:
    Settings _settings;
};

}  // namespace orbika::ui
