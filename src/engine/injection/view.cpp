#include "engine/injection/view.h"

#include "engine/injection/context.h"

namespace orbika {

void View::Prepare(bool isDue) {
    if (_registered) return;
    Context* context = Context::Nearest(GetObject());
    if (!context || (!isDue && !context->Injections().CanInject(*this))) return;
    _registered = true;
    if (!IsInjected()) context->Injections().InjectInto(*this);
    context->Mediators().Mediate(*this, context->Injections());
    if (Context* first = Context::First(); first != context) first->Mediators().Mediate(*this, context->Injections());
}

void MediationBinder::Mediate(View& view, Injector& injector) const {
    for (size_t i = 0; i < _makers.size(); ++i) {
        Mediator* mediator = _makers[i](view);
        if (!mediator) continue;
        view.GetObject().AttachAsleep(std::unique_ptr<Component>(mediator));
        injector.InjectInto(*mediator);
        mediator->OnRegister();
        view.GetObject().Wake(*mediator);
    }
}

}  // namespace orbika
