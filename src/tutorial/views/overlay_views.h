#pragma once

#include "engine/animation/animator.h"
#include "engine/canvas/canvas.h"
#include "engine/drawing/camera.h"
#include "engine/scene/template.h"
#include "tutorial/views/base_views.h"

namespace orbika::tutorial {

// A flat picture of whoever speaks.
class TutorialCharacterView : public BaseTutorialView {
public:
    void Hide() override;

    Ref<RectTransform> CharacterRect;
    Ref<Image> CharacterImage;
};

// A figure that is filmed by a camera of its own, over the whole screen.
class Tutorial3DCharacterView : public BaseTutorialView {
public:
    struct Parts {
        Ref<Animator> Figure;
        Ref<RawImage> Picture;
        Ref<Camera> CharacterCamera;
    };
    explicit Tutorial3DCharacterView(Parts parts) : _parts(parts) {}

    void Show() override;
    void Hide() override;

    // The animator's state that `Show` plays.
    std::string AnimationName;

private:
    void OnCreate() override;
    void SetPartsActive(bool active);
    // The picture is filmed at the screen's size, and again whenever that changes while it shows.
    void FitTexture();
    void SetTexture(RenderTexturePtr texture);

    Parts _parts;
};

// The frame for the picture of the guide's shared rig.
class TutorialOrbika3DCharacterView : public BaseTutorialView {
public:
    void Hide() override;
    void SetRenderOrder(int order);

    Ref<RectTransform> CharacterRect;
    Ref<RawImage> CharacterImage;
    Ref<Canvas> CharacterCanvas;
};

// Dims the game and takes its taps.
class TutorialScreenShadingView : public BaseTutorialView {
public:
    void SetColor(Color color);

    Ref<Image> BackgroundImage;
};

// Holds a hand and a ripple over a target, for one step.
class TutorialPointerView : public BaseTutorialView {
public:
    void Hide() override;
    // Each does nothing while there is one already.
    void SetPulseView(const Template& recipe);
    void SetPointerView(const Template& recipe);

    Ref<BasePulseView> PulseView;
    Ref<BasePointerView> PointerView;
};

// Holds a speech bubble.
class TutorialTextDialogView : public BaseTutorialView {
public:
    void Hide() override;
    // Replaces the bubble with a new one.
    void SetTextDialogueView(const Template& recipe);
    void SetIfCanvasOverrideOrder(bool overrides);
    // After `SetIfCanvasOverrideOrder`.
    void SetCanvasSortingOrder(int order) { _canvas->SetSortingOrder(order); }

    Ref<RectTransform> DialogRect;
    Ref<BaseTextDialogueView> TextDialogueView;

private:
    Ref<Canvas> _canvas;
};

class UnmaskView;

// Dims the game except where the mask texture is opaque. Pointers pass only through its hole.
class TutorialUnmaskView : public BaseTutorialView {
public:
    void SetInteractable(bool interactable);
    // The mask is drawn at half the screen's size; a screen that has changed size since gets a new one.
    void FitMaskTexture();

    Ref<Image> BackgroundMaskImage;
    Ref<SceneObject> RaycastBlocker;
    RenderTexturePtr MaskTexture;
    Ref<UnmaskView> Hole;
};

struct HighlighterOptions {
    orbika::Sprite Sprite;
    Vec2 Position;
    Vec2 Pivot;
    Vec2 ViewSize;
    Vec2 OverlapSize;
    int RenderOrder = 0;

    Vec2 GetPosition() const { return Position; }
    Vec2 GetSize() const { return ViewSize + OverlapSize; }
};

// A frame round an interface element. Its object has a canvas and an image.
class TutorialUiHighlighterView : public BaseTutorialView {
public:
    void Initialize(const HighlighterOptions& options);
};

}  // namespace orbika::tutorial
