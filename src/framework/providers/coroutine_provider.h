#pragma once

#include "engine/routines/routine.h"

namespace orbika::framework {

// Runs routines for services and commands, for as long as the app context lasts.
class ICoroutineProvider {
public:
    virtual ~ICoroutineProvider() = default;

    // The first step runs inside the call. A member routine also ends with its own object.
    virtual RoutineHandle StartCoroutine(Routine routine) = 0;
    virtual void StopCoroutine(RoutineHandle routine) = 0;
    // Those of every service.
    virtual void StopAllCoroutines() = 0;
};

}  // namespace orbika::framework
