#pragma once

#include "engine/injection/inject.h"
#include "engine/scene/scene_object.h"

namespace orbika {

class Context;

// A component with Inject members. Before its OnCreate it joins the nearest context above it (or else the newest),
// is injected, and gets the mediators bound to its class. One that is built inactive joins at once where it can.
class View : public Component {
public:
    bool IsRegistered() const { return _registered; }

protected:
    void Prepare(bool isDue) override;

private:
    bool _registered = false;
};

// Connects a view to signals and services. It sits on the view's object, and is injected before OnRegister.
class Mediator : public Component {
protected:
    virtual void OnRegister() {}
    virtual void OnRemove() {}

private:
    friend class MediationBinder;
    void OnDestroy() final { OnRemove(); }
};

template <class TView>
class MediatorOf : public Mediator {
protected:
    Ref<TView> _view;

private:
    friend class MediationBinder;
};

// Pairs a context's views with their mediators:  mediators.Bind<ShopView, ShopMediator>();
class MediationBinder {
public:
    template <class TView, class TMediator>
    void Bind() {
        _makers.push_back([](View& view) -> Mediator* {
            auto* match = dynamic_cast<TView*>(&view);
            if (!match) return nullptr;
            auto* mediator = new TMediator();
            mediator->_view = match;
            return mediator;
        });
    }

    void Mediate(View& view, Injector& injector) const;

private:
    std::vector<Mediator* (*)(View&)> _makers;
};

}  // namespace orbika
