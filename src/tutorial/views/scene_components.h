#pragma once

#include "engine/canvas/graphic.h"
#include "engine/core/signal.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

namespace orbika::tutorial {

// Three arrows that light up one after another, over and over, to show that something grows.
class ArrowsProductivityView : public Component {
public:
    static constexpr float kSinglePulseAnimationTime = 0.2f;
    static constexpr float kFadeAnimationTime = 0.4f;
    static constexpr float kInterval = 0.5f;

    Ref<Image> arrowImage1;
    Ref<Image> arrowImage2;
    Ref<Image> arrowImage3;

private:
    void Start() override;
    void RunArrow(Ref<Image> arrow, float delay);
};

// A model in the station that a tutorial lets the player tap.
class TutorialSelectableMeshComponent : public Component, public IPointerClickHandler {
public:
    orbika::Signal<>* Signal = nullptr;

    void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace orbika::tutorial
