#pragma once

#include "engine/canvas/canvas.h"
#include "tutorial/views/base_views.h"

// The game's own hands, ripple and bubble, which the overlays hold.
namespace orbika::tutorial::elements {

// Slides in, taps twice and draws back.
class TutorialPointerView : public BasePointerView {
public:
    void PlayAnimation() override;
};

// Knocks twice.
class TutorialPointerDoubleClickView : public BasePointerView {
public:
    void PlayAnimation() override;
};

// Sends out four rings in step with the hand's taps.
class TutorialPulseView : public BasePulseView {
public:
    void PlayAnimation() override;

private:
    void StartRing();
};

// A bubble that appears at once, with a sign that a tap goes on.
class TutorialTextDialogueView : public BaseTextDialogueView {
public:
    explicit TutorialTextDialogueView(Ref<Image> printedImage) : _printedImage(printedImage) {}

    void Preset() override;
    void PlayAnimation(Callback<> onAnimatedEvent) override { onAnimatedEvent(); }
    void TextPrinted() override {}

private:
    Ref<Image> _printedImage;
};

// Where the game's highlighter goes: round a target given by its lower left corner and size, in screen pixels.
struct HighlighterOptions {
    Vec2 position;
    Vec2 viewSize;
    Vec2 overlapSize;
    Vec2 offset;
    float pixelPerUnit = 1;
    int renderOrder = 0;

    Vec2 GetPosition() const { return position - overlapSize * 0.5f; }
    Vec2 GetSize() const { return viewSize + overlapSize; }
};

// The game's own frame round an interface element. It sorts where its canvas says.
class TutorialUiHighlighterView : public BaseTutorialView {
public:
    void Initialize(const HighlighterOptions& options);

    Ref<RectTransform> rectTransform;
    Ref<Canvas> canvas;
    Ref<Image> image;

private:
    void OnCreate() override;
};

}  // namespace orbika::tutorial::elements
