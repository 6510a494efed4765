#pragma once

#include "balance/api/income_node.h"
#include "ui/kit/animations/counter_animations.h"

namespace orbika {
class Text;
}

namespace orbika::balance {

// Draws an income node: a ring that fills towards the next stack, the amount waiting, and whether it can stack.
class IncomeGenerationCounter : public Component {
public:
    struct Widgets {
        Ref<Image> Fill;
        Ref<Image> StackInProgress;
        Ref<Text> Amount;
        // Behind the amount.
        Ref<Image> Background;
        Ref<Image> UnavailableToCollect;
        Ref<SceneObject> AnimationBody;
        Ref<SceneObject> AnimationBodyScaled;
        Ref<SceneObject> Highlight;
        Ref<Image> TapShadow;
        Ref<ParticleSystem> Particles;
    };
    struct Look {
        Color Ring;
        Sprite Background;
    };

    IncomeGenerationCounter(Widgets widgets, Look stackingAvailable, Look stackingUnavailable);

    void Initialize(std::shared_ptr<IIncomeNode> incomeNode);
    // From now on it calls for a tap, and answers one.
    void AddAnimations();
    void SetActive(bool value) { GetObject().SetActive(value); }
    void OnResourceChangedHandler();

private:
    void OnDisable() override;

    void ShowProgress(float progress);
    void DrawStackingLook(bool isAvailable);
    void UpdateStackingView(bool isAvailable);
    void OnStackStatusChanged();
    Routine FlipToStacking();
    void OnCollectable();
    void OnCollected();
    bool HasStacks() const { return _incomeNode->Stacks() > 0; }

    Widgets _widgets;
    Look _stackingAvailableLook;
    Look _stackingUnavailableLook;
    ui::RotateAnimation _changeStackingState;
    ui::TapButtonAnimation _tapButtonAnimation;
    ui::ScaleAndHighlightAnimation _availableToCollectAnimation;

    std::shared_ptr<IIncomeNode> _incomeNode;
    Tween _slowChange;
    RoutineHandle _flip;
    // The look that is shown, which follows the node's after a flip.
    bool _stackingIsAvailable = false;
    bool _isCollectable = false;
};

}  // namespace orbika::balance
