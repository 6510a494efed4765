#pragma once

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

}  // namespace orbika::tutorial::elements
