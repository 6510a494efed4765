#pragma once

#include <initializer_list>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/injection/view.h"
#include "engine/routines/routine.h"
#include "engine/tweens/curve.h"
#include "engine/tweens/tween.h"
#include "ui/api/hud_signals.h"

namespace orbika::ui {

// Animates the window on its object. That counts as shown or hidden when the returned tween ends; others may run on.
class IAnimationStrategy {
public:
    virtual ~IAnimationStrategy() = default;

    virtual Tween Show() = 0;
    virtual Tween Hide() = 0;
    virtual void ShowInstant() = 0;
};

class IWindowCloseButtonListener {
public:
    virtual ~IWindowCloseButtonListener() = default;
    virtual void OnCloseButtonPressed() = 0;
};

namespace AnimationUtilities {

inline constexpr float kCloseButtonAnimationDuration = 0.14f;

// Shrinks the button to half and back.
Tween GenericCloseButtonAnimation(SceneObject& button);

}  // namespace AnimationUtilities

// What the three strategies share: the close button's bounce, and a clean start for every show.
class WindowAnimationStrategy : public View, public IAnimationStrategy, public IWindowCloseButtonListener {
public:
    void OnCloseButtonPressed() override;

protected:
    explicit WindowAnimationStrategy(Ref<SceneObject> closeButtonView) : _closeButtonView(std::move(closeButtonView)) {}

    // Starts a tween after a delay, and remembers it for `FinishLeftovers`.
    Tween Play(float delay, Tween tween);
    // A window may open again while tweens of its last show or hide still run.
    void FinishLeftovers();
    void HideMainButtons();
    void ShowMainButtonsSoon();
    // The groups that a show starts unseen build their graphics ahead of their fade-in, in place of any earlier ones.
    void PrepareWhileUnseen(std::initializer_list<Ref<CanvasGroup>> groups);

    Tween _closeButtonAnimation;

private:
    InjectOptional<UIMainButtonFadeSignal> _mainButtonFadeSignal{this};
    Ref<SceneObject> _closeButtonView;
    std::vector<Tween> _running;
    std::vector<RoutineHandle> _preparing;
};

// Fades in and wobbles; shrinks and fades out. It works on its own object's canvas group.
class PopupAnimationStrategy : public WindowAnimationStrategy {
public:
    struct Settings {
        Ref<SceneObject> CloseButtonView;
        // For a popup outside the window system: its object is switched on and off with the animation.
        bool ControlActiveState = false;
        // The share of the close button's bounce that the fade waits for.
        float BlendWithButtonAnimation = 0.4f;
        float FadeOutDurationScale = 1;
    };
    PopupAnimationStrategy() : PopupAnimationStrategy(Settings{}) {}
    explicit PopupAnimationStrategy(Settings settings);

    Tween Show() override;
    Tween Hide() override;
    void ShowInstant() override;

private:
    void OnCreate() override { Group().SetAlpha(0); }
    CanvasGroup& Group() const { return GetObject().GetOrAddComponent<CanvasGroup>(); }

    Settings _settings;
};

// Pops one equipment item in, later for each slot; its parent is the slot.
class ModuleWindowEquipmentAnimation : public Component {
public:
    void Show();
    void Hide();
    // Out of sight at once, until its `Show`.
    void HideInstant() { Group().SetAlpha(0); }

private:
    CanvasGroup& Group() const { return GetObject().GetOrAddComponent<CanvasGroup>(); }
};

// Slides the module window up past its place and back, with its panels and equipment following.
class ModuleWindowAnimationStrategy : public WindowAnimationStrategy {
public:
    struct Widgets {
        Ref<SceneObject> CloseButtonView;
        Ref<CanvasGroup> Window;
        Ref<CanvasGroup> CommonPanel;
        Ref<CanvasGroup> MainPanel;
        // It comes in from an anchored y of 0.
        Ref<RectTransform> MainPanelTopBlock;
        Curve CurveInOutBackCustom{{0, 0}, {0.6f, 1.08f}, {1, 1}};
    };
    explicit ModuleWindowAnimationStrategy(Widgets widgets);

    Tween Show() override;
    Tween Hide() override;
    void ShowInstant() override;

private:
    void OnCreate() override;
    // Runs a step of every active item after a delay, in place of a call that still waits.
    void CallEquipment(float delay, void (ModuleWindowEquipmentAnimation::*step)());

    Widgets _widgets;
    Tween _equipmentCall;
};

// Raises a body over a background that fades in, and spins the close button into place.
class MissionWindowAnimationStrategy : public WindowAnimationStrategy {
public:
    struct Widgets {
        Ref<SceneObject> CloseButtonView;
        Ref<CanvasGroup> Content;
        Ref<SceneObject> CloseButtonAnim;
        // It rests at an anchored position of zero.
        Ref<RectTransform> Body;
        Ref<Image> MainBg;
        // Optional.
        Ref<Image> CloseImage;
    };
    explicit MissionWindowAnimationStrategy(Widgets widgets);

    Tween Show() override;
    Tween Hide() override;
    void ShowInstant() override;

private:
    void OnCreate() override;
    void LowerBody();

    Widgets _widgets;
};

}  // namespace orbika::ui
