#pragma once

#include "engine/core/event.h"

namespace orbika::cheats {

// Watches for the gesture that opens the console.
class CheatViewActivator {
public:
    virtual ~CheatViewActivator() = default;

    // Called every frame while the console is hidden.
    virtual void Update() = 0;

    Event<> OnActivate;
};

// The right mouse button, or three fingers, held for a second.
class DefaultCheatViewActivator : public CheatViewActivator {
public:
    void Update() override;

private:
    bool _delayStarted = false;
    float _timer = 0;
};

}  // namespace orbika::cheats
