#pragma once

#include "engine/injection/command.h"
#include "engine/injection/view.h"

namespace orbika {

class ContextView;

// A set of services, commands and mediators that serves the objects under one root. The first context is the
// parent of all later ones. It binds its own Injector, and its root object under the name `kContextRoot`.
class Context : public Object {
public:
    explicit Context(SceneObject& root);
    ~Context() override;

    static Context* First();
    // The context made last of those alive, such as the game scene's.
    static Context* Newest();
    // The context of the nearest root at or above an object; for one outside all roots, the newest context.
    static Context* Nearest(const SceneObject& object);

    SceneObject& Root() const { return *_root; }
    Injector& Injections() { return _injector; }
    CommandBinder& Commands() { return _commands; }
    MediationBinder& Mediators() { return _mediators; }

    // The two steps of starting, which the root takes in this order.
    virtual void MapBindings() {}
    virtual void Launch() {}

private:
    Ref<SceneObject> _root;
    Injector _injector;
    CommandBinder _commands{_injector};
    MediationBinder _mediators;
};

// The component that owns a context. The context's services outlast every object under it.
class ContextView : public Component {
public:
    Context* GetContext() const { return _context.get(); }

    // Makes this root's context and maps it. Launching is the caller's next step.
    template <class T = Context>
    T& CreateContext() {
        auto* context = new T(GetObject());
        _context.reset(context);
        _context->MapBindings();
        return *context;
    }

private:
    std::unique_ptr<Context> _context;
};

}  // namespace orbika
