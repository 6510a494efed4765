/*
 * Keeps the live contexts in the order they were made, and answers from that list which is first,
 * newest or nearest to an object.
 */
#include "engine/injection/context.h"

#include "engine/core/world.h"

namespace orbika {
namespace {

// In the order they were made.
struct LiveContexts {
    std::vector<Context*> All;
};

}  // namespace

// This context is not listed yet, so the very first one finds no parent.
Context::Context(SceneObject& root) : _root(root), _injector(First() ? &First()->_injector : nullptr) {
    _injector.BindValue<SceneObject>(root, Scope::Context, kContextRoot);
    _injector.BindValue<Context>(*this);
    Global<LiveContexts>().All.push_back(this);
}

Context::~Context() {
    // Comes before the removal, so services being released can still find this context.
    _injector.ReleaseAll();
    std::erase(Global<LiveContexts>().All, this);
}

Context* Context::First() {
    const std::vector<Context*>& all = Global<LiveContexts>().All;
    return all.empty() ? nullptr : all.front();
}

Context* Context::Newest() {
    const std::vector<Context*>& all = Global<LiveContexts>().All;
    return all.empty() ? nullptr : all.back();
}

Context* Context::Nearest(const SceneObject& object) {
    const std::vector<Context*>& all = Global<LiveContexts>().All;
    // Starts at the object itself and climbs, so the innermost root wins.
    for (const SceneObject* above = &object; above; above = above->Parent()) {
        for (Context* context : all) {
            if (context->_root.Get() == above) return context;
        }
    }
    return all.empty() ? nullptr : all.back();
}

}  // namespace orbika
