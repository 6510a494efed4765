#pragma once

#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace orbika {
class Image;
class Text;
}  // namespace orbika

namespace orbika::crew {

// A countdown over a spot while someone works there. It runs on below zero until it is stopped.
class BaseInteractionTimerView : public Component {
public:
    explicit BaseInteractionTimerView(Ref<SceneObject> container) : _container(container) {}

    void Launch(float duration);
    void Stop();
    static float Delta();

protected:
    virtual void UpdateView(float remaining, float start) = 0;

private:
    void OnCreate() override { Stop(); }
    Routine Count(float duration);

    Ref<SceneObject> _container;
    RoutineHandle _countdown;
};

// Fills a picture as the time passes.
class FilledInteractionTimerView : public BaseInteractionTimerView {
public:
    FilledInteractionTimerView(Ref<SceneObject> container, Ref<Image> filledImage)
        : BaseInteractionTimerView(container), _filledImage(filledImage) {}

private:
    void UpdateView(float remaining, float start) override;

    Ref<Image> _filledImage;
};

// Shows the seconds left, for tuning.
class DebugInteractionTimerView : public BaseInteractionTimerView {
public:
    DebugInteractionTimerView(Ref<SceneObject> container, Ref<Text> text)
        : BaseInteractionTimerView(container), _text(text) {}

private:
    void UpdateView(float remaining, float start) override;

    Ref<Text> _text;
};

// The templates of both.
void RegisterInteractionTimers();

}  // namespace orbika::crew
