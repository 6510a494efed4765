#pragma once

#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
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

// Takes the presses on its object while the first tutorial runs. Once that tutorial has been concluded, the object
// loses its collider and this component at the start.
class TutorialHelper : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr const char* FIRST_TUTORIAL = "FinishTutorialConclusionAction";

    static bool HasPassedRequiredTutorial();

    void OnPointerDown(const PointerEvent&) override {}
    void OnPointerUp(const PointerEvent&) override {}

private:
    void Start() override;
};

}  // namespace orbika::tutorial
