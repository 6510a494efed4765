#pragma once

#include "cheats/api/cheat_set.h"
#include "engine/routines/routine.h"

namespace orbika::framework {
class ICoroutineProvider;
}

namespace orbika::expeditions {

struct CapsuleSpawnSignal;

// For testers: a capsule now, or one that opens by itself every 2 seconds until stopped.
class CapsuleCheats : public cheats::CheatSet {
public:
    static cheats::CheatClass Class() { return {.Name = "SpaceCapsule", .Context = cheats::kGameContext}; }

private:
    static constexpr const char* ID_GENERAL = "general";
    static constexpr const char* NAME_GENERAL = "General";

    void Declare() override;
    void Spawn(bool autoOpen);
    Routine SpawnCycle();
    void StopCycle();

    InjectOptional<CapsuleSpawnSignal> _spawnSignal{this};
    Inject<framework::ICoroutineProvider> _routines{this};
    RoutineHandle _cycle;
};

}  // namespace orbika::expeditions
