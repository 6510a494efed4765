#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tweens/tween.h"

namespace orbika {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace orbika

namespace orbika::shop {

// Moves a big reward card in and out: the body rises into place and its info panel fades in beside it; between two
// rewards of the same card it shifts aside and its info panel widens while the next values are filled in.
class CardAnimationStrategy : public Component {
public:
    struct Widgets {
        Ref<CanvasGroup> BodyGroup;
        Ref<CanvasGroup> CardInfoGroup;
        Ref<RectTransform> CardInfoRect;
        // The frame that holds both.
        Ref<RectTransform> CardRect;
    };
    explicit CardAnimationStrategy(Widgets widgets) : _widgets(std::move(widgets)) {}

    Tween Show(bool instant);
    Tween Hide();
    Tween HideForRedraw(bool instant);
    Tween ShowAfterRedraw();

private:
    static constexpr float kShift = 70;
    static constexpr float kWiden = 140;

    void OnCreate() override;
    void ResetPlace();
    // From the middle of the screen up to where the card rests.
    float Rise() const;

    Widgets _widgets;
    Vec2 _restPosition;
    Vec2 _infoRestPosition;
    Vec2 _cardInfoInitialSizeDelta;
};

// One big card: the animation and what the reveal fills in.
struct BigCard {
    Ref<CardAnimationStrategy> Animation;
    Ref<Image> Icon;
    Ref<Text> Name;
    Ref<Text> Detail;
    Ref<Text> Received;
    Ref<Image> BalanceIcon;
    Ref<Text> Balance;
};

}  // namespace orbika::shop
