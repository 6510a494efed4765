#pragma once

#include "engine/canvas/canvas.h"
#include "engine/injection/view.h"
#include "tutorial/api/tutorial_signals.h"

namespace orbika::tutorial {

// Keeps a part of the interface unseen until the boot has decided what a new player is shown of it.
class ScreenObjectView : public View {
public:
    void SetCanvasAlpha(std::optional<float> alpha) {
        GetObject().GetOrAddComponent<CanvasGroup>().SetAlpha(alpha.value_or(0));
    }
};

class ScreenObjectMediator : public MediatorOf<ScreenObjectView> {
    void OnRegister() override {
        _changeScreenAlpha->AddListener(this, &ScreenObjectMediator::ChangeScreenAlphaHandler);
        ChangeScreenAlphaHandler(_changeScreenAlpha->Value);
    }
    void ChangeScreenAlphaHandler(std::optional<float> alpha) { _view->SetCanvasAlpha(alpha); }

    Inject<ChangeScreenAlphaSignal> _changeScreenAlpha{this};
};

}  // namespace orbika::tutorial
