#pragma once

#include "engine/canvas/image.h"
#include "engine/core/callback.h"
#include "engine/injection/view.h"
#include "engine/text/text.h"
#include "framework/services/tutorial.h"

namespace orbika::tutorial {

// An overlay that steps show and hide. There is one of each class.
class BaseTutorialView : public View {
public:
    virtual void Show() { GetObject().SetActive(true); }
    virtual void Hide() { GetObject().SetActive(false); }

    // Views are placed in ascending order; one outside the safe area goes beneath those placed before it.
    int Order = 0;
    bool NeedSafeArea = true;
    // Whether it goes on the canvas that follows the screen's height, rather than the expanding one.
    bool NeedCanvasHeight = false;
};

// A scene object that steps switch on and off. It can be found once it has started.
class BaseTutorialUtilityView : public View {
public:
    virtual void Activate() { _rememberedObject->SetActive(true); }
    virtual void Deactivate() {
        if (_rememberedObject) _rememberedObject->SetActive(false);
    }

protected:
    void Start() override {
        _rememberedObject = GetObject();
        _utilities->AddComponent(*this);
    }

    Inject<framework::ITutorialUtilitiesService> _utilities{this};

private:
    Ref<SceneObject> _rememberedObject;
};

// The hand that shows where to tap.
class BasePointerView : public View {
public:
    virtual void PlayAnimation() = 0;

    Ref<Image> PointerImage;
};

// The ripple under the hand.
class BasePulseView : public View {
public:
    virtual void PlayAnimation() = 0;

    Ref<Image> PulseImage;
};

// A speech bubble.
class BaseTextDialogueView : public View {
public:
    virtual void Preset() = 0;
    virtual void PlayAnimation(Callback<> onAnimatedEvent) = 0;
    virtual void TextPrinted() = 0;

    Ref<Image> DialogueImage;
    Ref<Text> DialogueText;
};

}  // namespace orbika::tutorial
