#pragma once

#include "engine/core/world.h"
#include "engine/injection/view.h"
#include "framework/context_state/context_state.h"

namespace orbika::framework {

// A view whose own start waits until its context has booted. The wait ends with the view.
template <class TState>
class BasicExtendedView : public View {
protected:
    void Start() override { StartWhenInitialized(); }
    virtual void ExtendedStart() {}

    Inject<TState> _state{this};

private:
    static constexpr double kPollSeconds = 0.03;

    // A timer rather than a routine, so that switching the view off meanwhile does not cancel its start.
    void StartWhenInitialized() {
        if (_state->IsInitialized()) {
            ExtendedStart();
        } else {
            World::Current().Post({this, &BasicExtendedView::StartWhenInitialized}, kPollSeconds);
        }
    }
};

using ExtendedView = BasicExtendedView<IContextStateModel>;

}  // namespace orbika::framework
