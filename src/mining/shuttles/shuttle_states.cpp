/*
 * Ties animator states to the shuttle that they animate: entering or leaving a state calls into
 * ISpaceShuttle. The unload state starts the timed process and the location's effect, and the end
 * of that process clears a flag on the animator. Leaving the take-off state then reports the
 * unloading as complete. The graphs reach these behaviours by the names registered at the end.
 */
#include "mining/shuttles/shuttle_states.h"

#include "engine/animation/animator.h"
#include "engine/animation/state_behaviour.h"
#include "engine/scene/scene_object.h"
#include "mining/api/shuttle.h"

namespace orbika::mining {
namespace {

// Finds the shuttle at or above the animator once, and keeps it.
class ShuttleStateBehaviour : public StateBehaviour {
protected:
    ISpaceShuttle* Shuttle(Animator& animator) {
        // The shuttle found is kept and a later animator is not consulted, so one behaviour
        // instance must serve a single shuttle. A failed search is repeated on the next call.
        if (!_shuttle) _shuttle = animator.GetObject().GetComponentInParent<ISpaceShuttle>();
        return _shuttle.Get();
    }

private:
    Ref<ISpaceShuttle> _shuttle;
};

class ShuttleLoadStateBehaviour : public ShuttleStateBehaviour {
    void OnStateEnter(Animator& animator, const StateInfo&) override { Shuttle(animator); }
};

class ShuttleEndLoadStateBehavior : public ShuttleStateBehaviour {
    void OnStateEnter(Animator& animator, const StateInfo&) override {
        if (ISpaceShuttle* shuttle = Shuttle(animator)) shuttle->SetCargoEnabled(true);
    }
};

class ShuttleUnloadStateBehaviour : public ShuttleStateBehaviour {
    void OnStateEnter(Animator& animator, const StateInfo& state) override {
        ISpaceShuttle* shuttle = Shuttle(animator);
        if (!shuttle) return;
        animator.SetBool("Unloading", true);
        shuttle->ActivateLocationVfx(true);
        // The callback runs when the process ends, and the animator may be gone by then, hence a
        // Ref that can be checked.
        const Ref<Animator> owner = animator;
        shuttle->StartProcess(shuttle->UnloadingDuration, {this, [owner, shuttle] {
                                                               if (owner) owner->SetBool("Unloading", false);
                                                               shuttle->ActivateLocationVfx(false);
                                                           }});
        if (state.ClipLength > 0 && shuttle->UnloadingDuration > 0) {
            // Stretches the clip over the process: a clip of 2 seconds with 4 seconds of unloading
            // plays at 0.5. The test above keeps a zero duration out of the division.
            animator.SetFloat("Unloading Speed", state.ClipLength / shuttle->UnloadingDuration);
        }
        shuttle->SetCargoEnabled(false);
    }
};

class ShuttleTakeOffStateBehaviour : public ShuttleStateBehaviour {
    void OnStateExit(Animator& animator, const StateInfo&) override {
        // Tied to the exit, so the landing place stays occupied until the take-off state is over.
        if (ISpaceShuttle* shuttle = Shuttle(animator)) shuttle->OnUnloadingCompleteHandler();
    }
};

// Moves the shuttle's root to where the animated body has risen to, so that the next flight starts from there.
class ShuttleFixPositionDiffStateBehaviour : public StateBehaviour {
    void OnStateExit(Animator& animator, const StateInfo&) override {
        SceneObject& animated = animator.GetObject();
        SceneObject* root = animated.Parent();
        // The first child is taken as the body; without it, or without a parent, nothing moves.
        if (!root || animated.ChildCount() == 0) return;
        root->SetPosition(animated.Child(0).Position());
    }
};

}  // namespace

void RegisterShuttleStateBehaviours() {
    // These strings are the link to the graphs: a class can be renamed freely, a string only
    // together with the graphs that use it.
    StateBehaviours::Register<ShuttleLoadStateBehaviour>("ShuttleLoad");
    StateBehaviours::Register<ShuttleEndLoadStateBehavior>("ShuttleEndLoad");
    StateBehaviours::Register<ShuttleUnloadStateBehaviour>("ShuttleUnload");
    StateBehaviours::Register<ShuttleTakeOffStateBehaviour>("ShuttleTakeOff");
    StateBehaviours::Register<ShuttleFixPositionDiffStateBehaviour>("ShuttleFixPositionDiff");
}

}  // namespace orbika::mining
